/*
 * Runs the floating lookup list that belongs to the box being edited. fillLookup appends items
 * from the box's lookup source. openList places the list under or over the box and preselects the
 * row that matches the box. Picking a row, by selection, type-ahead or click, goes through
 * applyLookupItem, which writes a code and a name into the current box's pair or single box. Enter
 * in the list then moves on by special handling, derivation, a jump or the next box. m_listFilling
 * marks row changes made while filling or clearing, which the currentRowChanged connection
 * ignores, and m_curIndex names the box every pick writes to.
 */
#include "entry/entrywindow.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/fieldsettings.h"
#include "data/records.h"
#include "data/textutil.h"
#include "entry/entryinternal.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using entryinternal::Counter;
using entryinternal::splitItem;

// The lookup list with its code pairs and type-ahead.

// ---- lookup list --------------------------------------------------------------------

QString EntryWindow::specialTable(int) const
{
    // No special table here, so a Special lookup adds no items in fillLookup.
    return QString();
}

bool EntryWindow::boxEnterSpecial(int)
{
    // Returning false leaves Enter in a box to the general handling.
    return false;
}

bool EntryWindow::listEnterSpecial(int)
{
    // Returning false lets pressEnterInList go on to derivation, jumps and the next box.
    return false;
}

void EntryWindow::fillLookup(int i, const Lookup &lookup)
{
    // While this is held, currentRowChanged is ignored (the connection in buildUi checks
    // m_listFilling), so adding items writes nothing into a box.
    Counter filling(m_listFilling);
    // Stays empty for a type with no source or an empty special table, and then nothing is added.
    std::optional<QStringList> items;
    switch (lookup.type) {
    case LookupType::CodeTable:
        items = codeListItems(m_state.folder, lookup.table);
        break;
    case LookupType::Special: {
        const QString table = specialTable(i);
        if (!table.isEmpty())
            items = codeListItems(m_state.folder, table);
        break;
    }
    case LookupType::Colleges: {
        // The division box narrows the colleges to those whose dm contains its text; the text is
        // escaped for LIKE with backslash as the escape character.
        const QString division = boxText(lookup.divisionBox);
        items = bracketListItems(m_state.folder,
                                 u"SELECT * FROM xueyuan WHERE dm LIKE ?1 ESCAPE '\\'"_s,
                                 {QVariant(u"%"_s + likeEscape(division) + u"%"_s)});
        break;
    }
    case LookupType::FixedList:
        items = lookup.items;
        break;
    default:
        break;
    }
    // Items are appended to whatever the list already holds.
    if (items)
        m_list->addItems(*items);
}

void EntryWindow::openList(int i)
{
    m_hint->clear();
    // placeList sizes the list from its items, so the list should be filled before it is opened.
    placeList(i);
    preselect(i);
    // A box in listNotShown still gets a placed and preselected list that stays hidden, which
    // typeAhead can still use when the traits allow.
    if (!m_d.listNotShown.contains(i)) {
        m_list->show();
        m_list->raise();
    }
}

void EntryWindow::placeList(int i)
{
    QLineEdit *b = box(i);
    if (!b)
        return;
    const QRect r(b->mapTo(m_tabs, QPoint(0, 0)), b->size());
    int top = r.bottom() + 1;
    // Below the box when the list fits in the page area, otherwise above it. Example: page area
    // height 400, list height 150, box bottom 300: top 301 is past 250, so the list's bottom edge
    // meets the box's top.
    if (m_tabs->height() - m_list->height() < top)
        top = r.top() - m_list->height();
    int left = r.left();
    // The list widens for its box and for its longest item (as far as the
    // page area allows) and never narrows again.
    const int itemsWidth = m_list->count() > 0
        ? m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width()
        : 0;
    const int wanted = qMin(qMax(r.width(), itemsWidth), m_tabs->width());
    if (wanted > m_list->width())
        m_list->resize(wanted, m_list->height());
    // Shifted left so that the list's right edge stays inside the page area.
    if (m_tabs->width() < left + m_list->width())
        left = m_tabs->width() - m_list->width();
    m_list->move(left, top);
}

void EntryWindow::preselect(int i)
{
    const QString text = boxText(i);
    // An empty box selects nothing, so no item is written back into it.
    if (text.trimmed().isEmpty()) {
        setListCurrentRow(-1);
        return;
    }
    // Entering a box does not count as an edit when the pick writes back what the boxes held.
    const bool dirtyBefore = m_state.gDirty;
    QStringList before;
    for (int k = i - 1; k <= i + 1; ++k)
        before << boxText(k);

    int found = -1;
    for (int k = 0; k < m_list->count(); ++k) {
        const QString item = m_list->item(k)->text();
        const qsizetype pos = item.indexOf(text);
        if (pos < 0)
            continue;
        QString code, name;
        splitItem(item, &code, &name);
        // Text found at the item's start must be the whole code; text found later must be the
        // whole name. Example: in "01 汉族", "01" matches as a code and "汉族" matches as a name,
        // while "0" matches neither.
        if (pos == 0 ? code.trimmed() == text : name.trimmed() == text) {
            found = k;
            break;
        }
    }
    QLineEdit *b = box(i);
    // Taken before the pick, because the pick rewrites the box text.
    const int selectedFrom = b->hasSelectedText() ? b->selectionStart() : -1;
    setListCurrentRow(found);
    // The pick writes the item back into the box, which drops the selection
    // the focus made: it is made again, so that typing replaces the value.
    if (selectedFrom >= 0)
        b->setSelection(selectedFrom, int(b->text().size()) - selectedFrom);

    QStringList after;
    for (int k = i - 1; k <= i + 1; ++k)
        after << boxText(k);
    // The dirty flag is restored only when none of the three boxes changed.
    if (after == before)
        m_state.gDirty = dirtyBefore;
}

void EntryWindow::setListCurrentRow(int row)
{
    if (row < 0) {
        Counter filling(m_listFilling);
        // The row is cleared together with the selection, under the filling guard so the change
        // reaches no handler.
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
        return;
    }
    // A change of row with no filling guard emits currentRowChanged, which runs
    // listSelectionChanged and writes the item; choosing the row that is already current emits
    // nothing.
    m_list->setCurrentRow(row);
    if (m_d.traits.listWritesItemText)
        setListTopRow(row);   // the item written into the box finds itself and comes to the top
}

void EntryWindow::setListTopRow(int row)
{
    if (QListWidgetItem *item = m_list->item(row)) {
        // Remembered as the row last scrolled to the top.
        m_listTopRow = row;
        m_list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
}

void EntryWindow::listSelectionChanged(int row)
{
    if (row < 0 || row >= m_list->count())
        return;
    const QString item = m_list->item(row)->text();
    // With this trait the whole item text goes into the current box before the code and name are
    // split out.
    if (m_d.traits.listWritesItemText)
        writeBox(m_curIndex, item);
    QString code, name;
    splitItem(item, &code, &name);
    // The item's own name is passed as the typed text, so applyLookupItem takes its branch that
    // writes this item's code and name.
    applyLookupItem(item, name);
}

void EntryWindow::applyLookupItem(const QString &item, const QString &typed)
{
    QString code, name;
    splitItem(item, &code, &name);
    code = code.trimmed();
    QString c, nm;
    if (typed.isEmpty()) {
        // both empty
    } else if (!name.contains(typed) || name.size() > typed.size()) {
        c = u"F"_s;
        nm = typed;
    } else {
        c = code;
        nm = name;
    }
    const int i = m_curIndex;
    const QString tag = boxTag(i);
    // The first pair that holds the current box, as its code box or its name box, gets both
    // values.
    for (const auto &[codeBox, nameBox] : m_d.pairs) {
        if (i == codeBox && boxTag(codeBox).compare(tag, Qt::CaseInsensitive) == 0) {
            writeBox(codeBox, c);
            writeBox(nameBox, nm);
            return;
        }
        if (i == nameBox && boxTag(nameBox).compare(tag, Qt::CaseInsensitive) == 0) {
            writeBox(codeBox, c);
            writeBox(nameBox, nm);
            return;
        }
    }
    // A single box gets only the name.
    if (m_d.singles.contains(i))
        writeBox(i, nm);
}

void EntryWindow::typeAhead(int i)
{
    if (i != m_curIndex)
        return;
    const QString t = boxText(i).trimmed();
    // "F" is the code written for free text, and it is not matched against the list.
    if (t == u"F"_s)
        return;
    if (!m_d.traits.typeAheadWithHiddenList && !listShown())
        return;
    // m_typeAheadDepth counts nested calls; past four, a call returns without matching anything.
    if (m_typeAheadDepth > 4)
        return;
    Counter depth(m_typeAheadDepth);

    // Boxes between exceptFrom and exceptTo get no free-text writes; only exact code or name
    // matches are applied to them.
    const bool excepted = i >= m_d.exceptFrom && i <= m_d.exceptTo;
    // Only the first item containing the text decides the result; the loop returns on it.
    for (int k = 0; k < m_list->count(); ++k) {
        const QString item = m_list->item(k)->text();
        if (item.isEmpty())
            continue;
        const qsizetype pos = item.indexOf(t);
        if (pos < 0)
            continue;
        QString code, name;
        splitItem(item, &code, &name);
        code = code.trimmed();
        name = name.trimmed();
        // Text at the start of an item is a code: an exact code is picked, and a partial code only
        // scrolls the list to that item.
        if (pos == 0) {
            if (code == t) {
                setListCurrentRow(k);
                applyLookupItem(item, name);
            } else {
                setListTopRow(k);
            }
            return;
        }
        if (name == t) {
            setListCurrentRow(k);
            applyLookupItem(item, t);
            return;
        }
        // A name that starts with the text is scrolled to the top. Because it is not equal to the
        // text, the write below stores the text as free text with code "F".
        if (name.startsWith(t))
            setListTopRow(k);
        if (!excepted)
            applyLookupItem(item, t);
        return;
    }
    if (!excepted)
        applyLookupItem(QString(), t);
}

void EntryWindow::hideList()
{
    m_list->hide();
}

void EntryWindow::selectListRow(int row)
{
    setListCurrentRow(row);
}

void EntryWindow::pressEnterInList()
{
    // Order of precedence: the kind's special handling, then code derivation, then a jump, then
    // the next box.
    if (m_d.traits.hideListOnEnter)
        hideList();
    const int i = m_curIndex;
    if (listEnterSpecial(i))
        return;
    if (m_d.derivation.onListEnter.contains(i)) {
        runCodeDerivation();
        return;
    }
    const auto jump = m_d.listJumps.constFind(i);
    if (jump != m_d.listJumps.constEnd()) {
        applyJump(*jump);
        return;
    }
    if (m_d.traits.listNextVisibleOnly)
        nextVisibleOfFour(i);
    else
        nextBoxFrom(i, false);
}

void EntryWindow::pressOnListItem(int row)
{
    if (row < 0 || row >= m_list->count())
        return;
    hideList();
    if (m_list->currentRow() == row)
        listSelectionChanged(row);   // a click on the selected item picks it again
    else
        setListCurrentRow(row);
    // A click then acts as Enter on the picked row.
    pressEnterInList();
}
