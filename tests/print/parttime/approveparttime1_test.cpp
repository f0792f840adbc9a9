// Approval form (一) of the part-time dossier: thesis data with the period
// and workload, the reviewers, the defence committee and the sub-committee
// block, typed from the form; the period cell; blank forms.
#include "../master/pagefixture.h"

using namespace pagetest;

namespace {

// Fills the thesis fields, three reviewers in lwpy, gzdw and zc numbered 1 to 3, the chair fields,
// and six members in dwhcy, cygzdw and cyzc numbered 1 to 6. Member i's values are 委员i, 单位i and
// 职称i.
void fillRow(PageFixture &f)
{
    f.setRow({{u"xh", u"A1"}, {u"xm", u"王晓明"}, {u"hszy", u"计算机应用技术"}, {u"sslwtm", u"中文文本分类方法研究"},
              {u"lwqrq", u"2005-09-01"}, {u"lwzrq", u"2006-06-30"}, {u"lwgzl", u"10"}, {u"lwlx", u"应用研究"},
              {u"lwztc", u"文本分类"}});
    const char *const reviewers[3][3] = {{"甲一", "单位一", "教授"}, {"乙二", "单位二", "副教授"},
                                         {"丙三", "单位三", "研究员"}};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        f.record.set(u"lwpy"_s + n, QString::fromUtf8(reviewers[i][0]));
        f.record.set(u"gzdw"_s + n, QString::fromUtf8(reviewers[i][1]));
        f.record.set(u"zc"_s + n, QString::fromUtf8(reviewers[i][2]));
    }
    f.setRow({{u"dwhzx", u"赵主"}, {u"zxgzdw", u"北航"}, {u"zxzc", u"教授"}});
    for (int i = 1; i <= 6; ++i) {
        const QString n = QString::number(i);
        f.record.set(u"dwhcy"_s + n, QString(u"委员"_s + n));
        f.record.set(u"cygzdw"_s + n, QString(u"单位"_s + n));
        f.record.set(u"cyzc"_s + n, QString(u"职称"_s + n));
    }
}

// The default period follows fillRow's 2005-09-01 and 2006-06-30: year and two-digit month are
// kept and the day is dropped.
QList<Txt> pageTexts(const QString &period = u"2005年09月至2006年06月"_s)
{
    QList<Txt> t = {
        C(u" 姓名 "_s, 0, 4, 0), V(u"王晓明"_s, 4, 7, 0), C(u" 专业 "_s, 11, 4, 0), V(u"计算机应用技术"_s, 15, 28, 0),
        C(u" 论文题目 "_s, 0, 8, 2), V(u"中文文本分类方法研究"_s, 8, 34, 2),
        C(u"论文工作起止日期"_s, 0, 8, 4), V(period, 8, 12, 4), C(u"论文工作量(月)"_s, 20, 8, 4),
        V(u"10"_s, 28, 2, 4), C(u" 论文类型 "_s, 30, 5, 4), V(u"应用研究"_s, 35, 7, 4),
        C(u" 论文主题词 "_s, 0, 8, 6), V(u"文本分类"_s, 8, 34, 6),
        // reviewers: each character of 论文评阅人 as its row opens
        C(u" 论 "_s, 0, 4, 9),
        C(u"姓  名"_s, 4, 4, 8), C(u"工   作   单   位"_s, 8, 26, 8), C(u"职    称"_s, 34, 8, 8),
        C(u" 文 "_s, 0, 4, 10),
        V(u"甲一"_s, 4, 4, 10), V(u"单位一"_s, 8, 26, 10), V(u"教授"_s, 34, 8, 10),
        C(u" 评 "_s, 0, 4, 11),
        V(u"乙二"_s, 4, 4, 12), V(u"单位二"_s, 8, 26, 12), V(u"副教授"_s, 34, 8, 12),
        C(u" 阅 "_s, 0, 4, 12),
        V(u"丙三"_s, 4, 4, 14), V(u"单位三"_s, 8, 26, 14), V(u"研究员"_s, 34, 8, 14),
        C(u" 人 "_s, 0, 4, 13),
        // committee
        C(u" 答 "_s, 0, 2, 16), C(u"主席"_s, 2, 2, 16), V(u"赵主"_s, 4, 4, 16), V(u"北航"_s, 8, 26, 16),
        V(u"教授"_s, 34, 8, 16),
    };
    // The side label 答辩委员会组成 runs one character per member row after 答 on the chair row. Row y =
    // 16 + 2i, so i = 1 puts 辩 at 18 and i = 6 puts 成 at 28.
    const QString left = u"辩委员会组成"_s;
    for (int i = 1; i <= 6; ++i) {
        const double y = 16 + 2 * i;
        const QString n = QString::number(i);
        t.append(C(u" "_s + left.mid(i - 1, 1) + u" "_s, 0, 2, y));
        // The second column's 委 and 员 fall on the second and fifth member rows, at 20 and 26.
        if (i == 2)
            t.append(C(u" 委 "_s, 2, 2, y));
        if (i == 5)
            t.append(C(u" 员 "_s, 2, 2, y));
        t.append({V(u"委员"_s + n, 4, 4, y), V(u"单位"_s + n, 8, 26, y), V(u"职称"_s + n, 34, 8, y)});
    }
    // Six three-character pieces of the sub-committee label, on rows 34 to 44 in steps of 2.
    const QString labels[] = {u" 学位评 "_s, u" 定分委 "_s, u" 员会对 "_s, u" 答辩委 "_s, u" 员会组 "_s, u" 成意见 "_s};
    for (int i = 0; i < 6; ++i)
        t.append(C(labels[i], 0, 4, 34 + 2 * i));
    t.append({C(u"学位评定分委员会(学科)主席签名： "_s, 4, 40, 50), C(u" 年    月    日"_s, 4, 68, 52),
              V(u"A1 王晓明"_s, 0, 7, 55), C(PageCanvas::pageMark(7), 35, 7, 55)});
    return t;
}

QList<Ln> pageLines()
{
    QList<Ln> l = frame();
    // Column breaks of the name row at 4, 11 and 15, with no break at 8, then the rule closing
    // that row.
    l << B(4, 0) << B(11, 0) << B(15, 0) << H(0, 42, 2);
    l << B(8, 2) << H(0, 42, 4);
    l << B(8, 4) << B(20, 4) << B(28, 4) << B(30, 4) << B(35, 4) << H(0, 42, 6);
    l << B(8, 6) << H(0, 42, 8);
    for (int y : {8, 10, 12, 14})
        l << B(4, y) << B(8, y) << B(34, y) << H(y == 14 ? 0 : 4, 42, y + 2);
    for (int y = 16; y <= 28; y += 2)
        l << B(2, y) << B(4, y) << B(8, y) << B(34, y) << H(y == 16 ? 2 : y == 28 ? 0 : 4, 42, y + 2);
    // Splits the label column from the opinion area on every row from 30 to 50.
    for (int y = 30; y <= 50; y += 2)
        l << B(4, y);
    l << B(4, 52, 3);
    return l;
}

} // namespace

TEST(ApprovePartTime1, EveryTextAndLineWhereTheFormPutsThem)
{
    for (bool blank : {false, true}) {
        SCOPED_TRACE(blank ? "blank form" : "filled");
        PageFixture f(TS, u"TS200701"_s);
        fillRow(f);
        f.canvas.emptyForm = blank;
        f.draw(u"pageApprovePartTime1"_s, 7);
        EXPECT_EQ(f.title(), u" Halvenor非全日制在职人员申请硕士学位审批表(一) "_s);
        expectTexts(f.texts(), pageTexts(), blank);
        expectLines(f.lines(), pageLines());
        // After drawing, the cursor is left at the page mark's place, x 35 and y 55 in em11 units.
        EXPECT_DOUBLE_EQ(f.canvas.curX, 35 * em11);
        EXPECT_DOUBLE_EQ(f.canvas.curY, 55 * em11);
    }
}

TEST(ApprovePartTime1, SeparatorsJoinIntoTheFormsColumns)
{
    PageFixture f(TS, u"TS200701"_s);
    f.draw(u"pageApprovePartTime1"_s, 7);
    const QList<Ln> l = f.lines();
    // No row is set here, so the expected lines are shown not to depend on data.
    EXPECT_TRUE(verticalCovers(l, 4, 8, 55));
    EXPECT_TRUE(verticalCovers(l, 2, 16, 30));
    EXPECT_TRUE(verticalCovers(l, 8, 2, 30));
    // x 8 starts at row 2, because the name row breaks at 4, 11 and 15 instead.
    EXPECT_FALSE(verticalCovers(l, 8, 0, 30));
    // Full-width rules close the header rows and the reviewer and committee blocks, plus the
    // frame's top and bottom.
    EXPECT_EQ(horizontalsFrom(l, 0, 42), (QList<double>{0, 2, 4, 6, 8, 16, 30, 55}));
}

// The period cell is one text: both dates or nothing, never a lone 至.
TEST(ApprovePartTime1, PeriodCell)
{
    struct Case
    {
        const char *name;
        QVariant from, to;
        QString cell;
    };
    // A written date such as 2005年9月1日 is padded to 09. A Null or empty date on either side
    // empties the whole cell. An end that is no date prints as stored after 至.
    const Case cases[] = {
        {"both", u"2005-09-01"_s, u"2006-06-30"_s, u"2005年09月至2006年06月"_s},
        {"shown form", u"2005年9月1日"_s, u"2006年12月1日"_s, u"2005年09月至2006年12月"_s},
        {"end Null", u"2005-09-01"_s, QVariant(), QString()},
        {"start Null", QVariant(), u"2006-06-30"_s, QString()},
        {"end empty", u"2005-09-01"_s, u""_s, QString()},
        {"both Null", QVariant(), QVariant(), QString()},
        {"end no date", u"2005-09-01"_s, u"未定"_s, u"2005年09月至未定"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageFixture f(TS, u"TS200701"_s);
        fillRow(f);
        f.record.set(u"lwqrq"_s, c.from);
        f.record.set(u"lwzrq"_s, c.to);
        f.draw(u"pageApprovePartTime1"_s, 7);
        expectTexts(f.texts(), pageTexts(c.cell));
    }
}

// Values print as stored, centred on their cells and never clipped.
TEST(ApprovePartTime1, ValuesCentredAsStored)
{
    PageFixture f(TS, u"TS200701"_s);
    fillRow(f);
    // Sets a three-digit workload and a speciality with surrounding spaces, which must print
    // unchanged.
    f.setRow({{u"lwgzl", u"120"}, {u"hszy", u" 计算机 "}});
    f.draw(u"pageApprovePartTime1"_s, 7);
    bool workload = false, speciality = false;
    for (const Txt &t : f.texts()) {
        if (t.text == u"120"_s) {
            workload = true;
            // Centre 29 is the middle of the workload cell 28–30: 28 + 2 / 2.
            EXPECT_NEAR(t.x + widthW(t.text) / 2, 29, 1e-6);
        }
        if (t.text == u" 计算机 "_s) {
            speciality = true;
            EXPECT_NEAR(t.x + widthW(t.text) / 2, 29, 1e-6);   // 15–43, not the visible 15–42
        }
    }
    EXPECT_TRUE(workload);
    EXPECT_TRUE(speciality);
}
