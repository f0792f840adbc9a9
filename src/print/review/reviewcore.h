#pragma once

#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DrawTarget;
struct AppState;

// The doctoral review list window frmOutPutSC without its widgets: its page
// list, the page printer of a choice (looked up by name in a page registry),
// the preview redraws and the print run of both pages per student.

// The page choices of comboPage: "第一页", "第二页".
QStringList reviewPageItems();
// The page printer of a page choice; empty for any other text.
QString reviewPagePrinter(const QString &item);
// The training-unit column the window lists and filters by, whatever the kind
// (the value it writes into gQueryField).
QString reviewUnitColumn();

struct ReviewRunResult
{
    int documents = 0;              // documents handed to the printer
    bool printerFailed = false;     // the printer could not be used; the run stopped
    QStringList unreadable;         // students whose row could not be read, passed over
    QList<MemoCut> cuts;            // memo texts cut at the end of their area
};

class ReviewCore
{
public:
    ReviewCore(AppState &state, const PageRegistry &registry);

    PageCanvas canvas;     // the window's page canvas
    PageRecord record;     // curRS: the highlighted student's row

    static constexpr double printOrigin = 576;   // twips, both ways, before every page
    static constexpr double printFontSize = 11;
    QString printerFont = QStringLiteral("宋体");

    // Reads a student's row for the print run; no value when it cannot be read.
    using RowReader = std::function<std::optional<PageRecord>(const QString &xh)>;

    // The page of the choice on the preview with the units the canvas holds
    // (nothing for another text); the caller has set the origin and cleared.
    void previewPage(DrawTarget &pic, const QString &item, float lineWidth);
    // A page choice and the reset: origin 1 cm, 1 cm; the units measured at the
    // measuring size, the text then drawn at the reset size; cleared; drawn.
    void previewChosen(DrawTarget &pic, const QString &item, double measureSize, double textSize);
    // A grid click and the zoom: origin 1 cm, 1 cm; cleared; drawn with the
    // units and the text size as they are.
    void previewRedraw(DrawTarget &pic, const QString &item);

    // Prints page one and page two of the current student, or of every
    // listed student (`students`, in grid order) when `allRecords` is set and
    // the list is not empty; every page a document of its own, printed
    // `copies` times, from the origin 576/576 twips at 11 pt. The current
    // record and the preview's units are as before afterwards. The run stops
    // when the printer fails.
    ReviewRunResult printJob(DrawTarget &printer, const QStringList &students, bool allRecords, int copies,
                             const RowReader &read);

private:
    void drawPage(DrawTarget &target, const QString &printer, float lineWidth, const PageRecord &student,
                  QList<MemoCut> *cuts);

    AppState &m_state;
    const PageRegistry &m_registry;
};
