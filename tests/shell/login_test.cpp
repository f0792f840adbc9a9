#include "data/appstate.h"
#include "data/settings.h"
#include "shell/frmlogin.h"
#include "shell/maintenanceaccount.h"
#include "filebytes.h"
#include "tempfolder.h"

#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct LoginFixture : ::testing::Test
{
    TempProgram t;
    void SetUp() override
    {
        ASSERT_TRUE(maintenance::storeAccount(t.folder, u"Admin"_s, u"s3cret"_s));
    }
    bool tryLogin(frmLogin &dlg, const QString &user, const QString &password)
    {
        dlg.txtUserName->setText(user);
        dlg.txtPassword->setText(password);
        dlg.cmdOK_Click();
        return t.state->gAdminOK;
    }
};

} // namespace

TEST_F(LoginFixture, OnlyAnExactMatchOfBothLogsIn)
{
    struct Case { QString user; QString password; bool ok; };
    const Case cases[] = {
        {u"Admin"_s, u"s3cret"_s, true},
        {u"admin"_s, u"s3cret"_s, false},   // case of the name
        {u"Admin"_s, u"S3cret"_s, false},   // case of the password
        {u"Admin "_s, u"s3cret"_s, false},  // trailing blank on the name
        {u" Admin"_s, u"s3cret"_s, false},
        {u"Admin"_s, u"s3cret "_s, false},  // trailing blank on the password
        {u"Admin"_s, QString(), false},
        {QString(), QString(), false},
    };
    for (const Case &c : cases) {
        frmLogin dlg(*t.state);
        ASSERT_FALSE(dlg.isFirstUse());
        t.msg.clear();
        t.state->gAdminOK = !c.ok;   // the dialog must set the flag either way
        EXPECT_EQ(tryLogin(dlg, c.user, c.password), c.ok) << qPrintable(c.user) << '/' << qPrintable(c.password);
        if (c.ok) {
            EXPECT_TRUE(t.msg.nothingShown());
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
        } else {
            ASSERT_EQ(t.msg.shown().size(), 1);
            EXPECT_EQ(t.msg.last().text, u"无效的密码，请重试!"_s);
            EXPECT_EQ(t.msg.last().title, u"登录"_s);
            EXPECT_EQ(t.msg.last().icon, Messenger::NoIcon);
            EXPECT_EQ(t.msg.last().buttons, Messenger::Ok);
            EXPECT_TRUE(dlg.txtPassword->text().isEmpty()) << "cleared at once after the check";
        }
    }
}

TEST_F(LoginFixture, CancelAndCloseAfterASuccessLeaveTheFlagCleared)
{
    frmLogin dlg(*t.state);
    dlg.show();
    ASSERT_TRUE(tryLogin(dlg, u"Admin"_s, u"s3cret"_s));
    EXPECT_FALSE(dlg.isVisible());

    dlg.show();
    dlg.cmdCancel_Click();
    EXPECT_FALSE(t.state->gAdminOK);
    EXPECT_FALSE(dlg.wasUnloaded());

    t.state->gAdminOK = true;
    dlg.show();
    dlg.close();   // the close button
    EXPECT_FALSE(t.state->gAdminOK);
    EXPECT_TRUE(dlg.wasUnloaded());
}

TEST_F(LoginFixture, ThePasswordBoxIsClearedRightAfterEveryCheck)
{
    for (const QString &password : {u"wrong"_s, u"s3cret"_s}) {
        frmLogin dlg(*t.state);
        dlg.show();
        // The box is empty right after the check, not only at the next opening.
        dlg.txtUserName->setText(u"Admin"_s);
        dlg.txtPassword->setText(password);
        dlg.cmdOK_Click();
        EXPECT_TRUE(dlg.txtPassword->text().isEmpty()) << qPrintable(password);
        EXPECT_FALSE(dlg.txtPassword->isUndoAvailable()) << "the password cannot be brought back by undo";
    }
}

TEST_F(LoginFixture, ThePasswordIsNotKeptForTheNextOpening)
{
    frmLogin dlg(*t.state);
    dlg.show();
    ASSERT_TRUE(tryLogin(dlg, u"Admin"_s, u"s3cret"_s));
    dlg.show();
    EXPECT_EQ(dlg.txtUserName->text(), u"Admin"_s);
    EXPECT_TRUE(dlg.txtPassword->text().isEmpty());
    dlg.cmdOK_Click();
    EXPECT_FALSE(t.state->gAdminOK);
}

TEST_F(LoginFixture, PasswordBoxesShowAnAsteriskPerCharacter)
{
    frmLogin dlg(*t.state);
    dlg.show();
    for (QLineEdit *box : {dlg.txtPassword, dlg.txtConfirm}) {
        box->setText(u"s3cret"_s);
        EXPECT_EQ(box->displayText(), u"******"_s) << qPrintable(box->objectName());
    }
}

TEST(LoginFirstUse, TheFirstLoginCreatesTheAccount)
{
    TempProgram t;
    frmLogin dlg(*t.state);
    ASSERT_TRUE(dlg.isFirstUse());
    EXPECT_TRUE(dlg.txtConfirm->isVisibleTo(&dlg));

    // Refused: empty name, empty password, two different passwords.
    struct Case { QString user, password, confirm, message; };
    const Case refused[] = {
        {QString(), u"pw"_s, u"pw"_s, u"用户名称不能为空!"_s},
        {u"Admin\U0001F600"_s, u"pw"_s, u"pw"_s, u"用户名称中有无法保存的字符!"_s},
        {u"Admin\r\n[Default]"_s, u"pw"_s, u"pw"_s, u"用户名称中有无法保存的字符!"_s},
        {u"Admin\t"_s, u"pw"_s, u"pw"_s, u"用户名称中有无法保存的字符!"_s},
        {u"Admin"_s, QString(), QString(), u"密码不能为空!"_s},
        {u"Admin"_s, u"pw1"_s, u"pw2"_s, u"两次输入的密码不一致，请重新输入!"_s},
    };
    for (const Case &c : refused) {
        t.msg.clear();
        dlg.txtUserName->setText(c.user);
        dlg.txtPassword->setText(c.password);
        dlg.txtConfirm->setText(c.confirm);
        dlg.cmdOK_Click();
        EXPECT_FALSE(t.state->gAdminOK);
        ASSERT_EQ(t.msg.shown().size(), 1);
        EXPECT_EQ(t.msg.last().text, c.message);
        EXPECT_FALSE(maintenance::accountExists(t.folder));
    }

    t.msg.clear();
    dlg.txtUserName->setText(u" Office "_s);
    dlg.txtPassword->setText(u"Pass word"_s);
    dlg.txtConfirm->setText(u"Pass word"_s);
    dlg.cmdOK_Click();
    EXPECT_TRUE(t.state->gAdminOK);
    EXPECT_TRUE(dlg.txtPassword->text().isEmpty());
    EXPECT_TRUE(dlg.txtConfirm->text().isEmpty());
    EXPECT_TRUE(t.msg.nothingShown());
    EXPECT_TRUE(maintenance::accountExists(t.folder));

    // The next opening is an ordinary login with the stored account, blanks included.
    frmLogin next(*t.state);
    EXPECT_FALSE(next.isFirstUse());
    EXPECT_FALSE(next.txtConfirm->isVisibleTo(&next));
    EXPECT_TRUE(maintenance::checkLogin(t.folder, u" Office "_s, u"Pass word"_s));
    EXPECT_FALSE(maintenance::checkLogin(t.folder, u"Office"_s, u"Pass word"_s));
}

TEST(MaintenanceAccount, TheSettingsFileHoldsASaltedHashNeverThePassword)
{
    TempProgram t;
    const QString password = u"Geheim-123"_s;
    ASSERT_TRUE(maintenance::storeAccount(t.folder, u"Admin"_s, password));
    QFile f(t.path(u"wzd.ini"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    EXPECT_FALSE(content.contains(password.toUtf8()));
    EXPECT_FALSE(content.contains(password.toUtf8().toHex()));

    const QString hash = readIni(t.folder, u"wzd.ini"_s, maintenance::section(), u"Hash"_s);
    const QString salt = readIni(t.folder, u"wzd.ini"_s, maintenance::section(), u"Salt"_s);
    EXPECT_EQ(hash.size(), 64);
    EXPECT_EQ(salt.size(), 32);
    EXPECT_NE(hash, password);

    // The same password stored again gets another salt and so another hash.
    ASSERT_TRUE(maintenance::storeAccount(t.folder, u"Admin"_s, password));
    EXPECT_NE(readIni(t.folder, u"wzd.ini"_s, maintenance::section(), u"Hash"_s), hash);
    EXPECT_NE(readIni(t.folder, u"wzd.ini"_s, maintenance::section(), u"Salt"_s), salt);
    EXPECT_TRUE(maintenance::checkLogin(t.folder, u"Admin"_s, password));
}

TEST(MaintenanceAccount, ARefusedNameStoresNothing)
{
    TempProgram t;
    ASSERT_TRUE(maintenance::storeAccount(t.folder, u"Admin"_s, u"pw"_s));
    const QByteArray before = fileBytes(t.path(u"wzd.ini"_s));
    DbError error;
    EXPECT_FALSE(maintenance::storeAccount(t.folder, u"Eve\r\n"_s, u"pw2"_s, &error));
    EXPECT_EQ(error.number, DbErr::InvalidArgument);
    EXPECT_EQ(fileBytes(t.path(u"wzd.ini"_s)), before);
    EXPECT_TRUE(maintenance::checkLogin(t.folder, u"Admin"_s, u"pw"_s));
}

TEST(MaintenanceAccount, ADamagedEntryNeverLogsIn)
{
    TempProgram t;
    ASSERT_TRUE(maintenance::storeAccount(t.folder, u"Admin"_s, u"pw"_s));
    writeIni(t.folder, u"wzd.ini"_s, maintenance::section(), u"Hash"_s, u"zz"_s);
    EXPECT_FALSE(maintenance::checkLogin(t.folder, u"Admin"_s, u"pw"_s));
    EXPECT_FALSE(maintenance::checkLogin(t.folder, u"Admin"_s, QString()));
}
