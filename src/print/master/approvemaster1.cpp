// Approval form (一) of the master's dossier: thesis data, the three
// reviewers, the defence committee and the sub-committee's opinion block.
// Rows lay their cells from x 0 as on the application form (一).
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/master/masterpages.h"

using namespace Qt::StringLiterals;

namespace {

const QString title = u" Halvenor硕士学位审批表（一） "_s;

const LayoutStep thesisRows[] = {
    row(0),
    text(7, label(u"研究生姓名"_s)), cell(7),
    text(7, column(u"xm"_s)), cell(7),
    text(5, label(u"所学专业"_s)), cell(5),
    text(25, column(u"hsxwzymc"_s)),   // the cell is 23 wide
    rule(0, 42, 2),

    row(2),
    text(7, label(u"学位论文题目"_s)), cell(7),
    text(34, column(u"sslwtm"_s)),     // the cell is 35 wide
    rule(0, 42, 4),

    row(4),
    text(8, label(u"学位论文主题词"_s)), cell(8),
    text(35, column(u"lwztc"_s)),      // the cell is 34 wide
    rule(0, 42, 6),

    row(6),
    text(8, label(u"论文工作起止日期"_s)), cell(8),
    text(15, period(u"lwqsrq"_s, u"lwzsrq"_s)), cell(14),   // the cell is 14 wide
    text(5, label(u"论文类型"_s)), cell(5),
    text(14, column(u"lwlx"_s)),       // the cell is 15 wide
    rule(0, 42, 8),

    row(8),
    text(8, label(u"论文选题来源"_s)), cell(8),
    text(34, column(u"lwxtly"_s)),
    rule(0, 42, 10),
};

// A reviewer's row after the label column: name, unit, title.
#define REVIEWER(y, name, unit, title)                                              \
    row(y), cell(4),                                                                \
    text(4, column(name)), cell(4),                                                 \
    text(26, column(unit)), cell(26),                                               \
    text(8, column(title))

const LayoutStep reviewers[] = {
    textAtY(0, 11, 4, label(u"论"_s)),
    textAtY(0, 12, 4, label(u"文"_s)),
    textAtY(0, 13, 4, label(u"评"_s)),
    textAtY(0, 14, 4, label(u"阅"_s)),
    textAtY(0, 15, 4, label(u"人"_s)),

    row(10), cell(4),
    text(4, label(u"姓  名"_s)), cell(4),
    text(26, label(u"工   作   单   位"_s)), cell(26),
    text(8, label(u"职    称"_s)),
    rule(4, 42, 12),
    REVIEWER(12, u"lwpy1"_s, u"gzdw1"_s, u"zc1"_s), rule(4, 42, 14),
    REVIEWER(14, u"lwpy2"_s, u"gzdw2"_s, u"zc2"_s), rule(4, 42, 16),
    REVIEWER(16, u"lwpy3"_s, u"gzdw3"_s, u"zc3"_s), rule(0, 42, 18),
};
#undef REVIEWER

// One committee row after its two label cells: name, unit, title.
#define MEMBER(name, unit, title)                                                   \
    text(4, column(name)), cell(4),                                                 \
    text(26, column(unit)), cell(26),                                               \
    text(8, column(title))

const LayoutStep committee[] = {
    row(18), text(2, label(u"答"_s)), cell(2), text(2, label(u"主席"_s)), cell(2),
    MEMBER(u"dwhzx"_s, u"zxgzdw"_s, u"zxzc"_s),
    rule(2, 42, 20),
    row(20), text(2, label(u"辩"_s)), cell(2), cell(2),
    MEMBER(u"dwhcy1"_s, u"cygzdw1"_s, u"cyzc1"_s),
    rule(4, 42, 22),
    row(22), text(2, label(u"委"_s)), cell(2), text(2, label(u"委"_s)), cell(2),
    MEMBER(u"dwhcy2"_s, u"cygzdw2"_s, u"cyzc2"_s),
    rule(4, 42, 24),
    row(24), text(2, label(u"员"_s)), cell(2), cell(2),
    MEMBER(u"dwhcy3"_s, u"cygzdw3"_s, u"cyzc3"_s),
    rule(4, 42, 26),
    row(26), text(2, label(u"会"_s)), cell(2), cell(2),
    MEMBER(u"dwhcy4"_s, u"cygzdw4"_s, u"cyzc4"_s),
    rule(4, 42, 28),
    row(28), text(2, label(u"组"_s)), cell(2), text(2, label(u"员"_s)), cell(2),
    MEMBER(u"dwhcy5"_s, u"cygzdw5"_s, u"cyzc5"_s),
    rule(4, 42, 30),
    row(30), text(2, label(u"成"_s)), cell(2), cell(2),
    MEMBER(u"dwhcy6"_s, u"cygzdw6"_s, u"cyzc6"_s),
    rule(0, 42, 32),
};
#undef MEMBER

const LayoutStep subCommittee[] = {
    row(32), cell(4),
    row(34), text(4, label(u"学科学"_s)), cell(4),
    row(36), text(4, label(u"位评定"_s)), cell(4),
    row(38), text(4, label(u"分委员"_s)), cell(4),
    row(40), text(4, label(u"会对答"_s)), cell(4),
    row(42), text(4, label(u"辩委员"_s)), cell(4),
    row(44), text(4, label(u"会组成"_s)), cell(4),
    row(46), text(4, label(u"的意见"_s)), cell(4),
    row(48), cell(4),
    row(50), cell(4),
    textAtY(9, 50, 18, label(u" 学位评定分委员会(学科)主席签名： "_s)),
    row(52), cellTall(4, 3),   // down to the frame's bottom
    textAtY(4, 52, 68, label(u" 年    月    日"_s)),
};

} // namespace

void pageApproveMaster1(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    c.openStandardPage(target, lineWidth, title);
    runLayout(page, target, thesisRows);
    runLayout(page, target, reviewers);
    runLayout(page, target, committee);
    runLayout(page, target, subCommittee);
    c.standardFooter(target, page.record.text(u"xh"_s), page.record.text(u"xm"_s));
}

namespace {
const PageRegistration reg{u"pageApproveMaster1"_s, u"硕士学位审批表（一）"_s, u"学历硕士数据库"_s,
                           pageApproveMaster1};
}
