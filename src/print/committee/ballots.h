#pragma once

#include <QString>

class DrawTarget;
struct PageContext;

// The vote tickets, each drawn by one printer; the decision window and the
// college vote-ticket window call them with options that say what differs.
// Rows, page breaks and page numbers follow the ticket's page plan
// (src/print/committee/decisioncore.h); the students are the window's grid,
// each looked up by student number.

// The master's ballot: landscape, 25 students a page, one document with page
// breaks. When printing it sets its own origin (576, 0 twips).
struct MasterBallotOptions
{
    QString firstHalf;    // the term word of a "01" batch …
    QString secondHalf;   // … and of any other
    QString titleEnd;     // ends the first title line (faculty, sub-committee)
    QString dateLine;     // at x 50 under the title
    bool alwaysAll = false;   // printing prints every page whatever the all-records switch
};
void drawBallotMaster(PageContext &page, DrawTarget &target, float lineWidth, const MasterBallotOptions &o);

// The doctoral ballot: 33 candidates a page, every page a document of its own.
struct DoctorBallotOptions
{
    QString titleAbove;   // a first title line 1.2 rows above the title (empty: none)
    QString title;
    double dateX = 28;
    QString dateLine;
    bool alwaysAll = false;
};
void drawBallotDoctor(PageContext &page, DrawTarget &target, float lineWidth, const DoctorBallotOptions &o);

// The tally ticket: a head block on page one, 30 students there, 35 on page
// two and 36 on each later page; every page a document of its own. Printing
// prints every page.
struct TallyOptions
{
    QString heading;   // V: ends the first title line and fills the attendance sentence
};
void drawBallotTally(PageContext &page, DrawTarget &target, float lineWidth, const TallyOptions &o);

// The two lines of the tally's attendance sentence for a heading value.
std::pair<QString, QString> attendanceLines(const QString &heading);
