// Approval form (三) of the master's dossier: the defence committee's
// signature grid (one chair box, seven member boxes), its opinion block, and
// the sub-committee's discipline and division blocks with the vote figures.
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/master/masterpages.h"

using namespace Qt::StringLiterals;

namespace {

const QString title = u" Halvenor硕士学位审批表（三） "_s;
const QString titlePartTime = u" Halvenor非全日制在职人员硕士学位审批表(三) "_s;

// Grid rows of 3 charH; a label half a row down is followed by a move back to
// the row's top, where the borders start.
const LayoutStep signatureGrid[] = {
    textAtY(0, 0, 42, label(u" 答 辩 委 员 会 成 员 签 名 "_s)),
    rule(0, 42, 2),

    textAtY(0, 2.5, 4, label(u"主席"_s)),
    moveTo(0, 2), cellTall(4, 3), cellTall(17, 3),
    textAtY(21, 2.5, 4, label(u" 委 "_s)),
    moveTo(21, 2), cellTall(4, 3),
    rule(0, 21, 5), rule(25, 42, 5),

    textAtY(0, 5.5, 4, label(u" 委 "_s)),
    moveTo(0, 5), cellTall(4, 3), cellTall(17, 3), cellTall(4, 3),
    rule(4, 21, 8), rule(25, 42, 8),

    moveTo(0, 8), cellTall(4, 3), cellTall(17, 3), cellTall(4, 3),
    rule(4, 21, 11), rule(25, 42, 11),

    textAtY(0, 11, 4, label(u" 员 "_s)),
    cellTall(4, 3), cellTall(17, 3),
    textAtY(21, 11, 4, label(u" 员 "_s)),
    cellTall(4, 3),
    rule(0, 42, 14),
};

const LayoutStep committeeOpinion[] = {
    textAtY(0, 14, 16, label(u"答辩委员会对授予学位的意见："_s)),
    textAtY(24, 26, 5, label(u"答辩委员会主席签名:"_s)),
    textAtY(30, 28, 12, label(u"年   月   日"_s)),
    rule(0, 42, 30),
};

// Both blocks print the same five figures; the division block lies 12 lower,
// its signature and date 12.5.
const LayoutStep disciplineBlock[] = {
    textAtY(0, 30, 20, label(u"学位评定分委员会(学科)对授予学位的意见"_s)),
    leftAt(2, 32, voteFigure(u"委    员   "_s, 0)),
    leftAt(14, 32, label(u"人"_s)),
    leftAt(2, 33.5, voteFigure(u"出席会议   "_s, 1)),
    leftAt(14, 33.5, label(u"人"_s)),
    leftAt(2, 35, voteFigure(u"同意授予硕士学位   "_s, 2)),
    leftAt(18, 35, label(u"票"_s)),
    leftAt(2, 36.5, voteFigure(u"不同意授予硕士学位 "_s, 3)),
    leftAt(18, 36.5, label(u"票"_s)),
    leftAt(2, 38, voteFigure(u"弃             权 "_s, 4)),
    leftAt(18, 38, label(u"票"_s)),
    textAtY(29, 39, 5, label(u"主席签名:"_s)),
    textAtY(30, 40.5, 12, label(u"年   月   日"_s)),
    rule(0, 42, 42),   // at its own height, not the running row's
};

const LayoutStep divisionBlock[] = {
    textAtY(0, 42, 20, label(u"学位评定分委员会(学部)对授予学位的意见"_s)),
    leftAt(2, 44, voteFigure(u"委    员   "_s, 0)),
    leftAt(14, 44, label(u"人"_s)),
    leftAt(2, 45.5, voteFigure(u"出席会议   "_s, 1)),
    leftAt(14, 45.5, label(u"人"_s)),
    leftAt(2, 47, voteFigure(u"同意授予硕士学位   "_s, 2)),
    leftAt(18, 47, label(u"票"_s)),
    leftAt(2, 48.5, voteFigure(u"不同意授予硕士学位 "_s, 3)),
    leftAt(18, 48.5, label(u"票"_s)),
    leftAt(2, 50, voteFigure(u"弃             权 "_s, 4)),
    leftAt(18, 50, label(u"票"_s)),
    textAtY(29, 51.5, 5, label(u"主席签名:"_s)),
    textAtY(30, 53, 12, label(u"年   月   日"_s)),
};

} // namespace

void pageApproveMaster3(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    c.openStandardPage(target, lineWidth, isPartTimeKind(page) ? titlePartTime : title);
    runLayout(page, target, signatureGrid);
    runLayout(page, target, committeeOpinion);
    runLayout(page, target, disciplineBlock);
    runLayout(page, target, divisionBlock);
    c.standardFooter(target, page.record.text(u"xh"_s), page.record.text(u"xm"_s));
}

namespace {
const PageRegistration reg{u"pageApproveMaster3"_s, u"硕士学位审批表（三）"_s, u"学历硕士数据库"_s,
                           pageApproveMaster3};
}
