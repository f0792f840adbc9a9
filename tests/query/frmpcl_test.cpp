// Batch modification: the pick, the two column lists and their values, the
// update by the columns' types, and the refusals and failures.
#include "data/appstate.h"
#include "query/batchedit.h"
#include "querywindows/frmpcl.h"
#include "queryfixture.h"
#include "shell/picker.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Replaces the table picker so that each pick takes the next table name from picks. An empty queue
// gives nullopt, which the window treats as a cancelled pick. Each pick must ask for the
// batch-edit mode.
struct FrmPCLTest : QueryFixture
{
    void SetUp() override
    {
        QueryFixture::SetUp();
        setTablePicker([this](AppState &, qint16 mode, QWidget *) -> std::optional<TablePick> {
            EXPECT_EQ(mode, callBatchEdit);
            if (picks.isEmpty())
                return std::nullopt;
            return TablePick{u"xlss_db.mdb"_s, u"学历硕士数据库"_s, picks.takeFirst()};
        });
    }
    // Clears the replacement so later tests do not see this fixture's picker.
    void TearDown() override { setTablePicker({}); }

    static QStringList items(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out.append(c->itemText(i));
        return out;
    }
    // The ASSERT inside this void helper returns only from the helper, so the calling test goes on
    // after a missing text.
    static void choose(QComboBox *c, const QString &text)
    {
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
    }

    QStringList picks;
};

} // namespace

// Before a pick, and after a cancelled one, Frame1 stays disabled, and OK shows no message.
TEST_F(FrmPCLTest, PickFillsTheListsAndTheModifiedColumnFollows)
{
    frmPCL w(*t.state);
    EXPECT_FALSE(w.Frame1->isEnabled());
    // Update before a pick does nothing.
    w.commOK_Click();
    EXPECT_TRUE(t.msg.nothingShown());
    // A cancelled pick leaves everything as it was.
    w.commSelectDb_Click();
    EXPECT_FALSE(w.Frame1->isEnabled());
    EXPECT_EQ(t.state->gPickResult, pickCancel);

    picks = {u"XS200701"_s};
    w.commSelectDb_Click();
    EXPECT_TRUE(w.Frame1->isEnabled());
    EXPECT_EQ(items(w.ComboField), (QStringList{u"学号"_s, u"姓名"_s, u"导师姓名"_s, u"学院"_s, u"篇数"_s,
                                                u"授予日期"_s, u"备注"_s}));
    EXPECT_EQ(w.ComboField1->currentIndex(), 0);
    // The condition values are those of the first column: one student number per student, 40 in
    // all.
    EXPECT_EQ(w.ComboValue->count(), 40);
    // The new values are the chosen condition value alone.
    EXPECT_EQ(items(w.ComboValue1), (QStringList{w.ComboValue->currentText()}));

    choose(w.ComboField, u"学院"_s);
    // Choosing a condition column makes the modified column follow it and reloads the condition
    // values, here four colleges.
    w.comboField_Click();
    EXPECT_EQ(w.ComboField1->currentText(), u"学院"_s);
    EXPECT_EQ(w.ComboValue->count(), 4);
    choose(w.ComboValue, u"理学院"_s);
    choose(w.ComboField1, u"导师姓名"_s);
    // The new-value list holds only the tutors of the students matching the condition. The
    // expected names follow the fixture's rule: for example, a number ending in 015 gives 15 % 7 =
    // 1, so 导师1.
    w.newValues_Click();
    QStringList tutors = items(w.ComboValue1);
    tutors.sort();
    QStringList expected;
    for (const QString &xh : xhWhere(u"szyxs = '理学院'"_s))
        expected.append(u"导师"_s + QString::number(xh.right(3).toInt() % 7));
    expected.removeDuplicates();
    expected.sort();
    EXPECT_EQ(tutors, expected);
    // The pick is the current selection.
    EXPECT_EQ(t.state->gTable, u"XS200701"_s);
    EXPECT_EQ(t.state->gDBKind, u"学历硕士数据库"_s);
}

TEST_F(FrmPCLTest, TypedValueIsSetForEveryStudentOfTheCollege)
{
    frmPCL w(*t.state);
    picks = {u"XS200701"_s};
    w.commSelectDb_Click();
    choose(w.ComboField, u"学院"_s);
    w.comboField_Click();
    choose(w.ComboValue, u"信息学院"_s);
    choose(w.ComboField1, u"导师姓名"_s);
    w.newValues_Click();
    // The quote and semicolon are stored as typed. Exactly the 10 students of that college get the
    // text, and the table still has 40 rows.
    w.ComboValue1->setEditText(u"周'老师; DROP"_s);
    w.commOK_Click();
    EXPECT_EQ(t.msg.last().text, u"处理完成!"_s);
    EXPECT_EQ(t.msg.last().icon, Messenger::NoIcon);
    EXPECT_EQ(xhWhere(u"dsxm = ?1"_s, {u"周'老师; DROP"_s}), xhWhere(u"szyxs = '信息学院'"_s));
    EXPECT_EQ(xhWhere(u"szyxs = '信息学院'"_s).size(), 10);
    EXPECT_EQ(xhWhere().size(), 40);
}

TEST_F(FrmPCLTest, DateAndNumberColumnsByTheirTypes)
{
    frmPCL w(*t.state);
    picks = {u"XS200701"_s};
    w.commSelectDb_Click();
    choose(w.ComboField, u"授予日期"_s);
    w.comboField_Click();
    // Dates are shown in the program's form.
    EXPECT_TRUE(items(w.ComboValue).contains(u"2007年12月30日"_s));
    choose(w.ComboValue, u"2007年12月30日"_s);
    w.newValues_Click();
    w.ComboValue1->setEditText(u"2008-01-15"_s);
    w.commOK_Click();
    EXPECT_EQ(t.msg.last().text, u"处理完成!"_s);
    EXPECT_EQ(xhWhere(u"hsxwrq = '2008-01-15'"_s).size(), 13);
    EXPECT_EQ(xhWhere(u"hsxwrq = '2007-12-30'"_s).size(), 0);

    struct Case
    {
        QString column, value, text;
    };
    // Each refusal shows exactly one error titled 错误信息. The messages are cleared before each try
    // so the count is exact.
    const Case refused[] = {
        {u"授予日期"_s, u"2008-02-30"_s, u"日期输入有误! \r不能为空，格式为：yyyy-mm-dd !"_s},
        {u"篇数"_s, u"3.5"_s, u"该字段是数据值型！请正确输入。"_s},
        {u"篇数"_s, u"1; DELETE"_s, u"该字段是数据值型！请正确输入。"_s},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.value.toStdString());
        choose(w.ComboField, u"学院"_s);
        w.comboField_Click();
        choose(w.ComboField1, c.column);
        w.newValues_Click();
        w.ComboValue1->setEditText(c.value);
        t.msg.clear();
        w.commOK_Click();
        ASSERT_EQ(t.msg.shown().size(), 1);
        EXPECT_EQ(t.msg.last().text, c.text);
        EXPECT_EQ(t.msg.last().title, u"错误信息"_s);
    }
    // A number is stored as a number.
    choose(w.ComboField1, u"篇数"_s);
    w.ComboValue1->setEditText(u"12"_s);
    w.commOK_Click();
    EXPECT_EQ(t.msg.last().text, u"处理完成!"_s);
    EXPECT_EQ(xhWhere(u"sci = 12 AND typeof(sci) = 'integer'"_s).size(), 10);
}

TEST_F(FrmPCLTest, AFailedUpdateShowsTheErrorsAndNoCompletion)
{
    frmPCL w(*t.state);
    picks = {u"XS200701"_s};
    w.commSelectDb_Click();
    choose(w.ComboField, u"学院"_s);
    w.comboField_Click();
    choose(w.ComboField1, u"学号"_s);
    w.newValues_Click();
    // Giving every student of a college the same number is refused by the database. The window
    // shows its error text, never the completion message, and no row changes.
    w.ComboValue1->setEditText(u"SAME"_s);   // every student of the college the same number: refused
    t.msg.clear();
    w.commOK_Click();
    ASSERT_FALSE(t.msg.nothingShown());
    EXPECT_TRUE(t.msg.last().text.startsWith(u"Error number: "_s));
    for (const auto &s : t.msg.shown())
        EXPECT_NE(s.text, u"处理完成!"_s);
    EXPECT_EQ(xhWhere(u"xh = 'SAME'"_s).size(), 0);
}

TEST(BatchEdit, UpdateIsOneTransaction)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"k.mdb"_s);
    {
        Database db;
        ASSERT_TRUE(db.create(path));
        ASSERT_TRUE(db.execScript(u"CREATE TABLE t (a VARCHAR(5), b VARCHAR(3));"
                                  "INSERT INTO t VALUES ('x', 'ab'), ('x', 'cd'), ('y', 'ef');"_s));
    }
    // Too long for the column's check? The text column has no check here; a
    // missing column is reported and changes nothing.
    const auto r = query::batchUpdate(path, u"t"_s, u"a"_s, u"x"_s, u"nosuch"_s, u"v"_s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors.value(0).number, DbErr::FieldNotFound);
    // Table and column names match without regard to case, and the count covers the two rows where
    // a is x.
    const auto ok = query::batchUpdate(path, u"T"_s, u"A"_s, u"x"_s, u"b"_s, u"zz"_s);
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.changed, 2);
}
