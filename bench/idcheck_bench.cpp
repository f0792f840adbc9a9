// Speed of the identity-card check (数据校验): a batch table of 5,000
// students read in unit and number order, every number checked against the
// birth date and the wrong ones put into the window's grid with the count.
// The argument is the share of wrong numbers in percent.

#include "award/frmsfz.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "data/programfolder.h"
#include "shell/picker.h"
#include "widgets/recordgrid.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Answers every message with its default button and every input with its initial text, and refuses
// the print dialog, so the window runs through without waiting for anyone.
class SilentMessenger : public Messenger
{
public:
    Answer show(Icon, const QString &, const QString &, Buttons, Answer defaultAnswer) override
    {
        return defaultAnswer;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &initial) override
    {
        return initial;
    }
    bool printDialog(QPrinter *, QWidget *) override { return false; }
};

constexpr int kStudents = 5000;
constexpr int kOtherColumns = 100;   // a batch table is wide: the rest of a student's record

struct Batch
{
    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};

    // Lays out tdss_db.mdb with one table, TS200701, of 106 columns and 5,000 rows, all written
    // inside one transaction.
    explicit Batch(int wrongPercent)
    {
        QDir(dir.path()).mkpath(u"database"_s);
        const QString path = folder.databaseFile(u"tdss_db.mdb"_s);
        createDBFile(path);
        Database db;
        db.open(path);
        QList<BatchColumn> columns = {{u"xh"_s, ColumnType::Text, 20, true},
                                      {u"xm"_s, ColumnType::Text, 20, true},
                                      {u"csrq"_s, ColumnType::Date, 0, false},
                                      {u"sfzh"_s, ColumnType::Text, 18, false},
                                      {u"zzyxs"_s, ColumnType::Text, 40, false},
                                      {u"hszy"_s, ColumnType::Text, 40, false}};
        for (int c = 0; c < kOtherColumns; ++c)
            columns.append({u"col"_s + QString::number(c), ColumnType::Text, 50, false});
        createBatchTable(db, u"TS200701"_s, columns);
        QStringList names;
        QStringList marks;
        for (const BatchColumn &c : columns) {
            names.append(c.name);
            marks.append(u"?"_s);
        }
        const QString insert = u"INSERT INTO TS200701 ("_s + names.join(u',') + u") VALUES ("_s + marks.join(u',')
                               + u")"_s;
        // Units are cycled by i % 4, so each unit holds 1,250 students.
        const QStringList units = {u"信息学院"_s, u"理学院"_s, u"材料学院"_s, u"经济管理学院"_s};
        db.begin();
        for (int i = 0; i < kStudents; ++i) {
            const QString no = QString::number(i).rightJustified(5, u'0');
            // i * 100 / 5,000 is i / 50. At 10 percent, rows 0 to 499 are wrong (i = 499 gives 9,
            // i = 500 gives 10); at 100 percent every row is.
            const bool wrong = (i * 100 / kStudents) < wrongPercent;
            // Sixteen digits plus the last two of no make 18 characters, the sfzh column's width.
            // The wrong prefix carries 19800316 against the stored birth date 1980-03-15. For
            // example, i = 1234 gives xh "TS200701234" and an sfzh ending in "34".
            QVariantList v = {QString(u"TS2007"_s + no), QString(u"学生"_s + no), u"1980-03-15"_s,
                              QString((wrong ? u"1101011980031600"_s : u"1101011980031500"_s) + no.right(2)),
                              units.at(i % units.size()), u"计算机应用技术"_s};
            for (int c = 0; c < kOtherColumns; ++c)
                v.append(QString(u"其他内容"_s + QString::number(c)));
            db.exec(insert, v);
        }
        db.commit();
    }
};

void BM_IdCheck(benchmark::State &state)
{
    Batch batch(int(state.range(0)));
    SilentMessenger msg;
    AppState app(batch.folder, &msg);
    app.gCallMode = callCheck;
    // Replaces the table choice with a fixed answer so commDBSelect_Click reaches the check
    // without a dialog; it is cleared at the end so no later code gets this picker.
    setTablePicker([](AppState &, qint16, QWidget *) -> std::optional<TablePick> {
        return TablePick{u"tdss_db.mdb"_s, u"同等学力硕士数据库"_s, u"TS200701"_s};
    });
    frmSFZ window(app);
    for (auto _ : state) {
        window.commDBSelect_Click();
        // An empty Label2 after a click is taken to mean the count was never shown.
        if (window.Label2->text().isEmpty()) {
            state.SkipWithError("the check failed");
            break;
        }
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * kStudents,
                                                  benchmark::Counter::kIsRate);
    // The grid's rows less one, read after the last iteration; at 10 percent, 500 numbers were
    // written wrong.
    state.counters["wrong"] = double(window.Grid->rows() - 1);
    setTablePicker({});
}
BENCHMARK(BM_IdCheck)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets QApplication and the window start with no display; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
