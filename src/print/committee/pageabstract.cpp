// The doctoral thesis abstract for the degree committee: heading, thesis
// title, a sketch of the author and the abstract file's lines as stored.
#include "data/appstate.h"
#include "data/memopaths.h"
#include "data/textfile.h"
#include "print/committee/committeepages.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kSeparator = u"END CN"_s;

QString value(const PageRecord &r, const QString &column, LayoutText::Form form = LayoutText::Form::AsStored)
{
    const auto v = r.text(column);
    return v ? dateText(*v, form) : QString();
}

// The abstract file's lines; none when there is no file or it cannot be read.
QStringList abstractLines(const PageContext &page)
{
    const auto xh = page.record.text(u"xh"_s);
    if (!xh)
        return {};
    const auto path = memoFilePath(page.state.folder, MemoKind::Abstract, page.state.gTable, QString(), *xh);
    if (!path)
        return {};
    const QString file = findFileIgnoringCase(*path);
    if (!QFileInfo(file).isFile())
        return {};
    bool ok = true;
    const QStringList lines = readTextLines(file, &ok);
    return ok ? lines : QStringList();
}

} // namespace

double sheetFootRows()
{
    // A4 is 16838 twips high; the page starts 576 twips down and keeps as much
    // free at the foot. A row of the 11-point font is 220 twips.
    return (16838.0 - 2 * 576.0) / 220.0;
}

void pageAbstract(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    const PageRecord &r = page.record;
    const bool blank = c.emptyForm;
    const double b = std::round(target.fontSize());
    c.curX = 0;
    c.curY = 0;
    const double cw = c.charW;   // measured at the base size by the caller
    const double ch = c.charH;

    if (target.isPreview()) {
        target.setDrawWidth(2.0 * lineWidth);
        target.line(c.orgX, c.orgY, c.orgX, c.orgY + 58 * ch);
        target.line(c.orgX, c.orgY, c.orgX + 42 * cw, c.orgY);
        target.line(c.orgX + 42 * cw, c.orgY, c.orgX + 42 * cw, c.orgY + 58 * ch);
        target.line(c.orgX, c.orgY + 58 * ch, c.orgX + 42 * cw, c.orgY + 58 * ch);
    }
    target.setDrawWidth(lineWidth);
    c.curY = 2 * ch;

    target.setFontSize(b + 5);
    c.charH = float(target.textHeight(u"在"_s));
    target.setFontBold(true);
    c.txtOutCenter(target, u" 博士学位论文中文摘要 "_s, float(42 * cw));

    target.setFontSize(b + 3);
    c.measure(target);
    const double h3 = c.charH;
    const QString sketchA = value(r, u"xm"_s) + u"，"_s + value(r, u"xb"_s) + u"，"_s
                            + value(r, u"Csrq"_s, LayoutText::Form::YearMonth) + u"生，"_s
                            + value(r, u"Rxny"_s, LayoutText::Form::YearWord) + u"从师于"_s + value(r, u"dsxm"_s)
                            + u"教授，"_s;
    const QString sketchB = u"于"_s + value(r, u"Hbxwrq"_s, LayoutText::Form::YearMonth) + u"毕业于Halvenor"_s
                            + value(r, u"Hbzymc"_s) + u","_s;
    const QString sketchC = u"并获"_s + value(r, u"Hbml"_s) + u"博士学位。"_s;

    c.curX = 0;
    c.curY += 2 * h3;
    c.txtOutCenter(target, u"论文题目:"_s, 5 * c.charW);
    target.setFontBold(false);
    c.curX = 5 * double(c.charW);
    if (!blank)
        c.txtOutIndent(target, value(r, u"Bslwtm"_s));

    c.curX = 0;
    c.curY += h3;
    target.setFontBold(true);
    c.txtOutCenter(target, u"作者简介:"_s, 5 * c.charW);
    target.setFontBold(false);
    c.curX = 5 * double(c.charW);
    if (!blank)
        c.txtOutIndent(target, sketchA);

    // Lines B and C start a tenth of the target's unit in, not a charW.
    c.curX = 0.1;
    c.curY += h3;
    if (!blank)
        c.txtOutIndent(target, sketchB);
    c.curX = 0.1;
    c.curY += h3;
    if (!blank)
        c.txtOutCenter(target, sketchC, 9 * c.charW);

    c.curX = 0;
    c.curY += h3;
    target.setFontBold(true);
    c.txtOutCenter(target, u"中文摘要:"_s, 5 * c.charW);
    c.curY += h3;

    target.setFontSize(b);
    target.setFontBold(false);
    c.measure(target);

    // A blank form prints no text of the student.
    const QStringList lines = blank ? QStringList() : abstractLines(page);
    if (lines.isEmpty())
        return;
    // The text stops at the foot of the printed sheet; the preview shows the same lines.
    const double foot = sheetFootRows() * double(c.charH);
    for (const QString &line : lines) {
        if (c.curY + c.charH > foot) {
            page.reportCut(u"pageAbstract"_s);
            break;
        }
        c.curX = 1 * double(c.charW);
        if (line != kSeparator)
            c.txtOutIndent(target, line);
        c.curY += c.charH;
    }
}

namespace {
const PageRegistration reg{u"pageAbstract"_s, u"博士学位论文中文摘要"_s, u"学历博士数据库"_s, pageAbstract, false,
                           PrintForm{false, 864, 576}};
}
