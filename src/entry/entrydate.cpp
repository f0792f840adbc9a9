/*
 * Edits date columns through one masked line edit laid over the column's box. takeOverDate places
 * and fills it. Pressing Enter or losing focus validates it, writes its text back with writeBox
 * and hides it, and resetDateBox clears it for the next use. These methods share m_inputError,
 * which keeps one bad entry from raising the error box twice.
 */
#include "entry/entrywindow.h"

// The date box: a masked box laid over a date column's box while it is edited.

#include "data/appstate.h"
#include "data/fieldsettings.h"
#include "data/records.h"
#include "data/textutil.h"
#include "entry/entryinternal.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using entryinternal::Counter;

void EntryWindow::takeOverDate(int i)
{
    QLineEdit *b = box(i);
    if (!b)
        return;
    // The box's position is mapped into the tab widget, so the date box sits exactly over box i.
    m_dateBox->setGeometry(QRect(b->mapTo(m_tabs, QPoint(0, 0)), b->size()));
    static const QRegularExpression masked(uR"(^\d{4}年\d{2}月\d{2}日$)"_s);
    const QString text = b->text();
    // Text already in the display form is copied as it is, and any other text that parses as a
    // date is converted to that form. For anything else, the date box text is left unchanged.
    if (masked.match(text).hasMatch())
        m_dateBox->setText(text);
    else if (parseDate(text).isValid())
        m_dateBox->setText(dateToDisplay(text));
    m_dateBox->show();
    if (m_d.traits.dateBoxToFront)
        m_dateBox->raise();
    setEditingColours(i, false);
    if (focusDateBox()) {
        m_dateBox->setCursorPosition(0);
        m_dateBox->selectAll();
    }
}

QString EntryWindow::dateBoxDigits() const
{
    QString digits = m_dateBox->text();
    // With the mask's literal characters and the blanks removed, an empty result means nothing was
    // typed.
    digits.remove(u'年').remove(u'月').remove(u'日').remove(u' ');
    return digits.trimmed();
}

void EntryWindow::typeIntoDateBox(const QString &text)
{
    m_dateBox->setText(text);
}

bool EntryWindow::validateDateBox()
{
    const bool isDate = parseDate(m_dateBox->text()).isValid();
    if (isDate)
        return true;
    // A required date must be one; an optional one may be left empty, but a
    // typed text that is no date is refused as well.
    if (isMustInput() || !dateBoxDigits().isEmpty()) {
        showInputError(*m_state.msg, u"R"_s);
        m_inputError = true;
        return false;
    }
    return true;
}

bool EntryWindow::takeDateBoxText()
{
    if (!validateDateBox()) {
        m_inputError = false;
        return false;
    }
    const int i = m_curIndex;
    // A date box left untyped is stored as an empty value, not as the mask's literal characters.
    writeBox(i, dateBoxDigits().isEmpty() ? QString() : m_dateBox->text());
    const QString text = boxText(i);
    if (!text.trimmed().isEmpty() && !isDateOK(text, typeOf(i))) {
        showInputError(*m_state.msg, u"R"_s);
        return false;
    }
    return true;
}

void EntryWindow::dateBoxLostFocus()
{
    const int i = m_curIndex;
    writeBox(i, dateBoxDigits().isEmpty() ? QString() : m_dateBox->text());
    m_dateBox->hide();
    m_lastIndex = i;
    const QString text = boxText(i);
    // When m_inputError is already set, the error is not shown again. Otherwise the date box is
    // shown again and takes focus, so the entry can be corrected.
    if (!text.trimmed().isEmpty() && !isDateOK(text, typeOf(i)) && !m_inputError) {
        showInputError(*m_state.msg, u"R"_s);
        m_dateBox->show();
        m_inputError = true;
        m_focus = {Target::DateBox, -1};
        syncQtFocus();
        return;
    }
    resetDateBox();
}

void EntryWindow::resetDateBox()
{
    m_dateBox->setInputMask(QString());
    m_dateBox->clear();
    m_dateBox->setInputMask(entryinternal::dateMask());
}

void EntryWindow::dismissDateBox()
{
    if (m_focus.target == Target::DateBox) {
        m_dateBox->hide();
        resetDateBox();
        m_focus = {Target::None, -1};
    }
}

void EntryWindow::pressEnterInDateBox()
{
    validateDateBox();
    // validateDateBox sets m_inputError only when it refuses. Clearing it here lets the next Enter
    // be checked afresh.
    if (m_inputError) {
        m_inputError = false;
        return;
    }
    const int i = m_curIndex;
    dateEnterBeforeMove(i);
    // A jump registered for this box in dateJumps takes precedence over moving to the next box.
    const auto jump = m_d.dateJumps.constFind(i);
    if (jump != m_d.dateJumps.constEnd()) {
        applyJump(*jump);
        return;
    }
    nextBoxFrom(i, m_d.traits.nextBoxVisibleOnly);
}
