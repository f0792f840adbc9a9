#include "shell/frmlogin.h"

#include "data/appstate.h"
#include "data/messenger.h"
#include "data/settings.h"
#include "shell/maintenanceaccount.h"
#include "widgets/windowfonts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmLogin::frmLogin(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
                          | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_state(state)
{
    setObjectName(u"frmLogin"_s);
    setWindowTitle(u"登录"_s);
    setWindowIcon(QIcon(u":/shell/images/app.png"_s));

    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(u"txtUserName"_s);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(u"txtPassword"_s);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtConfirm = new QLineEdit(this);
    txtConfirm->setObjectName(u"txtConfirm"_s);
    txtConfirm->setEchoMode(QLineEdit::Password);
    // The password boxes show one "*" per character typed.
    for (QLineEdit *box : {txtPassword, txtConfirm})
        box->setStyleSheet(u"lineedit-password-character: 42;"_s);

    auto *userLabel = new QLabel(u"用户名称(&U):"_s, this);
    userLabel->setBuddy(txtUserName);
    auto *passwordLabel = new QLabel(u"密码(&P):"_s, this);
    passwordLabel->setBuddy(txtPassword);
    m_confirmLabel = new QLabel(u"确认密码(&C):"_s, this);
    m_confirmLabel->setBuddy(txtConfirm);

    m_firstUseNote = new QLabel(
        u"尚未设置维护帐户：现在输入的用户名称和密码将成为维护帐户。请输入两次密码。"_s, this);
    m_firstUseNote->setWordWrap(true);

    cmdOK = new QPushButton(u"确定"_s, this);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(u"取消"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);

    auto *grid = new QGridLayout;
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(txtUserName, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->addWidget(m_confirmLabel, 2, 0);
    grid->addWidget(txtConfirm, 2, 1);
    grid->setColumnMinimumWidth(1, 160);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_firstUseNote);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);

    setWindowFonts(this, songTi(9));
    prepare();
}

void frmLogin::prepare()
{
    m_unloaded = false;
    m_firstUse = !maintenance::accountExists(m_state.folder);
    m_firstUseNote->setVisible(m_firstUse);
    m_confirmLabel->setVisible(m_firstUse);
    txtConfirm->setVisible(m_firstUse);
    // The password is typed at every login; it is never kept for the next one.
    txtPassword->clear();
    txtConfirm->clear();
    if (txtUserName->text().isEmpty())
        txtUserName->setFocus();
    else
        txtPassword->setFocus();
}

void frmLogin::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        prepare();
    QDialog::showEvent(event);
}

void frmLogin::focusPassword(QLineEdit *box)
{
    box->setFocus();
    box->selectAll();
}

void frmLogin::cmdOK_Click()
{
    if (m_firstUse) {
        createAccount();
        return;
    }
    const bool ok = maintenance::checkLogin(m_state.folder, txtUserName->text(), txtPassword->text());
    // The password is not kept in the box once it has been checked, right or wrong.
    txtPassword->clear();
    if (ok) {
        m_state.gAdminOK = true;
        QDialog::done(QDialog::Accepted);
        return;
    }
    m_state.msg->show(Messenger::NoIcon, u"登录"_s, u"无效的密码，请重试!"_s, Messenger::Ok);
    focusPassword(txtPassword);
    m_state.gAdminOK = false;
}

void frmLogin::createAccount()
{
    const QString name = txtUserName->text();
    const QString password = txtPassword->text();
    if (name.isEmpty()) {
        m_state.msg->show(Messenger::Warning, u"登录"_s, u"用户名称不能为空!"_s, Messenger::Ok);
        txtUserName->setFocus();
        return;
    }
    {
        // The settings file is GBK: a name it cannot hold would never match again;
        // nor would one with a line break, which the settings file refuses.
        QStringEncoder gbk("GBK");
        const QByteArray encoded = gbk.encode(name);
        if (gbk.hasError() || !iniRefusal(maintenance::section(), u"User"_s, name).isEmpty()) {
            m_state.msg->show(Messenger::Warning, u"登录"_s, u"用户名称中有无法保存的字符!"_s,
                              Messenger::Ok);
            txtUserName->setFocus();
            return;
        }
    }
    if (password.isEmpty()) {
        m_state.msg->show(Messenger::Warning, u"登录"_s, u"密码不能为空!"_s, Messenger::Ok);
        focusPassword(txtPassword);
        return;
    }
    if (password != txtConfirm->text()) {
        m_state.msg->show(Messenger::Warning, u"登录"_s, u"两次输入的密码不一致，请重新输入!"_s,
                          Messenger::Ok);
        txtConfirm->clear();
        focusPassword(txtPassword);
        return;
    }
    DbError error;
    const bool stored = maintenance::storeAccount(m_state.folder, name, password, &error);
    txtPassword->clear();
    txtConfirm->clear();
    if (!stored) {
        const QString why = error.number == DbErr::InvalidArgument
                                ? error.description
                                : u"请检查程序文件夹 wzd.ini 是否可写!"_s;
        m_state.msg->show(Messenger::Critical, u"登录"_s, u"维护帐户无法保存，"_s + why, Messenger::Ok);
        return;
    }
    m_state.gAdminOK = true;
    QDialog::done(QDialog::Accepted);
}

void frmLogin::cmdCancel_Click()
{
    m_state.gAdminOK = false;
    QDialog::done(QDialog::Rejected);
}

void frmLogin::reject()
{
    cmdCancel_Click();
}

void frmLogin::closeEvent(QCloseEvent *event)
{
    // The close button unloads the dialog: the next opening starts afresh.
    m_unloaded = true;
    m_state.gAdminOK = false;
    QDialog::done(QDialog::Rejected);
    event->accept();
}
