#pragma once

#include <QString>

class DrawTarget;
class PageRecord;
struct PageContext;

// The two pages of the doctoral degree review list, drawn for the print
// window's current student (registered under these names, printed from
// 576/576 twips). Page one: personal data, the master's degree, the thesis,
// reviewers, peer experts and the defence committee. Page two: the counts of
// papers and prizes, the research results and the committee's resolution
// (memo files named with the kind code "XB" whatever the kind) and the vote
// block with the committee's size.
void pageReviewList1(PageContext &page, DrawTarget &target, float lineWidth);
void pageReviewList2(PageContext &page, DrawTarget &target, float lineWidth);

// The defence committee's size as printed (" 7"): 7 when member 6 has a
// title, else 6 for member 5, 5 for member 4, 4 for member 3, else 3; a NULL
// or missing title counts as empty. Empty when there is no student row.
QString reviewCommitteeSize(const PageRecord &record);
