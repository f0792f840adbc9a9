/*
 * Builds page texts and steps as plain values and runs them on the page canvas. The builders only
 * fill the LayoutText and LayoutStep fields, with LayoutStep::here marking an x or y that a step
 * leaves as the canvas holds it. runLayout walks the steps in order and turns their units into
 * target positions with charW, charH and the optional row unit, read again for every step.
 * layoutText resolves each text against the page's record, window state and canvas, and dateText
 * reformats stored dates. The memo block reads a student's memo file and prints its lines until
 * the next block's limit, reporting a cut when non-blank text remains.
 */
#include "print/kit/pagelayout.h"

#include "data/appstate.h"
#include "data/kinds.h"
#include "data/textfile.h"
#include "data/textutil.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"

using namespace Qt::StringLiterals;

LayoutText label(const QString &text)
{
    return {LayoutText::Source::Label, text, QString(), LayoutText::Form::AsStored, 0, QString()};
}

LayoutText column(const QString &name, LayoutText::Form form)
{
    return {LayoutText::Source::Column, name, QString(), form, 0, QString()};
}

LayoutText period(const QString &from, const QString &to)
{
    return {LayoutText::Source::Period, from, to, LayoutText::Form::YearMonth, 0, QString()};
}

LayoutText wholePeriod(const QString &from, const QString &to)
{
    return {LayoutText::Source::WholePeriod, from, to, LayoutText::Form::YearMonthOrText, 0, QString()};
}

LayoutText voteFigure(const QString &labelText, int item)
{
    // The item indexes gFWYH only when layoutText runs, so the figure reflects the state at print
    // time.
    return {LayoutText::Source::Vote, labelText, QString(), LayoutText::Form::AsStored, item, QString()};
}

LayoutText pageMarkText()
{
    return {LayoutText::Source::PageMark, QString(), QString(), LayoutText::Form::AsStored, 0, QString()};
}

LayoutText defenceVoteFigure(const QString &labelText, int item, const QString &unit)
{
    // The unit is kept in the joiner field; layoutText appends it after the figure.
    return {LayoutText::Source::DefenceVote, labelText, QString(), LayoutText::Form::AsStored, item, unit};
}

LayoutText concatenated(const QString &first, const QString &joiner, const QString &second)
{
    // The second column goes into column2 and the joiner into joiner, the fields the Concat case
    // reads.
    return {LayoutText::Source::Concat, first, second, LayoutText::Form::AsStored, 0, joiner};
}

LayoutText joined(const QString &first, const QString &second)
{
    return {LayoutText::Source::Joined, first, second, LayoutText::Form::AsStored, 0, QString()};
}

namespace {

LayoutStep step(LayoutStep::Op op, double x, double y)
{
    LayoutStep s;
    s.op = op;
    s.x = x;
    s.y = y;
    return s;
}

// here is an exact sentinel copied unchanged by the builders, so any other value counts as given,
// including negative and zero positions.
bool given(double v)
{
    return v != LayoutStep::here;
}

} // namespace

LayoutStep row(double y)
{
    return step(LayoutStep::Op::Row, 0, y);
}

LayoutStep text(double w, LayoutText t)
{
    // Both coordinates stay here, so the text lands in whatever cell the previous steps left
    // current.
    LayoutStep s = step(LayoutStep::Op::Center, LayoutStep::here, LayoutStep::here);
    s.w = w;
    s.text = std::move(t);
    return s;
}

LayoutStep textAt(double x, double w, LayoutText t)
{
    LayoutStep s = text(w, std::move(t));
    s.x = x;
    return s;
}

LayoutStep textAtY(double x, double y, double w, LayoutText t)
{
    LayoutStep s = textAt(x, w, std::move(t));
    s.y = y;
    return s;
}

LayoutStep leftAt(double x, double y, LayoutText t)
{
    LayoutStep s = step(LayoutStep::Op::Left, x, y);
    s.text = std::move(t);
    return s;
}

LayoutStep indented(LayoutText t)
{
    LayoutStep s = step(LayoutStep::Op::Indent, LayoutStep::here, LayoutStep::here);
    s.text = std::move(t);
    return s;
}

LayoutStep moveTo(double x, double y)
{
    return step(LayoutStep::Op::Move, x, y);
}

LayoutStep cell(int n)
{
    LayoutStep s = step(LayoutStep::Op::Cell, LayoutStep::here, LayoutStep::here);
    // The cell count is carried in the double w; runLayout narrows it to qint16.
    s.w = n;
    return s;
}

LayoutStep cellTall(int n, double k)
{
    LayoutStep s = step(LayoutStep::Op::CellTall, LayoutStep::here, LayoutStep::here);
    s.w = n;
    s.k = k;
    return s;
}

LayoutStep lineStep(double x1, double y1, double x2, double y2)
{
    LayoutStep s = step(LayoutStep::Op::Rule, x1, y1);
    s.x2 = x2;
    // The end y is stored in k, which the Rule case of runLayout reads as y2.
    s.k = y2;
    return s;
}

LayoutStep verticalAt(double x, double y, double step, LayoutText t)
{
    LayoutStep s = textAtY(x, y, step, std::move(t));
    // textAtY puts the spacing into w; only the op changes, and runLayout multiplies w by charH
    // for the character pitch.
    s.op = LayoutStep::Op::Vertical;
    return s;
}

LayoutStep larger(LayoutStep s, double points)
{
    // runLayout adds these points before drawing the text and subtracts them afterwards, so later
    // steps see the original size.
    s.points = points;
    return s;
}

LayoutStep rule(double x1, double x2, double y)
{
    return lineStep(x1, y, x2, y);
}

// For a value that parses as 1 September 2007, YearMonth gives "2007年09月", Year "2007", YearWord
// "2007年" and Month "9".
QString dateText(const QString &value, LayoutText::Form form)
{
    if (form == LayoutText::Form::AsStored)
        return value;
    if (form == LayoutText::Form::Trimmed)
        return trimBlanks(value);
    const QDate d = parseDate(value);
    if (!d.isValid()) {
        // A value that is no date keeps its raw text only for the two OrText forms; every other
        // date form prints nothing.
        const bool keep = form == LayoutText::Form::FullDateOrText || form == LayoutText::Form::YearMonthOrText;
        return keep ? value : QString();
    }
    switch (form) {
    case LayoutText::Form::FullDate:
    case LayoutText::Form::FullDateOrText: return dateToDisplay(d);
    case LayoutText::Form::YearMonth:
    case LayoutText::Form::YearMonthOrText: return d.toString(u"yyyy年MM月"_s);
    case LayoutText::Form::Year: return QString::number(d.year());
    case LayoutText::Form::YearWord: return QString::number(d.year()) + u"年"_s;
    case LayoutText::Form::Month: return QString::number(d.month());
    default: return value;
    }
}

namespace {

QString columnValue(const PageContext &page, const QString &name, LayoutText::Form form,
                    const LayoutOptions &options)
{
    // columnFor is keyed by the lower-cased name, and a name without an entry reads its own
    // column.
    const QString col = options.columnFor.value(name.toLower(), name);
    const auto value = page.record.text(col);
    // A missing column or a NULL value gives empty text before any date formatting is tried.
    if (!value)
        return QString();
    return dateText(*value, form);
}

} // namespace

QString layoutText(const PageContext &page, const LayoutText &t, const LayoutOptions &options)
{
    switch (t.source) {
    case LayoutText::Source::Label:
        return t.text;
    case LayoutText::Source::PageMark:
        return page.canvas.pageNum;
    case LayoutText::Source::Vote:
        // The sign is tested before the cast so that a negative item cannot wrap to a huge index;
        // out of range prints the label alone.
        if (t.item < 0 || std::size_t(t.item) >= page.state.gFWYH.size())
            return t.text;
        return t.text + page.state.gFWYH.at(std::size_t(t.item));
    case LayoutText::Source::DefenceVote:
        if (t.item < 0 || std::size_t(t.item) >= page.state.gDBWYH.size())
            return t.text + t.joiner;
        return t.text + page.state.gDBWYH.at(std::size_t(t.item)) + t.joiner;
    case LayoutText::Source::Concat: {
        if (page.canvas.emptyForm)
            return QString();
        const QString first = options.columnFor.value(t.text.toLower(), t.text);
        const QString second = options.columnFor.value(t.column2.toLower(), t.column2);
        // Unlike Joined, Concat needs only both columns to exist; a NULL part reads as empty
        // through value_or.
        if (!page.record.hasColumn(first) || !page.record.hasColumn(second))
            return QString();
        return page.record.text(first).value_or(QString()) + t.joiner
               + page.record.text(second).value_or(QString());
    }
    case LayoutText::Source::Column:
        if (page.canvas.emptyForm)
            return QString();
        return columnValue(page, t.text, t.form, options);
    case LayoutText::Source::Period: {
        if (page.canvas.emptyForm)
            return QString();
        const QString from = columnValue(page, t.text, t.form, options);
        const QString to = columnValue(page, t.column2, t.form, options);
        // Period prints with one side present: from "2005年09月" and an empty end give "2005年09月至".
        if (from.isEmpty() && to.isEmpty())
            return QString();
        return from + u"至"_s + to;
    }
    case LayoutText::Source::Joined: {
        if (page.canvas.emptyForm)
            return QString();
        const QString col1 = options.columnFor.value(t.text.toLower(), t.text);
        const QString col2 = options.columnFor.value(t.column2.toLower(), t.column2);
        const auto first = page.record.text(col1);
        const auto second = page.record.text(col2);
        if (!first || !second)
            return QString();
        return *first + *second;
    }
    case LayoutText::Source::WholePeriod: {
        if (page.canvas.emptyForm)
            return QString();
        const QString from = columnValue(page, t.text, t.form, options);
        const QString to = columnValue(page, t.column2, t.form, options);
        // WholePeriod needs both sides, so a single date prints nothing.
        if (from.isEmpty() || to.isEmpty())
            return QString();
        return from + u"至"_s + to;
    }
    }
    // Reached only by a source value outside the enumeration.
    return QString();
}

void runLayout(PageContext &page, DrawTarget &target, std::span<const LayoutStep> steps,
               const LayoutOptions &options)
{
    PageCanvas &c = page.canvas;
    for (const LayoutStep &s : steps) {
        // The units as the canvas holds them now.
        const double cw = c.charW;
        const double ch = c.charH;
        // With rowUnit 20, row(3) sets curY to 60; a rowUnit of 0 or less falls back to the
        // current charH.
        const double ry = options.rowUnit > 0 ? options.rowUnit : ch;
        switch (s.op) {
        case LayoutStep::Op::Row:
            c.curX = 0;
            // Row always resets curX to 0 and ignores the step's x.
            c.curY = s.y * ry;
            break;
        case LayoutStep::Op::Center:
        case LayoutStep::Op::Left:
        case LayoutStep::Op::Indent:
        case LayoutStep::Op::Vertical: {
            if (given(s.x))
                c.curX = s.x * cw;
            if (given(s.y))
                c.curY = s.y * ry;
            const QString t = layoutText(page, s.text, options);
            // The font grows only after the text has been resolved and shrinks right after
            // drawing, so both adjustments must stay paired.
            if (s.points != 0)
                target.setFontSize(target.fontSize() + s.points);
            if (s.op == LayoutStep::Op::Center)
                c.txtOutCenter(target, t, float(s.w * cw));
            else if (s.op == LayoutStep::Op::Left)
                c.txtOutLeft(target, t, 0);
            else if (s.op == LayoutStep::Op::Indent)
                c.txtOutIndent(target, t, 0);
            else
                c.txtOutV(target, t, float(s.w * ch));
            if (s.points != 0)
                target.setFontSize(target.fontSize() - s.points);
            break;
        }
        case LayoutStep::Op::Move:
            // Move always sets curX, so its x must be given; only y may be left as here.
            c.curX = s.x * cw;
            if (given(s.y))
                c.curY = s.y * ry;
            break;
        case LayoutStep::Op::Cell:
            c.nextCell(target, qint16(s.w));
            break;
        case LayoutStep::Op::CellTall:
            c.nextCellTall(target, qint16(s.w), s.k);
            break;
        case LayoutStep::Op::Rule:
            // Rules are measured from the page origin in charW and charH, ignoring both the
            // current cell and rowUnit.
            target.line(c.orgX + s.x * cw, c.orgY + s.y * ch, c.orgX + s.x2 * cw, c.orgY + s.k * ch);
            break;
        }
    }
}

// ---- memo block ------------------------------------------------------------

QStringList memoLines(const PageContext &page, MemoKind kind, const QString &kindCode)
{
    // A blank form or a row without a student number yields no lines before any file is looked up.
    if (page.canvas.emptyForm)
        return {};
    const auto xh = page.record.text(u"xh"_s);
    if (!xh)
        return {};
    // An empty kindCode falls back to the code of gDBKind; the student number is trimmed before it
    // names the file.
    const auto path = memoFilePath(page.state.folder, kind, page.state.gTable,
                                   kindCode.isEmpty() ? getKindCode(page.state.gDBKind) : kindCode,
                                   trimBlanks(*xh));
    if (!path)
        return {};
    bool ok = false;
    // The file is looked up ignoring case, and a failed read gives no lines instead of partial
    // ones.
    const QStringList lines = readTextLines(findFileIgnoringCase(*path), &ok);
    return ok ? lines : QStringList();
}

int printMemoBlock(PageContext &page, DrawTarget &target, const MemoBlock &block)
{
    PageCanvas &c = page.canvas;
    const QStringList lines = memoLines(page, block.kind, block.kindCode);
    // A line fits while its text (a quarter charH down, one charH high) ends
    // at or above the limit; the tolerance keeps exact fits in.
    const double limit = block.limitY * c.charH + c.charH * 1e-6;
    int printed = 0;
    const double step = block.pitch * c.charH;
    double y = block.stepBefore ? c.curY + step : c.curY;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // 1.25 charH is the quarter-charH offset plus one charH of text. With charH 10, limitY 30,
        // pitch 1.2 and stepBefore, the first line at y 12 ends at 24.5 and fits; the second at 24
        // would end at 36.5 and is cut.
        if (y + 1.25 * c.charH > limit) {
            // Trailing blank lines do not count as a cut; a cut is reported at most once per
            // block.
            for (qsizetype j = i; j < lines.size(); ++j) {
                if (!trimBlanks(lines.at(j)).isEmpty()) {
                    page.reportCut(block.pageName);
                    break;
                }
            }
            break;
        }
        c.curX = block.x * c.charW;
        c.curY = y;
        // txtOutLeft does not use the width it receives, so a long line runs past the frame.
        c.txtOutLeft(target, lines.at(i), PageCanvas::frameWidth * c.charW);
        ++printed;
        y += step;
        if (!block.stepBefore)
            c.curY = y;
    }
    return printed;
}
