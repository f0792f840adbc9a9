// The import's append of 5,000 handed-in rows (the comparison that builds the
// report included) into a batch table with its unique index on xh, and into
// an "HZ_" table without an index. The target holds 500 rows, 250 of whose
// numbers arrive again and are left out.
#include "data/database.h"
#include "data/kinddb.h"
#include "data/programfolder.h"
#include "exchange/importcore.h"
#include "exchange/importsource.h"
#include "benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every handed-in number from 0 to 4,999 appears once in the package, so with the 250 repeats left
// out each run must insert 4,750 rows.
constexpr int kRows = 5000;
// Half of these seed rows reuse package numbers, because fill below starts them at kRows -
// kTargetRows / 2.
constexpr int kTargetRows = 500;

// Six named columns plus twenty text columns C1 to C20, 26 in all, used alike for the package
// table and both target tables so the append finds the same columns on each side.
QList<BatchColumn> columns()
{
    QList<BatchColumn> out{{u"Xh"_s, ColumnType::Text, 20, true}, {u"Xm"_s, ColumnType::Text, 20, true},
                           {u"Xb"_s, ColumnType::Text, 2, false}, {u"Csrq"_s, ColumnType::Date, 0, false},
                           {u"Sci"_s, ColumnType::Integer, 0, false}, {u"Bz"_s, ColumnType::Memo, 0, false}};
    for (int i = 1; i <= 20; ++i)
        out.append({u"C"_s + QString::number(i), ColumnType::Text, 40, false});
    return out;
}

// Inserts count rows numbered from from onward inside one transaction and returns false at the
// first failing insert, leaving the transaction uncommitted. Row r gets xh "2007" plus r padded to
// six digits, e.g. r = 42 gives "2007000042".
bool fill(Database &db, const QString &table, int from, int count)
{
    QStringList names, marks;
    const QList<BatchColumn> cols = columns();
    for (int i = 0; i < cols.size(); ++i) {
        names.append(quoteIdent(cols[i].name));
        // Numbered placeholders ?1 to ?26 bind in order to the values list built for each row.
        marks.append(u'?' + QString::number(i + 1));
    }
    DbTransaction tx(db);
    for (int r = from; r < from + count; ++r) {
        QVariantList v{QString(u"2007"_s + QString::number(r).rightJustified(6, u'0')), u"张三丰"_s, u"男"_s, u"1980-05-17"_s, 3,
                       u"备注"_s};
        for (int i = 1; i <= 20; ++i)
            v.append(QString(u"单位名称"_s + QString::number(i)));
        if (!db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + names.join(u',') + u") VALUES ("_s
                         + marks.join(u',') + u')',
                     v))
            return false;
    }
    return tx.commit();
}

struct Program
{
    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};
    QString package;
    Program()
    {
        QDir().mkpath(folder.databaseDir());
        QDir().mkpath(dir.path() + u"/上缴数据"_s);
        package = dir.path() + u"/上缴数据/xlbs_dbED.MDB"_s;
        Database src;
        src.create(package);
        createBatchTable(src, u"xlbs_dbET"_s, columns());
        // The package table gets numbers 0 to 4,999.
        fill(src, u"xlbs_dbET"_s, 0, kRows);
        Database target;
        target.create(folder.databaseFile(u"xlbs_db.mdb"_s));
        createBatchTable(target, u"XB200701"_s, columns());
        createBatchTable(target, u"HZ_XB200701"_s, columns(), QString(), XhIndex::NonUnique);
        // 250 numbers that arrive again, 250 that do not.
        for (const QString &t : {u"XB200701"_s, u"HZ_XB200701"_s}) {
            // Starting at 4,750 for 500 rows gives numbers 4,750 to 5,249: the first 250 collide
            // with package numbers, the other 250 do not.
            fill(target, t, kRows - kTargetRows / 2, kTargetRows);
        }
    }
};

Program &program()
{
    // Built on the first call and kept for the process, so both benchmarks share one package and
    // one target database.
    static std::unique_ptr<Program> p = std::make_unique<Program>();
    return *p;
}

void append(benchmark::State &state, const QString &table)
{
    Program &p = program();
    SqliteImportSource source(p.package);
    for (auto _ : state) {
        state.PauseTiming();
        {
            Database db;
            db.open(p.folder.databaseFile(u"xlbs_db.mdb"_s));
            // Outside the timing, this drops every row an earlier iteration appended; it relies on
            // the 500 seed rows holding rowids 1 to 500 of a fresh table.
            db.exec(u"DELETE FROM "_s + quoteIdent(table) + u" WHERE rowid > "_s + QString::number(kTargetRows));
        }
        state.ResumeTiming();
        const AppendResult r = appendRows(p.folder, source, u"xlbs_dbET"_s, u"学历博士数据库"_s, table);
        // Any other count means the comparison kept or dropped the wrong rows, and the timings
        // would not be comparable.
        if (r.status != AppendResult::Done || r.inserted != kRows - kTargetRows / 2) {
            state.SkipWithError(r.errors.isEmpty() ? "failed" : qPrintable(r.errors.first().description));
            break;
        }
    }
    // Counts all 5,000 handed-in rows per iteration, the 250 left out included, since each one is
    // compared.
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_AppendIntoBatchTable(benchmark::State &state) { append(state, u"XB200701"_s); }
void BM_AppendIntoHandInTable(benchmark::State &state) { append(state, u"HZ_XB200701"_s); }
BENCHMARK(BM_AppendIntoBatchTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendIntoHandInTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithoutWidgets(argc, argv);
}
