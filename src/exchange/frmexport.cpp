/*
 * Builds the modal window that copies chosen columns of a table in a kind database into a table of
 * a database file picked from a folder. Choosing a kind reloads the source table list and moves
 * the disabled target-kind box to the same index, which also sets the file pattern of the target
 * file list. Clicking a source table fills the visible field list with display names and the
 * hidden lstFldFN with the real column names, row for row. The drive, folder and file lists pick
 * the target file, whose tables fill LstExpTB. commNewDB_Click gathers all of this into an
 * ExportJob for exportTable.
 */
#include "exchange/frmexport.h"

#include "data/appstate.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "data/settings.h"
#include "exchange/exportcore.h"
#include "exchange/importcore.h"
#include "exchange/importsource.h"
#include "shell/launchers.h"
#include "widgets/folderlists.h"
#include "widgets/listfill.h"
#include "exchange/exchangecontrols.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

// The maintenance window's key commExport shows the window modally, owned by it.
static const LauncherRegistration reg{u"frmDBM/commExport"_s, [](AppState &s, QWidget *owner) {
                                          // The window lives on the stack and exec blocks until it
                                          // is closed, so each launch gets a fresh window with
                                          // freshly loaded lists.
                                          frmExport w(s, owner);
                                          w.exec();
                                      }};

namespace {

// Navy is used for every caption and count label; maroon only for the select-all caption.
const QString kNavy = u"#000080"_s;
const QString kMaroon = u"#800000"_s;

} // namespace

frmExport::frmExport(AppState &state, QWidget *owner)
    : NoEscapeDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
{
    setObjectName(u"frmExport"_s);
    setWindowTitle(u"数据导出"_s);
    setModal(true);
    setFont(songTi(9));
    // 6735 x 5610 twips is the inside of the window: the button frame ends at 5604.
    setFixedSize(twips::toX(this, 6735), twips::toY(this, 5610));

    // Positions are in twips relative to the frame that holds each control, converted to pixels by
    // twips::place.
    SSFrame1 = sunkenFrame(this, 48, 24, 6636, 2388);
    Label1 = colouredLabel(u"数据库类型:"_s, kNavy, SSFrame1, 96, 312);
    ComboDB = new QComboBox(SSFrame1);
    twips::place(ComboDB, 72, 528, 2124, 276);
    labCount1 = colouredLabel(QString(), kNavy, SSFrame1, 696, 1536);
    labCount1->setMinimumWidth(twips::toX(this, 1200));
    Label3_0 = colouredLabel(u"数据表选择:"_s, kNavy, SSFrame1, 2256, 312);
    lstTB = new QListWidget(SSFrame1);
    twips::place(lstTB, 2208, 528, 1812, 1740);
    Label3_1 = colouredLabel(u"字段选择:"_s, kNavy, SSFrame1, 4056, 312);
    lstFld = new QListWidget(SSFrame1);
    // Several fields can be picked at once, but the select-all box takes all columns whenever it
    // is checked.
    lstFld->setSelectionMode(QAbstractItemView::ExtendedSelection);
    twips::place(lstFld, 4056, 528, 1860, 1740);
    Label6 = colouredLabel(u"全选"_s, kMaroon, SSFrame1, 6210, 810);
    Check1 = new QCheckBox(SSFrame1);
    twips::place(Check1, 6195, 1032, 270, 204);
    Check1->setChecked(true);
    // Holds the real column names in the same rows as lstFld, which shows display names; export
    // reads names from here by lstFld's row index, so both lists must be filled and cleared
    // together.
    lstFldFN = new QListWidget(SSFrame1);
    lstFldFN->hide();

    SSFrame2 = sunkenFrame(this, 48, 2400, 6636, 2628);
    Label5 = colouredLabel(u"数据库类型:"_s, kNavy, SSFrame2, 72, 384);
    ComboExpDB = new QComboBox(SSFrame2);
    // The target kind is never picked by hand: comboDB_Click moves it to the source kind's index.
    ComboExpDB->setEnabled(false);
    twips::place(ComboExpDB, 1056, 360, 1836, 276);
    Drive1 = new DriveList(m_state.msg, SSFrame2);
    twips::place(Drive1, 48, 720, 2844, 276);
    Dir1 = new FolderList(SSFrame2);
    twips::place(Dir1, 48, 1032, 2844, 1500);
    Label4 = colouredLabel(u"导出数据库:"_s, kNavy, SSFrame2, 3336, 480);
    txtDB = new QLineEdit(SSFrame2);
    twips::place(txtDB, 2928, 720, 1740, 276);
    File1 = new FileList(SSFrame2);
    twips::place(File1, 2928, 1032, 1764, 1170);
    LabCount = colouredLabel(QString(), kNavy, SSFrame2, 4944, 192);
    LabCount->setMinimumWidth(twips::toX(this, 1500));
    Label2 = colouredLabel(u"导出数据表:"_s, kNavy, SSFrame2, 4992, 480);
    txtTB = new QLineEdit(SSFrame2);
    twips::place(txtTB, 4728, 720, 1812, 276);
    LstExpTB = new QListWidget(SSFrame2);
    twips::place(LstExpTB, 4728, 1032, 1812, 1140);

    SSFrame3 = sunkenFrame(this, 1248, 4968, 5124, 636);
    commNewDB = new QPushButton(u"导出(&P)"_s, SSFrame3);
    twips::place(commNewDB, 1392, 168, 1068, 396);
    commAbort = new QPushButton(u"退出(&A)"_s, SSFrame3);
    twips::place(commAbort, 3072, 168, 1068, 396);
    for (QPushButton *b : {commNewDB, commAbort})
        b->setAutoDefault(false);

    connect(ComboDB, &QComboBox::activated, this, [this] { comboDB_Click(); });
    connect(lstTB, &QListWidget::itemClicked, this, [this] { lstTB_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { check1_Click(); });
    connect(Drive1, &DriveList::driveChanged, this, &frmExport::drive1_Change);
    connect(Dir1, &FolderList::pathChanged, this, [this] { dir1_Change(); });
    connect(File1, &QListWidget::itemClicked, this, [this] { file1_Click(); });
    // A typed file name no longer matches the tables listed, so that list is emptied; with it
    // empty, commNewDB_Click finds no name clash and creates the table without asking.
    connect(txtDB, &QLineEdit::textChanged, LstExpTB, &QListWidget::clear);
    connect(LstExpTB, &QListWidget::itemClicked, this, [this] { lstExpTB_Click(); });
    connect(commNewDB, &QPushButton::clicked, this, &frmExport::commNewDB_Click);
    connect(commAbort, &QPushButton::clicked, this, &frmExport::reject);

    // Load.
    setWindowFonts(this, songTi(9));
    // Both boxes are filled by the same function, so an index in one names the same kind in the
    // other, which comboDB_Click relies on.
    fillKindList(ComboDB);
    fillKindList(ComboExpDB);
    ComboDB->setCurrentIndex(0);
    ComboExpDB->setCurrentIndex(0);
    comboDB_Click();
    const QString database = m_state.folder.filePath(u"database"_s);
    Drive1->setDriveOf(database);
    Dir1->setPath(database);
    // This replaces the kind's pattern set by comboDB_Click above, so at first the files shown
    // match xlss*.mdb until another kind is chosen.
    File1->setPattern(u"xlss*.mdb"_s);
}

QString frmExport::getExp(const QString &text) const
{
    // Uses the target kind, not the source kind, to turn the typed name into a file name.
    return ::getExp(ComboExpDB->currentText(), text);
}

QString frmExport::sourcePath() const
{
    // The source is always the kind's own database file in the workspace folder.
    return kindDbPath(m_state.folder, getDBFile(ComboDB->currentText()));
}

void frmExport::comboDB_Click()
{
    lstTB->clear();
    lstFld->clear();
    lstFldFN->clear();
    ComboExpDB->setCurrentIndex(ComboDB->currentIndex());
    LstExpTB->clear();
    // The file list's pattern changes next, so any file picked before no longer applies.
    File1->setCurrentItem(nullptr);
    File1->setPattern(kindFilePattern(ComboExpDB->currentText()));
    listTables(sourcePath(), *m_state.msg, lstTB);
}

void frmExport::lstTB_Click()
{
    const QListWidgetItem *item = lstTB->currentItem();
    if (!item)
        return;
    lstFld->clear();
    lstFldFN->clear();
    const QString kind = ComboDB->currentText();
    // Proposes target file and table names from the kind and the table; the user may overwrite
    // both.
    const ExportNames names = defaultExportNames(kind, item->text());
    txtDB->setText(names.file);
    txtTB->setText(names.table);
    SqliteImportSource source(sourcePath(), Database::ReadOnly);
    QList<DbError> errors;
    const auto count = source.rowCount(item->text(), &errors);
    // Columns are read only when the row count was read; a table with zero rows still has a count
    // of 0 and gets its columns. A failure in either step leaves the field lists empty and shows
    // the collected errors.
    const auto columns = count ? source.columns(item->text(), &errors) : std::nullopt;
    if (!columns) {
        showEngineErrors(*m_state.msg, errors, Messenger::Critical, u"错误信息"_s);
        return;
    }
    labCount1->setText(u"记录数:"_s + QString::number(*count));
    labCount1->adjustSize();
    for (const QString &c : *columns) {
        // The display name is item 3 of the ini entry for this kind and column, in upper case; the
        // real name goes to lstFldFN at the same row.
        lstFld->addItem(getItem(readIni(m_state.folder, wzdIni(), kind, c), 3).toUpper());
        lstFldFN->addItem(c);
    }
    // New items start unselected, so the select-all state is applied to them again.
    check1_Click();
}

void frmExport::check1_Click()
{
    const bool all = Check1->isChecked();
    for (int i = 0; i < lstFld->count(); ++i)
        lstFld->item(i)->setSelected(all);
}

void frmExport::drive1_Change(const QString &root)
{
    // A folder already on the chosen volume is kept rather than reset to the volume's root.
    if (!Dir1->path().startsWith(root))
        Dir1->setPath(root);
}

void frmExport::dir1_Change()
{
    File1->setFolder(Dir1->path());
    LstExpTB->clear();
}

void frmExport::file1_Click()
{
    const QString name = File1->fileName();
    if (name.isEmpty())
        return;
    txtDB->setText(name);
    LstExpTB->clear();
    const QString path = addSlash(Dir1->path()) + name;
    // readModeFor decides how the picked file is opened before its tables are listed.
    listTables(path, *m_state.msg, LstExpTB, readModeFor(m_state.folder, path));
}

void frmExport::lstExpTB_Click()
{
    const QListWidgetItem *item = LstExpTB->currentItem();
    if (!item)
        return;
    // The path is built from the typed name through getExp, so it follows txtDB even after the
    // user edits it.
    const QString path = addSlash(Dir1->path()) + getExp(txtDB->text());
    SqliteImportSource target(path, readModeFor(m_state.folder, path));
    QList<DbError> errors;
    const auto count = target.rowCount(item->text(), &errors);
    if (!count) {
        // The window stays as it was; the reason is shown.
        showEngineErrors(*m_state.msg, errors, Messenger::Critical, u"错误信息"_s);
        return;
    }
    LabCount->setText(u"记录数:"_s + QString::number(*count));
    LabCount->adjustSize();
    // Taking the clicked name as the target table makes the export meet that name in LstExpTB and
    // ask whether to append.
    txtTB->setText(item->text());
}

void frmExport::commNewDB_Click()
{
    Messenger &msg = *m_state.msg;
    const QListWidgetItem *source = lstTB->currentItem();
    // Nothing happens unless a source table is both current and selected.
    if (!source || !source->isSelected())
        return;
    if (txtDB->text().isEmpty() || txtTB->text().isEmpty()) {
        msg.show(Messenger::NoIcon, u"提示信息"_s, u"请输入数据库名及数据表名"_s);
        return;
    }
    // The completed name is written back so the user sees the file name that will actually be
    // written.
    txtDB->setText(completeExportName(ComboDB->currentText(), txtDB->text()));
    const QString target = addSlash(Dir1->path()) + getExp(txtDB->text());

    ExportJob job;
    job.sourcePath = sourcePath();
    job.sourceTable = source->text();
    job.targetPath = target;
    job.targetTable = txtTB->text();
    // Appending is offered only when the target table name appears in LstExpTB; a No answer
    // cancels the whole export.
    for (int i = 0; i < LstExpTB->count(); ++i) {
        if (LstExpTB->item(i)->text() != job.targetTable)
            continue;
        if (!msg.askYesNo(u"提示信息"_s, u"表"_s + job.targetTable + u"已经存在,要追加吗?"_s))
            return;
        job.append = true;
        break;
    }
    // With select-all checked every column goes; otherwise only the selected rows, named from the
    // hidden list at the same row.
    for (int i = 0; i < lstFld->count(); ++i)
        if (Check1->isChecked() || lstFld->item(i)->isSelected())
            job.columns.append(lstFldFN->item(i)->text());

    QList<DbError> errors;
    if (!exportTable(job, &errors)) {
        showEngineErrors(msg, errors);
        return;
    }
    msg.show(Messenger::NoIcon, QString(), u"成功导出"_s);
    // Refreshes the file list so that a newly created target file shows up.
    File1->refresh();
}
