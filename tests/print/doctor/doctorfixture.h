#pragma once

// A doctoral page drawn on the recording target as the print run draws it
// (宋体 11 pt, origin 1152, 576 twips, line width 6), read back in charW
// across from orgX and charH down from the frame's top: the origin after the
// title moved it three body heights (3 × 220 twips) down.
//
// Expected tables are typed from the forms in their own notation: a text
// centred in the cell x0-x1 at row y, a left text by its x, rules by their
// ends, separators by their x, top and length.

#include "../master/pagefixture.h"

namespace doctortest {

using namespace pagetest;

inline const QString XB = u"学历博士数据库"_s;

// Centred in x0-x1 at row y; the same for a value of the row.
inline Txt Cx(const QString &text, double x0, double x1, double y)
{
    return C(text, x0, x1 - x0, y);
}
inline Txt Vx(const QString &text, double x0, double x1, double y)
{
    return V(text, x0, x1 - x0, y);
}

struct DoctorFixture : PageFixture
{
    explicit DoctorFixture(const QString &table = u"XB200701"_s)
        : PageFixture(XB, table)
    {
        top = orgY + 3 * em11;
    }
};

// Texts whose top lies at row y (a quarter charH below it).
inline QList<Txt> atRow(const QList<Txt> &texts, double y)
{
    QList<Txt> out;
    for (const Txt &t : texts)
        if (near(t.y, y + 0.25))
            out.append(t);
    return out;
}

// Every line drawn once: no two lines with the same ends.
inline int duplicateLines(const QList<Ln> &lines)
{
    int dup = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        for (qsizetype j = i + 1; j < lines.size(); ++j)
            if (near(lines[i].x1, lines[j].x1) && near(lines[i].y1, lines[j].y1) && near(lines[i].x2, lines[j].x2)
                && near(lines[i].y2, lines[j].y2))
                ++dup;
    return dup;
}

} // namespace doctortest
