// The doctoral review list: both pages of every student of a 500-student
// table printed to one PDF (1,000 documents, each page a document of its
// own), with the research results and the resolution read from their memo
// files, in pages a second; and the preview redraw of page two.
#include "data/appstate.h"
#include "data/database.h"
#include "data/memopaths.h"
#include "data/programfolder.h"
#include "print/kit/outputcore.h"
#include "print/kit/previewtarget.h"
#include "print/kit/printertarget.h"
#include "print/review/reviewcore.h"
#include "shell/startup.h"
#include "benchsupport.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The table has 33 columns, all created as TEXT. Each insert binds one value per column in this
// order.
const QStringList kColumns = {
    u"xh"_s, u"xm"_s, u"xb"_s, u"csrq"_s, u"xxfs"_s, u"mz"_s, u"lqlb"_s, u"rxny"_s, u"dsxm"_s, u"dszc"_s,
    u"ssbyyx"_s, u"hszymc"_s, u"hbzymc"_s, u"hbml"_s, u"byjfx"_s, u"bslwtm"_s, u"lwpy1"_s, u"zc1"_s,
    u"gzdw1"_s, u"py1bdf"_s, u"dwhzx"_s, u"zxzc"_s, u"zxgzdw"_s, u"zxbdf"_s, u"dwhcy1"_s, u"cyzc1"_s,
    u"cygzdw1"_s, u"dcy1bdf"_s, u"cyzc5"_s, u"gnkw"_s, u"sci"_s, u"gj1"_s, u"sb1"_s};

// A program folder with a batch table of n academic doctors and their memo files.
struct Program
{
    QTemporaryDir dir;
    std::unique_ptr<AppState> state;
    QStringList students;
    bool ok = false;

    // Any failed step returns early with ok still false, so the benchmarks skip instead of
    // printing from a partial table. students keeps the numbers in insert order.
    explicit Program(int n)
    {
        const ProgramFolder folder(dir.path());
        QDir().mkpath(folder.databaseDir());
        state = std::make_unique<AppState>(folder);
        Database db;
        if (!db.create(folder.databaseFile(u"xlbs_db.mdb"_s)))
            return;
        QStringList defs;
        for (const QString &c : kColumns)
            defs << c + u" TEXT"_s;
        if (!db.exec(u"CREATE TABLE \"XB200702\" ("_s + defs.join(u", "_s) + u")"_s)
            || !db.exec(u"CREATE UNIQUE INDEX \"XB200702_xh\" ON \"XB200702\" (xh)"_s))
            return;
        // One unnumbered placeholder per column: 33 marks joined as "?,?,…,?".
        const QString marks = QStringList(kColumns.size(), u"?"_s).join(u',');
        QStringList results, resolution;
        for (int i = 0; i < 12; ++i)
            results << u"在国内外核心期刊发表学术论文若干篇，其中被SCI收录三篇，参与国家自然科学基金项目一项。"_s;
        for (int i = 0; i < 20; ++i)
            resolution << u"论文选题具有重要的理论意义和应用价值，答辩中回答问题正确，答辩委员会一致同意通过。"_s;
        DbTransaction tx(db);
        for (int i = 1; i <= n; ++i) {
            // For i = 7 the student number is XB200700007.
            const QString xh = u"XB2007"_s + QString::number(i).rightJustified(5, u'0');
            students.append(xh);
            QVariantList v;
            // xh gets the student number, and csrq and rxny get fixed dates. gnkw, sci, gj1 and
            // sb1 get "2". Every other column gets the same name text.
            for (const QString &c : kColumns)
                v << (c == u"xh"_s     ? xh
                      : c == u"csrq"_s ? u"1975-03-08"_s
                      : c == u"rxny"_s ? u"2003-09-01"_s
                      : c.startsWith(u"gnkw") || c == u"sci"_s || c == u"gj1"_s || c == u"sb1"_s
                          ? u"2"_s
                          : u"王晓明"_s);
            if (!db.exec(u"INSERT INTO \"XB200702\" VALUES ("_s + marks + u")"_s, v))
                return;
            // Every student gets two memo files, results with 12 lines and resolution with 20.
            // Each directory is created before writing, and the lines are joined with CRLF and
            // written as UTF-8.
            for (const auto &[kind, lines] : {std::pair{MemoKind::Results, results},
                                              std::pair{MemoKind::Resolution, resolution}}) {
                const auto path = memoFilePath(folder, kind, u"XB200702"_s, u"XB"_s, xh);
                if (!path)
                    return;
                QDir().mkpath(QFileInfo(*path).path());
                QFile f(*path);
                if (!f.open(QIODevice::WriteOnly))
                    return;
                f.write(lines.join(u"\r\n"_s).toUtf8());
            }
        }
        // Rows are committed only after all memo files exist, so a failed write leaves ok false.
        if (!tx.commit())
            return;
        state->gDBFile = u"xlbs_db.mdb"_s;
        state->gDBKind = u"学历博士数据库"_s;
        state->gTable = u"XB200702"_s;
        ok = true;
    }
};

// 500 students with two pages each give the 1,000 documents per run. Iterations(2) keeps the run
// short.
void BM_EveryReviewListToPdf(benchmark::State &st)
{
    Program program(500);
    if (!program.ok) {
        st.SkipWithError("could not make the batch table");
        return;
    }
    ReviewCore core(*program.state, PageRegistry::instance());
    Database db;
    db.open(program.state->folder.databaseFile(u"xlbs_db.mdb"_s), Database::ReadOnly);
    QPrinter &printer = programPrinter(*program.state).printer();
    benchsupport::printToPdf(printer, program.dir.filePath(u"reviews.pdf"_s));
    // Each timed call opens a fresh StudentReader on the read-only database and reports how many
    // documents the print job produced.
    benchsupport::printPagesPerSecond(st, printer, [&](PrinterTarget &target) -> std::optional<int> {
        StudentReader students(db, u"XB200702"_s);
        return core.printJob(target, program.students, true, 1, [&](const QString &xh) { return students.read(xh); }).documents;
    });
}
BENCHMARK(BM_EveryReviewListToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_PreviewRedrawOfPageTwo(benchmark::State &st)
{
    // One student is enough here, since the preview draws a single record.
    Program program(1);
    if (!program.ok) {
        st.SkipWithError("could not make the batch table");
        return;
    }
    ReviewCore core(*program.state, PageRegistry::instance());
    Database db;
    db.open(program.state->folder.databaseFile(u"xlbs_db.mdb"_s), Database::ReadOnly);
    // If the student cannot be read, an empty PageRecord is drawn instead.
    core.record = readStudent(db, u"XB200702"_s, program.students.first()).value_or(PageRecord());
    // The picture of a 1920 x 1080 screen: twice its size.
    PreviewTarget pic(QSize(3840, 2160), 96);
    pic.setFontName(u"宋体"_s);
    // Page two is chosen once, outside the loop, so each iteration times only the redraw into the
    // same picture.
    core.previewChosen(pic, u"第二页"_s, 11, 9);
    for (auto _ : st) {
        core.previewRedraw(pic, u"第二页"_s);
        // Passing the image's bits to DoNotOptimize keeps the drawn picture counted as used.
        benchmark::DoNotOptimize(pic.image().constBits());
    }
}
BENCHMARK(BM_PreviewRedrawOfPageTwo)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWidgets(argc, argv, true);
}
