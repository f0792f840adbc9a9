/*
 * Sets one column of a picked table to one value in every row where a condition column holds a
 * chosen value. A pick through commSelectDb_Click fills the two caption combos and the hidden
 * ComboFN with column names in one order, so an index in ComboField or ComboField1 names the
 * column at the same index of ComboFN. Choosing a condition column loads its distinct values into
 * ComboValue. Choosing a value or a target column loads the target column's values among the
 * matching rows into ComboValue1. commOK_Click hands the chosen names and texts to batchUpdate,
 * which works on the file by its path.
 */
#include "querywindows/frmpcl.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "data/settings.h"
#include "data/textutil.h"
#include "query/batchedit.h"
#include "shell/launchers.h"
#include "shell/picker.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace query;

// The maintenance window's key commXG shows the window modally, owned by it.
static const LauncherRegistration reg{u"frmDBM/commXG"_s, [](AppState &s, QWidget *owner) {
                                          // The dialog lives on the stack, so exec blocks until it
                                          // closes and it is destroyed right after.
                                          frmPCL w(s, owner);
                                          w.exec();
                                      }};

frmPCL::frmPCL(AppState &state, QWidget *owner)
    : NoEscapeDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
{
    setObjectName(u"frmPCL"_s);
    setWindowTitle(u"批修改数据"_s);
    setModal(true);
    // 5880 x 3315 twips is the inside of the window: the buttons' row ends at 3195.
    setFixedSize(twips::toX(this, 5880), twips::toY(this, 3315));

    const QString frameStyle = u"QGroupBox { color: #000080; }"_s;
    Frame1 = new QGroupBox(u"选择查询记录字段"_s, this);
    Frame1->setStyleSheet(frameStyle);
    twips::place(Frame1, 90, 60, 5715, 1155);
    ComboField = new QComboBox(Frame1);
    twips::place(ComboField, 180, 300, 5415, 330);
    ComboValue = new QComboBox(Frame1);
    twips::place(ComboValue, 180, 720, 5415, 330);
    Frame2 = new QGroupBox(u"选择修改字段"_s, this);
    Frame2->setStyleSheet(frameStyle);
    twips::place(Frame2, 90, 1350, 5715, 1155);
    ComboField1 = new QComboBox(Frame2);
    twips::place(ComboField1, 180, 300, 4935, 330);
    ComboValue1 = new QComboBox(Frame2);
    // Editable with NoInsert: a newly typed value is not added to the list, but currentText still
    // carries it to batchUpdate as the value to write.
    ComboValue1->setEditable(true);
    ComboValue1->setInsertPolicy(QComboBox::NoInsert);
    twips::place(ComboValue1, 180, 720, 4935, 330);
    ComboFN = new QComboBox(this);
    // Never shown: it holds the real column names, index for index with the captions in ComboField
    // and ComboField1.
    ComboFN->hide();
    commSelectDb = new QPushButton(u"选择数据库(&Select DB)"_s, this);
    twips::place(commSelectDb, 60, 2640, 2715, 555);
    commOK = new QPushButton(u"更新(&Update)"_s, this);
    twips::place(commOK, 2820, 2640, 1485, 555);
    commExit = new QPushButton(u"退出(&Exit)"_s, this);
    twips::place(commExit, 4350, 2640, 1485, 555);
    // With autoDefault off, Enter does not click whichever button holds the focus.
    for (QPushButton *b : {commSelectDb, commOK, commExit})
        b->setAutoDefault(false);
    // Both frames stay disabled until a table has been picked.
    Frame1->setEnabled(false);
    Frame2->setEnabled(false);
    setWindowFonts(this, songTi(10.5));

    connect(commSelectDb, &QPushButton::clicked, this, &frmPCL::commSelectDb_Click);
    // activated fires only on the user's choice, not on setCurrentIndex, so the fill steps below
    // call the handlers themselves.
    connect(ComboField, &QComboBox::activated, this, [this] { comboField_Click(); });
    connect(ComboField1, &QComboBox::activated, this, [this] { newValues_Click(); });
    connect(ComboValue, &QComboBox::activated, this, [this] { newValues_Click(); });
    connect(commOK, &QPushButton::clicked, this, &frmPCL::commOK_Click);
    connect(commExit, &QPushButton::clicked, this, &frmPCL::reject);
}

QString frmPCL::dbPath() const
{
    return kindDbPath(m_state);
}

void frmPCL::commSelectDb_Click()
{
    // A cancelled pick leaves the window as it was.
    if (!pickTable(m_state, callBatchEdit, this))
        return;
    m_picked = true;
    Frame1->setEnabled(true);
    Frame2->setEnabled(true);
    ComboField->clear();
    ComboField1->clear();
    ComboFN->clear();
    ComboValue->clear();
    ComboValue1->clear();
    Database db;
    // If the file does not open, the combos stay empty and no message is shown.
    if (db.open(dbPath(), Database::ReadOnly)) {
        for (const BatchColumn &c : batchColumns(db, m_state.gTable)) {
            // The caption is item 3 of the column's entry under the kind's section, read through
            // wzdIni(); the real name goes to ComboFN at the same index.
            const QString caption = getItem(readIni(m_state.folder, wzdIni(), m_state.gDBKind, c.name), 3);
            ComboField->addItem(caption);
            ComboField1->addItem(caption);
            ComboFN->addItem(c.name);
        }
    }
    db.close();
    // A table without columns leaves the value lists empty, and commOK_Click then does nothing.
    if (ComboField->count() > 0) {
        ComboField->setCurrentIndex(0);
        comboField_Click();
    }
}

void frmPCL::comboField_Click()
{
    ComboValue->clear();
    ComboValue1->clear();
    const int i = ComboField->currentIndex();
    if (i < 0)
        return;
    // The target column follows the condition column by default, and ComboFN is kept at the same
    // index.
    ComboFN->setCurrentIndex(i);
    ComboField1->setCurrentIndex(i);
    Database db;
    QList<DbError> errors;
    if (!db.open(dbPath(), Database::ReadOnly)) {
        showEngineErrors(*m_state.msg, db.errors());
        return;
    }
    const auto values = batchValues(db, m_state.gTable, ComboFN->itemText(i), &errors);
    db.close();
    if (!values) {
        showEngineErrors(*m_state.msg, errors);
        return;
    }
    // With no values, ComboValue stays empty, so newValues_Click and commOK_Click both return
    // early.
    if (values->isEmpty())
        return;
    ComboValue->addItems(*values);
    ComboValue->setCurrentIndex(0);
    newValues_Click();
}

void frmPCL::newValues_Click()
{
    ComboValue1->clear();
    const int where = ComboField->currentIndex();
    const int column = ComboField1->currentIndex();
    // A combo without a current entry means there is nothing to narrow by yet.
    if (where < 0 || column < 0 || ComboValue->currentIndex() < 0)
        return;
    Database db;
    // Open and statement failures here are silent: ComboValue1 just stays empty and can still be
    // typed into.
    if (!db.open(dbPath(), Database::ReadOnly))
        return;
    QList<DbError> errors;
    const auto values = batchValuesWhere(db, m_state.gTable, ComboFN->itemText(column), ComboFN->itemText(where),
                                         ComboValue->currentText(), &errors);
    if (!values || values->isEmpty())
        return;
    ComboValue1->addItems(*values);
    ComboValue1->setCurrentIndex(0);
}

void frmPCL::commOK_Click()
{
    // Nothing to update before a table is picked and a condition value chosen.
    const int where = ComboField->currentIndex();
    const int column = ComboField1->currentIndex();
    // m_picked keeps the update from running on combos that were never filled through a pick.
    if (!m_picked || where < 0 || column < 0 || ComboValue->currentIndex() < 0)
        return;
    const BatchUpdateResult r = batchUpdate(dbPath(), m_state.gTable, ComboFN->itemText(where),
                                            ComboValue->currentText(), ComboFN->itemText(column),
                                            ComboValue1->currentText());
    // A refused date or number is reported with the input-error letters R and N, and nothing is
    // written.
    if (r.refusal == BatchRefusal::Date) {
        showInputError(*m_state.msg, u"R"_s);
        return;
    }
    if (r.refusal == BatchRefusal::Number) {
        showInputError(*m_state.msg, u"N"_s);
        return;
    }
    if (!r.ok) {
        showEngineErrors(*m_state.msg, r.errors);
        return;
    }
    // Shown only when batchUpdate reports success.
    m_state.msg->show(Messenger::NoIcon, QString(), u"处理完成!"_s);
}
