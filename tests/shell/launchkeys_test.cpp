// The keys of the main menu, the entry workspace and the maintenance window
// that open windows of other parts of the program: each is enabled exactly
// when a window is registered under "<opener>/<key>", and a click opens that
// window after the opener's own settings of the call protocol.
#include "data/appstate.h"
#include "scopedlauncher.h"
#include "shell/frmdbm.h"
#include "shell/frmmain.h"
#include "shell/mdiform1.h"
#include "shellfixture.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One opener: how it is built, how a key's control is found and clicked.
struct Opener
{
    QString name;
    std::function<std::unique_ptr<QWidget>(TempProgram &)> make;
    std::function<bool(QWidget *, const QString &)> enabled;
    std::function<void(QWidget *, const QString &)> click;
};

struct KeyCase
{
    QString opener;
    QString key;
    qint16 callMode;   // gCallMode when the window opens; -1: as it was
    bool adminCleared; // gAdminOK cleared before the window opens
};

const KeyCase kKeys[] = {
    {u"frmMain"_s, u"数据查询"_s, -1, false},
    {u"MDIForm1"_s, u"commOutPut"_s, callOutput, true},
    {u"MDIForm1"_s, u"commBJP"_s, callOutput, true},
    {u"MDIForm1"_s, u"commSC"_s, callOutput, true},
    {u"MDIForm1"_s, u"commImport"_s, -1, false},
    {u"MDIForm1"_s, u"commExport"_s, -1, false},
    {u"frmDBM"_s, u"commImport"_s, -1, false},
    {u"frmDBM"_s, u"commExport"_s, -1, false},
    {u"frmDBM"_s, u"commJiaoY"_s, callCheck, false},
    {u"frmDBM"_s, u"commJY"_s, -1, false},
    {u"frmDBM"_s, u"commNum"_s, -1, false},
    {u"frmDBM"_s, u"commPrint"_s, callDecision, false},
    {u"frmDBM"_s, u"commSB"_s, -1, false},
    {u"frmDBM"_s, u"commXG"_s, -1, false},
};

Opener opener(const QString &name)
{
    if (name == u"frmMain") {
        return {name, [](TempProgram &t) { return std::unique_ptr<QWidget>(new frmMain(*t.state)); },
                [](QWidget *w, const QString &) { return static_cast<frmMain *>(w)->SSCommand1[2]->isEnabled(); },
                [](QWidget *w, const QString &) { static_cast<frmMain *>(w)->SSCommand1[2]->click(); }};
    }
    if (name == u"MDIForm1") {
        return {name,
                [](TempProgram &t) {
                    writeDefault(t, u"xlbs_db.mdb,学历博士数据库,"_s, u"XB200702,"_s);
                    auto *ws = new MDIForm1(*t.state);
                    ws->setReviewListShown(true);   // the review-list key shows for doctoral kinds
                    return std::unique_ptr<QWidget>(ws);
                },
                [](QWidget *w, const QString &key) { return static_cast<MDIForm1 *>(w)->button(key)->isEnabled(); },
                [](QWidget *w, const QString &key) { static_cast<MDIForm1 *>(w)->button(key)->trigger(); }};
    }
    return {name, [](TempProgram &t) { return std::unique_ptr<QWidget>(new frmDBM(*t.state)); },
            [](QWidget *w, const QString &key) { return static_cast<frmDBM *>(w)->button(key)->isEnabled(); },
            [](QWidget *w, const QString &key) { static_cast<frmDBM *>(w)->button(key)->trigger(); }};
}

// The workspace deletes itself when it closes; the other openers are deleted here.
void dispose(std::unique_ptr<QWidget> w)
{
    if (qobject_cast<MDIForm1 *>(w.get())) {
        w.release();
        closeWorkspaces();
    }
}

} // namespace

TEST(LaunchKeys, ARegisteredWindowEnablesItsKeyAndOpens)
{
    for (const KeyCase &c : kKeys) {
        SCOPED_TRACE(QString(c.opener + u"/"_s + c.key).toStdString());
        TempProgram t;
        int launched = 0;
        QWidget *owner = nullptr;
        qint16 modeSeen = -2;
        bool adminSeen = true;
        ScopedLauncher reg(c.opener + u'/' + c.key, [&](AppState &state, QWidget *o) {
            ++launched;
            owner = o;
            modeSeen = state.gCallMode;
            adminSeen = state.gAdminOK;
        });
        const Opener op = opener(c.opener);
        auto w = op.make(t);
        EXPECT_TRUE(op.enabled(w.get(), c.key));
        t.state->gCallMode = callBatchEdit;
        t.state->gAdminOK = true;
        op.click(w.get(), c.key);
        EXPECT_EQ(launched, 1);
        EXPECT_EQ(owner, w.get());
        EXPECT_EQ(modeSeen, c.callMode < 0 ? qint16(callBatchEdit) : c.callMode);
        EXPECT_EQ(adminSeen, !c.adminCleared);
        dispose(std::move(w));
    }
}

TEST(LaunchKeys, WithoutAWindowTheKeyIsDisabled)
{
    for (const KeyCase &c : kKeys) {
        SCOPED_TRACE(QString(c.opener + u"/"_s + c.key).toStdString());
        TempProgram t;
        ScopedLauncher none(c.opener + u'/' + c.key, WindowLauncher());
        const Opener op = opener(c.opener);
        auto w = op.make(t);
        EXPECT_FALSE(op.enabled(w.get(), c.key));
        dispose(std::move(w));
    }
}

TEST(LaunchKeys, TheShellsOwnKeysStayEnabled)
{
    TempProgram t;
    frmDBM dbm(*t.state);
    EXPECT_TRUE(dbm.button(u"commDM"_s)->isEnabled());
    EXPECT_TRUE(dbm.button(u"commExit"_s)->isEnabled());
    writeDefault(t, u"xlbs_db.mdb,学历博士数据库,"_s, u"XB200702,"_s);
    auto *ws = new MDIForm1(*t.state);
    EXPECT_TRUE(ws->button(u"commDBM"_s)->isEnabled());
    EXPECT_TRUE(ws->button(u"commQuit"_s)->isEnabled());
    closeWorkspaces();
}
