// Approval form (一) of the part-time dossier: thesis data with the thesis
// period and workload, the three reviewers, the defence committee and the
// sub-committee's opinion on its composition. Each row closes with its rule.
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"
#include "print/parttime/parttimepages.h"

using namespace Qt::StringLiterals;

namespace {

const LayoutStep thesisRows[] = {
    row(0),
    text(4, label(u" 姓名 "_s)), cell(4),
    text(7, column(u"xm"_s)), cell(7),
    text(4, label(u" 专业 "_s)), cell(4),
    text(28, column(u"hszy"_s)),   // the cell ends at 42
    rule(0, 42, 2),

    row(2),
    text(8, label(u" 论文题目 "_s)), cell(8),
    text(34, column(u"sslwtm"_s)),
    rule(0, 42, 4),

    row(4),
    text(8, label(u"论文工作起止日期"_s)), cell(8),
    text(12, wholePeriod(u"lwqrq"_s, u"lwzrq"_s)), cell(12),
    text(8, label(u"论文工作量(月)"_s)), cell(8),
    text(2, column(u"lwgzl"_s)), cell(2),
    text(5, label(u" 论文类型 "_s)), cell(5),
    text(7, column(u"lwlx"_s)),
    rule(0, 42, 6),

    row(6),
    text(8, label(u" 论文主题词 "_s)), cell(8),
    text(34, column(u"lwztc"_s)),
    rule(0, 42, 8),
};

// A reviewer's or member's name, unit and title after the label column.
#define PERSON(name, unit, title)                                                   \
    text(4, column(name)), cell(4),                                                 \
    text(26, column(unit)), cell(26),                                               \
    text(8, column(title))

// 论文评阅人 down the column 0–4, one character a charH from y 9, each printed
// as its row opens.
const LayoutStep reviewers[] = {
    textAtY(0, 9, 4, label(u" 论 "_s)),
    row(8), cell(4),
    text(4, label(u"姓  名"_s)), cell(4),
    text(26, label(u"工   作   单   位"_s)), cell(26),
    text(8, label(u"职    称"_s)),
    rule(4, 42, 10),
    textAtY(0, 10, 4, label(u" 文 "_s)),
    row(10), cell(4), PERSON(u"lwpy1"_s, u"gzdw1"_s, u"zc1"_s),
    rule(4, 42, 12),
    textAtY(0, 11, 4, label(u" 评 "_s)),
    row(12), cell(4), PERSON(u"lwpy2"_s, u"gzdw2"_s, u"zc2"_s),
    rule(4, 42, 14),
    textAtY(0, 12, 4, label(u" 阅 "_s)),
    row(14), cell(4), PERSON(u"lwpy3"_s, u"gzdw3"_s, u"zc3"_s),
    rule(0, 42, 16),
    textAtY(0, 13, 4, label(u" 人 "_s)),
};

const LayoutStep committee[] = {
    row(16), text(2, label(u" 答 "_s)), cell(2), text(2, label(u"主席"_s)), cell(2),
    PERSON(u"dwhzx"_s, u"zxgzdw"_s, u"zxzc"_s),
    rule(2, 42, 18),
    row(18), text(2, label(u" 辩 "_s)), cell(2), cell(2),
    PERSON(u"dwhcy1"_s, u"cygzdw1"_s, u"cyzc1"_s),
    rule(4, 42, 20),
    row(20), text(2, label(u" 委 "_s)), cell(2), text(2, label(u" 委 "_s)), cell(2),
    PERSON(u"dwhcy2"_s, u"cygzdw2"_s, u"cyzc2"_s),
    rule(4, 42, 22),
    row(22), text(2, label(u" 员 "_s)), cell(2), cell(2),
    PERSON(u"dwhcy3"_s, u"cygzdw3"_s, u"cyzc3"_s),
    rule(4, 42, 24),
    row(24), text(2, label(u" 会 "_s)), cell(2), cell(2),
    PERSON(u"dwhcy4"_s, u"cygzdw4"_s, u"cyzc4"_s),
    rule(4, 42, 26),
    row(26), text(2, label(u" 组 "_s)), cell(2), text(2, label(u" 员 "_s)), cell(2),
    PERSON(u"dwhcy5"_s, u"cygzdw5"_s, u"cyzc5"_s),
    rule(4, 42, 28),
    row(28), text(2, label(u" 成 "_s)), cell(2), cell(2),
    PERSON(u"dwhcy6"_s, u"cygzdw6"_s, u"cyzc6"_s),
    rule(0, 42, 30),
};
#undef PERSON

// The label column's borders join into one line at x 4 from y 30 to 55.
const LayoutStep subCommittee[] = {
    row(30), cell(4),
    row(32), cell(4),
    row(34), text(4, label(u" 学位评 "_s)), cell(4),
    row(36), text(4, label(u" 定分委 "_s)), cell(4),
    row(38), text(4, label(u" 员会对 "_s)), cell(4),
    row(40), text(4, label(u" 答辩委 "_s)), cell(4),
    row(42), text(4, label(u" 员会组 "_s)), cell(4),
    row(44), text(4, label(u" 成意见 "_s)), cell(4),
    row(46), cell(4),
    row(48), cell(4),
    row(50), cell(4),
    text(40, label(u"学位评定分委员会(学科)主席签名： "_s)),   // centred on 24
    row(52), cellTall(4, 3),                                    // down to the frame's bottom
    text(68, label(u" 年    月    日"_s)),                        // centred on 38
};

} // namespace

void pageApprovePartTime1(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    c.openStandardPage(target, lineWidth, u" Halvenor非全日制在职人员申请硕士学位审批表(一) "_s);
    runLayout(page, target, thesisRows);
    runLayout(page, target, reviewers);
    runLayout(page, target, committee);
    runLayout(page, target, subCommittee);
    parttime::footer(page, target, PageCanvas::frameHeight * double(c.charH));
}

namespace {
const PageRegistration reg{u"pageApprovePartTime1"_s, u"非全日制在职人员申请硕士学位审批表(一)"_s,
                           u"同等学力硕士数据库"_s, pageApprovePartTime1};
}
