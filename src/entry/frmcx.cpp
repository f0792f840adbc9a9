#include "entry/frmcx.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "data/records.h"
#include "entry/entrywindow.h"
#include "entry/entrywindows.h"
#include "query/columnsearch.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

frmCX::frmCX(AppState &state, QWidget *owner)
    : NoEscapeDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                | Qt::WindowTitleHint)
    , m_state(state)
{
    setObjectName(u"frmCX"_s);
    setWindowTitle(u"查询"_s);
    setModal(true);
    setFixedSize(twips::clientSize(this, 4095, 3060));

    // A frame without caption holds the two lists.
    SSFrame1 = new QFrame(this);
    SSFrame1->setObjectName(u"SSFrame1"_s);
    SSFrame1->setFrameShape(QFrame::Box);
    SSFrame1->setFrameShadow(QFrame::Sunken);
    twips::place(SSFrame1, 120, 60, 3765, 1890);

    Label1 = new QLabel(u"操作符："_s, SSFrame1);
    Label1->setObjectName(u"Label1"_s);
    twips::place(Label1, 240, 180, 3255, 255);
    ComboOperate = new QComboBox(SSFrame1);
    ComboOperate->setObjectName(u"ComboOperate"_s);
    twips::place(ComboOperate, 240, 450, 3255, 330);

    Label2 = new QLabel(u"可能的值列表："_s, SSFrame1);
    Label2->setObjectName(u"Label2"_s);
    twips::place(Label2, 240, 990, 3255, 255);
    ComboValue = new QComboBox(SSFrame1);
    ComboValue->setObjectName(u"ComboValue"_s);
    ComboValue->setEditable(true);
    // What is typed is used as typed: never completed to an item, never added to the list.
    ComboValue->setCompleter(nullptr);
    ComboValue->setInsertPolicy(QComboBox::NoInsert);
    twips::place(ComboValue, 240, 1260, 3255, 330);

    for (QLabel *l : {Label1, Label2}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
        l->setPalette(pal);
    }

    commRun = new QPushButton(u"执行(&R)"_s, this);
    commRun->setObjectName(u"commRun"_s);
    twips::place(commRun, 720, 2085, 1095, 375);
    commQuit = new QPushButton(u"退出(&E)"_s, this);
    commQuit->setObjectName(u"commQuit"_s);
    twips::place(commQuit, 2190, 2085, 1095, 375);
    for (QPushButton *b : {commRun, commQuit})
        b->setAutoDefault(false);

    connect(commRun, &QPushButton::clicked, this, &frmCX::commRun_Click);
    connect(commQuit, &QPushButton::clicked, this, &frmCX::commQuit_Click);

    load();
}

void frmCX::showEvent(QShowEvent *event)
{
    // Centred on its owner (on the screen without one).
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->frameGeometry()
                             : (screen() ? screen()->availableGeometry() : QRect());
    if (!area.isNull())
        move(area.center() - rect().center());
    QDialog::showEvent(event);
}

void frmCX::load()
{
    setWindowFonts(this, songTi(9));

    Database db;
    const QString path = kindDbPath(m_state);
    if (!path.isEmpty() && db.open(path, Database::ReadOnly)) {
        // Sorted once, filled in one go.
        if (const auto values = query::distinctColumnValues(db, m_state.gTable, m_state.gQueryField)) {
            ComboValue->addItems(*values);
            m_columnFound = true;
        }
    }
    ComboValue->setCurrentIndex(-1);
    ComboValue->setEditText(QString());

    // The operators are offered also when the column has no values.
    for (const query::Operator op : query::operators())
        ComboOperate->addItem(query::operatorText(op));
    ComboOperate->setCurrentIndex(0);
}

void frmCX::commRun_Click()
{
    const auto op = query::operatorFromText(ComboOperate->currentText());
    const QString value = ComboValue->currentText();
    // Only the entry workspace's context refills a grid, the grid of the
    // entry window of the current kind.
    auto *window = m_state.gCallMode == callEntry ? qobject_cast<EntryWindow *>(entryWindowOfKind(m_state.gKind))
                                                  : nullptr;
    if (!window || !op) {
        accept();
        return;
    }

    Database db;
    const QString path = kindDbPath(m_state);
    if (path.isEmpty() || !db.open(path, Database::ReadOnly)) {
        showDbErrors(*m_state.msg, path.isEmpty() ? QList<DbError>{{DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, m_state.gDBFile)}}
                                                  : db.errors());
        accept();
        return;
    }
    DbError refused;
    const auto sql = gridQuery(m_state.gTable, db.columns(m_state.gTable),
                               query::columnSearch(m_state.gQueryField, *op, value), &refused);
    db.close();
    if (!sql) {
        // The grid keeps its students.
        m_state.msg->critical(u"错误信息"_s, u"数据表“"_s + m_state.gTable + u"”中没有字段“"_s + m_state.gQueryField
                                                 + u"”，不能按它查询。"_s);
        accept();
        return;
    }
    window->fillBrowseGrid(sql->text, sql->binds);
    accept();
}

void frmCX::commQuit_Click()
{
    reject();
}

void runSearchDialog(AppState &state, const QString &caption, QWidget *owner)
{
    frmCX dialog(state, owner);
    dialog.setWindowTitle(caption);
    dialog.exec();
}
