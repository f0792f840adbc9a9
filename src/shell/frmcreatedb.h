#pragma once

#include "widgets/noescapedialog.h"
#include <QString>

#include <functional>

struct AppState;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// Table management: creates and deletes batch tables of the kind databases
// and makes one the default and current selection. Opened from the entry
// workspace, whose caption and review-list button it updates.
class frmCreateDB : public NoEscapeDialog
{
    Q_OBJECT

public:
    // workspace: the entry workspace whose caption "设置为缺省" rewrites; may be null.
    frmCreateDB(AppState &state, QWidget *workspace, QWidget *parent = nullptr);

    // Called by "设置为缺省" with true for the doctoral kinds (2, 4, 6) and
    // false for the others: the workspace shows or hides its review-list
    // button commSC.
    std::function<void(bool visible)> setReviewButtonVisible;

    // The workspace caption after making a table of a kind the default: the
    // old caption up to and including its first "-", then "[kind].table".
    static QString defaultCaption(const QString &oldCaption, const QString &kindName,
                                  const QString &table);

    // The handlers, callable from tests.
    void ComboDB_Click();
    void commOK_Click();
    void commDel_Click();
    void commDefault_Click();

    QComboBox *ComboDB = nullptr;
    QLineEdit *txtTBname = nullptr;
    QListWidget *lstTable = nullptr;
    QPushButton *commOK = nullptr;
    QPushButton *commDel = nullptr;
    QPushButton *commDefault = nullptr;
    QPushButton *commAbort = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString kindName() const;
    QString kindDbPath() const;

    AppState &m_state;
    QWidget *m_workspace = nullptr;
};
