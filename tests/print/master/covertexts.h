#pragma once

// The cover pages' texts as the cover tests expect them: each text with its
// place in twips from the origin, size and style, and the check of a
// recording target's texts against them in order.
#include "pagefixture.h"

namespace pagetest {

struct CoverText
{
    QString text;
    double x, y;   // twips from the origin
    double size;
    bool bold = false;
    bool underline = false;
    QString font = u"宋体"_s;
};

// Centred over w twips from x a; width at the size in points.
inline double centred(const QString &text, double a, double w, double size)
{
    return a + (w - ansiWidth(text) * size * 10) / 2;
}

inline void expectCover(const RecordingTarget &target, const QList<CoverText> &want)
{
    const QList<Entry> drawn = target.texts();
    ASSERT_EQ(drawn.size(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i) {
        const CoverText &w = want.at(i);
        const Entry &d = drawn.at(i);
        SCOPED_TRACE("text " + std::to_string(i) + " '" + w.text.toStdString() + "'");
        EXPECT_EQ(d.text, w.text);
        EXPECT_NEAR(d.x - orgX, w.x, 1e-6);
        EXPECT_NEAR(d.y - orgY, w.y, 1e-6);
        EXPECT_EQ(d.fontSize, w.size);
        EXPECT_EQ(d.bold, w.bold);
        EXPECT_EQ(d.underline, w.underline);
        EXPECT_EQ(d.fontName, w.font);
    }
}

} // namespace pagetest
