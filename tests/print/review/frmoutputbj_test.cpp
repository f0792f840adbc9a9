// The college vote-ticket window over batch tables of the shipped dictionary
// and the shipped divisions and sub-committees: lists by division and unit,
// "None", the sub-committee refill, the ticket type and its page list, the
// margins as print origin, database picks and the default selection restored
// at closing; stub ticket printers note what they were given.
#include "data/appstate.h"
#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "widgets/recordgrid.h"
#include "print/kit/printertarget.h"
#include "print/review/collegelists.h"
#include "print/review/frmoutputbj.h"
#include "shell/launchers.h"
#include "shell/picker.h"
#include "tempfolder.h"

#include "data/defaultselection.h"
#include "shell/frmcreatedb.h"
#include "shell/mdiform1.h"

#include <QComboBox>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString XS = u"学历硕士数据库"_s;
const QString XB = u"学历博士数据库"_s;
const QString ZB = u"专业博士数据库"_s;

// A snapshot of what one stub ticket printer was given: the window's choices, the canvas origin,
// and the target's orientation, preview flag and font size at the moment of the call.
struct Drawn
{
    QString name;
    WindowChoices window;
    double orgX, orgY;
    bool landscape;
    bool preview;
    double fontSize;
};

// Registers stub drawers under the three ticket page names in a private registry. Each call
// records a Drawn, moves the target to the canvas origin and prints the page name, so the tests
// can see which ticket was drawn and with what.
struct Stubs
{
    PageRegistry registry;
    QList<Drawn> drawn;

    Stubs()
    {
        for (const QString &name : {u"frmOutPutBJ.pageBallotMaster"_s, u"frmOutPutBJ.pageBallotDoctor"_s,
                                    u"frmOutPutBJ.pageBallotTally"_s})
            registry.add({name, QString(), QString(), [this, name](PageContext &page, DrawTarget &target, float) {
                              drawn.append({name, page.window(), page.canvas.orgX, page.canvas.orgY,
                                            target.landscape(), target.isPreview(), target.fontSize()});
                              target.setCurrentX(page.canvas.orgX);
                              target.setCurrentY(page.canvas.orgY);
                              target.print(name);
                          }});
    }
    // Returns a default Drawn when nothing was drawn, so a test fails on a comparison instead of
    // reading past an empty list.
    Drawn last() const { return drawn.isEmpty() ? Drawn{} : drawn.last(); }
};

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// setCurrentIndex alone does not emit activated, which is the signal the window reacts to, so the
// helper emits it. If the text is missing, the assertion ends only this helper.
void choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Starts at row 1 because row 0 is the header; the tests expect 61 rows for 60 students.
QStringList gridColumn(const RecordGrid *g, int c)
{
    QStringList out;
    for (int r = 1; r < g->rows(); ++r)
        out << g->textMatrix(r, c);
    return out;
}

struct CollegeWindow : ::testing::Test
{
    TempProgram tp;
    Stubs stubs;

    // Inserts one student into an existing table of the kind's database file. It uses the same
    // filler rule as a batch table: given columns, plus defaults for non-nullable columns left
    // out.
    bool addStudent(const QString &kind, const QString &table, const QHash<QString, QVariant> &given)
    {
        Database manage;
        if (!openManagementDb(tp.folder, manage))
            return false;
        const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, getKindCode(kind));
        QStringList cols, marks;
        QVariantList values;
        for (const FieldInfoEntry &e : *dict) {
            const QString name = e.fieldname.toLower();
            QVariant v;
            if (given.contains(name))
                v = given.value(name);
            else if (!e.allowempty)
                v = e.fieldtype == u"N"_s ? QVariant(0) : e.fieldtype == u"R"_s ? QVariant(u"2000-01-01"_s) : QVariant(u"无"_s);
            else
                continue;
            cols.append(quoteIdent(e.fieldname));
            marks.append(u"?"_s);
            values.append(v);
        }
        Database db;
        return db.open(tp.folder.databaseFile(getDBFile(kind)))
               && db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + cols.join(u',') + u") VALUES ("_s
                              + marks.join(u',') + u")"_s,
                          values);
    }

    bool makeTable(const QString &kind, const QString &table)
    {
        const QString path = tp.folder.databaseFile(getDBFile(kind));
        return createDBFile(path) && createTable(tp.folder, tp.msg, path, table, getKindCode(kind));
    }

    void SetUp() override
    {
        if (!tp.copyManagementDb())
            GTEST_SKIP() << "no shipped management database in the build";
        // XS200801 stays empty and is used later to check the window over a table without
        // students.
        ASSERT_TRUE(makeTable(XS, u"XS200701"_s));
        ASSERT_TRUE(makeTable(XS, u"XS200801"_s));
        ASSERT_TRUE(makeTable(XB, u"XB200702"_s));
        // 人文学部: 中文系 (code 0501) and 历史系 (0601), added backwards; 理学部: 数学系.
        // 医学部 has no student.
        const struct
        {
            int n;
            const char16_t *division, *unit, *code;
        } groups[] = {{40, u"人文学部", u"中文系", u"0501"}, {20, u"人文学部", u"历史系 ", u"0601"},
                      {3, u"理学部", u"数学系", u"0701"}};
        // xh counts down from 100 over all groups. 中文系 gets XS100 to XS61, 历史系 gets XS60 to XS41
        // and 数学系 gets XS40 to XS38, so the students are inserted against the order the grid sorts
        // them in.
        int xh = 100;
        for (const auto &g : groups)
            for (int i = 0; i < g.n; ++i, --xh)
                ASSERT_TRUE(addStudent(XS, u"XS200701"_s,
                                       {{u"xh"_s, QVariant(u"XS"_s + QString::number(xh))},
                                        {u"szxb"_s, QVariant(QString::fromUtf16(g.division))},
                                        {u"szyxs"_s, g.unit ? QVariant(QString::fromUtf16(g.unit)) : QVariant(u"无"_s)},
                                        {u"hsxwzydm"_s, QVariant(QString::fromUtf16(g.code))}}));
        // The doctor's unit is stored in szdw, the column the window uses for doctoral tables.
        ASSERT_TRUE(addStudent(XB, u"XB200702"_s,
                               {{u"xh"_s, QVariant(u"XB01"_s)}, {u"szxb"_s, QVariant(u"理学部"_s)},
                                {u"szdw"_s, QVariant(u"物理系"_s)}}));
        AppState &s = *tp.state;
        s.gDBFile = u"xlss_db.mdb"_s;
        s.gDBKind = XS;
        s.gTable = u"XS200701"_s;
        // The defaults match the current selection, so closing the window has a known selection to
        // return to: XS200701 in xlss_db.mdb.
        s.gDefDBFile = s.gDBFile;
        s.gDefKind = s.gDBKind;
        s.gDefTable = s.gTable;
        s.gCallMode = callOutput;
        // The margins become the print origin. DatabasePicksAndClosing never changes them, and
        // PrintingFromTheMargins raises them to 20 before printing.
        s.gMarginTop = 10;
        s.gMarginLeft = 10;
    }
    // Clears the table picker so no later test gets a stub set here.
    void TearDown() override { setTablePicker({}); }

    // Showing the window and processing events lets its loading run and draw the first preview
    // before any assertion.
    std::unique_ptr<frmOutPutBJ> open()
    {
        auto w = std::make_unique<frmOutPutBJ>(*tp.state, nullptr, stubs.registry);
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
        return w;
    }
};

} // namespace

TEST_F(CollegeWindow, LoadingListsTheFirstDivision)
{
    // Set to xh beforehand to show that loading replaces gQueryField with the unit column Szyxs.
    tp.state->gQueryField = u"xh"_s;
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"打印学院表决票 — 学历硕士数据库.XS200701"_s);
    EXPECT_EQ(tp.state->gQueryField, u"Szyxs"_s);
    EXPECT_EQ(items(w->comboXB),
              (QStringList{u"人文学部"_s, u"社会科学学部"_s, u"理学部"_s, u"工学部"_s, u"信息学部"_s, u"医学部"_s}));
    EXPECT_EQ(w->comboXB->currentText(), u"人文学部"_s);
    EXPECT_EQ(items(w->comboValue), (QStringList{u"全部"_s, u"中文系"_s, u"历史系"_s}));   // ascending, trimmed
    EXPECT_EQ(items(w->comboFWH), QStringList{u"人文科学学科"_s});
    EXPECT_EQ(items(w->comboPrintType), collegeTicketTypes());
    // All 60 of the division, by major code, then xh; numbers without a blank.
    ASSERT_EQ(w->Grid->rows(), 61);
    EXPECT_EQ(w->Grid->textMatrix(1, 0), u"1"_s);
    EXPECT_EQ(w->Grid->textMatrix(1, 1), u"XS100"_s);   // xh as text
    // Rows are ordered by major code, then by xh as text. 0501 comes first with XS100 before
    // XS61…XS99, so row 40 is XS99; the 0601 block then starts at XS41 in row 41.
    EXPECT_EQ(w->Grid->textMatrix(40, 1), u"XS99"_s);
    EXPECT_EQ(w->Grid->textMatrix(41, 1), u"XS41"_s);
    // 60 students in ballots of 25 need 3 pages.
    EXPECT_EQ(items(w->comboInd), (QStringList{u" 1"_s, u" 2"_s, u" 3"_s}));   // ballots of 25
    const Drawn d = stubs.last();
    EXPECT_EQ(d.name, u"frmOutPutBJ.pageBallotMaster"_s);
    EXPECT_TRUE(d.preview);
    EXPECT_DOUBLE_EQ(d.fontSize, 11);
    EXPECT_EQ(d.window.text(u"comboFWH"_s), u"人文科学学科"_s);
    EXPECT_EQ(d.window.students.size(), 60);
    EXPECT_TRUE(LauncherRegistry::instance().has(u"MDIForm1/commBJP"_s));
}

TEST_F(CollegeWindow, UnitsSubCommitteesAndTicketType)
{
    auto w = open();
    // 历史系 is stored with a trailing blank but listed trimmed, and choosing it still finds its 20
    // students.
    choose(w->comboValue, u"历史系"_s);   // stored with a trailing blank
    EXPECT_EQ(w->Grid->rows(), 21);
    EXPECT_EQ(items(w->comboInd), QStringList{u" 1"_s});
    EXPECT_EQ(stubs.last().window.students.size(), 20);

    // The tally's page list follows its own pages: 60 students fit 30 + 35.
    choose(w->comboValue, u"全部"_s);
    // The tally counts pages its own way: 30 on the first page and 35 on the next, so 60 students
    // take two pages where the ballot took three.
    choose(w->comboPrintType, u"打印学位表决统计票"_s);
    EXPECT_EQ(items(w->comboInd), (QStringList{u" 1"_s, u" 2"_s}));
    EXPECT_EQ(stubs.last().name, u"frmOutPutBJ.pageBallotTally"_s);
    choose(w->comboInd, u" 2"_s);
    // The page list is 1-based, while pageIndex given to the drawer is 0-based.
    EXPECT_EQ(stubs.last().window.pageIndex, 1);
    // A type typed by hand draws the tally.
    w->comboPrintType->setCurrentText(u"别的"_s);
    emit w->comboPrintType->activated(w->comboPrintType->currentIndex());
    EXPECT_EQ(stubs.last().name, u"frmOutPutBJ.pageBallotTally"_s);
    choose(w->comboPrintType, u"打印学位表决票"_s);
    EXPECT_EQ(items(w->comboInd).size(), 3);

    // Another division: units, grid and sub-committees refilled.
    choose(w->comboXB, u"理学部"_s);
    EXPECT_EQ(items(w->comboValue), (QStringList{u"全部"_s, u"数学系"_s}));
    // 数学系's three students appear in xh text order.
    EXPECT_EQ(gridColumn(w->Grid, 1), (QStringList{u"XS38"_s, u"XS39"_s, u"XS40"_s}));
    EXPECT_EQ(items(w->comboFWH).size(), 3);
    // After a division change the sub-committee choice is reset to the first entry.
    EXPECT_EQ(w->comboFWH->currentIndex(), 0);
    choose(w->comboFWH, items(w->comboFWH).at(2));
    EXPECT_EQ(stubs.last().window.text(u"comboFWH"_s), items(w->comboFWH).at(2));

    // A division without a unit in the table: "None", nobody listed, one page.
    choose(w->comboXB, u"医学部"_s);
    // With no unit in the table, the unit list holds only None and the grid shows only its header.
    EXPECT_EQ(items(w->comboValue), QStringList{u"None"_s});
    EXPECT_EQ(w->Grid->rows(), 1);
    EXPECT_EQ(items(w->comboInd), QStringList{u" 1"_s});

    // A division without a sub-committee row empties the list rather than keep another's.
    {
        Database manage;
        ASSERT_TRUE(manage.open(tp.folder.managementDb()));
        // The sub-committee row of 工学部 is deleted so that division has none.
        ASSERT_TRUE(manage.exec(u"DELETE FROM xkfwh WHERE dm = '工学部'"_s));
    }
    choose(w->comboXB, u"工学部"_s);
    EXPECT_EQ(w->comboFWH->count(), 0);
    EXPECT_EQ(w->comboFWH->currentText(), QString());
    EXPECT_EQ(stubs.last().window.text(u"comboFWH"_s), QString());
}

TEST_F(CollegeWindow, PrintingFromTheMargins)
{
    auto w = open();
    QPrinter &printer = programPrinter(*tp.state).printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tp.path(u"out.pdf"_s));
    // The margins are changed after the window opened. The print job is expected to use the values
    // current at printing.
    tp.state->gMarginTop = 20;
    tp.state->gMarginLeft = 20;
    choose(w->comboInd, u" 2"_s);
    w->printJob();
    Drawn d = stubs.last();
    EXPECT_FALSE(d.preview);
    EXPECT_EQ(d.name, u"frmOutPutBJ.pageBallotMaster"_s);
    EXPECT_TRUE(d.landscape);
    EXPECT_TRUE(d.window.toPrinter);
    // Printing sends every listed student, while the preview shows only the chosen page.
    EXPECT_EQ(d.window.students.size(), 60);   // every listed student, whatever the page shown
    // The ballot job is drawn landscape, but the shared printer is expected to stay portrait
    // afterwards.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    choose(w->comboPrintType, u"打印学位表决统计票"_s);
    printer.setOutputFileName(tp.path(u"tally.pdf"_s));
    w->printJob();
    d = stubs.last();
    EXPECT_EQ(d.name, u"frmOutPutBJ.pageBallotTally"_s);
    // Margins of 20 are expected to give an origin of 1152 on both axes.
    EXPECT_DOUBLE_EQ(d.orgX, 1152);
    EXPECT_DOUBLE_EQ(d.orgY, 1152);
    EXPECT_FALSE(d.landscape);   // the printer's own orientation
    EXPECT_TRUE(tp.msg.nothingShown());

    // An output path whose folder does not exist makes printing fail, and exactly one 打印机没有准备好！
    // message is expected.
    printer.setOutputFileName(tp.path(u"no/such/folder/out.pdf"_s));
    w->printJob();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().text, u"打印机没有准备好！"_s);
}

TEST_F(CollegeWindow, DatabasePicksAndClosing)
{
    auto w = open();
    {
        SCOPED_TRACE("an empty table: the page list and the preview follow the empty grid");
        // The stub checks that the window opens the picker in output mode, then returns the empty
        // table.
        setTablePicker([](AppState &, qint16 mode, QWidget *) -> std::optional<TablePick> {
            EXPECT_EQ(mode, callOutput);
            return TablePick{u"xlss_db.mdb"_s, XS, u"XS200801"_s};
        });
        w->databasePick();
        EXPECT_EQ(w->windowTitle(), u"打印学院表决票 — 学历硕士数据库.XS200801"_s);
        EXPECT_EQ(w->Grid->rows(), 1);
        EXPECT_EQ(items(w->comboInd), QStringList{u" 1"_s});
        EXPECT_TRUE(stubs.last().window.students.isEmpty());
    }
    {
        SCOPED_TRACE("the doctors: the units of every division, the grid of the division shown");
        setTablePicker([](AppState &, qint16, QWidget *) -> std::optional<TablePick> {
            return TablePick{u"xlbs_db.mdb"_s, XB, u"XB200702"_s};
        });
        // 理学部 is chosen before the pick, and the doctoral grid is expected to show that division's
        // student.
        choose(w->comboXB, u"理学部"_s);
        w->databasePick();
        EXPECT_EQ(tp.state->gQueryField, u"Szdw"_s);
        EXPECT_EQ(items(w->comboValue), (QStringList{u"全部"_s, u"物理系"_s}));
        EXPECT_EQ(gridColumn(w->Grid, 1), QStringList{u"XB01"_s});
        EXPECT_EQ(stubs.last().name, u"frmOutPutBJ.pageBallotDoctor"_s);
    }
    {
        SCOPED_TRACE("a kind without tickets: nothing drawn, the unit column not taken from gQueryField");
        // A value that is not a column name. For a kind without tickets it must stay untouched,
        // and the unit column must come from collegeUnitColumn for the kind instead.
        tp.state->gQueryField = u"xh; DROP TABLE x"_s;
        setTablePicker([](AppState &, qint16, QWidget *) -> std::optional<TablePick> {
            return TablePick{u"zybs_db.mdb"_s, ZB, u"ZB200701"_s};
        });
        const qsizetype before = stubs.drawn.size();
        w->databasePick();
        EXPECT_EQ(tp.state->gQueryField, u"xh; DROP TABLE x"_s);
        EXPECT_EQ(stubs.drawn.size(), before);
        EXPECT_EQ(collegeUnitColumn(ZB), u"Szdw"_s);
    }
    // Closing is expected to restore the default file, table and kind set in SetUp, whichever
    // tables were picked.
    w->close();
    EXPECT_EQ(tp.state->gDBFile, u"xlss_db.mdb"_s);
    EXPECT_EQ(tp.state->gTable, u"XS200701"_s);
    EXPECT_EQ(tp.state->gDBKind, XS);
}

TEST_F(CollegeWindow, TypingIntoTheListsThatAcceptTypingAddsNoItem)
{
    auto w = open();
    ASSERT_EQ(w->Grid->rows(), 61);
    const QStringList divisions = items(w->comboXB);
    const QStringList committees = items(w->comboFWH);
    // Typing into these editable boxes and pressing Return must leave their item lists unchanged.
    for (const auto &[box, text] : {std::pair{w->comboXB, u"abc"_s}, std::pair{w->comboFWH, u"xyz"_s},
                                    std::pair{w->comboPrintType, u"qq"_s}}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    EXPECT_EQ(items(w->comboXB), divisions);
    EXPECT_EQ(items(w->comboFWH), committees);
    EXPECT_EQ(items(w->comboPrintType), collegeTicketTypes());
    // The division's students and units stay listed.
    EXPECT_EQ(w->Grid->rows(), 61);
    EXPECT_EQ(items(w->comboValue), (QStringList{u"全部"_s, u"中文系"_s, u"历史系"_s}));
}

TEST_F(CollegeWindow, AUnitStoredWithAndWithoutBlanksIsListedOnce)
{
    // The same unit is stored once with a leading blank and once with none; after trimming, the
    // list must show it only once.
    ASSERT_TRUE(addStudent(XS, u"XS200701"_s,
                           {{u"xh"_s, QVariant(u"XS200"_s)}, {u"szxb"_s, QVariant(u"人文学部"_s)},
                            {u"szyxs"_s, QVariant(u" 历史系"_s)}, {u"hsxwzydm"_s, QVariant(u"0601"_s)}}));
    ASSERT_TRUE(addStudent(XS, u"XS200701"_s,
                           {{u"xh"_s, QVariant(u"XS201"_s)}, {u"szxb"_s, QVariant(u"人文学部"_s)},
                            {u"szyxs"_s, QVariant(u"历史系"_s)}, {u"hsxwzydm"_s, QVariant(u"0601"_s)}}));
    auto w = open();
    EXPECT_EQ(items(w->comboValue), (QStringList{u"全部"_s, u"中文系"_s, u"历史系"_s}));
    choose(w->comboValue, u"历史系"_s);
    // 23 rows are the header, the 20 earlier 历史系 students and the two added here.
    EXPECT_EQ(w->Grid->rows(), 23);   // the 20 with a trailing blank and both new ones
}

TEST_F(CollegeWindow, AfterAnotherDefaultTheWindowLeavesTheWorkspaceOnIt)
{
    ASSERT_TRUE(writeDefaultSelection(tp.folder, {u"xlss_db.mdb"_s, XS, u"XS200701"_s, true}));
    auto *workspace = new MDIForm1(*tp.state);
    workspace->show();
    QApplication::processEvents();
    EXPECT_TRUE(workspace->windowTitle().endsWith(u"[学历硕士数据库].XS200701"_s));

    // 设置为缺省 another table in the table management window.
    {
        // The table window is given the workspace so that setting a new default also updates the
        // workspace's title and state.
        frmCreateDB tables(*tp.state, workspace, workspace);
        tables.show();
        QApplication::processEvents();
        const auto found = tables.lstTable->findItems(u"XS200801"_s, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QRect rect = tables.lstTable->visualItemRect(found.first());
        QTest::mouseClick(tables.lstTable->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseClick(tables.commDefault, Qt::LeftButton);
        QTest::mouseClick(tables.commAbort, Qt::LeftButton);
    }
    EXPECT_TRUE(workspace->windowTitle().endsWith(u"[学历硕士数据库].XS200801"_s));
    EXPECT_EQ(tp.state->gTable, u"XS200801"_s);

    // 学院表决 from the toolbar, closed at once with 退出.
    bool seen = false;
    // A zero-delay timer runs once the modal window's event loop starts, because the toolbar click
    // below does not return until that window closes. The timer checks the window's title and
    // clicks 退出 to close it.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmOutPutBJ *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->windowTitle(), u"打印学院表决票 — 学历硕士数据库.XS200801"_s);
        QTest::mouseClick(w->commQuit, Qt::LeftButton);
    });
    QWidget *key = workspace->Toolbar1->widgetForAction(workspace->button(u"commBJP"_s));
    ASSERT_NE(key, nullptr);
    QTest::mouseClick(key, Qt::LeftButton);
    EXPECT_TRUE(seen);
    // The buttons of the workspace act on the table its title names.
    EXPECT_EQ(tp.state->gDBFile, u"xlss_db.mdb"_s);
    EXPECT_EQ(tp.state->gDBKind, XS);
    EXPECT_EQ(tp.state->gTable, u"XS200801"_s);
    EXPECT_TRUE(workspace->windowTitle().endsWith(u"[学历硕士数据库].XS200801"_s));
    workspace->close();
    // Posted deferred deletes are flushed so the closed workspace is destroyed before the test
    // ends.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
