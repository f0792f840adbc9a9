#pragma once

#include <QDialog>

struct AppState;
class QLabel;
class QLineEdit;
class QPushButton;

// The maintenance login. The result is AppState::gAdminOK, true only after a
// successful check. When no maintenance account is stored yet, the name and
// password typed now (the password twice) become the account.
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    explicit frmLogin(AppState &state, QWidget *parent = nullptr);

    // True while the dialog creates the maintenance account.
    bool isFirstUse() const { return m_firstUse; }
    // True after the close button closed the dialog: the opener discards it,
    // so the next opening starts afresh.
    bool wasUnloaded() const { return m_unloaded; }

    QLineEdit *txtUserName = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtConfirm = nullptr;   // first use only
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

public slots:
    // Made at every opening: empties the password boxes and chooses between
    // login and first use from the stored settings.
    void prepare();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;   // Esc

private:
    void createAccount();
    void focusPassword(QLineEdit *box);

    AppState &m_state;
    bool m_firstUse = false;
    bool m_unloaded = false;
    QLabel *m_firstUseNote = nullptr;
    QLabel *m_confirmLabel = nullptr;
};
