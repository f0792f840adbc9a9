// The master's and doctoral vote tickets and the vote tally ticket, with the
// decision window's and the college window's options.
#include "print/committee/ballots.h"

#include "data/appstate.h"
#include "print/committee/committeepages.h"
#include "print/committee/decisioncore.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pageregistry.h"

using namespace Qt::StringLiterals;

namespace {

// Prefixes a space to the number: 7 gives " 7".
QString numberText(int n)
{
    return u' ' + QString::number(n);
}

// Draws with the canvas in charW / charH from the origin.
struct Pen
{
    PageCanvas &c;
    DrawTarget &t;

    // Positions are in character cells and do not include the origin. For example, at(2, 1.5) with
    // charW 120 sets curX to 240 and curY to 1.5 × charH. line() instead adds orgX/orgY itself.
    void at(double x, double y)
    {
        c.curX = x * double(c.charW);
        c.curY = y * double(c.charH);
    }
    void center(double x, double y, double w, const QString &text)
    {
        at(x, y);
        c.txtOutCenter(t, text, float(w * c.charW));
    }
    void indent(double x, double y, const QString &text)
    {
        at(x, y);
        c.txtOutIndent(t, text);
    }
    void right(double x, double y, double w, const QString &text)
    {
        at(x, y);
        c.txtOutRight(t, text, float(w * c.charW));
    }
    void line(double x1, double y1, double x2, double y2)
    {
        t.line(c.orgX + x1 * c.charW, c.orgY + y1 * c.charH, c.orgX + x2 * c.charW, c.orgY + y2 * c.charH);
    }
    // A frame drawn as left side, top, right side, bottom.
    void frame(double x1, double y1, double x2, double y2)
    {
        line(x1, y1, x1, y2);
        line(x1, y1, x2, y1);
        line(x2, y1, x2, y2);
        line(x1, y2, x2, y2);
    }
};

// Which students a call draws: indices [from, to) of the grid's students and
// the plan page of each; the page shown alone when not printing everything.
struct Range
{
    // A half-open range: from is the first student index drawn, and to is one past the last.
    int from = 0;
    int to = 0;
    int chosenPage = 0;
};

// With printAll the range is every student. Otherwise it is the chosen page's rows clamped to the
// list. For example, a page starting at row 25 with 25 rows and 30 students gives [25, 30). A
// chosen page past the end gives an empty range.
Range rowsToDraw(const PagePlan &plan, const WindowChoices &w, bool printAll)
{
    const int n = int(w.students.size());
    Range r;
    // A negative pageIndex is treated as page 0.
    r.chosenPage = qMax(0, w.pageIndex);
    if (printAll) {
        r.from = 0;
        r.to = n;
    } else {
        r.from = qMin(n, plan.firstRow(r.chosenPage));
        r.to = qMin(n, r.from + plan.rowsOn(r.chosenPage));
    }
    return r;
}

// The plan page of student index r.
int pageOfRow(const PagePlan &plan, int r)
{
    // Walks forward until the next page starts beyond r, so it relies on firstRow rising from page
    // to page. With first rows 0, 25, 50, row 30 gives page 1.
    int p = 0;
    while (plan.firstRow(p + 1) <= r)
        ++p;
    return p;
}

struct BallotKind
{
    QString dbKind;
    QString major;        // the kind's major column
    QString masterWord;   // master's ballot: the kind in the title
    QString tallyWord;    // tally: the degree in the title
};

// Looked up by the exact database kind string held in the program state.
const BallotKind kKinds[] = {
    {u"学历硕士数据库"_s, u"hsxwzymc"_s, u"(学历硕士)"_s, u"硕士"_s},
    {u"专业硕士数据库"_s, u"hsxwzymc"_s, u"(专业硕士)"_s, u"专业硕士"_s},
    {u"同等学力硕士数据库"_s, u"hszy"_s, u"(同等学力)"_s, u"硕士"_s},
    {u"学历博士数据库"_s, u"hbzymc"_s, QString(), u"博士"_s},
};

// An unknown kind yields a static empty entry, so the titles carry no kind word and the major
// column is an empty name.
const BallotKind &ballotKind(const QString &dbKind)
{
    static const BallotKind none;
    for (const BallotKind &k : kKinds)
        if (k.dbKind == dbKind)
            return k;
    return none;
}

// ---- master's ballot --------------------------------------------------------------

const QString kMasterNote1 = u"注：1.若同意授予本页内全体申请者硕士学位,请在后面黑括弧内画“○”，若全不同意,则请画“×”。"_s
                             + QString(31, u' ') + u"【"_s + QString(5, u' ') + u"】"_s;
const QString kMasterNote2 =
    u"2.若同意授予本页内部分申请者硕士学位,请在表决票中的“是否同意授予硕士学位”一栏内画出明确标记。同意画“○”，不同意画“×”，"_s;
const QString kMasterNote3 = u"不画则视为不同意。"_s;
const QString kMasterNote4 = u"3.必须用钢笔填写。4.表决票必须盖有学位评定委员会办公室公章。"_s;

// x and w are measured in character cells from the page origin.
struct Column
{
    double x;
    double w;
    QString header;
};

// These columns cover cells 0 to 63; cells 63 to 69 hold the agreement column, which masterHead
// draws separately.
const Column kMasterColumns[] = {
    {0, 3, u"序号"_s},
    {3, 5, u"姓 名"_s},
    {8, 5, u"导师姓名"_s},
    {13, 32, u"硕  士  论  文  题  目"_s},
    {45, 18, u"专      业"_s},
};

// The font size changes by +2, −3, +1, a net change of zero. Each page head therefore starts from
// the same size and later pages do not drift.
void masterHead(Pen &p, float lineWidth, const QString &title1, const QString &title2, const QString &date)
{
    DrawTarget &t = p.t;
    t.setFontBold(true);
    t.setFontSize(t.fontSize() + 2);
    p.center(0, 0, 58, title1);
    p.center(0, 1.3, 58, title2);
    t.setFontSize(t.fontSize() - 3);
    t.setFontBold(false);
    p.indent(50, 1.3, date);
    t.setFontSize(t.fontSize() + 1);
    t.setDrawWidth(2.0 * lineWidth);
    // The outer frame is drawn at double width; the width is then set back for the inner rules.
    p.frame(0, 3, 69, 43);
    t.setDrawWidth(lineWidth);
    for (const Column &col : kMasterColumns) {
        p.center(col.x, 3.5, col.w, col.header);
        p.line(col.x + col.w, 3, col.x + col.w, 43);
    }
    p.center(63, 3, 6, u"是否同意授"_s);
    p.center(63, 4, 6, u"予硕士学位"_s);
    // Rules at 5.5, 7, …, 41.5 plus the frame bottom at 43 give 25 row strips. The first student's
    // text is placed at y 5.5.
    for (int k = 0; k < 25; ++k)
        p.line(0, 5.5 + 1.5 * k, 69, 5.5 + 1.5 * k);
}

void masterFoot(Pen &p, int number)
{
    p.right(0, 48, 68, numberText(number));
    p.indent(0, 43, kMasterNote1);
    p.indent(2, 44.5, kMasterNote2);
    p.indent(3, 46, kMasterNote3);
    p.indent(2, 47.5, kMasterNote4);
}

// ---- doctoral ballot --------------------------------------------------------------

const QString kDoctorNotes[6] = {
    u"注：1.若同意授予本页内全体申请者博士学位,请在下面黑括弧内画“○”，若全不同意,"_s,
    u"则请画“×”。"_s + QString(44, u' ') + u"【"_s + QString(5, u' ') + u"】"_s,
    u"2.若同意授予本页内部分申请者博士学位,请在表决票中的“是否同意授予博士学位”"_s,
    u"一栏内画出明确标记。同意画“○”，不同意画“×”，不画则视为不同意。"_s,
    u"3.必须用钢笔填写。"_s,
    u"4.表决票必须盖有学位评定委员会办公室公章。"_s,
};
// The (x, y) cell position of each note line, in the same order as kDoctorNotes.
const double kDoctorNoteAt[6][2] = {{0, 55}, {3, 56.5}, {2, 58}, {3, 59.5}, {2, 61}, {2, 62.5}};

const Column kDoctorColumns[] = {
    {0, 3, u"序号"_s},
    {3, 5, u"姓 名"_s},
    {8, 5, u"导师姓名"_s},
    {13, 24, u"专      业"_s},
};

// The optional titleAbove goes 1.2 rows above the title. As in masterHead, the font size changes
// add up to zero.
void doctorHead(Pen &p, float lineWidth, const DoctorBallotOptions &o)
{
    DrawTarget &t = p.t;
    t.setFontBold(true);
    t.setFontSize(t.fontSize() + 2);
    if (!o.titleAbove.isEmpty())
        p.center(0, -1.2, 42, o.titleAbove);
    p.center(0, 0, 42, o.title);
    t.setFontSize(t.fontSize() - 3);
    t.setFontBold(false);
    p.indent(o.dateX, 1.5, o.dateLine);
    t.setFontSize(t.fontSize() + 1);
    t.setDrawWidth(2.0 * lineWidth);
    p.frame(0, 3, 42, 55);
    t.setDrawWidth(lineWidth);
    for (const Column &col : kDoctorColumns) {
        p.center(col.x, 3.5, col.w, col.header);
        p.line(col.x + col.w, 3, col.x + col.w, 55);
    }
    p.center(37, 3, 5, u"是否同意授"_s);
    p.center(37, 4, 5, u"予博士学位"_s);
    // Rules from 5.5 to 53.5 plus the frame bottom at 55 give 33 row strips.
    for (int k = 0; k < 33; ++k)
        p.line(0, 5.5 + 1.5 * k, 42, 5.5 + 1.5 * k);
}

void doctorFoot(Pen &p, int number)
{
    p.right(0, 62, 42, numberText(number));
    for (int i = 0; i < 6; ++i)
        p.indent(kDoctorNoteAt[i][0], kDoctorNoteAt[i][1], kDoctorNotes[i]);
}

// ---- tally --------------------------------------------------------------------------

const QString kTallyNote = u"注：表决统计票必须加盖学位评定委员会办公室公章方为有效。"_s;

// top sets where the table starts and rows sets how many rules follow the two-line header. The
// frame and the column dividers always run down to row 63.
void tallyTable(Pen &p, float lineWidth, double top, int rows)
{
    DrawTarget &t = p.t;
    t.setDrawWidth(2.0 * lineWidth);
    p.frame(0, top, 42, 63);
    t.setDrawWidth(lineWidth);
    for (double x : {3.0, 8.0, 13.0, 32.0, 35.0, 39.0})
        p.line(x, top, x, 63);
    p.center(0, top + 0.5, 3, u"序 号"_s);
    p.center(3, top + 0.5, 5, u"姓 名"_s);
    p.center(8, top + 0.5, 5, u"导师姓名"_s);
    p.center(13, top + 0.5, 19, u"专      业"_s);
    p.center(32, top, 3, u"同意"_s);
    p.center(35, top, 4, u"不同意"_s);
    p.center(39, top, 3, u"弃权"_s);
    p.center(32, top + 1, 3, u"票数"_s);
    p.center(35, top + 1, 4, u"票数"_s);
    p.center(39, top + 1, 3, u"票数"_s);
    // The first rule sits 2.5 rows below top, under the two header lines; rows are 1.5 apart.
    for (int k = 0; k < rows; ++k)
        p.line(0, top + 2.5 + 1.5 * k, 42, top + 2.5 + 1.5 * k);
}

// The font size changes by +3, then −3, leaving the size as it was.
void tallyHead(Pen &p, float lineWidth, const QString &title1, const QString &title2, const QString &heading)
{
    DrawTarget &t = p.t;
    t.setFontBold(true);
    t.setFontSize(t.fontSize() + 3);
    p.center(0, 1, 42, title1);
    p.center(0, 3.2, 42, title2);
    t.setFontSize(t.fontSize() - 3);
    t.setFontBold(false);
    const auto [first, second] = attendanceLines(heading);
    p.indent(0, 6.2, first);
    p.indent(0, 7.7, second);
    p.indent(0, 9.2, u"统计人姓名："_s);
    p.indent(18, 9.2, u"学位评定分委员会主席："_s);
    // The three short rules under the counter's name give space for handwriting; the single rule
    // at 29 is for the chairman's signature.
    p.right(37, 9.2, 4, u"（签字）"_s);
    t.setDrawWidth(lineWidth);
    for (double y : {10.2, 11.7, 13.2})
        p.line(6, y, 12, y);
    p.line(29, 10.2, 35, 10.2);
    p.indent(25, 12.2, u"      年      月      日"_s);
}

} // namespace

std::pair<QString, QString> attendanceLines(const QString &heading)
{
    const QString s = u"    本届（"_s + heading
                      + u"）学位评定分委员会实有委员     名，本次会议实到委员     名，投票结果有效。"_s;
    // The sentence is split after 48 characters, or after 49 when the 49th character is the
    // full-width comma, so the comma ends the first line rather than starting the second.
    const int cut = s.size() >= 49 && s.at(48) == u'，' ? 49 : 48;
    return {s.left(cut), s.mid(cut)};
}

void drawBallotMaster(PageContext &page, DrawTarget &target, float lineWidth, const MasterBallotOptions &o)
{
    PageCanvas &c = page.canvas;
    const WindowChoices &w = page.window();
    // The origin is set before the empty-list check, so it applies even when nothing is drawn.
    if (w.toPrinter) {
        c.orgX = 576;
        c.orgY = 0;
    }
    const QStringList &students = w.students;
    if (students.isEmpty())
        return;
    const QString &table = page.state.gTable;
    const BallotKind &kind = ballotKind(page.state.gDBKind);
    const QString title1 = u"Halvenor"_s + batchYear(table) + u"年"_s + batchHalf(table, o.firstHalf, o.secondHalf)
                           + o.titleEnd;
    const QString title2 = u"学位评定分委员会授予硕士学位表决票"_s + kind.masterWord;
    StudentLookup lookup(page.state, {u"xm"_s, u"dsxm"_s, u"sslwtm"_s, kind.major});

    const PagePlan plan = pagePlan(DocGroup::TicketMaster).value_or(PagePlan{});
    // All pages are drawn only when printing and either the window asked for all records or the
    // options force it. A preview always shows one page.
    const Range range = rowsToDraw(plan, w, w.toPrinter && (w.allRecords || o.alwaysAll));
    Pen p{c, target};
    int pageShown = range.chosenPage;
    // A student who opens a plan page triggers a head. If a page was already in progress, it is
    // first closed with its footer and a page break.
    for (int r = range.from; r < range.to; ++r) {
        const int pg = pageOfRow(plan, r);
        if (r == plan.firstRow(pg)) {
            if (r != range.from) {
                masterFoot(p, pageShown + 1);
                target.newPage();
            }
            pageShown = pg;
            masterHead(p, lineWidth, title1, title2, o.dateLine);
        }
        // A student who cannot be found stops the drawing. The last page still receives its footer
        // below.
        if (!lookup.find(students.at(r)))
            break;
        // The first row on a page is drawn at 4 + 1.5 × 1 = 5.5, directly under the header rule.
        const double y = 4 + 1.5 * (r - plan.firstRow(pg) + 1);
        p.center(0, y, 3, numberText(r + 1));
        p.center(3, y, 5, lookup.text(0));
        p.center(8, y, 5, lookup.text(1));
        p.indent(13, y, lookup.text(2));
        p.indent(45, y, lookup.text(3));
    }
    // Printed alone, a page still carries its own number.
    masterFoot(p, pageShown + 1);
}

void drawBallotDoctor(PageContext &page, DrawTarget &target, float lineWidth, const DoctorBallotOptions &o)
{
    PageCanvas &c = page.canvas;
    const WindowChoices &w = page.window();
    const QStringList &students = w.students;
    if (students.isEmpty())
        return;
    // Unlike the master's ballot, the lookup here also passes szxb and always reads hbzymc,
    // whatever the database kind.
    StudentLookup lookup(page.state, {u"xm"_s, u"dsxm"_s, u"hbzymc"_s}, u"szxb"_s);
    const PagePlan plan = pagePlan(DocGroup::TicketDoctor).value_or(PagePlan{});
    const Range range = rowsToDraw(plan, w, w.toPrinter && (w.allRecords || o.alwaysAll));
    Pen p{c, target};
    int pageShown = range.chosenPage;
    for (int r = range.from; r < range.to; ++r) {
        const int pg = pageOfRow(plan, r);
        if (r == plan.firstRow(pg)) {
            if (r != range.from) {
                // Every printed page is a document of its own.
                doctorFoot(p, pageShown + 1);
                target.endDoc();
            }
            pageShown = pg;
            doctorHead(p, lineWidth, o);
        }
        if (!lookup.find(students.at(r)))
            break;
        const double y = 4 + 1.5 * (r - plan.firstRow(pg) + 1);
        p.center(0, y, 3, numberText(r + 1));
        p.center(3, y, 5, lookup.text(0));
        p.center(8, y, 5, lookup.text(1));
        p.indent(13, y, lookup.text(2));
    }
    doctorFoot(p, pageShown + 1);
}

void drawBallotTally(PageContext &page, DrawTarget &target, float lineWidth, const TallyOptions &o)
{
    PageCanvas &c = page.canvas;
    const WindowChoices &w = page.window();
    const QStringList &students = w.students;
    if (students.isEmpty())
        return;
    const QString &table = page.state.gTable;
    const BallotKind &kind = ballotKind(page.state.gDBKind);
    const QString title1 = u"Halvenor"_s + batchYear(table) + batchHalf(table, u"上半年"_s, u"下半年"_s) + o.heading;
    const QString title2 = u"学位评定分委员会授予"_s + kind.tallyWord + u"学位表决统计票"_s;
    StudentLookup lookup(page.state, {u"xm"_s, u"dsxm"_s, kind.major});
    const PagePlan plan = pagePlan(DocGroup::Tally).value_or(PagePlan{});
    // Printing prints every page; the preview the chosen one, by the same plan.
    const Range range = rowsToDraw(plan, w, w.toPrinter);
    Pen p{c, target};
    int pageShown = range.chosenPage;
    // Carried from row to row and reset at each page start, because the first page's table begins
    // lower than the others.
    double rowY = 0;
    for (int r = range.from; r < range.to; ++r) {
        const int pg = pageOfRow(plan, r);
        if (r == plan.firstRow(pg)) {
            if (r != range.from) {
                p.indent(0, 63, kTallyNote);
                p.right(0, 64, 42, numberText(pageShown + 1));
                target.endDoc();
            }
            pageShown = pg;
            // The first page carries the head and a table at 15.2 with 30 rules. Later pages carry
            // only a table at 5 with 37 rules. Both tables end at 63.
            if (pg == 0) {
                tallyHead(p, lineWidth, title1, title2, o.heading);
                tallyTable(p, lineWidth, 15.2, 30);
                rowY = 15.2 + 2.5;
            } else {
                tallyTable(p, lineWidth, 5, 37);
                rowY = 5 + 2.5;
            }
        }
        if (!lookup.find(students.at(r)))
            break;
        p.center(0, rowY, 3, numberText(r + 1));
        p.center(3, rowY, 5, lookup.text(0));
        p.center(8, rowY, 5, lookup.text(1));
        // The major is cut to 19 characters to fit the 19-cell column.
        p.indent(13, rowY, lookup.text(2).left(19));
        rowY += 1.5;
    }
    // The last page drawn (or the only one, in preview) gets its number and note here.
    p.right(0, 64, 42, numberText(pageShown + 1));
    p.indent(0, 63, kTallyNote);
}

// ---- the windows' printers ------------------------------------------------------------

namespace {

// The decision window: the faculty ends the master's title when the grid was
// narrowed to one division.
QString facultyOf(const WindowChoices &w)
{
    // A typed value is trimmed: " X " gives "X". "全部", an empty value, or any other combo choice
    // gives an empty string.
    const QString value = w.text(u"comboValue"_s);
    if (w.text(u"comboCX"_s) == u"按学部"_s && value != u"全部"_s && !value.isEmpty())
        return value.trimmed();
    return QString();
}

void decisionMaster(PageContext &page, DrawTarget &target, float lineWidth)
{
    drawBallotMaster(page, target, lineWidth,
                     {u"上学期"_s, u"下学期"_s, facultyOf(page.window()), u"表决日期:"_s + page.state.gBJRQ, false});
}

void decisionDoctor(PageContext &page, DrawTarget &target, float lineWidth)
{
    // Combo1 picks between the university title and a title naming the faculty taken from the
    // grid.
    const bool university = page.window().text(u"Combo1"_s).trimmed() == u"打印校博士学位表决票"_s;
    DoctorBallotOptions o;
    o.title = university ? u"Halvenor学位评定委员会授予博士学位表决票"_s
                         : u"Halvenor"_s + facultyOf(page.window()) + u"学位评定分委员会授予博士学位表决票"_s;
    o.dateLine = u"表决日期: "_s + page.state.gBJRQ;
    drawBallotDoctor(page, target, lineWidth, o);
}

void decisionTally(PageContext &page, DrawTarget &target, float lineWidth)
{
    // The tally's heading comes from the decision window's comboValue text, untrimmed.
    drawBallotTally(page, target, lineWidth, {page.window().text(u"comboValue"_s)});
}

// Leaves blanks to fill in by hand, for the college window, which passes no meeting date.
const QString kBlankDate = u"表决日期:       年    月    日"_s;

void collegeMaster(PageContext &page, DrawTarget &target, float lineWidth)
{
    // The college window names the title's end from comboFWH and leaves the date blank.
    drawBallotMaster(page, target, lineWidth,
                     {u"上半年"_s, u"下半年"_s, page.window().text(u"comboFWH"_s), kBlankDate, true});
}

void collegeDoctor(PageContext &page, DrawTarget &target, float lineWidth)
{
    const QString &table = page.state.gTable;
    DoctorBallotOptions o;
    // The title's first line is built from the batch year and half of gTable plus comboFWH, and
    // the date is placed at cell 26.
    o.titleAbove = u"Halvenor"_s + batchYear(table) + batchHalf(table, u"上半年"_s, u"下半年"_s)
                   + page.window().text(u"comboFWH"_s);
    o.title = u"学位评定分委员会授予博士学位表决票"_s;
    o.dateX = 26;
    o.dateLine = kBlankDate;
    o.alwaysAll = true;
    drawBallotDoctor(page, target, lineWidth, o);
}

void collegeTally(PageContext &page, DrawTarget &target, float lineWidth)
{
    drawBallotTally(page, target, lineWidth, {page.window().text(u"comboFWH"_s)});
}

// Each printer is registered once, when static objects are initialised, under a page name and a
// title, for one database kind.
const PageRegistration regMaster{u"pageBallotMaster"_s, u"学位评定分委员会硕士学位表决票"_s, u"学历硕士数据库"_s,
                                 decisionMaster, false, PrintForm{true, 576, 0}, true};
const PageRegistration regDoctor{u"pageBallotDoctor"_s, u"博士学位表决票"_s, u"学历博士数据库"_s, decisionDoctor,
                                 false, PrintForm{false, 864, 576}, true};
const PageRegistration regTally{u"pageBallotTally"_s, u"学位表决统计票"_s, u"学历硕士数据库"_s, decisionTally, false,
                                PrintForm{false, 864, 576}, true};
// The college window prints from the margins (576 twips at 10 mm) in the printer's own orientation.
const PageRegistration regCollegeMaster{u"frmOutPutBJ.pageBallotMaster"_s, u"学院硕士学位表决票"_s,
                                        u"学历硕士数据库"_s, collegeMaster, false, PrintForm{true, 576, 0}, true};
const PageRegistration regCollegeDoctor{u"frmOutPutBJ.pageBallotDoctor"_s, u"学院博士学位表决票"_s,
                                        u"学历博士数据库"_s, collegeDoctor, false, PrintForm{false, 576, 576}, true};
const PageRegistration regCollegeTally{u"frmOutPutBJ.pageBallotTally"_s, u"学院学位表决统计票"_s, u"学历硕士数据库"_s,
                                       collegeTally, false, PrintForm{false, 576, 576}, true};

} // namespace
