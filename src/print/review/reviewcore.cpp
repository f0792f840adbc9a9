/*
 * Maps the two page choices to registry printer names and draws them onto a preview or a printer.
 * previewChosen remeasures the character units at one font size before drawing at another, while
 * previewRedraw keeps the units. printJob remeasures for the printer and prints both pages per
 * student, each as a separate document. It then restores the preview's units and origin. Every
 * path ends in drawPage, which finds the printer name in the registry and calls its print function
 * with a PageContext over the shared canvas and record.
 */
#include "print/review/reviewcore.h"

#include "data/appstate.h"
#include "data/casenames.h"
#include "print/kit/drawtarget.h"

using namespace Qt::StringLiterals;

namespace {
const QString kPage1 = u"第一页"_s;
const QString kPage2 = u"第二页"_s;
const QString kPrinter1 = u"pageReviewList1"_s;
const QString kPrinter2 = u"pageReviewList2"_s;
} // namespace

QStringList reviewPageItems()
{
    return {kPage1, kPage2};
}

QString reviewPagePrinter(const QString &item)
{
    // Exact text match, so any other combo text gives an empty name and previewPage draws nothing.
    if (item == kPage1)
        return kPrinter1;
    if (item == kPage2)
        return kPrinter2;
    return QString();
}

QString reviewUnitColumn()
{
    return u"Szdw"_s;
}

ReviewCore::ReviewCore(AppState &state, const PageRegistry &registry)
    : m_state(state)
    , m_registry(registry)
{
}

void ReviewCore::drawPage(DrawTarget &target, const QString &printer, float lineWidth, const PageRecord &student,
                          QList<MemoCut> *cuts)
{
    const PageEntry *entry = m_registry.find(printer);
    // An unknown name, or an entry without a print function, draws nothing.
    if (!entry || !entry->print)
        return;
    // The date is taken at each draw. cuts is null for the preview, so overflowing memo text is
    // not collected there.
    PageContext context{canvas, student, m_state, QDate::currentDate(), cuts, nullptr};
    // Any exception from a page ends that page only; the print run goes on with the next document.
    try {
        entry->print(context, target, lineWidth);
    } catch (...) {
        // A page that fails part-way stays as drawn.
    }
}

void ReviewCore::previewPage(DrawTarget &pic, const QString &item, float lineWidth)
{
    const QString printer = reviewPagePrinter(item);
    if (!printer.isEmpty())
        drawPage(pic, printer, lineWidth, record, nullptr);
}

void ReviewCore::previewChosen(DrawTarget &pic, const QString &item, double measureSize, double textSize)
{
    canvas.orgX = 1;
    canvas.orgY = 1;
    // charW and charH come from the measuring size, so the cell geometry follows it while the text
    // uses textSize.
    pic.setFontSize(measureSize);
    canvas.measure(pic);
    pic.setFontSize(textSize);
    pic.cls();
    previewPage(pic, item, 1);
}

void ReviewCore::previewRedraw(DrawTarget &pic, const QString &item)
{
    canvas.orgX = 1;
    canvas.orgY = 1;
    pic.cls();
    previewPage(pic, item, 1);
}

ReviewRunResult ReviewCore::printJob(DrawTarget &printer, const QStringList &students, bool allRecords, int copies,
                                     const RowReader &read)
{
    ReviewRunResult result;
    // Memo files are looked up without regard to case: each memo folder is
    // listed at most once in the run, not once per student.
    const CaseNamesScope memoNames;
    // The preview's units return after the run.
    const float previewW = canvas.charW;
    const float previewH = canvas.charH;
    const double previewX = canvas.orgX;
    const double previewY = canvas.orgY;
    // A copy count of zero or less prints one copy.
    copies = qMax(1, copies);

    printer.setFontName(printerFont);
    printer.setFontSize(printFontSize);
    printer.setFontBold(false);
    printer.setFontUnderline(false);
    canvas.measure(printer);

    // One page as a document of its own; false once the printer failed.
    auto printPage = [&](const QString &name, const PageRecord &student, QList<MemoCut> *cuts) {
        for (int c = 0; c < copies; ++c) {
            canvas.orgX = printOrigin;
            canvas.orgY = printOrigin;
            // Cuts are collected on the first copy only, so each overflow is listed once per page
            // and student.
            drawPage(printer, name, 6, student, c == 0 ? cuts : nullptr);
            // On failure the document is neither ended nor counted, and false stops the whole run.
            if (printer.failed())
                return false;
            printer.endDoc();
            ++result.documents;
        }
        return true;
    };
    auto printStudent = [&](const PageRecord &student) {
        // Short-circuit: page two is printed only if page one succeeded.
        return printPage(kPrinter1, student, &result.cuts) && printPage(kPrinter2, student, &result.cuts);
    };

    if (!printer.failed()) {
        // Ticking all records with an empty grid list falls back to the current record.
        if (!allRecords || students.isEmpty()) {
            printStudent(record);
        } else {
            for (const QString &xh : students) {
                // Without a reader, every listed student is counted as unreadable.
                const std::optional<PageRecord> student = read ? read(xh) : std::nullopt;
                if (!student) {
                    result.unreadable.append(xh);
                    continue;
                }
                if (!printStudent(*student))
                    break;
            }
        }
    }
    result.printerFailed = printer.failed();

    canvas.charW = previewW;
    canvas.charH = previewH;
    canvas.orgX = previewX;
    canvas.orgY = previewY;
    return result;
}
