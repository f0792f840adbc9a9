#pragma once

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QList>
#include <QString>

#include <functional>

class DrawTarget;
class PageCanvas;
class PageRecord;
struct AppState;

// A memo text that did not fit its area on a page: the print run names these
// students after the run.
struct MemoCut
{
    QString xh;     // student number
    QString xm;     // name
    QString page;   // the page printer's name
};

// What a page printer reads of the print window that calls it, copied from
// the window's controls at each call: the grid's student numbers in grid
// order, the chosen entry of the page list, the all-records switch, whether
// a print run is under way, and the texts of named controls ("comboCX",
// "comboValue", "Combo1", "txtJIE0", "txtJIE1" …).
struct WindowChoices
{
    QStringList students;
    int pageIndex = 0;        // position in the page list; -1 when none is chosen
    bool allRecords = false;  // 全部记录
    bool toPrinter = false;
    QHash<QString, QString> texts;
    // The cells of the window's result grid, row by row without the header,
    // for the lists that print a grid as it shows (the identity check's list).
    QList<QStringList> gridRows;

    QString text(const QString &control) const { return texts.value(control); }
};

// What a page printer works with besides its target: the print window's
// canvas, the student's row and the program's shared state (the current
// kind and table, the vote figures, the program folder for memo texts), the
// date covers print (today in the program; fixed by tools and tests) and the
// run's list of cut memo texts (none kept when null).
struct PageContext
{
    PageCanvas &canvas;
    const PageRecord &record;
    const AppState &state;
    QDate date = QDate::currentDate();
    QList<MemoCut> *cuts = nullptr;
    const WindowChoices *choices = nullptr;   // the calling window's choices, when it has any

    // The window's choices, or none chosen.
    const WindowChoices &window() const;

    // Notes that this page cut the current student's memo text.
    void reportCut(const QString &pageName) const;
};

// A page printer draws one page on the target with the given line width
// (6 on the printer, 1 on the preview). It runs with errors ignored: a value
// it cannot read is left blank and drawing goes on.
using PagePrinter = std::function<void(PageContext &page, DrawTarget &target, float lineWidth)>;

// The page printers by name. A page file registers its printers with a
// static PageRegistration under the page's own name:
//
//     static const PageRegistration reg{u"pageApplyMaster1"_s, u"硕士学位申请表(一)"_s,
//                                       u"学历硕士数据库"_s, pageApplyMaster1};
//
// The print windows reach their pages through the registry, looking each one
// up by name when they draw it (src/print/kit/outputcore.h): a page that is
// registered later is printed from then on, and a name that no page printer
// has registered draws nothing. The developer tools list and render them
// (tools/renderpage).
// How a print window prints a page: the sheet's orientation and the page
// origin on it, in twips from the printable area's corner.
struct PrintForm
{
    bool landscape = false;
    double orgX = 1152;
    double orgY = 576;
    // The text size printed on a grid measured at 11 points (a list set
    // smaller than its units); 0: printed at the measured size.
    double textSize = 0;
};

struct PageEntry
{
    QString name;          // the page printer's own name, unique: "pageApplyMaster1"
    QString description;   // what it prints
    QString dbKind;        // the kind database name it prints for (sets gDBKind); may be empty
    PagePrinter print;
    bool cover = false;    // a cover: no page mark is set before it
    PrintForm form{};      // how the window prints it
    bool needsStudents = false;   // prints the students of the window's grid (a list)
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
                     PagePrinter print, bool cover = false, PrintForm form = {},
                     bool needsStudents = false);
};
