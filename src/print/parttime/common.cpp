/*
 * Holds two helpers shared by the part-time pages. One draws the footer with the student's number
 * and name and the page mark. The other gives a row pitch taken from the canvas's charH.
 */
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/parttime/parttimepages.h"

using namespace Qt::StringLiterals;

namespace parttime {

void footer(PageContext &page, DrawTarget &target, double y)
{
    PageCanvas &c = page.canvas;
    c.curY = y;
    c.curX = 0;
    const auto xh = page.record.part(u"xh"_s);
    const auto xm = page.record.part(u"xm"_s);
    // The identity is skipped on a blank form, but the page mark below still prints.
    if (!c.emptyForm && xh && xm)
        c.txtOutCenter(target, *xh + u' ' + *xm, 7 * c.charW);
    c.curX = 35 * double(c.charW);
    c.txtOutCenter(target, c.pageNum, 7 * c.charW);
}

LayoutOptions entryPitch(const PageContext &page)
{
    LayoutOptions o;
    // Only rowUnit is set; every other option keeps its default.
    o.rowUnit = page.canvas.charH;
    return o;
}

} // namespace parttime
