#include "entry/entrywindow.h"

// Box input: what a box does when it gets the focus, changes, is checked and
// is left, and the required-column checks read from the settings.

#include "data/appstate.h"
#include "data/kinds.h"
#include "data/fieldsettings.h"
#include "data/textutil.h"
#include "data/messenger.h"
#include "data/settings.h"
#include "entry/entryinternal.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using entryinternal::Counter;

namespace {

bool truthValue(const QString &text, bool fallback)
{
    const QString t = text.trimmed();
    if (t.compare(u"True"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"False"_s, Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v != 0 : fallback;
}

} // namespace

// ---- settings -------------------------------------------------------------------

// Both read the window's kept copy of wzd.ini, which is read again when the
// file changes: a box left or a save costs no reading of the file.
QString EntryWindow::typeOf(int i) const
{
    return getItem(m_saveSettings.value(m_state.folder, kindSection(m_state.gKind), boxTag(i)), 1);
}

bool EntryWindow::isRequired(int i) const
{
    const QString value = m_saveSettings.value(m_state.folder, m_d.section, boxTag(i));
    // A column without a readable flag counts as one that may be empty.
    return !truthValue(getItem(value, 4), true);
}

bool EntryWindow::isMustInput() const
{
    return isRequired(m_curIndex);
}

void EntryWindow::isSave()
{
    // The settings are read afresh at every call, once for all boxes.
    IniFile wzd(m_state.folder.filePath(wzdIni()));
    wzd.load();
    auto required = [&](int i) { return !truthValue(getItem(wzd.value(m_d.section, boxTag(i)), 4), true); };

    const int b = m_lastIndex;
    const bool bRequired = required(b);
    if (m_d.traits.isSaveSkipsOptional && !bRequired)
        return;
    bool ok = false;
    int fieldNum = readIni(m_state.folder, dbIni(), m_d.section, u"FIELDNUM"_s).trimmed().toInt(&ok);
    if (!ok)
        fieldNum = boxCount();
    fieldNum = qMin(fieldNum, boxCount());
    if (bRequired && boxText(b).trimmed().isEmpty()) {
        setToolbarButtonEnabled(2, false);
        return;
    }
    for (int i = 0; i < fieldNum; ++i) {
        if (boxText(i).isEmpty() && required(i)) {
            setToolbarButtonEnabled(2, false);
            return;
        }
    }
    setToolbarButtonEnabled(2, true);
}

// ---- boxes --------------------------------------------------------------------------

void EntryWindow::setEditingColours(int i, bool editing)
{
    QLineEdit *b = box(i);
    if (!b)
        return;
    QPalette pal = b->palette();
    pal.setColor(QPalette::Base, editing ? QColor(0, 0, 255) : QColor(255, 255, 255));
    pal.setColor(QPalette::Text, editing ? QColor(255, 255, 255) : QColor(0, 0, 0));
    pal.setColor(QPalette::Highlight, editing ? QColor(255, 255, 255) : pal.color(QPalette::Highlight));
    pal.setColor(QPalette::HighlightedText, editing ? QColor(0, 0, 255) : pal.color(QPalette::HighlightedText));
    b->setPalette(pal);
}

void EntryWindow::boxGotFocus(int i)
{
    QLineEdit *b = box(i);
    if (!b)
        return;
    // Select the text: from the start (or from the caret) to the end.
    if (m_d.traits.selectFromCaret) {
        const int caret = b->cursorPosition();
        b->setSelection(caret, int(b->text().size()) - caret);
    } else {
        b->setCursorPosition(0);
        b->selectAll();
    }
    if (!m_d.traits.redoFocusWhileListShown && listShown() && i == m_curIndex)
        return;

    const QString tag = boxTag(i);
    const QString type = getFieldType(m_state, tag);
    const std::optional<qint16> size = getFieldSize(m_state, tag);
    hideList();
    setEditingColours(i, true);
    m_limits[i] = (i == m_d.jgBox) ? 8 : (size ? int(*size) : -1);
    m_curIndex = i;

    if (type == u"R"_s) {
        takeOverDate(i);
        return;
    }
    {
        Counter filling(m_listFilling);
        m_list->clear();
        m_listTopRow = 0;
    }
    const Lookup &lookup = m_d.boxes.at(i).lookup;
    switch (lookup.type) {
    case LookupType::CodeTable:
    case LookupType::Special:
    case LookupType::Colleges:
    case LookupType::FixedList:
        fillLookup(i, lookup);
        openList(i);
        break;
    case LookupType::Hint:
        m_hint->setPlainText(m_d.traits.hintBlanksAfter ? inputHint(lookup.hintId) + u"    "_s
                                                        : u"    "_s + inputHint(lookup.hintId));
        break;
    case LookupType::None:
        m_hint->clear();
        break;
    }
}

void EntryWindow::boxChanged(int i)
{
    // The program fills the boxes: nothing is an edit.
    if (m_filling > 0)
        return;
    m_state.gDirty = true;
    if (!m_d.copyFromTag.isEmpty() && boxTag(i) == m_d.copyFromTag && m_d.copyToBox >= 0)
        writeBox(m_d.copyToBox, boxText(i));
    typeAhead(i);
}

bool EntryWindow::validateBox(int i)
{
    QLineEdit *b = box(i);
    if (!b)
        return true;
    const QString type = typeOf(i);
    if (b->text().isEmpty() && type == u"C"_s && isMustInput()) {
        showInputError(*m_state.msg, u"C"_s);
        m_inputError = true;
        return false;
    }
    return checkBoxValue(i);
}

bool EntryWindow::checkBoxValue(int i)
{
    QLineEdit *b = box(i);
    if (!b || typeOf(i) != u"N"_s)
        return true;
    if (b->text().trimmed().isEmpty())
        writeBox(i, u"0"_s);
    if (!wholeNumberValue(b->text())) {
        showInputError(*m_state.msg, u"N"_s);
        m_inputError = true;
        return false;
    }
    return true;
}

void EntryWindow::boxLostFocus(int i)
{
    isSave();
    setEditingColours(i, false);
    m_lastIndex = i;
}

void EntryWindow::typeInto(int i, const QString &text)
{
    QLineEdit *b = box(i);
    if (!b)
        return;
    if (m_limits[i] >= 0 && text.size() > m_limits[i] && text.size() > b->text().size())
        return;   // the keystroke is refused
    b->setText(text);
}

