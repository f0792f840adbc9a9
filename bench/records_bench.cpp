// Speed of the record routines: a save costs the same in a small kind
// database file as in a large one, and a batch table of 5,000 students fills
// its grid quickly.

#include "data/appstate.h"
#include "data/database.h"
#include "data/messenger.h"
#include "widgets/recordgrid.h"
#include "data/records.h"
#include "data/settings.h"
#include "benchsupport.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using benchsupport::SilentMessenger;

namespace {

// columnNames, createBatchTable and studentValues must agree on this count and on the column
// order: 7 + 104 = 111 columns, values and placeholders.
constexpr int kTextColumns = 104;   // besides the five grid columns, a number and a date

// The order here must match the CREATE TABLE order. The INSERT in fillTable lists no column names,
// so values are bound by position.
QStringList columnNames()
{
    QStringList names = {u"Xh"_s, u"Xm"_s, u"Xb"_s, u"Mz"_s, u"Dsxm"_s, u"Nl"_s, u"Dbrq"_s};
    for (int i = 0; i < kTextColumns; ++i)
        names.append(u"C"_s + QString::number(i));
    return names;
}

// A batch table declared as the kind databases declare them.
bool createBatchTable(Database &db, const QString &table)
{
    QStringList defs;
    // Xh and Xm reject empty text. Nl must be an integer within SMALLINT range. Dbrq must be text
    // that date() returns unchanged, such as 2007-06-01.
    defs << u"Xh VARCHAR(20) COLLATE NOCASE NOT NULL CONSTRAINT nonempty_Xh CHECK (Xh <> '')"_s
         << u"Xm VARCHAR(20) COLLATE NOCASE NOT NULL CONSTRAINT nonempty_Xm CHECK (Xm <> '')"_s
         << u"Xb VARCHAR(2) COLLATE NOCASE"_s << u"Mz VARCHAR(20) COLLATE NOCASE"_s
         << u"Dsxm VARCHAR(20) COLLATE NOCASE"_s
         << u"Nl SMALLINT CONSTRAINT type_Nl CHECK (Nl IS NULL OR (typeof(Nl) = 'integer' AND Nl BETWEEN -32768 AND 32767))"_s
         << u"Dbrq DATETEXT CONSTRAINT type_Dbrq CHECK (Dbrq IS NULL OR (typeof(Dbrq) = 'text' AND date(Dbrq) IS Dbrq))"_s;
    for (int i = 0; i < kTextColumns; ++i) {
        const QString c = u"C"_s + QString::number(i);
        // Each extra text column carries its own length check. For i = 0 this gives "C0
        // VARCHAR(50) … CHECK (length(C0) <= 50)".
        defs << c + u" VARCHAR(50) COLLATE NOCASE CONSTRAINT length_"_s + c + u" CHECK (length("_s + c + u") <= 50)"_s;
    }
    // The unique index on Xh means a second row with an existing student number fails to insert.
    return db.execScript(u"CREATE TABLE "_s + quoteIdent(table) + u" ("_s + defs.join(u", "_s) + u");"_s
                         + u"CREATE UNIQUE INDEX "_s + quoteIdent(table + u"_xh"_s) + u" ON "_s + quoteIdent(table)
                         + u"(Xh);"_s);
}

QVariantList studentValues(const QString &xh, int n)
{
    // Values follow the column order. n % 60 keeps Nl far inside SMALLINT range. Text such as
    // "第0项内容 value 7" stays well under the 50-character limit.
    QVariantList v = {xh, QString(u"学生"_s + QString::number(n)), u"男"_s, u"汉族"_s,
                      QString(u"导师"_s + QString::number(n % 97)), n % 60, u"2007-06-01"_s};
    for (int i = 0; i < kTextColumns; ++i)
        v.append(QString(u"第"_s + QString::number(i) + u"项内容 value "_s + QString::number(n)));
    return v;
}

bool fillTable(Database &db, const QString &table, const QString &prefix, int count)
{
    const QStringList names = columnNames();
    QStringList params;
    for (int i = 1; i <= names.size(); ++i)
        params.append(u'?' + QString::number(i));
    const QString sql = u"INSERT INTO "_s + quoteIdent(table) + u" VALUES ("_s + params.join(u',') + u')';
    DbTransaction tx(db);
    // Student numbers are the prefix plus 100000 + n, so n = 0 gives S100000. A failed insert
    // returns false before the commit.
    for (int n = 0; n < count; ++n)
        if (!db.exec(sql, studentValues(prefix + QString::number(100000 + n), n)))
            return false;
    return tx.commit();
}

// A program folder with one kind database: the batch table that is saved
// into, and further batch tables until the file holds `total` students.
struct KindFile
{
    QTemporaryDir dir;
    SilentMessenger msg;
    std::unique_ptr<AppState> state;

    // The saved-into table XS200702 gets batchStudents rows with prefix S. The remaining students
    // go into further tables of at most 2,000 rows each, with prefix T. For example, batch 2,000
    // and total 30,000 leaves 28,000, which fills 14 tables, XS199001 through XS200301.
    KindFile(int batchStudents, int total)
    {
        ProgramFolder folder(dir.path());
        QDir(dir.path()).mkpath(u"database"_s);
        state = std::make_unique<AppState>(folder, &msg);
        state->gDBFile = u"xlbs_db.mdb"_s;
        state->gDBKind = u"学历硕士数据库"_s;
        state->gTable = u"XS200702"_s;
        Database db;
        db.create(folder.databaseFile(state->gDBFile));
        createBatchTable(db, state->gTable);
        fillTable(db, state->gTable, u"S"_s, batchStudents);
        int left = total - batchStudents;
        for (int t = 0; left > 0; ++t) {
            const QString other = u"XS"_s + QString::number(1990 + t) + u"01"_s;
            const int n = qMin(left, 2000);
            createBatchTable(db, other);
            fillTable(db, other, u"T"_s, n);
            left -= n;
        }
        IniFile ini(folder.filePath(wzdIni()));
        ini.setValue(u"Default"_s, u"DefaultDB"_s, u"xlss_db.mdb,学历硕士数据库,"_s);
        const QStringList names = columnNames();
        // Every one of the 111 columns gets an entry in the kind's section, numbered from 1 in
        // column order.
        for (int i = 0; i < names.size(); ++i)
            ini.setValue(u"学历硕士数据库"_s, names.at(i), QString::number(i + 1) + u",C,20,字段"_s + QString::number(i) + u",1,"_s);
        ini.save();
    }
};

// This window has no input widgets. Box i is column i, and its text lives in texts, which must
// hold one entry per tag before a save reads it. Toolbar enabling is ignored.
class BenchWindow : public RecordWindow
{
public:
    QStringList tags = columnNames();
    QStringList texts;
    RecordGrid grid;
    int boxCount() const override { return int(tags.size()); }
    QString boxTag(int i) const override { return tags.at(i); }
    QString boxText(int i) const override { return texts.at(i); }
    void setBoxText(int i, const QString &text) override { texts[i] = text; }
    RecordGrid &browseGrid() override { return grid; }
    void setToolbarButtonEnabled(int, bool) override {}
};

// Files are cached per (batch, total) pair for the whole run. Repetitions, and benchmarks asking
// for the same sizes, reuse one built database instead of refilling it.
KindFile &kindFile(int batch, int total)
{
    static std::map<std::pair<int, int>, std::unique_ptr<KindFile>> files;
    auto &f = files[{batch, total}];
    if (!f)
        f = std::make_unique<KindFile>(batch, total);
    return *f;
}

void BM_SaveRecord(benchmark::State &st)
{
    const int batch = int(st.range(0));
    KindFile &file = kindFile(batch, int(st.range(1)));
    BenchWindow window;
    window.grid.setFormatString(u"^序号|^ 学号 |^ 姓 名 |^性别|^ 民 族 |^ 导师姓名 "_s);
    fillGrid(*file.state, gridQuery(file.state->gTable), window.grid);
    SaveSettings settings;   // kept by the window between its saves
    int n = 0;
    for (auto _ : st) {
        // Replaces a student in the middle of the table, each time with other values.
        const QVariantList v = studentValues(u"S"_s + QString::number(100000 + batch / 2), ++n);
        window.texts.clear();
        for (const QVariant &x : v)
            window.texts.append(x.toString());
        // Box 6 is Dbrq. It is given the 年月日 text a user types, not the stored 2007-06-01 form.
        window.texts[6] = u"2007年06月01日"_s;
        if (!saveRecord(*file.state, window, settings))
            st.SkipWithError("save failed");
    }
}
// The 2,000/2,000 and 2,000/30,000 cases differ only in file size, so comparing them isolates the
// cost of a larger file. The 500 case shows a smaller batch.
BENCHMARK(BM_SaveRecord)
    ->ArgNames({"batch", "fileTotal"})
    ->Args({500, 500})
    ->Args({2000, 2000})
    ->Args({2000, 30000})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FillGrid(benchmark::State &st)
{
    KindFile &file = kindFile(int(st.range(0)), int(st.range(0)));
    RecordGrid grid;
    grid.setFormatString(u"^序号|^ 学号 |^ 姓 名 |^性别|^ 民 族 |^ 导师姓名 "_s);
    grid.resize(400, 600);
    grid.show();
    const QString sql = gridQuery(file.state->gTable);
    for (auto _ : st) {
        fillGrid(*file.state, sql, grid);
        // The grid holds one row more than the students, so 5,000 students give 5,001 rows.
        if (grid.rows() != st.range(0) + 1)
            st.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_FillGrid)->Arg(5000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWidgets(argc, argv, false);
}
