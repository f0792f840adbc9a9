/*
 * Shows the modal export window for the current kind and table. Its labels name the hand-in
 * folder, the source table and the target, and a grid reports, for each student number, which
 * files were found. Pressing export first lists the package's tables into a hidden list. It then
 * runs writeHandIn and reports a failure or an empty table through the shared messenger. Otherwise
 * it refills the grid from the result's presence rows. All state is read from the AppState passed
 * in.
 */
#include "exchange/frmexp.h"

#include "data/appstate.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "exchange/handin.h"
#include "shell/launchers.h"
#include "widgets/listfill.h"
#include "widgets/recordgrid.h"
#include "exchange/exchangecontrols.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// The entry workspace's key commExport shows the window modally, owned by it.
static const LauncherRegistration reg{u"MDIForm1/commExport"_s, [](AppState &s, QWidget *owner) {
                                          // The window lives on the stack, and exec blocks until
                                          // it is closed.
                                          frmExp w(s, owner);
                                          w.exec();
                                      }};

namespace {

const QString kDarkRed = u"#800000"_s;
const QString kBlue = u"#0000ff"_s;

} // namespace

frmExp::frmExp(AppState &state, QWidget *owner)
    : NoEscapeDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
{
    setObjectName(u"frmExp"_s);
    setWindowTitle(u"导出数据"_s);
    setModal(true);
    setFont(songTi(9));
    // 6255 x 4965 twips is the inside of the window: the buttons end at 4905.
    setFixedSize(twips::toX(this, 6255), twips::toY(this, 4965));
    // m_baseName is the base name of the kind's database file and builds both the source and the
    // target label.
    m_baseName = baseName(getDBFile(m_state.gDBKind));

    Label6 = colouredLabel(u"导出目录："_s, kDarkRed, this, 24, 144);
    Label7 = new QPlainTextEdit(this);
    Label7->setReadOnly(true);
    Label7->setFrameShape(QFrame::NoFrame);
    Label7->setStyleSheet(u"QPlainTextEdit { color: #0000ff; background: palette(button); }"_s);
    Label7->setPlainText(QDir::toNativeSeparators(m_state.folder.filePath(u"上缴数据"_s)));
    // The path sits in a read-only plain-text edit with no frame and the button background, so it
    // looks like a label but its text can be selected.
    twips::place(Label7, 888, 144, 5265, 435);
    Label4 = colouredLabel(u"源数据："_s, kDarkRed, this, 210, 660);
    Label1 = colouredLabel(u"["_s + m_baseName + u".mdb]."_s + m_state.gTable, kBlue, this, 990, 660);
    Label5 = colouredLabel(u"目标数据："_s, kDarkRed, this, 30, 1020);
    // For base name B and table T the two labels read "[B.mdb].T" and "[BED.mdb].BET".
    Label2 = colouredLabel(u"["_s + m_baseName + u"ED.mdb]."_s + m_baseName + u"ET"_s, kBlue, this, 990, 1020);
    Label8 = colouredLabel(u"导出情况："_s, kDarkRed, this, 30, 1380);
    Grid1 = new RecordGrid(this);
    // The fourth caption's column is filled only for rows that carry an abstract value.
    Grid1->setFormatString(u"^   学    号|^成  果  摘  要|^决  议  情  况|^ 论      文 "_s);
    twips::place(Grid1, 30, 1590, 6195, 2895);
    commExp = new QPushButton(u"导出(&Export)"_s, this);
    twips::place(commExp, 1710, 4560, 1215, 345);
    commExit = new QPushButton(u"退出(&Quit)"_s, this);
    twips::place(commExit, 3000, 4560, 1215, 345);
    // With autoDefault off, Return presses neither button.
    for (QPushButton *b : {commExp, commExit})
        b->setAutoDefault(false);
    lstExpTb = new QListWidget(this);
    twips::place(lstExpTb, 30, 4620, 852, 240);
    // lstExpTb stays hidden; it only receives the package's table names from listTables.
    lstExpTb->hide();

    connect(commExp, &QPushButton::clicked, this, &frmExp::commExp_Click);
    // Quit rejects the dialog, which ends exec in the launcher.
    connect(commExit, &QPushButton::clicked, this, &frmExp::reject);
    setWindowFonts(this, songTi(9));
}

void frmExp::commExp_Click()
{
    Messenger &msg = *m_state.msg;
    const HandInPackage package = handInPackage(m_state.folder, m_state.gDBKind);
    // The package table test: a file that is not a database says so here.
    // The package is the program's own file, written by every hand-in: a
    // hand-in cut off by a crash left its journal, which is rolled back here
    // as in the program's other files.
    lstExpTb->clear();
    // The list was cleared first, so it never keeps names from an earlier press; an empty package
    // file name skips the listing.
    if (!package.file.isEmpty())
        listTables(package.file, msg, lstExpTb, Database::ReadOnly);

    const HandInResult r = writeHandIn(m_state.folder, m_state.gDBKind, m_state.gTable);
    // Failed shows the engine errors, then the memo error when there is one, then a final failure
    // box. NoRows only warns. Both return before the grid is touched.
    switch (r.status) {
    case HandInResult::Failed:
        showEngineErrors(msg, r.errors, Messenger::Critical, u"错误信息"_s);
        if (!r.memoError.isEmpty())
            msg.critical(u"错误信息"_s, r.memoError);
        msg.critical(u"错误信息"_s, u"导出失败!"_s);
        return;
    case HandInResult::NoRows:
        msg.information(u"警告"_s, u"没有记录！"_s);
        return;
    case HandInResult::Done:
        break;
    }
    const auto cell = [](bool present) { return present ? u"有"_s : u"没有"_s; };
    Grid1->setRedraw(false);
    // setRows(1) keeps only the caption row, so each press replaces the earlier results; redraw
    // stays off while rows are added.
    Grid1->setRows(1);
    for (const PresenceRow &p : r.rows) {
        // Each row holds xh, then 有 or 没有 for results and resolution; the abstract cell is
        // appended only when p.abstract holds a value, so a row may have three cells.
        QStringList row{p.xh, cell(p.results), cell(p.resolution)};
        if (p.abstract)
            row.append(cell(*p.abstract));
        Grid1->addRow(row);
    }
    Grid1->setRedraw(true);
    // Entries the memo copy left out are listed before the completion message.
    if (!r.memos.skipped.isEmpty())
        msg.information(u"提示信息"_s, skippedEntriesText(r.memos.skipped));
    msg.show(Messenger::NoIcon, QString(), u"导出完成"_s);
}
