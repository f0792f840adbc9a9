#pragma once

#include <QList>
#include <QString>

#include <functional>

class DrawTarget;
class PageCanvas;
class PageRecord;
struct AppState;

// What a page printer works with besides its target: the print window's
// canvas, the student's row and the program's shared state (the current
// kind and table, the vote figures, the program folder for memo texts).
struct PageContext
{
    PageCanvas &canvas;
    const PageRecord &record;
    const AppState &state;
};

// A page printer draws one page on the target with the given line width
// (6 on the printer, 1 on the preview). It runs with errors ignored: a value
// it cannot read is left blank and drawing goes on.
using PagePrinter = std::function<void(PageContext &page, DrawTarget &target, float lineWidth)>;

// The page printers the developer tools can name (tools/renderpage). A page
// file registers its printers with a static PageRegistration:
//
//     static const PageRegistration reg{u"applyMaster1"_s, u"硕士学位申请书（一）"_s,
//                                       u"学历硕士数据库"_s, pageApplyMaster1};
//
// The program's own windows call their page printers directly.
struct PageEntry
{
    QString name;          // short name, unique: "applyMaster1"
    QString description;   // what it prints
    QString dbKind;        // the kind database name it prints for (sets gDBKind); may be empty
    PagePrinter print;
    bool cover = false;    // a cover: no page mark is set before it
};

class PageRegistry
{
public:
    static PageRegistry &instance();

    void add(PageEntry entry);
    const PageEntry *find(const QString &name) const;
    // Sorted by name.
    QList<PageEntry> entries() const;

private:
    QList<PageEntry> m_entries;
};

struct PageRegistration
{
    PageRegistration(const QString &name, const QString &description, const QString &dbKind,
                     PagePrinter print, bool cover = false);
};
