// The printer and preview targets on the real font: units, the page frame's
// geometry on an A4 sheet and on the preview, and the printer's documents.
#include "print/kit/pagecanvas.h"
#include "print/kit/previewtarget.h"
#include "print/kit/printertarget.h"
#include "print/kit/recordingtarget.h"
#include "print/kit/reusedtexts.h"

#include "scriptedmessenger.h"
#include "tempfolder.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

int pdfPageCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(u"/Type\\s*/Page(?![s\\w])"_s);
    return int(text.count(page));
}

void pdfPrinter(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// The standard frame with a footer, as every framed page draws it.
void drawFrame(PageCanvas &canvas, DrawTarget &target, float lineWidth)
{
    canvas.measure(target);
    canvas.pageNum = PageCanvas::pageMark(1);
    canvas.openStandardPage(target, lineWidth, u" Halvenor硕士学位申请书（一） "_s);
    canvas.standardFooter(target, u"XS2007010001"_s, u"王晓明"_s);
}

bool dark(const QImage &img, int x, int y)
{
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < 128;
}

// Centres of the dark runs along one row or one column.
QList<double> darkRuns(const QImage &img, bool alongRow, int at)
{
    QList<double> runs;
    const int n = alongRow ? img.width() : img.height();
    int start = -1;
    for (int i = 0; i <= n; ++i) {
        const bool d = i < n && (alongRow ? dark(img, i, at) : dark(img, at, i));
        if (d && start < 0)
            start = i;
        if (!d && start >= 0) {
            runs.append((start + i - 1) / 2.0);
            start = -1;
        }
    }
    return runs;
}

QRect inkBox(const QImage &img)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

} // namespace

TEST(RealFont, SongtiIsServedByUMingWithTheDocumentsProportions)
{
    const DesignFont font(u"宋体"_s, false, false);
    EXPECT_EQ(QFontInfo(font.font()).family(), u"AR PL UMing CN"_s);
    EXPECT_NEAR(font.advance(u"在"_s), 1.0, 0.01);
    EXPECT_NEAR(font.advance(u"A"_s), 0.5, 0.01);
    EXPECT_NEAR(font.advance(u"2007年"_s), 3.0, 0.02);
    EXPECT_GT(font.baseline(), 0.8);
    EXPECT_LT(font.baseline(), 0.9);

    // On the printer at 11 points: charW and charH are one em, 220 twips.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, dir.filePath(u"x.pdf"_s));
    PrinterTarget target(printer);
    target.setFontSize(11);
    PageCanvas canvas;
    canvas.measure(target);
    EXPECT_NEAR(canvas.charW, 220, 2);
    EXPECT_FLOAT_EQ(canvas.charH, 220);

    // Metrics do not depend on the device: the preview's are the printer's, scaled.
    PreviewTarget preview(QSize(100, 100), 96);
    preview.setFontSize(11);
    PageCanvas p;
    p.measure(preview);
    EXPECT_NEAR(p.charW * 1440 / 2.54, canvas.charW, 0.01);
    EXPECT_NEAR(p.charH * 1440 / 2.54, canvas.charH, 0.01);

    // The recorder can measure in the same font.
    RecordingTarget rec(RecordingTarget::RealFontMetrics);
    rec.setFontSize(11);
    EXPECT_DOUBLE_EQ(rec.textWidth(u"Halvenor 在"_s), target.textWidth(u"Halvenor 在"_s));
}

TEST(PrinterTarget, StandardFrameFitsAnA4Sheet)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"frame.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, file);

    PageCanvas canvas;
    canvas.orgX = 1152;
    canvas.orgY = 576;
    QRectF drawn;
    {
        PrinterTarget target(printer);
        target.setFontName(u"宋体"_s);
        target.setFontSize(11);
        drawFrame(canvas, target, 6);
        target.endDoc();
        EXPECT_FALSE(target.failed());
        drawn = target.drawnBounds();
    }
    ASSERT_EQ(pdfPageCount(file), 1);

    // Measured in twips from the printable area: the frame 42 × 220 wide at
    // 12/600 inch (28.8 twips), the number and name centred on 3.5 charW and
    // wider than their 7, the footer's text ending 56¼ charH below the moved origin.
    const double footerWidth = 12 * 110 + 110 + 3 * 220;
    EXPECT_NEAR(drawn.left(), 1152 + 3.5 * 220 - footerWidth / 2, 1);
    EXPECT_NEAR(drawn.right(), 1152 + 42 * 220 + 14.4, 1);
    EXPECT_NEAR(drawn.bottom(), 576 + 2 * 280 + 55.25 * 220 + 220, 1);
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
    const QRectF sheet = printer.pageLayout().fullRect(QPageLayout::Point);
    const QRectF onSheet = drawn.translated(printable.left() * 20, printable.top() * 20);
    EXPECT_TRUE(QRectF(0, 0, sheet.width() * 20, sheet.height() * 20).contains(onSheet));

    // The same measured on the PDF itself, rendered at 100 dpi.
    const QString pdftoppm = QStandardPaths::findExecutable(u"pdftoppm"_s);
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm not installed";
    ASSERT_EQ(QProcess::execute(pdftoppm, {u"-png"_s, u"-r"_s, u"100"_s, u"-singlefile"_s, file,
                                           dir.filePath(u"frame"_s)}), 0);
    const QImage png(dir.filePath(u"frame.png"_s));
    ASSERT_FALSE(png.isNull());
    EXPECT_NEAR(png.width(), 827, 1);    // A4 at 100 dpi
    EXPECT_NEAR(png.height(), 1169, 1);
    const QRect ink = inkBox(png);
    EXPECT_GT(ink.left(), 0);
    EXPECT_GT(ink.top(), 0);
    EXPECT_LT(ink.right(), png.width() - 1);
    EXPECT_LT(ink.bottom(), png.height() - 1);

    // The frame lines where the layout puts them (twips / 14.4 at 100 dpi).
    const double offX = printable.left() * 20, offY = printable.top() * 20;
    const double left = (offX + 1152) / 14.4, right = (offX + 1152 + 42 * 220) / 14.4;
    const double top = (offY + 576 + 560) / 14.4, bottom = (offY + 576 + 560 + 55 * 220) / 14.4;
    const QList<double> across = darkRuns(png, true, int((top + bottom) / 2));
    ASSERT_EQ(across.size(), 2);
    EXPECT_NEAR(across[0], left, 1.5);
    EXPECT_NEAR(across[1], right, 1.5);
    const QList<double> down = darkRuns(png, false, int(left + 200));
    ASSERT_GE(down.size(), 2);
    EXPECT_NEAR(down[down.size() - 2], top, 1.5);
    EXPECT_NEAR(down.last(), bottom, 1.5);
}

TEST(PreviewTarget, ShowsTheFrameScaled)
{
    // At 9 points on a 96 dpi preview with the origin at 1 cm, 1 cm.
    PreviewTarget preview(QSize(800, 1100), 96, QColor(0xf0, 0xf0, 0xf0));
    preview.setFontSize(9);
    PageCanvas canvas;
    canvas.orgX = 1;
    canvas.orgY = 1;
    drawFrame(canvas, preview, 1);
    const QImage img = preview.image();

    const double pxPerCm = 96 / 2.54;
    const double em9 = 9.0 / 72 * 2.54, em12 = 12.0 / 72 * 2.54;   // cm
    EXPECT_NEAR(canvas.orgY, 1 + 2 * em12, 1e-6);
    const double left = 1 * pxPerCm, right = (1 + 42 * canvas.charW) * pxPerCm;
    const double top = canvas.orgY * pxPerCm, bottom = (canvas.orgY + 55 * em9) * pxPerCm;

    const QList<double> across = darkRuns(img, true, int((top + bottom) / 2));
    ASSERT_EQ(across.size(), 2);
    EXPECT_NEAR(across[0], left, 1.0);
    EXPECT_NEAR(across[1], right, 1.0);
    const QList<double> down = darkRuns(img, false, int(left + 100));
    ASSERT_GE(down.size(), 2);
    EXPECT_NEAR(down.last(), bottom, 1.0);
    // Frame lines are 2 pixels wide on the preview, black, in normal mode.
    const int midY = int((top + bottom) / 2);
    EXPECT_EQ(qGray(img.pixel(qRound(left), midY)), 0);
    int width = 0;
    for (int x = qRound(left) - 3; x <= qRound(left) + 3; ++x)
        width += dark(img, x, midY) ? 1 : 0;
    EXPECT_EQ(width, 2);

    // The same page on the printer at 9 points has the same shape, scaled.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, dir.filePath(u"p.pdf"_s));
    PrinterTarget target(printer);
    target.setFontSize(9);
    PageCanvas pc;
    pc.orgX = 1440 / 2.54;
    pc.orgY = 1440 / 2.54;
    drawFrame(pc, target, 6);
    EXPECT_NEAR(pc.charW / canvas.charW, 1440 / 2.54, 1e-3);
    EXPECT_NEAR(pc.orgY / canvas.orgY, 1440 / 2.54, 1e-4);

    // Clearing empties the picture.
    preview.cls();
    EXPECT_FALSE(inkBox(preview.image()).isValid());
}

TEST(PrinterTarget, DocumentsBeginLazilyAndEndWithoutABlankPage)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        std::function<void(PrinterTarget &)> run;
        int pages;       // in the file; -1: no file written
        int documents;
    };
    const Case cases[] = {
        {"nothing drawn", [](PrinterTarget &t) { t.endDoc(); }, -1, 0},
        {"one page, break before the end",
         [](PrinterTarget &t) { t.print(u"一"_s); t.newPage(); t.endDoc(); }, 1, 1},
        {"two pages", [](PrinterTarget &t) { t.print(u"一"_s); t.newPage(); t.print(u"二"_s); t.endDoc(); }, 2, 1},
        {"two breaks leave a blank page",
         [](PrinterTarget &t) { t.print(u"一"_s); t.newPage(); t.newPage(); t.print(u"三"_s); t.endDoc(); }, 3, 1},
        {"a line starts the page too",
         [](PrinterTarget &t) { t.line(0, 0, 1440, 0); t.endDoc(); }, 1, 1},
        {"two documents of a run go into the one file",
         [](PrinterTarget &t) {
             t.print(u"一"_s); t.newPage(); t.print(u"二"_s); t.newPage(); t.endDoc();
             t.print(u"三"_s); t.endDoc();
         }, 3, 2},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(u"run%1.pdf"_s.arg(++n));
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, file);
        int documents = 0;
        {
            PrinterTarget target(printer);
            c.run(target);
            target.finish();
            documents = target.documentsEnded();
            EXPECT_FALSE(target.failed());
        }
        EXPECT_EQ(documents, c.documents);
        if (c.pages < 0)
            EXPECT_FALSE(QFile::exists(file));
        else
            EXPECT_EQ(pdfPageCount(file), c.pages);
    }
}

TEST(PrinterTarget, AnUnusablePrinterEndsTheRunQuietly)
{
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, u"/nonexistent-folder/x/out.pdf"_s);
    PrinterTarget target(printer);
    target.print(u"在"_s);
    target.line(0, 0, 100, 100);
    target.newPage();
    target.endDoc();
    EXPECT_TRUE(target.failed());
    EXPECT_EQ(target.documentsEnded(), 0);
}

TEST(ProgramPrinter, OneForTheRunKeepingItsCopies)
{
    TempProgram tp;
    ProgramPrinter &printer = programPrinter(*tp.state);
    EXPECT_EQ(&printer, &programPrinter(*tp.state));
    EXPECT_EQ(printer.printer().pageLayout().pageSize().id(), QPageSize::A4);

    // Accepted: the copies the dialog shows (here unchanged by the scripted dialog).
    qint16 copies = 3;
    tp.msg.answerPrintDialog(true);
    EXPECT_TRUE(printer.printSetup(tp.msg, nullptr, copies));
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(printer.printer().copyCount(), 3);

    // Cancelled: copies stay, and the printer prints that many.
    copies = 2;
    tp.msg.answerPrintDialog(false);
    EXPECT_FALSE(printer.printSetup(tp.msg, nullptr, copies));
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(printer.printer().copyCount(), 2);
    EXPECT_EQ(tp.msg.printDialogs(), 2);
}

// A run that could not start the printer (here a PDF printer without a file
// name, as a new printer is where no printer is installed) must not spoil the program's printer: the printer or file
// chosen afterwards in the print dialog prints, with the copies and page kept.
TEST(ProgramPrinter, APrinterThatFailedToStartTakesANewChoice)
{
    TempProgram tp;
    QTemporaryDir dir;
    ProgramPrinter &pp = programPrinter(*tp.state);
    qint16 copies = 2;
    tp.msg.answerPrintDialog(std::function<bool(QPrinter *)>([](QPrinter *p) {
        p->setOutputFormat(QPrinter::PdfFormat);
        return true;
    }));
    ASSERT_TRUE(pp.printSetup(tp.msg, nullptr, copies));
    {
        PrinterTarget target(pp.printer());
        target.print(u"一"_s);
        target.endDoc();
        target.finish();
        EXPECT_TRUE(target.failed());
    }

    const QString file = dir.filePath(u"chosen.pdf"_s);
    tp.msg.answerPrintDialog(std::function<bool(QPrinter *)>([&file](QPrinter *p) {
        p->setOutputFileName(file);
        return true;
    }));
    ASSERT_TRUE(pp.printSetup(tp.msg, nullptr, copies));
    EXPECT_EQ(pp.printer().outputFileName(), file);
    EXPECT_EQ(pp.printer().copyCount(), 2);
    EXPECT_EQ(pp.printer().pageLayout().pageSize().id(), QPageSize::A4);
    {
        PrinterTarget target(pp.printer());
        target.print(u"二"_s);
        target.endDoc();
        target.finish();
        EXPECT_FALSE(target.failed());
    }
    EXPECT_EQ(pdfPageCount(file), 1);
}

// A page of texts as the pages draw them: captions in the frame, Latin,
// digits and Chinese mixed, bold, another size, a face that falls back, a
// text of two lines, and one underlined (which the painter draws itself).
void drawTextPage(PageCanvas &canvas, DrawTarget &target)
{
    target.setFontName(u"宋体"_s);
    target.setFontSize(11);
    drawFrame(canvas, target, 6);
    const QStringList texts = {u"学位申请书"_s, u"Halvenor University 2007"_s, u"学号：XS2007010001 王晓明"_s,
                               u"（一）论文题目：基于图模型的中文文本分类方法研究"_s, u"2007年06月30日"_s,
                               u"第一行\n第二行 second line"_s};
    double y = 1000;
    for (const double size : {9.0, 11.0, 15.0}) {
        for (const bool bold : {false, true}) {
            target.setFontSize(size);
            target.setFontBold(bold);
            for (const QString &t : texts) {
                target.setCurrentX(1500);
                target.setCurrentY(y);
                target.print(t);
                y += 2.5 * target.emSize();
            }
        }
    }
    target.setFontBold(false);
    target.setFontName(u"隶书"_s);
    target.setCurrentX(1500);
    target.setCurrentY(y);
    target.print(u"授予硕士学位决议"_s);
    target.setFontName(u"宋体"_s);
    target.setFontUnderline(true);
    target.setCurrentX(6000);
    target.setCurrentY(y);
    target.print(u"签字：张三"_s);
    target.setFontUnderline(false);
}

// The words of each page of a PDF with their boxes, as pdftotext finds them.
QStringList pdfWordPages(const QString &pdftotext, const QString &file)
{
    QProcess p;
    p.start(pdftotext, {u"-bbox"_s, file, u"-"_s});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QStringList pages = html.left(html.indexOf(u"</doc>"_s)).split(u"<page"_s);
    pages.removeFirst();
    for (QString &p : pages)
        p = p.trimmed();
    return pages;
}

// Texts drawn from the glyphs shaped once per font and text land as the
// painter's own drawing of the text puts them: the same words at the same
// places in the PDF, on a page drawn with the texts shaped anew, and on a
// page drawn twice with the cache (shaped at the first drawing, taken from
// the cache at the second).
TEST(PrinterTarget, ShapedTextCacheDrawsTheSameTextsAtTheSamePlaces)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    QTemporaryDir dir;
    const auto print = [&](const QString &name, bool cache, int pages) {
        const bool was = PaintedTarget::shapedTextCache();
        PaintedTarget::setShapedTextCache(cache);
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, dir.filePath(name));
        {
            PrinterTarget target(printer);
            for (int i = 0; i < pages; ++i) {
                PageCanvas canvas;
                canvas.orgX = 1152;
                canvas.orgY = 576;
                drawTextPage(canvas, target);
                target.newPage();
            }
            target.finish();
            EXPECT_FALSE(target.failed());
        }
        PaintedTarget::setShapedTextCache(was);
        return pdfWordPages(pdftotext, dir.filePath(name));
    };
    const QStringList shapedAnew = print(u"anew.pdf"_s, false, 1);
    const QStringList cached = print(u"cached.pdf"_s, true, 2);
    ASSERT_EQ(shapedAnew.size(), 1);
    ASSERT_EQ(cached.size(), 2);
    EXPECT_TRUE(shapedAnew[0].contains(u"论文题目"_s));
    EXPECT_TRUE(shapedAnew[0].contains(u"Halvenor"_s));
    EXPECT_EQ(cached[0], shapedAnew[0]);
    EXPECT_EQ(cached[1], shapedAnew[0]);
}

// Texts that come once (memo lines) never push out the texts that pages draw
// again and again, however many pass through; a text used again stays.
TEST(ReusedTexts, TextsThatComeOnceNeverPushOutThoseUsedAgain)
{
    ReusedTexts<int> cache(100);
    const QStringList labels = {u"学号"_s, u"姓名"_s, u"导师姓名"_s};
    for (const QString &l : labels)
        cache.insert(l, int(l.size()));
    int worked = 0;   // values worked out again
    for (int n = 0; n < 10000; ++n) {
        for (const QString &l : labels) {
            if (!cache.find(l)) {
                ++worked;
                cache.insert(l, int(l.size()));
            }
        }
        const QString once = u"第"_s + QString::number(n) + u"行"_s;
        ASSERT_EQ(cache.find(once), nullptr);
        cache.insert(once, n);
        EXPECT_LE(cache.size(), 100);
    }
    EXPECT_EQ(worked, 0);
    EXPECT_EQ(*cache.find(u"姓名"_s), 2);
    // Everything used again: the cache starts afresh rather than grow.
    ReusedTexts<int> busy(10);
    for (int n = 0; n < 10; ++n) {
        busy.insert(QString::number(n), n);
        busy.find(QString::number(n));
    }
    busy.insert(u"x"_s, 0);
    EXPECT_EQ(busy.size(), 1);
}
