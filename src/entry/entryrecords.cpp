/*
 * Handles the record commands around the browse grid and the boxes. Filling the grid resets the
 * loaded row. A click or a row change in the grid loads that student's record by xh, unless
 * m_gridProgram shows that the program itself is moving the grid. AppState::gDirty marks unsaved
 * edits: confirmDiscard and closeEvent ask before they are lost, runSave commits the box being
 * edited and saves, and loading or a new record clears the flag. The toolbar buttons at indexes 2
 * to 4 are enabled or disabled as records are loaded, created and saved.
 */
#include "entry/entrywindow.h"

// The record commands: filling the grid, loading the chosen row, new record,
// save, delete, close, and the question about unsaved changes.

#include "data/appstate.h"
#include "data/database.h"
#include "data/messenger.h"
#include "widgets/recordgrid.h"
#include "entry/entryhost.h"
#include "entry/entryinternal.h"
#include "widgets/recordgrid.h"

#include <QCloseEvent>
#include <QTimer>

using namespace Qt::StringLiterals;
using entryinternal::Counter;

namespace {

// Given to the host as the save hint each time the window is activated.
const QString kSaveHint = u"不能存盘的情况下，请按<F2>键查找输入错误 "_s;

} // namespace

// ---- records --------------------------------------------------------------------------

void EntryWindow::fillBrowseGrid(const QString &sql, const QVariantList &binds)
{
    // Rows filled by the program must not load a record; gridRowChanged and gridClicked check
    // m_gridProgram for that.
    Counter program(m_gridProgram);
    fillGrid(m_state, sql, *m_grid, binds);
    // The rows were replaced, so no row is known to show the loaded record.
    m_loadedRow = -1;
}

bool EntryWindow::confirmDiscard(const QString &question)
{
    if (!m_state.gDirty)
        return true;
    const Messenger::Answer a = m_state.msg->show(Messenger::Question, u"警告信息"_s, question,
                                                  Messenger::YesNoCancel, Messenger::AnswerYes);
    // Cancel keeps everything as it is. No returns true with gDirty still set, and the caller's
    // load or reset then clears it.
    if (a == Messenger::AnswerCancel)
        return false;
    if (a == Messenger::AnswerYes) {
        // A save that fails keeps everything typed, as Cancel does.
        if (!runSave())
            return false;
        m_state.gDirty = false;
    }
    return true;
}

bool EntryWindow::takeEditedText()
{
    switch (m_focus.target) {
    case Target::DateBox:
        return takeDateBoxText();
    case Target::Box:
        // The required check is the save's own, which names the column.
        if (!checkBoxValue(m_focus.box)) {
            m_inputError = false;
            return false;
        }
        return true;
    default:
        return true;
    }
}

bool EntryWindow::runSave()
{
    // The edit in the focused box is committed first, then the readiness checks run; either can
    // refuse the save.
    if (!takeEditedText() || !readyToSave())
        return false;
    // The save can refill or reorder the grid, and those row changes must not load a record.
    Counter program(m_gridProgram);
    return saveRecord(m_state, *this, m_saveSettings);
}

bool EntryWindow::loadCurrentRow()
{
    // Row 0 is the header, so at least one data row must exist and be chosen.
    if (m_grid->rows() <= 1 || m_grid->row() < 1)
        return false;
    const int wanted = m_grid->row();
    // Column 1 of the grid holds the xh the record is loaded by.
    const QString xh = m_grid->textMatrix(wanted, 1);
    if (m_state.gDirty) {
        if (!confirmDiscard(u"修改的数据没有存盘，存盘吗？"_s)) {
            // Back to the row of the record shown; nothing typed is lost.
            Counter program(m_gridProgram);
            if (m_loadedRow >= 1 && m_loadedRow < m_grid->rows())
                m_grid->setRow(m_loadedRow);
            // Cleared on the next event-loop turn, so gridClicked skips only a click that arrives
            // before then and does not reload the row just refused.
            m_skipClickLoad = true;
            QTimer::singleShot(0, this, [this] { m_skipClickLoad = false; });
            return false;
        }
        // The save may have moved rows: find the chosen student again.
        Counter program(m_gridProgram);
        for (int r = 1; r < m_grid->rows(); ++r) {
            if (m_grid->textMatrix(r, 1) == xh) {
                m_grid->setRow(r);
                break;
            }
        }
    }
    dismissDateBox();
    {
        Counter filling(m_filling);
        // The record for xh is read from gTable into the boxes while m_filling marks the writes as
        // the program's own.
        loadRecord(m_state, u"SELECT * FROM "_s + quoteIdent(m_state.gTable) + u" WHERE xh = ?1"_s,
                   {QVariant(xh)}, *this);
        rowLoaded();
    }
    m_state.gSkipChange = false;   // the fill guard has done its work
    m_state.gDirty = false;
    // Kept so a refused change of row or a click on the header can return to this row.
    m_loadedRow = m_grid->row();
    // Buttons 2 and 3 are enabled once a record is shown.
    setToolbarButtonEnabled(2, true);
    setToolbarButtonEnabled(3, true);
    return true;
}

void EntryWindow::gridClicked()
{
    // Button 4 is enabled only while the grid holds data rows.
    setToolbarButtonEnabled(4, m_grid->rows() > 1);
    if (m_skipClickLoad) {
        m_skipClickLoad = false;
        return;
    }
    if (m_grid->row() == 0 && m_loadedRow >= 1 && m_loadedRow < m_grid->rows()) {
        // A click on the header row reloads the record shown.
        Counter program(m_gridProgram);
        m_grid->setRow(m_loadedRow);
    }
    // Nothing loads while the program is moving the grid. With clickRepeatsRowStep, a successful
    // load is run a second time.
    if (m_gridProgram == 0 && loadCurrentRow() && m_d.traits.clickRepeatsRowStep)
        loadCurrentRow();
}

void EntryWindow::gridRowChanged()
{
    if (m_gridProgram == 0)
        loadCurrentRow();
}

void EntryWindow::commandSave()
{
    runSave();
    focusPageArea();
}

void EntryWindow::pressF2()
{
    runSave();
}

void EntryWindow::commandNew()
{
    newRecord();
}

void EntryWindow::commandDelete()
{
    {
        Counter program(m_gridProgram);
        deleteRecord(m_state, *this);
    }
    focusPageArea();
}

void EntryWindow::commandClose()
{
    // Inside an MDI sub window, the sub window is closed rather than only this widget.
    if (auto *sub = qobject_cast<QWidget *>(parentWidget()); sub && sub->inherits("QMdiSubWindow"))
        sub->close();
    else
        close();
}

void EntryWindow::closeEvent(QCloseEvent *event)
{
    // The same question as confirmDiscard; here, Cancel or a failed save ignores the close event.
    if (m_state.gDirty) {
        const Messenger::Answer a = m_state.msg->show(Messenger::Question, u"警告信息"_s,
                                                      u"数据没有存盘，存盘吗？"_s,
                                                      Messenger::YesNoCancel, Messenger::AnswerYes);
        if (a == Messenger::AnswerCancel) {
            event->ignore();
            return;
        }
        if (a == Messenger::AnswerYes) {
            // A save that fails keeps the window open: nothing typed is lost.
            if (!runSave()) {
                event->ignore();
                return;
            }
            m_state.gDirty = false;
        }
    }
    event->accept();
    // The host is told only after the close has been accepted.
    if (m_host)
        m_host->entryWindowClosed();
}

void EntryWindow::newRecord()
{
    if (!confirmDiscard(u"修改的数据没有存盘，存盘吗？"_s))
        return;
    dismissDateBox();
    {
        // The defaults are written under m_filling so the writes count as the program's own; the
        // dirty flag is cleared afterwards in any case.
        Counter filling(m_filling);
        for (int i = 0; i < boxCount(); ++i)
            writeBox(i, m_d.newRecordDefaults.value(boxTag(i)));
        resetExtra();
    }
    m_state.gDirty = false;
    // Buttons 2, 3 and 4 are disabled until a record is loaded from the grid.
    setToolbarButtonEnabled(2, false);
    setToolbarButtonEnabled(3, false);
    setToolbarButtonEnabled(4, false);
    // The box that had the focus was just reset: leaving it checks nothing.
    transferFocus({Target::PageArea, -1}, true, false);
    showPage(0);
    focusBox(m_d.newRecordFocus);
}

void EntryWindow::searchMenu(const QString &key)
{
    const QList<SearchMenuItem> items = searchMenuItems();
    for (const SearchMenuItem &item : items) {
        if (item.key != key)
            continue;
        if (item.column == u"-"_s)
            return;   // by age: nothing
        // An item with an empty column searches the kind's major column.
        m_state.gQueryField = item.column.isEmpty() ? m_d.majorColumn : item.column;
        emit searchRequested(item.caption);
        return;
    }
}

void EntryWindow::activated()
{
    if (m_host)
        m_host->setSaveHint(kSaveHint);
}
