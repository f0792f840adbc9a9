// Speed of confirming a batch's certificate numbers (确认): every grid row
// written into a professional master's batch table of 3,000 students and the
// twelve counters stored, in one transaction.

#include "award/numbering.h"
#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "data/programfolder.h"
#include "benchsupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using benchsupport::SilentMessenger;

namespace {

// Each iteration writes all 3,000 rows, and the rows/s counter multiplies the iteration count by
// this constant.
constexpr int kStudents = 3000;
constexpr int kOtherColumns = 104;   // a batch table is wide: the other columns of a student's record

// The twelve types are handed out in turn: student n gets type n % 12. Student 13, for example,
// gets index 1 (EMBA), and its certificate uses that type's second serial.
const QStringList kTypes = {u"MBA"_s, u"EMBA"_s, u"MPA"_s, u"MPH"_s, u"法律硕士"_s, u"E法律硕士"_s,
                            u"工程硕士"_s, u"临床医学"_s, u"口腔医学"_s, u"农业推广硕士"_s, u"兽医硕士"_s, u"高校教师"_s};

// A program folder: a management database with the professional master's
// dictionary and the counter table, and a batch table ZS200701 of 3,000 students.
struct Batch
{
    // The declaration order matters: members are built in this order, so `dir` has its path before
    // `folder` is made from it.
    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};
    SilentMessenger msg;
    // The grid rows handed to confirmNumbers, one per student, in the order the students were
    // inserted.
    QList<NumberingRow> rows;

    Batch()
    {
        QDir(dir.path()).mkpath(u"database"_s);
        {
            // The inner block ends the management Database object before the kind database file
            // and its batch table are made.
            Database manage;
            manage.create(folder.managementDb());
            createFieldDictionaryTable(manage);
            int n = 0;
            // Each call numbers its entry from the shared counter. The first field gets ZS001, the
            // sixth ZS006, and the last of the 6 + 104 fields gets ZS110.
            auto add = [&](const QString &name, const QString &type, int size, bool allowEmpty) {
                FieldInfoEntry e;
                e.dbtype = u"ZS"_s + QString::number(++n).rightJustified(3, u'0');
                e.fieldname = name;
                e.fieldcaption = name;
                e.fieldtype = type;
                e.fieldsize = size;
                e.allowempty = allowEmpty;
                insertFieldInfo(manage, e);
            };
            // The INSERT below names no columns, so the six values at the head of each row depend
            // on the table's columns standing in this order.
            add(u"Xh"_s, u"C"_s, 20, false);
            add(u"Xm"_s, u"C"_s, 20, false);
            add(u"Hsxwzydm"_s, u"C"_s, 6, true);
            add(u"Ssxwzsbh"_s, u"C"_s, 20, true);
            add(u"Hsxwrq"_s, u"R"_s, 8, true);
            add(u"Zylx"_s, u"C"_s, 20, true);
            for (int i = 0; i < kOtherColumns; ++i)
                add(u"C"_s + QString::number(i), u"C"_s, 50, true);
            // The counter table starts empty.
            manage.exec(u"CREATE TABLE xwbh (dbn VARCHAR(50), xwbh VARCHAR(20))"_s);
        }
        const QString file = folder.databaseFile(u"zyss_db.mdb"_s);
        createDBFile(file);
        createTable(folder, msg, file, u"ZS200701"_s, u"ZS"_s);

        Database db;
        db.open(file);
        QStringList marks;
        // The marks run from ?1 to ?110, one for each of the six named columns and the 104 others.
        for (int i = 1; i <= 6 + kOtherColumns; ++i)
            marks.append(u'?' + QString::number(i));
        const QString insert = u"INSERT INTO ZS200701 VALUES ("_s + marks.join(u',') + u')';
        // All 3,000 inserts share one transaction and are committed together at the end.
        DbTransaction tx(db);
        // This holds one serial per type, starting at zero. The pre-increment below makes each
        // type's first certificate use serial 1.
        std::array<int, 12> serial{};
        for (int n = 0; n < kStudents; ++n) {
            // The numbers run from 2005100000 (n = 0) to 2005102999 (n = 2999). They all have the
            // same width and no two are alike.
            const QString xh = u"2005"_s + QString::number(100000 + n);
            const int t = n % int(kTypes.size());
            // The fourth and fifth columns stay null. The grid row built below carries a
            // certificate number and a date for that student.
            QVariantList v = {xh, QString(u"学生"_s + QString::number(n)), u"2501"_s, QVariant(), QVariant(),
                              kTypes[t]};
            for (int i = 0; i < kOtherColumns; ++i)
                v.append(QString(u"第"_s + QString::number(i) + u"项 "_s + QString::number(n)));
            db.exec(insert, v);

            const CertCategory *c = categoryFor(u"ZS"_s, kTypes[t]);
            rows.append({xh, u"学生"_s, makeCertNumber(*c, u"3"_s, u"2007"_s, ++serial[t]), u"2007年07月01日"_s,
                         kTypes[t]});
        }
        tx.commit();
    }
};

// The batch is built once, outside the timed loop. Each iteration confirms the same rows on the
// same table, so every run after the first starts from what the previous one left.
void BM_ConfirmBatch(benchmark::State &state)
{
    Batch batch;
    const NumberingKind *kind = numberingKindOf(u"专业硕士数据库"_s);
    for (auto _ : state) {
        const ConfirmOutcome out = confirmNumbers(batch.folder, kind, u"zyss_db.mdb"_s, u"ZS200701"_s, batch.rows);
        // The first failure ends the run.
        if (out.status != ConfirmOutcome::Done) {
            state.SkipWithError("confirming failed");
            break;
        }
    }
    // The counter is a rate. For example, 4 iterations in 2 seconds count 12,000 rows, which
    // reports as 6,000 rows/s.
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * kStudents,
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConfirmBatch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithoutWidgets(argc, argv);
}
