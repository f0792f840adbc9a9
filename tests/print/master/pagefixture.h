#pragma once

// A master's page drawn on the recording target as the print run draws it:
// 宋体 11 pt, origin 1152, 576 twips, line width 6. Positions are read back
// in charW across from orgX and charH down from the frame's top (the origin
// after the 14-point title moved it two title heights down). With the
// recorder's metrics a Chinese character is one charW (220 twips) wide and a
// Latin one half that.
//
// Expected tables are typed from the forms: a centred text as "centred over
// w from x a at row y" (its left edge a + (w - width) / 2, its top y + 1/4),
// a left text by its left edge, rules by their ends.

#include "data/appstate.h"
#include "data/kinds.h"
#include "data/textfile.h"
#include "data/textutil.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/kit/recordingtarget.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace pagetest {

using namespace Qt::StringLiterals;
using Entry = RecordingTarget::Entry;

inline const QString XS = u"学历硕士数据库"_s;
inline const QString ZS = u"专业硕士数据库"_s;
inline const QString TS = u"同等学力硕士数据库"_s;

constexpr double em11 = 220;
constexpr double em14 = 280;
constexpr double orgX = 1152;
constexpr double orgY = 576;
constexpr double frameTop = orgY + 2 * em14;   // after the title

// Width of a text in charW with the recorder's metrics.
inline double widthW(const QString &text)
{
    return ansiWidth(text) / 2.0;
}

// An expected text: its left edge and top in charW/charH; value: taken from
// the student's row (left out on a blank form).
struct Txt
{
    QString text;
    double x = 0;
    double y = 0;
    bool value = false;
};

// Centred over w from x a at row y.
inline Txt C(const QString &text, double a, double w, double y)
{
    return {text, a + (w - widthW(text)) / 2, y + 0.25, false};
}
// The same for a value of the row.
inline Txt V(const QString &text, double a, double w, double y)
{
    Txt t = C(text, a, w, y);
    t.value = true;
    return t;
}
// Left at x, row y.
inline Txt L(const QString &text, double x, double y)
{
    return {text, x, y + 0.25, false};
}
inline Txt LV(const QString &text, double x, double y)
{
    return {text, x, y + 0.25, true};
}

struct Ln
{
    double x1, y1, x2, y2;
};
// A horizontal rule, a border of 2 charH from y, a border k long.
inline Ln H(double x1, double x2, double y) { return {x1, y, x2, y}; }
inline Ln B(double x, double y, double k = 2) { return {x, y, x, y + k}; }

// The outer frame, in its drawing order.
inline QList<Ln> frame()
{
    return {{0, 0, 0, 55}, {0, 0, 42, 0}, {42, 0, 42, 55}, {0, 55, 42, 55}};
}

struct PageFixture
{
    TempProgram program;
    RecordingTarget target;
    PageCanvas canvas;
    PageRecord record;
    QList<MemoCut> cuts;
    QDate date{2007, 6, 15};
    double top = frameTop;   // y 0 of the read-back positions, in twips

    explicit PageFixture(const QString &kind = XS, const QString &table = u"XS200701"_s)
    {
        program.state->gDBKind = kind;
        program.state->gTable = table;
    }

    void setRow(std::initializer_list<std::pair<const char16_t *, const char16_t *>> values)
    {
        for (const auto &[column, value] : values)
            record.set(QString::fromUtf16(column), QString::fromUtf16(value));
    }

    // Writes a memo file under the program folder (GBK unless utf8).
    void writeMemo(const QString &relative, const QStringList &lines, bool utf8 = false)
    {
        const QString path = program.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QString text = lines.join(u"\r\n"_s) + u"\r\n"_s;
        f.write(utf8 ? text.toUtf8() : toGbk(text));
    }

    void draw(const QString &pageName, int mark = 1, float lineWidth = 6)
    {
        target.setFontName(u"宋体"_s);
        target.setFontSize(11);
        canvas.orgX = orgX;
        canvas.orgY = orgY;
        canvas.pageNum = PageCanvas::pageMark(mark);
        canvas.measure(target);
        const PageEntry *entry = PageRegistry::instance().find(pageName);
        ASSERT_NE(entry, nullptr) << pageName.toStdString();
        ASSERT_EQ(entry->name, pageName);
        PageContext context{canvas, record, *program.state, date, &cuts};
        entry->print(context, target, lineWidth);
    }

    QString title() const { return target.texts().value(0).text; }

    // Texts after the title, in charW/charH from the frame's corner.
    QList<Txt> texts(bool withTitle = false) const
    {
        QList<Txt> out;
        const QList<Entry> all = target.texts();
        for (qsizetype i = withTitle ? 0 : 1; i < all.size(); ++i) {
            const Entry &e = all.at(i);
            out.append({e.text, (e.x - orgX) / em11, (e.y - top) / em11, false});
        }
        return out;
    }

    QList<Ln> lines() const
    {
        QList<Ln> out;
        for (const Entry &e : target.lines())
            out.append({(e.x - orgX) / em11, (e.y - top) / em11, (e.x2 - orgX) / em11, (e.y2 - top) / em11});
        return out;
    }
};

inline bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

// The drawn texts equal the expected ones, in order; on a blank form the
// values are left out of the expectation.
inline void expectTexts(const QList<Txt> &drawn, const QList<Txt> &expected, bool blankForm = false)
{
    QList<Txt> want;
    for (const Txt &t : expected)
        if (!(blankForm && t.value) && !t.text.isEmpty())
            want.append(t);
    ASSERT_EQ(drawn.size(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("text " + std::to_string(i) + " " + want.at(i).text.toStdString());
        EXPECT_EQ(drawn.at(i).text, want.at(i).text);
        EXPECT_NEAR(drawn.at(i).x, want.at(i).x, 1e-6);
        EXPECT_NEAR(drawn.at(i).y, want.at(i).y, 1e-6);
    }
}

inline void expectLines(const QList<Ln> &drawn, const QList<Ln> &expected)
{
    ASSERT_EQ(drawn.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const Ln &d = drawn.at(i);
        const Ln &e = expected.at(i);
        EXPECT_NEAR(d.x1, e.x1, 1e-6);
        EXPECT_NEAR(d.y1, e.y1, 1e-6);
        EXPECT_NEAR(d.x2, e.x2, 1e-6);
        EXPECT_NEAR(d.y2, e.y2, 1e-6);
    }
}

// The y of every horizontal rule from x1 to x2.
inline QList<double> horizontalsFrom(const QList<Ln> &lines, double x1, double x2)
{
    QList<double> ys;
    for (const Ln &l : lines)
        if (near(l.y1, l.y2) && near(l.x1, x1) && near(l.x2, x2))
            ys.append(l.y1);
    std::sort(ys.begin(), ys.end());
    return ys;
}

// Whether the vertical pieces at x cover y1..y2 without a gap.
inline bool verticalCovers(const QList<Ln> &lines, double x, double y1, double y2)
{
    QList<std::pair<double, double>> pieces;
    for (const Ln &l : lines)
        if (near(l.x1, x) && near(l.x2, x))
            pieces.append({std::min(l.y1, l.y2), std::max(l.y1, l.y2)});
    std::sort(pieces.begin(), pieces.end());
    double reached = y1;
    for (const auto &[a, b] : pieces) {
        if (a > reached + 1e-6)
            break;
        reached = std::max(reached, b);
    }
    return reached >= y2 - 1e-6;
}

} // namespace pagetest
