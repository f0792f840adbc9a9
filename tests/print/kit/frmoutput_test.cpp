// The degree-materials print window: loading, the record and page choices,
// the grid, zoom and layout of the preview, database picks, closing and the
// print run, with stub page printers and the scripted messenger.
#include "print/kit/frmoutput.h"
#include "print/kit/previewpane.h"
#include "print/kit/printertarget.h"

#include "data/appstate.h"
#include "data/database.h"
#include "widgets/recordgrid.h"
#include "shell/launchers.h"
#include "shell/picker.h"
#include "tempfolder.h"
#include "awkwardvalues.h"
#include "gridcells.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString XS = u"学历硕士数据库"_s;
const QString XB = u"学历博士数据库"_s;
const QString ZS = u"专业硕士数据库"_s;
const QString ZB = u"专业博士数据库"_s;
const QString TS = u"同等学力硕士数据库"_s;

// What a stub page saw.
struct Drawn
{
    QString name;
    QString xh;
    QString pageNum;
    double fontSize;
    bool emptyForm;
    bool preview;
};

// Stub page printers under every name of the dispatch table: each notes the
// call and prints its name; `cutFor` names a student whose memo text the
// page "第二页" cuts.
struct Stubs
{
    PageRegistry registry;
    QList<Drawn> drawn;
    QString cutFor;

    Stubs()
    {
        QStringList names;
        for (const QString &kind : {XS, XB, ZS, TS})
            for (int p = 0; p <= pageCount(kind); ++p)
                names.append(pagePrinterName(kind, p));
        names.removeDuplicates();
        for (const QString &name : names) {
            registry.add({name, QString(), QString(), [this, name](PageContext &page, DrawTarget &target, float) {
                              const QString xh = page.record.text(u"xh"_s).value_or(QString());
                              drawn.append({name, xh, page.canvas.pageNum, target.fontSize(),
                                            page.canvas.emptyForm, target.isPreview()});
                              target.setCurrentX(page.canvas.orgX);
                              target.setCurrentY(page.canvas.orgY);
                              target.print(name + u' ' + xh);
                              target.line(page.canvas.orgX, page.canvas.orgY, page.canvas.orgX + 500,
                                          page.canvas.orgY + 500);
                              if (name == u"pageApplyMaster2" && xh == cutFor)
                                  page.reportCut(name);
                          }});
        }
    }

    Drawn last() const { return drawn.isEmpty() ? Drawn{} : drawn.last(); }
};

int pdfPageCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(u"/Type\\s*/Page(?![s\\w])"_s);
    return int(text.count(page));
}

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void click(QWidget *w, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)), button,
                      button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// A user's choice in a combo box: the item becomes current and the box reports it.
void choose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

struct OutputFixture : ::testing::Test
{
    TempProgram tp;
    Stubs stubs;

    void SetUp() override
    {
        makeKindDb(u"zyss_db.mdb"_s, {{u"ZS200701"_s, 3}, {u"ZS 2008"_s, 2}, {u"ZS200801"_s, 0}});
        makeKindDb(u"xlbs_db.mdb"_s, {{u"XB200701"_s, 2}});
        makeKindDb(u"zybs_db.mdb"_s, {{u"ZB200701"_s, 1}});
        makeKindDb(u"tdss_db.mdb"_s, {{u"TS200701"_s, 1}});
        select(u"zyss_db.mdb"_s, ZS, u"ZS200701"_s);
        AppState &s = *tp.state;
        s.gDefDBFile = s.gDBFile;
        s.gDefKind = s.gDBKind;
        s.gDefTable = s.gTable;
        s.gCallMode = callOutput;
    }
    void TearDown() override { setTablePicker({}); }

    // A kind database with batch tables of n students each: numbers <code>01 …
    // in descending insertion order, so xh order is not the stored order.
    void makeKindDb(const QString &file, const QList<std::pair<QString, int>> &tables)
    {
        Database db;
        ASSERT_TRUE(db.create(tp.folder.databaseFile(file)));
        for (const auto &[table, n] : tables) {
            ASSERT_TRUE(db.exec(u"CREATE TABLE "_s + quoteIdent(table)
                                + u" (xh TEXT, xm TEXT, xb TEXT, mz TEXT, dsxm TEXT, sslwtm TEXT)"_s));
            const QString code = table.left(2);
            for (int i = n; i >= 1; --i)
                ASSERT_TRUE(db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" VALUES (?1, ?2, ?3, ?4, ?5, ?6)"_s,
                                    QVariantList{QVariant(code + u"0"_s + QString::number(i)),
                                                 QVariant(u"学生"_s + QString::number(i)),
                                                 QVariant(i % 2 ? u"男"_s : u"女"_s),
                                                 i == 2 ? QVariant() : QVariant(u"汉族"_s),
                                                 QVariant(u"导师"_s), QVariant(u"题目"_s)}));
        }
    }

    void select(const QString &file, const QString &kind, const QString &table)
    {
        tp.state->gDBFile = file;
        tp.state->gDBKind = kind;
        tp.state->gTable = table;
    }

    std::unique_ptr<frmOutput> open()
    {
        auto w = std::make_unique<frmOutput>(*tp.state, nullptr, stubs.registry);
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
        return w;
    }

    void pickNext(std::optional<TablePick> pick)
    {
        setTablePicker([pick](AppState &, qint16 mode, QWidget *) {
            EXPECT_EQ(mode, callOutput);
            return pick;
        });
    }

    // The program's printer printing to a PDF file of the temporary folder.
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

TEST_F(OutputFixture, LoadingListsTheStudentsAndShowsPageOneOfTheFirst)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"输出图表 — 专业硕士数据库.ZS200701"_s);
    ASSERT_EQ(w->Grid->rows(), 4);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(w->Grid->textMatrix(n, 0), u" "_s + QString::number(n));
        EXPECT_EQ(w->Grid->textMatrix(n, 1), u"ZS0"_s + QString::number(n));   // xh order
    }
    EXPECT_EQ(w->Grid->textMatrix(0, 1), u" 学 号 "_s);
    // A NULL column leaves its own cell empty, not the row.
    EXPECT_EQ(w->Grid->textMatrix(2, 2), u"学生2"_s);
    EXPECT_EQ(w->Grid->textMatrix(2, 4), QString());
    EXPECT_EQ(items(w->Combo2), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(items(w->Combo3), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(w->Combo2->currentText(), u"1"_s);
    EXPECT_EQ(w->Combo3->currentText(), u"1"_s);
    EXPECT_EQ(items(w->Combo1), pageItems(ZS, PageListMoment::Loading));
    EXPECT_EQ(items(w->lstSelect), pageItems(ZS, PageListMoment::Loading));
    EXPECT_TRUE(w->onePage->isChecked());
    EXPECT_TRUE(w->Combo1->isVisible());
    EXPECT_FALSE(w->lstSelect->isVisible());
    EXPECT_FALSE(w->allREC->isChecked());
    EXPECT_EQ(w->allREC->text(), u"全部记录"_s);
    EXPECT_TRUE(w->Combo2->isVisible());
    EXPECT_EQ(w->copies, 1);
    EXPECT_EQ(w->commQuit->toolTip(), u"关闭窗口"_s);
    EXPECT_EQ(w->font().family(), u"宋体"_s);
    EXPECT_DOUBLE_EQ(w->Combo1->font().pointSizeF(), 9);
    // No grid row is current yet: the preview shows the first student in xh order.
    EXPECT_EQ(stubs.last().name, u"pageApplyMaster1"_s);
    EXPECT_EQ(stubs.last().xh, u"ZS01"_s);
    EXPECT_EQ(stubs.last().pageNum, u"— 1 —"_s);
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 9);
    EXPECT_TRUE(stubs.last().preview);
    // The preview shows what was drawn (not the bare background).
    const QImage img = w->Pic1->picture().image();
    EXPECT_NE(img.pixelColor(int(w->Pic1->picture().pixelsPerCm() + 5), int(w->Pic1->picture().pixelsPerCm() + 5)),
              w->Pic1->picture().background());
}

// Long student numbers, and values with tabs and line breaks: every value in
// its own cell, whole, and no column cuts what it shows.
TEST_F(OutputFixture, GridShowsEveryValueWholeInItsOwnCell)
{
    const QStringList values = awkwardValues();
    {
        Database db;
        ASSERT_TRUE(db.open(tp.folder.databaseFile(u"zyss_db.mdb"_s)));
        ASSERT_TRUE(db.exec(u"DELETE FROM ZS200701"_s));
        for (int i = 0; i < values.size(); ++i)
            ASSERT_TRUE(db.exec(u"INSERT INTO ZS200701 VALUES (?1, ?2, ?2, ?2, ?2, ?2)"_s,
                                {QVariant(u"ZS20240101010"_s + QString::number(i)), QVariant(values[i])}));
    }
    auto w = open();
    ASSERT_EQ(w->Grid->rows(), values.size() + 1);
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].toStdString());
        EXPECT_EQ(w->Grid->textMatrix(i + 1, 1), u"ZS20240101010"_s + QString::number(i));
        for (int c = 2; c <= 5; ++c)
            EXPECT_EQ(w->Grid->textMatrix(i + 1, c), values[i]) << c;
    }
    EXPECT_EQ(cutCells(w->Grid), QStringList());
}

// The window's edge cases, one step each on a freshly opened window.
TEST_F(OutputFixture, EdgeCases)
{
    struct Case
    {
        const char *name;
        std::function<void(OutputFixture &, frmOutput &)> check;
    };
    const Case cases[] = {
        {"start 3 while the end shows 1 drags the end along",
         [](OutputFixture &, frmOutput &w) {
             choose(w.Combo2, 2);
             EXPECT_EQ(w.Combo3->currentText(), u"3"_s);
         }},
        {"end 1 while the start shows 2 snaps back to 2",
         [](OutputFixture &, frmOutput &w) {
             choose(w.Combo2, 1);
             choose(w.Combo3, 0);
             EXPECT_EQ(w.Combo3->currentText(), u"2"_s);
             choose(w.Combo3, 2);
             EXPECT_EQ(w.Combo3->currentText(), u"3"_s);   // an end past the start stays
         }},
        {"a grid row moves the start, the end follows, the preview shows the student",
         [](OutputFixture &f, frmOutput &w) {
             w.Grid->setRow(3);
             EXPECT_EQ(w.Combo2->currentText(), u"3"_s);
             EXPECT_EQ(w.Combo3->currentText(), u"3"_s);
             EXPECT_EQ(f.stubs.last().xh, u"ZS03"_s);
             w.Grid->setRow(2);
             EXPECT_EQ(w.Combo2->currentText(), u"2"_s);
             EXPECT_EQ(w.Combo3->currentText(), u"3"_s);   // not below the start: kept
             EXPECT_EQ(w.core().record.text(u"sslwtm"_s), u"题目"_s);   // the whole row
         }},
        {"zoom: left 9 → 10, right 4 → 3, right 3 stays 3",
         [](OutputFixture &f, frmOutput &w) {
             click(w.Pic1, Qt::LeftButton);
             EXPECT_DOUBLE_EQ(f.stubs.last().fontSize, 10);
             EXPECT_DOUBLE_EQ(w.Pic1->picture().fontSize(), 10);
             w.Pic1->picture().setFontSize(4);
             click(w.Pic1, Qt::RightButton);
             EXPECT_DOUBLE_EQ(f.stubs.last().fontSize, 3);
             click(w.Pic1, Qt::RightButton);
             EXPECT_DOUBLE_EQ(f.stubs.last().fontSize, 3);
             click(w.Pic1, Qt::MiddleButton);
             EXPECT_DOUBLE_EQ(f.stubs.last().fontSize, 3);
             // The size stays through a change of page.
             choose(w.Combo1, 2);
             EXPECT_EQ(f.stubs.last().name, u"pageTutorOpinion"_s);
             EXPECT_DOUBLE_EQ(f.stubs.last().fontSize, 3);
         }},
        {"the scroll bars pan the picture, twice the screen's size, by up to one screen",
         [](OutputFixture &, frmOutput &w) {
             const QSize screen = w.screen()->geometry().size();
             EXPECT_EQ(w.Pic1->picture().image().size(), screen * 2);
             EXPECT_EQ(w.Pic1->HScr->maximum(), screen.width());
             EXPECT_EQ(w.Pic1->VScr->maximum(), screen.height());
             EXPECT_EQ(w.Pic1->HScr->singleStep(), qRound(screen.width() / 50.0));
             EXPECT_EQ(w.Pic1->VScr->pageStep(), qRound(screen.height() / 10.0));
             EXPECT_TRUE(w.Pic1->VScr->isVisible());
             w.Pic1->HScr->setValue(37);
             w.Pic1->VScr->setValue(52);
             const QImage shown = w.Pic1->grab().toImage();
             const QImage &picture = w.Pic1->picture().image();
             int differing = 0;
             for (int y = 0; y < 150; y += 3)
                 for (int x = 20; x < 300; ++x)
                     differing += shown.pixel(x, y) != picture.pixel(x + 37, y + 52);
             EXPECT_EQ(differing, 0);
             // The bars hand the focus on: they never take it.
             EXPECT_EQ(w.Pic1->HScr->focusPolicy(), Qt::NoFocus);
         }},
        {"a resize returns to page one, 9 points and a filled form",
         [](OutputFixture &f, frmOutput &w) {
             choose(w.Combo1, 2);
             w.emptyCHK->click();
             EXPECT_TRUE(f.stubs.last().emptyForm);
             click(w.Pic1, Qt::LeftButton);
             w.resize(1000, 700);
             QApplication::processEvents();
             EXPECT_EQ(f.stubs.last().name, u"pageApplyMaster1"_s);
             EXPECT_EQ(f.stubs.last().pageNum, u"— 1 —"_s);
             EXPECT_DOUBLE_EQ(f.stubs.last().fontSize, 9);
             EXPECT_FALSE(f.stubs.last().emptyForm);
             EXPECT_EQ(w.Combo1->currentText(), u"第三页"_s);
             EXPECT_TRUE(w.emptyCHK->isChecked());
             // The next click of the blank-form box redraws by the controls.
             w.emptyCHK->click();
             w.emptyCHK->click();
             EXPECT_EQ(f.stubs.last().name, u"pageTutorOpinion"_s);
             EXPECT_TRUE(f.stubs.last().emptyForm);
         }},
        {"the record and page options show their controls",
         [](OutputFixture &, frmOutput &w) {
             w.allREC->click();
             EXPECT_EQ(w.allREC->text(), u"全部记录"_s);
             EXPECT_FALSE(w.Combo2->isVisible());
             EXPECT_FALSE(w.Label1[1]->isVisible());
             w.allREC->click();
             EXPECT_EQ(w.allREC->text(), u"选择记录"_s);
             EXPECT_TRUE(w.Combo3->isVisible());
             EXPECT_TRUE(w.Label1[0]->isVisible());
             w.allPage->click();
             EXPECT_FALSE(w.Combo1->isVisible());
             EXPECT_FALSE(w.lstSelect->isVisible());
             w.selPage->click();
             EXPECT_FALSE(w.Combo1->isVisible());
             EXPECT_TRUE(w.lstSelect->isVisible());
             w.onePage->click();
             EXPECT_TRUE(w.Combo1->isVisible());
             EXPECT_FALSE(w.lstSelect->isVisible());
         }},
        {"a pick of the academic doctor lists seven pages and the cover",
         [](OutputFixture &f, frmOutput &w) {
             f.pickNext(TablePick{u"xlbs_db.mdb"_s, XB, u"XB200701"_s});
             w.lstSelect->item(1)->setCheckState(Qt::Checked);
             w.databasePick();
             EXPECT_EQ(items(w.Combo1), pageItems(XB, PageListMoment::Pick));
             EXPECT_EQ(items(w.lstSelect).size(), 8);
             EXPECT_EQ(w.lstSelect->item(1)->checkState(), Qt::Unchecked);   // ticks lost
             EXPECT_EQ(w.windowTitle(), u"输出图表 — 学历博士数据库.XB200701"_s);
             EXPECT_EQ(w.Grid->rows(), 3);
             EXPECT_EQ(w.Grid->row(), 1);
             EXPECT_EQ(items(w.Combo2), (QStringList{u"1"_s, u"2"_s}));
             EXPECT_EQ(w.Combo3->currentText(), u"1"_s);
             EXPECT_EQ(f.stubs.last().name, u"pageApplyDoctor1"_s);
             EXPECT_EQ(f.stubs.last().xh, u"XB01"_s);
         }},
        {"a pick of the professional doctor lists the cover alone and draws nothing",
         [](OutputFixture &f, frmOutput &w) {
             f.pickNext(TablePick{u"zybs_db.mdb"_s, ZB, u"ZB200701"_s});
             const qsizetype before = f.stubs.drawn.size();
             w.databasePick();
             EXPECT_EQ(items(w.Combo1), QStringList{u"封面"_s});
             EXPECT_EQ(items(w.lstSelect), QStringList{u"封面"_s});
             EXPECT_EQ(w.Grid->rows(), 2);
             EXPECT_EQ(f.stubs.drawn.size(), before);
         }},
        {"a pick of the part-time master lists nine pages and the cover",
         [](OutputFixture &f, frmOutput &w) {
             f.pickNext(TablePick{u"tdss_db.mdb"_s, TS, u"TS200701"_s});
             w.databasePick();
             EXPECT_EQ(items(w.Combo1).size(), 10);
             EXPECT_EQ(items(w.Combo1).at(8), u"第九页"_s);
             EXPECT_EQ(f.stubs.last().name, u"pageApplyPartTime1"_s);
         }},
        {"a pick of an empty batch: header only, no numbers, no student",
         [](OutputFixture &f, frmOutput &w) {
             w.Grid->setRow(2);
             f.pickNext(TablePick{u"zyss_db.mdb"_s, ZS, u"ZS200801"_s});
             w.databasePick();
             EXPECT_EQ(w.Grid->rows(), 1);
             EXPECT_EQ(w.Combo2->count(), 0);
             EXPECT_EQ(w.Combo3->count(), 0);
             EXPECT_EQ(f.stubs.last().name, u"pageApplyMaster1"_s);
             EXPECT_EQ(f.stubs.last().xh, QString());
         }},
        {"a pick of a table whose name needs quoting",
         [](OutputFixture &f, frmOutput &w) {
             f.pickNext(TablePick{u"zyss_db.mdb"_s, ZS, u"ZS 2008"_s});
             w.databasePick();
             EXPECT_EQ(w.Grid->rows(), 3);
             EXPECT_EQ(f.stubs.last().xh, u"ZS01"_s);
         }},
        {"a cancelled pick changes nothing",
         [](OutputFixture &f, frmOutput &w) {
             f.pickNext(std::nullopt);
             const qsizetype before = f.stubs.drawn.size();
             w.databasePick();
             EXPECT_EQ(f.tp.state->gPickResult, pickCancel);
             EXPECT_EQ(f.tp.state->gTable, u"ZS200701"_s);
             EXPECT_EQ(w.Grid->rows(), 4);
             EXPECT_EQ(w.windowTitle(), u"输出图表 — 专业硕士数据库.ZS200701"_s);
             EXPECT_EQ(f.stubs.drawn.size(), before);
         }},
        {"closing after a pick restores the default selection",
         [](OutputFixture &f, frmOutput &w) {
             f.pickNext(TablePick{u"xlbs_db.mdb"_s, XB, u"XB200701"_s});
             w.databasePick();
             EXPECT_EQ(f.tp.state->gDBKind, XB);
             f.tp.state->gKind = 3;
             w.commQuit->click();
             EXPECT_FALSE(w.isVisible());
             EXPECT_EQ(f.tp.state->gDBFile, u"zyss_db.mdb"_s);
             EXPECT_EQ(f.tp.state->gDBKind, ZS);
             EXPECT_EQ(f.tp.state->gTable, u"ZS200701"_s);
             EXPECT_EQ(f.tp.state->gKind, 3);
         }},
        {"Esc does not close the window",
         [](OutputFixture &, frmOutput &w) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&w, &esc);
             EXPECT_TRUE(w.isVisible());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        select(u"zyss_db.mdb"_s, ZS, u"ZS200701"_s);
        auto w = open();
        c.check(*this, *w);
        w.reset();
        setTablePicker({});
    }
}

TEST_F(OutputFixture, TableNamesThatCannotBeUsedOpenNothing)
{
    const struct
    {
        const char *name;
        QString file;
        QString table;
        QString caption;
    } cases[] = {
        {"no database chosen", QString(), u"ZS200701"_s, u"输出图表"_s},
        {"a table name that is not a plain name", u"zyss_db.mdb"_s, u"ZS200701\" --"_s,
         u"输出图表 — 专业硕士数据库.ZS200701\" --"_s},
        {"a database file outside the database folder", u"../zyss_db.mdb"_s, u"ZS200701"_s,
         u"输出图表 — 专业硕士数据库.ZS200701"_s},
        {"a table that does not exist", u"zyss_db.mdb"_s, u"ZS209901"_s, u"输出图表 — 专业硕士数据库.ZS209901"_s},
    };
    int run = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        select(c.file, ZS, c.table);
        stubs.drawn.clear();
        auto w = open();
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(w->Grid->rows(), 1);
        EXPECT_EQ(w->Combo2->count(), 0);
        for (const Drawn &d : stubs.drawn)
            EXPECT_EQ(d.xh, QString());
        // Printing all records prints the open (empty) row once, and says nothing.
        w->allREC->click();
        printToPdf(u"empty%1.pdf"_s.arg(++run));
        w->printJob();
        EXPECT_TRUE(tp.msg.nothingShown());
    }
    // With no database chosen even the page lists stay empty.
    select(QString(), ZS, QString());
    stubs.drawn.clear();
    auto w = open();
    EXPECT_EQ(w->Combo1->count(), 0);
    EXPECT_TRUE(stubs.drawn.isEmpty());
    w->resize(900, 600);
    QApplication::processEvents();
    EXPECT_TRUE(stubs.drawn.isEmpty());
    // The database button works as usual.
    pickNext(TablePick{u"zyss_db.mdb"_s, ZS, u"ZS200701"_s});
    w->databasePick();
    EXPECT_EQ(w->Grid->rows(), 4);
    EXPECT_EQ(stubs.last().xh, u"ZS01"_s);
}

TEST_F(OutputFixture, ThreeCopiesToPdfAndTheDialogOpensAtThreeNextTime)
{
    auto w = open();
    const QString file = tp.path(u"copies.pdf"_s);
    tp.msg.answerPrintDialog([file](QPrinter *p) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(file);
        p->setCopyCount(3);
        return true;
    });
    w->printSetup();
    EXPECT_EQ(w->copies, 3);
    EXPECT_EQ(tp.msg.lastPrintDialogCopies(), 1);
    EXPECT_EQ(tp.msg.lastPrintOptions().fromPage, 1);
    EXPECT_EQ(tp.msg.lastPrintOptions().toPage, 8);   // the page items
    EXPECT_TRUE(tp.msg.lastPrintOptions().selectionChosen);
    EXPECT_FALSE(tp.msg.lastPrintOptions().pageNumbers);

    // Records 1 to 2, page two: three of each page, in one file.
    choose(w->Combo3, 1);
    choose(w->Combo1, 1);
    w->printJob();
    EXPECT_EQ(pdfPageCount(file), 6);
    QStringList printed;
    for (const Drawn &d : stubs.drawn)
        if (!d.preview)
            printed << d.xh;
    EXPECT_EQ(printed, (QStringList{u"ZS01"_s, u"ZS01"_s, u"ZS01"_s, u"ZS02"_s, u"ZS02"_s, u"ZS02"_s}));
    EXPECT_TRUE(tp.msg.nothingShown());

    // All pages, all records: three documents of eight pages, three times each,
    // over the first run's file once the question is answered Yes.
    w->allPage->click();
    w->allREC->click();
    tp.msg.answer(Messenger::AnswerYes);
    w->printJob();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_TRUE(tp.msg.last().text.contains(QDir::toNativeSeparators(file)));
    EXPECT_EQ(pdfPageCount(file), 3 * 3 * 8);

    // A cancelled dialog keeps the copies; it opened at three.
    tp.msg.answerPrintDialog(false);
    w->printSetup();
    EXPECT_EQ(tp.msg.lastPrintDialogCopies(), 3);
    EXPECT_EQ(w->copies, 3);
    EXPECT_EQ(programPrinter(*tp.state).printer().copyCount(), 3);
}

TEST_F(OutputFixture, AfterARunTheCurrentStudentIsTheGridsRowAgain)
{
    auto w = open();
    w->Grid->setRow(2);
    w->allREC->click();
    printToPdf(u"run.pdf"_s);
    w->printJob();
    EXPECT_EQ(w->core().record.text(u"xh"_s), u"ZS02"_s);
    // The next page choice previews the grid's student, not the last printed.
    choose(w->Combo1, 3);
    EXPECT_EQ(stubs.last().xh, u"ZS02"_s);
    EXPECT_TRUE(stubs.last().preview);
    click(w->Pic1, Qt::LeftButton);
    EXPECT_EQ(stubs.last().xh, u"ZS02"_s);
}

TEST_F(OutputFixture, AnUnusablePrinterEndsTheRunWithOneMessage)
{
    auto w = open();
    w->allREC->click();
    QPrinter &p = programPrinter(*tp.state).printer();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(tp.path(u"no/such/folder/out.pdf"_s));
    w->printJob();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().icon, Messenger::Critical);
    EXPECT_TRUE(tp.msg.last().text.startsWith(u"打印失败"_s));
    int printed = 0;
    for (const Drawn &d : stubs.drawn)
        printed += d.preview ? 0 : 1;
    EXPECT_EQ(printed, 1);   // stopped after the first attempt
    EXPECT_TRUE(w->isVisible());
}

TEST_F(OutputFixture, UnreadableRowsAndCutMemoTextsAreNamedAfterTheRun)
{
    auto w = open();
    stubs.cutFor = u"ZS03"_s;
    {
        // Another program removes a student while the window lists it.
        Database db;
        ASSERT_TRUE(db.open(tp.folder.databaseFile(u"zyss_db.mdb"_s)));
        ASSERT_TRUE(db.exec(u"DELETE FROM ZS200701 WHERE xh = 'ZS02'"_s));
    }
    w->allREC->click();
    w->allPage->click();
    const QString file = printToPdf(u"named.pdf"_s);
    w->printJob();
    EXPECT_EQ(pdfPageCount(file), 2 * 8);
    ASSERT_EQ(tp.msg.shown().size(), 2);
    EXPECT_EQ(tp.msg.shown()[0].text, u"以下学生的记录不能读出，没有打印：\rZS02 学生2"_s);
    EXPECT_EQ(tp.msg.shown()[1].text, u"以下学生的文字超出了页面上的栏目，超出部分没有打印：\rZS03 学生3  第二页"_s);

    // A run without cuts or missing rows says nothing.
    tp.msg.clear();
    w->allREC->click();
    choose(w->Combo1, 0);
    printToPdf(u"named2.pdf"_s);
    w->printJob();
    EXPECT_TRUE(tp.msg.nothingShown());
}

TEST_F(OutputFixture, TheWorkspaceKeyOpensTheWindowModally)
{
    EXPECT_TRUE(LauncherRegistry::instance().has(u"MDIForm1/commOutPut"_s));
    tp.state->gCallMode = callOutput;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmOutput *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        tp.state->gTable = u"ZS200801"_s;
        w->commQuit->click();
    });
    LauncherRegistry::instance().launch(u"MDIForm1/commOutPut"_s, *tp.state, nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(tp.state->gTable, u"ZS200701"_s);
}
