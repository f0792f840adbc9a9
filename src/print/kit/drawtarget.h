#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

// A surface that pages are drawn on: the printer, the print window's preview
// or, in tests, a recorder. Coordinates are in the target's own units (twips
// on the printer and the recorder, centimetres on the preview); text is
// placed by its top-left corner. Font sizes are in points, line widths in
// device dots (1/600 inch on the printer, pixels on the preview).
//
// The target keeps a current font, line width and position as the pages
// expect: a page sets them, measures, and draws at the current position.
class DrawTarget
{
public:
    enum class Kind { Printer, Preview, Recorder };

    virtual ~DrawTarget() = default;

    virtual Kind kind() const = 0;
    bool isPreview() const { return kind() == Kind::Preview; }

    QString fontName() const { return m_fontName; }
    void setFontName(const QString &name);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double points);
    bool fontBold() const { return m_bold; }
    void setFontBold(bool bold);
    bool fontUnderline() const { return m_underline; }
    void setFontUnderline(bool underline);

    // The sheet's orientation for the documents that start from now on (the
    // printer turns its paper; the preview and the recorder only note it).
    bool landscape() const { return m_landscape; }
    void setLandscape(bool landscape);

    double drawWidth() const { return m_drawWidth; }
    void setDrawWidth(double width) { m_drawWidth = width; }

    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    // Extent of a text in the current font, in target units. The height is
    // one em per line of the text (an empty text is one line high).
    virtual double textWidth(const QString &text) const = 0;
    double textHeight(const QString &text) const;

    // A straight line in the current line width.
    void line(double x1, double y1, double x2, double y2) { drawLine(x1, y1, x2, y2); }
    // Draws the text with its top-left corner at the current position, then
    // moves the position to the start of the next line.
    void print(const QString &text);

    // Printer: finishes the page; the next drawing starts a new one.
    // Recorder: logged. Preview: nothing.
    void newPage();
    // Printer: finishes the document. Recorder: logged. Preview: nothing.
    void endDoc();
    // Preview: clears the picture. Printer: nothing. Recorder: logged.
    void cls();

    // True once the target cannot draw any more (a printer that could not be
    // started or went away); what is drawn after that is lost.
    virtual bool failed() const { return false; }

    // One em of the current font in target units.
    double emSize() const { return m_fontSize * unitsPerPoint(); }

protected:
    DrawTarget();

    // Target units per typographic point (1/72 inch).
    virtual double unitsPerPoint() const = 0;
    virtual void drawText(double x, double y, const QString &text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void doNewPage() = 0;
    virtual void doEndDoc() = 0;
    virtual void doCls() = 0;
    virtual void fontChanged() {}
    virtual void orientationChanged() {}
    // Sets the orientation without notice (a target taking over its device's).
    void initLandscape(bool landscape) { m_landscape = landscape; }

private:
    QString m_fontName;
    double m_fontSize = 9;
    bool m_bold = false;
    bool m_underline = false;
    bool m_landscape = false;
    double m_drawWidth = 1;
    double m_currentX = 0;
    double m_currentY = 0;
};

// Text measuring and drawing in a real font, the same on every device: the
// font's design metrics scaled to the em, no hinting. Text is one em high, its
// baseline placed so that ascent and descent share that em in the font's own
// proportion. Used by the printer and the preview targets.
class DesignFont
{
public:
    DesignFont() = default;
    DesignFont(const QString &family, bool bold, bool underline);

    // Advance of the text in ems.
    double advance(const QString &text) const;
    // Baseline below the text's top, in ems.
    double baseline() const { return m_baseline; }
    // A font of the reference size; draw it scaled by em / referencePixels.
    const QFont &font() const { return m_font; }
    static constexpr int referencePixels = 1024;

private:
    QFont m_font;
    QFontMetricsF m_metrics{QFont()};
    double m_baseline = 0.86;
};
