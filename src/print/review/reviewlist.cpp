/*
 * Defines the two pages of the doctoral review list as layout steps in the canvas's character
 * units, and registers both pages by name. Page one is a fixed table of the student's data, the
 * reviewers and the defence committee; it is built once into a static step list. Page two draws
 * the publication and award counts, the research-results memo, the resolution heading and memo,
 * and then a vote block. The vote block's committee size is computed from the record.
 * titleAndFrame runs first on each page and moves the origin to the frame's top, so every row y
 * counts from there.
 */
#include "print/review/reviewlist.h"

#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"

#include <initializer_list>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString title1 = u" Halvenor博士毕业生学位审查一览表(一) "_s;
const QString title2 = u" Halvenor博士毕业生学位审查一览表(二) "_s;

// A cell of a row table: its width in charW, what it holds and how.
struct Cell
{
    enum Kind { Empty, Centred, Indented };
    int width;
    Kind kind = Empty;
    LayoutText text{};
};

Cell blank(int w)
{
    return {w, Cell::Empty, {}};
}
Cell centred(int w, LayoutText t)
{
    return {w, Cell::Centred, std::move(t)};
}
Cell centred(int w, const char16_t *labelText)
{
    return centred(w, label(QString::fromUtf16(labelText)));
}
Cell indentedCell(int w, LayoutText t)
{
    return {w, Cell::Indented, std::move(t)};
}

// One row of a table: the cells from x 0, each but the last closed by a
// border `height` tall, then the rule under the row from `ruleFrom` to the
// frame's right side.
void addRow(std::vector<LayoutStep> &steps, double y, double height, double ruleFrom,
            std::initializer_list<Cell> cells)
{
    steps.push_back(row(y));
    // The last cell gets no border, because the frame's right side closes it.
    const Cell *last = cells.end() - 1;
    for (const Cell *c = cells.begin(); c != cells.end(); ++c) {
        if (c->kind == Cell::Centred)
            steps.push_back(text(c->width, c->text));
        else if (c->kind == Cell::Indented)
            steps.push_back(indented(c->text));
        if (c != last)
            steps.push_back(cellTall(c->width, height));
    }
    // A negative ruleFrom leaves out the rule; every call in this file passes 0 or more.
    if (ruleFrom >= 0)
        steps.push_back(rule(ruleFrom, PageCanvas::frameWidth, y + height));
}

// ---- page one ----------------------------------------------------------------

constexpr double rowH1 = 2;
constexpr int frameHeight1 = 55;

// A person of the reviewers' and the committee's rows: name, title, work unit,
// is a doctoral supervisor.
void addPerson(std::vector<LayoutStep> &steps, int k, std::initializer_list<Cell> labels, double ruleFrom,
               const QString &name, const QString &titleCol, const QString &unit, const QString &supervisor)
{
    // The four person cells are 5+5+19+8 = 37 charW wide. With the 5-wide label columns this makes
    // 42, the same total as every other page-one row, e.g. 3+6+3+4+5+10+5+6.
    std::vector<Cell> cells(labels);
    cells.push_back(centred(5, column(name)));
    cells.push_back(centred(5, column(titleCol)));
    cells.push_back(centred(19, column(unit)));
    cells.push_back(centred(8, column(supervisor)));
    // Rows are 2 charH apart: k 8 gives y 14, just under the header at 12. Chairman k 15 gives y
    // 28, and the sixth member (k 21) gives y 40.
    const double y = (k - 1) * rowH1;
    steps.push_back(row(y));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].kind == Cell::Centred)
            steps.push_back(text(cells[i].width, cells[i].text));
        if (i + 1 < cells.size())
            steps.push_back(cellTall(cells[i].width, rowH1));
    }
    // Rules start at ruleFrom, so they do not cross the merged label columns to their left.
    steps.push_back(rule(ruleFrom, PageCanvas::frameWidth, y + rowH1));
}

const std::vector<LayoutStep> &page1Rows()
{
    static const std::vector<LayoutStep> steps = [] {
        using F = LayoutText::Form;
        std::vector<LayoutStep> s;
        addRow(s, 0, rowH1, 0,
               {centred(3, u"姓名"), centred(6, column(u"xm"_s)), centred(3, u"性别"), centred(4, column(u"xb"_s)),
                centred(5, u"出生年月"), centred(10, column(u"csrq"_s, F::FullDate)), centred(5, u"学习方式"),
                centred(6, column(u"xxfs"_s))});
        addRow(s, 2, rowH1, 0,
               {centred(3, u"民族"), centred(5, column(u"mz"_s)), centred(5, u"录取类别"),
                centred(9, column(u"lqlb"_s)), centred(5, u"入学时间"), centred(6, column(u"rxny"_s, F::YearMonth)),
                centred(3, u"导师"), centred(6, joined(u"dsxm"_s, u"dszc"_s))});
        addRow(s, 4, rowH1, 0,
               {centred(7, u"硕士毕业学校"), centred(15, column(u"Ssbyyx"_s)), centred(7, u"硕士毕业专业"),
                indentedCell(13, column(u"Hszymc"_s))});
        addRow(s, 6, rowH1, 0,
               {centred(8, u"攻读博士学位专业"), indentedCell(20, column(u"hbzymc"_s)), centred(8, u"获博学科门类"),
                indentedCell(6, column(u"hbml"_s))});
        addRow(s, 8, rowH1, 0, {centred(8, u"研究方向"), indentedCell(34, column(u"Byjfx"_s))});
        addRow(s, 10, rowH1, 0, {centred(7, u"博士论文题目"), indentedCell(35, column(u"Bslwtm"_s))});

        // The reviewers' label: one character every 8/6 of a row down the merged cell x 0–5.
        s.push_back(verticalAt(2.5, 12, float(rowH1 * 8 / 6), label(u"论文评阅人"_s)));
        // Puts x back at the row start before the reviewers' header row.
        s.push_back(moveTo(0));

        addRow(s, 12, rowH1, 5,
               {blank(5), centred(5, u"姓   名"), centred(5, u"职   称"), centred(19, u"工   作   单   位"),
                centred(8, u"是否博士生导师")});
        addPerson(s, 8, {blank(5)}, 5, u"lwpy1"_s, u"zc1"_s, u"gzdw1"_s, u"py1bdf"_s);
        addPerson(s, 9, {blank(5)}, 5, u"lwpy2"_s, u"zc2"_s, u"gzdw2"_s, u"py2bdf"_s);
        for (int i = 1; i <= 5; ++i) {
            const QString n = QString::number(i);
            // The last external expert (k 14, y 26) is ruled across from 0, closing the reviewers'
            // merged label before the chairman's row.
            addPerson(s, 9 + i, {blank(5)}, i == 5 ? 0 : 5, u"thzjxm"_s + n, u"thzjzc"_s + n, u"thzjdw"_s + n,
                      u"th"_s + n + u"bdf"_s);
        }
        // The chairman's row puts 主席 in x 2–5 and rules from 2, so the outer 0–2 column stays
        // merged with the members below.
        addPerson(s, 15, {blank(2), centred(3, u"主席")}, 2, u"dwhzx"_s, u"zxzc"_s, u"zxgzdw"_s, u"zxbdf"_s);
        // The committee's members; the merged label columns read 答辩委员会 (x 0–2) and 委员 (x 2–5).
        const struct
        {
            const char16_t *outer;
            const char16_t *inner;
        } memberLabels[6] = {{u"答", nullptr}, {nullptr, u"委"}, {u"辩", nullptr},
                             {nullptr, nullptr}, {u"委", nullptr}, {nullptr, nullptr}};
        for (int i = 1; i <= 6; ++i) {
            const QString n = QString::number(i);
            const auto &l = memberLabels[i - 1];
            addPerson(s, 15 + i, {l.outer ? centred(2, l.outer) : blank(2), l.inner ? centred(3, l.inner) : blank(3)},
                      5, u"dwhcy"_s + n, u"cyzc"_s + n, u"cygzdw"_s + n, u"dcy"_s + n + u"bdf"_s);
        }
        // These rows have only label characters. The last one is ruled from 0 at y 48, closing the
        // committee block.
        addRow(s, 42, rowH1, 5, {centred(2, u"员"), blank(3), blank(5), blank(5), blank(19), blank(8)});
        addRow(s, 44, rowH1, 5, {blank(2), centred(3, u"员"), blank(5), blank(5), blank(19), blank(8)});
        addRow(s, 46, rowH1, 0, {centred(2, u"会"), blank(3), blank(5), blank(5), blank(19), blank(8)});
        return s;
    }();
    return steps;
}

// The title over the frame (3 points larger), then the origin moved to the
// frame's top and the frame drawn at twice the line width.
void titleAndFrame(PageCanvas &c, DrawTarget &target, float lineWidth, const QString &title, int frameHeight)
{
    target.setDrawWidth(2 * lineWidth);
    c.curX = 0;
    c.curY = 0;
    // The title is drawn 3 points larger, and the size is then set back for the table.
    target.setFontSize(target.fontSize() + 3);
    c.txtOutCenter(target, title, PageCanvas::frameWidth * c.charW);
    target.setFontSize(target.fontSize() - 3);
    target.setDrawWidth(2 * lineWidth);
    // The origin moves two character rows down. Because the move stays on the canvas, every
    // preview draw and printed copy sets the origin again first.
    c.orgY += 2.0 * c.charH;
    const double w = PageCanvas::frameWidth * double(c.charW);
    const double h = frameHeight * double(c.charH);
    target.line(c.orgX, c.orgY, c.orgX, c.orgY + h);
    target.line(c.orgX, c.orgY, c.orgX + w, c.orgY);
    target.line(c.orgX + w, c.orgY, c.orgX + w, c.orgY + h);
    target.line(c.orgX, c.orgY + h, c.orgX + w, c.orgY + h);
    target.setDrawWidth(lineWidth);
    c.curX = 0;
    c.curY = 0;
}

// ---- page two ----------------------------------------------------------------

constexpr double rowH2 = 1.5;
constexpr int frameHeight2 = 57;

const std::vector<LayoutStep> &countRows()
{
    static const std::vector<LayoutStep> steps = [] {
        std::vector<LayoutStep> s;
        addRow(s, 0, rowH2, 0,
               {centred(7, u"发表论文数"), centred(4, u"国内刊物"), centred(4, column(u"gnkw"_s)),
                centred(4, u"国外刊物"), centred(4, column(u"gwkw"_s)), centred(4, u"国内会议"),
                centred(4, column(u"gnhy"_s)), centred(4, u"国外会议"), centred(4, column(u"gjhy"_s))});
        // Page-two rows are 1.5 charH apart: y 0, 1.5, 3 and 4.5, with the results heading at 6.
        addRow(s, 1.5, rowH2, 0,
               {centred(7, u"被SCI收录数"), centred(4, column(u"sci"_s)), centred(7, u"被EI收录数"),
                centred(4, column(u"ei"_s)), centred(7, u"被ISTP收录数"), centred(4, column(u"ISTP"_s))});
        addRow(s, 3, rowH2, 0,
               {centred(7, u"获国家级奖次数"), centred(4, u"一等奖"), centred(4, column(u"gj1"_s)),
                centred(4, u"二等奖"), centred(4, column(u"gj2"_s)), centred(4, u"三等奖"),
                centred(4, column(u"gj3"_s)), centred(4, u"四等奖"), centred(4, column(u"gj4"_s))});
        addRow(s, 4.5, rowH2, 0,
               {centred(7, u"获省部级奖次数"), centred(4, u"一等奖"), centred(4, column(u"sb1"_s)),
                centred(4, u"二等奖"), centred(4, column(u"sb2"_s)), centred(4, u"三等奖"),
                centred(4, column(u"sb3"_s))});
        // The research results' heading under the counts.
        s.push_back(moveTo(0, 6));
        s.push_back(indented(label(u" 科研成果:"_s)));
        return s;
    }();
    return steps;
}

// The research results: 16 lines (7.2 to 25.2) above the rule at y 27.
const MemoBlock resultsMemo{MemoKind::Results, 3.5, 1.2, 27, u"pageReviewList2"_s, true, u"XB"_s};
// The resolution: 25 lines (28 to 52) above the rule at y 54.
const MemoBlock resolutionMemo{MemoKind::Resolution, 1.5, 1, 54, u"pageReviewList2"_s, true, u"XB"_s};

// The rule at y 27 closes the results memo, and the resolution heading starts on it.
const LayoutStep resolutionHeading[] = {
    rule(0, PageCanvas::frameWidth, 27),
    moveTo(0, 27),
    indented(label(u" 答辩委员会决议:"_s)),
};

} // namespace

QString reviewCommitteeSize(const PageRecord &record)
{
    // An empty record gives an empty size cell.
    if (record.isEmpty())
        return QString();
    int size = 3;
    // The highest member number from 6 down to 3 with a non-empty cyzc title gives that number
    // plus one. For example, cyzc5 set and cyzc6 empty gives " 6". None set gives " 3".
    for (int member = 6; member >= 3; --member) {
        if (!record.text(u"cyzc"_s + QString::number(member)).value_or(QString()).isEmpty()) {
            size = member + 1;
            break;
        }
    }
    return u' ' + QString::number(size);
}

void pageReviewList1(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    titleAndFrame(c, target, lineWidth, title1, frameHeight1);
    runLayout(page, target, page1Rows());
}

void pageReviewList2(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    titleAndFrame(c, target, lineWidth, title2, frameHeight2);
    runLayout(page, target, countRows());
    printMemoBlock(page, target, resultsMemo);
    runLayout(page, target, resolutionHeading);
    printMemoBlock(page, target, resolutionMemo);

    // On an empty form the size cell stays blank.
    const QString size = page.canvas.emptyForm ? QString() : reviewCommitteeSize(page.record);
    // Two 1.5-high rows at y 54 and 55.5. The middle rule starts at x 7, so the 答辩委员会 / 表决情况 label
    // cell stays merged over both rows.
    const LayoutStep voteBlock[] = {
        rule(0, PageCanvas::frameWidth, 54),
        row(54),
        text(7, label(u"答辩委员会"_s)), cellTall(7, rowH2),
        text(8, label(u"同意授予学位"_s)), cellTall(8, rowH2),
        text(9, label(u"票"_s)), cellTall(7, rowH2),
        text(10, label(u"不同意授予学位"_s)), cellTall(10, rowH2),
        text(9, label(u"票"_s)),
        rule(7, PageCanvas::frameWidth, 55.5),
        row(55.5),
        text(7, label(u"表决情况"_s)), cellTall(7, rowH2),
        text(8, label(u"弃   权"_s)), cellTall(8, rowH2),
        text(9, label(u"票"_s)), cellTall(7, rowH2),
        text(10, label(u"答辩委员会组成人数"_s)), cellTall(10, rowH2),
        text(7, label(size)),
    };
    runLayout(page, target, voteBlock);
}

namespace {
// Both pages belong to "学历博士数据库" and print from 576/576 twips, the same origin printJob sets
// before each page.
const PageRegistration reg1{u"pageReviewList1"_s, u"博士毕业生学位审查一览表(一)"_s, u"学历博士数据库"_s,
                            pageReviewList1, false, PrintForm{false, 576, 576}};
const PageRegistration reg2{u"pageReviewList2"_s, u"博士毕业生学位审查一览表(二)"_s, u"学历博士数据库"_s,
                            pageReviewList2, false, PrintForm{false, 576, 576}};
} // namespace
