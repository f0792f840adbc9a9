#include "data/appstate.h"
#include "shell/frmabout.h"
#include "shell/frmdbm.h"
#include "shell/frmlogin.h"
#include "shell/frmmain.h"
#include "shell/maintenanceaccount.h"
#include "shell/frminit.h"
#include "shellfixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QColor captionColour(const QPushButton *b) { return b->palette().color(QPalette::ButtonText); }
const QColor kRest(0, 0, 0x80);
const QColor kHover(0, 0, 0xFF);

} // namespace

TEST(MainMenu, LoadSetsMarginsAndClearsTheLogin)
{
    TempProgram t;
    t.state->gAdminOK = true;
    frmMain m(*t.state);
    EXPECT_EQ(m.windowTitle(), u"Kestrane"_s);
    EXPECT_EQ(t.state->gMarginTop, 10);
    EXPECT_EQ(t.state->gMarginLeft, 10);
    EXPECT_FALSE(t.state->gAdminOK);
    EXPECT_EQ(m.iconCounter(), 10);
    EXPECT_EQ(m.Timer1->interval(), 200);
    const QStringList captions = {u"系统初使化"_s, u"数据编辑"_s, u"数据查询"_s,
                                  u"数据统计"_s, u"数据库维护"_s, u"帮助"_s};
    for (int i = 0; i < frmMain::kButtons; ++i) {
        EXPECT_EQ(m.SSCommand1[i]->text(), captions[i]);
        EXPECT_DOUBLE_EQ(m.SSCommand1[i]->font().pointSizeF(), 10.5);
        if (i > 0) {
            EXPECT_LT(m.SSCommand1[i - 1]->x(), m.SSCommand1[i]->x());
        }
    }
    // The query builder is there: its button is enabled.
    EXPECT_TRUE(m.SSCommand1[0]->isEnabled());
    EXPECT_TRUE(m.SSCommand1[2]->isEnabled());
    EXPECT_TRUE(m.SSCommand1[3]->isEnabled());
}

TEST(MainMenu, StatisticsDoesNothing)
{
    TempProgram t;
    frmMain m(*t.state);
    m.show();
    const int before = QApplication::topLevelWidgets().size();
    m.SSCommand1[3]->click();
    EXPECT_TRUE(t.msg.nothingShown());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(MainMenu, ClosingAsksFirst)
{
    TempProgram t;
    frmMain m(*t.state);
    m.show();
    t.msg.answer(Messenger::AnswerNo);
    EXPECT_FALSE(m.close());
    EXPECT_TRUE(m.isVisible());
    ASSERT_EQ(t.msg.shown().size(), 1);
    EXPECT_EQ(t.msg.last().text, u"真的要退出吗?"_s);
    EXPECT_EQ(t.msg.last().title, u"提示信息"_s);
    EXPECT_EQ(t.msg.last().icon, Messenger::Question);
    EXPECT_EQ(t.msg.last().buttons, Messenger::YesNo);

    t.msg.answer(Messenger::AnswerYes);
    m.Image2_Click();   // the exit picture
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(t.msg.shown().size(), 2);
}

TEST(MainMenu, HoverHighlightsOneButton)
{
    TempProgram t;
    frmMain m(*t.state);
    m.SSCommand1_MouseMove(1);
    EXPECT_EQ(captionColour(m.SSCommand1[1]), kHover);
    m.SSCommand1_MouseMove(4);
    EXPECT_EQ(captionColour(m.SSCommand1[4]), kHover);
    EXPECT_EQ(captionColour(m.SSCommand1[1]), kRest);
    EXPECT_TRUE(m.isHovered(4));
    EXPECT_FALSE(m.isHovered(1));
    m.Form_MouseMove();
    EXPECT_EQ(captionColour(m.SSCommand1[4]), kRest);
    EXPECT_FALSE(m.isHovered(4));
    EXPECT_EQ(m.lastHovered(), 4);
}

TEST(MainMenu, TheIconCyclesFromElevenToSixteen)
{
    TempProgram t;
    frmMain m(*t.state);
    QList<int> seen;
    for (int i = 0; i < 8; ++i) {
        m.Timer1_Timer();
        seen << m.iconCounter();
    }
    EXPECT_EQ(seen, (QList<int>{11, 12, 13, 14, 15, 16, 11, 12}));
}

TEST(MainMenu, MaintenanceOpensOnlyAfterASuccessfulLogin)
{
    TempProgram t;
    ASSERT_TRUE(maintenance::storeAccount(t.folder, u"Admin"_s, u"pw"_s));
    frmMain m(*t.state);
    m.show();

    bool maintenanceShown = false;
    onModals({
        [](QWidget *w) {
            auto *login = qobject_cast<frmLogin *>(w);
            ASSERT_NE(login, nullptr);
            login->txtUserName->setText(u"Admin"_s);
            login->txtPassword->setText(u"pw"_s);
            login->cmdOK_Click();
        },
        [&](QWidget *w) {
            auto *dbm = qobject_cast<frmDBM *>(w);
            ASSERT_NE(dbm, nullptr);
            maintenanceShown = true;
            EXPECT_EQ(dbm->windowTitle(), u"数据库维护"_s);
            dbm->Toolbar1_ButtonClick(u"commExit"_s);
        },
    });
    m.SSCommand1_Click(4);
    EXPECT_TRUE(maintenanceShown);
    EXPECT_TRUE(t.state->gAdminOK);

    // Logged in before; leaving the login with Cancel opens nothing.
    maintenanceShown = false;
    onModals({[](QWidget *w) {
        auto *login = qobject_cast<frmLogin *>(w);
        ASSERT_NE(login, nullptr);
        EXPECT_TRUE(login->txtPassword->text().isEmpty());
        login->cmdCancel_Click();
    }});
    m.SSCommand1_Click(4);
    EXPECT_FALSE(t.state->gAdminOK);

    // Nor with the close button.
    onModals({[](QWidget *w) { w->close(); }});
    m.SSCommand1_Click(4);
    EXPECT_FALSE(t.state->gAdminOK);
}

TEST(MainMenu, TheAboutBoxClosesOnAClickOnItsPicture)
{
    TempProgram t;
    frmMain m(*t.state);
    m.show();
    bool shown = false;
    onModals({[&](QWidget *w) {
        auto *about = qobject_cast<frmAbout *>(w);
        ASSERT_NE(about, nullptr);
        shown = true;
        EXPECT_FALSE(about->Image2->pixmap().isNull());
        EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
        about->Image2_Click();
    }});
    m.SSCommand1_Click(5);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(t.msg.nothingShown());
}

TEST(MainMenu, InitialisationOpensModallyAndRestoresTheMenu)
{
    TempProgram t;
    frmMain m(*t.state);
    m.show();
    m.setWindowState(Qt::WindowMinimized);
    bool shown = false;
    onModals({[&](QWidget *w) {
        shown = qobject_cast<frmInit *>(w) != nullptr;
        EXPECT_EQ(w->parentWidget(), &m);
        qobject_cast<QDialog *>(w)->reject();
    }});
    m.SSCommand1_Click(0);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(m.windowState() & Qt::WindowMinimized);
}
