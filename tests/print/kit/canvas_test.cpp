// The drawing routines and the standard frame on the recording target. Its
// metrics are the documents' own: at 11 points an em is 220 twips, a Chinese
// character one em wide and any other half an em.
#include "print/kit/pagecanvas.h"
#include "print/kit/recordingtarget.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using Entry = RecordingTarget::Entry;

namespace {

constexpr double em11 = 220;   // 11 pt
constexpr double em14 = 280;   // 14 pt, the title

struct Fixture
{
    RecordingTarget target;
    PageCanvas canvas;

    Fixture()
    {
        target.setFontName(u"宋体"_s);
        target.setFontSize(11);
        target.setDrawWidth(6);
        canvas.orgX = 1152;
        canvas.orgY = 576;
        canvas.measure(target);
    }
};

} // namespace

TEST(PageCanvas, MeasuresTheUnitCharacter)
{
    Fixture f;
    EXPECT_FLOAT_EQ(f.canvas.charW, em11);
    EXPECT_FLOAT_EQ(f.canvas.charH, em11);
    EXPECT_DOUBLE_EQ(f.target.textWidth(u"AB"_s), em11);     // Latin half as wide
    EXPECT_DOUBLE_EQ(f.target.textWidth(u"2007年"_s), 3 * em11);
}

// Placement of one text by each routine, in a cell at 3 W, 2 H from the origin.
TEST(PageCanvas, TextRoutinesPlaceTheirText)
{
    enum Routine { Center, Left, Indent, Right };
    struct Case
    {
        const char *name;
        Routine routine;
        QString text;
        int cellW;        // in charW
        double x;         // expected left, from the cell's left edge
    };
    const double w = em11;
    const Case cases[] = {
        {"centred", Center, u"在在"_s, 6, (6 * w - 2 * w) / 2},
        {"centred mixed", Center, u"XS01 张三"_s, 7, (7 * w - 4.5 * w) / 2},
        {"centred, wider than its cell", Center, u"一二三四五六七八"_s, 4, (4 * w - 8 * w) / 2},
        {"centred in a span wider than the frame", Center, u"在"_s, 72, (72 * w - w) / 2},
        {"left", Left, u"在在在"_s, 9, 0},
        {"indent", Indent, u"在在在"_s, 9, w / 2},
        {"right", Right, u"2007年"_s, 10, 10 * w - 3 * w - w / 2},
        {"right, wider than its cell", Right, u"一二三四五六"_s, 2, 2 * w - 6 * w - w / 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.canvas.curX = 3 * w;
        f.canvas.curY = 2 * w;
        f.target.setDrawWidth(3);
        switch (c.routine) {
        case Center: f.canvas.txtOutCenter(f.target, c.text, float(c.cellW * w)); break;
        case Left: f.canvas.txtOutLeft(f.target, c.text, float(c.cellW * w)); break;
        case Indent: f.canvas.txtOutIndent(f.target, c.text, float(c.cellW * w)); break;
        case Right: f.canvas.txtOutRight(f.target, c.text, float(c.cellW * w)); break;
        }
        ASSERT_EQ(f.target.log().size(), 1);
        const Entry e = f.target.log().first();
        EXPECT_EQ(e.type, Entry::Text);
        EXPECT_EQ(e.text, c.text);
        EXPECT_DOUBLE_EQ(e.x, 1152 + 3 * w + c.x);
        EXPECT_DOUBLE_EQ(e.y, 576 + 2 * w + w / 4);   // a quarter charH below the row's top
        EXPECT_EQ(e.fontName, u"宋体"_s);
        EXPECT_DOUBLE_EQ(e.fontSize, 11);
        // The routines change neither the canvas nor the target's settings.
        EXPECT_DOUBLE_EQ(f.canvas.curX, 3 * w);
        EXPECT_DOUBLE_EQ(f.canvas.curY, 2 * w);
        EXPECT_DOUBLE_EQ(f.target.drawWidth(), 3);
        EXPECT_DOUBLE_EQ(f.target.fontSize(), 11);
    }
}

TEST(PageCanvas, EmptyTextPrintsNothingButSetsThePosition)
{
    Fixture f;
    f.canvas.curX = 2 * em11;
    f.canvas.txtOutCenter(f.target, QString(), 6 * em11);
    f.canvas.txtOutLeft(f.target, QString());
    f.canvas.txtOutRight(f.target, QString(), 4 * em11);
    EXPECT_TRUE(f.target.log().isEmpty());
    // Printing moved the position to the start of the next line.
    EXPECT_DOUBLE_EQ(f.target.currentY(), 576 + em11 / 4 + em11);
    EXPECT_DOUBLE_EQ(f.target.currentX(), 0);
}

TEST(PageCanvas, VerticalTextStepsDownOneCharacterAtATime)
{
    struct Case
    {
        QString text;
        float step;
    };
    for (const Case &c : {Case{u"竖排文字"_s, 330}, Case{u"A在1"_s, 440}, Case{QString(), 330}}) {
        SCOPED_TRACE(c.text.toStdString());
        Fixture f;
        f.canvas.curX = 5 * em11;
        f.canvas.curY = 3 * em11;
        f.canvas.txtOutV(f.target, c.text, c.step);
        const QList<Entry> texts = f.target.texts();
        ASSERT_EQ(texts.size(), c.text.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QString ch = c.text.mid(i, 1);
            const double width = ch.at(0).unicode() < 0x80 ? em11 / 2 : em11;
            EXPECT_EQ(texts[i].text, ch);
            EXPECT_DOUBLE_EQ(texts[i].x, 1152 + 5 * em11 - width / 2);   // centred on curX
            // No quarter-height offset: the first top half a step below the row.
            EXPECT_DOUBLE_EQ(texts[i].y, 576 + 3 * em11 + double(i + 1) * c.step - c.step / 2.0);
        }
        EXPECT_DOUBLE_EQ(f.canvas.curX, 5 * em11);
    }
}

TEST(PageCanvas, NextCellMovesAndClosesTheCell)
{
    struct Case
    {
        const char *name;
        qint16 n;
        std::optional<double> k;   // nextCellTall's height, else nextCell
        double length;
    };
    const Case cases[] = {
        {"n = 0 draws at the current x", 0, std::nullopt, 2 * em11},
        {"six characters", 6, std::nullopt, 2 * em11},
        {"tall, 2.5 rows", 4, 2.5, 2.5 * em11},
        {"tall, 1.5 rows", 1, 1.5, 1.5 * em11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.canvas.curX = 3 * em11;
        f.canvas.curY = 10 * em11;
        f.target.setDrawWidth(6);
        if (c.k)
            f.canvas.nextCellTall(f.target, c.n, *c.k);
        else
            f.canvas.nextCell(f.target, c.n);
        const double x = 1152 + (3 + c.n) * em11;
        EXPECT_DOUBLE_EQ(f.canvas.curX, (3 + c.n) * em11);
        ASSERT_EQ(f.target.log().size(), 1);
        const Entry e = f.target.log().first();
        EXPECT_EQ(e.type, Entry::Line);
        EXPECT_DOUBLE_EQ(e.x, x);
        EXPECT_DOUBLE_EQ(e.x2, x);
        EXPECT_DOUBLE_EQ(e.y, 576 + 10 * em11);
        EXPECT_DOUBLE_EQ(e.y2, 576 + 10 * em11 + c.length);
        EXPECT_DOUBLE_EQ(e.width, 6);
    }
}

TEST(PageCanvas, StandardFrame)
{
    Fixture f;
    f.canvas.curX = 7;
    f.canvas.curY = 9;
    f.canvas.openStandardPage(f.target, 6, u" 标题 "_s);

    // The title: FontSize + 3, centred over 42 base charW, a quarter title height down.
    const QList<Entry> log = f.target.log();
    ASSERT_EQ(log.size(), 5);
    const Entry title = log[0];
    EXPECT_EQ(title.type, Entry::Text);
    EXPECT_EQ(title.text, u" 标题 "_s);
    EXPECT_DOUBLE_EQ(title.fontSize, 14);
    EXPECT_DOUBLE_EQ(title.width, 3 * em14);
    EXPECT_DOUBLE_EQ(title.x, 1152 + (42 * em11 - 3 * em14) / 2);
    EXPECT_DOUBLE_EQ(title.y, 576 + em14 / 4);

    // The origin moved down by two title heights; the units are the base font's again.
    EXPECT_DOUBLE_EQ(f.canvas.orgY, 576 + 2 * em14);
    EXPECT_DOUBLE_EQ(f.canvas.orgX, 1152);
    EXPECT_FLOAT_EQ(f.canvas.charW, em11);
    EXPECT_FLOAT_EQ(f.canvas.charH, em11);
    EXPECT_DOUBLE_EQ(f.target.fontSize(), 11);
    EXPECT_DOUBLE_EQ(f.canvas.curX, 0);
    EXPECT_DOUBLE_EQ(f.canvas.curY, 0);

    // The frame: left, top, right, bottom, at twice the line width, 42 W by 55 H.
    const double top = 576 + 2 * em14;
    const double left = 1152, right = 1152 + 42 * em11, bottom = top + 55 * em11;
    const double expected[4][4] = {
        {left, top, left, bottom},
        {left, top, right, top},
        {right, top, right, bottom},
        {left, bottom, right, bottom},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Entry &line = log[i + 1];
        EXPECT_EQ(line.type, Entry::Line);
        EXPECT_DOUBLE_EQ(line.x, expected[i][0]);
        EXPECT_DOUBLE_EQ(line.y, expected[i][1]);
        EXPECT_DOUBLE_EQ(line.x2, expected[i][2]);
        EXPECT_DOUBLE_EQ(line.y2, expected[i][3]);
        EXPECT_DOUBLE_EQ(line.width, 12);
    }
    // The body draws at the line width.
    EXPECT_DOUBLE_EQ(f.target.drawWidth(), 6);
}

TEST(PageCanvas, DoctoralFrameMovesThreeBaseHeights)
{
    Fixture f;
    f.canvas.openStandardPage(f.target, 1, u"博士"_s, PageCanvas::TitleShift::Doctoral);
    EXPECT_DOUBLE_EQ(f.canvas.orgY, 576 + 3 * em11);
    const QList<Entry> lines = f.target.lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_DOUBLE_EQ(lines[0].y, 576 + 3 * em11);
    EXPECT_DOUBLE_EQ(lines[0].y2, 576 + 3 * em11 + 55 * em11);
    EXPECT_DOUBLE_EQ(lines[0].width, 2);
    EXPECT_DOUBLE_EQ(f.target.drawWidth(), 1);
    // The title still at the title size over 42 base widths.
    EXPECT_DOUBLE_EQ(f.target.texts().first().fontSize, 14);
    EXPECT_DOUBLE_EQ(f.target.texts().first().x, 1152 + (42 * em11 - 2 * em14) / 2);
}

TEST(PageCanvas, TitleUsesTheIncomingCharW)
{
    // A page printer starts with the base font's charW; the title is centred over 42 of them.
    Fixture f;
    f.canvas.charW = 200;
    f.canvas.openStandardPage(f.target, 6, u"在"_s);
    EXPECT_DOUBLE_EQ(f.target.texts().first().x, 1152 + (42 * 200 - em14) / 2);
    EXPECT_FLOAT_EQ(f.canvas.charW, em11);   // measured again afterwards
}

TEST(PageCanvas, StandardFooter)
{
    struct Case
    {
        const char *name;
        bool emptyForm;
        std::optional<QString> xh, xm;
        QString pageNum;
        QStringList texts;
    };
    const QString mark = PageCanvas::pageMark(3);
    const Case cases[] = {
        {"filled form", false, u"XS01"_s, u"张三"_s, mark, {u"XS01 张三"_s, mark}},
        {"blank form", true, u"XS01"_s, u"张三"_s, mark, {mark}},
        {"name not readable", false, u"XS01"_s, std::nullopt, mark, {mark}},
        {"no page mark set yet", false, u"XS01"_s, u"张三"_s, QString(), {u"XS01 张三"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.canvas.openStandardPage(f.target, 6, u"T"_s);
        f.target.clearLog();
        f.canvas.emptyForm = c.emptyForm;
        f.canvas.pageNum = c.pageNum;
        f.canvas.standardFooter(f.target, c.xh, c.xm);

        const QList<Entry> texts = f.target.texts();
        ASSERT_EQ(texts.size(), c.texts.size());
        const double y = f.canvas.orgY + 55 * em11 + em11 / 4;   // 55¼ charH
        for (qsizetype i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.texts[i]);
            EXPECT_DOUBLE_EQ(texts[i].y, y);
            // Number and name centred on 3.5 W, the mark on 38.5 W.
            const double centre = texts[i].text == mark ? 38.5 * em11 : 3.5 * em11;
            EXPECT_DOUBLE_EQ(texts[i].x + texts[i].width / 2, 1152 + centre);
        }
        EXPECT_DOUBLE_EQ(f.canvas.curY, 55 * em11);
        EXPECT_DOUBLE_EQ(f.canvas.curX, 35 * em11);
    }
}

TEST(PageCanvas, NoteFooterPrintsOnBlankFormsToo)
{
    Fixture f;
    f.canvas.openStandardPage(f.target, 6, u"T"_s);
    f.target.clearLog();
    f.canvas.emptyForm = true;
    f.canvas.pageNum = PageCanvas::pageMark(5);
    const QString note = u"注：必须用钢笔填写，如纸不够另加附页"_s;
    f.canvas.noteFooter(f.target, note);
    const QList<Entry> texts = f.target.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, note);
    EXPECT_DOUBLE_EQ(texts[0].x, 1152 + (20 * em11 - texts[0].width) / 2);
    EXPECT_EQ(texts[1].text, PageCanvas::pageMark(5));
    EXPECT_DOUBLE_EQ(texts[1].x, 1152 + 35 * em11 + (7 * em11 - texts[1].width) / 2);
}

TEST(PageCanvas, PageMarkUsesEmDashes)
{
    const QString mark = PageCanvas::pageMark(1);
    EXPECT_EQ(mark, u"— 1 —"_s);
    ASSERT_EQ(mark.size(), 5);
    EXPECT_EQ(mark.at(0).unicode(), 0x2014);
    EXPECT_EQ(mark.at(1), u' ');
    EXPECT_EQ(mark.at(3), u' ');
    EXPECT_EQ(mark.at(4).unicode(), 0x2014);
    EXPECT_EQ(PageCanvas::pageMark(9), u"\u2014 9 \u2014"_s);
}

TEST(PageCanvas, CoverOutlineOnThePreviewOnly)
{
    Fixture f;
    f.canvas.coverOutline(f.target, 6);   // the recorder is no preview
    EXPECT_TRUE(f.target.log().isEmpty());
}

TEST(RecordingTarget, PagesAndDocuments)
{
    RecordingTarget t;
    t.print(u"一"_s);
    t.newPage();
    t.print(u"二"_s);
    t.newPage();
    t.endDoc();   // no page of its own
    t.print(u"三"_s);
    t.endDoc();
    EXPECT_EQ(t.count(Entry::NewPage), 2);
    EXPECT_EQ(t.count(Entry::EndDoc), 2);
    EXPECT_EQ(t.page(0).first().text, u"一"_s);
    EXPECT_EQ(t.page(1).first().text, u"二"_s);
    EXPECT_EQ(t.page(2).first().text, u"三"_s);
    EXPECT_TRUE(t.page(3).isEmpty());
}
