// The professional master's window over the shipped management database:
// settings built from its dictionary, a batch table created from it, and a
// student entered, saved, loaded and deleted as a user would.
#include "data/appstate.h"
#include "data/database.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "widgets/recordgrid.h"
#include "data/records.h"
#include "data/settings.h"
#include "entry/entryhost.h"
#include "entry/entrywindows.h"
#include "entry/kinds/frmeditzs.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Host : EntryHost
{
    QMdiArea *mdiArea() override { return nullptr; }
    void setSaveHint(const QString &text) override { hint = text; }
    void setToolbarShown(bool shown) override { toolbar = shown; }
    void entryWindowClosed() override { toolbar = true; hint.clear(); }
    QString hint;
    // Starts true, so the check at the start of EnterSaveLoadDelete shows that opening the window
    // hid the toolbar.
    bool toolbar = true;
};

class ZsShipped : public ::testing::Test
{
protected:
    // Each step needs the ones before it: the management database and the settings files exist
    // before the batch table is created, and the state names kind 3, the database and the table
    // before the opener reads it.
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs against a folder without
        // the database.
        ASSERT_TRUE(p.copyManagementDb()) << "the build's program folder holds no management database";
        ASSERT_TRUE(buildDBIni(p.folder));
        ASSERT_TRUE(buildFieldIni(p.folder));
        writeIni(p.folder, wzdIni(), u"Default"_s, u"DefaultDB"_s, u"zyss_db.mdb,专业硕士数据库,"_s);
        writeIni(p.folder, wzdIni(), u"Default"_s, u"DefaultTB"_s, u"ZS200601,"_s);
        AppState &s = *p.state;
        s.gKind = 3;
        s.gDBFile = u"zyss_db.mdb"_s;
        s.gDBKind = u"专业硕士数据库"_s;
        s.gTable = u"ZS200601"_s;
        // The new table is empty, so the opened window's grid holds only its header row.
        ASSERT_TRUE(createTable(p.folder, p.msg, p.folder.databaseFile(s.gDBFile), s.gTable, u"ZS"_s));
        // The cast gives null if the opener returns no window or another kind, and the QPointer
        // clears itself once the window is deleted.
        w = qobject_cast<frmEditZS *>(openEntryWindow(s, host));
        ASSERT_TRUE(w);
    }
    // gDirty is cleared first so closing asks no unsaved-changes question; the deferred delete is
    // then run so the window is gone while host and p still exist.
    void TearDown() override
    {
        if (w) {
            p.state->gDirty = false;
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Opens its own read-only connection on each call, so it reads what the window committed, not
    // anything the window holds in memory.
    QVariant stored(const QString &xh, const QString &column)
    {
        Database db;
        db.open(p.folder.databaseFile(u"zyss_db.mdb"_s), Database::ReadOnly);
        return db.scalar(u"SELECT "_s + quoteIdent(column) + u" FROM ZS200601 WHERE xh = ?1"_s, {xh});
    }
    // Sorted by number so it compares equal to gridNumbers, which sorts what the grid shows.
    QStringList storedNumbers()
    {
        Database db;
        db.open(p.folder.databaseFile(u"zyss_db.mdb"_s), Database::ReadOnly);
        QStringList out;
        if (auto rows = db.select(u"SELECT xh FROM ZS200601 ORDER BY xh"_s))
            for (const QVariantList &r : rows->rows)
                out << r.value(0).toString();
        return out;
    }
    QStringList gridNumbers()
    {
        QStringList out;
        // Starts at 1 because row 0 of the grid is the header.
        for (int r = 1; r < w->browseGrid().rows(); ++r)
            out << w->browseGrid().textMatrix(r, 1);
        out.sort();
        return out;
    }
    int rowOf(const QString &xh)
    {
        for (int r = 1; r < w->browseGrid().rows(); ++r)
            if (w->browseGrid().textMatrix(r, 1) == xh)
                return r;
        // -1 when no grid row holds the number.
        return -1;
    }
    // The focus check makes each call also prove that Enter in the previous box moved the focus
    // here; a failed ASSERT only leaves this helper, so the test goes on.
    void enter(int box, const QString &text)
    {
        ASSERT_EQ(w->focus().target, EntryWindow::Target::Box) << "before box " << box;
        ASSERT_EQ(w->focus().box, box);
        w->typeInto(box, text);
        w->pressEnterInBox(box);
    }
    // Dates are typed into the separate date box, and curIndex tells which form box it stands for.
    void enterDate(int box, const QString &text)
    {
        ASSERT_EQ(w->focus().target, EntryWindow::Target::DateBox) << "before box " << box;
        ASSERT_EQ(w->curIndex(), box);
        w->typeIntoDateBox(text);
        w->pressEnterInDateBox();
    }
    // Types one student through the first two pages and the committee page.
    void typeStudent(const QString &xh, const QString &xm, const QString &type)
    {
        // Boxes left out (3, 5, 7, 20, 24 and others) are filled by the window from their
        // neighbours; for example "女" in box 4 gives "2" in box 3.
        w->newRecord();
        enter(0, xh);
        enter(1, xm);
        enter(2, u"110101198001010011"_s);
        enter(4, u"女"_s);
        enter(6, u"蒙古族"_s);
        enter(8, u"群众"_s);
        enterDate(9, u"1980年01月01日"_s);
        enter(10, u"内蒙古"_s);
        enter(12, u"非全日制"_s);
        enter(14, u"中国"_s);
        enter(16, u"定向"_s);
        enterDate(17, u"2004年09月01日"_s);
        enter(19, u"大学本科毕业"_s);
        enter(21, u"北京大学"_s);
        enterDate(22, u"2002年07月01日"_s);
        enter(23, u"哲学"_s);
        enter(25, u"哲学"_s);
        enter(27, u"北京大学"_s);
        enter(28, u"管理"_s);
        enter(29, u"社会科学学部"_s);
        // Enter in box 29 opens the list of units for box 111; its first item is taken.
        ASSERT_EQ(w->focus().box, 111);
        ASSERT_GT(w->lookupList()->count(), 0);
        w->pressOnListItem(0);
        enter(32, u"赵教授"_s);
        enter(33, u"男"_s);
        enter(34, u"50"_s);
        enter(35, u"教授"_s);
        enter(36, u"110"_s);
        enter(37, u"无"_s);
        // Box 38 already holds the unit copied from box 111, so the same text is typed back.
        const QString unit = w->boxText(38);
        enter(38, unit);
        enterDate(39, u"2005年01月01日"_s);
        enterDate(40, u"2005年12月31日"_s);
        ASSERT_EQ(w->focus().box, 110);
        w->typeInto(110, type);
        w->pressEnterInList();
        // Only the engineering type leads to the field list at box 44; Down picks its first item,
        // whose code lands in box 43.
        if (type == u"工程硕士"_s) {
            // The engineering fields: the first is picked, Enter in the list.
            ASSERT_EQ(w->focus().box, 44);
            w->pressDownInBox(44);
            ASSERT_EQ(w->boxText(43), u"200301"_s);
            w->pressEnterInList();
            EXPECT_EQ(w->boxText(48), u"工程硕士"_s);
        }
        ASSERT_EQ(w->focus().box, 49);
        w->pressDownInBox(49);   // into the yes/no list: its first item is picked
        ASSERT_EQ(w->boxText(49), u"是"_s);
        w->pressEnterInList();
        ASSERT_EQ(w->focus().box, 52);
        // Any box from 52 on that is still empty, enabled and visible gets a date for type "R" and
        // "1" otherwise, so the save's required check finds nothing empty.
        for (int i = 52; i < w->boxCount(); ++i) {
            if (w->boxText(i).isEmpty() && w->box(i)->isEnabled() && !w->box(i)->isHidden())
                w->setBoxText(i, getFieldType(*p.state, w->boxTag(i)) == u"R"_s ? u"2006年01月05日"_s : u"1"_s);
        }
    }

    TempProgram p;
    Host host;
    QPointer<frmEditZS> w;
};

} // namespace

TEST_F(ZsShipped, EnterSaveLoadDelete)
{
    EXPECT_FALSE(host.toolbar);
    EXPECT_EQ(w->browseGrid().rows(), 1);

    // MPA is the type typed here, so the engineering field step is skipped.
    typeStudent(u"2006001"_s, u"其木格"_s, u"MPA"_s);
    EXPECT_EQ(w->boxText(3), u"2"_s);
    EXPECT_EQ(w->boxText(5), u"02"_s);
    EXPECT_EQ(w->boxText(43), u"200901"_s);
    EXPECT_EQ(w->boxText(48), u"公共管理硕士"_s);
    EXPECT_TRUE(p.msg.nothingShown()) << p.msg.texts().join(u'|').toStdString();
    w->commandSave();
    EXPECT_EQ(p.msg.last().text, u"保存成功!"_s);
    EXPECT_EQ(stored(u"2006001"_s, u"Xm"_s).toString(), u"其木格"_s);
    EXPECT_EQ(stored(u"2006001"_s, u"Xbm"_s).toString(), u"2"_s);
    EXPECT_EQ(stored(u"2006001"_s, u"Csrq"_s).toString(), u"1980-01-01"_s);
    EXPECT_EQ(stored(u"2006001"_s, u"Hsxwzymc"_s).toString(), u"公共管理"_s);

    // An engineering master typed next, saved with F2.
    p.msg.clear();
    typeStudent(u"2006002"_s, u"巴特尔"_s, u"工程硕士"_s);
    EXPECT_EQ(w->boxText(45), u"20"_s);
    EXPECT_EQ(w->boxText(47), u"2003"_s);
    w->pressF2();
    EXPECT_EQ(p.msg.last().text, u"保存成功!"_s);
    EXPECT_EQ(storedNumbers(), (QStringList{u"2006001"_s, u"2006002"_s}));
    // Equal lists show that each save added exactly one grid row for its number.
    EXPECT_EQ(gridNumbers(), storedNumbers());

    // Loading the first again shows what was stored.
    w->browseGrid().setCurrentCell(rowOf(u"2006001"_s), 1);
    w->gridClicked();
    EXPECT_EQ(w->boxText(1), u"其木格"_s);
    EXPECT_EQ(w->boxText(9), u"1980年01月01日"_s);
    EXPECT_EQ(w->boxText(6), u"蒙古族"_s);
    EXPECT_FALSE(p.state->gDirty);

    // Deleting it: the grid and the table agree.
    p.msg.answer(Messenger::AnswerYes);
    // The answer queued above confirms the delete question.
    w->commandDelete();
    EXPECT_EQ(storedNumbers(), QStringList{u"2006002"_s});
    EXPECT_EQ(gridNumbers(), storedNumbers());
}

TEST_F(ZsShipped, SettingsDriveTheChecks)
{
    // Box 0 takes the dictionary's size; Jg takes 8.
    w->newRecord();
    // 20 is the size the dictionary gives the number column.
    EXPECT_EQ(w->lengthLimit(0), 20);
    // The required check of the dictionary: Xm may not be empty, Yjfx may.
    ASSERT_TRUE(w->focusBox(0));
    w->typeInto(0, u"1"_s);
    w->pressEnterInBox(0);
    ASSERT_EQ(w->focus().box, 1);
    EXPECT_TRUE(w->isMustInput());
    // Enter on the empty required name box shows the message and keeps the focus on box 1.
    w->pressEnterInBox(1);
    EXPECT_EQ(p.msg.last().text, u"红色标志是必输字段"_s);
    EXPECT_EQ(w->focus().box, 1);
    // A save with required columns empty names the first one.
    p.msg.clear();
    // The name is the first required column still empty, so it is the one the message names.
    w->pressF2();
    EXPECT_EQ(p.msg.last().text, u"红色标志字段:[姓名] 不能为空,存盘失败!"_s);
}
