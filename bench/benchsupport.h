#pragma once

// What the benchmarks share: the run inside a Qt application, a temporary
// program folder and a printer writing PDF. Each bench/*_bench.cpp is an
// executable of its own, so everything here is inline.

#include "data/messenger.h"
#include "data/programfolder.h"
#include "entry/entryhost.h"
#include "shell/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

} // namespace benchsupport
