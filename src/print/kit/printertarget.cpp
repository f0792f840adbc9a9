#include "print/kit/printertarget.h"

#include "data/appstate.h"
#include "data/messenger.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

using namespace Qt::StringLiterals;

ProgramPrinter::ProgramPrinter()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(QPageLayout::Portrait);
    m_printer->setCopyCount(1);
}

ProgramPrinter::~ProgramPrinter() = default;

QPrinter &ProgramPrinter::printer()
{
    renewIfStuck();
    return *m_printer;
}

void ProgramPrinter::renewIfStuck()
{
    // A QPrinter that failed to start (no printer, no file name, a file that
    // cannot be written) goes on reporting itself active and ignores every
    // later choice of printer or file. Between runs no printer is active, so
    // one that says so is replaced by a fresh one with the choices made so far.
    if (m_printer->printerState() == QPrinter::Idle)
        return;
    const QPrinter &old = *m_printer;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (old.outputFormat() == QPrinter::NativeFormat && !old.printerName().isEmpty())
        fresh->setPrinterName(old.printerName());
    if (!old.outputFileName().isEmpty())
        fresh->setOutputFileName(old.outputFileName());
    fresh->setPageLayout(old.pageLayout());
    fresh->setCopyCount(old.copyCount());
    fresh->setCollateCopies(old.collateCopies());
    fresh->setColorMode(old.colorMode());
    fresh->setDuplex(old.duplex());
    fresh->setPageOrder(old.pageOrder());
    m_printer = std::move(fresh);
}

bool ProgramPrinter::printSetup(Messenger &msg, QWidget *parent, qint16 &copies,
                                const PrintDialogOptions &options)
{
    renewIfStuck();
    m_printer->setCopyCount(qMax<int>(1, copies));
    const bool accepted = msg.printSetupDialog(m_printer.get(), parent, options);
    if (accepted) {
        copies = qint16(qBound(1, m_printer->copyCount(), 32767));
        noteChosenFile();
    }
    m_printer->setCopyCount(qMax<int>(1, copies));
    return accepted;
}

ProgramPrinter::FileState ProgramPrinter::fileState(const QString &path)
{
    const QFileInfo info(path);
    FileState s;
    s.path = path;
    s.exists = info.exists();
    if (s.exists) {
        s.size = info.size();
        s.modified = info.lastModified();
    }
    return s;
}

void ProgramPrinter::noteChosenFile()
{
    // The dialog asks before it takes an existing file: the file as it stands
    // now may be written by the next run.
    const QString file = m_printer->outputFileName();
    if (file.isEmpty())
        m_chosenFile.reset();
    else
        m_chosenFile = fileState(file);
}

bool ProgramPrinter::readyForRun(Messenger &msg, QWidget *parent)
{
    renewIfStuck();
    const QString file = m_printer->outputFileName();
    if (file.isEmpty())
        return true;
    const FileState now = fileState(file);
    // A file the dialog chose and no run has written since (or none at all).
    if (!now.exists || (m_chosenFile && *m_chosenFile == now))
        return true;
    const QString text = u"打印输出到文件“"_s + QDir::toNativeSeparators(file) + u"”，该文件已经存在。\r"_s
                         + u"要替换这个文件吗？\r\r是：替换它；否：另选文件或打印机；取消：不打印。"_s;
    switch (msg.show(Messenger::Question, u"提示信息"_s, text, Messenger::YesNoCancel, Messenger::AnswerCancel)) {
    case Messenger::AnswerYes:
        return true;
    case Messenger::AnswerNo:
        if (!msg.printSetupDialog(m_printer.get(), parent, {}))
            return false;
        noteChosenFile();
        return true;
    default:
        return false;
    }
}

ProgramPrinter &programPrinter(AppState &state)
{
    if (!state.printer)
        state.printer = std::make_shared<ProgramPrinter>();
    return *state.printer;
}

// ---- PrinterTarget ------------------------------------------------------------

PrinterTarget::PrinterTarget(QPrinter &printer)
    : m_printer(printer)
{
    initLandscape(printer.pageLayout().orientation() == QPageLayout::Landscape);
}

void PrinterTarget::orientationChanged()
{
    // Between documents the printer turns at once, so that it keeps the
    // orientation after the run; inside one, from its next page.
    if (!m_painter.isActive() || m_pageDone)
        applyOrientation();
}

void PrinterTarget::applyOrientation()
{
    const auto wanted = landscape() ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (m_printer.pageLayout().orientation() != wanted)
        m_printer.setPageOrientation(wanted);
}

PrinterTarget::~PrinterTarget()
{
    finish();
}

void PrinterTarget::finish()
{
    if (m_docOpen)
        ++m_documents;
    m_docOpen = false;
    if (m_painter.isActive())
        m_painter.end();
    m_pageDone = false;
}

bool PrinterTarget::printsToFile() const
{
    return !m_printer.outputFileName().isEmpty();
}

double PrinterTarget::devicePerUnit() const
{
    return m_printer.resolution() / twipsPerInch;
}

double PrinterTarget::linePixels(double drawWidth) const
{
    return drawWidth * m_printer.resolution() / dotsPerInch;
}

QPainter *PrinterTarget::readyPainter()
{
    if (m_failed)
        return nullptr;
    if (!m_painter.isActive()) {
        applyOrientation();
        if (!m_painter.begin(&m_printer)) {
            m_failed = true;
            return nullptr;
        }
        m_pageDone = false;
        m_docOpen = true;
        ++m_pages;
        return &m_painter;
    }
    if (m_pageDone) {
        applyOrientation();
        if (!m_printer.newPage()) {
            m_failed = true;
            return nullptr;
        }
        m_pageDone = false;
        ++m_pages;
    }
    m_docOpen = true;
    return &m_painter;
}

void PrinterTarget::doNewPage()
{
    // A page break on a finished page leaves a blank page, as the printer did.
    if (readyPainter())
        m_pageDone = true;
}

void PrinterTarget::doEndDoc()
{
    if (!m_docOpen)
        return;
    m_docOpen = false;
    ++m_documents;
    if (printsToFile()) {
        // The next document goes on a new page of the same file.
        m_pageDone = true;
        return;
    }
    m_painter.end();
    m_pageDone = false;
}
