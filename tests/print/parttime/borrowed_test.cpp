// Pages 5, 6, 8 and 9 of the part-time dossier draw exactly what the master's
// pages draw for a part-time row, in their part-time variant.
#include "../master/pagefixture.h"

using namespace pagetest;

namespace {

// Draws one page for a fixed part-time row and returns what the recording target logged. Each call
// builds a fresh fixture with the same row, program state, memo and blank flag, so two pages
// compared through it differ only by their own drawing code.
QList<Entry> drawn(const QString &page, bool blank)
{
    PageFixture f(TS, u"TS200701"_s);
    // The columns hsxwzymc and dszc hold the marker 不读. The test fails if that marker shows up on
    // a page, so it catches a page that reads these columns.
    f.setRow({{u"xh", u"TS2007010001"}, {u"xm", u"王晓明"}, {u"sslwtm", u"中文文本分类方法研究"},
              {u"hszy", u"计算机应用技术"}, {u"dsxm", u"李国华"}, {u"dszw", u"教授"}, {u"dsdw", u"信息学院"},
              {u"hsxwzymc", u"不读"}, {u"dszc", u"不读"}});
    f.program.state->gFWYH = {u"7"_s, u"6"_s, u"5"_s, u"1"_s, u"0"_s, QString()};
    // The memo is written under the path the approval pages read. Its one line is the value the
    // pageApprovePartTime2 case expects on a filled form.
    f.writeMemo(u"data/jueyi/200701/TSTS2007010001.JY"_s, {u"答辩委员会认为论文选题有意义"_s});
    // Set before drawing, so the same call gives either the filled form or the blank form.
    f.canvas.emptyForm = blank;
    f.draw(page, 5);
    return f.target.log();
}

// Two entries count as the same when their type, both corner coordinates, text, font name and
// size, bold, underline and width all match.
bool same(const Entry &a, const Entry &b)
{
    return a.type == b.type && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 && a.text == b.text
           && a.fontName == b.fontName && a.fontSize == b.fontSize && a.bold == b.bold
           && a.underline == b.underline && a.width == b.width;
}

} // namespace

TEST(BorrowedPages, DrawWhatTheMastersPagesDrawForAPartTimeRow)
{
    struct Case
    {
        const char *page;
        const char *master;
        const char16_t *title;
        const char16_t *value;   // a part-time value the page prints
    };
    // Each case pairs a part-time page with the master page it is checked against. It also gives
    // the title expected as the first text and one value a filled form must print.
    const Case cases[] = {
        {"pageTutorOpinionPartTime", "pageTutorOpinion", u" Halvenor指导教师对硕士学位论文审议意见 ", u"教授"},
        {"pageAcademicReviewPartTime", "pageAcademicReview", u" Halvenor硕士学位论文学术评议书 ",
         u"计算机应用技术"},
        {"pageApprovePartTime2", "pageApproveMaster2", u" Halvenor非全日制在职人员申请硕士学位审批表(二) ",
         u"答辩委员会认为论文选题有意义"},
        {"pageApprovePartTime3", "pageApproveMaster3", u" Halvenor非全日制在职人员硕士学位审批表(三) ",
         u"TS2007010001 王晓明"},
    };
    for (const Case &c : cases) {
        for (bool blank : {false, true}) {
            SCOPED_TRACE(std::string(c.page) + (blank ? ", blank form" : ""));
            const QList<Entry> mine = drawn(QString::fromLatin1(c.page), blank);
            const QList<Entry> master = drawn(QString::fromLatin1(c.master), blank);
            // The sizes are checked first, so the index loop below stays inside both lists.
            ASSERT_EQ(mine.size(), master.size());
            for (qsizetype i = 0; i < mine.size(); ++i)
                EXPECT_TRUE(same(mine.at(i), master.at(i))) << i << " " << mine.at(i).text.toStdString();
            ASSERT_FALSE(mine.isEmpty());
            EXPECT_EQ(mine.at(0).text, QString::fromUtf16(c.title));
            bool hasValue = false, readsMasterColumn = false;
            for (const Entry &e : mine) {
                hasValue = hasValue || e.text == QString::fromUtf16(c.value);
                readsMasterColumn = readsMasterColumn || e.text == u"不读"_s;
            }
            // The value must appear on the filled form and must be absent from the blank one.
            EXPECT_EQ(hasValue, !blank);
            EXPECT_FALSE(readsMasterColumn);
        }
    }
}

// Each of the ten part-time names must resolve to an entry of that same name, registered for the
// TS kind.
TEST(BorrowedPages, RegisteredUnderTheirOwnNamesForThePartTimeKind)
{
    const char *const names[] = {"pageApplyPartTime1",       "pageApplyPartTime2",   "pageApplyPartTime3",
                                 "pageApplyPartTime4",       "pageTutorOpinionPartTime",
                                 "pageAcademicReviewPartTime", "pageApprovePartTime1", "pageApprovePartTime2",
                                 "pageApprovePartTime3",     "pageCoverProfPartTime"};
    for (const char *name : names) {
        const PageEntry *e = PageRegistry::instance().find(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->name, QString::fromLatin1(name));
        EXPECT_EQ(e->dbKind, TS) << name;
        // The cover flag is true only for pageCoverProfPartTime and false for the other nine
        // names.
        EXPECT_EQ(e->cover, std::string(name) == "pageCoverProfPartTime") << name;
    }
}
