// The decision window's documents: every decision of a 1,000-student table
// printed to one PDF (one document per student), a 5,000-student list to PDF
// (193 landscape sheets), a doctoral ballot of 3,300 candidates and a tally of
// 5,000 students, in pages a second; and the preview redraw of a list page and
// of a ticket page (measuring, clearing, drawing the rows looked up in the
// database).
#include "data/appstate.h"
#include "data/database.h"
#include "data/programfolder.h"
#include "print/committee/decisioncore.h"
#include "print/kit/outputcore.h"
#include "print/kit/previewtarget.h"
#include "print/kit/printertarget.h"
#include "shell/startup.h"
#include "benchsupport.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A program folder with a batch table of n academic masters holding the
// columns the decision and the list read.
struct Program
{
    // The temporary folder holds the program folder and is removed together with the Program.
    QTemporaryDir dir;
    // This is held by pointer so the AppState is built only after the database folder exists.
    std::unique_ptr<AppState> state;
    // These are the student numbers in insertion order. They become the window's chosen students.
    QStringList students;
    // This stays false unless every step below succeeded. Each benchmark checks it and skips
    // otherwise.
    bool ok = false;

    explicit Program(int n)
    {
        const ProgramFolder folder(dir.path());
        QDir().mkpath(folder.databaseDir());
        state = std::make_unique<AppState>(folder);
        Database db;
        if (!db.create(folder.databaseFile(u"xlss_db.mdb"_s)))
            return;
        // The unique index on xh keeps one row per student number.
        if (!db.exec(u"CREATE TABLE \"XS200701\" (xh TEXT, xm TEXT, xb TEXT, jg TEXT, dsxm TEXT, hsxwzymc TEXT, "
                     "hsxwxkml TEXT, ssxwzsbh TEXT, hsxwrq TEXT, szyxs TEXT, hbzymc TEXT)"_s)
            || !db.exec(u"CREATE UNIQUE INDEX \"XS200701_xh\" ON \"XS200701\" (xh)"_s))
            return;
        DbTransaction tx(db);
        for (int i = 1; i <= n; ++i) {
            // The numbers are zero-padded to five digits. i = 1 gives XS200700001 and i = 5000
            // gives XS200705000.
            const QString xh = u"XS2007"_s + QString::number(i).rightJustified(5, u'0');
            students.append(xh);
            // Every row holds the same texts except the student number and the certificate number.
            // The certificate number is the fixed prefix followed by i: i = 12 gives
            // 1007132007012.
            if (!db.exec(u"INSERT INTO \"XS200701\" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                         {xh, u"王晓明"_s, u"男"_s, u"北京市东城区"_s, u"李国华"_s, u"计算机应用技术"_s, u"工学"_s,
                          QString(u"10071320070"_s + QString::number(i)), u"2007-06-30"_s, u"信息学院"_s,
                          u"材料科学与工程"_s}))
                return;
        }
        // If the commit fails, ok stays false and none of the state below is set.
        if (!tx.commit())
            return;
        // Current file, kind and table point at the new batch, which is what the decision core
        // reads from the state.
        state->gDBFile = u"xlss_db.mdb"_s;
        state->gDBKind = u"学历硕士数据库"_s;
        state->gTable = u"XS200701"_s;
        ok = true;
    }
};

// Builds the window's choices: the document name under the Combo1 key, the students, and whether
// all records are meant.
WindowChoices chose(const QString &document, const QStringList &students, bool all)
{
    WindowChoices c;
    c.texts.insert(u"Combo1"_s, document);
    c.students = students;
    c.allRecords = all;
    return c;
}

void BM_EveryDecisionToPdf(benchmark::State &st)
{
    Program program(1000);
    if (!program.ok) {
        st.SkipWithError("could not make the batch table");
        return;
    }
    DecisionCore core(*program.state, PageRegistry::instance());
    Database db;
    // A second, read-only connection serves the per-student lookups while printing.
    db.open(program.state->folder.databaseFile(u"xlss_db.mdb"_s), Database::ReadOnly);
    QPrinter &printer = programPrinter(*program.state).printer();
    benchsupport::printToPdf(printer, program.dir.filePath(u"decisions.pdf"_s));
    const WindowChoices choices = chose(u"打印硕士决议"_s, program.students, true);
    // The lambda returns the number of documents printJob reports, so this rate counts documents
    // rather than the pages the printer started.
    benchsupport::printPagesPerSecond(st, printer, [&](PrinterTarget &target) -> std::optional<int> {
        // A new reader is made each iteration, and its lookup is handed to printJob as a callback
        // on the student number.
        StudentReader students(db, u"XS200701"_s);
        return core.printJob(target, choices, false, 1, [&](const QString &xh) { return students.read(xh); }).documents;
    });
}
// The iteration count is fixed at two.
BENCHMARK(BM_EveryDecisionToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_ListOf5000ToPdf(benchmark::State &st)
{
    Program program(5000);
    if (!program.ok) {
        st.SkipWithError("could not make the batch table");
        return;
    }
    DecisionCore core(*program.state, PageRegistry::instance());
    QPrinter &printer = programPrinter(*program.state).printer();
    benchsupport::printToPdf(printer, program.dir.filePath(u"list.pdf"_s));
    const WindowChoices choices = chose(u"打印授予硕士学位名单"_s, program.students, true);
    benchsupport::printPagesPerSecond(st, printer, [&](PrinterTarget &target) -> std::optional<int> {
        // No lookup is given and nullopt is returned, so printPagesPerSecond counts the pages the
        // target started.
        core.printJob(target, choices, false, 1, {});
        return std::nullopt;
    });
}
BENCHMARK(BM_ListOf5000ToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_PreviewRedrawOfAListPage(benchmark::State &st)
{
    Program program(5000);
    if (!program.ok) {
        st.SkipWithError("could not make the batch table");
        return;
    }
    DecisionCore core(*program.state, PageRegistry::instance());
    // The picture of a 1920 x 1080 screen: twice its size.
    PreviewTarget pic(QSize(3840, 2160), 96);
    pic.setFontName(u"宋体"_s);
    pic.setFontSize(11);
    // The preview uses the chosen students, not all records.
    WindowChoices choices = chose(u"打印授予硕士学位名单"_s, program.students, false);
    int page = 0;
    for (auto _ : st) {
        choices.pageIndex = page;
        // Since 37 and 190 share no factor, the steps 0, 37, 74, 111, 148, 185, 32, and so on
        // reach each of the 190 indices once before repeating.
        page = (page + 37) % 190;   // pages all over the list
        core.previewRedraw(pic, choices);
        // Passing the image bits to DoNotOptimize keeps the redraw's result in use.
        benchmark::DoNotOptimize(pic.image().constBits());
    }
}
BENCHMARK(BM_PreviewRedrawOfAListPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// A ticket printed whole through the decision window's run; pages counted
// as the printer started them.
void printTicket(benchmark::State &st, const QString &kind, const QString &document, int students)
{
    Program program(students);
    if (!program.ok) {
        st.SkipWithError("could not make the batch table");
        return;
    }
    program.state->gDBKind = kind;   // the same table serves the doctoral ticket
    DecisionCore core(*program.state, PageRegistry::instance());
    QPrinter &printer = programPrinter(*program.state).printer();
    benchsupport::printToPdf(printer, program.dir.filePath(u"ticket.pdf"_s));
    const WindowChoices choices = chose(document, program.students, true);
    benchsupport::printPagesPerSecond(st, printer, [&](PrinterTarget &target) -> std::optional<int> {
        core.printJob(target, choices, false, 1, {});
        return std::nullopt;
    });
}

void BM_DoctoralBallotOf3300ToPdf(benchmark::State &st)
{
    // The doctoral ballot runs over 3,300 rows of the same master's-shaped table.
    printTicket(st, u"学历博士数据库"_s, u"打印校博士学位表决票"_s, 3300);
}
BENCHMARK(BM_DoctoralBallotOf3300ToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_TallyOf5000ToPdf(benchmark::State &st)
{
    // The tally keeps the kind the Program already set and covers 5,000 rows.
    printTicket(st, u"学历硕士数据库"_s, u"打印学部硕士学位表决统计票"_s, 5000);
}
BENCHMARK(BM_TallyOf5000ToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_PreviewRedrawOfATicketPage(benchmark::State &st)
{
    Program program(3300);
    if (!program.ok) {
        st.SkipWithError("could not make the batch table");
        return;
    }
    DecisionCore core(*program.state, PageRegistry::instance());
    PreviewTarget pic(QSize(3840, 2160), 96);
    pic.setFontName(u"宋体"_s);
    pic.setFontSize(11);
    // The redraw uses the ballot document, with the master's kind left as the Program set it.
    WindowChoices choices = chose(u"打印学部硕士学位表决票"_s, program.students, false);
    int page = 0;
    for (auto _ : st) {
        choices.pageIndex = page;
        // Since 37 and 130 share no factor, the step walks through all 130 indices before
        // repeating.
        page = (page + 37) % 130;
        core.previewRedraw(pic, choices);
        benchmark::DoNotOptimize(pic.image().constBits());
    }
}
BENCHMARK(BM_PreviewRedrawOfATicketPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Widgets are needed for the preview image and the printer, and font substitutions are turned
    // on.
    return benchsupport::runWithWidgets(argc, argv, true);
}
