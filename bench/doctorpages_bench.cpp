// The doctor's dossier through the print window: 50 students of an XB batch
// with their research-results and resolution memos, "所有页" of all records
// printed to one PDF file (pages per second: cover and seven pages each),
// and the preview of approval form (一), the busiest page, redrawn after a
// zoom click (the click's whole handling) and drawn alone on the preview
// target (milliseconds a redraw).
#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/memopaths.h"
#include "data/messenger.h"
#include "data/programfolder.h"
#include "data/textfile.h"
#include "print/kit/frmoutput.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/previewpane.h"
#include "print/kit/previewtarget.h"
#include "print/kit/printertarget.h"
#include "shell/startup.h"
#include "benchsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPrinter>
#include <QRadioButton>
#include <QCheckBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;
using benchsupport::SilentMessenger;

namespace {

// This is the kind name set as both the current and the default kind.
const QString kKind = u"学历博士数据库"_s;
const QString kTable = u"XB200701"_s;
constexpr int kStudents = 50;
constexpr int kPagesEach = 8;   // the cover and pages one to seven

QString studentNumber(int n)
{
    // The numbers are padded to four digits. n = 1 gives XB20070001 and n = 50 gives XB20070050.
    return u"XB2007"_s + QString::number(n).rightJustified(4, u'0');
}

// A program folder with the shipped management database, an XB batch table
// with every column filled, the memo texts where the memo editor writes them
// and the sub-committee's vote figures.
struct Program
{
    QTemporaryDir dir;
    // The messenger answers with defaults, both for the AppState and for createTable.
    SilentMessenger msg;
    std::unique_ptr<AppState> state;
    bool ok = false;

    Program()
    {
        const ProgramFolder folder(dir.path());
        QDir().mkpath(folder.databaseDir());
        // Without the shipped management database, ok stays false and the benchmarks skip.
        if (!benchsupport::copyManagementDb(folder))
            return;
        state = std::make_unique<AppState>(folder, &msg);
        const QString dbPath = folder.databaseFile(u"xlbs_db.mdb"_s);
        // Makes the kind database file and the XB batch table from the management database's
        // dictionary.
        if (!createDBFile(dbPath) || !createTable(folder, msg, dbPath, kTable, u"XB"_s))
            return;
        Database db;
        if (!db.open(dbPath))
            return;
        // The INSERT names the table's own columns, so it fits whatever columns createTable made.
        const QList<BatchColumn> columns = batchColumns(db, kTable);
        QStringList names, params;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            names << quoteIdent(columns[i].name);
            params << u'?' + QString::number(i + 1);
        }
        const QString sql = u"INSERT INTO "_s + quoteIdent(kTable) + u" ("_s + names.join(u", "_s)
                            + u") VALUES ("_s + params.join(u", "_s) + u')';
        // There are 14 lines of results and 38 of resolution, the same for every student.
        QStringList results, resolution;
        for (int i = 1; i <= 14; ++i)
            results.append(u"在核心期刊发表论文，研究成果已应用于实际系统，第"_s + QString::number(i) + u"行。"_s);
        for (int i = 1; i <= 38; ++i)
            resolution.append(u"论文选题具有理论意义和应用价值，答辩委员会经讨论一致同意通过，第"_s
                              + QString::number(i) + u"行。"_s);
        DbTransaction tx(db);
        for (int n = 1; n <= kStudents; ++n) {
            QVariantList values;
            for (const BatchColumn &c : columns) {
                // xh gets the student number. Integer columns get n % 9 (n = 50 gives 5), and
                // dates are fixed. Other text is cut to the column size, or to 255 where the size
                // is not positive: for n = 12, a size of 3 gives 内容1.
                if (c.name.compare(u"xh"_s, Qt::CaseInsensitive) == 0)
                    values << studentNumber(n);
                else if (c.type == ColumnType::Integer)
                    values << n % 9;
                else if (c.type == ColumnType::Date)
                    values << u"2007-06-01"_s;
                else
                    values << QString(u"内容"_s + QString::number(n)).left(c.size > 0 ? c.size : 255);
            }
            if (!db.exec(sql, values))
                return;
            // Each student gets both memo files, written beside the database rows.
            writeTextLines(*memoFilePath(folder, MemoKind::Results, kTable, u"XB"_s, studentNumber(n)), results);
            writeTextLines(*memoFilePath(folder, MemoKind::Resolution, kTable, u"XB"_s, studentNumber(n)),
                           resolution);
        }
        if (!tx.commit())
            return;
        // Both the current and the default file, kind and table name the new batch.
        state->gDBFile = u"xlbs_db.mdb"_s;
        state->gDBKind = kKind;
        state->gTable = kTable;
        state->gDefDBFile = state->gDBFile;
        state->gDefKind = kKind;
        state->gDefTable = kTable;
        // The call mode and the six vote figures are set for the output window. The last figure is
        // an empty string.
        state->gCallMode = callOutput;
        state->gFWYH = {u"9"_s, u"7"_s, u"6"_s, u"1"_s, u"0"_s, QString()};
        ok = true;
    }
};

void BM_DoctorDossiersToPdf(benchmark::State &st)
{
    Program program;
    if (!program.ok) {
        st.SkipWithError("no program folder (build/app/database/dbmanage.mdb)");
        return;
    }
    frmOutput window(*program.state);
    // All records and all pages are clicked, as a user would choose, so each printJob prints every
    // page of every student.
    window.allREC->click();
    window.allPage->click();
    QPrinter &printer = programPrinter(*program.state).printer();
    benchsupport::printToPdf(printer, program.dir.filePath(u"dossiers.pdf"_s));
    for (auto _ : st)
        window.printJob();
    // Pages are not counted but computed: 50 × 8 = 400 per iteration, times the iterations.
    st.counters["pages/s"] = benchmark::Counter(double(kStudents * kPagesEach) * double(st.iterations()),
                                                benchmark::Counter::kIsRate);
}
// The benchmark runs for at least three seconds.
BENCHMARK(BM_DoctorDossiersToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_ApproveDoctor1ZoomClick(benchmark::State &st)
{
    Program program;
    if (!program.ok) {
        st.SkipWithError("no program folder (build/app/database/dbmanage.mdb)");
        return;
    }
    frmOutput window(*program.state);
    // The window is shown and events are processed so Pic1 is laid out before any click.
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    window.onePage->click();
    window.Combo1->setCurrentText(u"第四页"_s);
    // QComboBox emits activated only for a user's choice, so setCurrentText alone would not switch
    // the preview page.
    emit window.Combo1->activated(window.Combo1->currentIndex());   // as the user's choice
    QApplication::processEvents();
    // Unless the canvas now holds page four's mark, the clicks below would time a different page.
    if (window.core().canvas.pageNum != PageCanvas::pageMark(4)) {
        st.SkipWithError("the preview does not show page four");
        return;
    }
    // The left and right buttons alternate between iterations.
    bool larger = true;
    for (auto _ : st) {
        const Qt::MouseButton button = larger ? Qt::LeftButton : Qt::RightButton;
        larger = !larger;
        // The press lands at (30, 30) in Pic1, with its global position mapped from there.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 30), window.Pic1->mapToGlobal(QPointF(30, 30)),
                          button, button, Qt::NoModifier);
        QApplication::sendEvent(window.Pic1, &press);
        // repaint paints at once, so the timing includes the redraw and not just the click's
        // handling.
        window.Pic1->repaint();
    }
    window.hide();
}
BENCHMARK(BM_ApproveDoctor1ZoomClick)->Unit(benchmark::kMillisecond)->UseRealTime();

// The page alone on the preview target, as the preview draws it.
void BM_ApproveDoctor1OnPreview(benchmark::State &st)
{
    // No database is used here. The record is filled by hand with the fields the page reads.
    QTemporaryDir dir;
    AppState state{ProgramFolder(dir.path())};
    state.gDBKind = kKind;
    state.gTable = kTable;
    PageRecord record;
    record.set(u"xh"_s, studentNumber(1));
    record.set(u"xm"_s, u"王晓明"_s);
    record.set(u"hbml"_s, u"工学"_s);
    record.set(u"hbzymc"_s, u"计算机应用技术"_s);
    // This fills six committee members and, for i up to 5, five experts.
    for (int i = 1; i <= 6; ++i) {
        const QString n = QString::number(i);
        record.set(u"dwhcy"_s + n, QString(u"委员"_s + n));
        record.set(u"cygzdw"_s + n, u"信息学院"_s);
        if (i <= 5) {
            record.set(u"thzjxm"_s + n, QString(u"专家"_s + n));
            record.set(u"thzjdw"_s + n, u"中国科学院计算技术研究所"_s);
        }
    }
    PreviewTarget target(QSize(1000, 1400), 96);
    // The page is looked up by its registry name once, outside the loop.
    const PageEntry *page = PageRegistry::instance().find(u"pageApproveDoctor1"_s);
    for (auto _ : st) {
        // Each iteration starts from a cleared target and a new canvas measured on it, so no zoom
        // or origin carries over.
        target.cls();
        target.setFontName(u"宋体"_s);
        target.setFontSize(9);
        PageCanvas canvas;
        canvas.orgX = 1;
        canvas.orgY = 1;
        canvas.pageNum = PageCanvas::pageMark(4);
        canvas.measure(target);
        PageContext context{canvas, record, state};
        page->print(context, target, 1);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK(BM_ApproveDoctor1OnPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWidgets(argc, argv, true);
}
