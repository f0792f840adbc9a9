/*
 * Provides the lookups entry descriptors use (box by tag, memo button by name, box by column), the
 * fixed search menu and input hints, and the page layout in twips. computeLayout walks each page's
 * layout lines from top to bottom, moving y down line by line, and can fill box rectangles, page
 * decorations or both. layoutBoxes stores the rectangles in the descriptor's boxes, and
 * pageDecorations returns the captions, headings, rules, frames and buttons, so both come from the
 * same pass over the same lines. cellWidths sets row widths while keeping each box's minimum room.
 */
#include "entry/entrydescriptor.h"

#include "data/textutil.h"

using namespace Qt::StringLiterals;

int EntryDescriptor::boxByTag(const QString &tag) const
{
    // With duplicate tags the first box wins, and -1 means no box has the tag.
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i).tag == tag)
            return i;
    }
    return -1;
}

const MemoButtonDef *EntryDescriptor::memoButton(const QString &button) const
{
    // The pointer refers into memoButtons and is valid only while that list is unchanged. It is
    // nullptr when no button has that name.
    for (const MemoButtonDef &m : memoButtons)
        if (m.button == button)
            return &m;
    return nullptr;
}

int boxOfColumn(const EntryDescriptor &d, const char16_t *tag)
{
    const QString name = QString::fromUtf16(tag);
    const int i = d.boxByTag(name);
    // A missing column counts as a descriptor error: qFatal ends the program, naming the kind and
    // the column, so callers never receive -1.
    if (i < 0)
        qFatal("entry descriptor %s names no box for column %s", qPrintable(d.kindCode), qPrintable(name));
    return i;
}

QList<SearchMenuItem> searchMenuItems()
{
    return {
        {u"按学号查询(&H)"_s, u"commXH"_s, u"XH"_s, u"按学号查询"_s},
        {u"按专业查询(&Z)"_s, u"commZY"_s, QString(), u"按专业查询"_s},
        {u"按性别查询(&X)"_s, u"commXB"_s, u"XB"_s, u"按性别查询"_s},
        {u"按民族查询(&M)"_s, u"commMZ"_s, u"MZ"_s, u"按民族查询"_s},
        {u"按导师查询(&D)"_s, u"commDS"_s, u"DSXM"_s, u"按导师姓名查询"_s},
        {u"按年龄段查询(&A)"_s, u"commNL"_s, u"-"_s, QString()},
    };
}

QString inputHint(int id)
{
    // Twelve hints cover ids 1000 to 1011 and are indexed by id - 1000. Adjacent string literals
    // join into one hint, so an entry written over two lines is still one entry.
    static const QString hints[] = {
        u"题目总长不超过36个汉字，因无法输入特殊符号，请尽量使用汉字输入。"_s,
        u"3-5个主题词，词与词之间用空格间隔，包括空格在内，总长度不超过15个汉字。"_s,
        u"聘请2－3位与论文相关学科的具有高级专业技术职务的专家，其中至少有一位是校外专家。"_s,
        u"答辩委员会由5－7人组成。答辩委员会成员必须具有副高职以上的专业技术职务，导师不能参加答辩委员会。"_s,
        u"题目总长不超过36个汉字，因无法输入特殊符号，请尽量使用汉字输入。"_s,
        u"聘请2－3位与论文相关学科的具有正高级专业技术职务的专家，其中至少有一位是校外专家。"_s,
        u"答辩委员会由5－7人组成。答辩委员会成员应当是教授或相当职称的专家，成员中至少应有2位外单位专家"
        u"(不含外单位在我校兼职的博士生导师)，答辩委员会成员应尽量聘请博士生导师，答辩委员会主席由指导教师以外的博士生导师担任。"_s,
        u"应聘请不少于5位具有正高级专业技术职务的外单位同行专家，并且应当尽可能多地聘请博士生导师，"
        u"评阅意见收回后（不少于5份），将评阅专家情况填入，未收回者不要填入。"_s,
        u"(此项不需输入)"_s,
        u"聘请至少3名与论文相关学科的具有高级专业技术职务的专家为论文评阅人，其中至少有一位是我校和申请人所在单位以外的专家，"
        u"不得聘请申请人的导师作为论文评阅人。"_s,
        u"答辩委员会由5－7人组成。答辩委员会成员必须具有高级专业技术职务，其中至少有三位是研究生导师，"
        u"一人是我校和申请人所在单位以外的专家,申请人的导师不能聘为论文答辩委员会成员。"_s,
        u"该字段长度固定为15个字符，输入格式为: YYYY.MM(年.月)-YYYY.MM(年.月) 例：1999.01-2000.01 。"_s,
    };
    // Any id outside that range, including 0 from an "h:" shorthand with no number, yields an
    // empty hint.
    if (id < 1000 || id > 1011)
        return QString();
    return hints[id - 1000];
}

namespace {

// Layout measures in twips.
constexpr int kMarginX = 120;
constexpr int kFirstTop = 100;     // first line below the page's top edge (the tabs lie above the page)
constexpr int kPitch = 290;        // one line
constexpr int kBoxH = 260;
constexpr int kCaptionGap = 60;
constexpr int kHalfChar = 90;      // a half-width character of the 9-point font
constexpr int kGridLabelW = 1100;
constexpr int kButtonW = 360;
constexpr int kMinBoxW = 300;
constexpr int kBoxFrame = 180;     // a box's frame and inner margins, both sides

PageDecoration makeDeco(PageDecoration::Kind kind, int page, const QRect &r, const QString &text,
                        CaptionColour colour = CaptionColour::None, const QString &name = QString())
{
    PageDecoration d{kind, page, r, text, colour, name};
    return d;
}

// Worked: a two-character Chinese caption has ansiWidth 4, so its width is 4 × 90 + 60 = 420
// twips.
int captionWidth(const QString &caption)
{
    return ansiWidth(caption) * kHalfChar + kCaptionGap;
}

// The narrowest a row's cell can be: its caption and the room its box needs.
int minCellWidth(const EntryDescriptor &d, int box)
{
    const BoxDef &def = d.boxes.at(box);
    // Worked: caption "学号" (420) with minWidth 10 gives 420 + max(300, 10 × 90 + 180 = 1080) + 60
    // = 1560 twips. With no minWidth, the box counts as 300.
    const int boxW = def.minWidth > 0 ? boxTwipsForWidth(def.minWidth) : 0;
    return captionWidth(def.caption) + qMax(kMinBoxW, boxW) + kCaptionGap;
}

bool isWideCell(const LayoutLine &line, int c)
{
    return c < line.wide.size() && line.wide.at(c);
}

// The widths of a row's cells in a page of the given inner width. Cells
// share the width evenly (a wide cell takes the rest of its row); a cell too
// narrow for its box's value gets what it needs, and the cells that can spare
// it share what is left.
QList<int> cellWidths(const EntryDescriptor &d, const LayoutLine &line, int innerW)
{
    const int n = int(line.boxes.size());
    bool anyWide = false;
    for (int c = 0; c < n; ++c)
        anyWide = anyWide || isWideCell(line, c);
    // A lone box still gets only half the width, because the slot divides by at least 2. When a
    // row has a wide cell, every other cell starts from a third.
    const int slot = anyWide ? innerW / 3 : innerW / qMax(2, n);
    QList<int> widths(n, slot);
    // Example: innerW 9000, with one normal cell of least width 1560 and one wide cell. The normal
    // cell gets 3000 and the wide cell the remaining 6000.
    if (anyWide) {
        int used = 0;
        for (int c = 0; c < n; ++c) {
            if (!isWideCell(line, c)) {
                widths[c] = qMax(slot, minCellWidth(d, line.boxes.at(c)));
                used += widths[c];
            }
        }
        for (int c = 0; c < n; ++c) {
            if (isWideCell(line, c))
                widths[c] = qMax(innerW - used, minCellWidth(d, line.boxes.at(c)));
        }
        return widths;
    }
    QList<bool> fixed(n, false);
    // Each pass gives every cell whose least width exceeds the current share that least width, and
    // splits what remains among the others, capped at the slot. Example: innerW 9000 and three
    // cells with least widths 4000, 1000 and 1000. The first pass fixes cell 0, and the second
    // gives the others min(3000, 5000 / 2) = 2500. The loop ends because cells only ever become
    // fixed.
    for (bool changed = true; changed;) {
        changed = false;
        int fixedW = 0;
        int shared = 0;
        for (int c = 0; c < n; ++c) {
            if (fixed[c])
                fixedW += minCellWidth(d, line.boxes.at(c));
            else
                ++shared;
        }
        const int share = shared > 0 ? qMin(slot, (innerW - fixedW) / shared) : 0;
        for (int c = 0; c < n; ++c) {
            const int least = minCellWidth(d, line.boxes.at(c));
            if (fixed[c]) {
                widths[c] = least;
            } else if (least > share) {
                fixed[c] = true;
                changed = true;
            } else {
                widths[c] = share;
            }
        }
    }
    return widths;
}

// The inner width the page needs so that every row's boxes have their room.
int neededInnerWidth(const EntryDescriptor &d)
{
    int need = 0;
    // Only Row lines count here. Grid and memo rows take their widths from the page and never
    // widen it.
    for (const QList<LayoutLine> &page : d.layout) {
        for (const LayoutLine &line : page) {
            if (line.kind != LayoutLine::Row)
                continue;
            int row = 0;
            for (int c = 0; c < line.boxes.size(); ++c)
                row += minCellWidth(d, line.boxes.at(c));
            need = qMax(need, row);
        }
    }
    return need;
}

void computeLayout(const EntryDescriptor &d, QList<QRect> *boxRects, QList<PageDecoration> *decos)
{
    // Boxes that no line places keep a null QRect, which layoutBoxes checks for.
    if (boxRects)
        *boxRects = QList<QRect>(d.boxes.size());
    const int innerW = d.pageTwips.width() - 2 * kMarginX;
    for (int page = 0; page < d.layout.size(); ++page) {
        int y = kFirstTop;
        int frameTop = -1;
        // A grid header opens a frame that spans it and its grid rows. Any other line, the next
        // grid header or the end of the page closes it, and it reaches 40 twips beyond the inner
        // width on each side.
        auto closeFrame = [&]() {
            if (frameTop >= 0 && decos)
                decos->append(makeDeco(PageDecoration::Frame, page, QRect(kMarginX - 40, frameTop - 40, innerW + 80, y - frameTop + 40), QString()));
            frameTop = -1;
        };
        for (const LayoutLine &line : d.layout.at(page)) {
            if (line.kind != LayoutLine::GridRow && line.kind != LayoutLine::GridHeader)
                closeFrame();
            switch (line.kind) {
            case LayoutLine::Gap:
                y += kPitch / 2;
                break;
            case LayoutLine::Heading: {
                const int w = captionWidth(line.text);
                if (decos) {
                    // A heading is drawn as a blue caption followed by a 15-twip rule across the
                    // rest of the inner width.
                    decos->append(makeDeco(PageDecoration::Heading, page, QRect(kMarginX, y, w, kBoxH), line.text, CaptionColour::Blue));
                    decos->append(makeDeco(PageDecoration::Rule, page, QRect(kMarginX + w, y + kBoxH / 2, innerW - w, 15), QString()));
                }
                y += kPitch;
                break;
            }
            case LayoutLine::Row: {
                const int n = int(line.boxes.size());
                const QList<int> widths = cellWidths(d, line, innerW);
                int x = kMarginX;
                for (int c = 0; c < n; ++c) {
                    const int b = line.boxes.at(c);
                    const int cellW = widths.at(c);
                    const BoxDef &def = d.boxes.at(b);
                    const int capW = captionWidth(def.caption);
                    if (decos)
                        decos->append(makeDeco(PageDecoration::Caption, page, QRect(x, y, capW, kBoxH), def.caption, def.colour));
                    if (boxRects)
                        (*boxRects)[b] = QRect(x + capW, y, qMax(kMinBoxW, cellW - capW - kCaptionGap), kBoxH);
                    x += cellW;
                }
                y += kPitch;
                break;
            }
            case LayoutLine::GridHeader: {
                closeFrame();
                y += 60;
                frameTop = y;
                // The label column takes 1100 twips, and the heading columns share the rest
                // evenly. Grid rows split the same way by their own box count, so their boxes line
                // up under the headings only when the counts are equal.
                const int colW = (innerW - kGridLabelW) / qMax(1, int(line.headings.size()));
                for (int c = 0; c < line.headings.size(); ++c) {
                    if (decos)
                        decos->append(makeDeco(PageDecoration::Heading, page,
                                       QRect(kMarginX + kGridLabelW + c * colW, y, colW, kBoxH),
                                       line.headings.at(c), CaptionColour::Blue));
                }
                y += kPitch;
                break;
            }
            case LayoutLine::GridRow: {
                const int n = qMax(1, int(line.boxes.size()));
                const int colW = (innerW - kGridLabelW) / n;
                CaptionColour colour = CaptionColour::None;
                if (!line.boxes.isEmpty())
                    colour = d.boxes.at(line.boxes.first()).colour;
                if (decos)
                    decos->append(makeDeco(PageDecoration::Caption, page, QRect(kMarginX, y, kGridLabelW, kBoxH), line.text, colour));
                for (int c = 0; c < line.boxes.size(); ++c) {
                    if (boxRects)
                        (*boxRects)[line.boxes.at(c)] = QRect(kMarginX + kGridLabelW + c * colW, y, colW - kCaptionGap, kBoxH);
                }
                y += kPitch;
                break;
            }
            case LayoutLine::MemoRow: {
                y += 60;
                // value(0, -1) lets a memo row without a box still draw its caption and button.
                const int b = line.boxes.value(0, -1);
                const CaptionColour colour = b >= 0 ? d.boxes.at(b).colour : CaptionColour::None;
                const int capW = captionWidth(line.text);
                if (decos) {
                    decos->append(makeDeco(PageDecoration::Caption, page, QRect(kMarginX, y, capW, kBoxH), line.text, colour));
                    // The button decoration is named by line.button, the same name memoButton
                    // looks up.
                    decos->append(makeDeco(PageDecoration::Button, page,
                                   QRect(kMarginX + innerW - kButtonW, y, kButtonW, kBoxH), u"..."_s,
                                   CaptionColour::None, line.button));
                }
                if (boxRects && b >= 0)
                    (*boxRects)[b] = QRect(kMarginX + capW, y, innerW - capW - kButtonW - kCaptionGap, kBoxH);
                y += kPitch;
                break;
            }
            }
        }
        closeFrame();
    }
}

} // namespace

int boxTwipsForWidth(int displayWidth)
{
    return displayWidth * kHalfChar + kBoxFrame;
}

void layoutBoxes(EntryDescriptor &d)
{
    // A page too narrow for a row's boxes grows; the page area keeps its height.
    const int needW = neededInnerWidth(d) + 2 * kMarginX;
    if (needW > d.pageTwips.width())
        d.pageTwips.setWidth(needW);
    QList<QRect> rects;
    // The page is widened before computeLayout runs, so rows are split over the new width.
    // pageDecorations reads d.pageTwips as it then stands, so decorations match these rectangles
    // only when layoutBoxes has run first.
    computeLayout(d, &rects, nullptr);
    for (int i = 0; i < d.boxes.size(); ++i) {
        // Hidden boxes keep a small place of their own at the page's top left.
        d.boxes[i].twips = rects.at(i).isNull() ? QRect(kMarginX, kFirstTop, 600, kBoxH) : rects.at(i);
    }
}

QList<PageDecoration> pageDecorations(const EntryDescriptor &d)
{
    QList<PageDecoration> decos;
    computeLayout(d, nullptr, &decos);
    return decos;
}
