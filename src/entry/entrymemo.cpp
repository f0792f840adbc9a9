#include "entry/entrywindow.h"

// The memo buttons: the memo editor on one memo of the student, and the
// memo box that names the file the editor wrote.

#include "data/appstate.h"
#include "entry/frmmemo.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QString memoTitle(MemoKind kind)
{
    return kind == MemoKind::Results ? u"研究生在学期间科研成果"_s : u"答辩委员会决议"_s;
}

} // namespace

void EntryWindow::memoButton(const QString &button)
{
    const MemoButtonDef *def = m_d.memoButton(button);
    if (!def)
        return;
    // The click takes the focus from the box being edited; a box whose
    // checks refuse keeps it, and the button does nothing.
    if (!focusOther())
        return;
    // Trimmed, as the save stores the student number and the pages look it up.
    const QString xh = boxText(0).trimmed();
    if (xh.isEmpty())
        return;
    // Set before the editor is made: making it loads the memo this names.
    m_state.gMemoFile = xh + (def->kind == MemoKind::Results ? u".CG"_s : u".JY"_s);
    frmMemo editor(m_state, this);
    editor.setNotes(def->note);
    editor.Label2->setText(xh + u'-' + memoTitle(def->kind));
    editor.setWindowTitle(m_state.gMemoFile + u"\uFF0D《"_s + memoTitle(def->kind) + u'》');
    editor.exec();
}

void EntryWindow::putMemoName(MemoKind kind, const QString &name)
{
    for (const MemoButtonDef &def : m_d.memoButtons) {
        if (def.kind != kind || def.box < 0 || def.box >= boxCount())
            continue;
        {
            // Written as the program writes: no change handling, no lookup.
            FillGuard filling(*this);
            writeBox(def.box, name);
        }
        m_state.gDirty = true;
        return;
    }
}

QPushButton *EntryWindow::memoButtonWidget(const QString &button) const
{
    for (QPushButton *b : m_memoButtons)
        if (b->objectName() == button)
            return b;
    return nullptr;
}
