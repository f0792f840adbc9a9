// The query window's run over a batch table of 10,000 students: the
// condition built and bound, the statement run and every row put into the
// result grid (three shown columns, sorted), reported as rows per second.
// Also the delete of a kept predicate over 10,000 rows.

#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "data/settings.h"
#include "query/querybuilder.h"
#include "querywindows/frmquery.h"
#include "benchsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;
using benchsupport::SilentMessenger;

namespace {

// Each Folder is a temporary program folder. Its settings name three columns (xh, xm, dsxm) in the
// 学历硕士数据库 section, and its xlss_db.mdb file holds table XS200701 with `students` rows. The
// QTemporaryDir deletes everything when the Folder is destroyed.
struct Folder
{
    QTemporaryDir dir;
    SilentMessenger msg;
    std::unique_ptr<AppState> state;

    explicit Folder(int students)
    {
        ProgramFolder folder(dir.path());
        QDir().mkpath(folder.databaseDir());
        state = std::make_unique<AppState>(folder, &msg);
        const QString section = u"学历硕士数据库"_s;
        writeIni(folder, wzdIni(), section, u"xh"_s, u"1,C,20,学号,False,"_s);
        writeIni(folder, wzdIni(), section, u"xm"_s, u"2,C,10,姓名,False,"_s);
        writeIni(folder, wzdIni(), section, u"dsxm"_s, u"3,C,10,导师姓名,True,"_s);
        Database db;
        db.create(folder.databaseFile(u"xlss_db.mdb"_s));
        createBatchTable(db, u"XS200701"_s,
                         {{u"xh"_s, ColumnType::Text, 20, true},
                          {u"xm"_s, ColumnType::Text, 10, false},
                          {u"dsxm"_s, ColumnType::Text, 10, false}});
        // All inserts share one transaction between begin and commit, so 10,000 rows are committed
        // once rather than row by row.
        db.begin();
        for (int i = 0; i < students; ++i)
            db.exec(u"INSERT INTO \"XS200701\" VALUES (?1, ?2, ?3)"_s,
                    {QString(u"XS2007"_s + QString::number(i).rightJustified(6, u'0')),
                     QString(u"王"_s + QString::number(i)), QString(u"导师"_s + QString::number(i % 50))});
        db.commit();
    }
};

// Each setter below is followed by the handler a click would call, in the order a user works:
// file, table, fields, condition column, operator, value, sort. Only commRun_Click is timed; the
// window stays open across iterations.
void BM_RunIntoGrid(benchmark::State &st)
{
    const int n = int(st.range(0));
    Folder f(n);
    frmQuery w(*f.state);
    // If the file is not listed, value(0) gives a null item. The handlers then run with no file
    // chosen, and the row check below reports the failure.
    w.File1->setCurrentItem(w.File1->findItems(u"xlss_db.mdb"_s, Qt::MatchExactly).value(0));
    w.file1_Click();
    w.lstTB->setCurrentItem(w.lstTB->item(0));
    w.lstTB_Click();
    w.lstFld->selectAll();
    w.ComboField->setCurrentIndex(1);
    w.comboField_Click();
    w.ComboOperate->setCurrentIndex(6);   // LIKE
    w.ComboValue->setEditText(u"王"_s);
    w.ComboSort->setCurrentIndex(1);
    w.Option2->setChecked(true);
    for (auto _ : st) {
        w.commRun_Click();
        // Every xm begins with 王, so the LIKE condition must list all n rows. Any shortfall marks
        // the run as an error instead of a timing.
        if (w.BrowseGrid->rowCount() != n)
            st.SkipWithError("not every row listed");
    }
    // The counter is a rate over the measured time. For example, 10,000 rows over 5 iterations
    // taking 2 s gives 25,000 rows/s.
    st.counters["rows/s"] = benchmark::Counter(double(n) * double(st.iterations()), benchmark::Counter::kIsRate);
}

// Every iteration needs a freshly filled table because the delete removes all its rows. So the
// folder is rebuilt and the predicate prepared with timing paused, and only deleteRows is
// measured.
void BM_DeleteKeptPredicate(benchmark::State &st)
{
    const int n = int(st.range(0));
    for (auto _ : st) {
        st.PauseTiming();
        Folder f(n);
        const QString path = f.state->folder.databaseFile(u"xlss_db.mdb"_s);
        Database db;
        db.open(path, Database::ReadOnly);
        const auto built = query::buildCondition({query::Connector::And, u"xm"_s, query::Operator::Like, u"王"_s,
                                                  u"C"_s},
                                                 {}, query::Use::Run, db.columns(u"XS200701"_s));
        // The kept predicate holds the file path, table name and condition SQL, rendered against
        // the table's real columns. The database is closed again before timing resumes.
        const query::ShownPredicate kept{path, u"XS200701"_s, *built.condition.toSql(db.columns(u"XS200701"_s))};
        db.close();
        QList<DbError> errors;
        st.ResumeTiming();
        const auto deleted = query::deleteRows(kept, &errors);
        if (!deleted || *deleted != n)
            st.SkipWithError("not every row deleted");
    }
    st.counters["rows/s"] = benchmark::Counter(double(n) * double(st.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// Runs are fixed at 3 iterations for the delete, since each one rebuilds a 10,000-row folder. The
// grid run repeats 5 times and reports only the aggregates.
BENCHMARK(BM_RunIntoGrid)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DeleteKeptPredicate)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return benchsupport::runWithWidgets(argc, argv, false);
}
