// The two doctoral pages that are a head over handwriting areas: the
// supervisor's opinion on the dissertation and the political appraisal.
#include "print/doctor/doctorpages.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"

using namespace Qt::StringLiterals;

namespace {

const QString dateLine = u" 年    月    日"_s;

// ---- supervisor's opinion ---------------------------------------------------

const QString opinionTitle = u" Halvenor指导教师对博士学位论文审议意见 "_s;

// Three head rows under full-width rules; the supervisor row places all six
// items from x 0, so each stands centred on half its cell's width.
const LayoutStep opinionHead[] = {
    row(0),
    text(6, label(u" 论文题目: "_s)),
    leftAt(7, 0, column(u"bslwtm"_s)),
    rule(0, 42, 2),

    row(2),
    text(6, label(u" 作者姓名: "_s)),
    textAt(6, 10, column(u"xm"_s)),
    textAt(16, 4, label(u" 专业: "_s)),
    leftAt(20, 2, column(u"hbzymc"_s)),
    rule(0, 42, 4),

    row(4),
    text(8, label(u" 指导教师姓名: "_s)),
    text(19, column(u"dsxm"_s)),
    text(26, label(u" 职称: "_s)),
    text(34, column(u"dszc"_s)),
    text(44, label(u" 所在单位: "_s)),
    text(66, column(u"dsdw"_s)),
    rule(0, 42, 6),

    row(6), text(17, label(u" 对论文的工作过程介绍和学术评语: "_s)),
    row(42), text(16, label(u" 对论文是否达到学位标准的意见 "_s)),
    row(50), text(44, label(u" 签 名："_s)),
    row(52), text(72, label(dateLine)),
};

// ---- political appraisal ----------------------------------------------------

const QString appraisalTitle = u" 在学期间政治思想鉴定 "_s;

const LayoutStep appraisal[] = {
    row(0),
    text(6, label(u"博士生姓名"_s)), cell(6),
    text(8, column(u"xm"_s)), cell(8),
    text(6, label(u" 所在单位 "_s)), cell(6),
    text(22, column(u"szdw"_s)),
    rule(0, 42, 2),

    row(2), text(15, label(u"博士生在学期间政治思想表现:"_s)),
    row(48), text(44, label(u" 负责人签名："_s)),
    row(50), text(44, label(u" 总支公章：  "_s)),
    row(52), text(72, label(dateLine)),
};

} // namespace

void pageTutorOpinionDoctor(PageContext &page, DrawTarget &target, float lineWidth)
{
    openDoctorPage(page, target, lineWidth, opinionTitle);
    runLayout(page, target, opinionHead);
    page.canvas.noteFooter(target, u"注：必须用钢笔填写，如纸不够另加附页"_s);
}

void pagePoliticalAppraisal(PageContext &page, DrawTarget &target, float lineWidth)
{
    openDoctorPage(page, target, lineWidth, appraisalTitle);
    runLayout(page, target, appraisal);
    doctorFooter(page, target);
}

namespace {
const PageRegistration regOpinion{u"pageTutorOpinionDoctor"_s, u"指导教师对博士学位论文审议意见"_s, doctorKind,
                                  pageTutorOpinionDoctor};
const PageRegistration regAppraisal{u"pagePoliticalAppraisal"_s, u"在学期间政治思想鉴定"_s, doctorKind,
                                    pagePoliticalAppraisal};
}
