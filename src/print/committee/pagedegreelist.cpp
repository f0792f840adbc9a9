// The list of a batch's students granted the degree: a ruled table of 26
// rows a page, signed by each student when the certificate is handed out.
#include "data/appstate.h"
#include "print/committee/committeepages.h"
#include "print/committee/decisioncore.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pageregistry.h"
#include "print/kit/ruledlist.h"

using namespace Qt::StringLiterals;

namespace {

// Level words and the kind's columns of major and certificate number.
struct ListKind
{
    QString dbKind;
    QString level;
    QString major;
    QString certificate;
};

const ListKind kKinds[] = {
    {u"学历硕士数据库"_s, u"硕士"_s, u"Hsxwzymc"_s, u"Ssxwzsbh"_s},
    {u"学历博士数据库"_s, u"博士"_s, u"Hbzymc"_s, u"Bsxwzsbh"_s},
    {u"专业硕士数据库"_s, u"专业硕士"_s, u"Hsxwzymc"_s, u"Ssxwzsbh"_s},
    {u"同等学力硕士数据库"_s, u"同等学力硕士"_s, u"Hszy"_s, u"Ssxwzsbh"_s},
};

// The table's columns as the kit's ruled list prints them, with the looked-up
// value each shows (its position in the lookup; -1: left blank to sign in).
struct ListColumn
{
    RuledList::Column column;
    int value;
};

const ListColumn kColumns[] = {
    {{u"学 号"_s, 7}, 0},
    {{u"姓 名"_s, 5, true}, 1},
    {{u"性别"_s, 3}, 2},
    {{u"籍   贯"_s, 12, true}, 3},
    {{u"专   业"_s, 16, true}, 5},
    {{u"导师姓名"_s, 5, true}, 4},
    {{u"学位证号"_s, 10}, 6},
    {{u"领证签字"_s, 5, true}, -1},
};

// A frame 63 wide from row 2 to 43 under a title centred over 60, closed on
// the right by the frame alone; the header 2 high, then rows of 1.5; the page
// number centred over 60 at row 44.
RuledList degreeList(const QString &title)
{
    RuledList list;
    list.title = title;
    list.serialWidth = 0;
    list.ruleAfterLastColumn = false;
    list.frameOrder = RuledList::FrameOrder::SidesFirst;
    list.frameWidth = 63;
    list.titleWidth = 60;
    list.frameTop = 2;
    list.frameBottom = 43;
    list.rowHeight = 1.5;
    list.footerY = 44;
    for (const ListColumn &col : kColumns)
        list.columns.append(col.column);
    return list;
}

// A looked-up student's cells, column by column; a column without a value
// prints nothing.
QStringList rowCells(const StudentLookup &lookup)
{
    QStringList cells;
    for (const ListColumn &col : kColumns)
        cells.append(col.value < 0 ? QString() : lookup.text(col.value));
    return cells;
}

const ListKind *listKind(const QString &dbKind)
{
    for (const ListKind &k : kKinds)
        if (k.dbKind == dbKind)
            return &k;
    return nullptr;
}

QString listTitle(const PageContext &page, const ListKind *kind)
{
    const WindowChoices &w = page.window();
    const QString value = w.text(u"comboValue"_s);
    QString words;
    if (value != u"全部"_s && !value.isEmpty()) {
        const QString queryKind = w.text(u"comboCX"_s);
        if (queryKind == u"按专业"_s)
            words = value.trimmed() + u"专业"_s;
        else if (queryKind == u"按单位"_s)
            words = value.trimmed();
    }
    const QString &table = page.state.gTable;
    return u"Halvenor"_s + batchYear(table) + u"年"_s + words + batchHalf(table, u"上学期"_s, u"下学期"_s)
           + u"授予"_s + (kind ? kind->level : QString()) + u"学位名单"_s;
}

} // namespace

void pageDegreeList(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    const WindowChoices &w = page.window();
    const ListKind *kind = listKind(page.state.gDBKind);
    const QString title = listTitle(page, kind);
    const QStringList &students = w.students;
    if (students.isEmpty())
        return;

    // The page's own connection, one statement for every student.
    StudentLookup lookup(page.state, {u"xh"_s, u"xm"_s, u"xb"_s, u"jg"_s, u"dsxm"_s,
                                      kind ? kind->major : QString(), kind ? kind->certificate : QString()});

    const PagePlan plan = pagePlan(DocGroup::List).value_or(PagePlan{});
    const int total = int(students.size());
    const bool printAll = w.toPrinter && w.allRecords;
    const int chosen = qMax(0, w.pageIndex);
    const int firstPage = printAll ? 0 : chosen;
    const int lastPage = printAll ? plan.pages(total) - 1 : chosen;

    // Each page holds the rows the plan gives it and is ruled for as many.
    RuledList list = degreeList(title);
    bool ended = false;
    for (int p = firstPage; p <= lastPage && !ended; ++p) {
        if (p > firstPage)
            target.newPage();
        const int from = plan.firstRow(p);
        const int to = qMin(total, from + plan.rowsOn(p));
        list.rowsPerPage = plan.rowsOn(p);
        list.rows.clear();
        for (int r = from; r < to; ++r) {
            // A student the table no longer holds ends the list.
            if (!lookup.find(students.at(r))) {
                ended = true;
                break;
            }
            list.rows.append(rowCells(lookup));
        }
        // Printed alone, a page still carries its own number.
        printRuledPage(target, c, list, p + 1, lineWidth);
    }
}

namespace {
const PageRegistration reg{u"pageDegreeList"_s, u"授予学位名单"_s, u"学历硕士数据库"_s, pageDegreeList, false,
                           PrintForm{true, 864, 576}, true};
}
