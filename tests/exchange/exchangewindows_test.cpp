// The exchange windows end to end: installation A hands in XB200701 with
// frmExp, installation B imports the package with frmImport (new table,
// append with its report, browse and correct), and frmExport exports chosen
// columns twice.
#include "data/memopaths.h"
#include "exchange/foldercopy.h"
#include "exchange/frmexp.h"
#include "exchange/frmexport.h"
#include "exchange/frmimport.h"
#include "awkwardvalues.h"
#include "craftedjournal.h"
#include "crashchild.h"
#include "exchangefixture.h"
#include "shell/launchers.h"
#include "widgets/celleditor.h"
#include "widgets/folderlists.h"
#include "widgets/recordgrid.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QList<QVariantList> kBatch = {
    {u"2007002"_s, u"李四"_s, u"女"_s, u"王教授"_s, u"化学系"_s},
    {u"2007001"_s, u"张三"_s, u"男"_s, QVariant(), u"物理系"_s},
    {u"2007003"_s, u"王五"_s, u"男"_s, u"赵教授"_s, u"数学系"_s},
};

bool choose(QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) {
            list->setCurrentRow(i);
            return true;
        }
    return false;
}

QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

QStringList gridRow(const RecordGrid *g, int row)
{
    QStringList out;
    for (int c = 0; c < g->cols(); ++c)
        out.append(g->textMatrix(row, c));
    return out;
}

void chooseKind(QComboBox *combo, const QString &kind)
{
    combo->setCurrentIndex(combo->findText(kind));
}

struct Exchange : ::testing::Test
{
    ExchangeProgram a;
    ExchangeProgram b;
    void SetUp() override
    {
        ASSERT_TRUE(a.ok && b.ok);
        ASSERT_TRUE(a.batch(u"XB200701"_s, kBatch));
        ASSERT_TRUE(writeText(*memoFilePath(a.folder, MemoKind::Results, u"XB200701"_s, u"XB"_s, u"2007001"_s), "A1"));
        ASSERT_TRUE(writeText(*memoFilePath(a.folder, MemoKind::Resolution, u"XB200701"_s, u"XB"_s, u"2007003"_s), "A3"));
        ASSERT_TRUE(writeText(*memoFilePath(a.folder, MemoKind::Abstract, u"XB200701"_s, u"XB"_s, u"2007002"_s), "A2"));
        a.state->gDBKind = kDoctor;
        a.state->gDBFile = u"xlbs_db.mdb"_s;
        a.state->gTable = u"XB200701"_s;
    }
    // A hands in; the package is copied to B.
    void handIn()
    {
        frmExp w(*a.state);
        w.commExp_Click();
        ASSERT_EQ(a.msg.texts(), QStringList({u"导出完成"_s}));
        ASSERT_TRUE(mergeFolderTree(a.path(u"上缴数据"_s), b.path(u"上缴数据"_s)));
        for (const char *d : {"data/chengguo", "data/jueyi", "data/lunwen"})
            QDir().mkpath(b.path(QString::fromLatin1(d)));
    }
    // B's import window with the doctor kind and the package's table chosen.
    void choosePackage(frmImport &w)
    {
        chooseKind(w.ComboDB, kDoctor);
        w.comboDB_Click();
        ASSERT_TRUE(choose(w.File1, u"xlbs_dbED.MDB"_s));
        w.file1_Click();
        ASSERT_EQ(w.lstTB->currentItem()->text(), u"xlbs_dbET"_s);
    }
};

TEST_F(Exchange, HandInWindowShowsPathsAndPresence)
{
    frmExp w(*a.state);
    EXPECT_EQ(w.windowTitle(), u"导出数据"_s);
    EXPECT_EQ(w.Label1->text(), u"[xlbs_db.mdb].XB200701"_s);
    EXPECT_EQ(w.Label2->text(), u"[xlbs_dbED.mdb].xlbs_dbET"_s);
    w.commExp_Click();
    EXPECT_EQ(a.msg.last().icon, Messenger::NoIcon);
    EXPECT_EQ(a.msg.last().text, u"导出完成"_s);
    ASSERT_EQ(w.Grid1->rows(), 4);
    // In the order the table yields them (here its index on xh).
    EXPECT_EQ(gridRow(w.Grid1, 1), QStringList({u"2007001"_s, u"有"_s, u"没有"_s, u"没有"_s}));
    EXPECT_EQ(gridRow(w.Grid1, 2), QStringList({u"2007002"_s, u"没有"_s, u"没有"_s, u"有"_s}));
    EXPECT_EQ(gridRow(w.Grid1, 3), QStringList({u"2007003"_s, u"没有"_s, u"有"_s, u"没有"_s}));
    EXPECT_TRUE(LauncherRegistry::instance().has(u"MDIForm1/commExport"_s));
}

// The hand-in package is the program's own file: a hand-in cut off by a crash
// is rolled back by the next one, which says nothing of a file from elsewhere.
TEST_F(Exchange, HandInAfterACrashInThePackageRollsItBackWithoutAWord)
{
    handIn();
    const QString package = a.path(u"上缴数据/xlbs_dbED.MDB"_s);
    // Enough pages that the unfinished change spills into the file.
    ASSERT_TRUE(leaveUnfinishedChange(package, u"CREATE TABLE pad AS WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL "
                                                u"SELECT n + 1 FROM c WHERE n < 5000) SELECT n, randomblob(200) AS b FROM c"_s));
    ASSERT_TRUE(uncleanRefusal(package).has_value());
    a.msg.clear();
    frmExp w(*a.state);
    w.commExp_Click();
    EXPECT_EQ(a.msg.texts(), QStringList({u"导出完成"_s}));
    Database db;
    ASSERT_TRUE(db.open(package, Database::ReadOnly));
    EXPECT_EQ(db.tables(), QStringList{u"xlbs_dbET"_s});
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM xlbs_dbET"_s).toInt(), 3);
}

// The lowest row of a text's ink when it is drawn from the top of an image,
// as a label draws its text; -1 when nothing is drawn.
int lowestInkRow(const QString &text, const QFont &font)
{
    const QFontMetrics fm(font);
    QImage img(fm.horizontalAdvance(text) + 8, fm.height() * 3, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(0, fm.ascent(), text);
    }
    for (int y = img.height() - 1; y >= 0; --y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 160)
                return y;
    return -1;
}

// The file names hold underscores, which the window's font draws below its
// own descent: the labels must be tall enough to show them.
TEST_F(Exchange, HandInLabelsShowTheUnderscoresOfTheNames)
{
    frmExp w(*a.state);
    for (QLabel *l : {w.Label1, w.Label2}) {
        SCOPED_TRACE(l->text().toStdString());
        EXPECT_GT(l->height(), lowestInkRow(l->text(), l->font()));
        EXPECT_TRUE(l->alignment() & Qt::AlignTop);
    }
}

TEST_F(Exchange, HandInFailureShowsErrorsThenFailed)
{
    // A package file that is no database.
    ASSERT_TRUE(writeText(a.path(u"上缴数据/xlbs_dbED.MDB"_s), "not a database at all, just text"));
    frmExp w(*a.state);
    w.commExp_Click();
    const QStringList texts = a.msg.texts();
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.first(), u"不可识别的数据库格式。"_s);
    EXPECT_TRUE(texts.at(1).startsWith(u"Error number: "_s));
    EXPECT_EQ(texts.last(), u"导出失败!"_s);
    EXPECT_EQ(a.msg.last().icon, Messenger::Critical);
    EXPECT_EQ(a.msg.last().title, u"错误信息"_s);
}

TEST_F(Exchange, ImportWindowOpensOnTheHandInFolder)
{
    handIn();
    frmImport w(*b.state);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_FALSE(w.browseAvailable());
    EXPECT_EQ(w.lastFileIndex(), 999);
    EXPECT_EQ(w.ComboDB->currentText(), u"学历硕士数据库"_s);
    EXPECT_FALSE(w.ComboExpDB->isEnabled());
    EXPECT_EQ(QDir(w.Dir1->path()), QDir(b.path(u"上缴数据"_s)));
    EXPECT_EQ(w.File1->count(), 0);   // only xlss*.mdb
    chooseKind(w.ComboDB, kDoctor);
    w.comboDB_Click();
    EXPECT_EQ(w.ComboExpDB->currentText(), kDoctor);
    EXPECT_EQ(items(w.File1), QStringList({u"xlbs_dbED.MDB"_s}));

    // The guards: a file and a table handled are not read again until the
    // kind, the folder or the file changes.
    ASSERT_TRUE(choose(w.File1, u"xlbs_dbED.MDB"_s));
    w.file1_Click();
    EXPECT_EQ(w.lastFileIndex(), 0);
    EXPECT_EQ(w.lastTableIndex(), 0);
    EXPECT_EQ(items(w.lstFld).first(), u"XH"_s);
    w.lstFld->clear();
    w.lstTB_Click();
    EXPECT_EQ(w.lstFld->count(), 0);
    EXPECT_TRUE(w.browseAvailable());
    w.dir1_Change();
    EXPECT_EQ(w.lastFileIndex(), 999);
    EXPECT_EQ(w.lastTableIndex(), 0);
    EXPECT_TRUE(w.browseAvailable());   // a folder change leaves it
    w.comboDB_Click();
    EXPECT_EQ(w.lastTableIndex(), 999);
    EXPECT_FALSE(w.browseAvailable());
    EXPECT_EQ(w.lstTB->count(), 0);
    EXPECT_TRUE(LauncherRegistry::instance().has(u"MDIForm1/commImport"_s));
    EXPECT_TRUE(LauncherRegistry::instance().has(u"frmDBM/commImport"_s));
}

TEST_F(Exchange, ImportNewTableThenAppendThenBrowseAndCorrect)
{
    handIn();
    ASSERT_TRUE(b.batch(u"XB200701"_s, {{u"2007001"_s, u"本地张三"_s, u"男"_s, QVariant(), QVariant()}}));
    const auto local = memoFilePath(b.folder, MemoKind::Results, u"XB200701"_s, u"XB"_s, u"2007001"_s);
    ASSERT_TRUE(writeText(*local, "B local"));

    frmImport w(*b.state);
    choosePackage(w);
    EXPECT_EQ(w.labCount1->text(), u"记录数:3"_s);
    EXPECT_TRUE(w.browseAvailable());
    // A second click on the file handled already does nothing.
    w.lstTB->clear();
    w.file1_Click();
    EXPECT_EQ(w.lstTB->count(), 0);
    w.dir1_Change();
    ASSERT_TRUE(choose(w.File1, u"xlbs_dbED.MDB"_s));
    w.file1_Click();
    ASSERT_EQ(w.lstTB->count(), 1);

    // New table.
    w.txtFile->setText(u"XB200701"_s);
    w.commNewTB_Click();
    EXPECT_EQ(b.msg.last().text, u"导出完成!"_s);
    EXPECT_EQ(items(w.lstExpTB).last(), u"HZ_XB200701"_s);
    EXPECT_EQ(readText(findFileIgnoringCase(
                  *memoFilePath(b.folder, MemoKind::Results, u"HZ_XB200701"_s, u"XB"_s, u"2007001"_s))),
              "A1");
    // The same name again: the engine's error, nothing added.
    b.msg.clear();
    w.commNewTB_Click();
    ASSERT_EQ(b.msg.shown().size(), 1);
    EXPECT_TRUE(b.msg.last().text.startsWith(u"Error number: 3010\r"_s));
    EXPECT_EQ(items(w.lstExpTB).count(u"HZ_XB200701"_s), 1);

    // Append into B's XB200701 that holds 2007001.
    ASSERT_TRUE(choose(w.lstExpTB, u"XB200701"_s));
    w.lstExpTB_Click();
    EXPECT_EQ(w.LabCount->text(), u"记录数:1"_s);
    b.msg.clear();
    w.commAppendRec_Click();
    EXPECT_EQ(b.msg.texts(), QStringList({u"追加完成!"_s}));
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    ASSERT_EQ(w.Grid1->rows(), 2);
    EXPECT_EQ(gridRow(w.Grid1, 1), QStringList({u"1"_s, u"2007001"_s, u"张三"_s, u"男"_s}));
    EXPECT_EQ(gridRow(w.Grid2, 1), QStringList({u"1"_s, u"2007001"_s, u"本地张三"_s, u"男"_s}));
    ASSERT_EQ(w.Grid3->rows(), 3);
    EXPECT_EQ(gridRow(w.Grid3, 2), QStringList({u"2"_s, u"2007003"_s, u"王五"_s, u"男"_s}));
    EXPECT_FALSE(w.Bar1->isVisible());
    EXPECT_EQ(readText(*local), "B local");
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM XB200701"_s).toInt(), 3);

    // Browse: sorted by name, two rows corrected, written back.
    w.SSTab1->setCurrentIndex(2);
    w.sstab1_Click(2);
    ASSERT_EQ(w.Grid4->rows(), 4);
    EXPECT_EQ(gridRow(w.Grid4, 1).mid(0, 3), QStringList({u" 1"_s, u"2007001"_s, u"张三"_s}));
    EXPECT_EQ(gridRow(w.Grid4, 1).mid(9), QStringList({u"有"_s, u"没有"_s, u"没有"_s}));
    EXPECT_EQ(gridRow(w.Grid4, 2).mid(9), QStringList({u"没有"_s, u"没有"_s, u"有"_s}));
    EXPECT_FALSE(w.commUpdate->isEnabled());
    w.grid4_Click(0, 2, true);   // first header click: ascending
    EXPECT_TRUE(w.sortAscending());
    EXPECT_FALSE(w.txtEdit->isOpen());   // editing is off
    const QStringList names = {w.Grid4->textMatrix(1, 2), w.Grid4->textMatrix(2, 2), w.Grid4->textMatrix(3, 2)};
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    w.SSCheck2->setChecked(true);
    EXPECT_TRUE(w.commUpdate->isEnabled());
    w.grid4_Click(1, 1, false);   // the student number is never edited
    EXPECT_FALSE(w.txtEdit->isOpen());
    const QString xh1 = w.Grid4->textMatrix(1, 1);
    const QString xh3 = w.Grid4->textMatrix(3, 1);
    w.Grid4->setTextMatrix(1, 3, u"新导师"_s);
    w.Grid4->setTextMatrix(3, 8, u"新单位"_s);
    b.msg.clear();
    w.commUpdate_Click();
    EXPECT_EQ(b.msg.texts(), QStringList({u"更新完成!"_s}));
    const QString package = b.path(u"上缴数据/xlbs_dbED.MDB"_s);
    EXPECT_EQ(b.value(package, u"SELECT Dsxm FROM xlbs_dbET WHERE Xh = ?1"_s, {xh1}).toString(), u"新导师"_s);
    EXPECT_EQ(b.value(package, u"SELECT Szdw FROM xlbs_dbET WHERE Xh = ?1"_s, {xh3}).toString(), u"新单位"_s);
    // Another tab drops what is not written; coming back shows the file.
    w.Grid4->setTextMatrix(1, 3, u"未写"_s);
    w.sstab1_Click(0);
    EXPECT_EQ(w.Grid4->rows(), 1);
}

// The import window names a package that was not closed cleanly wherever it
// meets it (the file list, the browse tab, 更新) and reads or writes none of
// it; 更新 writes only into the file as the browse tab read it.
TEST_F(Exchange, UncleanOrChangedPackageIsNamedAndNotWritten)
{
    handIn();
    const QString package = b.path(u"上缴数据/xlbs_dbED.MDB"_s);
    const QString journal = package + u"-journal"_s;
    const QString folder = b.path(u"上缴数据"_s);
    const auto namesIt = [&] {
        return b.msg.shown().size() == 1 && b.msg.last().text.contains(QDir::toNativeSeparators(package))
               && b.msg.last().text.contains(QDir::toNativeSeparators(journal));
    };
    // In the file list: named, no table to choose.
    ASSERT_TRUE(writeCraftedJournal(package, QByteArray()));
    {
        frmImport w(*b.state);
        chooseKind(w.ComboDB, kDoctor);
        w.comboDB_Click();
        ASSERT_TRUE(choose(w.File1, u"xlbs_dbED.MDB"_s));
        b.msg.clear();
        w.file1_Click();
        EXPECT_EQ(w.lstTB->count(), 0);
        EXPECT_FALSE(w.browseAvailable());
        EXPECT_TRUE(namesIt()) << qPrintable(b.msg.texts().join(u" | "_s));
    }
    ASSERT_TRUE(QFile::remove(journal));

    frmImport w(*b.state);
    choosePackage(w);
    w.SSTab1->setCurrentIndex(2);
    w.sstab1_Click(2);
    ASSERT_EQ(w.Grid4->rows(), 4);
    w.SSCheck2->setChecked(true);
    w.Grid4->setTextMatrix(1, 3, u"新导师"_s);

    // Left unclean after it was browsed: 更新 and the browse tab name it.
    ASSERT_TRUE(writeCraftedJournal(package, QByteArray()));
    auto before = folderBytes(folder);
    b.msg.clear();
    w.commUpdate_Click();
    EXPECT_TRUE(namesIt()) << qPrintable(b.msg.texts().join(u" | "_s));
    b.msg.clear();
    w.sstab1_Click(2);
    EXPECT_EQ(w.Grid4->rows(), 1);
    EXPECT_TRUE(namesIt()) << qPrintable(b.msg.texts().join(u" | "_s));
    EXPECT_TRUE(folderBytes(folder) == before);
    ASSERT_TRUE(QFile::remove(journal));

    // Changed after it was browsed: 更新 writes nothing.
    w.sstab1_Click(2);
    ASSERT_EQ(w.Grid4->rows(), 4);
    w.Grid4->setTextMatrix(1, 3, u"新导师"_s);
    {
        QFile f(package);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QFileInfo(package).lastModified().addSecs(60), QFileDevice::FileModificationTime));
    }
    before = folderBytes(folder);
    b.msg.clear();
    w.commUpdate_Click();
    ASSERT_EQ(b.msg.shown().size(), 1);
    EXPECT_TRUE(b.msg.last().text.contains(u"文件已被修改，请重新浏览。"_s));
    EXPECT_TRUE(folderBytes(folder) == before);

    // Browsed anew, it is written.
    w.sstab1_Click(2);
    const QString xh = w.Grid4->textMatrix(1, 1);
    w.Grid4->setTextMatrix(1, 3, u"新导师"_s);
    b.msg.clear();
    w.commUpdate_Click();
    EXPECT_EQ(b.msg.texts(), QStringList({u"更新完成!"_s}));
    EXPECT_EQ(b.value(package, u"SELECT Dsxm FROM xlbs_dbET WHERE Xh = ?1"_s, {xh}).toString(), u"新导师"_s);
}

// Rows of the package as the browse list shows them (xh and the seven
// columns), and every stored value of the table in stored order.
QList<QStringList> browsedRows(const ExchangeProgram &p, const QString &file)
{
    Database db;
    EXPECT_TRUE(db.open(file, Database::ReadOnly));
    QList<QStringList> rows;
    DbQuery q(db, u"SELECT ifnull(Xh, ''), ifnull(Xm, ''), ifnull(Dsxm, ''), ifnull(Dszc, ''), ifnull(Szxb, ''),"
                  u" ifnull(Hbzymc, ''), ifnull(Hbml, ''), ifnull(Szdw, '') FROM xlbs_dbET"_s);
    while (q.next()) {
        QStringList r;
        for (int c = 0; c < 8; ++c)
            r.append(q.text(c));
        rows.append(r);
    }
    std::sort(rows.begin(), rows.end());
    Q_UNUSED(p);
    return rows;
}

QList<QVariantList> storedRows(const QString &file)
{
    Database db;
    EXPECT_TRUE(db.open(file, Database::ReadOnly));
    const auto rows = db.select(u"SELECT rowid, * FROM xlbs_dbET ORDER BY rowid"_s);
    EXPECT_TRUE(rows.has_value());
    return rows ? rows->rows : QList<QVariantList>();
}

// Values holding tabs and line breaks, a student number that ends in a tab
// beside the plain number, and a student number held twice: every grid shows
// each value in its own cell, and 更新 writes each browse row back into its
// own record unchanged.
TEST_F(Exchange, GridsKeepTabsLineBreaksAndRepeatedNumbers)
{
    QList<QVariantList> rows = {
        {u"2007009"_s, u"真"_s, u"男"_s, u"王教授"_s, u"一系"_s},
    };
    const QStringList values = awkwardValues();
    for (int i = 0; i < values.size(); ++i)
        rows.append({i == 1 ? values[i] : u"20079"_s + QString::number(i), values[i], u"女"_s, values[i], values[i]});
    ASSERT_TRUE(insertRows(a.doctorDb(), u"XB200701"_s, kRowColumns, rows));

    // The hand-in window's list.
    {
        frmExp w(*a.state);
        w.commExp_Click();
        ASSERT_EQ(a.msg.last().text, u"导出完成"_s);
        QStringList shown;
        for (int r = 1; r < w.Grid1->rows(); ++r) {
            shown.append(w.Grid1->textMatrix(r, 0));
            for (int c = 1; c < w.Grid1->cols(); ++c)
                EXPECT_TRUE(QStringList({u"有"_s, u"没有"_s}).contains(w.Grid1->textMatrix(r, c))) << r << '/' << c;
        }
        EXPECT_TRUE(shown.contains(values[1]));
        EXPECT_TRUE(shown.contains(u"2007009"_s));
        EXPECT_EQ(shown.size(), rows.size() + kBatch.size());
        ASSERT_TRUE(mergeFolderTree(a.path(u"上缴数据"_s), b.path(u"上缴数据"_s)));
    }
    // A merged file may hold a student number twice.
    const QString package = b.path(u"上缴数据/xlbs_dbED.MDB"_s);
    {
        Database db;
        ASSERT_TRUE(db.open(package));
        const auto indexes = db.select(u"SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"_s);
        ASSERT_TRUE(indexes);
        for (const QVariantList &i : indexes->rows)
            ASSERT_TRUE(db.exec(u"DROP INDEX "_s + quoteIdent(i[0].toString())));
    }
    ASSERT_TRUE(insertRows(package, u"xlbs_dbET"_s, kRowColumns,
                           {{u"2007001"_s, u"张三二"_s, u"男"_s, u"李教授"_s, u"二系"_s}}));
    rows.append(QVariantList());

    frmImport w(*b.state);
    choosePackage(w);
    const QList<QVariantList> before = storedRows(package);
    w.SSTab1->setCurrentIndex(2);
    w.sstab1_Click(2);
    ASSERT_EQ(w.Grid4->rows(), rows.size() + kBatch.size() + 1);
    QList<QStringList> shown;
    for (int r = 1; r < w.Grid4->rows(); ++r)
        shown.append(gridRow(w.Grid4, r).mid(1, 8));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, browsedRows(b, package));

    // 更新 with nothing edited changes nothing, sorted or not.
    w.SSCheck2->setChecked(true);
    b.msg.clear();
    w.commUpdate_Click();
    EXPECT_EQ(b.msg.texts(), QStringList({u"更新完成!"_s}));
    EXPECT_EQ(storedRows(package), before);
    w.grid4_Click(0, 2, true);
    w.commUpdate_Click();
    EXPECT_EQ(storedRows(package), before);

    // An edit of one of the two rows of 2007001 reaches that row only.
    int second = -1;
    for (int r = 1; r < w.Grid4->rows(); ++r)
        if (w.Grid4->textMatrix(r, 2) == u"张三二"_s)
            second = r;
    ASSERT_GT(second, 0);
    w.Grid4->setTextMatrix(second, 8, u"改\t系"_s);
    w.commUpdate_Click();
    const QList<QVariantList> after = storedRows(package);
    ASSERT_EQ(after.size(), before.size());
    int szdw = -1;
    int xm = -1;
    {
        Database db;
        ASSERT_TRUE(db.open(package, Database::ReadOnly));
        const QStringList columns = db.columns(u"xlbs_dbET"_s);
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].compare(u"Szdw"_s, Qt::CaseInsensitive) == 0)
                szdw = c + 1;   // after the rowid
            else if (columns[c].compare(u"Xm"_s, Qt::CaseInsensitive) == 0)
                xm = c + 1;
    }
    ASSERT_GT(szdw, 0);
    ASSERT_GT(xm, 0);
    for (int i = 0; i < before.size(); ++i) {
        if (before[i].value(xm).toString() == u"张三二"_s) {
            EXPECT_EQ(after[i].value(szdw).toString(), u"改\t系"_s);
            QVariantList rest = after[i];
            rest[szdw] = before[i][szdw];
            EXPECT_EQ(rest, before[i]);
        } else {
            EXPECT_EQ(after[i], before[i]) << before[i].value(xm).toString().toStdString();
        }
    }
}

TEST_F(Exchange, AppendRefusals)
{
    handIn();
    ASSERT_TRUE(b.batch(u"XB200701"_s, {}));
    {
        Database db;
        ASSERT_TRUE(db.open(b.doctorDb()));
        ASSERT_TRUE(db.exec(u"CREATE TABLE other (xh TEXT, xm TEXT)"_s));
    }
    frmImport w(*b.state);
    w.commAppendRec_Click();
    EXPECT_EQ(b.msg.last().text, u"请正确选择数据表!"_s);
    choosePackage(w);
    ASSERT_TRUE(choose(w.lstExpTB, u"other"_s));
    w.lstExpTB_Click();
    w.commAppendRec_Click();
    EXPECT_EQ(b.msg.last().text, u"追加表与原始表字段不符!"_s);
    EXPECT_EQ(b.msg.last().icon, Messenger::Critical);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    w.commNewTB_Click();
    EXPECT_EQ(b.msg.last().text, u"请输入欲导出的数据库及数据表名!"_s);
    w.txtFile->setText(u"   "_s);
    w.commNewTB_Click();
    EXPECT_EQ(b.msg.last().text, u"请输入欲导出的数据库及数据表名!"_s);
}

TEST_F(Exchange, ExportWindowAsksBeforeAppending)
{
    frmExport w(*a.state);
    EXPECT_EQ(w.windowTitle(), u"数据导出"_s);
    EXPECT_TRUE(w.Check1->isChecked());
    w.commNewDB_Click();   // no table chosen: nothing
    EXPECT_TRUE(a.msg.nothingShown());
    chooseKind(w.ComboDB, kDoctor);
    w.comboDB_Click();
    ASSERT_TRUE(choose(w.lstTB, u"XB200701"_s));
    w.lstTB_Click();
    EXPECT_EQ(w.txtDB->text(), u"xlbs_dbED.mdb"_s);
    EXPECT_EQ(w.txtTB->text(), u"xlbs_dbETXB200701"_s);
    EXPECT_EQ(w.labCount1->text(), u"记录数:3"_s);
    EXPECT_EQ(w.lstFldFN->item(0)->text(), u"Xh"_s);
    // Only Xh and Xm chosen.
    w.Check1->setChecked(false);
    w.check1_Click();
    w.lstFld->item(0)->setSelected(true);
    w.lstFld->item(1)->setSelected(true);
    const QString out = a.path(u"out"_s);
    QDir().mkpath(out);
    w.Dir1->setPath(out);
    w.commNewDB_Click();
    EXPECT_EQ(a.msg.texts(), QStringList({u"成功导出"_s}));
    const QString file = out + u"/xlbs_dbED.mdb"_s;
    Database db;
    ASSERT_TRUE(db.open(file, Database::ReadOnly));
    EXPECT_EQ(db.columns(u"xlbs_dbETXB200701"_s), QStringList({u"Xh"_s, u"Xm"_s}));
    db.close();
    EXPECT_EQ(items(w.File1), QStringList({u"xlbs_dbED.mdb"_s}));

    // Again without picking the file: no question, the engine refuses.
    a.msg.clear();
    w.commNewDB_Click();
    ASSERT_EQ(a.msg.shown().size(), 1);
    EXPECT_TRUE(a.msg.last().text.startsWith(u"Error number: 3010\r"_s));

    // Picking the file: the question; No writes nothing, Yes appends the new rows.
    ASSERT_TRUE(insertRows(a.doctorDb(), u"XB200701"_s, kRowColumns, {{u"2007004"_s, u"新"_s, u"女"_s, QVariant(), QVariant()}}));
    ASSERT_TRUE(choose(w.File1, u"xlbs_dbED.mdb"_s));
    w.file1_Click();
    ASSERT_TRUE(choose(w.LstExpTB, u"xlbs_dbETXB200701"_s));
    w.lstExpTB_Click();
    EXPECT_EQ(w.LabCount->text(), u"记录数:3"_s);
    a.msg.clear();
    a.msg.answer(Messenger::AnswerNo);
    w.commNewDB_Click();
    EXPECT_EQ(a.msg.texts(), QStringList({u"表xlbs_dbETXB200701已经存在,要追加吗?"_s}));
    EXPECT_EQ(a.value(file, u"SELECT count(*) FROM xlbs_dbETXB200701"_s).toInt(), 3);
    a.msg.clear();
    a.msg.answer(Messenger::AnswerYes);
    w.commNewDB_Click();
    EXPECT_EQ(a.msg.last().text, u"成功导出"_s);
    EXPECT_EQ(a.value(file, u"SELECT count(*) FROM xlbs_dbETXB200701"_s).toInt(), 4);

    w.txtTB->clear();
    w.commNewDB_Click();
    EXPECT_EQ(a.msg.last().text, u"请输入数据库名及数据表名"_s);
    EXPECT_TRUE(LauncherRegistry::instance().has(u"frmDBM/commExport"_s));
}

} // namespace
