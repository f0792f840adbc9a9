// The memo files of a term through the exchange: the hand-in package of an
// academic doctor batch with results, resolution and abstract files for every
// student, and its import as a new table at a second program folder; and the
// memo saves that write those files one by one. At 575 and 2,300 students:
// the time per student is to stay the same (every memo folder is listed once
// per operation, not once per file).
#include "data/database.h"
#include "data/kinddb.h"
#include "data/memofile.h"
#include "data/memopaths.h"
#include "data/programfolder.h"
#include "exchange/foldercopy.h"
#include "exchange/handin.h"
#include "exchange/importcore.h"
#include "exchange/importsource.h"
#include "benchsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kKind = u"学历博士数据库"_s;
const QString kTable = u"XB200701"_s;

QString student(int i)
{
    return u"2007"_s + QString::number(i).rightJustified(5, u'0');
}

QString memoText(int i)
{
    return u"研究成果与决议。"_s.repeated(20) + QString::number(i);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Installation A with a batch of n students and their three memo files, and
// an empty installation B that receives A's package.
struct Term
{
    QTemporaryDir dirA;
    QTemporaryDir dirB;
    ProgramFolder a{dirA.path()};
    ProgramFolder b{dirB.path()};
    bool ok = false;

    explicit Term(int n)
    {
        QDir().mkpath(a.databaseDir());
        QDir().mkpath(b.databaseDir());
        const QList<BatchColumn> columns{{u"Xh"_s, ColumnType::Text, 20, true}, {u"Xm"_s, ColumnType::Text, 20, false},
                                         {u"Xb"_s, ColumnType::Text, 2, false}, {u"Szdw"_s, ColumnType::Text, 40, false}};
        Database db;
        if (!db.create(a.databaseFile(u"xlbs_db.mdb"_s)) || !createBatchTable(db, kTable, columns))
            return;
        {
            DbTransaction tx(db);
            for (int i = 0; i < n; ++i)
                if (!db.exec(u"INSERT INTO "_s + quoteIdent(kTable) + u" (Xh, Xm, Xb, Szdw) VALUES (?1, ?2, ?3, ?4)"_s,
                             {student(i), u"张三"_s, u"男"_s, u"物理系"_s}))
                    return;
            if (!tx.commit())
                return;
        }
        Database target;
        if (!target.create(b.databaseFile(u"xlbs_db.mdb"_s)))
            return;
        makeMemoFolders(a);
        makeMemoFolders(b);
        for (MemoKind kind : {MemoKind::Results, MemoKind::Resolution, MemoKind::Abstract})
            QDir().mkpath(*memoDirPath(a, kind, kTable));
        for (int i = 0; i < n; ++i) {
            const QByteArray text = memoText(i).toUtf8();
            for (MemoKind kind : {MemoKind::Results, MemoKind::Resolution, MemoKind::Abstract})
                if (!writeFile(*memoFilePath(a, kind, kTable, u"XB"_s, student(i)), text))
                    return;
        }
        ok = true;
    }
};

Term &term(int n)
{
    static std::map<int, std::unique_ptr<Term>> terms;
    auto &t = terms[n];
    if (!t)
        t = std::make_unique<Term>(n);
    return *t;
}

void BM_HandInWithMemos(benchmark::State &state)
{
    const int n = int(state.range(0));
    Term &t = term(n);
    if (!t.ok) {
        state.SkipWithError("the term could not be laid out");
        return;
    }
    for (auto _ : state) {
        // Each hand-in writes a package of its own.
        state.PauseTiming();
        QDir(t.a.filePath(u"上缴数据"_s)).removeRecursively();
        state.ResumeTiming();
        const HandInResult r = writeHandIn(t.a, kKind, kTable);
        if (r.status != HandInResult::Done || r.rows.size() != n || !r.rows.last().results) {
            state.SkipWithError("the hand-in failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);   // students per second
}

void BM_ImportWithMemos(benchmark::State &state)
{
    const int n = int(state.range(0));
    Term &t = term(n);
    if (!t.ok) {
        state.SkipWithError("the term could not be laid out");
        return;
    }
    // B receives A's package.
    QDir(t.b.filePath(u"上缴数据"_s)).removeRecursively();
    if (writeHandIn(t.a, kKind, kTable).status != HandInResult::Done
        || !mergeFolderTree(t.a.filePath(u"上缴数据"_s), t.b.filePath(u"上缴数据"_s))) {
        state.SkipWithError("no package");
        return;
    }
    SqliteImportSource source(t.b.filePath(u"上缴数据/xlbs_dbED.MDB"_s));
    int run = 0;
    for (auto _ : state) {
        // Each import makes a new table with memo folders of its own.
        const QString typed = u"T"_s + QString::number(n) + u'_' + QString::number(++run);
        FolderCopyReport memos;
        QList<DbError> errors;
        if (!importNewTable(t.b, source, u"xlbs_dbET"_s, kKind, typed, &errors, &memos) || memos.stopped()) {
            state.SkipWithError("the import failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);   // students per second
}

// n memo saves of new texts into one batch folder, as the memo window makes them.
void BM_MemoSaves(benchmark::State &state)
{
    const int n = int(state.range(0));
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const ProgramFolder folder(dir.path());
        makeMemoFolders(folder);
        const QString table = u"XB2"_s + QString::number(++run).rightJustified(5, u'0');
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            const auto path = memoFilePath(folder, MemoKind::Results, table, u"XB"_s, student(i));
            if (!path || writeMemoFile(*path, memoText(i)) != MemoWrite::Written) {
                state.SkipWithError("a save failed");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * n);   // students per second
}

BENCHMARK(BM_HandInWithMemos)->Arg(575)->Arg(2300)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportWithMemos)->Arg(575)->Arg(2300)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MemoSaves)->Arg(575)->Arg(2300)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithoutWidgets(argc, argv);
}
