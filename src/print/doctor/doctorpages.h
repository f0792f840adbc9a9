#pragma once

#include <QString>

class DrawTarget;
struct PageContext;

// The pages of the academic doctor's dossier (学历博士数据库): seven numbered
// forms, the cover and the peer-review summary. Each draws one page on the
// target from the page context (canvas, student's row, shared state) with
// errors ignored, and is registered in the page registry under its own name.
// The page tables live beside them in this folder.

inline const QString doctorKind = QStringLiteral("学历博士数据库");

// Application form (一): personal data, studies, earlier degrees, resume grid.
void pageApplyDoctor1(PageContext &page, DrawTarget &target, float lineWidth);
// Application form (二): research counts, research-results memo, three opinion blocks.
void pageApplyDoctor2(PageContext &page, DrawTarget &target, float lineWidth);
// Supervisor's opinion on the dissertation: a head over handwriting areas.
void pageTutorOpinionDoctor(PageContext &page, DrawTarget &target, float lineWidth);
// Approval form (一): reviewers, peer experts, defence committee.
void pageApproveDoctor1(PageContext &page, DrawTarget &target, float lineWidth);
// Approval form (二): thesis data and the committee's resolution memo.
void pageApproveDoctor2(PageContext &page, DrawTarget &target, float lineWidth);
// Approval form (三): defence votes and the sub-committee's figures.
void pageApproveDoctor3(PageContext &page, DrawTarget &target, float lineWidth);
// The ten peer experts of the dissertation (on no page list).
void pagePeerReviewSummary(PageContext &page, DrawTarget &target, float lineWidth);
// Political appraisal: a head over the handwriting area.
void pagePoliticalAppraisal(PageContext &page, DrawTarget &target, float lineWidth);
// The dossier's cover.
void pageCoverDoctor(PageContext &page, DrawTarget &target, float lineWidth);

// Opens a doctoral page: title 3 points larger over the frame, units measured
// again in the body font, origin moved down three body lines, the frame.
void openDoctorPage(PageContext &page, DrawTarget &target, float lineWidth, const QString &title);
// The footer at row y: the student's number, a blank and the name centred in
// 0-7 (not on a blank form; a NULL part as empty text, nothing when the row
// lacks either column), and the page mark centred in 35-42.
void doctorFooter(PageContext &page, DrawTarget &target, double y = 55);
