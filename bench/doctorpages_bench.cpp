// The doctor's dossier: a print run of 50 students, cover and seven pages
// each, into one PDF (pages per second), the way the print window's run
// drives the page printers; and a preview redraw of the busiest page,
// approval form (一) (milliseconds a redraw).
#include "data/appstate.h"
#include "data/memopaths.h"
#include "data/textfile.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/kit/previewtarget.h"
#include "print/kit/printertarget.h"
#include "shell/startup.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int students = 50;

// The dossier in print order: the cover, then pages "— 1 —" to "— 7 —".
const QString dossier[] = {
    u"pageCoverDoctor"_s,   u"pageApplyDoctor1"_s,   u"pageApplyDoctor2"_s,  u"pageTutorOpinionDoctor"_s,
    u"pageApproveDoctor1"_s, u"pageApproveDoctor2"_s, u"pageApproveDoctor3"_s, u"pagePoliticalAppraisal"_s,
};

struct Data
{
    QTemporaryDir dir;
    AppState state{ProgramFolder(dir.path())};
    std::vector<PageRecord> records;

    Data()
    {
        state.gDBKind = u"学历博士数据库"_s;
        state.gTable = u"XB200701"_s;
        state.gFWYH = {u"9"_s, u"7"_s, u"6"_s, u"1"_s, u"0"_s, QString()};
        const std::pair<const char16_t *, const char16_t *> row[] = {
            {u"xb", u"男"}, {u"mz", u"汉族"}, {u"zzmm", u"中共党员"}, {u"jg", u"北京市"},
            {u"sfzh", u"110101198003150012"}, {u"hbzymc", u"计算机应用技术"}, {u"hbml", u"工学"},
            {u"lqlb", u"非定向"}, {u"byjfx", u"数据挖掘"}, {u"dsxm", u"李国华"}, {u"dszc", u"教授"},
            {u"dsdw", u"信息学院"}, {u"rbqxl", u"硕士"}, {u"hxsml", u"工学"}, {u"dxbyyx", u"北方工业大学"},
            {u"dxbzy", u"计算机科学"}, {u"ssxwdw", u"北京航空航天大学"}, {u"hszymc", u"软件工程"},
            {u"hsml", u"工学"}, {u"szdw", u"信息学院"}, {u"bslwtm", u"基于图模型的中文文本分类方法研究"},
            {u"lwztc", u"文本分类"}, {u"lwqzrq", u"2004.09-2007.05"}, {u"lwlx", u"应用研究"},
            {u"lwzs", u"12万"}, {u"lwxtly", u"国家自然科学基金"}, {u"csrq", u"1980-03-15"},
            {u"rxny", u"2004-09-01"}, {u"dxbny", u"2001-07-01"}, {u"hsxwrq", u"2004-07-01"},
            {u"gnkw", u"3"}, {u"sci", u"1"}, {u"zls", u"2"}, {u"lwpy1", u"张一"}, {u"zc1", u"教授"},
            {u"gzdw1", u"北京大学"}, {u"py1bdf", u"是"}, {u"dwhzx", u"赵主"}, {u"zxzc", u"教授"},
            {u"zxgzdw", u"北航"}, {u"zxbdf", u"是"},
        };
        QStringList results, resolution;
        for (int i = 1; i <= 14; ++i)
            results.append(u"在核心期刊发表论文，研究成果已应用于实际系统，第"_s + QString::number(i) + u"行。"_s);
        for (int i = 1; i <= 38; ++i)
            resolution.append(u"论文选题具有理论意义和应用价值，答辩委员会经讨论一致同意通过，第"_s
                              + QString::number(i) + u"行。"_s);
        for (int s = 1; s <= students; ++s) {
            PageRecord r;
            const QString xh = u"XB20070100"_s + QString::number(s).rightJustified(2, u'0');
            r.set(u"xh"_s, xh);
            r.set(u"xm"_s, QString(u"学生"_s + QString::number(s)));
            for (const auto &[c, v] : row)
                r.set(QString::fromUtf16(c), QString::fromUtf16(v));
            for (int i = 1; i <= 5; ++i) {
                const QString n = QString::number(i);
                r.set(u"thzjxm"_s + n, QString(u"专家"_s + n));
                r.set(u"thzjdw"_s + n, u"中国科学院计算技术研究所"_s);
            }
            for (int i = 1; i <= 6; ++i) {
                const QString n = QString::number(i);
                r.set(u"dwhcy"_s + n, QString(u"委员"_s + n));
                r.set(u"cygzdw"_s + n, u"信息学院"_s);
            }
            records.push_back(r);
            const ProgramFolder &folder = state.folder;
            writeTextLines(*memoFilePath(folder, MemoKind::Results, state.gTable, u"XB"_s, xh), results);
            writeTextLines(*memoFilePath(folder, MemoKind::Resolution, state.gTable, u"XB"_s, xh), resolution);
        }
    }
};

Data &data()
{
    static Data d;
    return d;
}

// One student's dossier as the print run prints "所有页": origin, body font
// and units set first, the cover, then each numbered page with the page mark
// and orgY set again, a new sheet between pages.
void printDossier(PageCanvas &canvas, PrinterTarget &target, const PageRecord &record, bool first)
{
    Data &d = data();
    PageContext context{canvas, record, d.state, QDate(2007, 6, 15)};
    canvas.orgX = 1152;
    canvas.orgY = 576;
    target.setFontSize(11);
    canvas.measure(target);
    for (int p = 0; p < 8; ++p) {
        if (!first || p > 0)
            target.newPage();
        if (p > 0) {
            canvas.measure(target);
            canvas.pageNum = PageCanvas::pageMark(p);
            canvas.orgY = 576;
        }
        PageRegistry::instance().find(dossier[p])->print(context, target, 6);
    }
}

void BM_DossierRunToPdf(benchmark::State &st)
{
    Data &d = data();
    QTemporaryDir dir;
    int sheets = 0;
    for (auto _ : st) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(u"dossiers.pdf"_s));
        PrinterTarget target(printer);
        target.setFontName(u"宋体"_s);
        PageCanvas canvas;
        for (int s = 0; s < students; ++s)
            printDossier(canvas, target, d.records.at(std::size_t(s)), s == 0);
        target.endDoc();
        target.finish();
        sheets = target.pagesStarted();
    }
    st.SetItemsProcessed(st.iterations() * students * 8);   // pages
    st.counters["sheets"] = sheets;   // of the one PDF: 400
}
BENCHMARK(BM_DossierRunToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ApproveDoctor1Preview(benchmark::State &st)
{
    Data &d = data();
    PreviewTarget target(QSize(1000, 1400), 96);
    for (auto _ : st) {
        target.cls();
        target.setFontName(u"宋体"_s);
        target.setFontSize(9);
        PageCanvas canvas;
        canvas.orgX = 1;
        canvas.orgY = 1;
        canvas.pageNum = PageCanvas::pageMark(4);
        canvas.measure(target);
        PageContext context{canvas, d.records.front(), d.state};
        PageRegistry::instance().find(u"pageApproveDoctor1"_s)->print(context, target, 1);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK(BM_ApproveDoctor1Preview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
