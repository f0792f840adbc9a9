#pragma once

#include "data/database.h"

#include <QString>
#include <QStringList>

#include <optional>

class DrawTarget;
struct AppState;
struct PageContext;

// The page printers of the decision window (registered under these names).
void pageDecision(PageContext &page, DrawTarget &target, float lineWidth);
void pageAbstract(PageContext &page, DrawTarget &target, float lineWidth);
void pageDegreeList(PageContext &page, DrawTarget &target, float lineWidth);

// Year and half of a batch table: the batch code's (the last six
// characters') first four characters, and `first` when its characters 5 and
// 6 are "01", else `second`.
QString batchYear(const QString &table);
QString batchHalf(const QString &table, const QString &first, const QString &second);

// The foot of the printed sheet for the pages printed from the top of an A4
// portrait sheet at 11 pt: rows of 11-point charH below the page origin.
double sheetFootRows();

// One student after the other, looked up by student number in the current
// batch table over a connection of the page's own, with one prepared
// statement. Columns the table lacks read as empty. Where a student has
// several rows, the first by `orderBy` (when the table has that column) counts.
class StudentLookup
{
public:
    StudentLookup(const AppState &state, const QStringList &columns, const QString &orderBy = QString());
    // Steps to the student; false when the student is not there or the table
    // cannot be read (a list then ends).
    bool find(const QString &xh);
    // Column i of the student found ("" for NULL).
    QString text(int i) const;

private:
    Database m_db;
    std::optional<DbQuery> m_query;
};
