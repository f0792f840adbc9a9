// The part-time dossier through the print window's core: a TS batch table
// made from the shipped dictionary, its students read back as the window
// reads them, every page of "所有页" in order, the chosen pages, the preview
// reset on page 1, the cut report naming page 3, and the professional
// batch's cover with its type.
#include "../master/pagefixture.h"

#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "data/memopaths.h"
#include "print/kit/outputcore.h"

using namespace pagetest;

namespace {

// Indexed by position in the dossier: 0 is the cover title, and 1 to 9 are the titles of pages one
// to nine. The tests compare each printed page's first text with this list to check page order.
const QStringList titles = {
    u" Halvenor "_s,
    u" Halvenor非全日制在职人员硕士学位申请表(一) "_s,
    u" Halvenor非全日制在职人员硕士学位申请表(二) "_s,
    u" Halvenor非全日制在职人员硕士学位申请表(三) "_s,
    u" Halvenor非全日制在职人员硕士学位申请表(四) "_s,
    u" Halvenor指导教师对硕士学位论文审议意见 "_s,
    u" Halvenor硕士学位论文学术评议书 "_s,
    u" Halvenor非全日制在职人员申请硕士学位审批表(一) "_s,
    u" Halvenor非全日制在职人员申请硕士学位审批表(二) "_s,
    u" Halvenor非全日制在职人员硕士学位审批表(三) "_s,
};

// A batch table of the kind made from the shipped dictionary, with the given
// rows (the required columns filled where a row leaves them out).
bool makeBatch(TempProgram &p, const QString &file, const QString &table, const QString &code,
               const QList<QHash<QString, QVariant>> &rows, Database &db)
{
    // Creates the database file and the table for the kind code, then opens it. Any failed step
    // returns false, and db is left open for the caller on success.
    const QString dbPath = p.folder.databaseFile(file);
    if (!createDBFile(dbPath) || !createTable(p.folder, p.msg, dbPath, table, code) || !db.open(dbPath))
        return false;
    Database manage;
    if (!openManagementDb(p.folder, manage))
        return false;
    // The dictionary gives every column of the kind's table. Given keys are matched against the
    // lower-cased field names, so the row hashes must use lower-case keys.
    const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, code);
    if (!dict)
        return false;
    for (const QHash<QString, QVariant> &given : rows) {
        QStringList cols;
        QVariantList values;
        for (const FieldInfoEntry &e : *dict) {
            const QString name = e.fieldname.toLower();
            if (given.contains(name)) {
                cols.append(u'"' + e.fieldname + u'"');
                values.append(given.value(name));
            } else if (!e.allowempty) {
                cols.append(u'"' + e.fieldname + u'"');
                values.append(e.fieldtype == u"N"_s ? QVariant(0)
                              : e.fieldtype == u"R"_s ? QVariant(u"2000-01-01"_s)
                                                     : QVariant(u"无"_s));
            }
        }
        // One ? placeholder per column, bound to values in the same order the columns were
        // appended.
        const QStringList marks(cols.size(), u"?"_s);
        if (!db.exec(u"INSERT INTO \""_s + table + u"\" ("_s + cols.join(u',') + u") VALUES ("_s
                         + marks.join(u',') + u")"_s,
                     values))
            return false;
    }
    return true;
}

// Builds the lines 第1行 to 第n行; an n of 0 or less gives an empty list.
QStringList numbered(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines.append(u"第"_s + QString::number(i) + u"行"_s);
    return lines;
}

} // namespace

TEST(PartTimePrintRun, AllPagesChosenPagesPreviewAndCuts)
{
    TempProgram p;
    if (!p.copyManagementDb())
        GTEST_SKIP() << "no shipped management database in the build";
    Database db;
    // The second student gives only xh and xm, so its other required columns get makeBatch's
    // fillers.
    ASSERT_TRUE(makeBatch(p, u"tdss_db.mdb"_s, u"TS200701"_s, u"TS"_s,
                          {{{u"xh"_s, u"TS2007010001"_s}, {u"xm"_s, u"王晓明"_s}, {u"csrq"_s, u"1975-03-15"_s},
                            {u"hszy"_s, u" 计算机应用技术 "_s}, {u"gnkwlws"_s, 3}, {u"lwqrq"_s, u"2005-09-01"_s},
                            {u"lwzrq"_s, u"2006-06-30"_s}},
                           {{u"xh"_s, u"TS2007010002"_s}, {u"xm"_s, u"李红"_s}}},
                          db));
    // The core prints the dossier for the kind and table named in program state, so these must be
    // set before printing.
    p.state->gDBKind = TS;
    p.state->gTable = u"TS200701"_s;
    // Memo texts where the writer puts them: 40 lines for the first student.
    ASSERT_TRUE(writeTextLines(*memoFilePath(p.folder, MemoKind::Results, u"TS200701"_s, u"TS"_s,
                                             u"TS2007010001"_s), numbered(40)));
    // Three lines fit the page, so only the first student's forty-line memo is reported as cut.
    ASSERT_TRUE(writeTextLines(*memoFilePath(p.folder, MemoKind::Results, u"TS200701"_s, u"TS"_s,
                                             u"TS2007010002"_s), numbered(3)));

    OutputCore core(*p.state, PageRegistry::instance());
    const auto list = readStudentList(db, u"TS200701"_s);
    ASSERT_TRUE(list && list->size() == 2);
    QList<GridStudent> grid;
    // A grid row is built from the first two columns of each student-list row.
    for (const QStringList &r : *list)
        grid.append({r.value(0), r.value(1)});
    // Records are fetched by xh only when the print job asks for them.
    auto read = [&db](const QString &xh) { return readStudent(db, u"TS200701"_s, xh); };

    // 所有页 for all records: cover and nine pages each, in order.
    RecordingTarget printer;
    RecordChoice all;
    all.all = true;
    PageChoice allPages;
    allPages.mode = PageChoice::AllPages;
    const PrintRunResult run = core.printJob(printer, grid, all, allPages, false, 1, read);
    EXPECT_EQ(run.students, 2);
    // One EndDoc per student means each student is printed as a separate document.
    EXPECT_EQ(printer.count(Entry::EndDoc), 2);
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 10; ++k) {
            SCOPED_TRACE("student " + std::to_string(s) + ", page " + std::to_string(k));
            // Pages are counted across both documents, ten per student, so student 1's cover is
            // page 10.
            const QList<Entry> page = printer.page(10 * s + k);
            ASSERT_FALSE(page.isEmpty());
            EXPECT_EQ(page.at(0).text, titles.at(k));
        }
    }
    // The values as stored in the batch table, formatted.
    QStringList first;
    for (const Entry &e : printer.page(1))
        first.append(e.text);
    // csrq is stored as 1975-03-15 and is printed in the 年月日 form.
    EXPECT_TRUE(first.contains(u"1975年03月15日"_s));
    EXPECT_TRUE(first.contains(u"TS2007010001 王晓明"_s));
    QStringList seventh;
    for (const Entry &e : printer.page(7))
        seventh.append(e.text);
    // lwqrq and lwzrq are joined into one month range on page 7.
    EXPECT_TRUE(seventh.contains(u"2005年09月至2006年06月"_s));
    // The first student's memo was cut on page 3; the second's fits.
    ASSERT_EQ(run.cuts.size(), 1);
    EXPECT_EQ(run.cuts.at(0).xh, u"TS2007010001"_s);
    EXPECT_EQ(run.cuts.at(0).xm, u"王晓明"_s);
    EXPECT_EQ(run.cuts.at(0).page, u"第三页"_s);

    // 选择页: pages 3 and 9 and the cover, the cover last.
    RecordingTarget chosen;
    PageChoice some;
    some.mode = PageChoice::ChosenPages;
    // There are ten ticks: index 2 picks page 3, index 8 picks page 9 and index 9 picks the cover.
    // The assertions below expect the cover to print after the other pages.
    some.ticks = QList<bool>(10, false);
    some.ticks[2] = some.ticks[8] = some.ticks[9] = true;
    RecordChoice second;
    // The range from 2 to 2 selects one record, hence exactly one EndDoc below.
    second.start = u"2"_s;
    second.end = u"2"_s;
    core.printJob(chosen, grid, second, some, false, 1, read);
    ASSERT_EQ(chosen.count(Entry::EndDoc), 1);
    EXPECT_EQ(chosen.page(0).at(0).text, titles.at(3));
    EXPECT_EQ(chosen.page(1).at(0).text, titles.at(9));
    EXPECT_EQ(chosen.page(2).at(0).text, titles.at(0));

    // The preview's reset shows page 1 of the first student.
    core.record = *read(u"TS2007010001"_s);
    RecordingTarget pic;
    core.previewReset(pic);
    ASSERT_FALSE(pic.texts().isEmpty());
    EXPECT_EQ(pic.texts().at(0).text, titles.at(1));
    // Every entry of the page list previews its page.
    const QStringList items = pageItems(TS, PageListMoment::Loading);
    ASSERT_EQ(items.size(), 10);
    for (qsizetype i = 0; i < items.size(); ++i) {
        RecordingTarget one;
        core.previewRedraw(one, items.at(i));
        ASSERT_FALSE(one.texts().isEmpty()) << items.at(i).toStdString();
        EXPECT_EQ(one.texts().at(0).text, titles.at(i == 9 ? 0 : i + 1));
    }
}

// The professional cover from a ZS batch. EMBA is expected to add the bracketed 工商管理硕士MBA line,
// and 农业推广 adds no second line.
TEST(PartTimePrintRun, ProfessionalCoverByType)
{
    TempProgram p;
    if (!p.copyManagementDb())
        GTEST_SKIP() << "no shipped management database in the build";
    Database db;
    ASSERT_TRUE(makeBatch(p, u"zyss_db.mdb"_s, u"ZS200701"_s, u"ZS"_s,
                          {{{u"xh"_s, u"ZS2007010001"_s}, {u"xm"_s, u"钱多多"_s}, {u"zylx"_s, u"EMBA"_s},
                            {u"hsxwzymc"_s, u" 工商管理 "_s}, {u"szyxs"_s, u"经济管理学院"_s}},
                           {{u"xh"_s, u"ZS2007010002"_s}, {u"xm"_s, u"孙丽"_s}, {u"zylx"_s, u"农业推广"_s}}},
                          db));
    p.state->gDBKind = ZS;
    p.state->gTable = u"ZS200701"_s;
    OutputCore core(*p.state, PageRegistry::instance());
    struct Case
    {
        const char16_t *xh;
        QStringList subtitles;
        QString type;
    };
    const Case cases[] = {
        {u"ZS2007010001", {u" 申请和授予专业硕士学位材料 "_s, u"(工商管理硕士MBA)"_s}, u"EMBA"_s},
        {u"ZS2007010002", {u" 申请和授予专业硕士学位材料 "_s}, u"农业推广"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.xh).toStdString());
        // previewRedraw draws from core.record, so the record is loaded first for each case.
        core.record = *readStudent(db, u"ZS200701"_s, QString::fromUtf16(c.xh));
        RecordingTarget pic;
        core.previewRedraw(pic, u"封面"_s);
        const QList<Entry> t = pic.texts();
        ASSERT_GT(t.size(), 3);
        EXPECT_EQ(t.at(0).text, u" Halvenor "_s);
        EXPECT_EQ(t.at(1).text, c.subtitles.at(0));
        // With two subtitles the third text must be the bracketed line. With one subtitle,
        // value(1) is an empty string and the third text must differ from it.
        EXPECT_EQ(t.at(2).text == c.subtitles.value(1), c.subtitles.size() == 2);
        EXPECT_EQ(core.canvas.profDegreeType, c.type);
    }
}
