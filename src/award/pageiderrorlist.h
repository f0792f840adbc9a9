#pragma once

#include "award/idcheck.h"

#include <QList>
#include <QStringList>

class DrawTarget;
struct PageContext;
struct RuledList;

// The printed list of wrong identity-card numbers ("身份证有误学生名单"):
// the identity check's result grid, 26 students a page, in landscape.

// The list's configuration of the ruled list, without rows: student number,
// name, birth date, identity number, unit, major, reason (the grid's columns
// 1 to 7), the table 63 charW wide.
const RuledList &idErrorList();

// The grid row of a wrong student: " n", xh, xm, the birth date in the
// program's date form, the identity number as stored, unit, major, reason.
QStringList idErrorGridRow(int number, const IdCheckRow &row);

// The page printer: the rows of the window's grid (WindowChoices::gridRows,
// columns 0 to 7). A caller that hands student numbers in place of grid
// rows (the developer tools) gets one row per student, with the values and
// the reason the check of the current table gives for a wrong number.
void pageIdErrorList(PageContext &page, DrawTarget &target, float lineWidth);
