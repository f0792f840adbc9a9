#pragma once

#include "data/memopaths.h"
#include "widgets/noescapedialog.h"

#include <QString>

#include <optional>

struct AppState;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The memo editor: one memo text of a student (research results or the
// committee's resolution, chosen by gMemoFile) loaded from its file, edited
// under a width warning and written back; the file's name then goes into the
// memo box of the entry window of gKind, as an edit of the record.
//
// Making the editor loads the memo that gMemoFile names (the opener sets it
// first); the opener then sets the notes, Label2 and the caption and shows it
// modally.
class frmMemo : public NoEscapeDialog
{
    Q_OBJECT
public:
    // At most this many characters can be typed into txtMEMO; a longer
    // loaded text stays as it is.
    static constexpr int kTypedLimit = 1000;

    explicit frmMemo(AppState &state, QWidget *parent = nullptr);

    // The notes shown left (lines joined by CR LF or LF).
    void setNotes(const QString &notes);

    // The memo's file; no value when the student number cannot name a file.
    std::optional<QString> filePath() const { return m_path; }
    // The name the entry window's memo box receives: the kind code and gMemoFile.
    QString memoName() const;
    MemoKind memoKind() const { return m_kind; }

    // The handlers, callable from tests.
    void txtMEMO_Change();
    void commSave_Click();
    void commQuit_Click();

    QLabel *Label1 = nullptr;
    QPlainTextEdit *txtZY = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *txtMEMO = nullptr;
    QPushButton *commSave = nullptr;
    QPushButton *commQuit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void limitTyping();
    void warnIfTooWide();

    AppState &m_state;
    MemoKind m_kind = MemoKind::Results;
    QString m_kindCode;
    std::optional<QString> m_path;
    QString m_previous;   // the text before the last change
    int m_program = 0;    // the editor itself changes the text: no typing limit, no warning
};
