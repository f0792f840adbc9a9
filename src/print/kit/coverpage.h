#pragma once

#include <QList>
#include <QString>

class DrawTarget;
struct PageContext;

// The covers of the degree materials: one routine, one configuration per
// cover. A cover has no title row, frame or footer and no page mark; on the
// preview only it outlines the sheet (42 charW by 58 charH). From the top:
//
//   - the university line in "隶书", bold, at base + universitySize, at
//     topY charH (the entry charH);
//   - the subtitle lines, bold, at base + subtitleSize, the first 2 T below
//     the university line (T: the height of "在" at base + universitySize),
//     each next one T lower; a line may be left out on a blank form;
//   - then curY moves bodyShiftT × T, and the fill-in block starts
//     firstLineL × L lower (L: the height of "在" at base + bodySize);
//   - each fill-in line: the label (its trailing blanks push it clear of the
//     value cell) centred over 42 charW; underlined, a run of blanks centred
//     in the value cell, which lies valueX charW + orgX right of the origin
//     (the origin counted twice, so the underlines clear the labels); the
//     value liftL × L higher, not underlined, left out on a blank form; the
//     next line pitchL − liftL below (2.8 L with pitch 3 and lift 0.2);
//   - optionally the date line: its label, then the date text itself
//     underlined in the value cell (lifted by liftL when dateLifted), from the
//     page context's date, or the blank date on a blank form;
//   - the office line, bold, at base + officeSize, officeGapL × L below the
//     last line's position, with charH measured at that size.
//
// Each height is measured into charH when its size is set (T, L, then the
// office size), so every text stands a quarter of its own height below its y.
// Font sizes move relative to the current size and the entry size is set back
// as a whole number of points at the end. charW is never measured again;
// charH is left measured at base + officeSize, so a page drawn after a cover
// measures both units first.
struct CoverLine
{
    QString label;        // with its trailing blanks
    QString column;       // the value's column
    bool trimmed = false; // blanks around the value removed
};

struct CoverSubtitle
{
    QString text;
    bool onBlankForm = true;   // printed on a blank form too
};

struct CoverConfig
{
    double topY = 6;             // charH
    int universitySize = 15;     // points above the base size
    QString university;
    int subtitleSize = 11;
    QList<CoverSubtitle> subtitles;
    double bodyShiftT = 0;       // T moved after the subtitles
    int bodySize = 1;
    double firstLineL = 18;      // L from the subtitle y to the first fill-in line
    QList<CoverLine> lines;
    double valueX = 20;          // charW, plus orgX
    double valueW = 12;          // charW
    int underlineBlanks = 23;
    double pitchL = 3;
    double liftL = 0.2;
    bool dateLine = false;
    QString dateLabel;
    bool dateLifted = true;
    int officeSize = 6;
    double officeGapL = 8;
    QString office;
};

// The date text of a cover's date line: "       2007年6月       ", or on a
// blank form "          年     月  ".
QString coverDateText(const PageContext &page);

void printCover(PageContext &page, DrawTarget &target, float lineWidth, const CoverConfig &config);

// The columns of a full-time degree dossier cover's fill-in lines after the name.
struct DossierCoverColumns
{
    QString major;       // 申请学位专业, trimmed
    QString direction;   // 研究方向
    QString unit;        // 申请人所在培养单位
};

// The cover of a full-time degree dossier (the academic master's and the
// doctor's): the university line, `subtitle`, the name, major, research
// direction and unit lines, the date line and the office line. The caller
// sets what its own cover does otherwise.
CoverConfig dossierCover(const QString &subtitle, const DossierCoverColumns &columns);
