#pragma once

#include <span>

class DrawTarget;
struct LayoutStep;
struct PageContext;

// The pages of the master's degree dossier (academic and professional
// master; four of them also pages of the part-time dossier). Each draws one
// page on the target from the page context (canvas, student's row, shared
// state) with errors ignored, and is registered in the page registry under
// its own name. The page tables live beside them in this folder.

// Application form (一): personal and study data, resume, three opinion blocks.
void pageApplyMaster1(PageContext &page, DrawTarget &target, float lineWidth);
// Application form (二): research-results memo and the count table.
void pageApplyMaster2(PageContext &page, DrawTarget &target, float lineWidth);
// The academic master's cover.
void pageCoverMaster(PageContext &page, DrawTarget &target, float lineWidth);
// Supervisor's opinion on the thesis (part-time: speciality hszy, title dszw).
void pageTutorOpinion(PageContext &page, DrawTarget &target, float lineWidth);
// Academic review of the thesis (part-time: speciality hszy).
void pageAcademicReview(PageContext &page, DrawTarget &target, float lineWidth);
// Approval form (一): thesis data, reviewers, defence committee.
void pageApproveMaster1(PageContext &page, DrawTarget &target, float lineWidth);
// Approval form (二): committee resolution memo and the vote lines.
void pageApproveMaster2(PageContext &page, DrawTarget &target, float lineWidth);
// Approval form (三): signature grid and the sub-committee's vote blocks.
void pageApproveMaster3(PageContext &page, DrawTarget &target, float lineWidth);

// True when the page prints for the part-time master (gDBKind 同等学力硕士数据库).
bool isPartTimeKind(const PageContext &page);

// The count table under the research results (rules and rows from y 41, the
// remarks box to the frame's bottom), in the master's column names; a page of
// another kind runs it with its own names through LayoutOptions::columnFor.
std::span<const LayoutStep> researchCountTable();
