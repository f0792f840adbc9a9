// The peer-review summary: the ten experts where the form puts them, the
// count rows never filled, 21 rules and the separators of every row.
#include "doctorfixture.h"

using namespace doctortest;

namespace {

// Builds a value from a word and the expert's number, e.g. expert(3, u"职称") gives "职称3".
QString expert(int i, const char16_t *what)
{
    return QString::fromUtf16(what) + QString::number(i);
}

// Sets the four columns of experts 1 to n: name, title, unit and the supervisor flag (th<n>bdf).
void fillRow(PageFixture &f, int experts)
{
    f.setRow({{u"xh", u"XB2007010001"}, {u"xm", u"王晓明"}});
    for (int i = 1; i <= experts; ++i) {
        const QString n = QString::number(i);
        f.record.set(u"thzjxm"_s + n, expert(i, u"专家"));
        f.record.set(u"thzjzc"_s + n, expert(i, u"职称"));
        f.record.set(u"thzjdw"_s + n, expert(i, u"单位"));
        f.record.set(u"th"_s + n + u"bdf"_s, expert(i, u"是"));
    }
}

// Expert i sits at y = 10 + 2.5 × (i − 1): expert 1 at 10 and expert 10 at 32.5. With fewer
// experts the later rows carry no text.
QList<Txt> formTexts(int experts)
{
    QList<Txt> t = {
        Cx(u"博 士 生 姓 名"_s, 0, 8, 0), Vx(u"王晓明"_s, 8, 42, 0),
        Cx(u"发  出  份  数"_s, 0, 8, 2.5),
        Cx(u"收  回  份  数"_s, 0, 8, 5),
        Cx(u"姓   名"_s, 0, 7, 7.5), Cx(u"职   称"_s, 7, 14, 7.5), Cx(u"单                 位"_s, 14, 33, 7.5),
        Cx(u"是否博士生导师"_s, 33, 42, 7.5),
    };
    for (int i = 1; i <= experts; ++i) {
        const double y = 10 + 2.5 * (i - 1);
        t.append({Vx(expert(i, u"专家"), 0, 7, y), Vx(expert(i, u"职称"), 7, 14, y),
                  Vx(expert(i, u"单位"), 14, 33, y), Vx(expert(i, u"是"), 33, 42, y)});
    }
    t.append({Vx(u"XB2007010001 王晓明"_s, 0, 7, 55), Cx(u"\u2014 8 \u2014"_s, 35, 42, 55)});
    return t;
}

QList<Ln> formLines()
{
    QList<Ln> l = frame();
    // The name row and the two count rows each have a separator at 8 and a rule below.
    for (double y : {0.0, 2.5, 5.0})
        l.append({B(8, y, 2.5), H(0, 42, y + 2.5)});
    // Nineteen rows from 7.5 (the column heads and eighteen below them), each split at 7, 14 and
    // 33. A rule follows every row but the last, which closes on the frame.
    for (int k = 0; k < 19; ++k) {
        const double y = 7.5 + 2.5 * k;
        l.append({B(7, y, 2.5), B(14, y, 2.5), B(33, y, 2.5)});
        if (k < 18)
            l.append(H(0, 42, y + 2.5));
    }
    return l;
}

} // namespace

TEST(PeerReviewSummary, EveryTextAndLineWhereTheFormPutsIt)
{
    DoctorFixture f;
    fillRow(f, 10);
    f.draw(u"pagePeerReviewSummary"_s, 8);
    EXPECT_EQ(f.title(), u" Halvenor博士学位论文同行评议汇总表 "_s);
    expectTexts(f.texts(), formTexts(10));
    expectLines(f.lines(), formLines());
    // 3 + 18 rules inside the frame, plus the frame's top and bottom, give 23.
    EXPECT_EQ(horizontalsFrom(f.lines(), 0, 42).size(), 23);   // 21 rules and the frame's two
    // The label's seventeen blanks, as on the form.
    EXPECT_EQ(u"单                 位"_s.size(), 19);
}

TEST(PeerReviewSummary, BlankFormAndFewerExperts)
{
    struct Case
    {
        const char *name;
        int experts;
        bool blank;
    };
    // The line table is expected unchanged whether the form is blank or has fewer experts.
    for (const Case c : {Case{"blank form", 10, true}, Case{"three experts", 3, false}, Case{"none", 0, false}}) {
        SCOPED_TRACE(c.name);
        DoctorFixture f;
        fillRow(f, c.experts);
        f.canvas.emptyForm = c.blank;
        f.draw(u"pagePeerReviewSummary"_s, 8);
        expectTexts(f.texts(), formTexts(c.experts), c.blank);
        expectLines(f.lines(), formLines());
    }
}

// Whatever the row holds, rows 2 and 3 show only their labels; a NULL name
// keeps the rest of the footer.
TEST(PeerReviewSummary, CountRowsNeverFilled)
{
    DoctorFixture f;
    fillRow(f, 1);
    // Count columns under both name forms are given values, which the page must ignore.
    f.setRow({{u"fcfs", u"5"}, {u"shfs", u"4"}, {u"fc", u"5"}, {u"sh", u"4"}});
    f.record.set(u"xm"_s, QVariant());
    f.draw(u"pagePeerReviewSummary"_s, 8);
    // Each count row yields its label alone.
    EXPECT_EQ(atRow(f.texts(), 2.5).size(), 1);
    EXPECT_EQ(atRow(f.texts(), 5).size(), 1);
    const QList<Txt> footer = atRow(f.texts(), 55);
    ASSERT_EQ(footer.size(), 2);
    // With xm NULL the footer keeps the number and its following blank.
    EXPECT_EQ(footer.at(0).text, u"XB2007010001 "_s);
}
