/*
 * Tests how blank number cells of a batch are filled and how the numbers and their counters are
 * loaded, confirmed and cleared. numberRows fills blank cells from running serials kept per
 * category, starting from the text in each category's box. loadNumberingRows and loadStartCounters
 * read a batch table and the stored counters, confirmNumbers writes numbers, dates and every
 * counter of the kind, and clearCounters deletes a batch's counters. Categories are addressed by
 * the index of their box name throughout. The database tests use AwardFixture helpers and check
 * that confirm and clear change either everything or nothing.
 */
#include "award/numbering.h"
#include "awardfixture.h"

#include <QFile>

namespace {

// Dereferences without a check, so it may only be given a kind name that numberingKindOf knows.
const NumberingKind &kindOf(const char16_t *dbName)
{
    return *numberingKindOf(QString::fromUtf16(dbName));
}

// Likewise unchecked: the box name must belong to a category.
int idx(const char16_t *box)
{
    return categoryOfBox(QString::fromUtf16(box))->index;
}

// The name is fixed; number and date default to empty, and zylx is the type that selects the row's
// category.
NumberingRow row(const QString &xh, const QString &zylx, const QString &number = {}, const QString &date = {})
{
    return NumberingRow{xh, u"某某"_s, number, date, zylx};
}

// Boxes not named stay null QStrings, which numberRows treats as empty boxes.
std::array<QString, kCategoryCount> boxesWith(std::initializer_list<std::pair<const char16_t *, QString>> set)
{
    std::array<QString, kCategoryCount> b;
    for (const auto &[box, text] : set)
        b[idx(box)] = text;
    return b;
}

// The date written into every row that numberRows numbers.
const QString kDate = u"2007年07月01日"_s;

} // namespace

// ---- 编号 ----------------------------------------------------------------------

TEST(Numbering, FilledRowsKeptBlankCellsNumbered)
{
    // A keeps its number and date. B is blank and C holds only spaces, which count as blank, so
    // both take the next MBA serials: from the box 00012, B gets 00013 and C gets 00014, and the
    // box comes back as 00014. D, of the txtGXJS category, has an empty box and starts at 1.
    QList<NumberingRow> rows = {row(u"A"_s, u"MBA"_s, u"Z9307132007S00003"_s, u"2007年01月01日"_s),
                                row(u"B"_s, u"MBA"_s), row(u"C"_s, u"MBA"_s, u"  "_s, u" "_s),
                                row(u"D"_s, u"高校教师"_s)};
    RunningSerials serials = initialSerials();
    const auto out = numberRows(numberingKindOf(u"专业硕士数据库"_s), u"ZS200701"_s, kDate,
                                boxesWith({{u"txtMBABH", u"00012"_s}}), serials, rows);
    EXPECT_EQ(rows[0].number, u"Z9307132007S00003"_s);
    EXPECT_EQ(rows[0].date, u"2007年01月01日"_s);
    EXPECT_EQ(rows[1].number, u"Z9307132007S00013"_s);
    EXPECT_EQ(rows[1].date, kDate);
    EXPECT_EQ(rows[2].number, u"Z9307132007S00014"_s);
    EXPECT_EQ(rows[2].date, kDate);
    EXPECT_EQ(rows[3].number, u"GT9307132007000001"_s);   // an empty box keeps the counter (0)
    // Index 0 is absent because A already had a number.
    EXPECT_EQ(out.numberedRows, QList<int>({1, 2, 3}));
    EXPECT_EQ(out.boxes[idx(u"txtMBABH")], u"00014"_s);
    EXPECT_EQ(out.boxes[idx(u"txtGXJS")], u"000001"_s);
    EXPECT_EQ(out.boxes[idx(u"txtZZBH")], u"000000"_s);   // other kinds: their counters as they stand
    EXPECT_EQ(out.boxes[idx(u"txtTLCBH")], u"00000"_s);
    EXPECT_FALSE(out.boxes[idx(u"txtXLBH")].has_value());   // no number yet: left as it is
    EXPECT_TRUE(out.unnumbered.isEmpty());
}

TEST(Numbering, CountsOnFromAnEditedBoxAndAcrossClicks)
{
    QList<NumberingRow> rows = {row(u"A"_s, u"MBA"_s, u"Z9307132007S00040"_s), row(u"B"_s, u"MBA"_s)};
    RunningSerials serials = initialSerials();
    // A running serial of 40 shows that a box holding a number overrides it.
    serials[idx(u"txtMBABH")] = 40;
    numberRows(numberingKindOf(u"专业硕士数据库"_s), u"ZS200701"_s, kDate, boxesWith({{u"txtMBABH", u"7"_s}}),
               serials, rows);
    EXPECT_EQ(rows[1].number, u"Z9307132007S00008"_s);   // from the box, not the grid's highest

    // A second click numbers only the new blank row, on from the box.
    rows.append(row(u"C"_s, u"MBA"_s));
    // On the second click, box 00008 gives C 00009, and only index 2 is reported because A and B
    // already have numbers.
    const auto out = numberRows(numberingKindOf(u"专业硕士数据库"_s), u"ZS200701"_s, kDate,
                                boxesWith({{u"txtMBABH", u"00008"_s}}), serials, rows);
    EXPECT_EQ(rows[2].number, u"Z9307132007S00009"_s);
    EXPECT_EQ(out.numberedRows, QList<int>({2}));

    // A box that is no number keeps the running serial.
    rows.append(row(u"D"_s, u"MBA"_s));
    // abc is no number, so counting continues from the running serial of 9 left by the last call,
    // and D gets 00010.
    numberRows(numberingKindOf(u"专业硕士数据库"_s), u"ZS200701"_s, kDate, boxesWith({{u"txtMBABH", u"abc"_s}}),
               serials, rows);
    EXPECT_EQ(rows[3].number, u"Z9307132007S00010"_s);
}

// For the doctoral academic kind every row takes the one category whatever its type, MBA or empty:
// box 000150 gives 151 and 152. For the equivalent kind the type chooses between txtZZBH, txtTLCBH
// and txtTKQBH, each counting on its own, so the two plain rows get 5 and 6 and the txtTKQBH row
// starts at 1 from a box of 0.
TEST(Numbering, AcademicKindsAndTypes)
{
    QList<NumberingRow> rows = {row(u"1"_s, u"MBA"_s), row(u"2"_s, QString())};
    RunningSerials serials = initialSerials();
    numberRows(numberingKindOf(u"学历博士数据库"_s), u"XB200702"_s, kDate, boxesWith({{u"txtBSBH", u"000150"_s}}),
               serials, rows);
    EXPECT_EQ(rows[0].number, u"9307122007000151"_s);
    EXPECT_EQ(rows[1].number, u"9307122007000152"_s);

    QList<NumberingRow> ts = {row(u"1"_s, u"同等学力"_s), row(u"2"_s, u"临床医学(同等学力)"_s),
                              row(u"3"_s, u"口腔医学(同等学力)"_s), row(u"4"_s, u"同等学力"_s)};
    numberRows(numberingKindOf(u"同等学力硕士数据库"_s), u"TS200702"_s, kDate,
               boxesWith({{u"txtZZBH", u"000004"_s}, {u"txtTLCBH", u"00004"_s}, {u"txtTKQBH", u"0"_s}}), serials, ts);
    EXPECT_EQ(ts[0].number, u"T9307132007000005"_s);
    EXPECT_EQ(ts[1].number, u"TZ9307132007L00005"_s);
    EXPECT_EQ(ts[2].number, u"TZ9307132007D00001"_s);
    EXPECT_EQ(ts[3].number, u"T9307132007000006"_s);
}

TEST(Numbering, RowsOfNoCategoryAreListedNotNumbered)
{
    // S2's type matches no category and S3 has none, so both are listed in unnumbered, receive no
    // number and do not advance the MBA counter; S4 therefore gets 00002 right after S1's 00001.
    QList<NumberingRow> rows = {row(u"S1"_s, u"MBA"_s), row(u"S2"_s, u"工商管理硕士"_s, QString(), u" "_s),
                                row(u"S3"_s, QString(), u" "_s, u"2006年01月01日"_s), row(u"S4"_s, u"MBA"_s)};
    RunningSerials serials = initialSerials();
    const auto out = numberRows(numberingKindOf(u"专业硕士数据库"_s), u"ZS200701"_s, kDate,
                                boxesWith({{u"txtMBABH", u"0"_s}}), serials, rows);
    EXPECT_EQ(out.unnumbered, QStringList({u"S2"_s, u"S3"_s}));
    EXPECT_EQ(rows[1].number, QString());
    EXPECT_EQ(rows[1].date, QString());            // a blank date goes with the blank number
    EXPECT_EQ(rows[2].number, QString());
    EXPECT_EQ(rows[2].date, u"2006年01月01日"_s);   // a date of its own stays
    EXPECT_EQ(rows[3].number, u"Z9307132007S00002"_s);   // no counter advanced for S2, S3
}

TEST(Numbering, KindsWithoutNumbersChangeNoCell)
{
    QList<NumberingRow> rows = {row(u"1"_s, QString()), row(QString(), QString())};
    const QList<NumberingRow> before = rows;
    RunningSerials serials = initialSerials();
    // A null kind means no numbering: every number and date stays as it was, and nothing is
    // reported.
    const auto out = numberRows(nullptr, u"ZB200701"_s, kDate, {}, serials, rows);
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, before[i].number);
        EXPECT_EQ(rows[i].date, before[i].date);
    }
    EXPECT_TRUE(out.numberedRows.isEmpty());
    EXPECT_TRUE(out.unnumbered.isEmpty());
}

TEST(Numbering, EmptyStudentNumberRowIsNumbered)
{
    // An empty student number does not stop a row being numbered, and the academic master kind
    // needs no type.
    QList<NumberingRow> rows = {row(QString(), QString())};
    RunningSerials serials = initialSerials();
    numberRows(numberingKindOf(u"学历硕士数据库"_s), u"XS200701"_s, kDate, boxesWith({{u"txtXLBH", u"0"_s}}),
               serials, rows);
    EXPECT_EQ(rows[0].number, u"9307132007000001"_s);
}

// Each case starts from a box value near or past a category's maximum. A refused box, whether out
// of range, negative or not a number with nothing to count on, changes no row and no serial.
// Otherwise numbering stops at the first row that would pass the maximum: e.g. MBA box 32766 with
// three rows gives row 0 S32767, and the stop falls on row 1.
TEST(Numbering, LimitsAreNeverPassed)
{
    struct Case
    {
        const char16_t *kind, *table, *box, *boxText, *zylx;
        int rowCount;
        bool refused;       // nothing changes
        int stoppedAtRow;   // -1: all numbered
        const char16_t *lastNumber;
    };
    const Case cases[] = {
        {u"专业硕士数据库", u"ZS200701", u"txtMBABH", u"32766", u"MBA", 3, false, 1, u"Z9307132007S32767"},
        {u"专业硕士数据库", u"ZS200701", u"txtMBABH", u"32767", u"MBA", 1, false, 0, nullptr},
        {u"专业硕士数据库", u"ZS200701", u"txtGXJS", u"32767", u"高校教师", 2, false, 0, nullptr},
        {u"专业硕士数据库", u"ZS200701", u"txtMBABH", u"40000", u"MBA", 1, true, -1, nullptr},
        {u"专业硕士数据库", u"ZS200701", u"txtMBABH", u"-1", u"MBA", 1, true, -1, nullptr},
        {u"同等学力硕士数据库", u"TS200701", u"txtZZBH", u"99999", u"同等学力", 1, true, -1, nullptr},
        {u"学历硕士数据库", u"XS200701", u"txtXLBH", u"999998", u"", 3, false, 1, u"9307132007999999"},
        {u"学历硕士数据库", u"XS200701", u"txtXLBH", u"1000000", u"", 1, true, -1, nullptr},
        {u"学历博士数据库", u"XB200701", u"txtBSBH", u"abc", u"", 1, true, -1, nullptr},   // no number at all yet
    };
    for (const Case &c : cases) {
        // Labels any failure with the case's box and its text.
        SCOPED_TRACE(QString::fromUtf16(c.box).toStdString() + " " + QString::fromUtf16(c.boxText).toStdString());
        QList<NumberingRow> rows;
        for (int i = 0; i < c.rowCount; ++i)
            rows.append(row(QString::number(i), QString::fromUtf16(c.zylx)));
        RunningSerials serials = initialSerials();
        const RunningSerials before = serials;
        const auto out = numberRows(numberingKindOf(QString::fromUtf16(c.kind)), QString::fromUtf16(c.table), kDate,
                                    boxesWith({{c.box, QString::fromUtf16(c.boxText)}}), serials, rows);
        if (c.refused) {
            ASSERT_NE(out.refusedBox, nullptr);
            EXPECT_EQ(out.refusedBox->box, QString::fromUtf16(c.box));
            EXPECT_EQ(serials, before);
            for (const NumberingRow &r : rows)
                EXPECT_TRUE(r.number.isEmpty());
            continue;
        }
        EXPECT_EQ(out.refusedBox, nullptr);
        ASSERT_NE(out.limitReached, nullptr);
        EXPECT_EQ(out.limitReached->box, QString::fromUtf16(c.box));
        EXPECT_EQ(out.stoppedAtRow, c.stoppedAtRow);
        // The row where numbering stopped and every row after it stay blank.
        for (int i = c.stoppedAtRow; i < rows.size(); ++i)
            EXPECT_TRUE(rows[i].number.isEmpty());
        if (c.lastNumber)
            EXPECT_EQ(rows[c.stoppedAtRow - 1].number, QString::fromUtf16(c.lastNumber));
        const CertCategory *cat = categoryOfBox(QString::fromUtf16(c.box));
        // The serial ends at the category's maximum even when no row got a number, as in the cases
        // starting at 32767.
        EXPECT_EQ(serials[cat->index], cat->maxSerial);
    }
}

// ---- loading ----------------------------------------------------------------------

using NumberingDb = AwardFixture;

TEST_F(NumberingDb, RowsInGridOrderWithShownDates)
{
    // The last column is the speciality code: 001 and 002 share 0101, and EMBA sorts before MBA,
    // so 001 comes first and 003 with 0202 comes last.
    makeTable(u"ZS200701"_s, {{u"003"_s, u"丙"_s, u"MBA"_s, {}, {}, u"0202"_s},
                              {u"002"_s, u"乙"_s, u"MBA"_s, u"Z9307132007S00001"_s, u"2007-06-30"_s, u"0101"_s},
                              {u"001"_s, u"甲"_s, u"EMBA"_s, {}, {}, u"0101"_s}});
    const auto rows = loadNumberingRows(tp.folder, kindOf(u"专业硕士数据库"), u"zyss_db.mdb"_s, u"ZS200701"_s);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 3);
    // speciality code, then type, then student number
    EXPECT_EQ((*rows)[0].xh, u"001"_s);
    EXPECT_EQ((*rows)[1].xh, u"002"_s);
    // The stored 2007-06-30 is shown as 2007年06月30日, while an empty stored date stays a null
    // QString.
    EXPECT_EQ((*rows)[1].date, u"2007年06月30日"_s);
    EXPECT_EQ((*rows)[1].number, u"Z9307132007S00001"_s);
    EXPECT_EQ((*rows)[2].xh, u"003"_s);
    EXPECT_EQ((*rows)[2].date, QString());

    // A missing batch table gives no value, and so does a database name containing a
    // parent-directory step.
    EXPECT_FALSE(loadNumberingRows(tp.folder, kindOf(u"专业硕士数据库"), u"zyss_db.mdb"_s, u"ZS209901"_s));
    EXPECT_FALSE(loadNumberingRows(tp.folder, kindOf(u"专业硕士数据库"), u"../zyss_db.mdb"_s, u"ZS200701"_s));
}

TEST_F(NumberingDb, StartCountersOfAKind)
{
    putCounter(u"MBAZS200701"_s, u"00020"_s);
    putCounter(u"EMBAZS200702"_s, u"00004"_s);
    putCounter(u"XS200702"_s, u"000009"_s);
    // MBA has a counter only under batch 01 and EMBA only under batch 02, yet both load for
    // ZS200702; a category with no counter loads as 0.
    const auto s = loadStartCounters(tp.folder, u"ZS"_s, u"ZS200702"_s);
    EXPECT_EQ(s[idx(u"txtMBABH")]->boxText, u"00020"_s);
    EXPECT_EQ(s[idx(u"txtMBABH")]->serial, 20);
    EXPECT_EQ(s[idx(u"txtEMBABH")]->boxText, u"00004"_s);
    EXPECT_EQ(s[idx(u"txtGXJS")]->boxText, u"0"_s);
    EXPECT_FALSE(s[idx(u"txtXLBH")].has_value());   // another kind: untouched
    int loaded = 0;
    for (const auto &c : s)
        loaded += c.has_value();
    // Twelve values are loaded, the same number as the ZS counters confirmNumbers writes below.
    EXPECT_EQ(loaded, 12);
}

// ---- 确认 ----------------------------------------------------------------------

TEST_F(NumberingDb, ConfirmWritesEveryRowAndEveryCounter)
{
    // Every row is written, including the unchanged 001 and the number-less 004; a shown date such
    // as 2007年07月01日 is stored as 2007-07-01, and one already given as 2007-07-01 is stored
    // unchanged.
    makeTable(u"ZS200701"_s, {{u"001"_s, u"甲"_s, u"MBA"_s, u"Z9307132007S00005"_s, u"2007-01-01"_s},
                              {u"002"_s, u"乙"_s, u"MBA"_s},
                              {u"003"_s, u"丙"_s, u"高校教师"_s},
                              {u"004"_s, u"丁"_s, u"工商管理硕士"_s}});
    putCounter(u"MBAZS200701"_s, u"00099"_s);   // replaced, not added to
    const QList<NumberingRow> rows = {
        row(u"001"_s, u"MBA"_s, u"Z9307132007S00005"_s, u"2007年01月01日"_s),   // unchanged, written too
        row(u"002"_s, u"MBA"_s, u"Z9307132007S00013"_s, u"2007年07月01日"_s),
        row(u"003"_s, u"高校教师"_s, u"GT9307132007000002"_s, u"2007-07-01"_s),
        row(u"004"_s, u"工商管理硕士"_s, QString(), QString()),   // no number, no date
    };
    const auto out = confirmNumbers(tp.folder, numberingKindOf(u"专业硕士数据库"_s), u"zyss_db.mdb"_s,
                                    u"ZS200701"_s, rows);
    ASSERT_EQ(out.status, ConfirmOutcome::Done);
    EXPECT_EQ(stored(u"ZS200701"_s, u"001"_s), qMakePair(u"Z9307132007S00005"_s, u"2007-01-01"_s));
    EXPECT_EQ(stored(u"ZS200701"_s, u"002"_s), qMakePair(u"Z9307132007S00013"_s, u"2007-07-01"_s));
    EXPECT_EQ(stored(u"ZS200701"_s, u"003"_s), qMakePair(u"GT9307132007000002"_s, u"2007-07-01"_s));
    EXPECT_EQ(stored(u"ZS200701"_s, u"004"_s), qMakePair(QString(), QString()));

    // Every ZS category, in table order, at its stored width; the highest tail, not the store's old value.
    EXPECT_EQ(counters(), QStringList({u"MBAZS200701=00013"_s, u"EMBAZS200701=00000"_s, u"MPAZS200701=00000"_s,
                                       u"MPHZS200701=00000"_s, u"法律硕士ZS200701=00000"_s,
                                       u"E法律硕士ZS200701=00000"_s, u"工程ZS200701=00000"_s, u"临床ZS200701=00000"_s,
                                       u"口腔ZS200701=00000"_s, u"农业推广硕士ZS200701=00000"_s,
                                       u"兽医硕士ZS200701=00000"_s, u"高校教师ZS200701=000002"_s}));
    // maxima hold each category's highest tail as read from the rows: MBA 00013 from S00013, and
    // for txtGXJS the five characters 00002 even though its stored counter is padded to six.
    EXPECT_EQ(out.maxima[idx(u"txtMBABH")], u"00013"_s);
    EXPECT_EQ(out.maxima[idx(u"txtGXJS")], u"00002"_s);   // the tail as found
    EXPECT_FALSE(out.maxima[idx(u"txtXLBH")].has_value());
}

TEST_F(NumberingDb, ConfirmAcademicAndEquivalentKinds)
{
    makeTable(u"XB200701"_s, {{u"b1"_s, u"甲"_s, {}}, {u"b2"_s, u"乙"_s, {}}});
    // The doctoral academic kind has a single counter, which gets the highest tail, 000010 from
    // b1, not the tail of b2 written after it.
    ASSERT_EQ(confirmNumbers(tp.folder, numberingKindOf(u"学历博士数据库"_s), u"xlbs_db.mdb"_s, u"XB200701"_s,
                             {row(u"b1"_s, {}, u"9307122007000010"_s, u"2007年06月01日"_s),
                              row(u"b2"_s, {}, u"9307122007000009"_s, u"2007年06月01日"_s)})
                  .status,
              ConfirmOutcome::Done);
    EXPECT_EQ(stored(u"XB200701"_s, u"b1"_s), qMakePair(u"9307122007000010"_s, u"2007-06-01"_s));

    makeTable(u"TS200702"_s, {{u"t1"_s, u"甲"_s, u"同等学力"_s}});
    ASSERT_EQ(confirmNumbers(tp.folder, numberingKindOf(u"同等学力硕士数据库"_s), u"tdss_db.mdb"_s, u"TS200702"_s,
                             {row(u"t1"_s, u"同等学力"_s, u"T9307132007000005"_s, u"2007年06月01日"_s)})
                  .status,
              ConfirmOutcome::Done);
    EXPECT_EQ(stored(u"TS200702"_s, u"t1"_s), qMakePair(u"T9307132007000005"_s, u"2007-06-01"_s));
    // The store is shared, so the XB counter from the first confirm is still listed beside the
    // three TS counters, unused ones at zero.
    EXPECT_EQ(counters(), QStringList({u"XB200701=000010"_s, u"同等学力TS200702=00005"_s,
                                       u"同等学力临床TS200702=00000"_s, u"同等学力口腔TS200702=00000"_s}));
}

TEST_F(NumberingDb, ConfirmFailureStoresNothing)
{
    struct Case
    {
        const char *what;
        QList<NumberingRow> rows;
        QString failKey;   // a counter write that fails
    };
    // Each case holds one bad row, or a counter key whose write fails, and must make the whole
    // confirm fail.
    const QList<Case> cases = {
        {"a date cell that is no date",
         {row(u"001"_s, u"MBA"_s, u"Z9307132007S00001"_s, kDate), row(u"002"_s, u"MBA"_s, u" "_s, u" "_s)}, {}},
        {"an impossible date",
         {row(u"001"_s, u"MBA"_s, u"Z9307132007S00001"_s, kDate),
          row(u"002"_s, u"MBA"_s, u"Z9307132007S00002"_s, u"2007年13月01日"_s)}, {}},
        {"a student number that matches no row",
         {row(u"001"_s, u"MBA"_s, u"Z9307132007S00001"_s, kDate), row(u"009"_s, u"MBA"_s, u"Z9307132007S00002"_s, kDate)},
         {}},
        {"an empty student number", {row(u"001"_s, u"MBA"_s, u"Z9307132007S00001"_s, kDate), row({}, u"MBA"_s)}, {}},
        {"a number longer than its column",
         {row(u"001"_s, u"MBA"_s, u"Z9307132007S00001"_s, kDate),
          row(u"002"_s, u"MBA"_s, u"Z9307132007S00002-0000000"_s, kDate)}, {}},
        {"a counter that cannot be stored",
         {row(u"001"_s, u"MBA"_s, u"Z9307132007S00001"_s, kDate), row(u"002"_s, u"MBA"_s, u"Z9307132007S00002"_s, kDate)},
         u"高校教师ZS200701"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            Database db;
            ASSERT_TRUE(db.open(tp.folder.databaseFile(u"zyss_db.mdb"_s)));
            // The table and the counter store are rebuilt for every case, so no case sees what an
            // earlier one wrote.
            ASSERT_TRUE(db.exec(u"DROP TABLE IF EXISTS ZS200701"_s));
            Database manage;
            ASSERT_TRUE(manage.open(tp.folder.managementDb()));
            // Any fail_ins and fail_del triggers are dropped so a failing key set up by one case
            // does not carry into the next.
            ASSERT_TRUE(manage.execScript(u"DROP TRIGGER IF EXISTS fail_ins; DROP TRIGGER IF EXISTS fail_del;"
                                          u"DELETE FROM xwbh;"_s));
        }
        makeTable(u"ZS200701"_s, {{u"001"_s, u"甲"_s, u"MBA"_s, u"OLD1"_s, u"2006-01-01"_s},
                                  {u"002"_s, u"乙"_s, u"MBA"_s, u"OLD2"_s, u"2006-01-01"_s}});
        putCounter(u"MBAZS200701"_s, u"00077"_s);
        if (!c.failKey.isEmpty())
            failCounterKey(c.failKey);
        const auto out = confirmNumbers(tp.folder, numberingKindOf(u"专业硕士数据库"_s), u"zyss_db.mdb"_s,
                                        u"ZS200701"_s, c.rows);
        EXPECT_EQ(out.status, ConfirmOutcome::Failed);
        EXPECT_EQ(stored(u"ZS200701"_s, u"001"_s), qMakePair(u"OLD1"_s, u"2006-01-01"_s));
        EXPECT_EQ(stored(u"ZS200701"_s, u"002"_s), qMakePair(u"OLD2"_s, u"2006-01-01"_s));
        // Only the counter put before confirm remains, so none of the twelve ZS counters was
        // written.
        EXPECT_EQ(counters(), QStringList({u"MBAZS200701=00077"_s}));
    }
}

TEST_F(NumberingDb, ConfirmRefusesACounterBeyondItsRange)
{
    makeTable(u"ZS200701"_s, {{u"001"_s, u"甲"_s, u"MBA"_s}, {u"002"_s, u"乙"_s, u"MPA"_s}});
    // Two tails the MBA category cannot take: 40000 is past its maximum, and Z9307132007S0013 is
    // one digit short, so its last five characters are S0013. Each refuses the confirm, names the
    // MBA category and returns those five characters. Row 002's MPA number is valid and is still
    // not written.
    for (const QString &typed : {u"Z9307132007S40000"_s, u"Z9307132007S0013"_s}) {
        const auto out = confirmNumbers(tp.folder, numberingKindOf(u"专业硕士数据库"_s), u"zyss_db.mdb"_s,
                                        u"ZS200701"_s,
                                        {row(u"001"_s, u"MBA"_s, typed, kDate),
                                         row(u"002"_s, u"MPA"_s, u"Z9307132007E00001"_s, kDate)});
        EXPECT_EQ(out.status, ConfirmOutcome::Refused);
        ASSERT_NE(out.refused, nullptr);
        EXPECT_EQ(out.refused->displayName(), u"工商管理MBA"_s);
        EXPECT_EQ(out.refusedTail, typed.right(5));
        EXPECT_EQ(stored(u"ZS200701"_s, u"002"_s), qMakePair(QString(), QString()));
        EXPECT_TRUE(counters().isEmpty());
    }
}

TEST_F(NumberingDb, ConfirmOfAKindWithoutNumbersFails)
{
    makeTable(u"ZB200701"_s, {{u"001"_s, u"甲"_s, {}}});
    // A kind without numbers fails to confirm and writes no counter.
    const auto out = confirmNumbers(tp.folder, numberingKindOf(u"专业博士数据库"_s), u"zybs_db.mdb"_s,
                                    u"ZB200701"_s, {row(u"001"_s, {}, u"x"_s, kDate)});
    EXPECT_EQ(out.status, ConfirmOutcome::Failed);
    EXPECT_TRUE(counters().isEmpty());
}

// ---- 清空编号 --------------------------------------------------------------------

TEST_F(NumberingDb, ClearFirstAndSecondBatch)
{
    // Counters for two ZS batches of one year, one later ZS batch and one XS batch.
    const QStringList seed = {u"MBAZS200701=00020"_s, u"MBAZS200702=00031"_s, u"EMBAZS200701=00002"_s,
                              u"MBAZS200801=00005"_s, u"XS200701=000004"_s};
    // Empties xwbh and writes the seed back, so each clear starts from the same store.
    auto reseed = [&] {
        Database db;
        ASSERT_TRUE(db.open(tp.folder.managementDb()));
        ASSERT_TRUE(db.exec(u"DELETE FROM xwbh"_s));
        for (const QString &kv : seed)
            putCounter(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    };

    reseed();
    // Clearing the second batch removes only its counter. The MBA box then shows the first batch's
    // 00020, categories with nothing left show 0, and other kinds stay unset.
    auto out = clearCounters(tp.folder, u"ZS"_s, u"ZS200702"_s);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(counters(), QStringList({u"MBAZS200701=00020"_s, u"EMBAZS200701=00002"_s, u"MBAZS200801=00005"_s,
                                       u"XS200701=000004"_s}));
    EXPECT_EQ(out.boxes[idx(u"txtMBABH")], u"00020"_s);   // the first batch's serial
    EXPECT_EQ(out.boxes[idx(u"txtEMBABH")], u"00002"_s);
    EXPECT_EQ(out.boxes[idx(u"txtMPABH")], u"0"_s);
    EXPECT_FALSE(out.boxes[idx(u"txtXLBH")].has_value());

    reseed();
    // Clearing from the first batch removes both 01 and 02 counters, but not the 200801 one or the
    // XS one.
    out = clearCounters(tp.folder, u"ZS"_s, u"ZS200701"_s);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(counters(), QStringList({u"MBAZS200801=00005"_s, u"XS200701=000004"_s}));   // both batches gone
    EXPECT_EQ(out.boxes[idx(u"txtMBABH")], u"0"_s);
    EXPECT_EQ(out.boxes[idx(u"txtGXJS")], u"0"_s);

    reseed();
    // For XS only XS200701 goes, leaving the four ZS counters.
    out = clearCounters(tp.folder, u"XS"_s, u"XS200701"_s);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(counters().size(), 4);
    EXPECT_EQ(out.boxes[idx(u"txtXLBH")], u"0"_s);
}

TEST_F(NumberingDb, ClearFailurePartWayRemovesNothing)
{
    putCounter(u"MBAZS200701"_s, u"00020"_s);
    putCounter(u"EMBAZS200701"_s, u"00002"_s);
    putCounter(u"MPAZS200701"_s, u"00003"_s);   // after MBA and EMBA in clearing order
    // The failing key comes third in clearing order, so MBA and EMBA are deleted first; finding
    // all three back shows the whole clear was undone.
    failCounterKey(u"MPAZS200701"_s);
    const auto out = clearCounters(tp.folder, u"ZS"_s, u"ZS200701"_s);
    EXPECT_FALSE(out.ok);
    EXPECT_FALSE(out.errors.isEmpty());
    EXPECT_EQ(counters(), QStringList({u"MBAZS200701=00020"_s, u"EMBAZS200701=00002"_s, u"MPAZS200701=00003"_s}));

    // With the management database removed, clear reports failure and errors instead of succeeding
    // with nothing to delete.
    ASSERT_TRUE(QFile::remove(tp.folder.managementDb()));
    const auto missing = clearCounters(tp.folder, u"ZS"_s, u"ZS200701"_s);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.errors.isEmpty());
}
