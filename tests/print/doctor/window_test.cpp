// The doctor's dossier in the print window, over the shipped management
// database: an XB batch of three students with their memo texts where the
// memo editor keeps them and the sub-committee's figures in the shared
// state. Every entry of the page list previews its own page; "所有页" of all
// records prints cover and seven pages per student into one PDF and names
// the student whose research results were cut; "单页" prints one page each.
#include "doctorfixture.h"

#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "data/memopaths.h"
#include "print/kit/frmoutput.h"
#include "print/kit/previewpane.h"
#include "print/kit/printertarget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>

using namespace doctortest;

namespace {

// Counts /Type /Page entries but not /Pages, and returns −1 when the file cannot be opened.
// Latin-1 maps each byte to one character, so the binary file reads without loss.
int pdfPageCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(u"/Type\\s*/Page(?![s\\w])"_s);
    return int(text.count(page));
}

struct DossierWindow : ::testing::Test
{
    TempProgram tp;
    bool ready = false;

    void SetUp() override
    {
        // GTEST_SKIP in SetUp skips the test body as well.
        if (!tp.copyManagementDb())
            GTEST_SKIP() << "no shipped management database in the build";
        const QString dbPath = tp.folder.databaseFile(u"xlbs_db.mdb"_s);
        ASSERT_TRUE(createDBFile(dbPath));
        ASSERT_TRUE(createTable(tp.folder, tp.msg, dbPath, u"XB200701"_s, u"XB"_s));
        Database manage;
        ASSERT_TRUE(openManagementDb(tp.folder, manage));
        const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, u"XB"_s);
        ASSERT_TRUE(dict);
        Database db;
        ASSERT_TRUE(db.open(dbPath));
        // Students XB2007010001 to XB2007010003; n stays a single digit, so each number has 12
        // characters.
        for (int n = 1; n <= 3; ++n) {
            const QString xh = u"XB200701000"_s + QString::number(n);
            const QHash<QString, QVariant> given = {
                {u"xh"_s, xh}, {u"xm"_s, QString(u"学生"_s + QString::number(n))}, {u"csrq"_s, u"1980-03-15"_s},
                {u"hbml"_s, u"工学"_s}, {u"hbzymc"_s, u"计算机应用技术"_s}, {u"gnkw"_s, n},
            };
            QStringList cols, marks;
            QVariantList values;
            // Columns that allow empty values are left out unless given. Every other column gets
            // its given value, or else a default chosen by its type: N gets 0, R gets 2000-01-01,
            // and any other type gets 无. Every column that needs a value therefore has one.
            for (const FieldInfoEntry &e : *dict) {
                const QString name = e.fieldname.toLower();
                if (!given.contains(name) && e.allowempty)
                    continue;
                // The dictionary's own spelling is quoted for the column name; only the given
                // lookup uses lowercase.
                cols.append(quoteIdent(e.fieldname));
                marks.append(u"?"_s);
                values.append(given.contains(name) ? given.value(name)
                              : e.fieldtype == u"N"_s ? QVariant(0)
                              : e.fieldtype == u"R"_s ? QVariant(u"2000-01-01"_s)
                                                     : QVariant(u"无"_s));
            }
            ASSERT_TRUE(db.exec(u"INSERT INTO \"XB200701\" ("_s + cols.join(u',') + u") VALUES ("_s
                                    + marks.join(u',') + u")"_s,
                                values));
        }
        // Student 1: research results longer than their area; student 2: a resolution.
        QStringList results;
        // Sixteen result lines, more than the results area of page two holds; the print test
        // expects this student to be named as cut.
        for (int i = 1; i <= 16; ++i)
            results.append(u"成果第"_s + QString::number(i) + u"行"_s);
        ASSERT_TRUE(writeTextLines(*memoFilePath(tp.folder, MemoKind::Results, u"XB200701"_s, u"XB"_s,
                                                 u"XB2007010001"_s),
                                   results));
        ASSERT_TRUE(writeTextLines(*memoFilePath(tp.folder, MemoKind::Resolution, u"XB200701"_s, u"XB"_s,
                                                 u"XB2007010002"_s),
                                   {u"答辩委员会一致同意"_s}));
        // Points the shared state at the new batch, with the defaults equal to it, so the output
        // window opens on these three students.
        AppState &s = *tp.state;
        s.gDBFile = u"xlbs_db.mdb"_s;
        s.gDBKind = XB;
        s.gTable = u"XB200701"_s;
        s.gDefDBFile = s.gDBFile;
        s.gDefKind = s.gDBKind;
        s.gDefTable = s.gTable;
        s.gCallMode = callOutput;
        // The sub-committee figures that approval form (三) prints, five entered and the sixth
        // empty.
        s.gFWYH = {u"9"_s, u"7"_s, u"6"_s, u"1"_s, u"0"_s, QString()};
        ready = true;
    }

    // The window is shown and events are processed before it is returned, so the initial layout
    // reset and preview have already run.
    std::unique_ptr<frmOutput> open()
    {
        auto w = std::make_unique<frmOutput>(*tp.state);
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
        return w;
    }

    // Sends the program's shared printer to a PDF in the temporary folder. It must be called
    // before printJob.
    QString printToPdf(const QString &name)
    {
        const QString file = tp.path(name);
        QPrinter &p = programPrinter(*tp.state).printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(file);
        return file;
    }
};

} // namespace

TEST_F(DossierWindow, EveryPageOfTheListPreviews)
{
    auto w = open();
    const QStringList items = pageItems(XB, PageListMoment::Loading);
    ASSERT_EQ(w->Combo1->count(), items.size());
    // The layout reset shows page one, shifted as the doctoral pages shift.
    EXPECT_EQ(w->core().canvas.pageNum, PageCanvas::pageMark(1));
    QList<QImage> pictures;
    for (int i = 0; i < w->Combo1->count(); ++i) {
        SCOPED_TRACE(items.at(i).toStdString());
        w->Combo1->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, so the signal is emitted here to make the
        // window redraw the preview.
        emit w->Combo1->activated(i);
        const PageCanvas &c = w->core().canvas;
        if (items.at(i) == u"封面"_s) {
            EXPECT_DOUBLE_EQ(c.orgY, 1);   // a cover moves no origin
        } else {
            EXPECT_EQ(c.pageNum, PageCanvas::pageMark(i + 1));
            // Every page but the cover moves the origin three body heights below 1.
            EXPECT_NEAR(c.orgY, 1 + 3 * double(c.charH), 1e-6);
        }
        const QImage img = w->Pic1->picture().image();
        // Each picture must differ from every earlier one, so no entry repeats another entry's
        // page.
        for (const QImage &other : std::as_const(pictures))
            EXPECT_NE(img, other);
        pictures.append(img);
    }
}

TEST_F(DossierWindow, AllPagesOfAllStudentsIntoOnePdfAndTheCutNamed)
{
    auto w = open();
    w->allREC->click();
    w->allPage->click();
    const QString file = printToPdf(u"dossiers.pdf"_s);
    w->printJob();
    // Three students times eight sheets: the cover and seven pages.
    EXPECT_EQ(pdfPageCount(file), 3 * 8);
    ASSERT_EQ(tp.msg.shown().size(), 1);
    // One message lists each student whose text was cut, after a carriage return, with the page
    // where the cut happened.
    EXPECT_EQ(tp.msg.last().text, u"以下学生的文字超出了页面上的栏目，超出部分没有打印：\rXB2007010001 学生1  第二页"_s);
}

TEST_F(DossierWindow, OnePageOfAllStudents)
{
    auto w = open();
    w->allREC->click();
    w->onePage->click();
    w->Combo1->setCurrentIndex(4);   // 第五页: the resolution
    emit w->Combo1->activated(4);
    const QString file = printToPdf(u"page5.pdf"_s);
    w->printJob();
    // One sheet per student; the short resolution fits its area, so no message appears.
    EXPECT_EQ(pdfPageCount(file), 3);
    EXPECT_TRUE(tp.msg.nothingShown());
}
