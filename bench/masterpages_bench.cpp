// The eight master's pages from a full row and memo texts: each printed to
// PDF (pages per second) and drawn on the preview (milliseconds a redraw).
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
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A page's position in this list is both the benchmark argument from DenseRange(0, 7) and the mark
// handed to the page.
const QString pages[] = {
    u"pageCoverMaster"_s,    u"pageApplyMaster1"_s,   u"pageApplyMaster2"_s,   u"pageTutorOpinion"_s,
    u"pageAcademicReview"_s, u"pageApproveMaster1"_s, u"pageApproveMaster2"_s, u"pageApproveMaster3"_s,
};

struct Data
{
    QTemporaryDir dir;
    AppState state{ProgramFolder(dir.path())};
    PageRecord record;

    // Fills the record with one master's row and writes 26-line results and resolution memo files
    // for XS2007010001 under the temporary program folder, so pages that read memos find text to
    // lay out.
    Data()
    {
        state.gDBKind = u"学历硕士数据库"_s;
        state.gTable = u"XS200701"_s;
        state.gFWYH = {u"7"_s, u"6"_s, u"5"_s, u"1"_s, u"0"_s, QString()};
        const std::pair<const char16_t *, const char16_t *> row[] = {
            {u"xh", u"XS2007010001"}, {u"xm", u"王晓明"}, {u"sfzh", u"110101198003150012"}, {u"xb", u"男"},
            {u"mz", u"汉族"}, {u"zzmm", u"中共党员"}, {u"csrq", u"1980-03-15"}, {u"jg", u"北京"},
            {u"xxfs", u"全日制"}, {u"gb", u"中国"}, {u"lqlb", u"非定向"}, {u"hsxwzymc", u"计算机应用技术"},
            {u"rxny", u"2004-09-01"}, {u"rsqxl", u"本科"}, {u"dxbyyx", u"北方工业大学"},
            {u"dxbny", u"2004-07-01"}, {u"dxbzy", u"计算机科学"}, {u"hxsxwxkml", u"工学"},
            {u"dsxm", u"李国华"}, {u"dsxb", u"男"}, {u"dszc", u"教授"}, {u"dsdw", u"信息学院"},
            {u"sslwtm", u"中文文本分类方法研究"}, {u"lwztc", u"文本分类"}, {u"lwqsrq", u"2006-09-01"},
            {u"lwzsrq", u"2007-05-20"}, {u"lwlx", u"应用研究"}, {u"lwxtly", u"自选"}, {u"yjfx", u"数据挖掘"},
            {u"szyxs", u"信息学院"}, {u"lwpy1", u"张一"}, {u"gzdw1", u"北京大学"}, {u"zc1", u"教授"},
            {u"dwhzx", u"赵主"}, {u"zxgzdw", u"北航"}, {u"zxzc", u"教授"}, {u"gnkwfblws", u"3"},
        };
        for (const auto &[c, v] : row)
            record.set(QString::fromUtf16(c), QString::fromUtf16(v));
        QStringList lines;
        for (int i = 1; i <= 26; ++i)
            lines.append(u"论文选题具有理论意义和应用价值，答辩委员会经讨论一致同意通过，第"_s
                         + QString::number(i) + u"行。"_s);
        const ProgramFolder &folder = state.folder;
        // The result of memoFilePath is dereferenced unchecked, so the kind, table, prefix and
        // number must yield a path.
        writeTextLines(*memoFilePath(folder, MemoKind::Results, state.gTable, u"XS"_s, u"XS2007010001"_s), lines);
        writeTextLines(*memoFilePath(folder, MemoKind::Resolution, state.gTable, u"XS"_s, u"XS2007010001"_s), lines);
    }
};

Data &data()
{
    // Built on the first call and shared by every benchmark in the run; its temporary folder lasts
    // until the process exits.
    static Data d;
    return d;
}

// Draws one registered page on target with a fresh canvas each call. The result of find(name) is
// dereferenced unchecked, so name must be registered.
void drawPage(const QString &name, DrawTarget &target, double org, float lineWidth, int mark)
{
    Data &d = data();
    PageCanvas canvas;
    canvas.orgX = org;
    // A large origin selects the printer layout: org 1,152 gives orgX 1,152 and orgY 576, while
    // the preview's org 1 gives 1 and 1.
    canvas.orgY = org < 100 ? org : 576;
    canvas.pageNum = PageCanvas::pageMark(mark);
    // Measured after the caller has set the font, and before the context takes the canvas.
    canvas.measure(target);
    // A fixed date keeps dated text the same on every run.
    PageContext context{canvas, d.record, d.state, QDate(2007, 6, 15)};
    PageRegistry::instance().find(name)->print(context, target, lineWidth);
}

void BM_PageToPdf(benchmark::State &st)
{
    const QString name = pages[st.range(0)];
    st.SetLabel(name.toStdString());
    QTemporaryDir dir;
    for (auto _ : st) {
        // A fresh printer each iteration overwrites bench.pdf, so every timed page includes
        // opening and closing the document.
        QPrinter printer(QPrinter::HighResolution);
        benchsupport::printToPdf(printer, dir.filePath(u"bench.pdf"_s));
        PrinterTarget target(printer);
        target.setFontName(u"宋体"_s);
        target.setFontSize(11);
        drawPage(name, target, 1152, 6, int(st.range(0)));
        target.endDoc();
        target.finish();
    }
    st.SetItemsProcessed(st.iterations());   // pages
}
BENCHMARK(BM_PageToPdf)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_PageOnPreview(benchmark::State &st)
{
    const QString name = pages[st.range(0)];
    st.SetLabel(name.toStdString());
    PreviewTarget target(QSize(1000, 1400), 96);
    for (auto _ : st) {
        // The one target is reused across iterations, so cls clears the previous redraw first.
        target.cls();
        target.setFontName(u"宋体"_s);
        target.setFontSize(9);
        drawPage(name, target, 1, 1, int(st.range(0)));
        // Passing the image bits to DoNotOptimize keeps the drawing from being optimised away.
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK(BM_PageOnPreview)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWidgets(argc, argv, true);
}
