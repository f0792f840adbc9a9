#pragma once

#include "print/kit/drawtarget.h"

#include <QList>
#include <QString>

// A drawing target for tests: it draws nothing and logs every text with its
// position and font, every line with its width, and every page break,
// document end and clearing. Units are twips.
//
// Its default metrics are those of the documents' font, exact and without a
// font file: an em of 20 twips per point, a character that GBK writes in two
// bytes one em wide, any other half an em. With realFont it measures in the
// font the printer uses instead (design metrics, as the printer target).
class RecordingTarget : public DrawTarget
{
public:
    enum Metrics { IdealMetrics, RealFontMetrics };

    struct Entry
    {
        enum Type { Text, Line, NewPage, EndDoc, Clear };
        Type type = Text;
        // Text: the top-left corner in x, y. Line: from (x, y) to (x2, y2).
        double x = 0, y = 0, x2 = 0, y2 = 0;
        QString text;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        bool underline = false;
        double width = 0;    // the line's draw width; the text's measured width
        double height = 0;   // the text's measured height
        bool landscape = false;   // the target's orientation at the entry
    };

    explicit RecordingTarget(Metrics metrics = IdealMetrics);

    Kind kind() const override { return Kind::Recorder; }
    double textWidth(const QString &text) const override;

    const QList<Entry> &log() const { return m_log; }
    QList<Entry> texts() const;
    QList<Entry> lines() const;
    // The entries of page n (from 0; pages are separated by NewPage and EndDoc).
    QList<Entry> page(int n) const;
    int count(Entry::Type type) const;
    void clearLog() { m_log.clear(); }

protected:
    double unitsPerPoint() const override { return 20; }
    void drawText(double x, double y, const QString &text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void doNewPage() override;
    void doEndDoc() override;
    void doCls() override;
    void fontChanged() override { m_fontValid = false; }

private:
    Entry fontEntry(Entry::Type type) const;

    Metrics m_metrics;
    QList<Entry> m_log;
    mutable DesignFont m_font;
    mutable bool m_fontValid = false;
};
