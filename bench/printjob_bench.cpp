// The print window end to end: 100 academic master's students, and 50
// part-time master's students, all pages (cover and nine), with memo texts,
// printed to one PDF file (pages per second), and the preview redraw after a
// zoom click (the click's whole handling: measuring, clearing, drawing the
// page, painting the pane).
//
// Pages come from the program's page registry; a page printer not built yet
// is stood in for by the kit's sample page (a frame with cells and text), so
// the figures count pages that draw.
#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/memopaths.h"
#include "data/textfile.h"
#include "data/messenger.h"
#include "data/programfolder.h"
#include "print/kit/frmoutput.h"
#include "print/kit/previewpane.h"
#include "print/kit/printertarget.h"
#include "shell/startup.h"
#include "benchsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;
using benchsupport::SilentMessenger;

namespace {

struct Batch
{
    QString kind;
    QString code;
    QString table;
    QString file;
    int students;
};
const Batch kMaster{u"学历硕士数据库"_s, u"XS"_s, u"XS200701"_s, u"xlss_db.mdb"_s, 100};
const Batch kPartTime{u"同等学力硕士数据库"_s, u"TS"_s, u"TS200701"_s, u"tdss_db.mdb"_s, 50};

// A program folder with the shipped management database and a batch table of
// the academic master with every column filled.
struct Program
{
    QTemporaryDir dir;
    SilentMessenger msg;
    std::unique_ptr<AppState> state;
    PageRegistry registry;
    bool ok = false;

    explicit Program(const Batch &batch = kMaster)
    {
        const QString kKind = batch.kind;
        const QString kTable = batch.table;
        const int kStudents = batch.students;
        const ProgramFolder folder(dir.path());
        QDir().mkpath(folder.databaseDir());
        if (!benchsupport::copyManagementDb(folder))
            return;
        state = std::make_unique<AppState>(folder, &msg);
        const QString dbPath = folder.databaseFile(batch.file);
        if (!createDBFile(dbPath) || !createTable(folder, msg, dbPath, kTable, batch.code))
            return;
        Database db;
        if (!db.open(dbPath))
            return;
        const QList<BatchColumn> columns = batchColumns(db, kTable);
        QStringList names, params;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            names << quoteIdent(columns[i].name);
            params << u'?' + QString::number(i + 1);
        }
        const QString sql = u"INSERT INTO "_s + quoteIdent(kTable) + u" ("_s + names.join(u", "_s)
                            + u") VALUES ("_s + params.join(u", "_s) + u')';
        DbTransaction tx(db);
        for (int n = 1; n <= kStudents; ++n) {
            QVariantList values;
            for (const BatchColumn &c : columns) {
                if (c.name.compare(u"xh"_s, Qt::CaseInsensitive) == 0)
                    values << QString(batch.code + u"2007"_s + QString::number(n).rightJustified(4, u'0'));
                else if (c.type == ColumnType::Integer)
                    values << n % 9;
                else if (c.type == ColumnType::Date)
                    values << u"2007-06-01"_s;
                else
                    values << QString(u"内容"_s + QString::number(n)).left(c.size > 0 ? c.size : 255);
            }
            if (!db.exec(sql, values))
                return;
        }
        if (!tx.commit())
            return;
        // Research results of 32 lines and a resolution of 20 for every student.
        QStringList results, resolution;
        for (int i = 1; i <= 32; ++i)
            results << u"在核心期刊发表论文一篇，题为“基于图模型的中文文本分类方法研究”，第"_s + QString::number(i);
        for (int i = 1; i <= 20; ++i)
            resolution << u"论文选题具有理论意义和应用价值，答辩委员会一致同意通过，第"_s + QString::number(i);
        for (int n = 1; n <= kStudents; ++n) {
            const QString xh = batch.code + u"2007"_s + QString::number(n).rightJustified(4, u'0');
            const auto r = memoFilePath(folder, MemoKind::Results, kTable, batch.code, xh);
            const auto j = memoFilePath(folder, MemoKind::Resolution, kTable, batch.code, xh);
            if (!r || !j || !writeTextLines(*r, results) || !writeTextLines(*j, resolution))
                return;
        }
        state->gDBFile = batch.file;
        state->gDBKind = kKind;
        state->gTable = kTable;
        state->gDefDBFile = state->gDBFile;
        state->gDefKind = kKind;
        state->gDefTable = kTable;
        state->gCallMode = callOutput;

        // The program's pages, and the kit's sample for those still to come.
        for (const PageEntry &e : PageRegistry::instance().entries())
            registry.add(e);
        const PageEntry *sample = PageRegistry::instance().find(u"kitSample"_s);
        for (int p = 0; p <= pageCount(kKind); ++p) {
            const QString name = pagePrinterName(kKind, p);
            if (!registry.find(name))
                registry.add({name, QString(), kKind, sample->print});
        }
        ok = true;
    }
};

void BM_PrintAllPagesToPdf(benchmark::State &st)
{
    const Batch &batch = st.range(0) == 0 ? kMaster : kPartTime;
    st.SetLabel(batch.kind.toStdString());
    Program program(batch);
    if (!program.ok) {
        st.SkipWithError("no program folder (build/app/database/dbmanage.mdb)");
        return;
    }
    frmOutput window(*program.state, nullptr, program.registry);
    window.allREC->click();
    window.allPage->click();
    QPrinter &printer = programPrinter(*program.state).printer();
    benchsupport::printToPdf(printer, program.dir.filePath(u"run.pdf"_s));
    const int pagesPerRun = batch.students * (pageCount(batch.kind) + 1);
    for (auto _ : st)
        window.printJob();
    st.counters["pages/s"] = benchmark::Counter(double(pagesPerRun) * double(st.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintAllPagesToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewZoomClick(benchmark::State &st)
{
    Program program;
    if (!program.ok) {
        st.SkipWithError("no program folder (build/app/database/dbmanage.mdb)");
        return;
    }
    frmOutput window(*program.state, nullptr, program.registry);
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    bool larger = true;
    for (auto _ : st) {
        // Alternately larger and smaller, so the page keeps its size.
        const Qt::MouseButton button = larger ? Qt::LeftButton : Qt::RightButton;
        larger = !larger;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 30), window.Pic1->mapToGlobal(QPointF(30, 30)),
                          button, button, Qt::NoModifier);
        QApplication::sendEvent(window.Pic1, &press);
        window.Pic1->repaint();
    }
    window.hide();
}
BENCHMARK(BM_PreviewZoomClick)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWidgets(argc, argv, true);
}
