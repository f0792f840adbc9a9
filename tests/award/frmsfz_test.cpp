/*
 * Tests the check window frmSFZ over tables that CheckFixture builds. A pick through
 * commDBSelect_Click runs the check. It fills the grid with only the wrong rows, numbered and
 * ordered by unit and then xh, and it sets the count label and the title. An empty table, a kind
 * without the check and a failing read are each reported by a message. The print tests draw the
 * list onto a RecordingTarget and check each page's geometry in character units. They then print
 * PDF files through the program printer, including the question asked before a file chosen in an
 * earlier print dialog is replaced.
 */
#include "award/frmsfz.h"
#include "award/pageiderrorlist.h"
#include "awkwardvalues.h"
#include "checkfixture.h"
#include "gridcells.h"
#include "print/kit/pageregistry.h"
#include "print/kit/printertarget.h"
#include "print/kit/recordingtarget.h"
#include "scopedlauncher.h"
#include "shell/launchers.h"
#include "widgets/recordgrid.h"

#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

struct SfzWindow : CheckFixture
{
    // Every window here works in check mode, and the picker records this mode.
    void SetUp() override { state.gCallMode = callCheck; }

    static QList<QStringList> grid(const frmSFZ &w) { return w.resultRows(); }

    // 30 students of two units; six of them wrong.
    static QList<IdStudent> thirty()
    {
        QList<IdStudent> s;
        for (int i = 1; i <= 30; ++i) {
            const QString no = QString::number(i).rightJustified(2, u'0');
            // Odd i go to the first unit and even i to the second; the major keeps its default.
            IdStudent st{u"TS2007"_s + no, u"学生"_s + no, u"1980-03-15"_s, u"110101198003150012"_s,
                         i % 2 ? u"理学院"_s : u"材料学院"_s};
            s.append(st);
        }
        // Index 2 is student 03, so the wrong rows are 03, 06, 09, 12, 15 and 18; students 21 and
        // 24 must pass.
        s[2].sfzh = u"110101198003160012"_s;   // 18, day off
        s[5].sfzh = u"110101800316001"_s;      // 15, day off
        s[8].sfzh = u"11010119800315001"_s;    // 17
        s[11].sfzh = QVariant();               // none
        s[14].csrq = QVariant();               // no birth date
        s[17].sfzh = u"1101011980031500"_s;    // 16
        s[20].sfzh = u"  110101198003150012 "_s;   // blanks: right
        s[23].sfzh = u"11010119800315001X"_s;      // letter: right
        return s;
    }
};

TEST_F(SfzWindow, OpensEmptyAndPicksInTheOpenersMode)
{
    frmSFZ w(state);
    EXPECT_EQ(w.windowTitle(), u"校验身份证"_s);
    EXPECT_EQ(w.Grid->rows(), 2);   // header and one empty row
    EXPECT_TRUE(w.resultRows().isEmpty());
    EXPECT_TRUE(w.Label2->text().isEmpty());
    EXPECT_EQ(w.Label1->text(), u"共有错误："_s);
    EXPECT_EQ(w.commQuit->toolTip(), u"关闭窗口"_s);
    makeTable(u"TS200701"_s, thirty());
    // The pick comes after construction, so the mode recorded is the one set in SetUp.
    picks({u"TS200701"_s});
    w.commDBSelect_Click();
    EXPECT_EQ(pickModes, QList<qint16>{callCheck});
}

TEST_F(SfzWindow, ListsTheWrongNumbersWithRunningNumbersAndCount)
{
    makeTable(u"TS200701"_s, thirty());
    picks({u"TS200701"_s});
    frmSFZ w(state);
    w.commDBSelect_Click();
    EXPECT_TRUE(tp.msg.nothingShown()) << qPrintable(tp.msg.texts().join(u'|'));
    // The title joins the kind's database name and the table.
    EXPECT_EQ(w.windowTitle(), u"身份证号校验 — 同等学力硕士数据库.TS200701"_s);
    // Six wrong out of thirty checked.
    EXPECT_EQ(w.Label2->text(), u" 6/ 30"_s);
    // The progress bar is not left visible after the check.
    EXPECT_FALSE(w.ProgressBar1->isVisible());
    const QList<QStringList> rows = grid(w);
    ASSERT_EQ(rows.size(), 6);
    QStringList got;
    for (const QStringList &r : rows)
        got.append(r.join(u'|'));
    // 材料学院 holds the even numbers; then 理学院.
    EXPECT_EQ(got, (QStringList{
                       u" 1|TS200706|学生06|1980年03月15日|110101800316001|材料学院|计算机应用技术|数据有误"_s,
                       u" 2|TS200712|学生12|1980年03月15日||材料学院|计算机应用技术|长度不对"_s,
                       u" 3|TS200718|学生18|1980年03月15日|1101011980031500|材料学院|计算机应用技术|长度不对"_s,
                       u" 4|TS200703|学生03|1980年03月15日|110101198003160012|理学院|计算机应用技术|数据有误"_s,
                       u" 5|TS200709|学生09|1980年03月15日|11010119800315001|理学院|计算机应用技术|长度不对"_s,
                       u" 6|TS200715|学生15||110101198003150012|理学院|计算机应用技术|数据有误"_s,
                   }));
    // Column 7 is the reason column, and its caption is padded with a blank on each side.
    EXPECT_EQ(w.Grid->textMatrix(0, 7), u" 错误原因 "_s);
    // The birth dates and the numbers checked show whole.
    EXPECT_EQ(cutCells(w.Grid), QStringList());
}

// Names, units and numbers holding tabs or line breaks reach their own cells whole.
TEST_F(SfzWindow, CellsHoldTabsAndLineBreaksWhole)
{
    const QStringList values = awkwardValues();
    QList<IdStudent> students;
    for (int i = 0; i < values.size(); ++i)
        students.append({u"TS20070"_s + QString::number(i), values[i], u"1980-03-15"_s, values[i], values[i]});
    makeTable(u"TS200701"_s, students);
    picks({u"TS200701"_s});
    frmSFZ w(state);
    w.commDBSelect_Click();
    // One grid row per value plus the header, so every awkward number is listed as wrong.
    ASSERT_EQ(w.Grid->rows(), values.size() + 1);
    ASSERT_EQ(w.Grid->cols(), 8);
    for (int r = 1; r < w.Grid->rows(); ++r) {
        const QString xh = w.Grid->textMatrix(r, 1);
        // The index is read back from the last digit of xh, which works for at most ten values.
        const int i = int(xh.right(1).toInt());
        SCOPED_TRACE(values[i].toStdString());
        EXPECT_EQ(xh, u"TS20070"_s + QString::number(i));
        EXPECT_EQ(w.Grid->textMatrix(r, 2), values[i]);
        EXPECT_EQ(w.Grid->textMatrix(r, 3), u"1980年03月15日"_s);
        EXPECT_EQ(w.Grid->textMatrix(r, 4), values[i]);
        EXPECT_EQ(w.Grid->textMatrix(r, 5), values[i]);
        EXPECT_EQ(w.Grid->textMatrix(r, 6), u"计算机应用技术"_s);
    }
}

TEST_F(SfzWindow, TheMessagesAndTheirTitles)
{
    makeTable(u"XS200701"_s, {{u"XS01"_s, u"甲"_s, u"1980-03-15"_s, u"110101198003150012"_s}});
    makeTable(u"XS200702"_s, {});
    makeTable(u"ZB200701"_s, {{u"ZB01"_s, u"甲"_s, u"1980-03-15"_s, u"1"_s}});
    frmSFZ w(state);

    // A wrong table first, so that each case shows it replaces the result.
    insert(u"XS200701"_s, {{u"XS02"_s, u"乙"_s, u"1980-03-15"_s, u"1"_s}});
    struct Case
    {
        const char *what;
        QString table;
        Messenger::Icon icon;
        QString title;
        QString text;
        Messenger::Buttons buttons;
        QString count;
    };
    const Case cases[] = {
        {"no rows", u"XS200702"_s, Messenger::Information, u"揭示信息 "_s, u"无记录"_s, Messenger::Ok, QString()},
        {"no check for the kind", u"ZB200701"_s, Messenger::Information, u"揭示信息 "_s,
         u"专业博士数据库没有身份证号校验。"_s, Messenger::Ok, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The first pick fills the result, and the case's table, picked second, must clear it.
        picks({u"XS200701"_s, c.table});
        w.commDBSelect_Click();
        ASSERT_EQ(grid(w).size(), 1);
        EXPECT_EQ(w.Label2->text(), u" 1/ 2"_s);
        tp.msg.clear();
        w.commDBSelect_Click();
        ASSERT_EQ(tp.msg.shown().size(), 1);
        EXPECT_EQ(tp.msg.last().icon, c.icon);
        EXPECT_EQ(tp.msg.last().title, c.title);
        EXPECT_EQ(tp.msg.last().text, c.text);
        EXPECT_EQ(tp.msg.last().buttons, c.buttons);
        EXPECT_TRUE(grid(w).isEmpty());
        // Both cases leave the count label empty.
        EXPECT_EQ(w.Label2->text(), c.count);
        tp.msg.clear();
    }

    // Nothing wrong: the count shows 0 and the box says so, without the blank in its title.
    Database db;
    ASSERT_TRUE(db.open(pathOf(u"XS200701"_s)));
    // Removing XS02 leaves only the correct row.
    ASSERT_TRUE(db.exec(u"DELETE FROM XS200701 WHERE xh = 'XS02'"_s));
    picks({u"XS200701"_s});
    w.commDBSelect_Click();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().icon, Messenger::Information);
    EXPECT_EQ(tp.msg.last().title, u"揭示信息"_s);
    EXPECT_EQ(tp.msg.last().text, u"没有发现有错误数据"_s);
    // Unlike the two cases above, this box offers Ok and Cancel.
    EXPECT_EQ(tp.msg.last().buttons, Messenger::OkCancel);
    EXPECT_EQ(w.Label2->text(), u" 0/ 1"_s);
    EXPECT_TRUE(grid(w).isEmpty());
    // Only the header row is left, one row fewer than in a new window.
    EXPECT_EQ(w.Grid->rows(), 1);
}

TEST_F(SfzWindow, AFailingReadShowsTheEngineErrorsAndAnEmptyResult)
{
    makeTable(u"XS200701"_s, {{u"XS01"_s, u"甲"_s, u"1980-03-15"_s, u"1"_s}});
    // A batch table without the unit column: the statement cannot run.
    Database db;
    ASSERT_TRUE(db.open(pathOf(u"XS200701"_s)));
    // Only four columns, so the unit and major columns that the statement names are missing.
    ASSERT_TRUE(db.exec(u"CREATE TABLE XS200702 (xh TEXT, xm TEXT, csrq TEXT, sfzh TEXT)"_s));
    db.close();
    frmSFZ w(state);
    // The first pick gives a result to lose, and the second reads the broken table.
    picks({u"XS200701"_s, u"XS200702"_s});
    w.commDBSelect_Click();
    ASSERT_EQ(grid(w).size(), 1);
    w.commDBSelect_Click();
    ASSERT_FALSE(tp.msg.nothingShown());
    EXPECT_EQ(tp.msg.last().icon, Messenger::Critical);
    EXPECT_EQ(tp.msg.last().title, u"错误信息"_s);
    EXPECT_TRUE(tp.msg.last().text.startsWith(u"Error number: "_s)) << qPrintable(tp.msg.last().text);
    EXPECT_TRUE(grid(w).isEmpty());
    // The count label is cleared as well as the grid.
    EXPECT_TRUE(w.Label2->text().isEmpty());
}

TEST_F(SfzWindow, CancellingThePickerKeepsTheResult)
{
    makeTable(u"XS200701"_s, {{u"XS01"_s, u"甲"_s, u"1980-03-15"_s, u"1"_s}});
    frmSFZ w(state);
    // The nullopt makes the picker set pickCancel and return nothing.
    picks({u"XS200701"_s, std::nullopt});
    w.commDBSelect_Click();
    const QString title = w.windowTitle();
    w.commDBSelect_Click();
    EXPECT_EQ(grid(w).size(), 1);
    // The one wrong row out of one is still counted.
    EXPECT_EQ(w.Label2->text(), u" 1/ 1"_s);
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_TRUE(tp.msg.nothingShown());
}

TEST_F(SfzWindow, RegisteredUnderTheMaintenanceKey)
{
    EXPECT_TRUE(LauncherRegistry::instance().has(u"frmDBM/commJiaoY"_s));
}

// ---- printing ----------------------------------------------------------------

struct SfzPrint : SfzWindow
{
    // A table whose n students are all wrong, checked in the window.
    void check(frmSFZ &w, int n)
    {
        QList<IdStudent> s;
        for (int i = 1; i <= n; ++i) {
            const QString no = QString::number(i).rightJustified(3, u'0');
            // Each number has 16 characters, 13 fixed plus three digits, so every row is wrong by
            // length.
            s.append(IdStudent{u"XS2007"_s + no, u"学生"_s + no, u"1980-03-15"_s, QVariant(u"1101011980031"_s + no)});
        }
        makeTable(u"XS200701"_s, s);
        picks({u"XS200701"_s});
        w.commDBSelect_Click();
        ASSERT_EQ(grid(w).size(), n);
    }
    static constexpr double u = 220;   // charW and charH: "在" at 11 points on the recorder
    // The page origin in recorder units, the same as orgX and orgY of the registered page.
    static constexpr double ox = 864;
    static constexpr double oy = 576;
};

TEST_F(SfzPrint, PageLayoutOnTheRecorder)
{
    for (const int n : {26, 27, 53, 5}) {
        SCOPED_TRACE(n);
        frmSFZ w(state);
        // Each count in its own table file.
        QFile::remove(pathOf(u"XS200701"_s));
        check(w, n);
        RecordingTarget t;
        w.drawList(t);
        // At 26 rows a page, 26 rows give 1 page, 27 give 2, 53 give 3 and 5 give 1.
        const int pages = (n + 25) / 26;
        // Only the pages after the first begin with a NewPage entry.
        EXPECT_EQ(t.count(RecordingTarget::Entry::NewPage), pages - 1);
        EXPECT_EQ(t.count(RecordingTarget::Entry::EndDoc), 0);   // the job ends the document
        for (int p = 0; p < pages; ++p) {
            SCOPED_TRACE(p);
            const QList<RecordingTarget::Entry> page = t.page(p);
            QList<RecordingTarget::Entry> texts;
            QList<RecordingTarget::Entry> lines;
            for (const auto &e : page)
                (e.type == RecordingTarget::Entry::Text ? texts : lines).append(e);
            // Title: bold, 2 points above the 9-point text, centred over 60 charW at y 0.25.
            ASSERT_FALSE(texts.isEmpty());
            const auto &title = texts.first();
            EXPECT_EQ(title.text, u"身份证有误学生名单"_s);
            EXPECT_TRUE(title.bold);
            EXPECT_DOUBLE_EQ(title.fontSize, 11);
            EXPECT_DOUBLE_EQ(title.x, ox + (60 * u - title.width) / 2);
            EXPECT_DOUBLE_EQ(title.y, oy + 0.25 * u);
            // Outline at twice the line width; 6 column rules and 26 row rules at the line width.
            int outline = 0, columnRules = 0, rowRules = 0;
            QList<double> ruleX, ruleY;
            for (const auto &l : lines) {
                // Width 12 marks the outline; of the other lines, vertical ones are column rules
                // and the rest are row rules.
                if (l.width == 12)
                    ++outline;
                else if (l.x == l.x2) {
                    ++columnRules;
                    ruleX.append((l.x - ox) / u);
                    EXPECT_DOUBLE_EQ(l.y, oy + 2 * u);
                    EXPECT_DOUBLE_EQ(l.y2, oy + 43 * u);
                } else {
                    ++rowRules;
                    ruleY.append((l.y - oy) / u);
                    EXPECT_DOUBLE_EQ(l.x, ox);
                    EXPECT_DOUBLE_EQ(l.x2, ox + 63 * u);
                }
            }
            EXPECT_EQ(outline, 4);
            // Each border adds a column's width: 0+8=8, +5=13, +6=19, +8=27, +16=43, +16=59, and
            // +4 reaches the right edge at 63.
            EXPECT_EQ(ruleX, (QList<double>{8, 13, 19, 27, 43, 59}));
            ASSERT_EQ(rowRules, 26);
            EXPECT_DOUBLE_EQ(ruleY.first(), 4);
            // 26 rules set 1.5 apart: 4 + 25 × 1.5 = 41.5, with the header captions above the
            // first rule.
            EXPECT_DOUBLE_EQ(ruleY.last(), 41.5);
            // Header captions centred in their columns at y 2.25, 9 points, not bold.
            const QStringList headers = {u"学 号"_s, u"姓 名"_s, u"出生日期"_s, u"身份证号"_s,
                                         u"培养单位"_s, u"专   业"_s, u"出错原因"_s};
            const double left[] = {0, 8, 13, 19, 27, 43, 59};
            const double width[] = {8, 5, 6, 8, 16, 16, 4};
            for (int c = 0; c < 7; ++c) {
                const auto &h = texts.at(1 + c);
                EXPECT_EQ(h.text, headers.at(c));
                EXPECT_FALSE(h.bold);
                EXPECT_DOUBLE_EQ(h.fontSize, 9);
                // Centred, at the column's left edge plus half the space the text leaves in it.
                EXPECT_DOUBLE_EQ(h.x, ox + left[c] * u + (width[c] * u - h.width) / 2);
                EXPECT_DOUBLE_EQ(h.y, oy + 2.25 * u);
            }
            // The rows of this page: 7 cells each, then the page number.
            const int rowsHere = qMin(26, n - 26 * p);
            // Title, seven headers, seven cells per row and the page number; a full page has 1 + 7
            // + 182 + 1 = 191 texts.
            ASSERT_EQ(texts.size(), 1 + 7 + 7 * rowsHere + 1);
            for (int k = 0; k < rowsHere; ++k) {
                const int student = 26 * p + k + 1;
                const auto &xh = texts.at(8 + 7 * k);
                EXPECT_EQ(xh.text, u"XS2007"_s + QString::number(student).rightJustified(3, u'0'));
                EXPECT_DOUBLE_EQ(xh.x, ox + (8 * u - xh.width) / 2);
                // Row k's text sits 0.25 below its rule at 4 + 1.5k.
                EXPECT_DOUBLE_EQ(xh.y, oy + (4.25 + 1.5 * k) * u);
                const auto &name = texts.at(8 + 7 * k + 1);
                // Names start half a unit inside their column and are not centred.
                EXPECT_DOUBLE_EQ(name.x, ox + 8.5 * u);
                EXPECT_EQ(texts.at(8 + 7 * k + 2).text, u"1980年03月15日"_s);
                const auto &reason = texts.at(8 + 7 * k + 6);
                EXPECT_EQ(reason.text, u"长度不对"_s);
                EXPECT_DOUBLE_EQ(reason.x, ox + 59.5 * u);
                EXPECT_DOUBLE_EQ(reason.y, oy + (4.25 + 1.5 * k) * u);
            }
            const auto &number = texts.last();
            EXPECT_EQ(number.text, u' ' + QString::number(p + 1));
            EXPECT_DOUBLE_EQ(number.x, ox + (60 * u - number.width) / 2);
            // Below the table's bottom edge at 43.
            EXPECT_DOUBLE_EQ(number.y, oy + 44.25 * u);
        }
    }
}

TEST_F(SfzPrint, NoRowsPrintNothing)
{
    frmSFZ w(state);
    RecordingTarget t;
    w.drawList(t);
    // An empty result draws nothing at all, not even a title or a blank page.
    EXPECT_TRUE(t.log().isEmpty());
    // After a check that found nothing wrong too.
    makeTable(u"XS200701"_s, {{u"XS01"_s, u"甲"_s, u"1980-03-15"_s, u"110101198003150012"_s}});
    picks({u"XS200701"_s});
    w.commDBSelect_Click();
    w.drawList(t);
    EXPECT_TRUE(t.log().isEmpty());
}

TEST_F(SfzPrint, PrintsTwoPagesToAFileInLandscapeAndTurnsBack)
{
    frmSFZ w(state);
    check(w, 27);
    QPrinter &printer = programPrinter(state).printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = tp.path(u"list.pdf"_s);
    printer.setOutputFileName(pdf);
    w.commPrint_Click();
    EXPECT_TRUE(tp.msg.nothingShown()) << qPrintable(tp.msg.texts().join(u'|'));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A page object's type is followed by a line end or a blank, which leaves out the /Pages
    // entry.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2)
        << "pages of the PDF";
    // The list is printed in landscape, and the printer is turned back to portrait afterwards.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(SfzPrint, AFailingPrinterSaysSoAndIsLeftInPortrait)
{
    frmSFZ w(state);
    check(w, 3);
    QPrinter &printer = programPrinter(state).printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A folder that does not exist keeps the output file from being opened.
    printer.setOutputFileName(tp.path(u"no/such/folder/out.pdf"_s));
    w.commPrint_Click();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().text, u"打印机没有准备好！"_s);
    EXPECT_EQ(tp.msg.last().icon, Messenger::NoIcon);
    EXPECT_EQ(tp.msg.last().buttons, Messenger::Ok);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(SfzPrint, RegisteredAsALandscapeListPage)
{
    const PageEntry *e = PageRegistry::instance().find(u"pageIdErrorList"_s);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->form.landscape);
    // The same origin as ox and oy in SfzPrint.
    EXPECT_EQ(e->form.orgX, 864);
    EXPECT_EQ(e->form.orgY, 576);
    EXPECT_EQ(e->form.textSize, 9);
    EXPECT_TRUE(e->needsStudents);
}

} // namespace

TEST_F(SfzPrint, APrintWithoutADialogAsksBeforeReplacingTheFileOfAnEarlierRun)
{
    frmSFZ w(state);
    check(w, 3);
    w.show();
    // An earlier window printed to a PDF file chosen in its print dialog.
    const QString pdf = tp.path(u"decisions.pdf"_s);
    // The scripted dialog sets PDF output to this file, as a user's choice in an earlier print
    // dialog would.
    tp.msg.answerPrintDialog([pdf](QPrinter *p) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return true;
    });
    qint16 copies = 1;
    ASSERT_TRUE(programPrinter(state).printSetup(tp.msg, &w, copies));
    // The run the dialog was opened for writes the file unasked.
    QTest::mouseClick(w.commPrint, Qt::LeftButton);
    EXPECT_TRUE(tp.msg.nothingShown()) << qPrintable(tp.msg.texts().join(u'|'));
    const auto contents = [&pdf] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ASSERT_TRUE(contents().startsWith("%PDF"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Marker text that shows whether a later print replaces the file.
        f.write("the decisions");
    }

    // 打印 in the check window: the file is named and kept unless Yes.
    tp.msg.answer(Messenger::AnswerCancel);
    QTest::mouseClick(w.commPrint, Qt::LeftButton);
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().icon, Messenger::Question);
    // The question names the file with the platform's separators.
    EXPECT_TRUE(tp.msg.last().text.contains(QDir::toNativeSeparators(pdf))) << qPrintable(tp.msg.last().text);
    EXPECT_EQ(contents(), QByteArray("the decisions"));

    // No: the print dialog, where another file or a printer can be chosen; cancelled, nothing printed.
    tp.msg.answer(Messenger::AnswerNo);
    tp.msg.answerPrintDialog(false);
    const int dialogs = tp.msg.printDialogs();
    QTest::mouseClick(w.commPrint, Qt::LeftButton);
    // Exactly one more print dialog was opened.
    EXPECT_EQ(tp.msg.printDialogs(), dialogs + 1);
    EXPECT_EQ(contents(), QByteArray("the decisions"));

    // Yes: replaced.
    tp.msg.answer(Messenger::AnswerYes);
    QTest::mouseClick(w.commPrint, Qt::LeftButton);
    EXPECT_TRUE(contents().startsWith("%PDF"));
    // Each queued answer was used up by one of the clicks.
    EXPECT_EQ(tp.msg.unusedAnswers(), 0);
}
