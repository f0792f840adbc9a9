#pragma once

#include <QString>

#include <optional>

class DrawTarget;

// The page canvas of a print window: the layout units, the page origin and
// the current cell, with the routines that place text in the cell and close
// it with a border. Every position on a page is a multiple of charW across
// and charH down from the origin; positions are in the target's units.
class PageCanvas
{
public:
    float charW = 0;       // width of "在" in the target's current font
    float charH = 0;       // height of "在" in the target's current font
    double orgX = 0;       // page origin on the target
    double orgY = 0;
    double curX = 0;       // top-left corner of the current cell, from the origin
    double curY = 0;
    bool emptyForm = false;   // blank form: no value from the student's record
    QString pageNum;          // page mark of the footer, "— 1 —"; empty until set
    QString profDegreeType;   // type of the last professional master's cover drawn; empty until one

    // Measures charW and charH in the target's current font.
    void measure(DrawTarget &target);

    // Text in the current cell, its top a quarter charH below the row's top.
    // Centred in a cell cellW wide (a wider text runs over both borders):
    void txtOutCenter(DrawTarget &target, const QString &text, float cellW) const;
    // At the cell's left edge (cellW is not used):
    void txtOutLeft(DrawTarget &target, const QString &text, float cellW = 0) const;
    // Half a character in from the left edge (cellW is not used):
    void txtOutIndent(DrawTarget &target, const QString &text, float cellW = 0) const;
    // Ending half a character before the right edge of a cell cellW wide:
    void txtOutRight(DrawTarget &target, const QString &text, float cellW) const;
    // One character below the other, each centred on x = curX, character i
    // (from 1) with its top at curY + i × jg − jg / 2.
    void txtOutV(DrawTarget &p, const QString &hz, float jg) const;

    // Moves n charW right and draws the border closing the cell left behind,
    // 2 charH long (nextCellTall: k charH long).
    void nextCell(DrawTarget &target, qint16 n);
    void nextCellTall(DrawTarget &target, qint16 n, double k);

    // The standard page frame of the degree materials.
    enum class TitleShift {
        Standard,   // origin moved down by two title heights
        Doctoral,   // units measured first, origin moved down by three base heights
    };
    static constexpr int frameWidth = 42;    // in charW
    static constexpr int frameHeight = 55;   // in charH
    static constexpr int coverHeight = 58;   // the cover's outline on the preview, in charH

    // Opens a page: title at FontSize + 3 centred over the frame, origin moved,
    // units measured again in the base font, the outer frame at twice the line
    // width, then the line width for the body. The base font's charW must be
    // measured when it is called.
    void openStandardPage(DrawTarget &target, float lineWidth, const QString &title,
                          TitleShift shift = TitleShift::Standard);
    // The footer under the frame: the student's number and name (left out on a
    // blank form, or when either could not be read) and the page mark.
    void standardFooter(DrawTarget &target, const std::optional<QString> &xh,
                        const std::optional<QString> &xm);
    // The footer of the handwritten forms: a note in place of number and name.
    void noteFooter(DrawTarget &target, const QString &note);
    // The outline of a cover, on the preview only: 42 charW by 58 charH from
    // the origin at twice the line width.
    void coverOutline(DrawTarget &target, float lineWidth) const;

    // "— n —" with em dashes (U+2014).
    static QString pageMark(int page);

private:
    void textAt(DrawTarget &target, double x, const QString &text) const;
    void frameLines(DrawTarget &target, int height) const;
};
