// The import window with Access files beside the program's own: the table
// list, the columns and the window's refusals; the browse tab never writes one.
#include "exchange/accesssource.h"
#include "exchange/browsecore.h"
#include "exchange/frmimport.h"

#include "../exchangefixture.h"
#include "accesssamples.h"
#include "widgets/folderlists.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Selects the first row whose text matches exactly and returns true; with no match the selection
// is left alone and false comes back, so callers assert on it before firing a click handler.
bool choose(QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) {
            list->setCurrentRow(i);
            return true;
        }
    return false;
}

// The list's texts in display order, so whole lists can be compared at once.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// Each test gets a program folder with the build's Access reader linked in and a doctor batch
// table XB200701 of one student. The 上缴数据 folder holds a copy of fruit.mdb and a text file given
// the .mdb name.
struct AccessWindow : ::testing::Test
{
    ExchangeProgram b;
    QString fruit;
    void SetUp() override
    {
        ASSERT_TRUE(b.ok);
        ASSERT_TRUE(linkAccessReader(b.folder));
        ASSERT_TRUE(b.batch(u"XB200701"_s, {{u"2007001"_s, u"张三"_s, u"男"_s, QVariant(), QVariant()}}));
        fruit = b.path(u"上缴数据/xlbs_fruit.mdb"_s);
        ASSERT_TRUE(QDir().mkpath(b.path(u"上缴数据"_s)));
        ASSERT_TRUE(QFile::copy(fruitMdb(), fruit));
        ASSERT_TRUE(writeText(b.path(u"上缴数据/xlbs_text.mdb"_s), "no database, a text"));
    }
    // Acts as the user would: picks the doctor kind and runs its click handler, then picks the
    // file in File1 and runs that handler; the asserted choose stops the helper when the file is
    // not listed.
    void chooseFile(frmImport &w, const QString &file)
    {
        w.ComboDB->setCurrentIndex(w.ComboDB->findText(kDoctor));
        w.comboDB_Click();
        ASSERT_TRUE(choose(w.File1, file));
        w.file1_Click();
    }
};

TEST_F(AccessWindow, AccessFileListsItsTablesAndIsRefusedAsAnotherKindsTable)
{
    frmImport w(*b.state);
    chooseFile(w, u"xlbs_fruit.mdb"_s);
    EXPECT_EQ(items(w.File1), QStringList({u"xlbs_fruit.mdb"_s, u"xlbs_text.mdb"_s}));
    // mdb-tables -1 prints one table name per line; dropping empty parts removes the empty piece
    // after the final newline.
    EXPECT_EQ(items(w.lstTB), mdbTool(u"mdb-tables"_s, {u"-1"_s, fruit}).split(u'\n', Qt::SkipEmptyParts));
    EXPECT_EQ(w.lstTB->currentItem()->text(), u"Fruit"_s);
    EXPECT_EQ(w.labCount1->text(), u"记录数:37"_s);
    EXPECT_EQ(items(w.lstFld).first(), u"FRUIT"_s);
    EXPECT_TRUE(b.msg.texts().isEmpty()) << qPrintable(b.msg.texts().join(u'\n'));

    ASSERT_TRUE(choose(w.lstExpTB, u"XB200701"_s));
    w.lstExpTB_Click();
    w.commAppendRec_Click();
    EXPECT_EQ(b.msg.last().text, u"追加表与原始表字段不符!"_s);
    // The refused append leaves the batch table with its one record.
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM XB200701"_s).toInt(), 1);

    ASSERT_TRUE(choose(w.lstTB, u"Muffin/Bread"_s));
    w.lstTB_Click();
    w.txtFile->setText(u"Muffin"_s);
    w.commNewTB_Click();
    EXPECT_TRUE(b.msg.texts().join(u'\n').contains(u"'Muffin/Bread' 不是有效的名称"_s))
        << qPrintable(b.msg.texts().join(u'\n'));
    // The window would have created this table for the name in txtFile; its absence shows the
    // refusal wrote nothing.
    EXPECT_FALSE(b.value(b.doctorDb(), u"SELECT count(*) FROM sqlite_master WHERE name = 'HZ_Muffin'"_s).toBool());
}

TEST_F(AccessWindow, FileOfNoKnownFormatIsNamedAsSuch)
{
    frmImport w(*b.state);
    chooseFile(w, u"xlbs_text.mdb"_s);
    // A text file under an Access name lists no tables, and the first message says the format is
    // unknown.
    EXPECT_EQ(w.lstTB->count(), 0);
    ASSERT_FALSE(b.msg.texts().isEmpty());
    EXPECT_EQ(b.msg.texts().first(), u"不可识别的数据库格式。"_s);
}

TEST_F(AccessWindow, BrowseCorrectionsAreNeverWrittenIntoAnAccessFile)
{
    const QByteArray before = fileBytes(fruit);
    QList<DbError> errors;
    FileStamp stamp = FileStamp::of(fruit);
    // The row names Fruit's record by student number only; updateRows refuses the Access file with
    // exactly one ReadOnly error, and its bytes stay as they were.
    EXPECT_FALSE(updateRows(fruit, u"Fruit"_s, kDoctor, {BrowseRow{{u" 1"_s, u"Apple"_s, u"x"_s}, std::nullopt}}, &stamp,
                            &errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().number, DbErr::ReadOnly);
    // Its tables have no student columns: nothing to browse, and nothing written by trying.
    AccessImportSource source(accessReader(), fruit);
    EXPECT_TRUE(browseRows(source, u"Fruit"_s, kDoctor).isEmpty());
    EXPECT_EQ(fileBytes(fruit), before);
}

// A file that hangs the reader and one cut before the end of its catalogue:
// the window waits with the busy cursor and a progress bar (it repaints and
// runs its timers meanwhile), then names the file; no table is listed.
TEST_F(AccessWindow, DamagedFileIsNamedAfterTheWindowWaitedShowingItsProgress)
{
    const QByteArray jet = fileBytes(fruit);
    const struct
    {
        const char *file;
        QByteArray bytes;
        bool hangs;
    } cases[] = {{"xlbs_hang.mdb", hangingFruitMdb(jet), true}, {"xlbs_cut.mdb", jet.left(24576), false}};
    for (const auto &c : cases)
        ASSERT_TRUE(writeBytes(b.path(u"上缴数据/"_s + QString::fromLatin1(c.file)), c.bytes));
    for (const auto &c : cases) {
        frmImport w(*b.state);
        // A 2-second stall limit lets the hanging reader be given up on within the test.
        w.readerStallTimeout = std::chrono::milliseconds(2000);
        w.show();
        bool busy = false, bar = false;
        // Every 20 ms during chooseFile the timer notes whether a wait cursor or a visible
        // progress dialog is there; it fires only if the window keeps running events while it
        // waits.
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            busy = busy || (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
            for (const QProgressDialog *d : w.findChildren<QProgressDialog *>())
                bar = bar || d->isVisible();
        });
        look.start();
        b.msg.clear();
        chooseFile(w, QString::fromLatin1(c.file));
        look.stop();
        EXPECT_EQ(w.lstTB->count(), 0) << c.file;
        ASSERT_EQ(b.msg.texts().size(), 1) << c.file;
        // The message is the Corrupt error text naming the file's path with native separators.
        EXPECT_EQ(b.msg.last().text, dbErrorText(DbErr::Corrupt, QDir::toNativeSeparators(b.path(u"上缴数据/"_s
                                                                                             + QString::fromLatin1(c.file)))))
            << c.file;
        if (c.hangs) {
            EXPECT_TRUE(busy);
            EXPECT_TRUE(bar);
        }
        // After either case the override cursor is gone and no progress dialog is left among the
        // window's children.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.file;
        EXPECT_TRUE(w.findChildren<QProgressDialog *>().isEmpty()) << c.file;
    }
}

} // namespace
