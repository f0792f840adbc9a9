// The supervisor's opinion and the political appraisal: heads over
// handwriting areas, where the forms put them; blank forms.
#include "doctorfixture.h"

using namespace doctortest;

namespace {

// Printed at row 55 in 0 to 20 on the full and the blank form alike.
const QString note = u"注：必须用钢笔填写，如纸不够另加附页"_s;

// withDszc decides whether the supervisor's title value at row 4 is expected. The rest of the head
// and the handwriting prompts are fixed whatever the row holds.
QList<Txt> opinionTexts(bool withDszc = true)
{
    QList<Txt> t = {
        Cx(u" 论文题目: "_s, 0, 6, 0), LV(u"中文文本分类方法研究"_s, 7, 0),
        Cx(u" 作者姓名: "_s, 0, 6, 2), Vx(u"王晓明"_s, 6, 16, 2), Cx(u" 专业: "_s, 16, 20, 2),
        LV(u"计算机应用技术"_s, 20, 2),
        Cx(u" 指导教师姓名: "_s, 0, 8, 4), Vx(u"李国华"_s, 0, 19, 4), Cx(u" 职称: "_s, 0, 26, 4),
    };
    // Left out when dszc is NULL, so nothing is expected in that place.
    if (withDszc)
        t.append(Vx(u"教授"_s, 0, 34, 4));
    t.append({
        Cx(u" 所在单位: "_s, 0, 44, 4), Vx(u"信息学院"_s, 0, 66, 4),
        Cx(u" 对论文的工作过程介绍和学术评语: "_s, 0, 17, 6),
        Cx(u" 对论文是否达到学位标准的意见 "_s, 0, 16, 42),
        Cx(u" 签 名："_s, 0, 44, 50),
        Cx(u" 年    月    日"_s, 0, 72, 52),
        Cx(note, 0, 20, 55), Cx(u"\u2014 3 \u2014"_s, 35, 42, 55),
    });
    return t;
}

// Fills every column the opinion head reads, each with a value that can be told apart from the
// others.
void fillOpinion(PageFixture &f)
{
    f.setRow({{u"xh", u"XB2007010001"}, {u"xm", u"王晓明"}, {u"bslwtm", u"中文文本分类方法研究"},
              {u"hbzymc", u"计算机应用技术"}, {u"dsxm", u"李国华"}, {u"dszc", u"教授"}, {u"dsdw", u"信息学院"}});
}

QList<Txt> appraisalTexts()
{
    return {
        Cx(u"博士生姓名"_s, 0, 6, 0), Vx(u"王晓明"_s, 6, 14, 0), Cx(u" 所在单位 "_s, 14, 20, 0),
        Vx(u"信息科学与技术学院"_s, 20, 42, 0),
        Cx(u"博士生在学期间政治思想表现:"_s, 0, 15, 2),
        Cx(u" 负责人签名："_s, 0, 44, 48),
        Cx(u" 总支公章：  "_s, 0, 44, 50),
        Cx(u" 年    月    日"_s, 0, 72, 52),
        Vx(u"XB2007010001 王晓明"_s, 0, 7, 55), Cx(u"\u2014 7 \u2014"_s, 35, 42, 55),
    };
}

} // namespace

TEST(TutorOpinionDoctor, HeadWhereTheFormPutsIt)
{
    // Both passes compare with the same table, so the head values also print on a blank form.
    for (const bool blank : {false, true}) {
        SCOPED_TRACE(blank ? "blank form: the note still prints" : "full row");
        DoctorFixture f;
        fillOpinion(f);
        f.canvas.emptyForm = blank;
        f.draw(u"pageTutorOpinionDoctor"_s, 3);
        EXPECT_EQ(f.title(), u" Halvenor指导教师对博士学位论文审议意见 "_s);
        expectTexts(f.texts(), opinionTexts(), blank);
        QList<Ln> l = frame();
        // The three head rows each close with a full-width rule at 2, 4 and 6.
        l.append({H(0, 42, 2), H(0, 42, 4), H(0, 42, 6)});
        expectLines(f.lines(), l);
        // No student number or name on this page.
        for (const Txt &t : f.texts())
            EXPECT_FALSE(t.text.contains(u"XB2007010001"_s));
    }
}

TEST(TutorOpinionDoctor, NullTitleLeavesOnlyItsPlaceBlank)
{
    DoctorFixture f;
    fillOpinion(f);
    // Only dszc is NULL; every other head value must still appear where it was.
    f.record.set(u"dszc"_s, QVariant());
    f.draw(u"pageTutorOpinionDoctor"_s, 3);
    expectTexts(f.texts(), opinionTexts(false));
}

TEST(PoliticalAppraisal, HeadWhereTheFormPutsIt)
{
    for (const bool blank : {false, true}) {
        SCOPED_TRACE(blank ? "blank form" : "full row");
        DoctorFixture f;
        f.setRow({{u"xh", u"XB2007010001"}, {u"xm", u"王晓明"}, {u"szdw", u"信息科学与技术学院"}});
        f.canvas.emptyForm = blank;
        f.draw(u"pagePoliticalAppraisal"_s, 7);
        EXPECT_EQ(f.title(), u" 在学期间政治思想鉴定 "_s);
        expectTexts(f.texts(), appraisalTexts(), blank);
        // The head row's separators reach from the frame's top to the rule at 2.
        QList<Ln> l = frame();
        l.append({B(6, 0), B(14, 0), B(20, 0), H(0, 42, 2)});
        expectLines(f.lines(), l);
    }
}

// A unit wider than its cell stays centred on x 31, over the separator and the frame.
TEST(PoliticalAppraisal, WideUnitCentred)
{
    // Only szdw is set, so no name text is drawn and row 0 holds two labels and the unit.
    DoctorFixture f;
    const QString unit = u"信息科学与技术学院计算机科学与技术系软件工程研究所"_s;
    f.record.set(u"szdw"_s, unit);
    f.draw(u"pagePoliticalAppraisal"_s, 7);
    const QList<Txt> head = atRow(f.texts(), 0);
    ASSERT_EQ(head.size(), 3);
    EXPECT_EQ(head.at(2).text, unit);
    // The unit cell runs from 20 to 42. Its centre, 31, stays the centre even when the text is
    // wider than those 22 columns.
    EXPECT_NEAR(head.at(2).x + widthW(unit) / 2, 31, 1e-6);
    // The unit starts left of its cell, over the separator at 20.
    EXPECT_LT(head.at(2).x, 20);
}
