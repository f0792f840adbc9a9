// The two master's pages that print a memo text: the application form (二)
// with the research results and the count table, and the approval form (二)
// with the committee's resolution and the vote lines.
#include "data/appstate.h"
#include "data/kinds.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/master/masterpages.h"

using namespace Qt::StringLiterals;

bool isPartTimeKind(const PageContext &page)
{
    return getKindCode(page.state.gDBKind) == u"TS"_s;
}

namespace {

// ---- application form (二) --------------------------------------------------

const QString applyTitle = u" Halvenor硕士学位申请表(二) "_s;
const QString resultsHeading = u" 在 学 期 间 完 成 科 研 成 果 "_s;

// The memo stops above the count table.
const MemoBlock resultsMemo{MemoKind::Results, 1, 1.2, 41, u"pageApplyMaster2"_s};

// Count table: each row a rule, then its cells; the last cell is closed by the frame.
const LayoutStep countTable[] = {
    rule(0, 42, 41), row(41),
    text(10, label(u" 发 表 论 文 数 "_s)), cell(10),
    text(6, label(u" 国内刊物 "_s)), cell(6),
    text(2, column(u"gnkwfblws"_s)), cell(2),
    text(6, label(u" 国外刊物 "_s)), cell(6),
    text(2, column(u"gwkwfblws"_s)), cell(2),
    text(6, label(u" 国内会议 "_s)), cell(6),
    text(2, column(u"gnhylws"_s)), cell(2),
    text(6, label(u" 国外会议 "_s)), cell(6),
    text(2, column(u"gjhylws"_s)),

    rule(0, 42, 43), row(43),
    text(10, label(u" 被 SCI 收 录 数 "_s)), cell(10),
    text(6, column(u"scisls"_s)), cell(6),
    text(6, label(u" EI收录数 "_s)), cell(6),
    text(6, column(u"eisls"_s)), cell(6),
    text(8, label(u" ISTP收录数 "_s)), cell(8),
    text(6, column(u"istpsls"_s)),

    rule(0, 42, 45), row(45),
    text(10, label(u" 获国家级奖次数 "_s)), cell(10),
    text(6, label(u" 一 等 奖 "_s)), cell(6),
    text(2, column(u"gj1djcs"_s)), cell(2),
    text(6, label(u" 二 等 奖 "_s)), cell(6),
    text(2, column(u"gj2djcs"_s)), cell(2),
    text(6, label(u" 三 等 奖 "_s)), cell(6),
    text(2, column(u"gj3djcs"_s)), cell(2),
    text(6, label(u" 四 等 奖 "_s)), cell(6),
    text(2, column(u"gj4djcs"_s)),

    rule(0, 42, 47), row(47),
    text(10, label(u" 获省部级奖次数 "_s)), cell(10),
    text(6, label(u" 一 等 奖 "_s)), cell(6),
    text(2, column(u"sb1djcs"_s)), cell(2),
    text(6, label(u" 二 等 奖 "_s)), cell(6),
    text(2, column(u"sb2djcs"_s)), cell(2),
    text(6, label(u" 三 等 奖 "_s)), cell(6),
    text(2, column(u"sb3djcs"_s)), cell(2),   // x 34 to 42 stays one empty cell

    // Remarks box: the label column's border in three pieces.
    rule(0, 42, 49),
    row(49), text(3, label(u" 备 "_s)), cell(3),
    row(51), cell(3),
    row(53), text(3, label(u" 注 "_s)), cell(3),
};

// ---- approval form (二) ------------------------------------------------------

const QString approveTitle = u" Halvenor硕士学位审批表(二) "_s;
const QString approveTitlePartTime = u" Halvenor非全日制在职人员申请硕士学位审批表(二) "_s;

const LayoutStep resolutionHeading[] = {
    textAtY(0, 0, 18, label(u"答辩委员会对论文及答辩情况的评语："_s)),
    // Everything below is measured from the heading's y: the memo's first
    // line stands 1.2 below y 1.
    row(1),
};

// The memo stops above the date line: 26 lines.
const MemoBlock resolutionMemo{MemoKind::Resolution, 1, 1.2, 34, u"pageApproveMaster2"_s};

const LayoutStep voteBlock[] = {
    textAtY(0, 34, 68, label(u" 年    月    日"_s)),
    rule(0, 42, 36),
    textAtY(0, 38, 11, label(u"答辩委员会表决情况:"_s)),
    leftAt(2, 41, label(u"同意授予硕士学位        票"_s)),
    leftAt(2, 44, label(u"不同意授予硕士学位      票"_s)),
    leftAt(2, 47, label(u"弃            权       票"_s)),
};

} // namespace

std::span<const LayoutStep> researchCountTable()
{
    return countTable;
}

void pageApplyMaster2(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    target.setFontName(u"宋体"_s);
    c.openStandardPage(target, lineWidth, applyTitle);

    // Heading at the title's size; the memo starts two heading heights down.
    target.setFontSize(target.fontSize() + 3);
    c.charH = float(target.textHeight(u"在"_s));
    c.curX = 0;
    c.curY = 0;
    c.txtOutCenter(target, resultsHeading, PageCanvas::frameWidth * c.charW);
    c.curY += 2.0 * c.charH;
    target.setFontSize(target.fontSize() - 3);
    c.measure(target);
    target.line(c.orgX, c.orgY + c.curY, c.orgX + PageCanvas::frameWidth * double(c.charW), c.orgY + c.curY);

    printMemoBlock(page, target, resultsMemo);

    runLayout(page, target, countTable);
    c.standardFooter(target, page.record.text(u"xh"_s), page.record.text(u"xm"_s));
}

void pageApproveMaster2(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    c.openStandardPage(target, lineWidth, isPartTimeKind(page) ? approveTitlePartTime : approveTitle);
    runLayout(page, target, resolutionHeading);
    printMemoBlock(page, target, resolutionMemo);
    runLayout(page, target, voteBlock);
    c.standardFooter(target, page.record.text(u"xh"_s), page.record.text(u"xm"_s));
}

namespace {
const PageRegistration regApply{u"pageApplyMaster2"_s, u"硕士学位申请表(二)"_s, u"学历硕士数据库"_s,
                                pageApplyMaster2};
const PageRegistration regApprove{u"pageApproveMaster2"_s, u"硕士学位审批表(二)"_s, u"学历硕士数据库"_s,
                                  pageApproveMaster2};
}
