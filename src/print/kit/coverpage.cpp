/*
 * Draws a dossier cover from a CoverConfig. dossierCover fills in the shared texts and fill-in
 * lines, a page may then change fields such as topY or dateLifted, and printCover lays everything
 * out from top to bottom. printCover moves curY down the page and changes the font size by offsets
 * from the size it found on entry. At each new size it sets charH to the measured height of one
 * character, so the steps that follow measure in that unit. Record values are skipped on a blank
 * form, and at the end the font size goes back to the rounded entry size.
 */
#include "print/kit/coverpage.h"

#include "data/textutil.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString unitChar = u"在"_s;

// Moves the font size to base + offset, by the difference to where it stands.
void sizeTo(DrawTarget &target, int &current, int offset)
{
    // current holds the offset already applied. From 0, a call with 6 adds 6; a later call with 2
    // then adds −4, leaving base + 2.
    target.setFontSize(target.fontSize() + (offset - current));
    current = offset;
}

} // namespace

QString coverDateText(const PageContext &page)
{
    // The blank date keeps the year and month spacing, so the underlined cell keeps its width.
    if (page.canvas.emptyForm || !page.date.isValid())
        return u"          年     月  "_s;
    return u"       "_s + QString::number(page.date.year()) + u"年"_s + QString::number(page.date.month())
           + u"月       "_s;
}

CoverConfig dossierCover(const QString &subtitle, const DossierCoverColumns &columns)
{
    CoverConfig c;
    c.university = u" Halvenor "_s;
    c.subtitles = {{subtitle, true}};
    // The third field is the trimmed flag: only the major's value is trimmed of blanks.
    c.lines = {
        {u"申    请    人    姓    名                           "_s, u"xm"_s, false},
        {u"申   请   学   位   专  业                           "_s, columns.major, true},
        {u"研      究      方      向                           "_s, columns.direction, false},
        {u"申 请 人 所 在 培 养 单 位                           "_s, columns.unit, false},
    };
    c.dateLine = true;
    c.dateLabel = u"填      表      日      期                           "_s;
    c.office = u" Halvenor学位办公室制 "_s;
    return c;
}

void printCover(PageContext &page, DrawTarget &target, float lineWidth, const CoverConfig &config)
{
    PageCanvas &c = page.canvas;
    const double entrySize = target.fontSize();
    int offset = 0;
    const double width = PageCanvas::frameWidth * double(c.charW);

    c.curX = 0;
    c.curY = 0;
    target.setDrawWidth(2.0 * lineWidth);
    c.coverOutline(target, lineWidth);
    target.setDrawWidth(lineWidth);

    // University line.
    c.curY += config.topY * double(c.charH);
    sizeTo(target, offset, config.universitySize);
    // The topY advance above still used the canvas's earlier charH; from here charH is the
    // university-size height t.
    const double t = target.textHeight(unitChar);
    c.charH = float(t);
    target.setFontBold(true);
    const QString entryFont = target.fontName();
    target.setFontName(u"隶书"_s);
    c.txtOutCenter(target, config.university, float(width));

    // Subtitles, charH still T.
    c.curY += 2 * t;
    target.setFontName(entryFont);
    sizeTo(target, offset, config.subtitleSize);
    for (qsizetype i = 0; i < config.subtitles.size(); ++i) {
        const CoverSubtitle &s = config.subtitles.at(i);
        if (i > 0)
            c.curY += t;
        c.curX = 0;
        // A subtitle is hidden on a blank form unless it is marked for blank forms.
        if (s.onBlankForm || !c.emptyForm)
            c.txtOutCenter(target, s.text, float(width));
    }
    c.curY += config.bodyShiftT * t;
    target.setFontBold(false);

    // Fill-in lines at base + bodySize.
    sizeTo(target, offset, config.bodySize);
    const double l = target.textHeight(unitChar);
    c.charH = float(l);
    c.curY += config.firstLineL * l;
    // A run of underlined spaces draws the fill-in rule. The value is then centred over the same
    // cellW.
    const QString blanks(config.underlineBlanks, u' ');
    const float cellW = float(config.valueW * c.charW);
    for (const CoverLine &line : config.lines) {
        c.curX = 0;
        c.txtOutCenter(target, line.label, float(width));
        target.setFontUnderline(true);
        c.curX = config.valueX * double(c.charW) + c.orgX;
        c.txtOutCenter(target, blanks, cellW);
        target.setFontUnderline(false);
        // The value is drawn liftL·l above its rule. The pitch is added from that lifted position,
        // so each line moves curY down by (pitchL − liftL)·l in total.
        c.curY -= config.liftL * l;
        if (!c.emptyForm) {
            // A column the record lacks yields nothing, and the underline stays empty.
            if (const auto v = page.record.text(line.column))
                c.txtOutCenter(target, line.trimmed ? trimBlanks(*v) : *v, cellW);
        }
        c.curX = 0;
        c.curY += config.pitchL * l;
    }
    if (config.dateLine) {
        c.curX = 0;
        c.txtOutCenter(target, config.dateLabel, float(width));
        target.setFontUnderline(true);
        c.curX = config.valueX * double(c.charW) + c.orgX;
        // If the date is not lifted, it sits on its own line's height, on its rule.
        if (config.dateLifted)
            c.curY -= config.liftL * l;
        c.txtOutCenter(target, coverDateText(page), cellW);
        target.setFontUnderline(false);
    }

    // Office line.
    sizeTo(target, offset, config.officeSize);
    c.curX = 0;
    // The gap is measured in the body unit l; charH is measured again at the office size only
    // after that.
    c.curY += config.officeGapL * l;
    c.charH = float(target.textHeight(unitChar));
    target.setFontBold(true);
    c.txtOutCenter(target, config.office, float(width));
    target.setFontBold(false);

    target.setFontSize(std::round(entrySize));
}
