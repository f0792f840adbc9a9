// Pages 5, 6, 8 and 9 of the part-time dossier are the master's pages, which
// choose their part-time title, kind code and columns by gDBKind.
#include "print/kit/pageregistry.h"
#include "print/master/masterpages.h"
#include "print/parttime/parttimepages.h"

using namespace Qt::StringLiterals;

// Passes its arguments unchanged to pageTutorOpinion. Nothing is set here, so the part-time output
// depends entirely on gDBKind in the page context when the master's page runs.
void pageTutorOpinionPartTime(PageContext &page, DrawTarget &target, float lineWidth)
{
    pageTutorOpinion(page, target, lineWidth);
}

void pageAcademicReviewPartTime(PageContext &page, DrawTarget &target, float lineWidth)
{
    pageAcademicReview(page, target, lineWidth);
}

// Like the other wrappers, adds no drawing of its own. Its only role is to make pageApproveMaster2
// reachable from the registry under a part-time name.
void pageApprovePartTime2(PageContext &page, DrawTarget &target, float lineWidth)
{
    pageApproveMaster2(page, target, lineWidth);
}

void pageApprovePartTime3(PageContext &page, DrawTarget &target, float lineWidth)
{
    pageApproveMaster3(page, target, lineWidth);
}

namespace {
// The four registrations below list the wrappers under 同等学力硕士数据库, each under the wrapper's own
// name. The registry then offers the master's pages for the part-time kind as well.
const PageRegistration regTutor{u"pageTutorOpinionPartTime"_s, u"指导教师对硕士学位论文审议意见"_s, u"同等学力硕士数据库"_s,
                                pageTutorOpinionPartTime};
const PageRegistration regReview{u"pageAcademicReviewPartTime"_s, u"硕士学位论文学术评议书"_s, u"同等学力硕士数据库"_s,
                                 pageAcademicReviewPartTime};
const PageRegistration regApprove2{u"pageApprovePartTime2"_s, u"非全日制在职人员申请硕士学位审批表(二)"_s,
                                   u"同等学力硕士数据库"_s, pageApprovePartTime2};
const PageRegistration regApprove3{u"pageApprovePartTime3"_s, u"非全日制在职人员硕士学位审批表(三)"_s,
                                   u"同等学力硕士数据库"_s, pageApprovePartTime3};
}
