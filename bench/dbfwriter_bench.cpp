// Writing a submission file of 30,000 students: the XS submission columns plus
// a memo column, from the SQLite batch table to the finished table and memo
// files in database/sbk, in FoxPro 2.5 and dBase IV.
#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "data/programfolder.h"
#include "exchange/sbkexport.h"
#include "benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each iteration writes this many rows. SetItemsProcessed multiplies it by the iteration count.
constexpr int kRows = 30000;

// A column's name, its type code and its size. The memo column has size 0.
struct Column
{
    const char16_t *name;
    const char16_t *type;
    int size;
};

// The academic master's submission columns in their export order, and a memo.
const Column kColumns[] = {
    {u"Xh", u"C", 20},      {u"Xm", u"C", 20},        {u"Xbm", u"C", 1},       {u"Xb", u"C", 2},
    {u"Mzm", u"C", 2},      {u"Mz", u"C", 20},        {u"Zzmmm", u"C", 2},     {u"Zzmm", u"C", 20},
    {u"Csrq", u"R", 8},     {u"Sfzh", u"C", 18},      {u"Ssxwdwm", u"C", 5},   {u"Hsxwxkmlm", u"C", 2},
    {u"Hsxwxkml", u"C", 20}, {u"Yjxkdm", u"C", 4},     {u"Yjxkmc", u"C", 40},   {u"Hsxwzydm", u"C", 6},
    {u"Hsxwzymc", u"C", 40}, {u"Hsxwrq", u"R", 8},     {u"Ssxwzsbh", u"C", 20}, {u"Sslwtm", u"C", 100},
    {u"Dsxm", u"C", 20},    {u"Lwzy", u"M", 0},
};

// Returns a value fixed by the column name and the row. Columns not named get digits cut to the
// column's size.
QVariant sampleValue(const Column &c, int row)
{
    const QString name = QString::fromUtf16(c.name);
    if (name == u"Xh")
        return QString(u"2007"_s + QString::number(row).rightJustified(6, u'0'));
    if (name == u"Xm")
        return row % 7 == 0 ? u"欧阳·明远"_s : u"张三丰"_s;
    if (name == u"Csrq")
        return u"1980-05-17"_s;
    // Every fifth row has a null date.
    if (name == u"Hsxwrq")
        return row % 5 == 0 ? QVariant() : QVariant(u"2007-07-01"_s);
    if (name == u"Sfzh")
        return u"11010819800517123X"_s;
    if (name == u"Sslwtm")
        return u"分布式数据库中数据交换格式的研究与实现"_s;
    // Every fourth row has a null memo. The others repeat the sentence six times.
    if (name == u"Lwzy")
        return row % 4 == 0 ? QVariant() : QVariant(QString(u"本文研究了学位数据交换的文件格式，并给出实现。"_s).repeated(6));
    if (name == u"Mz" || name == u"Zzmm" || name == u"Hsxwxkml" || name == u"Yjxkmc" || name == u"Hsxwzymc"
        || name == u"Dsxm")
        return u"计算机科学与技术"_s.left(qMin(c.size / 2, 8));
    // Xbm (size 1) gets "0" and Ssxwdwm (size 5) gets "01234". A size above 10 keeps all ten
    // digits.
    return QString(u"0123456789"_s).left(c.size);
}

// A program folder with the dictionary and a kind database of kRows students.
struct Program
{
    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};

    Program()
    {
        QDir(dir.path()).mkpath(u"database"_s);
        Database manage;
        manage.create(folder.managementDb());
        createFieldDictionaryTable(manage);
        QStringList defs;
        int px = 0;
        for (const Column &c : kColumns) {
            FieldInfoEntry e;
            // Entries are numbered XS001 to XS022 in kColumns order, with px following the same
            // order. tijiao is set on every entry.
            e.dbtype = u"XS"_s + QString::number(++px).rightJustified(3, u'0');
            e.fieldname = QString::fromUtf16(c.name);
            e.fieldtype = QString::fromUtf16(c.type);
            e.fieldsize = c.size;
            e.tijiao = true;
            e.px = px;
            insertFieldInfo(manage, e);
            // The definitions follow kColumns order, so the positional INSERT below lines up with
            // sampleValue's values.
            defs.append(quoteIdent(e.fieldname) + u' ' + declaredType(e.fieldtype, e.fieldsize));
        }
        Database kind;
        kind.create(folder.databaseFile(u"xlss_db.mdb"_s));
        kind.exec(u"CREATE TABLE \"XS200701\" ("_s + defs.join(u", "_s) + u')');
        QStringList marks;
        for (int i = 1; i <= int(std::size(kColumns)); ++i)
            marks.append(u'?' + QString::number(i));
        // All 30,000 inserts are committed in one transaction.
        DbTransaction tx(kind);
        for (int r = 0; r < kRows; ++r) {
            QVariantList values;
            for (const Column &c : kColumns)
                values.append(sampleValue(c, r));
            kind.exec(u"INSERT INTO \"XS200701\" VALUES ("_s + marks.join(u',') + u')', values);
        }
        tx.commit();
    }
};

// The folder is built on the first call and kept until exit. Its set-up is never timed, and both
// formats read the same table.
Program &program()
{
    static std::unique_ptr<Program> p = std::make_unique<Program>();
    return *p;
}

void writeFile(benchmark::State &state, const QString &format)
{
    Program &p = program();
    // Every iteration writes the same job, to the same target name sb2007.
    SbkJob job;
    job.sourcePath = p.folder.databaseFile(u"xlss_db.mdb"_s);
    job.table = u"XS200701"_s;
    job.prefix = u"XS"_s;
    job.formatText = format;
    job.targetName = u"sb2007"_s;
    for (auto _ : state) {
        QList<DbError> errors;
        if (!writeSbkFile(p.folder, job, &errors)) {
            // The skip message is the first error's description, or "failed" when none was
            // reported.
            state.SkipWithError(errors.isEmpty() ? "failed" : qPrintable(errors.first().description));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SubmissionFoxPro25(benchmark::State &state) { writeFile(state, u"FoxPro 2.5;"_s); }
void BM_SubmissionDbase4(benchmark::State &state) { writeFile(state, u"Dbase IV;"_s); }
BENCHMARK(BM_SubmissionFoxPro25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubmissionDbase4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithoutWidgets(argc, argv);
}
