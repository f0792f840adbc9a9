// Application form (三) of the part-time dossier: the research-results memo
// under its heading, then the count table and remarks box of the master's
// research-results page, read under the part-time column names.
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"
#include "print/master/masterpages.h"
#include "print/parttime/parttimepages.h"

using namespace Qt::StringLiterals;

namespace {

const LayoutStep heading[] = {
    textAtY(0, 0, 26, label(u" 申请人在所申请学位学科、专业领域完成科研成果情况："_s)),
    row(2),
};

// The memo's first line at y 2, each next 1.2 lower; it stops above the count
// table's rule at 41 (32 lines).
const MemoBlock resultsMemo{MemoKind::Results, 1, 1.2, 41, u"pageApplyPartTime3"_s, false};

LayoutOptions countColumns()
{
    LayoutOptions o;
    const std::pair<const char16_t *, const char16_t *> names[] = {
        {u"gnkwfblws", u"gnkwlws"}, {u"gwkwfblws", u"gwkwlws"}, {u"scisls", u"sci"}, {u"eisls", u"ei"},
        {u"istpsls", u"istp"},      {u"gj1djcs", u"gj1"},       {u"gj2djcs", u"gj2"}, {u"gj3djcs", u"gj3"},
        {u"gj4djcs", u"gj4"},       {u"sb1djcs", u"sb1"},       {u"sb2djcs", u"sb2"}, {u"sb3djcs", u"sb3"},
    };
    for (const auto &[master, partTime] : names)
        o.columnFor.insert(QString::fromUtf16(master), QString::fromUtf16(partTime));
    return o;
}

} // namespace

void pageApplyPartTime3(PageContext &page, DrawTarget &target, float lineWidth)
{
    static const LayoutOptions columns = countColumns();
    PageCanvas &c = page.canvas;
    c.openStandardPage(target, lineWidth, u" Halvenor非全日制在职人员硕士学位申请表(三) "_s);
    runLayout(page, target, heading);
    printMemoBlock(page, target, resultsMemo);
    runLayout(page, target, researchCountTable(), columns);
    parttime::footer(page, target, PageCanvas::frameHeight * double(c.charH));
}

namespace {
const PageRegistration reg{u"pageApplyPartTime3"_s, u"非全日制在职人员硕士学位申请表(三)"_s, u"同等学力硕士数据库"_s,
                           pageApplyPartTime3};
}
