// A page drawn on the preview (what every preview redraw and zoom costs) and
// on the printer to PDF.
#include "data/appstate.h"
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

void drawSample(DrawTarget &target, double org, float lineWidth)
{
    // One state serves every call, built with a default program folder; the record carries only xh
    // and xm.
    static const AppState state{ProgramFolder()};
    PageRecord record;
    record.set(u"xh"_s, u"XS2007010001"_s);
    record.set(u"xm"_s, u"王晓明"_s);
    PageCanvas canvas;
    canvas.orgX = org;
    canvas.orgY = org;
    canvas.pageNum = PageCanvas::pageMark(1);
    canvas.measure(target);
    PageContext context{canvas, record, state};
    PageRegistry::instance().find(u"kitSample"_s)->print(context, target, lineWidth);
}

void BM_PreviewRedraw(benchmark::State &st)
{
    // A preview of twice 1920 by 1080 pixels is reused, and cls clears it before each redraw.
    PreviewTarget target(QSize(2 * 1920, 2 * 1080), 96);
    target.setFontSize(9);
    for (auto _ : st) {
        target.cls();
        drawSample(target, 1, 1);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK(BM_PreviewRedraw)->Unit(benchmark::kMillisecond);

void BM_PrintToPdf(benchmark::State &st)
{
    QTemporaryDir dir;
    for (auto _ : st) {
        QPrinter printer(QPrinter::HighResolution);
        benchsupport::printToPdf(printer, dir.filePath(u"bench.pdf"_s));
        PrinterTarget target(printer);
        target.setFontSize(11);
        // The printer gets origin 1,152 and line width 6, where the preview gets 1 and 1.
        drawSample(target, 1152, 6);
        // A new printer each iteration means the timing includes opening and ending the PDF.
        target.endDoc();
    }
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWidgets(argc, argv, true);
}
