#include "data/appstate.h"
#include "scopedlauncher.h"
#include "shell/frmdbm.h"
#include "shell/frmparam.h"
#include "shellfixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolBar>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

TEST(Maintenance, ToolbarKeysInOrder)
{
    TempProgram t;
    frmDBM w(*t.state);
    const QStringList keys = {QString(), u"commImport"_s, u"commExport"_s, u"commJiaoY"_s,
                              u"commJY"_s, u"commNum"_s, u"commPrint"_s, u"commSB"_s,
                              u"commDM"_s, u"commXG"_s, QString(), u"commExit"_s};
    const QStringList captions = {QString(), u"数据导入"_s, u"数据导出"_s, u"数据校验"_s,
                                  u"评委决议"_s, u"学位编号"_s, u"打印决议"_s, u"上报数据"_s,
                                  u"代码设置"_s, u"修改数据"_s, QString(), u"回主菜单"_s};
    ASSERT_EQ(w.Toolbar1->actions().size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QAction *a = w.buttonAt(i + 1);
        EXPECT_EQ(a->isSeparator(), keys[i].isEmpty()) << i + 1;
        if (keys[i].isEmpty())
            continue;
        EXPECT_EQ(a->objectName(), keys[i]);
        EXPECT_EQ(a->text(), captions[i]);
    }
    EXPECT_EQ(w.button(u"commSB"_s)->toolTip(), u"上抱数据"_s);
    EXPECT_EQ(w.button(u"commDM"_s)->toolTip(), u"各类代码设置"_s);
    EXPECT_TRUE(w.button(u"commExit"_s)->isEnabled());
}

TEST(Maintenance, OnlyTheCheckAndTheDecisionKeysSetTheCallMode)
{
    TempProgram t;
    frmDBM w(*t.state);
    struct Case { QString key; qint16 mode; };
    const qint16 untouched = callBatchEdit;
    const Case cases[] = {
        {u"commImport"_s, untouched}, {u"commExport"_s, untouched},
        {u"commJiaoY"_s, callCheck},  {u"commJY"_s, untouched},
        {u"commNum"_s, untouched},    {u"commPrint"_s, callDecision},
        {u"commSB"_s, untouched},     {u"commDM"_s, untouched},
        {u"commXG"_s, untouched},
    };
    for (const Case &c : cases) {
        t.state->gCallMode = untouched;
        t.state->gAdminOK = true;
        if (c.key == u"commDM")   // the code-table editor opens modally
            onModals({[](QWidget *m) { qobject_cast<QDialog *>(m)->reject(); }});
        // The windows behind the other keys are replaced by a launcher that
        // only notes the call mode it was opened with.
        qint16 seen = -1;
        std::optional<ScopedLauncher> stand;
        if (c.key != u"commDM")
            stand.emplace(u"frmDBM/"_s + c.key,
                          [&seen](AppState &s, QWidget *) { seen = s.gCallMode; });
        w.Toolbar1_ButtonClick(c.key);
        if (c.key != u"commDM")
            EXPECT_EQ(seen, c.mode) << qPrintable(c.key);
        EXPECT_EQ(t.state->gCallMode, c.mode) << qPrintable(c.key);
        EXPECT_TRUE(t.state->gAdminOK) << "the login flag is not touched here";
    }
}

TEST(Maintenance, ExitCloses)
{
    TempProgram t;
    frmDBM w(*t.state);
    w.show();
    w.Toolbar1_ButtonClick(u"commExit"_s);
    EXPECT_FALSE(w.isVisible());
}

TEST(Maintenance, CodesOpensTheCodeTableEditorModally)
{
    TempProgram t;
    frmDBM w(*t.state);
    w.show();
    EXPECT_TRUE(w.button(u"commDM"_s)->isEnabled());
    bool shown = false;
    onModals({[&](QWidget *m) {
        shown = qobject_cast<frmParam *>(m) != nullptr;
        EXPECT_EQ(m->parentWidget(), &w);
        qobject_cast<QDialog *>(m)->reject();
    }});
    w.Toolbar1_ButtonClick(u"commDM"_s);
    EXPECT_TRUE(shown);
}

// Only "回主菜单" and the close button leave the maintenance window; a stray
// Esc does not throw the user back to the login.
TEST(Maintenance, EscDoesNotCloseTheWindowButTheCloseButtonDoes)
{
    TempProgram t;
    frmDBM w(*t.state);
    w.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_TRUE(w.isVisible());
    w.close();
    EXPECT_FALSE(w.isVisible());
}
