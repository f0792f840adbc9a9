#include "award/frmxwbh.h"
#include "award/xwbhcelleditor.h"
#include "awardfixture.h"
#include "data/recordgrid.h"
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

namespace {

struct XwbhWindow : AwardFixture
{
    void TearDown() override { setTablePicker({}); }

    // The next picks of the chooser: a table, or nothing for a cancel.
    void picks(QList<std::optional<QString>> tables)
    {
        auto queue = std::make_shared<QList<std::optional<QString>>>(std::move(tables));
        setTablePicker([queue](AppState &, qint16 mode, QWidget *) -> std::optional<TablePick> {
            EXPECT_EQ(mode, callBatchEdit);
            const std::optional<QString> t = queue->takeFirst();
            if (!t)
                return std::nullopt;
            static const QMap<QString, QString> kinds = {
                {u"XS"_s, u"学历硕士数据库"_s}, {u"XB"_s, u"学历博士数据库"_s}, {u"ZS"_s, u"专业硕士数据库"_s},
                {u"ZB"_s, u"专业博士数据库"_s}, {u"TS"_s, u"同等学力硕士数据库"_s}, {u"TB"_s, u"同等学力博士数据库"_s}};
            return TablePick{fileOf(*t), kinds.value(t->left(2)), *t};
        });
    }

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
    static QStringList captions(const QString &format)
    {
        QStringList out;
        for (QString c : format.split(u'|'))
            out.append(c.remove(0, 1));
        return out;
    }
    static QStringList headerOf(const frmXWBH &w)
    {
        QStringList out;
        for (int c = 0; c < w.Grid1->cols(); ++c)
            out.append(w.Grid1->textMatrix(0, c));
        return out;
    }
};

void pressKey(QWidget *w, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
}

void mousePress(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

const QString kToday = dateToDisplay(QDate::currentDate());

} // namespace

TEST_F(XwbhWindow, AtOpen)
{
    frmXWBH w(state);
    EXPECT_EQ(w.windowTitle(), u"学位编号"_s);
    EXPECT_EQ(headerOf(w), captions(frmXWBH::loadHeader()));
    EXPECT_EQ(headerOf(w)[3], u"  学   位   编   号   "_s);
    EXPECT_EQ(w.Grid1->rows(), 2);
    EXPECT_EQ(w.txtRQ->text(), kToday);
    EXPECT_FALSE(w.commBH->isEnabled());
    EXPECT_FALSE(w.commSetBH->isEnabled());
    EXPECT_TRUE(w.commClear->isEnabled());
    EXPECT_TRUE(w.txtEdit->isHidden());
    for (const CertCategory &c : certCategories())
        EXPECT_TRUE(w.counterBox(c.box)->text().isEmpty()) << qPrintable(c.box);
    EXPECT_TRUE(LauncherRegistry::instance().has(u"frmDBM/commNum"_s));
}

TEST_F(XwbhWindow, CancelledPickerChangesNothing)
{
    frmXWBH w(state);
    picks({std::nullopt});
    w.commSelDB_Click();
    EXPECT_EQ(w.windowTitle(), u"学位编号"_s);
    EXPECT_FALSE(w.commBH->isEnabled());
    EXPECT_FALSE(w.commSetBH->isEnabled());
    EXPECT_EQ(w.Grid1->rows(), 2);
    EXPECT_EQ(state.gPickResult, pickCancel);
}

TEST_F(XwbhWindow, LoadingTablesOfEachKind)
{
    makeTable(u"ZS200702"_s, {{u"z2"_s, u"乙"_s, u"MBA"_s, u"Z9307132007S00021"_s, u"2007-12-20"_s, u"0101"_s},
                              {u"z1"_s, u"甲"_s, u"EMBA"_s, {}, {}, u"0101"_s},
                              {u"z3"_s, u"丙"_s, u"高校教师"_s, {}, {}, u"0303"_s}});
    makeTable(u"XS200701"_s, {{u"x1"_s, u"丁"_s, {}, {}, {}, u"0101"_s}});
    makeTable(u"ZB200701"_s, {{u"d1"_s, u"戊"_s, {}}});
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
    EXPECT_EQ(column(w, 0), QStringList({u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(column(w, 1), QStringList({u"z1"_s, u"z2"_s, u"z3"_s}));
    EXPECT_EQ(column(w, 3), QStringList({QString(), u"Z9307132007S00021"_s, QString()}));
    EXPECT_EQ(column(w, 4), QStringList({QString(), u"2007年12月20日"_s, QString()}));
    EXPECT_EQ(column(w, 5), QStringList({u"EMBA"_s, u"MBA"_s, u"高校教师"_s}));
    EXPECT_EQ(w.txtRQ->text(), kToday);   // the first row has no date
    EXPECT_EQ(box(w, u"txtMBABH"), u"00020"_s);   // the first batch's serial
    EXPECT_EQ(box(w, u"txtEMBABH"), u"00004"_s);  // its own
    EXPECT_EQ(box(w, u"txtGXJS"), u"0"_s);
    EXPECT_EQ(box(w, u"txtXLBH"), QString());

    w.commSelDB_Click();
    EXPECT_EQ(w.windowTitle(), u"学位编号 - 学历硕士数据库.XS200701"_s);
    EXPECT_EQ(box(w, u"txtXLBH"), u"000150"_s);
    EXPECT_EQ(box(w, u"txtMBABH"), u"00020"_s);   // boxes of another kind keep their values
    EXPECT_EQ(column(w, 5), QStringList({QString()}));

    const QString typed = u"2008年01月02日"_s;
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

TEST_F(XwbhWindow, CellEditor)
{
    makeTable(u"ZS200701"_s, {{u"z1"_s, u"甲"_s, u"MBA"_s}, {u"z2"_s, u"乙"_s, u"MBA"_s}});
    frmXWBH w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    picks({u"ZS200701"_s});
    w.commSelDB_Click();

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
    w.txtRQ->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.txtEdit->isHidden());
    EXPECT_EQ(column(w, 5), QStringList({u"MBA"_s, u"EMBA"_s}));

    // A scroll closes it, keeping what was typed.
    for (int i = 0; i < 60; ++i)
        w.Grid1->addItem(u"\tx\ty"_s);
    w.Grid1_Click(1, 4);
    w.txtEdit->setText(u"2007年07月01日"_s);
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
    struct Case { const char16_t *text; bool ok; };
    const Case cases[] = {
        {u"2007年07月01日", true}, {u"2007-07-01", true}, {u"2008年02月29日", true},
        {u"", false}, {u" ", false}, {u"2007年13月01日", false}, {u"2007-02-30", false}, {u"明天", false},
    };
    for (const Case &c : cases) {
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
    w.txtRQ->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.txtRQ->hasFocus());
    w.txtRQ->setText(u"2007年13月01日"_s);
    tp.msg.clear();
    pressKey(w.txtRQ, Qt::Key_Tab);
    mousePress(w.commClear);
    QCoreApplication::processEvents();
    EXPECT_EQ(tp.msg.shown().size(), 2);
    EXPECT_TRUE(w.txtRQ->hasFocus());

    w.txtRQ->setText(u"2007-07-01"_s);
    tp.msg.clear();
    pressKey(w.txtRQ, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tp.msg.nothingShown());
    EXPECT_FALSE(w.txtRQ->hasFocus());
}
