// The doctor's cover on the recording target, in twips from the origin: 11 pt
// base, so charW 220, T (26 pt) 520, L (12 pt) 240, the office line's height
// (17 pt) 340; a text stands a quarter of the height in force below its y.
// The value cell lies 20 charW + orgX right of the origin; the date line is
// not lifted.
#include "doctorfixture.h"
#include "../master/covertexts.h"

#include "print/kit/coverpage.h"

using namespace doctortest;

namespace {

constexpr double W = 220;
constexpr double T = 520, L = 240, O = 340;
constexpr double Y1 = 5 * 220 + 2 * T + 18 * L;
constexpr double cell = 20 * W + orgX;

const QStringList labels = {
    u"申    请    人    姓    名                           "_s,
    u"申   请   学   位   专  业                           "_s,
    u"研      究      方      向                           "_s,
    u"申 请 人 所 在 培 养 单 位                           "_s,
};
const QString dateLabel = u"填      表      日      期                           "_s;

QList<CoverText> coverTexts(const QStringList &values, const QString &date)
{
    const QString blanks(23, u' ');
    QList<CoverText> t = {
        {u" Halvenor "_s, centred(u" Halvenor "_s, 0, 42 * W, 26), 5 * 220 + T / 4, 26, true, false, u"隶书"_s},
        {u" 申请和授予博士学位材料 "_s, centred(u" 申请和授予博士学位材料 "_s, 0, 42 * W, 22),
         5 * 220 + 2 * T + T / 4, 22, true},
    };
    for (int k = 0; k < 4; ++k) {
        const double y = Y1 + 2.8 * L * k;
        t.append({labels.at(k), centred(labels.at(k), 0, 42 * W, 12), y + L / 4, 12});
        t.append({blanks, centred(blanks, cell, 12 * W, 12), y + L / 4, 12, false, true});
        if (!values.value(k).isEmpty())
            t.append({values.at(k), centred(values.at(k), cell, 12 * W, 12), y - 0.2 * L + L / 4, 12});
    }
    const double y5 = Y1 + 11.2 * L;
    t.append({dateLabel, centred(dateLabel, 0, 42 * W, 12), y5 + L / 4, 12});
    t.append({date, centred(date, cell, 12 * W, 12), y5 + L / 4, 12, false, true});
    const QString office = u" Halvenor学位办公室制 "_s;
    t.append({office, centred(office, 0, 42 * W, 17), Y1 + 19.2 * L + O / 4, 17, true});
    return t;
}

} // namespace

TEST(CoverDoctor, LinesWhereTheCoverPutsThem)
{
    struct Case
    {
        const char *name;
        bool blank;
        bool row;
        QDate date;
        QStringList values;
        QString dateText;
    };
    const QStringList full = {u"王晓明"_s, u"计算机应用技术"_s, u"数据挖掘"_s, u"信息科学与技术学院"_s};
    const Case cases[] = {
        {"June 2007", false, true, QDate(2007, 6, 15), full, u"       2007年6月       "_s},
        {"December 2006", false, true, QDate(2006, 12, 1), full, u"       2006年12月       "_s},
        {"blank form", true, true, QDate(2007, 6, 15), {}, u"          年     月  "_s},
        {"no row", false, false, QDate(2007, 6, 15), {}, u"       2007年6月       "_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DoctorFixture f;
        if (c.row)
            f.setRow({{u"xm", u"王晓明"}, {u"HBZYMC", u"  计算机应用技术  "}, {u"byjfx", u"数据挖掘"},
                      {u"szdw", u"信息科学与技术学院"}});
        f.canvas.emptyForm = c.blank;
        f.date = c.date;
        f.draw(u"pageCoverDoctor"_s);
        expectCover(f.target, coverTexts(c.values, c.dateText));
        EXPECT_TRUE(f.target.lines().isEmpty());   // no outline on the printer
        EXPECT_EQ(f.target.fontSize(), 11);
        EXPECT_EQ(f.target.fontName(), u"宋体"_s);
        EXPECT_FALSE(f.target.fontBold());
        EXPECT_FALSE(f.target.fontUnderline());
        EXPECT_FLOAT_EQ(f.canvas.charW, W);
        EXPECT_FLOAT_EQ(f.canvas.charH, O);
    }
}

// The labels as the cover has them: words pushed left by 27 trailing blanks.
TEST(CoverDoctor, LabelLengths)
{
    const QList<qsizetype> lengths = {48, 47, 49, 44};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(labels.at(k).size(), lengths.at(k)) << k;
        EXPECT_TRUE(labels.at(k).endsWith(QString(27, u' ')));
    }
    EXPECT_EQ(dateLabel.size(), 49);
    EXPECT_EQ(u"          年     月  "_s.size(), 19);
}

// Only the speciality is trimmed.
TEST(CoverDoctor, SpecialityTrimmedOthersAsStored)
{
    DoctorFixture f;
    f.setRow({{u"xm", u" 王 晓明 "}, {u"hbzymc", u"  计算机 应用  "}, {u"byjfx", u" 数据挖掘"}, {u"szdw", u"信息学院 "}});
    f.draw(u"pageCoverDoctor"_s);
    QStringList values;
    for (const Entry &e : f.target.texts())
        if (!e.underline && e.fontSize == 12 && !e.text.contains(u"    "_s))
            values.append(e.text);
    EXPECT_EQ(values, (QStringList{u" 王 晓明 "_s, u"计算机 应用"_s, u" 数据挖掘"_s, u"信息学院 "_s}));
}

// Every page under its own name for the doctor's kind; only the cover as a cover.
TEST(DoctorPages, Registered)
{
    const QString pages[] = {u"pageCoverDoctor"_s, u"pageApplyDoctor1"_s, u"pageApplyDoctor2"_s,
                             u"pageTutorOpinionDoctor"_s, u"pageApproveDoctor1"_s, u"pageApproveDoctor2"_s,
                             u"pageApproveDoctor3"_s, u"pagePoliticalAppraisal"_s, u"pagePeerReviewSummary"_s};
    for (const QString &name : pages) {
        const PageEntry *p = PageRegistry::instance().find(name);
        ASSERT_NE(p, nullptr) << name.toStdString();
        EXPECT_EQ(p->name, name);
        EXPECT_EQ(p->dbKind, XB);
        EXPECT_EQ(p->cover, name == u"pageCoverDoctor"_s) << name.toStdString();
    }
}
