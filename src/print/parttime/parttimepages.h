#pragma once

#include "print/kit/pagelayout.h"

#include <QString>

class DrawTarget;
struct PageContext;

// The pages of the part-time in-service master's dossier (同等学力硕士数据库)
// and the cover it shares with the professional master's dossier. Each draws
// one page on the target from the page context with errors ignored and is
// registered in the page registry under its own name. The framed pages are
// step tables for the layout interpreter, kept beside them in this folder.

// 第一页: application form (一), personal data and the resume grid.
void pageApplyPartTime1(PageContext &page, DrawTarget &target, float lineWidth);
// 第二页: application form (二), the employer's assessment and opinion.
void pageApplyPartTime2(PageContext &page, DrawTarget &target, float lineWidth);
// 第三页: application form (三), research-results memo and the count table.
void pageApplyPartTime3(PageContext &page, DrawTarget &target, float lineWidth);
// 第四页: application form (四), the qualification review.
void pageApplyPartTime4(PageContext &page, DrawTarget &target, float lineWidth);
// 第五、六、八、九页: the master's pages, which print their part-time variant.
void pageTutorOpinionPartTime(PageContext &page, DrawTarget &target, float lineWidth);
void pageAcademicReviewPartTime(PageContext &page, DrawTarget &target, float lineWidth);
void pageApprovePartTime2(PageContext &page, DrawTarget &target, float lineWidth);
void pageApprovePartTime3(PageContext &page, DrawTarget &target, float lineWidth);
// 第七页: approval form (一), thesis data, reviewers and defence committee.
void pageApprovePartTime1(PageContext &page, DrawTarget &target, float lineWidth);
// 封面 of the part-time and of the professional master's dossier.
void pageCoverProfPartTime(PageContext &page, DrawTarget &target, float lineWidth);

namespace parttime {

// The footer at y (target units): the student's number and name (a NULL
// part as empty text; left out on a blank form or when the row lacks either
// column or there is no row), then the page mark in 35–42.
void footer(PageContext &page, DrawTarget &target, double y);

// The options of a page whose rows step by charH as the page found it on
// entry (the print window's body-font measure), before its title.
LayoutOptions entryPitch(const PageContext &page);

} // namespace parttime
