// The one-column search dialog opened from the search menu of the entry
// windows over the shipped management database: the value list, each
// comparison refilling the window's grid, and the runs that change nothing.
#include "kindfixture.h"
#include "modalscript.h"

#include "entry/entrywindows.h"
#include "entry/frmcx.h"
#include "entry/frmmemo.h"
#include "widgets/recordgrid.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kindfixture;

namespace {

// One row of the test table: the student number and the text put into the window's speciality
// column for that student.
struct Student
{
    QString xh;
    QString major;
};

// The professional master's window opened by the workspace's routine over a
// table of a few students.
struct SearchWindow
{
    // The kind number goes to the fixture unchanged; 3 is also the kind that RunsThatChangeNoGrid
    // restores after each case.
    explicit SearchWindow(int kind = 3) : fx(kind) {}
    // The QPointer is null if the window was never opened or is already deleted, so only a live
    // window is closed.
    ~SearchWindow()
    {
        if (w) {
            // Cleared before the close because a close with unsaved changes asks a question first,
            // and then the close would not finish.
            fx.state().gDirty = false;
            w->close();
            // Runs the pending deleteLater deletions now, while the fixture member still exists,
            // since members are destroyed only after this body.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Returns false without opening anything when the database is missing or no box matches the
    // speciality column. Otherwise each student is added with only that column set, and then the
    // window is opened.
    bool open(const QList<Student> &students)
    {
        if (!fx.ready)
            return false;
        // The speciality column as the window's boxes spell it.
        QString major;
        // The match is case-insensitive and keeps the box's own spelling; if several boxes match,
        // the last one wins.
        for (const BoxDef &b : fx.d.boxes)
            if (b.tag.compare(fx.d.majorColumn, Qt::CaseInsensitive) == 0)
                major = b.tag;
        if (major.isEmpty())
            return false;
        for (const Student &s : students)
            fx.addStudent(s.xh, {{major, s.major}});
        // Null when nothing opened or the widget opened is not an EntryWindow, which makes open()
        // report failure.
        w = qobject_cast<EntryWindow *>(openEntryWindow(fx.state(), fx.host));
        return w != nullptr;
    }
    // Looks up a search item by object name in the menu of the toolbar button named commCX.
    // Returns null when the button, its menu or the item is missing.
    QAction *menuItem(const QString &key) const
    {
        auto *button = w->toolBar()->findChild<QToolButton *>(u"commCX"_s);
        if (!button || !button->menu())
            return nullptr;
        for (QAction *a : button->menu()->actions())
            if (a->objectName() == key)
                return a;
        return nullptr;
    }
    // The grid's rows below the header: running number and student number.
    QStringList gridRows() const
    {
        QStringList rows;
        RecordGrid &grid = w->browseGrid();
        // Row 0 is the header. For example, the first row reads "1 2006001".
        for (int r = 1; r < grid.rows(); ++r)
            rows << grid.textMatrix(r, 0) + u' ' + grid.textMatrix(r, 1);
        return rows;
    }

    ShippedKind fx;
    QPointer<EntryWindow> w;
};

// A macro and not a function because GTEST_SKIP and ASSERT_TRUE only return from the function they
// appear in, and here that must be the test itself.
#define OPEN_OR_SKIP(o, students)                                                     \
    if (!(o).fx.ready)                                                                \
        GTEST_SKIP() << "no shipped management database in the build";               \
    ASSERT_TRUE((o).open(students))

// The values with a quote, a percent sign and an underscore check that typed values are taken as
// typed. "9" has fewer digits than the other student numbers, so it sorts differently as text than
// as a number.
const QList<Student> kStudents = {
    {u"2006001"_s, u"计算机技术"_s},
    {u"2006002"_s, u"计算机应用技术"_s},
    {u"2006003"_s, u"机械工程"_s},
    {u"2006010"_s, u"计算机技术"_s},
    {u"2006011"_s, u"O'Neil"_s},
    {u"2006012"_s, u"50%_off"_s},
    {u"9"_s, u"电气工程"_s},
};

// Builds the rows gridRows() reports for an expected result in order: {"2006001","2006010"}
// becomes {"1 2006001","2 2006010"}.
QStringList numbered(const QStringList &xhs)
{
    QStringList rows;
    for (int i = 0; i < xhs.size(); ++i)
        rows << QString::number(i + 1) + u' ' + xhs.at(i);
    return rows;
}

// Each character arrives as its own key click carrying only text, so the line edit sees typing and
// not a setText call.
void typeText(QWidget *target, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Picks the operator, types the value and runs.
void run(frmCX &d, const QString &op, const QString &value)
{
    // The operator items carry surrounding spaces, as in " LIKE ". A failed find returns only from
    // this helper; the dialog then stays open until ModalScript rejects it.
    const int at = d.ComboOperate->findText(op);
    ASSERT_GE(at, 0);
    d.ComboOperate->setCurrentIndex(at);
    // Cleared first so the edit holds only the typed value.
    d.ComboValue->lineEdit()->clear();
    typeText(d.ComboValue->lineEdit(), value);
    QTest::mouseClick(d.commRun, Qt::LeftButton);
    // A successful run closes the dialog by itself; if it stays open, ModalScript closes it once
    // this script returns.
    EXPECT_FALSE(d.isVisible());
}

} // namespace

// Each case opens a fresh dialog from its menu item on one shared window. It checks the caption
// and the default operator " = ", then compares the whole refilled grid in order.
TEST(SearchDialog, EachSearchRefillsTheGridWithTheMatchingStudents)
{
    struct Case
    {
        const char16_t *item;
        QString caption;
        QString op;
        QString value;
        QStringList expected;
    };
    const Case cases[] = {
        {u"commZY", u"按专业查询"_s, u" LIKE "_s, u"计算机"_s, {u"2006001"_s, u"2006002"_s, u"2006010"_s}},
        {u"commZY", u"按专业查询"_s, u" LIKE "_s, u"计算机技术"_s, {u"2006001"_s, u"2006010"_s}},
        // Texts: "9" is greater than "2006002".
        {u"commXH", u"按学号查询"_s, u" > "_s, u"2006002"_s, {u"2006003"_s, u"2006010"_s, u"2006011"_s, u"2006012"_s, u"9"_s}},
        {u"commXH", u"按学号查询"_s, u" >= "_s, u"2006012"_s, {u"2006012"_s, u"9"_s}},
        {u"commXH", u"按学号查询"_s, u" < "_s, u"2006002"_s, {u"2006001"_s}},
        {u"commXH", u"按学号查询"_s, u" <= "_s, u"2006002"_s, {u"2006001"_s, u"2006002"_s}},
        {u"commZY", u"按专业查询"_s, u" <> "_s, u"计算机技术"_s,
         {u"2006002"_s, u"2006003"_s, u"2006011"_s, u"2006012"_s, u"9"_s}},
        {u"commZY", u"按专业查询"_s, u" = "_s, u"计算机技术"_s, {u"2006001"_s, u"2006010"_s}},
        // A typed value that is no item is used as typed.
        {u"commZY", u"按专业查询"_s, u" = "_s, u"无此专业"_s, {}},
        {u"commZY", u"按专业查询"_s, u" = "_s, QString(), {}},
        {u"commZY", u"按专业查询"_s, u" = "_s, u"O'Neil"_s, {u"2006011"_s}},
        {u"commZY", u"按专业查询"_s, u" LIKE "_s, u"50%"_s, {u"2006012"_s}},
        {u"commZY", u"按专业查询"_s, u" LIKE "_s, u"5_"_s, {}},
        {u"commZY", u"按专业查询"_s, u" LIKE "_s, u"%"_s, {}},
        // An empty LIKE: every student whose column holds a text.
        {u"commDS", u"按导师姓名查询"_s, u" LIKE "_s, QString(),
         {u"2006001"_s, u"2006002"_s, u"2006003"_s, u"2006010"_s, u"2006011"_s, u"2006012"_s, u"9"_s}},
    };
    SearchWindow o;
    OPEN_OR_SKIP(o, kStudents);
    for (const Case &c : cases) {
        const QString item = QString::fromUtf16(c.item);
        SCOPED_TRACE(qPrintable(item + c.op + c.value));
        QAction *action = o.menuItem(item);
        ASSERT_TRUE(action && action->isEnabled());
        // Armed before the trigger so that its timer fires inside the dialog's own event loop;
        // ran() is read only after the trigger returns.
        ModalScript<frmCX> search([&](frmCX &d) {
            EXPECT_EQ(d.windowTitle(), c.caption);
            EXPECT_EQ(d.ComboOperate->currentText(), u" = "_s);
            run(d, c.op, c.value);
        });
        action->trigger();
        // Stops the test so that a dialog that never appeared is not followed by a comparison
        // against a stale grid.
        ASSERT_TRUE(search.ran());
        EXPECT_EQ(o.gridRows(), numbered(c.expected));
    }
}

// Builds the dialog directly, without showing it, to read its lists. "计算机技术" belongs to two
// students but must appear once.
TEST(SearchDialog, TheListsItOffers)
{
    SearchWindow o;
    OPEN_OR_SKIP(o, kStudents);
    // Set before the dialog is built, since its lists are checked straight after construction.
    o.fx.state().gQueryField = u"HSXWZYMC"_s;
    frmCX d(o.fx.state(), o.w);
    QStringList operators;
    for (int i = 0; i < d.ComboOperate->count(); ++i)
        operators << d.ComboOperate->itemText(i);
    EXPECT_EQ(operators, (QStringList{u" = "_s, u" > "_s, u" >= "_s, u" < "_s, u" <= "_s, u" <> "_s, u" LIKE "_s}));
    EXPECT_FALSE(d.ComboOperate->isEditable());
    EXPECT_TRUE(d.ComboValue->isEditable());
    QStringList values;
    for (int i = 0; i < d.ComboValue->count(); ++i)
        values << d.ComboValue->itemText(i);
    // Each value once, sorted: Latin first, then Chinese by pinyin.
    EXPECT_EQ(values, (QStringList{u"50%_off"_s, u"O'Neil"_s, u"电气工程"_s, u"机械工程"_s, u"计算机技术"_s,
                                   u"计算机应用技术"_s}));
    EXPECT_EQ(d.ComboValue->currentText(), QString());
    EXPECT_TRUE(d.columnFound());
    EXPECT_EQ(d.font().family(), u"宋体"_s);
}

// Each case should end with the grid unchanged and no message: a kind without this window, another
// doctor kind, a kind whose window is closed, two other call modes, and Quit.
TEST(SearchDialog, RunsThatChangeNoGrid)
{
    struct Case
    {
        const char *name;
        qint16 kind;
        qint16 callMode;
        bool quit;
    };
    const Case cases[] = {
        {"kind without a window", 4, callEntry, false},
        {"doctor of another kind", 6, callEntry, false},
        {"the academic doctor's window is not open", 2, callEntry, false},
        {"decision context", 3, callDecision, false},
        {"batch edit context", 3, callBatchEdit, false},
        {"quit", 3, callEntry, true},
    };
    SearchWindow o;
    OPEN_OR_SKIP(o, kStudents);
    const QStringList all = o.gridRows();
    ASSERT_EQ(all.size(), kStudents.size());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript<frmCX> search([&](frmCX &d) {
            // Changed from inside the open dialog, so the menu call itself ran under kind 3 and
            // entry mode. Only the handling of Run or Quit sees the changed values.
            o.fx.state().gKind = c.kind;
            o.fx.state().gCallMode = c.callMode;
            if (c.quit) {
                d.ComboValue->setEditText(u"计算机"_s);
                QTest::mouseClick(d.commQuit, Qt::LeftButton);
                EXPECT_FALSE(d.isVisible());
            } else {
                run(d, u" LIKE "_s, u"计算机"_s);
            }
        });
        o.w->searchMenu(u"commZY"_s);
        ASSERT_TRUE(search.ran());
        EXPECT_EQ(o.gridRows(), all);
        // Restored so the next case's menu call starts from the window's own kind and mode.
        o.fx.state().gKind = 3;
        o.fx.state().gCallMode = callEntry;
    }
    EXPECT_TRUE(o.fx.msg().nothingShown());
}

// The query column names no column of the table. The dialog still opens with no values and all
// seven operators. Run leaves the grid as it was and shows a critical message that quotes the
// column name.
TEST(SearchDialog, AColumnTheTableLacksIsSaidAndKeepsTheGrid)
{
    SearchWindow o;
    OPEN_OR_SKIP(o, kStudents);
    const QStringList all = o.gridRows();
    o.fx.state().gQueryField = u"Hsxwzymc\" OR 1=1 --"_s;
    ModalScript<frmCX> search([&](frmCX &d) {
        EXPECT_FALSE(d.columnFound());
        EXPECT_EQ(d.ComboValue->count(), 0);
        EXPECT_EQ(d.ComboOperate->count(), 7);
        run(d, u" = "_s, u"x"_s);
    });
    // Called directly with a caption because a menu item sets the query column itself (commMZ sets
    // "MZ" below), which would replace the name set above.
    runSearchDialog(o.fx.state(), u"按专业查询"_s, o.w);
    ASSERT_TRUE(search.ran());
    EXPECT_EQ(o.gridRows(), all);
    ASSERT_FALSE(o.fx.msg().nothingShown());
    EXPECT_EQ(o.fx.msg().last().icon, Messenger::Critical);
    EXPECT_TRUE(o.fx.msg().last().text.contains(o.fx.state().gQueryField));
}

TEST(SearchDialog, EscDoesNotCloseItAndTheAgeItemDoesNothing)
{
    SearchWindow o;
    OPEN_OR_SKIP(o, kStudents);
    ModalScript<frmCX> search([&](frmCX &d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        QTest::keyClick(d.ComboValue->lineEdit(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        d.commQuit_Click();
    });
    o.w->searchMenu(u"commMZ"_s);
    ASSERT_TRUE(search.ran());
    // The commMZ item set the query column before its dialog opened, and it stays set after Quit.
    EXPECT_EQ(o.fx.state().gQueryField, u"MZ"_s);

    QAction *age = o.menuItem(u"commNL"_s);
    ASSERT_TRUE(age && age->isEnabled());
    // A script that does nothing. processEvents gives its timer a turn; while no frmCX is modal,
    // it keeps re-arming until its destructor stops it.
    ModalScript<frmCX> none([](frmCX &) {});
    age->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(none.ran());
    // The age item, though enabled, leaves the column chosen by the previous item.
    EXPECT_EQ(o.fx.state().gQueryField, u"MZ"_s);
}

// A workspace with a real main window and MDI area. The dialog must be owned by that main window,
// not by the MDI child, and must be modal.
TEST(SearchDialog, IsOwnedByTheWorkspace)
{
    struct AreaHost : EntryHost
    {
        QMainWindow workspace;
        // Parented to the workspace so it is deleted with it; setCentralWidget then places it.
        QMdiArea *area = new QMdiArea(&workspace);
        AreaHost() { workspace.setCentralWidget(area); }
        QMdiArea *mdiArea() override { return area; }
        void setSaveHint(const QString &) override {}
        void setToolbarShown(bool) override {}
        void entryWindowClosed() override {}
    };
    ShippedKind fx(3);
    if (!fx.ready)
        GTEST_SKIP() << "no shipped management database in the build";
    fx.addStudent(u"2006001"_s);
    AreaHost host;
    host.workspace.show();
    auto *w = qobject_cast<EntryWindow *>(openEntryWindow(fx.state(), host));
    ASSERT_TRUE(w);
    ModalScript<frmCX> search([&](frmCX &d) {
        EXPECT_EQ(d.parentWidget(), &host.workspace);
        EXPECT_TRUE(d.isModal());
        d.commQuit_Click();
    });
    w->searchMenu(u"commXH"_s);
    EXPECT_TRUE(search.ran());
    // Cleared before the host and its child window are destroyed, as in SearchWindow's destructor.
    fx.state().gDirty = false;
}

// Pictures of both dialogs over the professional master's window, for a look
// beside their layouts (run under Xvfb with DIALOG_SHOTS naming a folder).
TEST(SearchDialog, Screenshots)
{
    // Skipped unless DIALOG_SHOTS names a folder; every picture is saved in that folder.
    const QString dir = qEnvironmentVariable("DIALOG_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "DIALOG_SHOTS not set";
    SearchWindow o;
    OPEN_OR_SKIP(o, kStudents);
    // Events are processed and a short wait follows so the dialog and any open list paint.
    // grabWindow(0) takes the whole primary screen, while d.grab() below takes only the dialog.
    const auto screen = [&](const QString &name) {
        QCoreApplication::processEvents();
        QTest::qWait(200);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(dir + u'/' + name));
    };
    ModalScript<frmCX> search([&](frmCX &d) {
        // Centred on its owner.
        EXPECT_LE((d.frameGeometry().center() - o.w->window()->frameGeometry().center()).manhattanLength(), 4)
            << d.frameGeometry().x() << "," << d.frameGeometry().y() << " in " << o.w->window()->frameGeometry().width()
            << "x" << o.w->window()->frameGeometry().height();
        d.ComboValue->showPopup();
        screen(u"frmCX_list.png"_s);
        d.ComboValue->hidePopup();
        // Index 6 is " LIKE ", the last of the seven operators in the order TheListsItOffers
        // checks.
        d.ComboOperate->setCurrentIndex(6);
        d.ComboValue->setEditText(u"计算机"_s);
        screen(u"frmCX.png"_s);
        EXPECT_TRUE(d.grab().save(dir + u"/frmCX_client.png"_s));
        d.commQuit_Click();
    });
    o.w->searchMenu(u"commZY"_s);
    ASSERT_TRUE(search.ran());

    RecordGrid &grid = o.w->browseGrid();
    // Selects the first student row and reports the click to the window before the memo button is
    // pressed.
    grid.setCurrentCell(1, 1);
    o.w->gridClicked();
    ModalScript<frmMemo> memo([&](frmMemo &d) {
        d.txtMEMO->setPlainText(u"1. 丁一，示例论文题目，《示例学报》，2006年第3期。\n2. Ding Yi, An Example, Journal of Examples, 2006."_s);
        screen(u"frmMemo.png"_s);
        EXPECT_TRUE(d.grab().save(dir + u"/frmMemo_client.png"_s));
        d.commQuit_Click();
    });
    // Opens the memo dialog; the sample text set in its script exists only for the picture.
    o.w->memoButton(u"commJY"_s);
    ASSERT_TRUE(memo.ran());
}
