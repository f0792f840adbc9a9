// The committee pages over the shipped management database: the columns they
// read are columns of the kinds' batch tables, and the window prints real
// rows with the real page printers (landscape lists, cut abstracts named).
#include "committeefixture.h"

#include "data/memopaths.h"
#include "data/textfile.h"
#include "widgets/recordgrid.h"
#include "print/committee/frmoutputjy.h"
#include "print/kit/printertarget.h"

#include <QComboBox>
#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardItemModel>

using namespace committeetest;

namespace {

// The page sizes of a PDF's pages, in points, in order.
QList<QSizeF> pdfPageSizes(const QString &path)
{
    // An unreadable file yields an empty list.
    QFile f(path);
    QList<QSizeF> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // Only boxes whose origin is 0 0 are matched. Each match contributes width and height in
    // points, taken in the order they appear in the file's bytes.
    static const QRegularExpression box(u"/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"_s);
    // Latin-1 maps every byte to one character, so binary streams in the PDF do not stop the text
    // search.
    auto it = box.globalMatch(QString::fromLatin1(f.readAll()));
    while (it.hasNext()) {
        const auto m = it.next();
        out.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return out;
}

} // namespace

TEST(ShippedDictionary, EveryColumnTheCommitteePagesReadExists)
{
    Tables t;
    REQUIRE_SHIPPED(t);
    Database manage;
    ASSERT_TRUE(openManagementDb(t.tp.folder, manage));
    const struct
    {
        QString code;
        QStringList columns;
    } cases[] = {
        {u"XS"_s,
         {u"xh"_s, u"xm"_s, u"xb"_s, u"mz"_s, u"jg"_s, u"dsxm"_s, u"szxb"_s, u"hsxwzymc"_s, u"hsxwzydm"_s,
          u"hsxwxkml"_s, u"ssxwzsbh"_s, u"hsxwrq"_s, u"szyxs"_s}},
        {u"XB"_s,
         {u"xh"_s, u"xm"_s, u"xb"_s, u"mz"_s, u"jg"_s, u"dsxm"_s, u"szxb"_s, u"hbzymc"_s, u"hbzydm"_s, u"hbml"_s,
          u"bsxwzsbh"_s, u"hbxwrq"_s, u"szdw"_s, u"csrq"_s, u"rxny"_s, u"bslwtm"_s}},
        {u"ZS"_s,
         {u"xh"_s, u"xm"_s, u"jg"_s, u"dsxm"_s, u"hsxwzymc"_s, u"hsxwzydm"_s, u"hsxwxkml"_s, u"ssxwzsbh"_s,
          u"hsxwrq"_s, u"szyxs"_s, u"zylx"_s}},
        // The part-time master's table has no degree date column: its decision leaves the date blank.
        {u"TS"_s, {u"xh"_s, u"xm"_s, u"jg"_s, u"dsxm"_s, u"hszy"_s, u"hszym"_s, u"hsml"_s, u"ssxwzsbh"_s, u"zzyxs"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // Field names are lower-cased before the lookup, so a column matches whatever case the
        // dictionary stores.
        const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, c.code);
        ASSERT_TRUE(dict);
        QStringList names;
        for (const FieldInfoEntry &e : *dict)
            names.append(e.fieldname.toLower());
        for (const QString &col : c.columns)
            EXPECT_TRUE(names.contains(col)) << col.toStdString();
    }
}

TEST(ShippedDictionary, TheWindowPrintsRealRows)
{
    Tables t;
    REQUIRE_SHIPPED(t);
    ASSERT_TRUE(t.makeTable(XB, u"XB200701"_s));
    // Student numbers run XB01 to XB27. Only XB02 gets an abstract file, 90 lines long, which is
    // more than a sheet holds.
    for (int i = 1; i <= 27; ++i)
        ASSERT_TRUE(t.addStudent(XB, u"XB200701"_s,
                                 Row{{u"xh"_s, QVariant(u"XB"_s + QString::number(i).rightJustified(2, u'0'))},
                                     {u"xm"_s, QVariant(u"博士"_s + QString::number(i))},
                                     {u"hbzymc"_s, QVariant(u"材料学"_s)}, {u"hbml"_s, QVariant(u"工学"_s)},
                                     {u"hbxwrq"_s, QVariant(u"2007-06-30"_s)}}));
    QStringList lines;
    for (int i = 1; i <= 90; ++i)
        lines.append(u"摘要第"_s + QString::number(i) + u"行"_s);
    const auto path = memoFilePath(t.tp.folder, MemoKind::Abstract, u"XB200701"_s, QString(), u"XB02"_s);
    ASSERT_TRUE(path && writeTextLines(*path, lines));
    t.select(XB, u"XB200701"_s);

    frmOutPutJy w(*t.tp.state);
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    // With the program's pages every document of the kind can be chosen.
    auto *model = qobject_cast<QStandardItemModel *>(w.Combo1->model());
    ASSERT_NE(model, nullptr);
    // Every item of Combo1 must be enabled, so no document of the kind is greyed out.
    for (int i = 0; i < w.Combo1->count(); ++i)
        EXPECT_TRUE(model->item(i)->isEnabled()) << w.Combo1->itemText(i).toStdString();
    QPrinter &printer = programPrinter(*t.tp.state).printer();
    // Printing to PDF lets the test count the pages and read their sizes from the file.
    printer.setOutputFormat(QPrinter::PdfFormat);

    // The list: two landscape sheets; the printer portrait again afterwards.
    const QString list = t.tp.path(u"list.pdf"_s);
    printer.setOutputFileName(list);
    // Clicking the checkbox ticks all records. At 26 rows a sheet, 27 students give two sheets,
    // and both must be landscape (wider than high).
    w.allCHK->click();
    w.printJob();
    const QList<QSizeF> sheets = pdfPageSizes(list);
    ASSERT_EQ(sheets.size(), 2);
    for (const QSizeF &s : sheets)
        EXPECT_GT(s.width(), s.height());
    // The list turns the printer landscape only for its own run.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    // The abstracts of all 27: portrait, one page each; the cut one is named.
    const QString abstracts = t.tp.path(u"abstracts.pdf"_s);
    printer.setOutputFileName(abstracts);
    w.Combo1->setCurrentIndex(w.Combo1->findText(u"打印博士论文摘要"_s));
    // setCurrentIndex does not emit activated, so the test emits it to make the window switch
    // documents. allCHK stays ticked from the list run.
    emit w.Combo1->activated(w.Combo1->currentIndex());
    w.printJob();
    const QList<QSizeF> pages = pdfPageSizes(abstracts);
    ASSERT_EQ(pages.size(), 27);
    EXPECT_LT(pages.first().width(), pages.first().height());
    ASSERT_EQ(t.tp.msg.shown().size(), 1);
    // The message names each cut student as number and name after a \r; only XB02 overflowed.
    EXPECT_EQ(t.tp.msg.last().text, u"以下学生的论文摘要超出了纸张，超出部分没有打印：\rXB02 博士2"_s);
}

TEST(ShippedDictionary, TheDecisionWindowPrintsTheTickets)
{
    Tables t;
    REQUIRE_SHIPPED(t);
    ASSERT_TRUE(t.makeTable(XS, u"XS200701"_s));
    // Creates 95 students for the ballot and tally checks.
    ASSERT_TRUE(t.addStudents(XS, u"XS200701"_s, u"XS"_s, 95));
    t.select(XS, u"XS200701"_s);
    frmOutPutJy w(*t.tp.state);
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    QPrinter &printer = programPrinter(*t.tp.state).printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    auto choose = [&](const QString &item) {
        w.Combo1->setCurrentIndex(w.Combo1->findText(item));
        emit w.Combo1->activated(w.Combo1->currentIndex());
    };

    // The master's ballot: landscape sheets of 25, the printer portrait again after.
    choose(u"打印学部硕士学位表决票"_s);
    // comboInd offers one entry per sheet: 95 ballots at 25 a sheet need 4.
    EXPECT_EQ(w.comboInd->count(), 4);
    w.allCHK->click();
    const QString ballots = t.tp.path(u"ballots.pdf"_s);
    printer.setOutputFileName(ballots);
    w.printJob();
    const QList<QSizeF> sheets = pdfPageSizes(ballots);
    ASSERT_EQ(sheets.size(), 4);
    for (const QSizeF &s : sheets)
        EXPECT_GT(s.width(), s.height());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    // The tally of 95: three portrait sheets (30, 35 and 30 students).
    choose(u"打印学部硕士学位表决统计票"_s);
    // The tally splits 95 as 30 + 35 + 30, giving three entries and three portrait sheets.
    EXPECT_EQ(w.comboInd->count(), 3);
    const QString tally = t.tp.path(u"tally.pdf"_s);
    printer.setOutputFileName(tally);
    w.printJob();
    const QList<QSizeF> pages = pdfPageSizes(tally);
    ASSERT_EQ(pages.size(), 3);
    for (const QSizeF &s : pages)
        EXPECT_LT(s.width(), s.height());
    // Neither document reports a cut or other message.
    EXPECT_TRUE(t.tp.msg.nothingShown());
}
