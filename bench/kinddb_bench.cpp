// Cost of the compaction that follows every save and delete, in a small and a
// large kind database: it should not grow with the file.
#include "data/database.h"
#include "data/kinddb.h"
#include "benchsupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

void fill(Database &db, int rows)
{
    db.exec(u"CREATE TABLE \"XS200702\" (\"xh\" VARCHAR(20) COLLATE NOCASE NOT NULL, \"xm\" VARCHAR(50),"
            " \"lwzy\" LONGTEXT)"_s);
    db.exec(u"CREATE UNIQUE INDEX \"XS200702_xh_ind\" ON \"XS200702\" (\"xh\")"_s);
    DbTransaction tx(db);
    const QString memo(1500, QChar(0x6587));
    for (int i = 0; i < rows; ++i)
        db.exec(u"INSERT INTO \"XS200702\" VALUES (?1, '张三', ?2)"_s, {QString::number(i), memo});
    tx.commit();
}

void BM_SaveThenCompact(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"xlss_db.mdb"_s);
    {
        Database db;
        db.create(path);
        fill(db, int(state.range(0)));
    }
    const QString memo(1500, QChar(0x5b57));
    for (auto _ : state) {
        // One save as the record routines make it: old row out, new row in, then compaction.
        {
            Database db;
            db.open(path);
            DbTransaction tx(db);
            db.exec(u"DELETE FROM \"XS200702\" WHERE xh = '7'"_s);
            db.exec(u"INSERT INTO \"XS200702\" VALUES ('7', '李四', ?1)"_s, {memo});
            tx.commit();
        }
        compactDB(path, path);
    }
}
BENCHMARK(BM_SaveThenCompact)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithoutWidgets(argc, argv);
}
