#include "print/kit/pagecanvas.h"

#include "print/kit/drawtarget.h"

using namespace Qt::StringLiterals;

namespace {
const QString unitChar = u"在"_s;
}

void PageCanvas::measure(DrawTarget &target)
{
    charW = float(target.textWidth(unitChar));
    charH = float(target.textHeight(unitChar));
}

void PageCanvas::textAt(DrawTarget &target, double x, const QString &text) const
{
    target.setCurrentX(x);
    target.setCurrentY(orgY + curY + charH / 4.0);
    target.print(text);
}

void PageCanvas::txtOutCenter(DrawTarget &target, const QString &text, float cellW) const
{
    textAt(target, orgX + curX + (cellW - target.textWidth(text)) / 2, text);
}

void PageCanvas::txtOutLeft(DrawTarget &target, const QString &text, float) const
{
    textAt(target, orgX + curX, text);
}

void PageCanvas::txtOutIndent(DrawTarget &target, const QString &text, float) const
{
    textAt(target, orgX + curX + charW / 2.0, text);
}

void PageCanvas::txtOutRight(DrawTarget &target, const QString &text, float cellW) const
{
    textAt(target, orgX + curX + cellW - target.textWidth(text) - charW / 2.0, text);
}

void PageCanvas::txtOutV(DrawTarget &p, const QString &hz, float jg) const
{
    for (qsizetype i = 1; i <= hz.size(); ++i) {
        const QString ch = hz.mid(i - 1, 1);
        p.setCurrentX(orgX + curX - p.textWidth(ch) / 2);
        p.setCurrentY(orgY + curY + double(i) * jg - jg / 2.0);
        p.print(ch);
    }
}

void PageCanvas::nextCell(DrawTarget &target, qint16 n)
{
    nextCellTall(target, n, 2);
}

void PageCanvas::nextCellTall(DrawTarget &target, qint16 n, double k)
{
    curX += n * double(charW);
    target.line(orgX + curX, orgY + curY, orgX + curX, orgY + curY + k * charH);
}

void PageCanvas::frameLines(DrawTarget &target, int height) const
{
    const double left = orgX;
    const double top = orgY;
    const double right = orgX + frameWidth * double(charW);
    const double bottom = orgY + height * double(charH);
    target.line(left, top, left, bottom);
    target.line(left, top, right, top);
    target.line(right, top, right, bottom);
    target.line(left, bottom, right, bottom);
}

void PageCanvas::openStandardPage(DrawTarget &target, float lineWidth, const QString &title,
                                  TitleShift shift)
{
    curX = 0;
    curY = 0;
    target.setDrawWidth(2.0 * lineWidth);

    target.setFontSize(target.fontSize() + 3);
    charH = float(target.textHeight(unitChar));
    txtOutCenter(target, title, frameWidth * charW);
    target.setFontSize(target.fontSize() - 3);

    if (shift == TitleShift::Doctoral) {
        measure(target);
        orgY += 3.0 * charH;
    } else {
        orgY += 2.0 * charH;
        measure(target);
    }

    frameLines(target, frameHeight);
    target.setDrawWidth(lineWidth);
}

void PageCanvas::standardFooter(DrawTarget &target, const std::optional<QString> &xh,
                                const std::optional<QString> &xm)
{
    curY = frameHeight * double(charH);
    curX = 0;
    if (!emptyForm && xh && xm)
        txtOutCenter(target, *xh + u' ' + *xm, 7 * charW);
    curX = 35 * double(charW);
    txtOutCenter(target, pageNum, 7 * charW);
}

void PageCanvas::noteFooter(DrawTarget &target, const QString &note)
{
    curY = frameHeight * double(charH);
    curX = 0;
    txtOutCenter(target, note, 20 * charW);
    curX = 35 * double(charW);
    txtOutCenter(target, pageNum, 7 * charW);
}

void PageCanvas::coverOutline(DrawTarget &target, float lineWidth) const
{
    if (!target.isPreview())
        return;
    const double width = target.drawWidth();
    target.setDrawWidth(2.0 * lineWidth);
    frameLines(target, coverHeight);
    target.setDrawWidth(width);
}

QString PageCanvas::pageMark(int page)
{
    return u"\u2014 "_s + QString::number(page) + u" \u2014"_s;
}
