// Approval form (二) of the doctor's dossier: four rows of thesis data and,
// below the heading, the defence committee's resolution memo down to the
// frame's bottom. Its footer stands half a row lower than the other pages'.
#include "data/memopaths.h"
#include "print/doctor/doctorpages.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"

using namespace Qt::StringLiterals;

namespace {

const QString title = u" Halvenor博士学位审批表(二) "_s;

LayoutStep sep(int n)
{
    return cellTall(n, 1.5);
}

// Rows of 1.5 charH, each closed by a full-width rule.
const LayoutStep thesisRows[] = {
    row(0),
    text(9, label(u"论  文  题  目"_s)), sep(9),
    text(33, column(u"bslwtm"_s)),
    rule(0, 42, 1.5),

    row(1.5),
    text(9, label(u"论 文 主 题 词"_s)), sep(9),
    text(33, column(u"lwztc"_s)),
    rule(0, 42, 3),

    row(3),
    text(9, label(u"论文工作起止日期"_s)), sep(9),
    text(10, column(u"lwqzrq"_s)), sep(10),
    text(5, label(u"论文类型"_s)), sep(5),
    text(9, column(u"lwlx"_s)), sep(9),
    text(5, label(u"论文字数"_s)), sep(5),
    text(4, column(u"lwzs"_s)),
    rule(0, 42, 4.5),

    row(4.5),
    text(9, label(u"论文选题来源"_s)), sep(9),
    text(33, column(u"lwxtly"_s)),
    rule(0, 42, 6),

    row(6), text(17, label(u"答辩委员会对论文及答辩情况的评语"_s)),
    row(7),   // the memo's first line 1.2 charH below
};

// Lines wholly inside the frame: 38 of them.
const MemoBlock resolutionMemo{MemoKind::Resolution, 1, 1.2, 55, u"pageApproveDoctor2"_s, true, u"XB"_s};

} // namespace

void pageApproveDoctor2(PageContext &page, DrawTarget &target, float lineWidth)
{
    openDoctorPage(page, target, lineWidth, title);
    runLayout(page, target, thesisRows);
    printMemoBlock(page, target, resolutionMemo);
    doctorFooter(page, target, 55.5);
}

namespace {
const PageRegistration reg{u"pageApproveDoctor2"_s, u"博士学位审批表(二)"_s, doctorKind, pageApproveDoctor2};
}
