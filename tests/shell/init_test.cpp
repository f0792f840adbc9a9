#include "setupfixtures.h"
#include "shell/frminit.h"

#include "data/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

struct InitWindow : ::testing::Test
{
    TempProgram p;
    void SetUp() override { ASSERT_TRUE(writeSetupManagementDb(p)); }
};

const QStringList kAllKindNames = {u"学历硕士数据库"_s, u"学历博士数据库"_s, u"专业硕士数据库"_s,
                                   u"专业博士数据库"_s, u"同等学力硕士数据库"_s, u"同等学力博士数据库"_s};

} // namespace

TEST(InitTableName, BuildsKindYearAndTerm)
{
    EXPECT_EQ(frmInit::batchTableName(u"XB"_s, u"2007"_s, true), u"XB200702"_s);
    EXPECT_EQ(frmInit::batchTableName(u"TS"_s, u"2030"_s, false), u"TS203001"_s);
}

TEST_F(InitWindow, OpensOnFirstKindYear2000AndFirstTerm)
{
    frmInit w(*p.state);
    EXPECT_EQ(w.windowTitle(), u"系统初始化"_s);
    ASSERT_EQ(w.lstDB->count(), 6);
    EXPECT_EQ(w.lstDB->currentRow(), 0);
    ASSERT_EQ(w.Combo1->count(), 31);
    EXPECT_EQ(w.Combo1->itemText(0), u"2000"_s);
    EXPECT_EQ(w.Combo1->itemText(30), u"2030"_s);
    EXPECT_EQ(w.Combo1->currentText(), u"2000"_s);
    EXPECT_FALSE(w.Combo1->isEditable());
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_FALSE(w.SSCheck1->isChecked());
    EXPECT_TRUE(w.ProgressBar1->isHidden());
    EXPECT_EQ(w.lstDB->font().family(), u"宋体"_s);
    EXPECT_EQ(w.lstDB->font().pointSizeF(), 10.0);
}

TEST_F(InitWindow, OneKindCreatesItsTableAndSaysSo)
{
    frmInit w(*p.state);
    w.lstDB->setCurrentRow(1);   // 学历博士数据库
    w.Combo1->setCurrentIndex(w.Combo1->findText(u"2007"_s));
    w.Option2->setChecked(true);
    w.commOK_Click();

    EXPECT_EQ(p.msg.texts(), QStringList{u"初始化成功!"_s});
    EXPECT_EQ(p.msg.last().title, u"提示信息"_s);
    EXPECT_EQ(w.windowTitle(), u"XB200702"_s);
    EXPECT_EQ(kindTables(p, 2), QStringList{u"XB200702"_s});
    // Every kind database file now exists; only the chosen one got a table.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(QFile::exists(p.folder.databaseFile(kindByNumber(k)->dbFile))) << k;
        if (k != 2) {
            EXPECT_TRUE(kindTables(p, k).isEmpty()) << k;
        }
    }
    // The current and default selections are left alone.
    EXPECT_TRUE(p.state->gTable.isEmpty());
    EXPECT_TRUE(readIni(p.folder, wzdIni(), u"Default"_s, u"DefaultTB"_s).isEmpty());
    // The window is ready for another run.
    EXPECT_TRUE(w.commOK->isEnabled());
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(InitWindow, AllKindsRunSilentlyWithTheProgressBar)
{
    frmInit w(*p.state);
    w.lstDB->setCurrentRow(3);
    w.Combo1->setCurrentIndex(w.Combo1->findText(u"2012"_s));
    w.SSCheck1->setChecked(true);
    w.commOK_Click();

    EXPECT_TRUE(p.msg.nothingShown()) << p.msg.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(w.progressSteps(), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(w.ProgressBar1->isHidden());
    EXPECT_EQ(w.windowTitle(), u"TB201201"_s);
    const QStringList codes = {u"XS"_s, u"XB"_s, u"ZS"_s, u"ZB"_s, u"TS"_s, u"TB"_s};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(kindTables(p, k), QStringList{codes[k - 1] + u"201201"_s}) << k;
}

TEST_F(InitWindow, RerunReportsEveryKindAsFailedAndChangesNothing)
{
    frmInit w(*p.state);
    w.SSCheck1->setChecked(true);
    w.commOK_Click();
    ASSERT_TRUE(p.msg.nothingShown());
    p.msg.clear();

    w.commOK_Click();
    QStringList expected;
    for (const QString &name : kAllKindNames)
        expected.append(name + u":初始化失败!"_s);
    EXPECT_EQ(textsTitled(p.msg, u"提示信息"_s), expected);
    // createTable reported why, before each failure box.
    EXPECT_FALSE(textsTitled(p.msg, u"出错信息"_s).isEmpty());
    EXPECT_EQ(p.msg.last().text, kAllKindNames.last() + u":初始化失败!"_s);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(kindTables(p, k).size(), 1) << k;
    EXPECT_EQ(w.windowTitle(), u"TB200001"_s);
}

TEST_F(InitWindow, RerunOfOneKindReportsItsFailure)
{
    frmInit w(*p.state);
    w.commOK_Click();
    p.msg.clear();
    w.commOK_Click();
    EXPECT_EQ(textsTitled(p.msg, u"提示信息"_s), QStringList{u"学历硕士数据库:初始化失败!"_s});
    EXPECT_FALSE(textsTitled(p.msg, u"出错信息"_s).isEmpty());
}

TEST(InitWindowNoRows, KindWithoutDictionaryRowsFailsWithOnlyItsOwnBox)
{
    TempProgram p;
    ASSERT_TRUE(writeSetupManagementDb(p, {u"XS"_s}));
    frmInit w(*p.state);
    w.lstDB->setCurrentRow(5);
    w.commOK_Click();
    EXPECT_EQ(p.msg.texts(), QStringList{u"同等学力博士数据库:初始化失败!"_s});
    EXPECT_TRUE(kindTables(p, 6).isEmpty());
}

TEST(InitWindowNoManagementDb, SettingsFailureEndsTheRun)
{
    TempProgram p;   // no management database
    frmInit w(*p.state);
    w.SSCheck1->setChecked(true);
    w.commOK_Click();

    ASSERT_FALSE(p.msg.nothingShown());
    for (const auto &s : p.msg.shown()) {
        EXPECT_EQ(s.title, u"出错信息"_s);
        EXPECT_EQ(s.icon, Messenger::Critical);
    }
    EXPECT_EQ(w.windowTitle(), u"系统初始化"_s);
    EXPECT_TRUE(w.progressSteps().isEmpty());
    EXPECT_TRUE(w.commOK->isEnabled());
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(kindTables(p, k).isEmpty()) << k;
}

// The window stays live while all kinds are initialised: a year or term
// chosen meanwhile does not reach the tables of the run under way.
TEST_F(InitWindow, ARunOfAllKindsKeepsTheYearAndTermItStartedWith)
{
    frmInit w(*p.state);
    w.Combo1->setCurrentIndex(w.Combo1->findText(u"2012"_s));
    w.SSCheck1->setChecked(true);
    QObject::connect(w.ProgressBar1, &QProgressBar::valueChanged, &w, [&w](int value) {
        if (value == 3) {
            w.Combo1->setCurrentIndex(w.Combo1->findText(u"2013"_s));
            w.Option2->setChecked(true);
        }
    });
    w.commOK_Click();

    EXPECT_TRUE(p.msg.nothingShown()) << p.msg.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(w.windowTitle(), u"TB201201"_s);
    const QStringList codes = {u"XS"_s, u"XB"_s, u"ZS"_s, u"ZB"_s, u"TS"_s, u"TB"_s};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(kindTables(p, k), QStringList{codes[k - 1] + u"201201"_s}) << k;
}
