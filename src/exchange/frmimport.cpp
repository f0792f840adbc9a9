/*
 * Builds a three-tab modal window that imports a table of an external database file into the
 * selected kind database and lets the user browse and edit the source rows. On the options tab the
 * drive, folder and file lists pick the source file, file1_Click lists its tables, and lstTB_Click
 * reads the row count and upper-cased column names into the hidden lstFld and enables the browse
 * tab. The target side lists the tables of the kind database chosen in ComboExpDB, which follows
 * ComboDB by index. A new table is made by importNewTable; appending compares the column lists
 * first and shows appendRows' report on the results tab. The browse tab reloads its grid whenever
 * a tab is chosen and keeps each row's record key with its cells, so sorting and updateRows stay
 * matched to records.
 */
#include "exchange/frmimport.h"

#include "data/appstate.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "exchange/accesssource.h"
#include "exchange/browsecore.h"
#include "exchange/importcore.h"
#include "shell/launchers.h"
#include "widgets/celleditor.h"
#include "widgets/folderlists.h"
#include "widgets/listfill.h"
#include "widgets/recordgrid.h"
#include "exchange/exchangecontrols.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

// The workspace and the maintenance window open it from their key commImport.
static const LauncherRegistration regWorkspace{u"MDIForm1/commImport"_s, [](AppState &s, QWidget *owner) {
                                                   // Two launcher keys open the same window, each on
                                                   // the stack and blocking until closed.
                                                   frmImport w(s, owner);
                                                   w.exec();
                                               }};
static const LauncherRegistration regMaintenance{u"frmDBM/commImport"_s, [](AppState &s, QWidget *owner) {
                                                     frmImport w(s, owner);
                                                     w.exec();
                                                 }};

namespace {

// Marks that no file or table row has been loaded yet, so the next click on any row reloads it.
constexpr int kNone = 999;
// The tab captions take this much of the tab control's height (twips).
constexpr int kTabBar = 330;

const QString kReportFormat = u"^序 号|^  学   号  |^ 姓   名 |^ 性 别  "_s;
const QString kBrowseFormat = u"^序 号|< 学  号 |<姓  名 |<导师姓名|<导师职称|<所 在 学 部|<       所 学 专 业       |"
                              u"<学 科 门 类|<   培  养  单  位    |^科研成果|^决议情况|^论文 "_s;

// Tab pages start below the captions, so frame tops given from the tab control's top are moved up
// by kTabBar; a top of 312 becomes -18 twips on the page.
QFrame *frame(QWidget *parent, int left, int top, int width, int height)
{
    return sunkenFrame(parent, left, top - kTabBar, width, height);
}

const QString kDarkBlue = u"#000080"_s;
const QString kBrown = u"#804000"_s;

} // namespace

frmImport::frmImport(AppState &state, QWidget *owner)
    : NoEscapeDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , readerStallTimeout(kAccessReaderStall)
    , m_state(state)
{
    setObjectName(u"frmImport"_s);
    setWindowTitle(u"外部数据导入"_s);
    setModal(true);
    setFont(songTi(9));
    // 9390 x 5115 twips is the inside of the window: the tab control fills it.
    setFixedSize(twips::toX(this, 9390), twips::toY(this, 5115));

    SSTab1 = new QTabWidget(this);
    // The tab control fills the fixed-size window.
    SSTab1->setGeometry(0, 0, width(), height());
    auto *options = new QWidget;
    auto *results = new QWidget;
    auto *browse = new QWidget;
    SSTab1->addTab(options, u"导入数据选项"_s);
    SSTab1->addTab(results, u"导入数据结果"_s);
    SSTab1->addTab(browse, u"浏览"_s);

    // Options tab: the source.
    SSFrame1 = frame(options, 144, 312, 9180, 2508);
    Label1 = colouredLabel(u"数据库类型:"_s, kDarkBlue, SSFrame1, 96, 312);
    ComboDB = new QComboBox(SSFrame1);
    twips::place(ComboDB, 72, 552, 2124, 276);
    labCount1 = colouredLabel(QString(), kDarkBlue, SSFrame1, 1644, 240);
    labCount1->setMinimumWidth(twips::toX(this, 1200));
    Drive1 = new DriveList(m_state.msg, SSFrame1);
    twips::place(Drive1, 2208, 552, 2172, 276);
    Dir1 = new FolderList(SSFrame1);
    twips::place(Dir1, 72, 864, 4308, 1500);
    Label3_1 = colouredLabel(u"数据库列表:"_s, kDarkBlue, SSFrame1, 4368, 312);
    File1 = new FileList(SSFrame1);
    twips::place(File1, 4368, 504, 2220, 1710);
    Label3_0 = colouredLabel(u"数据表选择:"_s, kDarkBlue, SSFrame1, 6504, 312);
    lstTB = new QListWidget(SSFrame1);
    twips::place(lstTB, 6600, 504, 2532, 1680);
    lstFld = new QListWidget(SSFrame1);
    // Holds the source table's upper-cased column names, read by commAppendRec_Click to compare
    // with lstExpFld.
    lstFld->hide();

    // The target.
    SSFrame2 = frame(options, 144, 2880, 5412, 2196);
    Label5 = colouredLabel(u"导入数据库选择:"_s, kDarkBlue, SSFrame2, 72, 312);
    ComboExpDB = new QComboBox(SSFrame2);
    ComboExpDB->setEnabled(false);
    twips::place(ComboExpDB, 48, 552, 2172, 276);
    Label2 = colouredLabel(u"新数据表名:"_s, kDarkBlue, SSFrame2, 96, 960);
    txtFile = new QLineEdit(SSFrame2);
    twips::place(txtFile, 48, 1176, 2172, 276);
    LabCount = colouredLabel(QString(), kDarkBlue, SSFrame2, 372, 1668);
    LabCount->setMinimumWidth(twips::toX(this, 1500));
    Label4 = colouredLabel(u"导入数据表:"_s, kDarkBlue, SSFrame2, 2352, 312);
    lstExpTB = new QListWidget(SSFrame2);
    twips::place(lstExpTB, 2352, 552, 2988, 1320);
    lstExpFld = new QListWidget(SSFrame2);
    lstExpFld->hide();

    // The buttons.
    SSFrame3 = frame(options, 5640, 2880, 3660, 2196);
    commNewTB = new QPushButton(u"生成新表(&L)"_s, SSFrame3);
    twips::place(commNewTB, 888, 528, 1908, 396);
    commAppendRec = new QPushButton(u"追加记录(&A)"_s, SSFrame3);
    twips::place(commAppendRec, 888, 984, 1908, 396);
    commAbort = new QPushButton(u"退出(&E)"_s, SSFrame3);
    twips::place(commAbort, 888, 1440, 1908, 396);

    // Results tab.
    Label6_0 = colouredLabel(u"以下记录由于学号相重没有进行处理"_s, kBrown, results, 96, 360 - kTabBar);
    Label7_0 = colouredLabel(u"源记录："_s, kDarkBlue, results, 48, 648 - kTabBar);
    Grid1 = new RecordGrid(results);
    twips::place(Grid1, 48, 888 - kTabBar, 4620, 1788);
    Label7_1 = colouredLabel(u"目标记录："_s, kDarkBlue, results, 4656, 672 - kTabBar);
    Grid2 = new RecordGrid(results);
    twips::place(Grid2, 4680, 888 - kTabBar, 4644, 1788);
    Label6_1 = colouredLabel(u"以下记录成功导入目标数据库:"_s, kBrown, results, 120, 2784 - kTabBar);
    Grid3 = new RecordGrid(results);
    twips::place(Grid3, 48, 3024 - kTabBar, 9276, 1764);
    for (RecordGrid *g : {Grid1, Grid2, Grid3})
        g->setFormatString(kReportFormat);
    Bar1 = new QProgressBar(results);
    twips::place(Bar1, 45, 4800 - kTabBar, 9270, 285);
    Bar1->hide();

    // Browse tab.
    Grid4 = new RecordGrid(browse);
    twips::place(Grid4, 30, 360 - kTabBar, 9330, 4380);
    Grid4->setFormatString(kBrowseFormat);
    // The editor sits on Grid4 and is opened on a cell by grid4_Click only while the edit box is
    // checked.
    txtEdit = new CellEditor(Grid4);
    txtEdit->setStyleSheet(u"QLineEdit { background: #000080; color: palette(base); border: none; }"_s);
    SSCheck2 = new QCheckBox(u"编辑修改"_s, browse);
    twips::place(SSCheck2, 120, 4800 - kTabBar, 1215, 225);
    commUpdate = new QPushButton(u"更新"_s, browse);
    twips::place(commUpdate, 3930, 4770 - kTabBar, 1065, 315);
    commUpdate->setEnabled(false);

    // With auto-default off, Enter pressed in a text field does not press one of these buttons.
    for (QPushButton *b : {commNewTB, commAppendRec, commAbort, commUpdate})
        b->setAutoDefault(false);

    connect(ComboDB, &QComboBox::activated, this, [this] { comboDB_Click(); });
    connect(Drive1, &DriveList::driveChanged, this, &frmImport::drive1_Change);
    connect(Dir1, &FolderList::pathChanged, this, [this] { dir1_Change(); });
    connect(File1, &QListWidget::itemClicked, this, [this] { file1_Click(); });
    connect(lstTB, &QListWidget::itemClicked, this, [this] { lstTB_Click(); });
    connect(lstExpTB, &QListWidget::itemClicked, this, [this] { lstExpTB_Click(); });
    connect(commNewTB, &QPushButton::clicked, this, &frmImport::commNewTB_Click);
    connect(commAppendRec, &QPushButton::clicked, this, &frmImport::commAppendRec_Click);
    connect(commAbort, &QPushButton::clicked, this, &frmImport::reject);
    // Choosing a tab, also the one shown, rebuilds the browse list.
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmImport::sstab1_Click);
    // Clicking the tab already shown does not emit currentChanged, so that case calls sstab1_Click
    // directly; a click off any tab gives -1 and is ignored.
    connect(SSTab1, &QTabWidget::tabBarClicked, this, [this](int tab) {
        if (tab >= 0 && tab == SSTab1->currentIndex())
            sstab1_Click(tab);
    });
    connect(Grid4, &QTableWidget::cellClicked, this, [this](int row, int col) { grid4_Click(row, col, false); });
    // A header click passes row 0 and the header flag, which makes grid4_Click sort by that
    // column.
    connect(Grid4->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { grid4_Click(0, col, true); });
    // Updating is possible only while editing is turned on.
    connect(SSCheck2, &QCheckBox::toggled, commUpdate, &QPushButton::setEnabled);
    connect(commUpdate, &QPushButton::clicked, this, &frmImport::commUpdate_Click);

    // Load.
    setWindowFonts(this, songTi(9));
    SSTab1->setCurrentIndex(0);
    // Browsing needs a source table that has been read, so it starts disabled.
    setBrowseAvailable(false);
    fillKindList(ComboDB);
    ComboDB->setCurrentIndex(0);
    // ComboExpDB is still empty here, so comboDB_Click skips the target side; it is filled and
    // loaded in the next three lines.
    comboDB_Click();
    fillKindList(ComboExpDB);
    ComboExpDB->setCurrentIndex(0);
    comboExpDB_Click();
    Drive1->setDriveOf(m_state.folder.root());
    const QString handIn = m_state.folder.filePath(u"上缴数据"_s);
    // Falls back to the database folder when the hand-in folder is not a folder.
    Dir1->setPath(QFileInfo(handIn).isDir() ? handIn : m_state.folder.filePath(u"database"_s));
    // Replaces the kind's pattern set by comboDB_Click above, so xlss*.mdb files are shown until
    // another kind is chosen.
    File1->setPattern(u"xlss*.mdb"_s);
}

bool frmImport::browseAvailable() const
{
    // Index 2 is the browse tab.
    return SSTab1->isTabEnabled(2);
}

void frmImport::setBrowseAvailable(bool on)
{
    SSTab1->setTabEnabled(2, on);
}

QString frmImport::chosen(const QListWidget *list) const
{
    const QListWidgetItem *item = list->currentItem();
    // Returns an empty string unless the current item is also selected; callers treat empty as
    // nothing chosen.
    return item && item->isSelected() ? item->text() : QString();
}

QString frmImport::sourcePath() const
{
    const QString name = File1->fileName();
    // Empty while no file is picked.
    return name.isEmpty() ? QString() : addSlash(Dir1->path()) + name;
}

QString frmImport::targetPath() const
{
    return kindDbPath(m_state.folder, getDBFile(ComboExpDB->currentText()));
}

// Each call opens a new source; only Access files get the stall timeout and the reading callbacks,
// other kinds are returned as they are.
std::unique_ptr<ImportSource> frmImport::openSource()
{
    auto source = openImportSource(m_state.folder, sourcePath());
    if (auto *access = dynamic_cast<AccessImportSource *>(source.get())) {
        access->setStallTimeout(readerStallTimeout);
        access->setWatch({[this] { readingStarted(); },
                          [this](qint64 done, qint64 total) { readingProgress(done, total); },
                          [this] { readingFinished(); }});
    }
    return source;
}

// The override cursor set here is undone only by readingFinished, so the two calls must come in
// pairs.
void frmImport::readingStarted()
{
    // The busy cursor at once; the bar once the reading takes a moment.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A range of 0 to 0 shows a busy bar until readingProgress sets a real maximum.
    m_reading = new QProgressDialog(u"正在读取文件 '"_s + QDir::toNativeSeparators(sourcePath()) + u"'……"_s,
                                    QString(), 0, 0, this);
    m_reading->setWindowTitle(windowTitle());
    m_reading->setWindowModality(Qt::WindowModal);
    m_reading->setAutoReset(false);
    m_reading->setAutoClose(false);
    m_reading->setMinimumDuration(500);
    // Starts the dialog's clock: it shows itself when the reading takes longer.
    m_reading->setValue(0);
}

void frmImport::readingProgress(qint64 done, qint64 total)
{
    if (!m_reading)
        return;
    // Unknown totals show a busy bar; the dialog counts in int.
    const int scale = total > 1000000 ? int(total / 1000000 + 1) : 1;
    m_reading->setMaximum(int(total / scale));
    m_reading->setValue(int(std::min(done, total) / scale));
}

void frmImport::readingFinished()
{
    // Clearing the pointer makes later progress calls do nothing.
    delete m_reading;
    m_reading = nullptr;
    QApplication::restoreOverrideCursor();
}

void frmImport::comboDB_Click()
{
    const int at = ComboDB->currentIndex();
    // Skips the target side when the index is -1 or past the end of ComboExpDB, as happens while
    // that box is still empty during construction.
    if (ComboExpDB->count() > at && at >= 0) {
        ComboExpDB->setCurrentIndex(at);
        comboExpDB_Click();
    }
    lstTB->clear();
    File1->setPattern(kindFilePattern(ComboDB->currentText()));
    // Resets both markers so the next file or table click reloads even the same row.
    m_lastFileIndex = kNone;
    m_lastTableIndex = kNone;
    setBrowseAvailable(false);
}

void frmImport::drive1_Change(const QString &root)
{
    // The folder list stays where it is when it is on that volume already.
    if (!Dir1->path().startsWith(root))
        Dir1->setPath(root);
}

void frmImport::dir1_Change()
{
    File1->setFolder(Dir1->path());
    lstTB->clear();
    m_lastFileIndex = kNone;
}

void frmImport::file1_Click()
{
    const int at = File1->currentRow();
    // Clicking the row already loaded does nothing, which avoids reading the file again.
    if (at < 0 || at == m_lastFileIndex)
        return;
    m_lastFileIndex = at;
    m_lastTableIndex = kNone;
    lstTB->clear();
    lstFld->clear();
    setBrowseAvailable(false);
    const DbFileFormat format = dbFileFormat(sourcePath());
    // Access files go through openSource so a long read shows the progress dialog; each error it
    // reports is shown on its own.
    if (format == DbFileFormat::Jet3 || format == DbFileFormat::Jet4) {
        // An Access file through its reader; a refusal names the file.
        QList<DbError> errors;
        const auto tables = openSource()->tables(&errors);
        if (tables)
            lstTB->addItems(*tables);
        for (const DbError &e : errors)
            m_state.msg->critical(u"错误信息"_s, e.description);
    } else {
        listTables(sourcePath(), *m_state.msg, lstTB, Database::Foreign);
    }
    // Selects the first table and loads it, so the field list and browse tab are ready without
    // another click.
    if (lstTB->count() > 0) {
        lstTB->setCurrentRow(0);
        lstTB_Click();
    }
}

void frmImport::lstTB_Click()
{
    const int at = lstTB->currentRow();
    // The table already loaded is not read again.
    if (at < 0 || at == m_lastTableIndex)
        return;
    m_lastTableIndex = at;
    lstFld->clear();
    auto source = openSource();
    const QString table = lstTB->item(at)->text();
    QList<DbError> errors;
    const auto count = source->rowCount(table, &errors);
    // The count is tested for presence, not for zero, so an empty table still has its columns
    // read.
    const auto columns = count ? source->columns(table, &errors) : std::nullopt;
    if (!columns) {
        showEngineErrors(*m_state.msg, errors, Messenger::Critical, u"错误信息"_s);
        return;
    }
    labCount1->setText(u"记录数:"_s + QString::number(*count));
    labCount1->adjustSize();
    for (const QString &c : *columns)
        lstFld->addItem(c.toUpper());
    setBrowseAvailable(true);
}

void frmImport::comboExpDB_Click()
{
    lstExpTB->clear();
    lstExpFld->clear();
    listTables(targetPath(), *m_state.msg, lstExpTB);
}

void frmImport::lstExpTB_Click()
{
    const QString table = chosen(lstExpTB);
    if (table.isEmpty())
        return;
    // The target is only read here, so it is opened read-only.
    SqliteImportSource target(targetPath(), Database::ReadOnly);
    QList<DbError> errors;
    const auto count = target.rowCount(table, &errors);
    const auto columns = count ? target.columns(table, &errors) : std::nullopt;
    if (!columns) {
        showEngineErrors(*m_state.msg, errors, Messenger::Critical, u"错误信息"_s);
        return;
    }
    LabCount->setText(u"记录数:"_s + QString::number(*count));
    LabCount->adjustSize();
    lstExpFld->clear();
    for (const QString &c : *columns)
        lstExpFld->addItem(c.toUpper());
}

void frmImport::commNewTB_Click()
{
    Messenger &msg = *m_state.msg;
    const QString table = chosen(lstTB);
    if (table.isEmpty()) {
        msg.information(u"提示信息"_s, u"请选择数据表!"_s);
        return;
    }
    // A name made only of spaces counts as empty.
    if (txtFile->text().trimmed().isEmpty() || ComboExpDB->currentText().isEmpty()) {
        msg.information(u"提示信息"_s, u"请输入欲导出的数据库及数据表名!"_s);
        return;
    }
    auto source = openSource();
    QList<DbError> errors;
    FolderCopyReport memos;
    if (!importNewTable(m_state.folder, *source, table, ComboExpDB->currentText(), txtFile->text(), &errors,
                        &memos)) {
        showEngineErrors(msg, errors);
        return;
    }
    // Adds the new table to the target list so it can be chosen for appending without reloading
    // the list.
    lstExpTB->addItem(importTableName(txtFile->text()));
    if (!memos.skipped.isEmpty())
        msg.information(u"提示信息"_s, skippedEntriesText(memos.skipped));
    // The rows are in; only the memo files were not all copied, and the message says so.
    if (memos.stopped()) {
        msg.critical(u"错误信息"_s, notCopiedText(u"数据已导入"_s, memos));
        return;
    }
    msg.information(u"提示信息"_s, u"导出完成!"_s);
}

void frmImport::commAppendRec_Click()
{
    Messenger &msg = *m_state.msg;
    const QString target = chosen(lstExpTB);
    const QString table = chosen(lstTB);
    if (target.isEmpty() || table.isEmpty() || ComboExpDB->currentText().isEmpty()
        || ComboDB->currentText().isEmpty()) {
        msg.information(u"提示信息"_s, u"请正确选择数据表!"_s);
        return;
    }
    QStringList from, to;
    for (int i = 0; i < lstFld->count(); ++i)
        from.append(lstFld->item(i)->text());
    for (int i = 0; i < lstExpFld->count(); ++i)
        to.append(lstExpFld->item(i)->text());
    // Both lists hold upper-cased names, filled by lstTB_Click and lstExpTB_Click.
    if (!sameColumns(from, to)) {
        msg.critical(u"错误信息"_s, u"追加表与原始表字段不符!"_s);
        return;
    }
    // Shows the results tab with each grid cut back to its header row, and paints it before the
    // append starts.
    SSTab1->setCurrentIndex(1);
    for (RecordGrid *g : {Grid1, Grid2, Grid3})
        g->setRows(1);
    repaint();

    auto source = openSource();
    bool barShown = false;
    // The first call sets the range to 1 through total + 1 and shows the bar; later calls only
    // move it.
    const auto progress = [&](int done, int total) {
        if (!barShown) {
            Bar1->setRange(1, total + 1);
            Bar1->show();
            barShown = true;
        }
        Bar1->setValue(done);
    };
    const AppendResult r = appendRows(m_state.folder, *source, table, ComboExpDB->currentText(), target, progress);
    const auto fill = [](RecordGrid *grid, const QList<ReportRow> &rows) {
        grid->setRedraw(false);
        for (const ReportRow &row : rows)
            grid->addRow(QStringList{QString::number(grid->rows())} + row);
        grid->setRedraw(true);
    };
    // The grids are filled before the status is checked, so the report is shown whatever the
    // outcome.
    fill(Grid1, r.report.known);
    fill(Grid2, r.report.knownTarget);
    fill(Grid3, r.report.fresh);
    switch (r.status) {
    case AppendResult::NoRows:
        msg.show(Messenger::NoIcon, QString(), u"源数据表没有数据。"_s);
        return;
    case AppendResult::Failed:
        showEngineErrors(msg, r.errors);
        return;
    case AppendResult::Done:
        Bar1->hide();
        break;
    }
    // Skipped memo entries are reported before any memo error, which ends without the completion
    // message.
    if (!r.memos.skipped.isEmpty())
        msg.information(u"提示信息"_s, skippedEntriesText(r.memos.skipped));
    if (!r.memoError.isEmpty()) {
        msg.critical(u"错误信息"_s, r.memoError);
        return;
    }
    msg.show(Messenger::NoIcon, QString(), u"追加完成!"_s);
}

void frmImport::sstab1_Click(int tab)
{
    // An open editor is hidden before its grid is rebuilt.
    if (txtEdit->isOpen())
        txtEdit->hide();
    // Any tab choice clears the browse grid to its header row; only the browse tab refills it.
    Grid4->setRows(1);
    if (tab != 2)
        return;
    const QString file = sourcePath();
    const QString table = chosen(lstTB);
    if (file.isEmpty() || table.isEmpty())
        return;
    Grid4->setRedraw(false);
    QList<DbError> errors;
    // m_browsed is filled here and handed again to updateRows when the user saves edits.
    for (const BrowseRow &row : browseRows(*openSource(), table, ComboDB->currentText(), &m_browsed, &errors)) {
        Grid4->addRow(row.cells);
        // Rows that came with a record id keep it as the row key.
        if (row.rowid)
            Grid4->setRowKey(Grid4->rows() - 1, *row.rowid);
    }
    Grid4->setRedraw(true);
    // A file that cannot be read leaves the list empty without a word, except
    // one that was not closed cleanly: that is named, so that it never passes
    // for an empty table.
    for (const DbError &e : errors)
        if (e.number == DbErr::RecoveryNeeded)
            m_state.msg->critical(u"错误信息"_s, e.description);
}

QList<BrowseRow> frmImport::browsedRows() const
{
    QList<BrowseRow> rows;
    // Row 0 is the header and is skipped.
    for (int r = 1; r < Grid4->rows(); ++r) {
        const QVariant key = Grid4->rowKey(r);
        rows.append({Grid4->rowCells(r), key.isValid() ? std::optional<qint64>(key.toLongLong()) : std::nullopt});
    }
    return rows;
}

void frmImport::sortGrid4(int col)
{
    QList<BrowseRow> rows = browsedRows();
    const bool ascending = m_sortAscending;
    // A stable sort keeps rows with equal cells in their current order; direction comes from
    // m_sortAscending.
    std::stable_sort(rows.begin(), rows.end(), [col, ascending](const BrowseRow &a, const BrowseRow &b) {
        const int c = compareCells(a.cells.value(col), b.cells.value(col));
        return ascending ? c < 0 : c > 0;
    });
    // Each row's record goes with its cells.
    for (int r = 0; r < rows.size(); ++r) {
        Grid4->setRowCells(r + 1, rows.at(r).cells);
        Grid4->setRowKey(r + 1, rows.at(r).rowid ? QVariant(*rows.at(r).rowid) : QVariant());
    }
}

void frmImport::grid4_Click(int row, int col, bool header)
{
    // The direction flips on every click, cell clicks included, so a header click sorts opposite
    // to the sort before it only if no cell was clicked in between.
    m_sortAscending = !m_sortAscending;
    if (header) {
        sortGrid4(col);
        // Keeps a data row current after sorting, never the header row.
        if (Grid4->rows() > 1) {
            row = std::max(Grid4->row(), 1);
            Grid4->setCurrentCell(row, col);
        }
    }
    // The first two columns are never opened for editing, nor is the header row.
    if (col >= 2 && SSCheck2->isChecked() && row >= 1 && row < Grid4->rows())
        txtEdit->openAt(row, col);
}

void frmImport::commUpdate_Click()
{
    // The open editor is closed first so the grid holds its cells before they are read.
    if (txtEdit->isOpen())
        txtEdit->closeEditor();
    QList<DbError> errors;
    // Sends every browsed row with its key, together with m_browsed from the last load, to be
    // written back to the source table.
    if (!updateRows(sourcePath(), chosen(lstTB), ComboDB->currentText(), browsedRows(), &m_browsed, &errors)) {
        showEngineErrors(*m_state.msg, errors, Messenger::Critical, u"错误信息"_s);
        return;
    }
    m_state.msg->show(Messenger::NoIcon, QString(), u"更新完成!"_s);
}
