// The list of a batch's students granted the degree: a ruled table of 26
// rows a page, signed by each student when the certificate is handed out.
#include "data/appstate.h"
#include "print/committee/committeepages.h"
#include "print/committee/decisioncore.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pageregistry.h"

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

// The table's columns: left edge and width in charW, header, the looked-up
// value shown (its position in the lookup; -1 none), centred or indented.
struct ListColumn
{
    double x;
    double w;
    QString header;
    int value;
    bool centred;
};

const ListColumn kColumns[] = {
    {0, 7, u"学 号"_s, 0, true},
    {7, 5, u"姓 名"_s, 1, false},
    {12, 3, u"性别"_s, 2, true},
    {15, 12, u"籍   贯"_s, 3, false},
    {27, 16, u"专   业"_s, 5, false},
    {43, 5, u"导师姓名"_s, 4, false},
    {48, 10, u"学位证号"_s, 6, true},
    {58, 5, u"领证签字"_s, -1, false},
};

constexpr double kTableWidth = 63;
constexpr double kTitleWidth = 60;
constexpr double kTableTop = 2;
constexpr double kTableBottom = 43;
constexpr double kFirstRowTop = 4;
constexpr double kRowHeight = 1.5;
constexpr double kPageNumberRow = 44;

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

void pageHead(PageCanvas &c, DrawTarget &target, float lineWidth, const QString &title)
{
    const double w = c.charW;
    const double h = c.charH;
    c.curX = 0;
    c.curY = 0;
    target.setFontBold(true);
    target.setFontSize(target.fontSize() + 2);
    c.txtOutCenter(target, title, float(kTitleWidth * w));
    target.setFontSize(target.fontSize() - 2);
    target.setFontBold(false);

    auto line = [&](double x1, double y1, double x2, double y2) {
        target.line(c.orgX + x1 * w, c.orgY + y1 * h, c.orgX + x2 * w, c.orgY + y2 * h);
    };
    target.setDrawWidth(2.0 * lineWidth);
    line(0, kTableTop, 0, kTableBottom);
    line(0, kTableTop, kTableWidth, kTableTop);
    line(kTableWidth, kTableTop, kTableWidth, kTableBottom);
    line(0, kTableBottom, kTableWidth, kTableBottom);

    target.setDrawWidth(lineWidth);
    c.curX = 0;
    c.curY = kTableTop * h;
    const qsizetype columns = std::size(kColumns);
    for (qsizetype i = 0; i < columns; ++i) {
        const ListColumn &col = kColumns[i];
        c.txtOutCenter(target, col.header, float(col.w * w));
        c.curX += col.w * w;
        if (i + 1 < columns)
            line(c.curX / w, kTableTop, c.curX / w, kTableBottom);
    }
    for (int j = 0; j < 26; ++j)
        line(0, kFirstRowTop + kRowHeight * j, kTableWidth, kFirstRowTop + kRowHeight * j);
    c.curY = (kTableTop + 0.5) * h;
}

void pageNumber(PageCanvas &c, DrawTarget &target, int number)
{
    c.curX = 0;
    c.curY = kPageNumberRow * double(c.charH);
    c.txtOutCenter(target, u' ' + QString::number(number), float(kTitleWidth * c.charW));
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

    const double rowStep = kRowHeight * double(c.charH);
    bool ended = false;
    for (int p = firstPage; p <= lastPage && !ended; ++p) {
        if (p > firstPage)
            target.newPage();
        pageHead(c, target, lineWidth, title);
        const int from = plan.firstRow(p);
        const int to = qMin(total, from + plan.rowsOn(p));
        for (int r = from; r < to; ++r) {
            // A student the table no longer holds ends the list.
            if (!lookup.find(students.at(r))) {
                ended = true;
                break;
            }
            c.curX = 0;
            c.curY += rowStep;
            for (const ListColumn &col : kColumns) {
                if (col.value < 0)
                    continue;
                c.curX = col.x * double(c.charW);
                const QString value = lookup.text(col.value);
                if (col.centred)
                    c.txtOutCenter(target, value, float(col.w * c.charW));
                else
                    c.txtOutIndent(target, value, float(col.w * c.charW));
            }
        }
        // Printed alone, a page still carries its own number.
        pageNumber(c, target, p + 1);
    }
}

namespace {
const PageRegistration reg{u"pageDegreeList"_s, u"授予学位名单"_s, u"学历硕士数据库"_s, pageDegreeList, false,
                           PrintForm{true, 864, 576}, true};
}
