/*
 * Tests the degree-number window frmXWBH by driving it through its click handlers, through
 * synthetic events sent straight to its widgets, and through real QTest keys and clicks. Each test
 * builds batch tables and counter rows with the fixture's helpers, opens a window on the fixture's
 * state and queues the tables the chooser should hand back. It then checks the grid cells, counter
 * boxes, title, messages and stored records. The chooser hook is set through a free function
 * rather than held by any window, so each test must clear it when done.
 */
#include "award/frmxwbh.h"
#include "widgets/celleditor.h"
#include "awardfixture.h"
#include "activewindow.h"
#include "awkwardvalues.h"
#include "widgets/recordgrid.h"
#include "data/textutil.h"
#include "shell/launchers.h"
#include "shell/picker.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Adds a scripted table chooser and read-back helpers to AwardFixture, whose state, tp and table
// helpers the tests use.
struct XwbhWindow : AwardFixture
{
    // Clearing the hook after each test keeps picks queued in one test from answering a later
    // test's chooser.
    void TearDown() override { setTablePicker({}); }

    // The next picks of the chooser: a table, or nothing for a cancel.
    void picks(QList<std::optional<QString>> tables)
    {
        // The queue sits behind a shared pointer so every copy of the lambda drains the same list,
        // one entry per chooser call, in the order given.
        auto queue = std::make_shared<QList<std::optional<QString>>>(std::move(tables));
        setTablePicker([queue](AppState &, qint16 mode, QWidget *) -> std::optional<TablePick> {
            // A call in any other mode fails the test but still returns the next pick.
            EXPECT_EQ(mode, callBatchEdit);
            const std::optional<QString> t = queue->takeFirst();
            if (!t)
                return std::nullopt;
            // The kind is looked up from the first two letters of the table name. For example,
            // "ZS200702" gives "ZS" and so 专业硕士数据库; a prefix missing from the map gives an empty
            // QString from QMap::value.
            static const QMap<QString, QString> kinds = {
                {u"XS"_s, u"学历硕士数据库"_s}, {u"XB"_s, u"学历博士数据库"_s}, {u"ZS"_s, u"专业硕士数据库"_s},
                {u"ZB"_s, u"专业博士数据库"_s}, {u"TS"_s, u"同等学力硕士数据库"_s}, {u"TB"_s, u"同等学力博士数据库"_s}};
            // The window title is later checked as "学位编号 - kind.table", built from the last two
            // fields of this pick.
            return TablePick{fileOf(*t), kinds.value(t->left(2)), *t};
        });
    }

    // Starts at row 1 because row 0 holds the header captions, so a grid whose rows() is 2 yields
    // one string, the single data row.
    static QStringList column(const frmXWBH &w, int col)
    {
        QStringList out;
        for (int r = 1; r < w.Grid1->rows(); ++r)
            out.append(w.Grid1->textMatrix(r, col));
        return out;
    }
    static QString box(const frmXWBH &w, const char16_t *name)
    {
        return w.counterBox(QString::fromUtf16(name))->text();
    }
    // Drops the first character of each '|'-separated field, so a format "^a|^b" gives {"a", "b"},
    // to compare with what the grid's header row shows.
    static QStringList captions(const QString &format)
    {
        QStringList out;
        for (QString c : format.split(u'|'))
            out.append(c.remove(0, 1));
        return out;
    }
    // Reads row 0 across every column, giving the header texts in column order.
    static QStringList headerOf(const frmXWBH &w)
    {
        QStringList out;
        for (int c = 0; c < w.Grid1->cols(); ++c)
            out.append(w.Grid1->textMatrix(0, c));
        return out;
    }
};

// Delivers one key press straight to the widget with sendEvent, with no matching release and no
// focus change. The text argument is what an editor sees as typed, hence "\r" alongside
// Key_Return.
void pressKey(QWidget *w, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
}

// A press and release at the widget's centre, both handled at once through sendEvent without the
// event loop or a real cursor.
void mouseClick(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// Today's date in the window's display form, computed once when the test binary starts.
const QString kToday = dateToDisplay(QDate::currentDate());

} // namespace

// A fresh window with no table: data row count 1 (rows() counts the header), today's date,
// numbering and confirming off until a table is chosen, clearing on, and every category box empty.
TEST_F(XwbhWindow, AtOpen)
{
    frmXWBH w(state);
    EXPECT_EQ(w.windowTitle(), u"学位编号"_s);
    EXPECT_EQ(headerOf(w), captions(frmXWBH::loadHeader()));
    // The column-3 caption is compared with its exact spacing, not only through loadHeader's
    // format.
    EXPECT_EQ(headerOf(w)[3], u"  学   位   编   号   "_s);
    EXPECT_EQ(w.Grid1->rows(), 2);
    EXPECT_EQ(w.txtRQ->text(), kToday);
    EXPECT_FALSE(w.commBH->isEnabled());
    EXPECT_FALSE(w.commSetBH->isEnabled());
    EXPECT_TRUE(w.commClear->isEnabled());
    EXPECT_TRUE(w.txtEdit->isHidden());
    // On failure the box's object name is streamed, so the failing category shows in the output.
    for (const CertCategory &c : certCategories())
        EXPECT_TRUE(w.counterBox(c.box)->text().isEmpty()) << qPrintable(c.box);
    EXPECT_TRUE(LauncherRegistry::instance().has(u"frmDBM/commNum"_s));
}

TEST_F(XwbhWindow, CancelledPickerChangesNothing)
{
    frmXWBH w(state);
    // A single nullopt makes the chooser report a cancel; the window must keep its title, buttons
    // and blank grid, while the state records pickCancel.
    picks({std::nullopt});
    w.commSelDB_Click();
    EXPECT_EQ(w.windowTitle(), u"学位编号"_s);
    EXPECT_FALSE(w.commBH->isEnabled());
    EXPECT_FALSE(w.commSetBH->isEnabled());
    EXPECT_EQ(w.Grid1->rows(), 2);
    EXPECT_EQ(state.gPickResult, pickCancel);
}

// Three tables are loaded into one window in turn: a professional-master batch, an academic-master
// batch and a professional-doctor batch whose kind brings the empty header.
TEST_F(XwbhWindow, LoadingTablesOfEachKind)
{
    makeTable(u"ZS200702"_s, {{u"z2"_s, u"乙"_s, u"MBA"_s, u"Z9307132007S00021"_s, u"2007-12-20"_s, u"0101"_s},
                              {u"z1"_s, u"甲"_s, u"EMBA"_s, {}, {}, u"0101"_s},
                              {u"z3"_s, u"丙"_s, u"高校教师"_s, {}, {}, u"0303"_s}});
    makeTable(u"XS200701"_s, {{u"x1"_s, u"丁"_s, {}, {}, {}, u"0101"_s}});
    makeTable(u"ZB200701"_s, {{u"d1"_s, u"戊"_s, {}}});
    // Counter keys join a type or kind prefix with a table name. For ZS200702, the MBA box takes
    // its value from the key of the year's first batch and the EMBA box from its own key; with no
    // 高校教师 key, that box shows "0".
    putCounter(u"MBAZS200701"_s, u"00020"_s);
    putCounter(u"EMBAZS200702"_s, u"00004"_s);
    putCounter(u"EMBAZS200701"_s, u"00009"_s);
    putCounter(u"XS200701"_s, u"000150"_s);

    frmXWBH w(state);
    picks({u"ZS200702"_s, u"XS200701"_s, u"ZB200701"_s});

    w.commSelDB_Click();
    EXPECT_EQ(w.windowTitle(), u"学位编号 - 专业硕士数据库.ZS200702"_s);
    EXPECT_TRUE(w.commBH->isEnabled());
    EXPECT_TRUE(w.commSetBH->isEnabled());
    EXPECT_EQ(headerOf(w), captions(frmXWBH::loadHeader()));
    // Rows come out sorted: z1 (EMBA) before z2 (MBA) because both share speciality code 0101, so
    // the type decides, and z3 with code 0303 comes last.
    EXPECT_EQ(column(w, 0), QStringList({u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(column(w, 1), QStringList({u"z1"_s, u"z2"_s, u"z3"_s}));
    EXPECT_EQ(column(w, 3), QStringList({QString(), u"Z9307132007S00021"_s, QString()}));
    // The stored "2007-12-20" is shown in the display form 2007年12月20日.
    EXPECT_EQ(column(w, 4), QStringList({QString(), u"2007年12月20日"_s, QString()}));
    EXPECT_EQ(column(w, 5), QStringList({u"EMBA"_s, u"MBA"_s, u"高校教师"_s}));
    EXPECT_EQ(w.txtRQ->text(), kToday);   // the first row has no date
    EXPECT_EQ(box(w, u"txtMBABH"), u"00020"_s);   // the first batch's serial
    EXPECT_EQ(box(w, u"txtEMBABH"), u"00004"_s);  // its own
    EXPECT_EQ(box(w, u"txtGXJS"), u"0"_s);
    // A box of a kind other than the loaded table's stays empty rather than "0".
    EXPECT_EQ(box(w, u"txtXLBH"), QString());

    w.commSelDB_Click();
    EXPECT_EQ(w.windowTitle(), u"学位编号 - 学历硕士数据库.XS200701"_s);
    EXPECT_EQ(box(w, u"txtXLBH"), u"000150"_s);
    EXPECT_EQ(box(w, u"txtMBABH"), u"00020"_s);   // boxes of another kind keep their values
    EXPECT_EQ(column(w, 5), QStringList({QString()}));

    const QString typed = u"2008年01月02日"_s;
    // A date typed before the next load survives when the new table gives no date to copy into the
    // box.
    w.txtRQ->setText(typed);
    w.commSelDB_Click();
    EXPECT_EQ(w.windowTitle(), u"学位编号 - 专业博士数据库.ZB200701"_s);
    EXPECT_TRUE(w.commBH->isEnabled());
    EXPECT_EQ(headerOf(w), captions(frmXWBH::emptyHeader()));
    EXPECT_EQ(w.Grid1->rows(), 2);
    EXPECT_EQ(column(w, 1), QStringList({QString()}));
    EXPECT_EQ(w.txtRQ->text(), typed);
    EXPECT_EQ(box(w, u"txtXLBH"), u"000150"_s);
}

// The first load copies the first row's date into the box. The second load, an empty table of the
// same kind, keeps the typed date and the counter box's earlier value.
TEST_F(XwbhWindow, EmptyTableAndDateFromFirstRow)
{
    makeTable(u"XB200702"_s, {});
    makeTable(u"XB200701"_s, {{u"b1"_s, u"甲"_s, {}, u"9307122007000004"_s, u"2007-06-30"_s}});
    putCounter(u"XB200701"_s, u"000004"_s);
    frmXWBH w(state);
    picks({u"XB200701"_s, u"XB200702"_s});
    w.commSelDB_Click();
    EXPECT_EQ(w.txtRQ->text(), u"2007年06月30日"_s);
    w.txtRQ->setText(u"2007年12月31日"_s);
    w.commSelDB_Click();
    EXPECT_EQ(headerOf(w), captions(frmXWBH::emptyHeader()));
    EXPECT_EQ(headerOf(w)[0], u"序 号"_s);
    EXPECT_EQ(w.Grid1->rows(), 2);
    EXPECT_EQ(w.txtRQ->text(), u"2007年12月31日"_s);
    EXPECT_EQ(box(w, u"txtBSBH"), u"000004"_s);   // still loaded: the first batch's serial
}

// Exercises the floating cell editor: which cells open it, and the ways it writes its text back
// into the grid.
TEST_F(XwbhWindow, CellEditor)
{
    makeTable(u"ZS200701"_s, {{u"z1"_s, u"甲"_s, u"MBA"_s}, {u"z2"_s, u"乙"_s, u"MBA"_s}});
    frmXWBH w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    picks({u"ZS200701"_s});
    w.commSelDB_Click();

    // Column 0 holds the row number and never opens the editor.
    w.Grid1_Click(1, 0);   // the fixed column
    EXPECT_TRUE(w.txtEdit->isHidden());

    // Enter puts the text into that cell only.
    w.Grid1_Click(1, 3);
    ASSERT_TRUE(w.txtEdit->isVisible());
    EXPECT_EQ(w.txtEdit->text(), QString());
    w.txtEdit->setText(u"手写编号"_s);
    pressKey(w.txtEdit, Qt::Key_Return, u"\r"_s);
    EXPECT_TRUE(w.txtEdit->isHidden());
    EXPECT_EQ(column(w, 3), QStringList({u"手写编号"_s, QString()}));

    // Opening it on another cell writes the first cell back.
    w.Grid1_Click(2, 2);
    EXPECT_EQ(w.txtEdit->text(), u"乙"_s);
    w.txtEdit->setText(u"乙乙"_s);
    w.Grid1_Click(2, 5);
    EXPECT_EQ(column(w, 2), QStringList({u"甲"_s, u"乙乙"_s}));
    EXPECT_EQ(w.txtEdit->editRow(), 2);
    EXPECT_EQ(w.txtEdit->editCol(), 5);

    // Another control taking the focus writes back.
    w.txtEdit->setText(u"EMBA"_s);
    // The write-back on a focus change runs through the event loop, hence processEvents before
    // checking.
    w.txtRQ->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.txtEdit->isHidden());
    EXPECT_EQ(column(w, 5), QStringList({u"MBA"_s, u"EMBA"_s}));

    // A scroll closes it, keeping what was typed.
    for (int i = 0; i < 60; ++i)
        w.Grid1->addRow({QString(), u"x"_s, u"y"_s});
    w.Grid1_Click(1, 4);
    w.txtEdit->setText(u"2007年07月01日"_s);
    // Scrolling by five steps must close the editor and keep "2007年07月01日" in cell (1,4).
    w.Grid1->verticalScrollBar()->setValue(w.Grid1->verticalScrollBar()->value() + 5);
    EXPECT_TRUE(w.txtEdit->isHidden());
    EXPECT_EQ(w.Grid1->textMatrix(1, 4), u"2007年07月01日"_s);

    // Numbering passes the hand-made number over.
    w.counterBox(u"txtMBABH"_s)->setText(u"0"_s);
    w.commBH_Click();
    EXPECT_EQ(w.Grid1->textMatrix(1, 3), u"手写编号"_s);
    EXPECT_EQ(w.Grid1->textMatrix(2, 3), u"TZ9307132007S00001"_s);   // its type corrected by hand to EMBA
}

TEST_F(XwbhWindow, DateBoxCheck)
{
    frmXWBH w(state);
    // Both the display form and the ISO form pass, including the leap day 2008-02-29. Empty, a
    // blank, month 13, 2007-02-30 and plain words each fail with exactly one critical message.
    struct Case { const char16_t *text; bool ok; };
    const Case cases[] = {
        {u"2007年07月01日", true}, {u"2007-07-01", true}, {u"2008年02月29日", true},
        {u"", false}, {u" ", false}, {u"2007年13月01日", false}, {u"2007-02-30", false}, {u"明天", false},
    };
    for (const Case &c : cases) {
        // The message log is cleared per case, so each case's count of 0 or 1 is its own.
        tp.msg.clear();
        w.txtRQ->setText(QString::fromUtf16(c.text));
        EXPECT_EQ(w.txtRQ_Validate(), c.ok) << QString::fromUtf16(c.text).toStdString();
        if (c.ok) {
            EXPECT_TRUE(tp.msg.nothingShown());
        } else {
            ASSERT_EQ(tp.msg.shown().size(), 1);
            EXPECT_EQ(tp.msg.last().title, u"错误信息"_s);
            EXPECT_EQ(tp.msg.last().text, u"日期输入有误! \r不能为空，格式为：yyyy-mm-dd !"_s);
            EXPECT_EQ(tp.msg.last().icon, Messenger::Critical);
        }
    }

    // Leaving the box by Tab or by a click elsewhere is held back while it holds no date.
    w.show();
    QApplication::setActiveWindow(&w);
    // The second half uses synthetic events to check that leaving the box is refused while its
    // text is no date.
    w.txtRQ->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.txtRQ->hasFocus());
    w.txtRQ->setText(u"2007年13月01日"_s);
    tp.msg.clear();
    pressKey(w.txtRQ, Qt::Key_Tab);
    mouseClick(w.commQUIT);   // held back: the window stays open
    QCoreApplication::processEvents();
    // Two messages, one for the Tab and one for the click on 退出, and neither moved the focus or
    // closed the window.
    EXPECT_EQ(tp.msg.shown().size(), 2);
    EXPECT_TRUE(w.txtRQ->hasFocus());
    EXPECT_TRUE(w.isVisible());

    // With a valid date, the same Tab moves the focus on silently and the quit click closes the
    // window.
    w.txtRQ->setText(u"2007-07-01"_s);
    tp.msg.clear();
    pressKey(w.txtRQ, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tp.msg.nothingShown());
    EXPECT_FALSE(w.txtRQ->hasFocus());
    mouseClick(w.commQUIT);
    EXPECT_FALSE(w.isVisible());
}

// The same check with the user's own keys and clicks: a Tab, a click on the
// grid and a click on a button never leave a text that is no date behind.
TEST_F(XwbhWindow, DateBoxKeepsTheFocusOnRealKeysAndClicks)
{
    makeTable(u"XS200701"_s, {{u"x1"_s, u"甲"_s, {}}, {u"x2"_s, u"乙"_s, {}}});
    frmXWBH w(state);
    picks({u"XS200701"_s});
    w.commSelDB_Click();
    ASSERT_TRUE(showActive(&w));
    const QString title = w.windowTitle();
    int pickerCalls = 0;
    // The chooser is replaced by a counter, so a click on 选择数据库... that slipped past the date
    // check would show up as a call.
    setTablePicker([&pickerCalls](AppState &, qint16, QWidget *) -> std::optional<TablePick> {
        ++pickerCalls;
        return std::nullopt;
    });
    // Centre of cell (1,3) in viewport coordinates, the point that a grid click must hit to open
    // the editor there.
    const QPoint cell = w.Grid1->visualRect(w.Grid1->model()->index(1, 3)).center();
    enum class Leave { Tab, Backtab, GridClick, SelDBClick, NumberClick };
    const struct { Leave leave; const char *name; } ways[] = {
        {Leave::Tab, "Tab"}, {Leave::Backtab, "Shift+Tab"}, {Leave::GridClick, "a click on the grid"},
        {Leave::SelDBClick, "a click on 选择数据库..."}, {Leave::NumberClick, "a click on 编号"},
    };
    const auto leave = [&](Leave how) {
        switch (how) {
        case Leave::Tab: QTest::keyClick(w.txtRQ, Qt::Key_Tab); break;
        case Leave::Backtab: QTest::keyClick(w.txtRQ, Qt::Key_Backtab, Qt::ShiftModifier); break;
        case Leave::GridClick: QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, cell); break;
        case Leave::SelDBClick: QTest::mouseClick(w.commSelDB, Qt::LeftButton); break;
        case Leave::NumberClick: QTest::mouseClick(w.commBH, Qt::LeftButton); break;
        }
    };
    // Each of the three bad texts is tried with each of the five ways out, every time from a
    // focused date box.
    for (const QString &bad : {u"2024-13-40"_s, u"abc"_s, QString()}) {
        for (const auto &way : ways) {
            SCOPED_TRACE(bad.toStdString() + " / " + way.name);
            w.txtRQ->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), w.txtRQ);
            w.txtRQ->selectAll();
            QTest::keyClicks(w.txtRQ, bad);
            // Typing an empty string sends no keys, so Delete is what removes the selected old
            // text.
            if (bad.isEmpty())
                QTest::keyClick(w.txtRQ, Qt::Key_Delete);
            tp.msg.clear();
            leave(way.leave);
            // Waits up to 2000 ms, since the message can appear only after further event
            // processing rather than within the key or click itself.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !tp.msg.nothingShown(); }, 2000));
            QApplication::processEvents();
            ASSERT_EQ(tp.msg.shown().size(), 1);
            EXPECT_EQ(tp.msg.last().text, u"日期输入有误! \r不能为空，格式为：yyyy-mm-dd !"_s);
            // After each refusal, the focus, the text, the closed editor, the title, the untouched
            // chooser and the empty number and date columns all show that nothing acted on the bad
            // date.
            EXPECT_EQ(QApplication::focusWidget(), w.txtRQ);
            EXPECT_EQ(w.txtRQ->text(), bad);
            EXPECT_FALSE(w.txtEdit->isOpen());
            EXPECT_EQ(w.windowTitle(), title);
            EXPECT_EQ(pickerCalls, 0);
            EXPECT_EQ(column(w, 3), QStringList({QString(), QString()}));
            EXPECT_EQ(column(w, 4), QStringList({QString(), QString()}));
        }
    }

    // A date passes: Tab moves on, a click on the grid opens the cell.
    w.txtRQ->selectAll();
    QTest::keyClicks(w.txtRQ, u"2007-07-01"_s);
    tp.msg.clear();
    QTest::keyClick(w.txtRQ, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(tp.msg.nothingShown());
    EXPECT_NE(QApplication::focusWidget(), w.txtRQ);
    w.txtRQ->setFocus(Qt::MouseFocusReason);
    // Once the box holds a date, a click on the grid opens the editor on that cell and gives it
    // the focus.
    QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, cell);
    QApplication::processEvents();
    EXPECT_TRUE(tp.msg.nothingShown());
    EXPECT_TRUE(w.txtEdit->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), w.txtEdit);

    // The cell editor left by a click on a control gives that control the
    // focus, a box or a button.
    w.txtEdit->insert(u"手写"_s);
    QTest::mouseClick(w.counterBox(u"txtXLBH"_s), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(w.txtEdit->isOpen());
    EXPECT_EQ(w.Grid1->textMatrix(1, 3), u"手写"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.counterBox(u"txtXLBH"_s));
    QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_TRUE(w.txtEdit->isOpen());
    w.txtEdit->insert(u"号"_s);
    // Leaving the editor by a click on 编号 both writes the cell back and hands the button the
    // focus.
    QTest::mouseClick(w.commBH, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(w.txtEdit->isOpen());
    EXPECT_EQ(w.Grid1->textMatrix(1, 3), u"手写号"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.commBH);
}

// 编号 never writes a date box text that is no date into the rows.
TEST_F(XwbhWindow, NumberingRefusesADateBoxThatHoldsNoDate)
{
    makeTable(u"XS200701"_s, {{u"x1"_s, u"甲"_s, {}}});
    frmXWBH w(state);
    picks({u"XS200701"_s});
    w.commSelDB_Click();
    for (const QString &bad : {u"2024-13-40"_s, u"abc"_s, QString()}) {
        SCOPED_TRACE(bad.toStdString());
        w.txtRQ->setText(bad);
        tp.msg.clear();
        w.commBH_Click();
        ASSERT_EQ(tp.msg.shown().size(), 1);
        EXPECT_EQ(tp.msg.last().text, u"日期输入有误! \r不能为空，格式为：yyyy-mm-dd !"_s);
        EXPECT_EQ(column(w, 3), QStringList({QString()}));
        EXPECT_EQ(column(w, 4), QStringList({QString()}));
    }
    w.txtRQ->setText(u"2007-07-01"_s);
    w.commBH_Click();
    // The valid ISO text is written into the date cell as typed, not turned into the display form.
    EXPECT_EQ(column(w, 4), QStringList({u"2007-07-01"_s}));
}

TEST_F(XwbhWindow, NumberingMessages)
{
    // z2's type 工商管理硕士 and z3's empty type fall into no category.
    makeTable(u"ZS200701"_s, {{u"z1"_s, u"甲"_s, u"MBA"_s}, {u"z2"_s, u"乙"_s, u"工商管理硕士"_s},
                              {u"z3"_s, u"丙"_s, QString()}, {u"z4"_s, u"丁"_s, u"MBA"_s}});
    frmXWBH w(state);
    picks({u"ZS200701"_s});
    w.commSelDB_Click();

    // A box beyond its range: refused, nothing numbered.
    w.counterBox(u"txtMBABH"_s)->setText(u"40000"_s);
    w.commBH_Click();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().icon, Messenger::Critical);
    EXPECT_TRUE(tp.msg.last().text.contains(u"工商管理MBA"_s)) << qPrintable(tp.msg.last().text);
    EXPECT_EQ(column(w, 3), QStringList({QString(), QString(), QString(), QString()}));
    EXPECT_EQ(box(w, u"txtMBABH"), u"40000"_s);

    // At the limit: the first MBA row takes the last serial, the run stops before the second.
    // (Grid order: speciality code, type, student number: z3, z1, z4, z2.)
    tp.msg.clear();
    // From 32766, the first MBA row z1 takes 32767. The next MBA row, z4, would need 32768, so the
    // run stops there and z2 is never reached. The second message lists only z3.
    w.counterBox(u"txtMBABH"_s)->setText(u"32766"_s);
    w.commBH_Click();
    ASSERT_EQ(tp.msg.shown().size(), 2);
    EXPECT_TRUE(tp.msg.shown()[0].text.contains(u"工商管理MBA"_s));
    EXPECT_TRUE(tp.msg.shown()[0].text.contains(u"z4"_s));
    EXPECT_EQ(tp.msg.shown()[1].title, u"提示信息"_s);
    EXPECT_EQ(tp.msg.shown()[1].text, u"以下学生的专业类型不属于任何编号类别，未编号：\rz3"_s);
    EXPECT_EQ(column(w, 3), QStringList({QString(), u"Z9307132007S32767"_s, QString(), QString()}));
    EXPECT_EQ(box(w, u"txtMBABH"), u"32767"_s);

    tp.msg.clear();
    w.counterBox(u"txtMBABH"_s)->setText(u"0"_s);
    // Restarting at 0: z1 keeps 32767 because numbered rows are passed over, z4 takes 00001, and
    // this run reaches z2, whose type is listed next to z3's.
    w.commBH_Click();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().text, u"以下学生的专业类型不属于任何编号类别，未编号：\rz3、z2"_s);
    EXPECT_EQ(column(w, 3), QStringList({QString(), u"Z9307132007S32767"_s, u"Z9307132007S00001"_s, QString()}));
    EXPECT_EQ(box(w, u"txtMBABH"), u"00001"_s);
}

TEST_F(XwbhWindow, ConfirmAndClearThroughTheWindow)
{
    makeTable(u"XS200701"_s, {{u"x1"_s, u"甲"_s, {}}, {u"x2"_s, u"乙"_s, {}}});
    frmXWBH w(state);
    picks({u"XS200701"_s});
    w.commSelDB_Click();
    w.txtRQ->setText(u"2007年07月01日"_s);
    w.commBH_Click();
    // Two rows numbered from an empty XS200701 counter leave the box at 000002.
    EXPECT_EQ(box(w, u"txtXLBH"), u"000002"_s);

    // No: nothing happens.
    tp.msg.answer(Messenger::AnswerNo);
    w.commSetBH_Click();
    EXPECT_EQ(tp.msg.last().text, u"真的要确认编号吗？"_s);
    EXPECT_EQ(tp.msg.last().buttons, Messenger::YesNo);
    EXPECT_EQ(tp.msg.last().icon, Messenger::Question);
    EXPECT_EQ(stored(u"XS200701"_s, u"x1"_s), qMakePair(QString(), QString()));

    // A bad date cell: the error box, nothing stored, the box as it was.
    w.Grid1->setTextMatrix(2, 4, u"2007年13月01日"_s);
    w.counterBox(u"txtXLBH"_s)->setText(u"7"_s);
    tp.msg.clear();
    tp.msg.answer(Messenger::AnswerYes);
    w.commSetBH_Click();
    EXPECT_EQ(tp.msg.last().text, u"编号过程中出现错误，请确认所有参数设置均正确"_s);
    EXPECT_EQ(tp.msg.last().title, u"错误信息"_s);
    EXPECT_EQ(tp.msg.last().icon, Messenger::Critical);
    EXPECT_EQ(stored(u"XS200701"_s, u"x1"_s), qMakePair(QString(), QString()));
    EXPECT_TRUE(counters().isEmpty());
    EXPECT_EQ(box(w, u"txtXLBH"), u"7"_s);

    w.Grid1->setTextMatrix(2, 4, u"2007-07-02"_s);
    tp.msg.clear();
    tp.msg.answer(Messenger::AnswerYes);
    // The stored counter and the box become 000002, taken from the rows' numbers rather than from
    // the 7 typed earlier.
    w.commSetBH_Click();
    EXPECT_EQ(tp.msg.last().text, u"成功编号"_s);
    EXPECT_EQ(tp.msg.last().title, u"提示信息"_s);
    EXPECT_EQ(tp.msg.last().icon, Messenger::NoIcon);
    EXPECT_EQ(stored(u"XS200701"_s, u"x2"_s), qMakePair(u"9307132007000002"_s, u"2007-07-02"_s));
    EXPECT_EQ(counters(), QStringList({u"XS200701=000002"_s}));
    EXPECT_EQ(box(w, u"txtXLBH"), u"000002"_s);

    // Clearing fails part way: the engine's error, nothing removed, the grid as it was.
    putCounter(u"XS200702"_s, u"000003"_s);
    // A counter of the year's next batch exists, and writes to the management database are made to
    // fail, so clearing must report the engine's error and roll back.
    failCounterKey(u"XS200702"_s);
    tp.msg.clear();
    w.commClear_Click();
    ASSERT_FALSE(tp.msg.nothingShown());
    EXPECT_TRUE(tp.msg.last().text.startsWith(u"Error number: "_s)) << qPrintable(tp.msg.last().text);
    EXPECT_TRUE(tp.msg.last().text.contains(u'\r'));
    EXPECT_EQ(counters(), QStringList({u"XS200701=000002"_s, u"XS200702=000003"_s}));
    EXPECT_EQ(column(w, 3), QStringList({u"9307132007000001"_s, u"9307132007000002"_s}));

    {
        Database db;
        ASSERT_TRUE(db.open(tp.folder.managementDb()));
        // Dropping the failure triggers lets the next clear succeed. It removes both counters,
        // blanks columns 3 and 4 to single spaces and resets the box to "0".
        ASSERT_TRUE(db.execScript(u"DROP TRIGGER fail_ins; DROP TRIGGER fail_del;"_s));
    }
    tp.msg.clear();
    w.commClear_Click();
    EXPECT_TRUE(tp.msg.nothingShown());
    EXPECT_TRUE(counters().isEmpty());
    EXPECT_EQ(column(w, 3), QStringList({u" "_s, u" "_s}));
    EXPECT_EQ(column(w, 4), QStringList({u" "_s, u" "_s}));
    EXPECT_EQ(box(w, u"txtXLBH"), u"0"_s);

    // Confirming the blank cells stops at the first row and saves nothing.
    tp.msg.answer(Messenger::AnswerYes);
    // The blank cells stop the confirm at row 1, and x1 keeps the number and date stored before
    // the clear.
    w.commSetBH_Click();
    EXPECT_EQ(tp.msg.last().text, u"编号过程中出现错误，请确认所有参数设置均正确"_s);
    EXPECT_EQ(stored(u"XS200701"_s, u"x1"_s), qMakePair(u"9307132007000001"_s, u"2007-07-01"_s));

    // Numbering afresh starts at 1 again.
    w.commBH_Click();
    EXPECT_EQ(column(w, 3), QStringList({u"9307132007000001"_s, u"9307132007000002"_s}));
}

// A table may hold a student number twice (a merged table): each grid row is
// confirmed into its own record, not both into the first.
TEST_F(XwbhWindow, ConfirmWritesEachRowIntoItsOwnRecordWhenANumberRepeats)
{
    makeTable(u"XS200701"_s, {{u"x1"_s, u"甲"_s, {}}, {u"x2"_s, u"乙"_s, {}}});
    {
        Database db;
        ASSERT_TRUE(db.open(tp.folder.databaseFile(fileOf(u"XS200701"_s))));
        // The table's named indexes are dropped so that a second x1 row can be inserted. sql IS
        // NOT NULL leaves out SQLite's automatic indexes, which cannot be dropped this way.
        const auto indexes = db.select(u"SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'XS200701'"
                                       u" AND sql IS NOT NULL"_s);
        ASSERT_TRUE(indexes);
        for (const QVariantList &i : indexes->rows)
            ASSERT_TRUE(db.exec(u"DROP INDEX "_s + quoteIdent(i[0].toString())));
        ASSERT_TRUE(db.exec(u"INSERT INTO XS200701 (Xh, Xm, Hsxwzydm) VALUES ('x1', '丙', '0101')"_s));
    }
    frmXWBH w(state);
    picks({u"XS200701"_s});
    w.commSelDB_Click();
    ASSERT_EQ(column(w, 1), QStringList({u"x1"_s, u"x1"_s, u"x2"_s}));
    w.txtRQ->setText(u"2007年07月01日"_s);
    w.commBH_Click();
    tp.msg.answer(Messenger::AnswerYes);
    w.commSetBH_Click();
    EXPECT_EQ(tp.msg.last().text, u"成功编号"_s);
    Database db;
    ASSERT_TRUE(db.open(tp.folder.databaseFile(fileOf(u"XS200701"_s)), Database::ReadOnly));
    // Each record is looked up by its name, unique here, and must hold the number of its own grid
    // row.
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(db.scalar(u"SELECT Ssxwzsbh FROM XS200701 WHERE Xm = ?1"_s, {w.Grid1->textMatrix(r, 2)}).toString(),
                  w.Grid1->textMatrix(r, 3));
    }

    // A number typed over a row's own is written there and nowhere else.
    w.Grid1->setTextMatrix(2, 3, u"9307132007000099"_s);
    w.commSetBH_Click();
    EXPECT_EQ(tp.msg.last().text, u"成功编号"_s);
    EXPECT_EQ(db.scalar(u"SELECT group_concat(Xm) FROM XS200701 WHERE Ssxwzsbh = '9307132007000099'"_s).toString(),
              w.Grid1->textMatrix(2, 2));

    // A student number typed into a row: written to that student's record
    // when the number is one student's, refused when it is two students'.
    w.Grid1->setTextMatrix(3, 1, u"x1"_s);
    w.commSetBH_Click();
    EXPECT_EQ(tp.msg.last().text, u"编号过程中出现错误，请确认所有参数设置均正确"_s);
    w.Grid1->setTextMatrix(3, 1, u"x2"_s);
    w.commSetBH_Click();
    EXPECT_EQ(tp.msg.last().text, u"成功编号"_s);
}

// Values with tabs and line breaks fill their own cells and are confirmed unchanged.
TEST_F(XwbhWindow, CellsHoldTabsAndLineBreaksWhole)
{
    const QStringList values = awkwardValues();
    QList<Student> students;
    // Each awkward value serves as both the student number and the name of one student.
    for (const QString &v : values)
        students.append({v, v, {}});
    makeTable(u"XS200701"_s, students);
    frmXWBH w(state);
    picks({u"XS200701"_s});
    w.commSelDB_Click();
    ASSERT_EQ(w.Grid1->rows(), values.size() + 1);
    QStringList shown = column(w, 1);
    // Both lists are sorted before comparing, because the grid orders rows by its own key.
    std::sort(shown.begin(), shown.end());
    QStringList sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shown, sorted);
    // Column 2 must equal column 1 row by row, showing that no value spilled into a neighbouring
    // cell.
    EXPECT_EQ(column(w, 2), column(w, 1));
    w.commBH_Click();
    tp.msg.answer(Messenger::AnswerYes);
    w.commSetBH_Click();
    EXPECT_EQ(tp.msg.last().text, u"成功编号"_s);
    for (int r = 1; r < w.Grid1->rows(); ++r)
        EXPECT_EQ(stored(u"XS200701"_s, w.Grid1->textMatrix(r, 1)).first, w.Grid1->textMatrix(r, 3))
            << w.Grid1->textMatrix(r, 1).toStdString();
}

TEST_F(XwbhWindow, ConfirmOfADoctoralProfessionalTableFails)
{
    makeTable(u"ZB200701"_s, {{u"d1"_s, u"甲"_s, {}}});
    frmXWBH w(state);
    picks({u"ZB200701"_s});
    w.commSelDB_Click();
    // A professional-doctor table gets no numbers from 编号, and confirming it fails.
    w.commBH_Click();
    EXPECT_EQ(column(w, 3), QStringList({QString()}));
    tp.msg.answer(Messenger::AnswerYes);
    w.commSetBH_Click();
    EXPECT_EQ(tp.msg.last().text, u"编号过程中出现错误，请确认所有参数设置均正确"_s);
}

// The whole round with the shipped management database and its dictionary.
TEST(XwbhShipped, NumberConfirmReopenContinueClear)
{
    TempProgram tp;
    ASSERT_TRUE(tp.copyManagementDb());
    const QString file = tp.folder.databaseFile(u"zyss_db.mdb"_s);
    ASSERT_TRUE(createDBFile(file));
    ASSERT_TRUE(createTable(tp.folder, tp.msg, file, u"ZS200701"_s, u"ZS"_s));
    ASSERT_TRUE(createTable(tp.folder, tp.msg, file, u"ZS200702"_s, u"ZS"_s));
    {
        Database db;
        ASSERT_TRUE(db.open(file));
        // Fills xh and zylx, puts a placeholder of the right type into each required column, and
        // leaves out every other column.
        auto add = [&](const QString &table, const QString &xh, const QString &zylx) {
            QStringList names, marks;
            QVariantList values;
            for (const BatchColumn &c : batchColumns(db, table)) {
                QVariant v;
                if (c.name.compare(u"xh"_s, Qt::CaseInsensitive) == 0)
                    v = xh;
                else if (c.name.compare(u"zylx"_s, Qt::CaseInsensitive) == 0)
                    v = zylx;
                else if (c.required)
                    v = c.type == ColumnType::Integer ? QVariant(1)
                        : c.type == ColumnType::Date  ? QVariant(u"1980-01-01"_s)
                                                      : QVariant(u"1"_s);
                else
                    continue;
                names.append(quoteIdent(c.name));
                // Parameters are numbered from 1, so the third value gets "?3".
                marks.append(u'?' + QString::number(marks.size() + 1));
                values.append(v);
            }
            ASSERT_TRUE(db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + names.join(u',') + u") VALUES ("_s
                                    + marks.join(u',') + u')',
                                values))
                << qPrintable(db.lastError().description);
        };
        add(u"ZS200701"_s, u"A01"_s, u"MBA"_s);
        add(u"ZS200701"_s, u"A02"_s, u"MBA"_s);
        add(u"ZS200701"_s, u"A03"_s, u"EMBA"_s);
        add(u"ZS200701"_s, u"A04"_s, u"高校教师"_s);
        add(u"ZS200701"_s, u"A05"_s, u"法律硕士"_s);
        add(u"ZS200701"_s, u"A06"_s, u"工商管理硕士"_s);
        add(u"ZS200702"_s, u"B01"_s, u"MBA"_s);
        add(u"ZS200702"_s, u"B02"_s, u"高校教师"_s);
    }
    AppState &state = *tp.state;
    // Four picks, consumed in order by the four commSelDB_Click calls below.
    QStringList queue = {u"ZS200701"_s, u"ZS200701"_s, u"ZS200702"_s, u"ZS200701"_s};
    setTablePicker([&](AppState &, qint16, QWidget *) -> std::optional<TablePick> {
        return TablePick{u"zyss_db.mdb"_s, u"专业硕士数据库"_s, queue.takeFirst()};
    });

    {
        frmXWBH w(state);
        w.commSelDB_Click();
        w.txtRQ->setText(u"2007年07月01日"_s);
        w.commBH_Click();
        // A06's type 工商管理硕士 fits no category and stays unnumbered.
        EXPECT_EQ(tp.msg.last().text, u"以下学生的专业类型不属于任何编号类别，未编号：\rA06"_s);
        // A hand correction of one number cell.
        int a05 = -1;
        for (int r = 1; r < w.Grid1->rows(); ++r)
            if (w.Grid1->textMatrix(r, 1) == u"A05")
                a05 = r;
        ASSERT_GT(a05, 0);
        // A05, a 法律硕士 student, first takes F-form serial 00001; it is then hand-changed to 00008.
        EXPECT_EQ(w.Grid1->textMatrix(a05, 3), u"Z9307132007F00001"_s);
        w.Grid1_Click(a05, 3);
        w.txtEdit->setText(u"Z9307132007F00008"_s);
        pressKey(w.txtEdit, Qt::Key_Return, u"\r"_s);
        tp.msg.answer(Messenger::AnswerYes);
        w.commSetBH_Click();
        EXPECT_EQ(tp.msg.last().text, u"成功编号"_s);
        // After confirming, the 法律硕士 box shows 00008, read from the hand-changed number rather
        // than counted on from 00001.
        EXPECT_EQ(w.counterBox(u"txtFLBH"_s)->text(), u"00008"_s);
    }
    {
        Database db;
        ASSERT_TRUE(db.open(file, Database::ReadOnly));
        const auto rows = db.select(u"SELECT xh, ssxwzsbh, hsxwrq FROM ZS200701 ORDER BY xh"_s);
        ASSERT_TRUE(rows);
        QStringList got;
        for (const QVariantList &r : rows->rows)
            got.append(r[0].toString() + u' ' + r[1].toString() + u' ' + r[2].toString());
        // Each student's number and the date 2007-07-01 are stored. A06 keeps an empty number and
        // date.
        EXPECT_EQ(got, QStringList({u"A01 Z9307132007S00001 2007-07-01"_s, u"A02 Z9307132007S00002 2007-07-01"_s,
                                    u"A03 TZ9307132007S00001 2007-07-01"_s, u"A04 GT9307132007000001 2007-07-01"_s,
                                    u"A05 Z9307132007F00008 2007-07-01"_s, u"A06  "_s}));
        Database manage;
        ASSERT_TRUE(manage.open(tp.folder.managementDb(), Database::ReadOnly));
        // Confirming writes 12 counter rows for this batch, including one left at 00000 for MPA,
        // which had no students.
        EXPECT_EQ(manage.scalar(u"SELECT count(*) FROM xwbh WHERE dbn LIKE '%ZS200701'"_s).toInt(), 12);
        EXPECT_EQ(manage.scalar(u"SELECT xwbh FROM xwbh WHERE dbn = '高校教师ZS200701'"_s).toString(), u"000001"_s);
        EXPECT_EQ(manage.scalar(u"SELECT xwbh FROM xwbh WHERE dbn = 'MPAZS200701'"_s).toString(), u"00000"_s);
        EXPECT_EQ(manage.scalar(u"SELECT xwbh FROM xwbh WHERE dbn = '法律硕士ZS200701'"_s).toString(), u"00008"_s);
    }
    {
        frmXWBH w(state);
        // Reopening the confirmed batch fills the date box and the MBA box from the stored
        // numbers.
        w.commSelDB_Click();   // reopened: the numbers and the date from the table
        EXPECT_EQ(w.txtRQ->text(), u"2007年07月01日"_s);
        EXPECT_EQ(w.counterBox(u"txtMBABH"_s)->text(), u"00002"_s);
        // The year's second batch shows the first batch's MBA and 高校教师 counters, so B01 and B02
        // continue at 00003 and 000002.
        w.commSelDB_Click();   // the year's second batch continues the first
        EXPECT_EQ(w.counterBox(u"txtMBABH"_s)->text(), u"00002"_s);
        EXPECT_EQ(w.counterBox(u"txtGXJS"_s)->text(), u"000001"_s);
        w.commBH_Click();
        QStringList numbers;
        for (int r = 1; r < w.Grid1->rows(); ++r)
            numbers.append(w.Grid1->textMatrix(r, 3));
        numbers.sort();
        EXPECT_EQ(numbers, QStringList({u"GT9307132007000002"_s, u"Z9307132007S00003"_s}));
        tp.msg.answer(Messenger::AnswerYes);
        w.commSetBH_Click();
        EXPECT_EQ(tp.msg.last().text, u"成功编号"_s);

        // Clearing the first batch removes the counters of both.
        w.commSelDB_Click();
        EXPECT_EQ(w.counterBox(u"txtMBABH"_s)->text(), u"00002"_s);
        w.commClear_Click();
        Database manage;
        ASSERT_TRUE(manage.open(tp.folder.managementDb(), Database::ReadOnly));
        EXPECT_EQ(manage.scalar(u"SELECT count(*) FROM xwbh"_s).toInt(), 0);
        EXPECT_EQ(w.counterBox(u"txtMBABH"_s)->text(), u"0"_s);
    }
    setTablePicker({});
}
