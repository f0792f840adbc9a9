#include "shell/frmsetdefaultdb.h"

#include "data/appstate.h"
#include "data/defaultselection.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "data/settings.h"
#include "shell/frmmain.h"
#include "shell/mdiform1.h"
#include "widgets/listfill.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSetDefaultDB::frmSetDefaultDB(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint)
    , m_state(state)
{
    setObjectName(u"frmSetDefaultDB"_s);
    setWindowTitle(u"选择数据库"_s);

    auto *defaultLabel = new QLabel(u"当前默认的库为："_s, this);
    labDB = new QLabel(this);
    labDB->setObjectName(u"labDB"_s);
    labDB->setStyleSheet(u"color: #000080;"_s);

    auto *kindLabel = new QLabel(u"选择数据库："_s, this);
    comboDB = new QLineEdit(this);
    comboDB->setObjectName(u"comboDB"_s);
    comboDBList = new QListWidget(this);
    comboDBList->setObjectName(u"comboDBList"_s);

    auto *tableLabel = new QLabel(u"选择表："_s, this);
    lstTB = new QListWidget(this);
    lstTB->setObjectName(u"lstTB"_s);

    commOK = new QPushButton(u"确认(&O)"_s, this);
    commOK->setObjectName(u"commOK"_s);
    commOK->setAutoDefault(false);
    commAbort = new QPushButton(u"退出(&E)"_s, this);
    commAbort->setObjectName(u"commAbort"_s);
    commAbort->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(defaultLabel);
    top->addWidget(labDB, 1);

    auto *kindColumn = new QVBoxLayout;
    kindColumn->setSpacing(0);
    kindColumn->addWidget(kindLabel);
    kindColumn->addSpacing(3);
    kindColumn->addWidget(comboDB);
    kindColumn->addWidget(comboDBList, 1);

    auto *tableColumn = new QVBoxLayout;
    tableColumn->setSpacing(0);
    tableColumn->addWidget(tableLabel);
    tableColumn->addSpacing(3);
    tableColumn->addWidget(lstTB, 1);

    auto *lists = new QHBoxLayout;
    lists->addLayout(kindColumn, 3);
    lists->addLayout(tableColumn, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(commOK);
    buttons->addWidget(commAbort);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // A kind chosen in the list, by mouse or keys, runs the kind change once;
    // a click on the kind already shown changes nothing.
    connect(comboDBList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (comboDB->text() != item->text())
            comboDB_Click(comboDBList->row(item));
    });
    connect(comboDBList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && comboDB->text() != comboDBList->item(row)->text())
            comboDB_Click(row);
    });
    connect(lstTB, &QListWidget::itemSelectionChanged, this, &frmSetDefaultDB::lstTB_Click);
    connect(commOK, &QPushButton::clicked, this, &frmSetDefaultDB::commOK_Click);
    connect(commAbort, &QPushButton::clicked, this, &frmSetDefaultDB::commAbort_Click);

    // Load: the six kinds, the window's font, the first kind chosen, the default named.
    fillKindList(comboDBList);
    setWindowFonts(this, songTi(9));
    // The design size, grown only where the fonts of this machine need more room.
    // The kind list shows all its kinds at once: its rows are as high as the style draws them.
    int kindRows = 0;
    for (int row = 0; row < comboDBList->count(); ++row)
        kindRows += comboDBList->sizeHintForRow(row) + 2 * comboDBList->spacing();
    comboDBList->setMinimumSize(0, kindRows + 2 * comboDBList->frameWidth());
    lstTB->setMinimumSize(0, 0);
    layout->activate();
    setFixedSize(twips::clientSize(this, 4860, 3090).expandedTo(layout->totalMinimumSize()));
    comboDB_Click(0);
    labDB->setText(u"["_s + readDefaultSelection(m_state.folder).kindName + u"]."_s + m_state.gTable);
}

bool frmSetDefaultDB::isPickerMode() const
{
    return m_state.gCallMode >= callOutput && m_state.gCallMode <= callCheck;
}

void frmSetDefaultDB::comboDB_Click(int row)
{
    if (row < 0 || row >= comboDBList->count())
        return;
    {
        const QSignalBlocker block(comboDBList);
        comboDBList->setCurrentRow(row);
    }
    comboDB->setText(comboDBList->item(row)->text());
    lstTB->clear();
    commOK->setEnabled(false);
    listTables(kindDbPath(m_state.folder, getDBFile(comboDB->text())), *m_state.msg, lstTB);
}

void frmSetDefaultDB::lstTB_Click()
{
    commOK->setEnabled(!lstTB->selectedItems().isEmpty());
}

void frmSetDefaultDB::commOK_Click()
{
    const QList<QListWidgetItem *> selected = lstTB->selectedItems();
    if (selected.isEmpty())
        return;
    const QString kindName = comboDB->text();
    const DefaultSelection selection{getDBFile(kindName), kindName, selected.first()->text(), true};
    // A table the default cannot hold (a comma in its name would come back as
    // another table) is refused before anything changes.
    if (!isPickerMode()) {
        const QString refusal = defaultSelectionRefusal(selection);
        if (!refusal.isEmpty()) {
            showDbErrors(*m_state.msg, {{DbErr::InvalidArgument, refusal}});
            return;
        }
    }
    m_kindName = kindName;
    m_state.gDBKind = m_kindName;
    m_state.gDBFile = selection.dbFile;
    m_state.gTable = selection.table;
    m_state.gPickResult = pickOK;

    if (isPickerMode()) {
        accept();
        return;
    }

    const bool saved = writeDefaultSelection(m_state.folder, selection);
    if (!saved)
        m_state.msg->critical(u"错误信息"_s, u"不能写入设置文件 '"_s
                                                 + QDir::toNativeSeparators(m_state.folder.filePath(wzdIni()))
                                                 + u"'：所选的数据库和表只在本次运行中有效。"_s);
    accept();
    openWorkspace(m_kindName, saved);
}

void frmSetDefaultDB::openWorkspace(const QString &kindName, bool defaultSaved)
{
    // A default the settings file could not take still holds for this run.
    std::optional<MDIForm1::DefaultEntries> unsaved;
    if (!defaultSaved)
        unsaved = MDIForm1::DefaultEntries{m_state.gDBFile + u","_s + kindName + u","_s, m_state.gTable + u","_s};
    MDIForm1 *workspace = MDIForm1::find();
    if (const DegreeKind *kind = kindByDbName(kindName)) {
        m_state.gKind = qint16(kind->number);
        if (!workspace)
            workspace = new MDIForm1(m_state, nullptr, unsaved);   // deletes itself when closed
        workspace->setReviewListShown(kind->number % 2 == 0);
    }
    if (!workspace)
        workspace = new MDIForm1(m_state, nullptr, unsaved);
    workspace->showMaximized();
    workspace->raise();
    workspace->activateWindow();
}

void frmSetDefaultDB::commAbort_Click()
{
    frmMain::restoreWindowState();
    m_state.gPickResult = pickCancel;
    QDialog::reject();
}

void frmSetDefaultDB::reject()
{
    commAbort_Click();
}
