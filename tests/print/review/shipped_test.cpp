// The review list over the shipped management database: the columns the
// window and its pages read are columns of the doctoral batch tables, and
// the workspace's key opens a window that prints real rows with the real
// pages, memo texts read where the memo editor writes them.
#include "../committee/committeefixture.h"

#include "data/memopaths.h"
#include "data/textfile.h"
#include "print/kit/printertarget.h"
#include "print/review/frmoutputsc.h"
#include "shell/launchers.h"
#include "widgets/recordgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

using namespace committeetest;

// For each of the three batch codes, reads the code's field dictionary from the management
// database and expects each listed column among its field names. Each absent column is reported by
// name and the loop goes on, because EXPECT is used rather than ASSERT.
TEST(ShippedReview, EveryColumnTheReviewListReadsExists)
{
    Tables t;
    REQUIRE_SHIPPED(t);
    Database manage;
    ASSERT_TRUE(openManagementDb(t.tp.folder, manage));
    // Columns read by the pages. Only the XB code must have them.
    QStringList pages = {u"xm"_s, u"xb"_s, u"csrq"_s, u"xxfs"_s, u"mz"_s, u"lqlb"_s, u"rxny"_s, u"dsxm"_s,
                         u"dszc"_s, u"ssbyyx"_s, u"hszymc"_s, u"hbzymc"_s, u"hbml"_s, u"byjfx"_s, u"bslwtm"_s,
                         u"lwpy1"_s, u"zc1"_s, u"gzdw1"_s, u"py1bdf"_s, u"lwpy2"_s, u"zc2"_s, u"gzdw2"_s,
                         u"py2bdf"_s, u"dwhzx"_s, u"zxzc"_s, u"zxgzdw"_s, u"zxbdf"_s, u"gnkw"_s, u"gwkw"_s,
                         u"gnhy"_s, u"gjhy"_s, u"sci"_s, u"ei"_s, u"istp"_s, u"gj1"_s, u"gj4"_s, u"sb1"_s,
                         u"sb3"_s};
    // Four numbered columns for each i from 1 to 5, twenty in all. For example, i = 2 adds
    // thzjxm2, thzjzc2, thzjdw2 and th2bdf.
    for (int i = 1; i <= 5; ++i)
        pages << u"thzjxm"_s + QString::number(i) << u"thzjzc"_s + QString::number(i)
              << u"thzjdw"_s + QString::number(i) << u"th"_s + QString::number(i) + u"bdf"_s;
    // Four numbered columns for each i from 1 to 6, twenty-four in all, up to dcy6bdf.
    for (int i = 1; i <= 6; ++i)
        pages << u"dwhcy"_s + QString::number(i) << u"cyzc"_s + QString::number(i)
              << u"cygzdw"_s + QString::number(i) << u"dcy"_s + QString::number(i) + u"bdf"_s;
    // Columns the window itself reads. Every code must have all of them.
    const QStringList window = {u"xh"_s, u"xm"_s, u"xb"_s, u"mz"_s, u"dsxm"_s, u"szxb"_s, u"szdw"_s};
    const struct
    {
        QString code;
        QStringList columns;
    } cases[] = {{u"XB"_s, window + pages + QStringList{u"hbzydm"_s}}, {u"ZB"_s, window}, {u"TB"_s, window}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, c.code);
        ASSERT_TRUE(dict);
        QStringList names;
        // The names are lower-cased before the check, so a field spelled with any case matches the
        // lower-case expected names.
        for (const FieldInfoEntry &e : *dict)
            names.append(e.fieldname.toLower());
        for (const QString &col : c.columns)
            EXPECT_TRUE(names.contains(col)) << col.toStdString();
    }
}

TEST(ShippedReview, TheWorkspaceKeyPrintsEveryListedStudent)
{
    Tables t;
    REQUIRE_SHIPPED(t);
    // Four students, XB01 to XB04, all with the same szxb. The rows list just below then holds
    // exactly these four.
    ASSERT_TRUE(t.makeTable(XB, u"XB200702"_s));
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(t.addStudent(XB, u"XB200702"_s,
                                 Row{{u"xh"_s, QVariant(u"XB0"_s + QString::number(i))},
                                     {u"xm"_s, QVariant(u"博士"_s + QString::number(i))},
                                     {u"szxb"_s, QVariant(u"理学部"_s)}, {u"szdw"_s, QVariant(u"物理系"_s)},
                                     {u"hbzydm"_s, QVariant(u"0702"_s)}, {u"dsxm"_s, QVariant(u"张三"_s)},
                                     {u"dszc"_s, QVariant(u"教授"_s)}, {u"cyzc5"_s, QVariant(u"教授"_s)}}));
    // The memo editor's files: upper-case extensions; XB03's results are too long.
    QStringList lines;
    // XB03 gets all twenty lines and XB01 only the first five. XB02 and XB04 get no results file
    // at all.
    for (int i = 1; i <= 20; ++i)
        lines.append(u"成果第"_s + QString::number(i) + u"项"_s);
    for (const QString &xh : {u"XB01"_s, u"XB03"_s}) {
        // memoFilePath gives an optional path. The ASSERT stops the test if no path comes back or
        // the write fails.
        const auto path = memoFilePath(t.tp.folder, MemoKind::Results, u"XB200702"_s, u"XB"_s, xh);
        ASSERT_TRUE(path && writeTextLines(*path, xh == u"XB03" ? lines : lines.mid(0, 5)));
    }
    t.select(XB, u"XB200702"_s);
    const QString pdf = t.tp.path(u"review.pdf"_s);
    // The program's own printer is sent to a PDF file, so the printed pages can be counted
    // afterwards.
    QPrinter &printer = programPrinter(*t.tp.state).printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    // The window as the workspace opens it: modal; the test works it and closes it.
    int listed = 0;
    // A zero-delay single shot runs once the event loop turns. Here that is inside the modal loop
    // that launch starts, while launch is still blocked.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmOutPutSC *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->comboXB->currentText(), u"人文学部"_s);
        const int i = w->comboXB->findText(u"理学部"_s);
        w->comboXB->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated in Qt. The signal is emitted by hand so
        // the window reloads its grid for the chosen szxb.
        emit w->comboXB->activated(i);
        // One grid row is not a student, so the count is rows minus one. Four are expected.
        listed = w->Grid->rows() - 1;
        w->allRec->click();
        w->commPrint->click();
        // Quitting closes the modal window, which ends the loop and lets launch return.
        w->commQuit->click();
    });
    ASSERT_TRUE(LauncherRegistry::instance().launch(u"MDIForm1/commSC"_s, *t.tp.state, nullptr));
    EXPECT_EQ(listed, 4);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Counts page objects. The lookahead keeps "/Type /Pages" and longer names from being counted.
    static const QRegularExpression page(u"/Type\\s*/Page(?![s\\w])"_s);
    // Four students times two documents each gives 8 pages.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(page), 8);   // two documents a student
    // Exactly one message is expected. It holds one line break and ends with XB03, the student
    // whose results are too long; that student is still among the 8 printed pages.
    ASSERT_EQ(t.tp.msg.shown().size(), 1);
    EXPECT_EQ(t.tp.msg.last().text.count(u'\r'), 1);
    EXPECT_TRUE(t.tp.msg.last().text.endsWith(u"XB03 博士3"_s));
}
