/*
 * Keeps a process-wide list of printable pages, filled by PageRegistration objects at namespace
 * scope, and gives PageContext its helpers for cut reports and window choices. The function-local
 * static in instance() is built on first use, so a registration from any translation unit finds it
 * ready. add replaces by exact name, while find matches ignoring case; entries() returns a copy
 * sorted by name. The sample pages at the end register themselves to draw the standard frame, its
 * doctoral variant, a grid of the placement routines and a cover outline.
 */
#include "print/kit/pageregistry.h"

#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"

#include <algorithm>

using namespace Qt::StringLiterals;

PageRegistry &PageRegistry::instance()
{
    static PageRegistry registry;
    return registry;
}

void PageRegistry::add(PageEntry entry)
{
    for (PageEntry &e : m_entries) {
        if (e.name == entry.name) {
            // A duplicate keeps its original position; names differing only in case are both kept,
            // and find returns the first of them.
            e = std::move(entry);
            return;
        }
    }
    m_entries.append(std::move(entry));
}

const PageEntry *PageRegistry::find(const QString &name) const
{
    for (const PageEntry &e : m_entries)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QList<PageEntry> PageRegistry::entries() const
{
    QList<PageEntry> sorted = m_entries;
    // QString's operator< compares code units, so the order is case-sensitive.
    std::sort(sorted.begin(), sorted.end(),
              [](const PageEntry &a, const PageEntry &b) { return a.name < b.name; });
    return sorted;
}

void PageContext::reportCut(const QString &pageName) const
{
    // Without a cut list, reports are dropped.
    if (!cuts)
        return;
    // A missing number or name is recorded as empty text; both are trimmed.
    cuts->append({record.text(u"xh"_s).value_or(QString()).trimmed(),
                  record.text(u"xm"_s).value_or(QString()).trimmed(), pageName});
}

const WindowChoices &PageContext::window() const
{
    static const WindowChoices none;
    // Without window choices, callers get a shared default-constructed set.
    return choices ? *choices : none;
}

PageRegistration::PageRegistration(const QString &name, const QString &description,
                                   const QString &dbKind, PagePrinter print, bool cover,
                                   PrintForm form, bool needsStudents)
{
    PageRegistry::instance().add({name, description, dbKind, std::move(print), cover, form, needsStudents});
}

// ---- the kit's own sample pages --------------------------------------------
// The bare standard frame and its variants, to check the kit's geometry.

namespace {

void sampleFrame(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    c.openStandardPage(target, lineWidth, u" 标准页框 "_s);
    c.standardFooter(target, page.record.text(u"xh"_s), page.record.text(u"xm"_s));
}

void sampleFrameDoctor(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    c.openStandardPage(target, lineWidth, u" 标准页框（博士） "_s, PageCanvas::TitleShift::Doctoral);
    c.standardFooter(target, page.record.text(u"xh"_s), page.record.text(u"xm"_s));
}

void sampleGrid(PageContext &page, DrawTarget &target, float lineWidth)
{
    // A frame with rows of cells and every placement routine, for looking at.
    PageCanvas &c = page.canvas;
    c.openStandardPage(target, lineWidth, u" 页面工具样张 "_s);
    // Cell positions start from the origin that openStandardPage moved below the title.
    c.curY = 0;
    c.curX = 0;
    c.txtOutCenter(target, u"居中"_s, 6 * c.charW);
    c.nextCell(target, 6);
    c.txtOutLeft(target, u"左齐"_s, 8 * c.charW);
    c.nextCell(target, 8);
    c.txtOutIndent(target, u"缩进半字"_s, 10 * c.charW);
    c.nextCell(target, 10);
    c.txtOutRight(target, u"右齐 2007年"_s, 18 * c.charW);
    // nextCell moves only across, so the next row is stepped down by hand.
    c.curY += 2 * double(c.charH);
    target.line(c.orgX, c.orgY + c.curY, c.orgX + PageCanvas::frameWidth * double(c.charW), c.orgY + c.curY);
    c.curX = 0;
    // This text is wider than its 6-charW cell and runs over both borders.
    c.txtOutCenter(target, u"一个比它的格子宽得多的文字"_s, 6 * c.charW);
    c.nextCellTall(target, 6, 2.5);
    c.curY += 2.5 * double(c.charH);
    target.line(c.orgX, c.orgY + c.curY, c.orgX + PageCanvas::frameWidth * double(c.charW), c.orgY + c.curY);
    c.curX = 2 * double(c.charW);
    c.txtOutV(target, u"竖排文字"_s, 1.5f * c.charH);
    c.nextCellTall(target, 2, 6.5);
    c.curY += 6.5 * double(c.charH);
    target.line(c.orgX, c.orgY + c.curY, c.orgX + PageCanvas::frameWidth * double(c.charW), c.orgY + c.curY);
    c.standardFooter(target, page.record.text(u"xh"_s), page.record.text(u"xm"_s));
}

void sampleCover(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    // The base size is saved so that the title's 12 extra points can be undone exactly.
    const double size = target.fontSize();
    c.curX = 0;
    c.curY = 20 * double(c.charH);
    c.coverOutline(target, lineWidth);
    target.setFontSize(size + 12);
    c.txtOutCenter(target, u"封面样张"_s, PageCanvas::frameWidth * c.charW);
    target.setFontSize(size);
}

const PageRegistration regFrame{u"kitFrame"_s, u"标准页框"_s, QString(), sampleFrame};
const PageRegistration regFrameDoctor{u"kitFrameDoctor"_s, u"标准页框（博士）"_s, QString(), sampleFrameDoctor};
const PageRegistration regGrid{u"kitSample"_s, u"页面工具样张"_s, QString(), sampleGrid};
// The final true marks this page as a cover.
const PageRegistration regCover{u"kitCover"_s, u"封面外框（仅预览）"_s, QString(), sampleCover, true};

} // namespace
