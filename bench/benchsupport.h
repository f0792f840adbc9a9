#pragma once

// What the benchmarks share: the run inside a Qt application, a temporary
// program folder and a printer writing PDF. Each bench/*_bench.cpp is an
// executable of its own, so everything here is inline.

#include "data/messenger.h"
#include "data/programfolder.h"
#include "entry/entryhost.h"
#include "print/kit/printertarget.h"
#include "shell/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace benchsupport {

// Answers every box with its default and every input with its initial text.
class SilentMessenger : public Messenger
{
public:
    Answer show(Icon, const QString &, const QString &, Buttons, Answer defaultAnswer) override
    {
        return defaultAnswer;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &initial) override
    {
        return initial;
    }
    bool printDialog(QPrinter *, QWidget *) override { return false; }
};

// An entry window's host without a workspace.
struct NoHost : EntryHost
{
    QMdiArea *mdiArea() override { return nullptr; }
    void setSaveHint(const QString &) override {}
    void setToolbarShown(bool) override {}
    void entryWindowClosed() override {}
};

inline int runBenchmarks(int &argc, char **argv)
{
    keepLargeBuffers();   // as the program's start-up does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs the benchmarks inside a core application (no windows, no fonts).
inline int runWithoutWidgets(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

// Runs the benchmarks inside a widget application drawing offscreen (unless
// a platform is named), with the program's font substitutions where asked.
inline int runWithWidgets(int argc, char **argv, bool fontSubstitutions)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (fontSubstitutions)
        applyFontSubstitutions();
    return runBenchmarks(argc, argv);
}

// A temporary program folder with its database folder, removed at the end.
struct ProgramSandbox
{
    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};
    ProgramSandbox() { QDir().mkpath(folder.databaseDir()); }
};

// Copies the shipped management database into the folder: from the program
// folder named by OSTREVIN_APP_DIR, else from app/ beside the benchmark.
inline bool copyManagementDb(const ProgramFolder &folder)
{
    QString appDir = qEnvironmentVariable("OSTREVIN_APP_DIR");
    if (appDir.isEmpty())
        appDir = QCoreApplication::applicationDirPath() + QStringLiteral("/app");
    return QFile::copy(appDir + QStringLiteral("/database/dbmanage.mdb"), folder.managementDb());
}

// Makes the printer write a PDF file at `path`.
inline void printToPdf(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// Prints once an iteration on a fresh target of the printer and reports the
// rate as "pages/s". `print(target)` returns the pages it printed; where it
// returns none, the pages the target started count.
template <typename Print>
void printPagesPerSecond(benchmark::State &st, QPrinter &printer, Print print)
{
    int pages = 0;
    for (auto _ : st) {
        PrinterTarget target(printer);
        const std::optional<int> printed = print(target);
        target.finish();
        pages += printed ? *printed : target.pagesStarted();
    }
    st.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}

} // namespace benchsupport
