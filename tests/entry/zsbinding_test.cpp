// The widgets bind to the window's handlers: real focus changes, keys and
// the workspace's child-window frame take the same paths as the handlers.
#include "activewindow.h"
#include "entryfixture.h"

#include "data/records.h"
#include "entry/entrywindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace entryfixture;

namespace {

void pressKey(QWidget *w, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void typeKeys(QWidget *w, const QString &text)
{
    for (QChar c : text)
        pressKey(w, c.unicode(), QString(c));
}

} // namespace

TEST(ZsBinding, RealFocusAndKeysRunTheHandlers)
{
    ZsProgram fx;
    auto w = fx.window();
    w->resize(1100, 650);
    ASSERT_TRUE(showActive(w.get()));

    w->box(0)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(w->focus().box, 0);
    typeKeys(w->box(0), u"2006"_s);
    EXPECT_EQ(w->boxText(0), u"2006"_s);
    EXPECT_TRUE(fx.state().gDirty);
    pressKey(w->box(0), Qt::Key_Return);
    EXPECT_EQ(w->focus().box, 1);
    EXPECT_EQ(QApplication::focusWidget(), w->box(1));

    // A click into another box while the required name is empty is refused.
    w->box(2)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(fx.msg().last().text, u"红色标志是必输字段"_s);
    EXPECT_EQ(w->focus().box, 1);
    EXPECT_EQ(QApplication::focusWidget(), w->box(1));

    // The sex box: its list opens; Down goes into it, Enter picks and moves on.
    w->setBoxText(1, u"张"_s);
    w->box(4)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(w->focus().box, 4);
    EXPECT_TRUE(w->listShown());
    pressKey(w->box(4), Qt::Key_Down);
    EXPECT_EQ(w->focus().target, EntryWindow::Target::List);
    EXPECT_EQ(w->boxText(4), u"男"_s);
    pressKey(w->lookupList(), Qt::Key_Return);
    EXPECT_EQ(w->focus().box, 6);

    // The birth date through the masked date box.
    w->setBoxText(6, u"汉族"_s);
    w->box(9)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(w->focus().target, EntryWindow::Target::DateBox);
    EXPECT_EQ(QApplication::focusWidget(), w->dateBox());
    w->dateBox()->setCursorPosition(0);
    typeKeys(w->dateBox(), u"19800102"_s);
    EXPECT_EQ(w->dateBox()->text(), u"1980年01月02日"_s);
    // The refused click above left the input-error flag set: this Enter only clears it.
    ASSERT_TRUE(w->inputError());
    pressKey(w->dateBox(), Qt::Key_Return);
    EXPECT_EQ(w->focus().target, EntryWindow::Target::DateBox);
    pressKey(w->dateBox(), Qt::Key_Return);
    EXPECT_EQ(w->boxText(9), u"1980年01月02日"_s);
    EXPECT_EQ(w->focus().box, 10);
}

TEST(ZsBinding, ChildWindowOfTheWorkspace)
{
    ZsProgram fx;
    struct MdiHost : FakeHost
    {
        QMdiArea area;
        QMdiArea *mdiArea() override { return &area; }
    } host;
    host.area.resize(1200, 700);
    host.area.show();
    fx.addStudent(u"2006001"_s, u"甲"_s);
    QPointer<QWidget> w = openEntryWindow(fx.state(), host);
    ASSERT_TRUE(w);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_FALSE(host.toolbarShown);

    // Closing the child with unsaved changes asks; Cancel keeps it.
    fx.state().gDirty = true;
    fx.msg().answer(Messenger::AnswerCancel);
    EXPECT_FALSE(sub->close());
    EXPECT_TRUE(w);
    EXPECT_FALSE(host.toolbarShown);
    fx.msg().answer(Messenger::AnswerNo);
    EXPECT_TRUE(sub->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_TRUE(host.toolbarShown);
}

namespace {

// A window shown and active, so that the toolkit moves the focus for real.
std::unique_ptr<frmEditZS> shownWindow(ZsProgram &fx)
{
    auto w = fx.window();
    w->resize(1100, 650);
    showActive(w.get());
    return w;
}

void clickTab(EntryWindow *w, int page)
{
    QTabBar *bar = w->pageArea()->tabBar();
    const QPoint pt = bar->tabRect(page).center();
    QMouseEvent press(QEvent::MouseButtonPress, pt, bar->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pt, bar->mapToGlobal(pt), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    QApplication::processEvents();
}

} // namespace

TEST(ZsBinding, EnterJumpsToAnotherPageOpenOnlyTheTargetBox)
{
    ZsProgram fx;
    auto w = shownWindow(fx);
    ASSERT_TRUE(w->isActiveWindow()) << "the platform gives no focus";

    // A new student: the thesis dates on page 2 are still empty.
    struct Case { int from; int page; int to; bool date; };
    const Case cases[] = {{38, 1, 39, true}, {77, 2, 78, false}};
    const QString reviewerHint = u"    "_s + inputHint(1002);
    for (const Case &c : cases) {
        fx.msg().clear();
        w->box(c.from)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(w->focus().box, c.from);
        pressKey(w->box(c.from), Qt::Key_Return);
        EXPECT_TRUE(fx.msg().nothingShown()) << c.from << ": " << fx.msg().texts().join(u'|').toStdString();
        EXPECT_EQ(w->currentPage(), c.page) << c.from;
        EXPECT_EQ(w->curIndex(), c.to) << c.from;
        if (c.date) {
            EXPECT_EQ(w->focus().target, EntryWindow::Target::DateBox) << c.from;
            EXPECT_EQ(QApplication::focusWidget(), w->dateBox()) << c.from;
        } else {
            EXPECT_EQ(w->focus().box, c.to) << c.from;
            EXPECT_EQ(QApplication::focusWidget(), w->box(c.to)) << c.from;
            // The hint of the box reached stays: the page change comes first.
            EXPECT_EQ(w->hintBox()->toPlainText(), reviewerHint);
        }
        if (w->focus().target == EntryWindow::Target::DateBox) {
            // Leave the empty required date by typing one.
            w->dateBox()->setCursorPosition(0);
            typeKeys(w->dateBox(), u"20010203"_s);
        }
    }

    // A new record from page 3 returns to box 0 on page 1 without a message.
    fx.state().gDirty = false;
    fx.msg().clear();
    w->commandNew();
    QApplication::processEvents();
    EXPECT_TRUE(fx.msg().nothingShown()) << fx.msg().texts().join(u'|').toStdString();
    EXPECT_EQ(w->currentPage(), 0);
    EXPECT_EQ(w->focus().box, 0);
    EXPECT_EQ(QApplication::focusWidget(), w->box(0));
}

TEST(ZsBinding, ATabClickGivesTheFocusToThePageArea)
{
    ZsProgram fx;
    auto w = shownWindow(fx);
    ASSERT_TRUE(w->isActiveWindow()) << "the platform gives no focus";

    // From a box on page 2 to page 1: no box of page 1 takes the focus or opens its list.
    w->box(77)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(w->focus().box, 77);
    clickTab(w.get(), 0);
    EXPECT_EQ(w->currentPage(), 0);
    EXPECT_EQ(w->focus().target, EntryWindow::Target::PageArea);
    EXPECT_EQ(w->curIndex(), 77);
    EXPECT_FALSE(w->listShown());
    EXPECT_FALSE(w->dateBoxShown());
    // The keyboard stays in the window (F2 works from there).
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(fx.msg().nothingShown());

    // A required name left empty: the click is refused, the page and the focus stay.
    fx.msg().clear();
    w->box(1)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(w->focus().box, 1);
    clickTab(w.get(), 2);
    EXPECT_EQ(fx.msg().last().text, u"红色标志是必输字段"_s);
    EXPECT_EQ(w->currentPage(), 0);
    EXPECT_EQ(w->focus().box, 1);
    EXPECT_EQ(QApplication::focusWidget(), w->box(1));
}
