// The part-time master's dossier: a print run of 50 students, cover and nine
// pages each, to one PDF through the registered page printers (pages per
// second), and the preview's redraw of page 1 and of page 3 with a 32-line
// research-results memo (milliseconds a redraw).
#include "data/appstate.h"
#include "data/memopaths.h"
#include "data/textfile.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/kit/previewtarget.h"
#include "print/kit/printertarget.h"
#include "shell/startup.h"
#include "benchsupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Printed first for each student, before the nine pages, so a student takes ten pages and the run
// 500.
const QString cover = u"pageCoverProfPartTime"_s;
// Index k prints with page mark k + 1, so pages[0] is page 1 and pages[2] is page 3.
const QString pages[] = {
    u"pageApplyPartTime1"_s,       u"pageApplyPartTime2"_s,   u"pageApplyPartTime3"_s,
    u"pageApplyPartTime4"_s,       u"pageTutorOpinionPartTime"_s, u"pageAcademicReviewPartTime"_s,
    u"pageApprovePartTime1"_s,     u"pageApprovePartTime2"_s, u"pageApprovePartTime3"_s,
};
// The student number keeps only two digits, so this holds at most 99.
constexpr int students = 50;

struct Data
{
    QTemporaryDir dir;
    AppState state{ProgramFolder(dir.path())};
    QList<PageRecord> records;

    // Builds 50 records from one shared row that differ only in xh, and writes each student's
    // 32-line results and 20-line resolution memo files under the temporary program folder.
    Data()
    {
        state.gDBKind = u"同等学力硕士数据库"_s;
        state.gTable = u"TS200701"_s;
        state.gFWYH = {u"7"_s, u"6"_s, u"5"_s, u"1"_s, u"0"_s, QString()};
        const std::pair<const char16_t *, const char16_t *> row[] = {
            {u"xm", u"王晓明"}, {u"sfzh", u"110101197503150012"}, {u"gb", u"中国"}, {u"xb", u"男"},
            {u"mz", u"汉族"}, {u"zzmm", u"中共党员"}, {u"csrq", u"1975-03-15"}, {u"jg", u"北京市东城区"},
            {u"sqrq", u"2007-03-01"}, {u"sqzygznx", u"8"}, {u"zyjszw", u"高级工程师"}, {u"xzzw", u"处长"},
            {u"gzdw", u"北京市信息中心"}, {u"gzdwtxz", u"北京市西城区复兴门内大街1号"}, {u"gzdwym", u"100031"},
            {u"sqqxl", u"本科"}, {u"xxfs", u"在职"}, {u"hszy", u"计算机应用技术"}, {u"dsxm", u"李国华"},
            {u"dszw", u"教授"}, {u"dsdw", u"信息学院"}, {u"dxbyyx", u"北方工业大学"}, {u"hxszy", u"计算机科学"},
            {u"hxsml", u"工学"}, {u"hxsny", u"1997-07-01"}, {u"wymc", u"英语"}, {u"wycj", u"72"},
            {u"wytknf", u"2005-06-01"}, {u"wytkzshm", u"WY2005001"}, {u"zhks", u"计算机"}, {u"zhkscj", u"80"},
            {u"zhksrq", u"2006-05-01"}, {u"zhkszshm", u"ZH2006001"}, {u"zzyxs", u"信息学院"},
            {u"gnkwlws", u"3"}, {u"gwkwlws", u"1"}, {u"sci", u"1"}, {u"ei", u"2"}, {u"gj3", u"1"},
            {u"sslwtm", u"中文文本分类方法研究"}, {u"lwqrq", u"2005-09-01"}, {u"lwzrq", u"2006-06-30"},
            {u"lwgzl", u"10"}, {u"lwlx", u"应用研究"}, {u"lwztc", u"文本分类"}, {u"lwpy1", u"张一"},
            {u"gzdw1", u"北京大学"}, {u"zc1", u"教授"}, {u"dwhzx", u"赵主"}, {u"zxgzdw", u"北航"},
            {u"zxzc", u"教授"}, {u"dwhcy1", u"孙丽"}, {u"cygzdw1", u"信息学院"}, {u"cyzc1", u"教授"},
        };
        QStringList results, resolution;
        for (int i = 1; i <= 32; ++i)
            results.append(u"在核心期刊发表论文一篇，题为“基于图模型的中文文本分类方法研究”，第"_s
                           + QString::number(i) + u"行。"_s);
        for (int i = 1; i <= 20; ++i)
            resolution.append(u"论文选题具有理论意义和应用价值，答辩委员会经讨论一致同意通过，第"_s
                              + QString::number(i) + u"行。"_s);
        for (int s = 1; s <= students; ++s) {
            PageRecord r;
            for (const auto &[c, v] : row)
                r.set(QString::fromUtf16(c), QString::fromUtf16(v));
            // s = 7 gives "TS2007010007", and s = 50 gives "TS2007010050".
            const QString xh = u"TS20070100"_s + QString::number(s).rightJustified(2, u'0');
            r.set(u"xh"_s, xh);
            records.append(r);
            const ProgramFolder &folder = state.folder;
            // The result of memoFilePath is dereferenced unchecked, so each number must yield a
            // path.
            writeTextLines(*memoFilePath(folder, MemoKind::Results, state.gTable, u"TS"_s, xh), results);
            writeTextLines(*memoFilePath(folder, MemoKind::Resolution, state.gTable, u"TS"_s, xh), resolution);
        }
    }
};

Data &data()
{
    // Built on first use and shared by both benchmarks; the memo files stay until the process
    // exits.
    static Data d;
    return d;
}

// As the print run prints "所有页" for one student: origin, body font and
// units; the cover; then each numbered page with its mark and origin.
void printStudent(PrinterTarget &target, const PageRecord &record, PageCanvas &canvas)
{
    Data &d = data();
    PageContext context{canvas, record, d.state, QDate(2007, 6, 15)};
    canvas.orgX = 1152;
    canvas.orgY = 576;
    // The font is set first and measure follows, in the order the print run uses.
    target.setFontSize(11);
    canvas.measure(target);
    PageRegistry::instance().find(cover)->print(context, target, 6);
    target.newPage();
    // Measured again after newPage, on the page the nine numbered pages start from.
    canvas.measure(target);
    for (int k = 0; k < 9; ++k) {
        canvas.pageNum = PageCanvas::pageMark(k + 1);
        // orgY goes back to 576 before each page, so every page starts at the same origin whatever
        // the previous print left there.
        canvas.orgY = 576;
        PageRegistry::instance().find(pages[k])->print(context, target, 6);
        // newPage follows every page, the last one included, so the next student's cover starts on
        // a page of its own.
        target.newPage();
    }
    // Called once per student; the caller calls finish once after all 50.
    target.endDoc();
}

void BM_PartTimeDossiersToPdf(benchmark::State &st)
{
    Data &d = data();
    QTemporaryDir dir;
    qint64 bytes = 0;
    for (auto _ : st) {
        QPrinter printer(QPrinter::HighResolution);
        benchsupport::printToPdf(printer, dir.filePath(u"run.pdf"_s));
        PrinterTarget target(printer);
        target.setFontName(u"宋体"_s);
        target.setFontSize(11);
        // One canvas serves the whole run and is carried from student to student; printStudent
        // resets its origin and marks for each.
        PageCanvas canvas;
        for (const PageRecord &r : d.records)
            printStudent(target, r, canvas);
        target.finish();
        // Fifty students of ten pages each must give 500 started pages; any other total means the
        // page sequence went wrong.
        if (target.pagesStarted() != students * 10)
            st.SkipWithError("wrong number of pages");
        // Only the last iteration's file size is kept, and it is reported as pdf_kB.
        bytes = QFileInfo(dir.filePath(u"run.pdf"_s)).size();
    }
    st.SetItemsProcessed(st.iterations() * students * 10);   // pages
    st.counters["pdf_kB"] = double(bytes) / 1024;
}
// MinTime(2) runs this for at least two seconds, so even a heavy run gets several iterations.
BENCHMARK(BM_PartTimeDossiersToPdf)->Unit(benchmark::kMillisecond)->MinTime(2);

// A preview redraw: clear, body font and units, the page.
void BM_PreviewRedraw(benchmark::State &st)
{
    Data &d = data();
    // Argument 0 draws pages[0] with mark 1, and argument 2 draws pages[2] with mark 3.
    const QString name = pages[st.range(0)];
    st.SetLabel(name.toStdString());
    PreviewTarget target(QSize(1000, 1400), 96);
    for (auto _ : st) {
        target.cls();
        target.setFontName(u"宋体"_s);
        target.setFontSize(9);
        PageCanvas canvas;
        canvas.orgX = 1;
        canvas.orgY = 1;
        canvas.pageNum = PageCanvas::pageMark(int(st.range(0)) + 1);
        canvas.measure(target);
        // Every redraw uses the first student's record, TS2007010001.
        PageContext context{canvas, d.records.constFirst(), d.state, QDate(2007, 6, 15)};
        PageRegistry::instance().find(name)->print(context, target, 1);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK(BM_PreviewRedraw)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWidgets(argc, argv, true);
}
