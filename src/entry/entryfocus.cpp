#include "entry/entrywindow.h"

// The window's own focus (moves checked by the control left), the toolkit's
// focus and key events bound to it, and the Enter moves between boxes and pages.

#include "widgets/recordgrid.h"
#include "entry/entryinternal.h"
#include "widgets/recordgrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using entryinternal::Counter;

// ---- focus plumbing ----------------------------------------------------------------

bool EntryWindow::canTakeFocus(int i) const
{
    return i >= 0 && i < boxCount() && !m_boxes[i]->isHidden() && m_boxes[i]->isEnabled();
}

QWidget *EntryWindow::widgetFor(const Focus &f) const
{
    switch (f.target) {
    case Target::Box: return box(f.box);
    case Target::DateBox: return m_dateBox;
    case Target::List: return m_list;
    case Target::PageArea: return m_tabs;
    case Target::Grid: return m_grid;
    case Target::Control: return m_controls.value(f.box);
    case Target::Other:
    case Target::None: break;
    }
    return nullptr;
}

void EntryWindow::syncQtFocus()
{
    QWidget *w = widgetFor(m_focus);
    if (!w)
        return;
    Counter sync(m_syncing);
    w->setFocus(Qt::OtherFocusReason);
}

bool EntryWindow::transferFocus(const Focus &to, bool syncWidget, bool check)
{
    if (to == m_focus)
        return true;
    // Focus moves that the toolkit makes meanwhile (hiding the focused date
    // box or list) are the window's own doing, not the user's.
    Counter sync(m_syncing);
    if (to.target == Target::Box) {
        if (!canTakeFocus(to.box))
            return false;
        // A box on a page not shown is brought into view before it takes the focus.
        const int page = m_d.boxes.at(to.box).page;
        if (page != m_tabs->currentIndex())
            showPage(page);
    }
    const Focus from = m_focus;
    // The checks of the control that has the focus may keep it there. The
    // box's own lookup list is part of editing the box: going into it checks nothing.
    const bool intoOwnList = to.target == Target::List && from.target == Target::Box && from.box == m_curIndex;
    if (check && from.target == Target::Box && !intoOwnList && !validateBox(from.box))
        return false;
    if (check && from.target == Target::DateBox && !validateDateBox())
        return false;

    m_focus = to;
    switch (from.target) {
    case Target::Box:
        boxLostFocus(from.box);
        break;
    case Target::DateBox:
        dateBoxLostFocus();
        break;
    case Target::Grid:
        setToolbarButtonEnabled(4, false);
        break;
    case Target::PageArea:
        hideList();
        break;
    default:
        break;
    }
    if (!(m_focus == to))
        return false;   // leaving put the focus back (a rejected date)
    if (syncWidget)
        syncQtFocus();
    switch (to.target) {
    case Target::Box:
        boxGotFocus(to.box);
        break;
    case Target::PageArea:
        if (m_d.traits.hideListWhenPageFocused)
            hideList();
        break;
    case Target::Control:
        hideList();
        controlGotFocus(m_controls.value(to.box));
        break;
    default:
        break;
    }
    return true;
}

void EntryWindow::userFocus(const Focus &to)
{
    if (!transferFocus(to, false))
        syncQtFocus();
}

bool EntryWindow::focusBox(int i)
{
    return transferFocus({Target::Box, i}, true);
}

bool EntryWindow::focusDateBox()
{
    return transferFocus({Target::DateBox, -1}, true);
}

bool EntryWindow::focusList()
{
    return transferFocus({Target::List, -1}, true);
}

bool EntryWindow::focusPageArea()
{
    return transferFocus({Target::PageArea, -1}, true);
}

bool EntryWindow::focusGrid()
{
    return transferFocus({Target::Grid, -1}, true);
}

bool EntryWindow::focusOther()
{
    return transferFocus({Target::Other, -1}, true);
}

bool EntryWindow::focusControl(QWidget *control)
{
    const int k = int(m_controls.indexOf(control));
    return k >= 0 && transferFocus({Target::Control, k}, true);
}

void EntryWindow::addFocusControl(QWidget *control)
{
    control->installEventFilter(this);
    m_controls.append(control);
}

bool EntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();

    if (type == QEvent::FocusIn) {
        const auto *fe = static_cast<QFocusEvent *>(event);
        if (m_syncing > 0)
            return false;
        Focus to{Target::Other, -1};
        if (watched == m_dateBox)
            to = {Target::DateBox, -1};
        else if (watched == m_list)
            to = {Target::List, -1};
        else if (watched == m_tabs || watched == m_tabs->tabBar() || m_pages.contains(static_cast<QWidget *>(watched)))
            to = {Target::PageArea, -1};
        else if (watched == m_grid)
            to = {Target::Grid, -1};
        else if (m_controls.contains(static_cast<QWidget *>(watched)))
            to = {Target::Control, int(m_controls.indexOf(static_cast<QWidget *>(watched)))};
        else {
            for (int i = 0; i < boxCount(); ++i) {
                if (watched == m_boxes[i]) {
                    to = {Target::Box, i};
                    break;
                }
            }
        }
        if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason) {
            // The window came back (a message box closed): the focus returns to its owner.
            if (!(to == m_focus))
                QTimer::singleShot(0, this, [this] { syncQtFocus(); });
            return false;
        }
        // A click that gives a box the focus selects its whole text once the
        // press has placed the caret (clickBox).
        m_clickFocusBox = (fe->reason() == Qt::MouseFocusReason && to.target == Target::Box) ? to.box : -1;
        userFocus(to);
        // When handling the focus moved it on (a date column hands it to the
        // date box) or back, the control no longer has it: it must not start
        // its caret now, after it has already been told that it lost the focus.
        if (auto *w = qobject_cast<QWidget *>(watched); w && !w->hasFocus())
            return true;
        return false;
    }

    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod) {
        // Keys queued behind an Enter may still name the box that Enter left:
        // they belong to the control that has the window's focus now.
        QWidget *owner = widgetFor(m_focus);
        auto *receiver = qobject_cast<QWidget *>(watched);
        if (owner && receiver && owner != receiver && isEditingControl(receiver) && isEditingControl(owner)
            && owner->isVisible() && owner->isEnabled()) {
            QCoreApplication::sendEvent(owner, event);
            return true;
        }
    }

    if (type == QEvent::KeyPress) {
        const auto *ke = static_cast<QKeyEvent *>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (enter) {
            if (watched == m_dateBox) {
                pressEnterInDateBox();
                return true;
            }
            if (watched == m_list) {
                pressEnterInList();
                return true;
            }
            for (int i = 0; i < boxCount(); ++i) {
                if (watched == m_boxes[i]) {
                    pressEnterInBox(i);
                    return true;
                }
            }
        }
        return false;
    }

    if (type == QEvent::KeyRelease) {
        const auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Down) {
            for (int i = 0; i < boxCount(); ++i) {
                if (watched == m_boxes[i]) {
                    pressDownInBox(i);
                    return false;
                }
            }
        }
        return false;
    }

    if (type == QEvent::MouseButtonPress) {
        if (watched == m_list->viewport()) {
            const auto *me = static_cast<QMouseEvent *>(event);
            QListWidgetItem *item = m_list->itemAt(me->position().toPoint());
            if (item) {
                pressOnListItem(m_list->row(item));
                return true;
            }
            return false;
        }
        if (watched == m_tabs->tabBar()) {
            // A click on a tab gives the focus to the page area before the page
            // changes; a box whose checks fail keeps the focus and its page.
            const auto *me = static_cast<QMouseEvent *>(event);
            if (m_tabs->tabBar()->tabAt(me->position().toPoint()) >= 0 && !focusPageArea()) {
                syncQtFocus();
                return true;
            }
            return false;
        }
        if (watched == m_tabs || m_pages.contains(static_cast<QWidget *>(watched))) {
            mouseOnPageArea();
            return false;
        }
        return false;
    }

    if (type == QEvent::MouseButtonRelease) {
        if (m_releasing > 0)
            return false;
        for (int i = 0; i < boxCount(); ++i) {
            if (watched == m_boxes[i]) {
                // The box ends its own click first (a release on its
                // selection deselects it); the click's handling follows.
                {
                    Counter releasing(m_releasing);
                    QCoreApplication::sendEvent(m_boxes[i], event);
                }
                clickBox(i);
                return true;
            }
        }
        return false;
    }

    if (type == QEvent::ToolTip) {
        for (int i = 0; i < boxCount(); ++i) {
            if (watched == m_boxes[i]) {
                m_boxes[i]->setToolTip(m_boxes[i]->text());
                return false;
            }
        }
        return false;
    }
    return false;
}

void EntryWindow::pressEnterInBox(int i)
{
    validateBox(i);
    if (m_inputError) {
        m_inputError = false;
        return;
    }
    if (boxEnterSpecial(i))
        return;
    if (m_d.derivation.onBoxEnter.contains(i)) {
        runCodeDerivation();
        return;
    }
    const auto jump = m_d.boxJumps.constFind(i);
    if (jump != m_d.boxJumps.constEnd()) {
        applyJump(*jump);
        return;
    }
    nextBoxFrom(i, m_d.traits.nextBoxVisibleOnly);
}

bool EntryWindow::nextBoxFrom(int i, bool visibleOnly)
{
    if (visibleOnly) {
        // i+1 when it is visible, otherwise i+2; enabled is not tested.
        for (int j : {i + 1, i + 2}) {
            if (j < boxCount() && !m_boxes[j]->isHidden())
                return focusBox(j);
        }
        return false;
    }
    for (int j = i + 1; j <= i + 4 && j < boxCount(); ++j) {
        if (canTakeFocus(j))
            return focusBox(j);
    }
    return false;
}

bool EntryWindow::nextVisibleOfFour(int i)
{
    for (int j = i + 1; j <= i + 4 && j < boxCount(); ++j) {
        if (!m_boxes[j]->isHidden())
            return focusBox(j);   // a disabled box leaves the focus where it is
    }
    return false;
}

void EntryWindow::runCodeDerivation()
{
    // Each code box's focus handling finds the item of its new code in its
    // list and writes the name beside it; a code that is no item leaves the
    // name as it was.
    const CodeDerivation &dv = m_d.derivation;
    const QString code = boxText(dv.source);
    writeBox(dv.category, code.left(2));
    if (!focusBox(dv.category))
        return;
    writeBox(dv.firstLevel, code.left(4));
    if (!focusBox(dv.firstLevel))
        return;
    focusBox(dv.last);
}

void EntryWindow::applyJump(const EnterJump &jump)
{
    if (jump.page >= 0)
        showPage(jump.page);
    if (jump.box >= 0)
        focusBox(jump.box);
}

void EntryWindow::showPage(int page)
{
    if (page < 0 || page >= m_tabs->count())
        return;
    // The toolkit moves the focus off a page it hides into a box of the page
    // shown; the window's own focus move follows, so that move is not the user's.
    Counter sync(m_syncing);
    m_tabs->setCurrentIndex(page);
}

void EntryWindow::pressDownInBox(int i)
{
    if (i != m_curIndex || !listShown())
        return;
    if (m_d.traits.downReappliesAndChecks) {
        // The box is checked before the list takes the focus, and the item
        // the list ends on is applied whether it was selected before or not.
        if (!validateBox(i))
            return;
        if (!focusList())
            return;
        if (m_list->currentRow() < 0) {
            if (m_list->count() > 0)
                setListCurrentRow(qBound(0, m_listTopRow, m_list->count() - 1));
        } else {
            listSelectionChanged(m_list->currentRow());
        }
        return;
    }
    if (!focusList())
        return;
    if (m_list->currentRow() < 0 && m_list->count() > 0)
        setListCurrentRow(qBound(0, m_listTopRow, m_list->count() - 1));
}

void EntryWindow::clickBox(int i)
{
    const bool focusCameWithClick = std::exchange(m_clickFocusBox, -1) == i;
    if (!(m_focus == Focus{Target::Box, i}))
        return;
    if (!focusCameWithClick) {
        // A click into the box being edited runs its focus handling again
        // while its list is closed; with the list open it changes nothing.
        if (listShown())
            return;
        boxGotFocus(i);
    }
    // The press has put the caret where the mouse was: the whole text is
    // selected, so that typing replaces the value.
    QLineEdit *b = box(i);
    b->setCursorPosition(0);
    b->selectAll();
}

bool EntryWindow::isEditingControl(const QWidget *w) const
{
    return w == m_dateBox || w == m_list || std::find(m_boxes.begin(), m_boxes.end(), w) != m_boxes.end();
}

void EntryWindow::clickTab(int page)
{
    showPage(page);
}

void EntryWindow::mouseOnPageArea()
{
    hideList();
}

