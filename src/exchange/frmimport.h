#pragma once

#include "exchange/browsecore.h"
#include "widgets/noescapedialog.h"

#include <QList>
#include <QString>

#include <chrono>
#include <memory>

struct AppState;
class CellEditor;
class DriveList;
class FileList;
class FolderList;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class ImportSource;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QProgressDialog;
class QPushButton;
class QTabWidget;
class RecordGrid;

// "外部数据导入": brings the rows of a handed-in file into a kind database
// as a new "HZ_" table or appended to a table of the same columns (with the
// report on the second tab), copies the memo files, and browses and corrects
// the chosen source table on the third tab. It reads and changes no selection.
class frmImport : public NoEscapeDialog
{
    Q_OBJECT

public:
    frmImport(AppState &state, QWidget *owner = nullptr);

    // The handlers, callable from tests.
    void comboDB_Click();
    void drive1_Change(const QString &root);
    void dir1_Change();
    void file1_Click();
    void lstTB_Click();
    void comboExpDB_Click();
    void lstExpTB_Click();
    void commNewTB_Click();
    void commAppendRec_Click();
    void sstab1_Click(int tab);
    void grid4_Click(int row, int col, bool header);
    void commUpdate_Click();

    bool browseAvailable() const;
    int lastFileIndex() const { return m_lastFileIndex; }
    int lastTableIndex() const { return m_lastTableIndex; }
    bool sortAscending() const { return m_sortAscending; }

    // How long an Access file's reader may go without progress before the
    // file is refused as damaged (tests shorten it).
    std::chrono::milliseconds readerStallTimeout;

    QTabWidget *SSTab1 = nullptr;
    // Options tab.
    QFrame *SSFrame1 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboDB = nullptr;
    QLabel *labCount1 = nullptr;
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    QLabel *Label3_1 = nullptr;
    FileList *File1 = nullptr;
    QLabel *Label3_0 = nullptr;
    QListWidget *lstTB = nullptr;
    QListWidget *lstFld = nullptr;
    QFrame *SSFrame2 = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *ComboExpDB = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtFile = nullptr;
    QLabel *LabCount = nullptr;
    QLabel *Label4 = nullptr;
    QListWidget *lstExpTB = nullptr;
    QListWidget *lstExpFld = nullptr;
    QFrame *SSFrame3 = nullptr;
    QPushButton *commNewTB = nullptr;
    QPushButton *commAppendRec = nullptr;
    QPushButton *commAbort = nullptr;
    // Results tab.
    QLabel *Label6_0 = nullptr;
    QLabel *Label7_0 = nullptr;
    RecordGrid *Grid1 = nullptr;
    QLabel *Label7_1 = nullptr;
    RecordGrid *Grid2 = nullptr;
    QLabel *Label6_1 = nullptr;
    RecordGrid *Grid3 = nullptr;
    QProgressBar *Bar1 = nullptr;
    // Browse tab.
    RecordGrid *Grid4 = nullptr;
    CellEditor *txtEdit = nullptr;
    QCheckBox *SSCheck2 = nullptr;
    QPushButton *commUpdate = nullptr;

private:
    QString sourcePath() const;
    QString targetPath() const;
    QString chosen(const QListWidget *list) const;
    void setBrowseAvailable(bool on);
    void sortGrid4(int col);
    // The reader of the chosen file; an Access file's shows its reading in the window.
    std::unique_ptr<ImportSource> openSource();
    void readingStarted();
    void readingProgress(qint64 done, qint64 total);
    void readingFinished();
    // The browse rows as the grid holds them, each with its record.
    QList<BrowseRow> browsedRows() const;

    AppState &m_state;
    int m_lastFileIndex = 999;
    int m_lastTableIndex = 999;
    bool m_sortAscending = false;
    // The source file as the browse list was read from it, and as 更新 left it.
    FileStamp m_browsed;
    QProgressDialog *m_reading = nullptr;
};
