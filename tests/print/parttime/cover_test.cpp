// The cover of the part-time and professional master's dossiers on the
// recording target, in twips from the origin: 11 pt base, so charW and charH
// 220; T = H(+15) (26 pt) 520; L = H(+1) (12 pt) 240; O = H(+6) (17 pt) 340.
// A text stands a quarter of the height in force below its y. The value cell
// lies 21 charW + orgX right of the origin (the origin counted twice).
#include "../master/covertexts.h"

#include "print/kit/previewtarget.h"

using namespace pagetest;

namespace {

constexpr double W = 220;
constexpr double T = 520, L = 240, O = 340;
constexpr double S = 6 * 220 + 2 * T;   // the first subtitle line's y
constexpr double cell = 21 * W + orgX;

const QString nameLabel = u"申    请    人    姓    名                            "_s;
const QString specialityLabel = u"申   请   学   位  专   业                            "_s;
const QString unitLabel = u"申 请 人 所 在 培 养 单 位                            "_s;

// subtitles: the lines printed; ts: the part-time cover (block one T higher).
QList<CoverText> coverTexts(const QStringList &subtitles, bool ts, const QStringList &values)
{
    QList<CoverText> t = {
        {u" Halvenor "_s, centred(u" Halvenor "_s, 0, 42 * W, 26), 6 * 220 + T / 4, 26, true, false, u"隶书"_s},
    };
    for (qsizetype i = 0; i < subtitles.size(); ++i)
        t.append({subtitles.at(i), centred(subtitles.at(i), 0, 42 * W, 20), S + T * double(i) + T / 4, 20, true});
    const double y1 = ts ? S - T + 16 * L : S + 16 * L;
    const QString labels[] = {nameLabel, specialityLabel, unitLabel};
    const QString blanks(26, u' ');
    for (int k = 0; k < 3; ++k) {
        const double y = y1 + 2.8 * L * k;
        t.append({labels[k], centred(labels[k], 0, 42 * W, 12), y + L / 4, 12});
        t.append({blanks, centred(blanks, cell, 12 * W, 12), y + L / 4, 12, false, true});
        if (!values.value(k).isEmpty())
            t.append({values.at(k), centred(values.at(k), cell, 12 * W, 12), y - 0.2 * L + L / 4, 12});
    }
    // The office line as the cover's steps place it: Y1 + 18.4 L.
    const QString office = u" Halvenor学位办公室制 "_s;
    t.append({office, centred(office, 0, 42 * W, 17), y1 + 18.4 * L + O / 4, 17, true});
    return t;
}

const QString professional = u" 申请和授予专业硕士学位材料 "_s;

} // namespace

TEST(CoverProfPartTime, PartTimeCover)
{
    struct Case
    {
        const char *name;
        bool blank;
        QStringList values;
    };
    const Case cases[] = {
        {"filled", false, {u"王晓明"_s, u"计算机应用技术"_s, u"信息学院"_s}},
        {"blank form", true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageFixture f(TS, u"TS200701"_s);
        // The record's own type column is not consulted on a part-time cover.
        f.setRow({{u"xm", u"王晓明"}, {u"HSZY", u"  计算机应用技术 "}, {u"zzyxs", u"信息学院"}, {u"zylx", u"MPA"},
                  {u"hsxwzymc", u"不读"}, {u"szyxs", u"不读"}});
        f.canvas.emptyForm = c.blank;
        f.canvas.profDegreeType = u"EMBA"_s;
        f.draw(u"pageCoverProfPartTime"_s);
        expectCover(f.target, coverTexts({u" 非全日制在职人员申请和授予硕士学位材料 "_s}, true, c.values));
        // No outline on the printer; the type kept from an earlier cover.
        EXPECT_TRUE(f.target.lines().isEmpty());
        EXPECT_EQ(f.canvas.profDegreeType, u"EMBA"_s);
        EXPECT_EQ(f.target.fontSize(), 11);
        EXPECT_EQ(f.target.fontName(), u"宋体"_s);
        EXPECT_FALSE(f.target.fontBold());
        EXPECT_FALSE(f.target.fontUnderline());
        EXPECT_EQ(f.target.drawWidth(), 6);
        EXPECT_FLOAT_EQ(f.canvas.charW, W);
        EXPECT_FLOAT_EQ(f.canvas.charH, O);
        EXPECT_EQ(f.canvas.curX, 0);
    }
}

TEST(CoverProfPartTime, ProfessionalSubtitleByType)
{
    struct Case
    {
        QVariant type;
        QString first;
        QString second;   // empty: none
    };
    const QString teachers = u" 申请和授予硕士学位材料 "_s;
    const Case cases[] = {
        {u"高校教师"_s, teachers, u"(高校教师)"_s},
        {u"工程硕士"_s, professional, u"(工程硕士)"_s},
        {u"E法律硕士"_s, professional, u"(E法律硕士)"_s},
        {u"法律硕士"_s, professional, u"(法律硕士)"_s},
        {u"口腔医学"_s, professional, u"(口腔医学)"_s},
        {u"临床医学"_s, professional, u"(临床医学)"_s},
        {u"口腔医学(同等学力)"_s, professional, u"(口腔医学(同等学力))"_s},
        {u"临床医学(同等学力)"_s, professional, u"(临床医学(同等学力))"_s},
        {u"MBA"_s, professional, u"(工商管理硕士MBA)"_s},
        {u"EMBA"_s, professional, u"(工商管理硕士MBA)"_s},
        {u"工商管理硕士"_s, professional, u"(工商管理硕士MBA)"_s},
        {u"MPA"_s, professional, u"(MPA)"_s},
        {u"mpa"_s, professional, QString()},
        {u" MPA"_s, professional, QString()},
        {u"临床医学（同等学力）"_s, professional, QString()},
        {u"农业推广"_s, professional, QString()},
        {u""_s, professional, QString()},
        {QVariant(), professional, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.isNull() ? std::string("Null") : c.type.toString().toStdString());
        PageFixture f(ZS, u"ZS200701"_s);
        f.setRow({{u"xm", u"钱多多"}, {u"hsxwzymc", u" 工程管理 "}, {u"szyxs", u"经济管理学院"}, {u"Hszy", u"不读"}});
        f.record.set(u"zylx"_s, c.type);
        f.draw(u"pageCoverProfPartTime"_s);
        QStringList subtitles = {c.first};
        if (!c.second.isEmpty())
            subtitles.append(c.second);
        expectCover(f.target, coverTexts(subtitles, false, {u"钱多多"_s, u"工程管理"_s, u"经济管理学院"_s}));
        EXPECT_EQ(f.canvas.profDegreeType, c.type.toString());
    }
}

// A blank professional form still reads the type: it chooses the subtitle,
// the bracketed line is left out with the values.
TEST(CoverProfPartTime, BlankProfessionalFormKeepsTheSubtitle)
{
    PageFixture f(ZS, u"ZS200701"_s);
    f.setRow({{u"xm", u"钱多多"}, {u"zylx", u"高校教师"}});
    f.canvas.emptyForm = true;
    f.draw(u"pageCoverProfPartTime"_s);
    expectCover(f.target, coverTexts({u" 申请和授予硕士学位材料 "_s}, false, {}));
    EXPECT_EQ(f.canvas.profDegreeType, u"高校教师"_s);
}

// The second of two covers, for a row without a type, has no type line.
TEST(CoverProfPartTime, NullTypeAfterATypedOne)
{
    PageFixture f(ZS, u"ZS200701"_s);
    f.setRow({{u"xm", u"甲"}, {u"zylx", u"EMBA"}});
    f.draw(u"pageCoverProfPartTime"_s);
    EXPECT_EQ(f.canvas.profDegreeType, u"EMBA"_s);
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "no column" : "Null");
        PageRecord second;
        second.set(u"xm"_s, u"乙"_s);
        if (!missing)
            second.set(u"zylx"_s, QVariant());
        RecordingTarget t;
        t.setFontName(u"宋体"_s);
        t.setFontSize(11);
        f.canvas.orgX = orgX;
        f.canvas.orgY = orgY;
        f.canvas.measure(t);
        PageContext context{f.canvas, second, *f.program.state, f.date, &f.cuts};
        PageRegistry::instance().find(u"pageCoverProfPartTime"_s)->print(context, t, 6);
        expectCover(t, coverTexts({professional}, false, {u"乙"_s}));
        EXPECT_TRUE(f.canvas.profDegreeType.isEmpty());
    }
}

// The part-time block stands one T higher than the professional one.
TEST(CoverProfPartTime, PartTimeBlockOneUniversityLineHigher)
{
    auto labelY = [](const QString &kind) {
        PageFixture f(kind, u"X200701"_s);
        f.draw(u"pageCoverProfPartTime"_s);
        for (const Entry &e : f.target.texts())
            if (e.text == nameLabel)
                return e.y;
        return 0.0;
    };
    EXPECT_NEAR(labelY(ZS) - labelY(TS), T, 1e-6);
}

// On the preview only: the sheet's outline, 42 W by 58 H at twice the line width.
TEST(CoverProfPartTime, OutlineOnThePreviewOnly)
{
    PreviewTarget preview(QSize(800, 1100), 96);
    preview.setFontName(u"宋体"_s);
    preview.setFontSize(9);
    PageFixture f(TS, u"TS200701"_s);
    PageCanvas canvas;
    canvas.orgX = 1;
    canvas.orgY = 1;
    canvas.measure(preview);
    const double w = canvas.charW, h = canvas.charH;
    PageContext context{canvas, f.record, *f.program.state, f.date, &f.cuts};
    PageRegistry::instance().find(u"pageCoverProfPartTime"_s)->print(context, preview, 1);
    // Left and right sides at 1 cm and 1 cm + 42 W, down to 1 cm + 58 H, 2 pixels wide.
    const QImage &img = preview.image();
    const double pxPerCm = 96 / 2.54;
    const int left = qRound(1 * pxPerCm);
    const int right = qRound((1 + 42 * w) * pxPerCm);
    const int bottom = qRound((1 + 58 * h) * pxPerCm);
    const int midY = qRound((1 + 29 * h) * pxPerCm);
    int leftInk = 0, rightInk = 0;
    for (int dx = -3; dx <= 3; ++dx) {
        leftInk += qGray(img.pixel(left + dx, midY)) < 128 ? 1 : 0;
        rightInk += qGray(img.pixel(right + dx, midY)) < 128 ? 1 : 0;
    }
    EXPECT_EQ(leftInk, 2);
    EXPECT_EQ(rightInk, 2);
    int bottomInk = 0;
    for (int dy = -3; dy <= 3; ++dy)
        bottomInk += qGray(img.pixel(qRound((1 + 21 * w) * pxPerCm), bottom + dy)) < 128 ? 1 : 0;
    EXPECT_EQ(bottomInk, 2);
    EXPECT_EQ(preview.drawWidth(), 1);

    RecordingTarget printer;
    printer.setFontSize(11);
    PageCanvas c2;
    c2.measure(printer);
    PageContext onPrinter{c2, f.record, *f.program.state, f.date, &f.cuts};
    PageRegistry::instance().find(u"pageCoverProfPartTime"_s)->print(onPrinter, printer, 6);
    EXPECT_TRUE(printer.lines().isEmpty());
}
