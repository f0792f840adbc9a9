// Approval form (一): the student row, reviewers, peer experts and the
// defence committee where the form puts them, the three vertical group
// labels, each of its 18 rules and 79 separators drawn once, and the joined
// speciality cell.
#include "doctorfixture.h"

using namespace doctortest;

namespace {

// Checks "pageApproveDoctor1", drawn as page 4: the student row, two thesis reviewers, five peer
// experts and the defence committee. Each person fills a row of name, title, unit and the
// doctoral-supervisor answer. fillRow writes reviewers() and committee() into the record through a
// table of column names, and formTexts and formLines build the expected layout from the same
// lists. The tests compare these with what the target recorded. EveryLineOnce also counts the
// lines by kind, checks that none repeats and checks that together they cover the form's columns,
// while SpecialityCell checks how hbml and hbzymc are joined into one text.
struct Person
{
    // The four cells of a person's row, from left to right.
    QString name, title, unit, supervisor;
};

QList<Person> reviewers()
{
    // The first two people fill lwpy1 and lwpy2, and the next five fill peer-expert columns 1 to
    // 5. "博导" shows that the last cell takes any text, not only 是 or 否.
    return {{u"张一"_s, u"教授"_s, u"北京大学"_s, u"是"_s}, {u"张二"_s, u"研究员"_s, u"中科院"_s, u"否"_s},
            {u"钱一"_s, u"教授"_s, u"清华大学"_s, u"是"_s}, {u"钱二"_s, u"教授"_s, u"南开大学"_s, u"是"_s},
            {u"钱三"_s, u"副教授"_s, u"复旦大学"_s, u"否"_s}, {u"钱四"_s, u"教授"_s, u"浙江大学"_s, u"是"_s},
            {u"钱五"_s, u"教授"_s, u"武汉大学"_s, u"博导"_s}};
}

QList<Person> committee()
{
    QList<Person> c = {{u"赵主"_s, u"教授"_s, u"北航"_s, u"是"_s}};
    for (int i = 1; i <= 6; ++i)
        c.append({u"孙"_s + QString::number(i), u"教授"_s, u"学院"_s + QString::number(i), u"是"_s});
    return c;
}

void fillRow(PageFixture &f)
{
    f.setRow({{u"xh", u"XB2007010001"}, {u"xm", u"王晓明"}, {u"hbml", u"工学"}, {u"hbzymc", u"计算机应用技术"}});
    const QList<Person> r = reviewers();
    // There is one group of four columns per person, in the order of reviewers() + committee(): 2
    // reviewers, 5 peer experts, the chair and 6 members, 14 in all. people has the same 14
    // entries, so cols[i] stays in range.
    const QStringList cols[] = {
        {u"lwpy1"_s, u"zc1"_s, u"gzdw1"_s, u"py1bdf"_s}, {u"lwpy2"_s, u"zc2"_s, u"gzdw2"_s, u"py2bdf"_s},
        {u"thzjxm1"_s, u"thzjzc1"_s, u"thzjdw1"_s, u"th1bdf"_s}, {u"thzjxm2"_s, u"thzjzc2"_s, u"thzjdw2"_s, u"th2bdf"_s},
        {u"thzjxm3"_s, u"thzjzc3"_s, u"thzjdw3"_s, u"th3bdf"_s}, {u"thzjxm4"_s, u"thzjzc4"_s, u"thzjdw4"_s, u"th4bdf"_s},
        {u"thzjxm5"_s, u"thzjzc5"_s, u"thzjdw5"_s, u"th5bdf"_s},
        {u"dwhzx"_s, u"zxzc"_s, u"zxgzdw"_s, u"zxbdf"_s},
        {u"dwhcy1"_s, u"cyzc1"_s, u"cygzdw1"_s, u"dcy1bdf"_s}, {u"dwhcy2"_s, u"cyzc2"_s, u"cygzdw2"_s, u"dcy2bdf"_s},
        {u"dwhcy3"_s, u"cyzc3"_s, u"cygzdw3"_s, u"dcy3bdf"_s}, {u"dwhcy4"_s, u"cyzc4"_s, u"cygzdw4"_s, u"dcy4bdf"_s},
        {u"dwhcy5"_s, u"cyzc5"_s, u"cygzdw5"_s, u"dcy5bdf"_s}, {u"dwhcy6"_s, u"cyzc6"_s, u"cygzdw6"_s, u"dcy6bdf"_s},
    };
    const QList<Person> people = reviewers() + committee();
    for (qsizetype i = 0; i < people.size(); ++i) {
        const Person &p = people.at(i);
        const QStringList &c = cols[i];
        f.record.set(c.at(0), p.name);
        f.record.set(c.at(1), p.title);
        f.record.set(c.at(2), p.unit);
        f.record.set(c.at(3), p.supervisor);
    }
}

// A character of a vertical label: centred on x, its top at top (no quarter offset).
Txt Vt(const QString &ch, double x, double top)
{
    // Centring on x subtracts half the character's width from x.
    return {ch, x - widthW(ch) / 2, top, false};
}

void personTexts(QList<Txt> &t, const Person &p, double y)
{
    // The cells span 5–10, 10–15, 15–34 and 34–42, the same bounds as the header row at 2.
    t.append({Vx(p.name, 5, 10, y), Vx(p.title, 10, 15, y), Vx(p.unit, 15, 34, y), Vx(p.supervisor, 34, 42, y)});
}

QList<Txt> formTexts(const QString &speciality = u"工学  计算机应用技术"_s)
{
    // 论文评阅人 runs down x 2.5, with tops every 3 from 4.5.
    QList<Txt> t = {
        Cx(u"姓   名"_s, 0, 5, 0), Vx(u"王晓明"_s, 5, 13, 0), Cx(u"学科、专业"_s, 13, 19, 0),
        Vx(speciality, 19, 42, 0),
        Cx(u"姓   名"_s, 5, 10, 2), Cx(u"职   称"_s, 10, 15, 2), Cx(u"工   作   单   位"_s, 15, 34, 2),
        Cx(u"是否博士生导师"_s, 34, 42, 2),
        Vt(u"论"_s, 2.5, 4.5), Vt(u"文"_s, 2.5, 7.5), Vt(u"评"_s, 2.5, 10.5), Vt(u"阅"_s, 2.5, 13.5),
        Vt(u"人"_s, 2.5, 16.5),
    };
    const QList<Person> r = reviewers();
    // Reviewer rows sit at 4, 6 … 16. The row at 18 stays empty but still gets its separators in
    // formLines.
    for (int i = 0; i < 7; ++i)
        personTexts(t, r.at(i), 4 + 2 * i);
    const QList<Person> c = committee();
    t.append(Cx(u"主席"_s, 2, 5, 20));
    personTexts(t, c.at(0), 20);
    // 答辩委员会 runs down x 1 with tops every 2⅔ from 22⅓, and 委员 runs down x 3.5 at 26 and 32, beside
    // the members' rows 22 to 32.
    t.append({Vt(u"答"_s, 1, 22 + 1.0 / 3), Vt(u"辩"_s, 1, 25), Vt(u"委"_s, 1, 27 + 2.0 / 3),
              Vt(u"员"_s, 1, 30 + 1.0 / 3), Vt(u"会"_s, 1, 33), Vt(u"委"_s, 3.5, 26), Vt(u"员"_s, 3.5, 32)});
    for (int i = 1; i <= 6; ++i)
        personTexts(t, c.at(i), 20 + 2 * i);
    t.append({
        Cx(u"学位评定分委员会对答辩委员会组成的意见"_s, 0, 20, 36),
        Cx(u"学位评定分委员会(学科)主席签名： "_s, 0, 50, 51),
        Cx(u" 年    月    日"_s, 0, 68, 53),
        Vx(u"XB2007010001 王晓明"_s, 0, 7, 55),
        Cx(u"\u2014 4 \u2014"_s, 35, 42, 55),
    });
    return t;
}

QList<Ln> formLines()
{
    QList<Ln> l = frame();
    l.append({B(5, 0), B(13, 0), B(19, 0), H(0, 42, 2)});
    // The rules from 4 to 18 start at 5, because 0–5 below the header holds the reviewer label.
    l.append({B(5, 2), B(10, 2), B(15, 2), B(34, 2), H(5, 42, 4)});
    for (double y = 4; y <= 16; y += 2)
        l.append({B(5, y), B(10, y), B(15, y), B(34, y), H(5, 42, y + 2)});
    l.append({B(5, 18), B(10, 18), B(15, 18), B(34, 18), H(0, 42, 20)});
    // The chair's row adds a separator at 2, and its rule starts at 2, because 主席 fills 2–5. The
    // later member rules start at 5, where 委员 sits.
    l.append({B(2, 20), B(5, 20), B(10, 20), B(15, 20), B(34, 20), H(2, 42, 22)});
    for (double y = 22; y <= 32; y += 2)
        l.append({B(2, y), B(5, y), B(10, y), B(15, y), B(34, y), H(5, 42, y + 2)});
    l.append({B(2, 34), B(5, 34), B(10, 34), B(15, 34), B(34, 34), H(0, 42, 36)});
    return l;
}

} // namespace

TEST(ApproveDoctor1, EveryTextAndLineWhereTheFormPutsIt)
{
    DoctorFixture f;
    fillRow(f);
    f.draw(u"pageApproveDoctor1"_s, 4);
    EXPECT_EQ(f.title(), u" Halvenor博士学位审批表(一) "_s);
    expectTexts(f.texts(), formTexts());
    expectLines(f.lines(), formLines());
}

TEST(ApproveDoctor1, BlankFormAndNoRowLeaveOutEveryValue)
{
    for (const bool blank : {true, false}) {
        SCOPED_TRACE(blank ? "blank form" : "no row");
        DoctorFixture f;
        if (blank)
            fillRow(f);
        f.canvas.emptyForm = blank;
        f.draw(u"pageApproveDoctor1"_s, 4);
        expectTexts(f.texts(), formTexts(), true);
        expectLines(f.lines(), formLines());
    }
}

// 18 rules and 79 separators, none drawn twice (an inverting pen would erase
// it), and together the lines the form's summary names.
TEST(ApproveDoctor1, EveryLineOnce)
{
    DoctorFixture f;
    f.draw(u"pageApproveDoctor1"_s, 4);
    const QList<Ln> l = f.lines().mid(4);   // after the frame
    int rules = 0, separators = 0;
    for (const Ln &ln : l) {
        if (near(ln.y1, ln.y2))
            ++rules;
        else if (near(ln.x1, ln.x2) && near(ln.y2 - ln.y1, 2))
            ++separators;
    }
    EXPECT_EQ(rules, 18);
    EXPECT_EQ(separators, 79);
    EXPECT_EQ(rules + separators, l.size());
    // The duplicate check runs over the whole list, frame included.
    EXPECT_EQ(duplicateLines(f.lines()), 0);

    const QList<Ln> all = f.lines();
    // The full-width y values include the frame's 0 and 55, and the rules at 2, 20 and 36 close
    // the student row, the reviewers and the committee.
    EXPECT_EQ(horizontalsFrom(all, 0, 42), (QList<double>{0, 2, 20, 36, 55}));
    EXPECT_EQ(horizontalsFrom(all, 2, 42), (QList<double>{22}));
    EXPECT_EQ(horizontalsFrom(all, 5, 42), (QList<double>{4, 6, 8, 10, 12, 14, 16, 18, 24, 26, 28, 30, 32, 34}));
    EXPECT_TRUE(verticalCovers(all, 5, 0, 36));
    for (double x : {10, 15, 34})
        EXPECT_TRUE(verticalCovers(all, x, 2, 36)) << x;
    // The column at 2 runs only through the committee part, and the columns at 13 and 19 only
    // through the student row.
    EXPECT_TRUE(verticalCovers(all, 2, 20, 36));
    EXPECT_TRUE(verticalCovers(all, 13, 0, 2));
    EXPECT_TRUE(verticalCovers(all, 19, 0, 2));
}

// Category, two blanks, speciality as one text: a NULL part is empty text,
// a column the row lacks blanks the cell.
TEST(ApproveDoctor1, SpecialityCell)
{
    struct Case
    {
        const char *name;
        QVariant hbml, hbzymc;
        bool dropHbml;
        QString expected;
    };
    // An empty category and a NULL one give the same text. Only a missing hbml column blanks the
    // cell; the row has no xh in every case.
    const Case cases[] = {
        {"both", u"工学"_s, u"计算机应用技术"_s, false, u"工学  计算机应用技术"_s},
        {"category empty", u""_s, u"计算机应用技术"_s, false, u"  计算机应用技术"_s},
        {"category NULL", QVariant(), u"计算机应用技术"_s, false, u"  计算机应用技术"_s},
        {"speciality NULL", u"工学"_s, QVariant(), false, u"工学  "_s},
        {"both NULL", QVariant(), QVariant(), false, u"  "_s},
        {"no category column", QVariant(), u"计算机应用技术"_s, true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DoctorFixture f;
        f.setRow({{u"xm", u"王晓明"}});
        if (!c.dropHbml)
            f.record.set(u"hbml"_s, c.hbml);
        f.record.set(u"hbzymc"_s, c.hbzymc);
        f.draw(u"pageApproveDoctor1"_s, 4);
        QList<Txt> cell;
        // The cell's text is any row-0 text that lies right of 13 and is not the label.
        for (const Txt &t : atRow(f.texts(), 0))
            if (t.x > 13 && t.text != u"学科、专业"_s)
                cell.append(t);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(cell.isEmpty());
            continue;
        }
        ASSERT_EQ(cell.size(), 1);
        EXPECT_EQ(cell.at(0).text, c.expected);
        // x is compared with the start Vx gives the same text centred in 19–42.
        EXPECT_NEAR(cell.at(0).x, Vx(c.expected, 19, 42, 0).x, 1e-6);
    }
}

// A NULL title leaves only its cell empty; a third reviewer and peer experts
// 6 to 10 change nothing.
TEST(ApproveDoctor1, SingleCellsAndColumnsNotOnThePage)
{
    DoctorFixture f;
    fillRow(f);
    f.record.set(u"zc1"_s, QVariant());
    // The second setRow adds columns the page does not print: a third reviewer and peer experts 6
    // and 10. The expected list stays as before.
    f.setRow({{u"lwpy3", u"第三评阅人"}, {u"zc3", u"教授"}, {u"gzdw3", u"某大学"}, {u"thzjxm6", u"钱六"},
              {u"thzjxm10", u"钱十"}, {u"th6bdf", u"是"}});
    f.draw(u"pageApproveDoctor1"_s, 4);
    QList<Txt> want = formTexts();
    // Only the first reviewer's title is removed: row 4, drawn at 4.25, left of 15. The other 教授
    // entries stay.
    want.removeIf([](const Txt &t) { return t.text == u"教授"_s && near(t.y, 4.25) && t.x < 15; });
    expectTexts(f.texts(), want);
}
