#pragma once

#include "data/database.h"
#include "print/kit/pagerecord.h"
#include "print/kit/printertarget.h"
#include "widgets/noescapedialog.h"

#include <QApplication>
#include <QColor>
#include <QList>
#include <QPrinter>
#include <QRect>
#include <QString>
#include <QStringList>

class Messenger;
class PreviewPane;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class RecordGrid;
struct AppState;
struct MemoCut;

// What the print windows (frmOutput, frmOutPutJy, frmOutPutSC, frmOutPutBJ)
// share: the frame around the preview (the student grid, the divider and the
// preview pane), the frame of choices with its controls placed in twips, the
// grid's filling, the print run's wrapper and the messages after a run. Each
// window keeps its own controls, captions and places as data.
namespace printwindow {

// The columns of the student grid.
inline const QString studentGridFormat = QStringLiteral("^序号|^ 学 号 |^姓 名 |^性 别|^民  族|^导师姓名");

// The parts every print window has beside its frame of choices.
struct Frame
{
    RecordGrid *grid = nullptr;   // hidden until the first layout
    QFrame *spline = nullptr;     // the divider between the left column and the preview
    PreviewPane *pane = nullptr;
};

// Names the window, captions it and maximises it; where no window manager
// maximises it, it is as large as the screen.
void setUpWindow(QDialog *window, const QString &objectName, const QString &caption);
// Builds the grid, the divider and the preview pane of `window`.
Frame buildFrame(QWidget *window);
// The caption with the current kind and table: "caption — kind.table".
QString tableCaption(const QString &caption, const AppState &state);

// Controls of the frame of choices; `twips` is left, top, width and height.
QFrame *panel(QWidget *parent, const QRect &twips);   // a sunken panel
// A label in `colour`; where `fitText`, only as large as its text.
QLabel *label(QWidget *parent, const QString &text, const QString &name, const QRect &twips,
              const QColor &colour, bool fitText = false);
// A drop-down list; where `editable`, one that also takes typing, where a
// typed text adds no item and chooses nothing.
QComboBox *combo(QWidget *parent, const QString &name, const QRect &twips, bool editable);
// The text of the item chosen in `box` (not what was typed over it); empty for none.
QString chosenText(const QComboBox *box);
QCheckBox *check(QWidget *parent, const QString &text, const QString &name, const QRect &twips);
QPushButton *button(QWidget *parent, const QString &text, const QString &name, const QRect &twips);
QFrame *rule(QWidget *parent, const QRect &twips);   // a sunken horizontal line

// Fills the grid with one row a student under the heading row, numbered from
// 1 (with a leading blank where `numberBlank`), without signalling a row change.
void fillStudentGrid(RecordGrid *grid, const QList<QStringList> &rows, bool numberBlank);
// The student numbers of the grid, row 1 first.
QStringList gridNumbers(const RecordGrid *grid);
// The row of the grid's current student (row ≥ 1), else an empty record.
PageRecord currentStudentRecord(Database &db, const QString &table, const RecordGrid *grid);

// Closes `db` and opens the kind database of the current selection read-only.
bool reopenKindDb(Database &db, const AppState &state);
// Blanks the preview.
void clearPreview(PreviewPane *pane);

// How many times a run hands each document over: once where the printer makes
// the copies itself.
int documentCopies(const QPrinter &printer);

// Restores the cursor when a print run ends, however it ends.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Runs `run(target)` on the printer under the wait cursor and finishes the
// document; a printer that failed on the way marks the result failed.
template <typename Run>
auto printOn(QPrinter &printer, Run run)
{
    const WaitCursor wait;
    PrinterTarget target(printer);
    auto result = run(target);
    target.finish();
    result.printerFailed = result.printerFailed || target.failed();
    return result;
}

// The message of a run whose printer could not be used.
void reportPrinterNotReady(Messenger &msg);
// The messages after a run: the students that could not be read, then the
// students whose texts were cut (`cutText` leads the list, one student a line).
void reportUnreadableAndCuts(Messenger &msg, const QStringList &unreadable, const QList<MemoCut> &cuts,
                             const QString &cutText);

} // namespace printwindow

// The base of the print windows: a maximised window with no control box that
// Esc does not close, holding the student grid, the divider and the preview
// pane of printwindow::buildFrame, the program state and the current kind
// database (curDB, read-only). The window builds its own frame of choices.
// Closing it blanks the preview and puts back the selection that was current
// when it opened (a table picked inside it was current only while it was
// open), also when it is destroyed unclosed: the window that opened it goes
// on with the kind and table its title names.
class PrintWindow : public NoEscapeDialog
{
public:
    ~PrintWindow() override;

    RecordGrid *Grid = nullptr;
    QFrame *vSpline = nullptr;
    PreviewPane *Pic1 = nullptr;

    void done(int result) override;

protected:
    PrintWindow(AppState &state, QWidget *parent, const QString &objectName, const QString &caption);

    // Closes curDB and opens the current selection's kind database read-only.
    bool openKindDb();
    // Lays out the grid above `frame`, the divider and the preview pane for
    // the window's size (printwindow's layoutPrintWindow); sizes in twips.
    void layoutFrame(QWidget *frame, int frameWidth, int frameHeight, int splineWidth);

    AppState &m_state;
    Database m_db;   // curDB: the current kind database, read-only

private:
    void restoreSelection();

    // The selection current when the window opened.
    QString m_openDBFile;
    QString m_openDBKind;
    QString m_openTable;
    bool m_restored = false;
};
