#pragma once

#include "data/messenger.h"
#include "print/kit/paintedtarget.h"

#include <QDateTime>
#include <QPainter>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;
struct AppState;

// The printer every print window prints on, one for the whole run of the
// program: it keeps the printer chosen in the print dialog and the number of
// copies. Pages are A4 until the dialog chooses otherwise.
class ProgramPrinter
{
public:
    ProgramPrinter();
    ~ProgramPrinter();
    ProgramPrinter(const ProgramPrinter &) = delete;
    ProgramPrinter &operator=(const ProgramPrinter &) = delete;

    // The printer for the next run. Call it between runs only: a printer left
    // unusable by a run that could not start it is replaced here.
    QPrinter &printer();

    // The print dialog (through the messenger). The dialog opens with the
    // given copies; when it closes, by either button, copies holds the
    // copies it shows and the printer prints that many. True when accepted.
    bool printSetup(Messenger &msg, QWidget *parent, qint16 &copies,
                    const PrintDialogOptions &options = {});

    // Called before a run that opens no dialog of its own (call it before
    // printer()): such a run never replaces an existing file unasked. When
    // the printer prints to a file that exists and is not the file as the
    // print dialog last chose it, a question names the file: Yes prints over
    // it, No opens the print dialog (another file or a printer), Cancel
    // prints nothing. True when the run may go on.
    bool readyForRun(Messenger &msg, QWidget *parent);

private:
    void renewIfStuck();
    void noteChosenFile();

    // The output file as the print dialog left it, and how it stood then.
    struct FileState
    {
        QString path;
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;

        bool operator==(const FileState &) const = default;
    };
    static FileState fileState(const QString &path);

    std::unique_ptr<QPrinter> m_printer;
    std::optional<FileState> m_chosenFile;
};

// The program's printer, made on first use and kept in the shared state.
ProgramPrinter &programPrinter(AppState &state);

// The printer as a drawing target for one print run, in twips (1440 per inch)
// from the top-left corner of the printable area. A document begins with its
// first drawing; newPage() only marks the page as finished, so a page break
// directly before endDoc() adds no blank page. Each endDoc() hands one
// document to the printer; when the printer prints to a file, the documents
// of the run follow each other in that one file, which the end of the run
// (finish() or the destructor) closes.
class PrinterTarget : public PaintedTarget
{
public:
    explicit PrinterTarget(QPrinter &printer);
    ~PrinterTarget() override;
    PrinterTarget(const PrinterTarget &) = delete;
    PrinterTarget &operator=(const PrinterTarget &) = delete;

    Kind kind() const override { return Kind::Printer; }

    // Ends the run: closes an open document or file.
    void finish();
    // True when the printer could not be started (no printer, file not writable).
    bool failed() const override { return m_failed; }
    int documentsEnded() const { return m_documents; }
    int pagesStarted() const { return m_pages; }

    static constexpr double twipsPerInch = 1440;
    // Draw width units per inch: a width of 6 is 6/600 inch.
    static constexpr double dotsPerInch = 600;

protected:
    double unitsPerPoint() const override { return twipsPerInch / 72; }
    double devicePerUnit() const override;
    double linePixels(double drawWidth) const override;
    QPainter *readyPainter() override;
    void doNewPage() override;
    void doEndDoc() override;
    void doCls() override {}
    void orientationChanged() override;

private:
    bool printsToFile() const;
    void applyOrientation();

    QPrinter &m_printer;
    QPainter m_painter;
    bool m_pageDone = false;   // the current page is finished; the next drawing starts a new one
    bool m_docOpen = false;    // a document has begun and not yet ended
    bool m_failed = false;
    int m_documents = 0;
    int m_pages = 0;
};
