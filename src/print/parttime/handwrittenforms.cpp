// The two application forms of the part-time dossier that are filled in by
// hand: (二), the employer's assessment and opinion, and (四), the
// qualification review. Both print no value of the row but the footer's.
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"
#include "print/parttime/parttimepages.h"

using namespace Qt::StringLiterals;

namespace {

const QString dateLine = u" 年    月    日"_s;

// ---- application form (二) --------------------------------------------------

const LayoutStep employerBody[] = {
    textAtY(0, 0, 42, label(u"申请人所在单位对其政治思想、工作表现、业务能力及学术水平的评语"_s)),
    rule(0, 42, 2),
    textAtY(25, 28, 7, label(u"负责人签字："_s)),
    textAtY(0, 30, 68, label(dateLine)),   // centred on 34
    rule(0, 42, 32),
    textAtY(0, 32, 18, label(u"申请人所在单位对其申请学位意见:"_s)),
    textAtY(0, 50, 20, label(u"      单位(人事)公章:"_s)),
    textAt(25, 7, label(u"负责人签字:"_s)),
    textAtY(0, 52, 68, label(dateLine)),
};

// ---- application form (四) --------------------------------------------------
// Rows of 2.5 charH; a single character "at y v" moves half a row off its
// row's top and back. Every border is 2.5 charH tall.

constexpr double k = 2.5;
#define SEP(n) cellTall(n, k)

const LayoutStep reviewBlock[] = {
    row(0),
    SEP(4),
    textAtY(4, 1.25, 4, label(u"审"_s)), moveTo(4, 0),
    SEP(4),
    text(8, label(u"姓     名"_s)), SEP(8),
    text(8, label(u"职     称"_s)), SEP(8),
    text(18, label(u"  所   在   单   位   "_s)),
    rule(8, 42, 2.5),

    row(2.5),
    SEP(4), text(4, label(u"查"_s)), SEP(4), SEP(8), SEP(8),
    rule(8, 42, 5),

    row(5),
    text(4, label(u"资"_s)), SEP(4),
    textAtY(4, 3.75, 4, label(u"小"_s)), moveTo(4, 5),
    text(4, label(u"组"_s)), SEP(4), SEP(8), SEP(8),
    rule(8, 42, 7.5),

    row(7.5),
    SEP(4),
    textAtY(4, 6.25, 4, label(u"名"_s)), moveTo(4, 7.5),
    text(4, label(u"单"_s)), SEP(4), SEP(8), SEP(8),
    rule(4, 42, 10),

    row(10),
    text(4, label(u"格"_s)), SEP(4), SEP(4),
    text(11, label(u" 是否同意接受申请:"_s)),

    row(12.5), SEP(4), text(4, label(u"审"_s)), SEP(4),
    row(15), text(4, label(u"审"_s)), SEP(4), SEP(4),
    row(17.5), SEP(4), text(4, label(u"查"_s)), SEP(4),
    row(20), text(4, label(u"查"_s)), SEP(4), SEP(4),
    row(22.5), SEP(4), text(4, label(u"意"_s)), SEP(4),
    row(25), SEP(4), SEP(4),
    row(27.5), SEP(4), text(4, label(u"见"_s)), SEP(4),
    moveTo(26), text(6, label(u"组长签字："_s)),
    row(30), SEP(4), SEP(4),
    moveTo(0), text(72, label(dateLine)),   // centred on 36
    rule(0, 42, 32.5),
};

const LayoutStep subCommitteeBlock[] = {
    lineStep(4, 32.5, 4, 55),   // down to the frame's bottom
    moveTo(4, 32.5), text(11, label(u" 是否同意接受申请:"_s)),
    textAtY(0, 35, 4, label(u"学"_s)),
    textAtY(0, 36.25, 4, label(u"位"_s)),
    textAtY(0, 37.5, 4, label(u"评"_s)),
    textAtY(0, 38.75, 4, label(u"定"_s)),
    textAtY(0, 40, 4, label(u"分"_s)),
    textAtY(0, 41.25, 4, label(u"委"_s)),
    textAtY(0, 42.5, 4, label(u"员"_s)),
    textAtY(0, 43.75, 4, label(u"会"_s)),
    textAtY(0, 45, 4, label(u"审"_s)),
    textAtY(0, 46.25, 4, label(u"查"_s)),
    textAtY(0, 47.5, 4, label(u"意"_s)),
    textAtY(0, 48.75, 4, label(u"见"_s)),
    textAtY(16, 50, 9, label(u"学位评定分委员会(学科)主席签字(盖章):"_s)),   // centred on 20.5
    textAtY(0, 51.25, 72, label(dateLine)),                                   // centred on 36
};

#undef SEP

} // namespace

void pageApplyPartTime2(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    c.openStandardPage(target, lineWidth, u" Halvenor非全日制在职人员硕士学位申请表(二) "_s);
    runLayout(page, target, employerBody);
    parttime::footer(page, target, PageCanvas::frameHeight * double(c.charH));
}

void pageApplyPartTime4(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    const LayoutOptions pitch = parttime::entryPitch(page);
    c.openStandardPage(target, lineWidth, u" Halvenor非全日制在职人员硕士学位申请表(四) "_s);
    runLayout(page, target, reviewBlock, pitch);
    runLayout(page, target, subCommitteeBlock, pitch);
    // The last date line's y plus 3.75.
    parttime::footer(page, target, 55 * pitch.rowUnit);
}

namespace {
const PageRegistration reg2{u"pageApplyPartTime2"_s, u"非全日制在职人员硕士学位申请表(二)"_s, u"同等学力硕士数据库"_s,
                            pageApplyPartTime2};
const PageRegistration reg4{u"pageApplyPartTime4"_s, u"非全日制在职人员硕士学位申请表(四)"_s, u"同等学力硕士数据库"_s,
                            pageApplyPartTime4};
}
