#include "shell/frmcreatedb.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/defaultselection.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "data/settings.h"
#include "widgets/listfill.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

frmCreateDB::frmCreateDB(AppState &state, QWidget *workspace, QWidget *parent)
    : NoEscapeDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
    , m_workspace(workspace)
{
    setWindowTitle(u"数据表管理"_s);
    setModal(true);
    setFont(songTi(9));
    setFixedSize(twips::clientSize(this, 5820, 2700, 270));

    auto *frameKind = new QGroupBox(u"选择数据库类型"_s, this);
    twips::place(frameKind, 120, 60, 3840, 660);
    ComboDB = new QComboBox(frameKind);
    twips::place(ComboDB, 120, 270, 3600, 300);

    auto *frameName = new QGroupBox(u"输入新表名称"_s, this);
    twips::place(frameName, 120, 780, 3840, 1500);
    txtTBname = new QLineEdit(frameName);
    twips::place(txtTBname, 120, 270, 3600, 300);
    lstTable = new QListWidget(frameName);
    twips::place(lstTable, 120, 630, 3600, 770);

    commOK = new QPushButton(u"创建数据表(&C)"_s, this);
    twips::place(commOK, 4140, 150, 1440, 375);
    commDel = new QPushButton(u"删除数据表(&D)"_s, this);
    twips::place(commDel, 4140, 645, 1440, 375);
    commDefault = new QPushButton(u"设置为缺省(&F)"_s, this);
    twips::place(commDefault, 4140, 1140, 1440, 375);
    commAbort = new QPushButton(u"退出(&E)"_s, this);
    twips::place(commAbort, 4140, 1860, 1440, 375);
    for (QPushButton *b : {commOK, commDel, commDefault, commAbort})
        b->setAutoDefault(false);

    fillKindList(ComboDB);
    connect(ComboDB, &QComboBox::activated, this, [this] { ComboDB_Click(); });
    connect(commOK, &QPushButton::clicked, this, &frmCreateDB::commOK_Click);
    connect(commDel, &QPushButton::clicked, this, &frmCreateDB::commDel_Click);
    connect(commDefault, &QPushButton::clicked, this, &frmCreateDB::commDefault_Click);
    connect(commAbort, &QPushButton::clicked, this, &frmCreateDB::reject);

    ComboDB->setCurrentIndex(0);
    ComboDB_Click();
}

void frmCreateDB::showEvent(QShowEvent *event)
{
    // Centred on the screen, not on the workspace.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}


QString frmCreateDB::kindName() const
{
    return ComboDB->currentText();
}

QString frmCreateDB::kindDbPath() const
{
    return ::kindDbPath(m_state.folder, getDBFile(kindName()));
}

QString frmCreateDB::defaultCaption(const QString &oldCaption, const QString &kindName,
                                    const QString &table)
{
    const qsizetype dash = oldCaption.indexOf(u'-');
    const QString head = dash < 0 ? QString() : oldCaption.left(dash + 1);
    return head + u'[' + kindName + u"]."_s + table;
}

void frmCreateDB::ComboDB_Click()
{
    lstTable->clear();
    listTables(kindDbPath(), *m_state.msg, lstTable);
}

void frmCreateDB::commOK_Click()
{
    const QString name = txtTBname->text();
    if (name.isEmpty()) {
        m_state.msg->critical(u"错误信息"_s, u"请输入新表名称!"_s);
        return;
    }
    // The name becomes a table name in SQL and later the name of the
    // batch's memo folder: only plain names will do.
    if (!isPlainName(name)) {
        m_state.msg->critical(u"错误信息"_s,
                              u"表名称“"_s + name + u"”不能使用!\r"_s
                              u"表名称前后不能有空格，不能含有 / \\ : * ? \" < > | [ ] ' ` ; 等符号、"_s
                              u"“..”或控制字符，不能以 sqlite_ 开头，也不能超过 "_s
                                  + QString::number(kMaxTableName) + u" 个字符。"_s);
        return;
    }
    // The default selection keeps a table name as a comma-terminated item.
    if (name.contains(u',')) {
        m_state.msg->critical(u"错误信息"_s,
                              u"表名称“"_s + name + u"”不能使用!\r"_s
                              u"表名称中不能有逗号“,”：设为缺省时，逗号之后的部分会丢失。"_s);
        return;
    }
    createTable(m_state.folder, *m_state.msg, kindDbPath(), name, getKindCode(kindName()));
}

void frmCreateDB::commDel_Click()
{
    QListWidgetItem *item = lstTable->currentItem();
    if (!item || !item->isSelected()) {
        m_state.msg->critical(u"错误信息"_s, u"请选择你要删除的数据表!"_s);
        return;
    }
    if (!m_state.msg->askYesNo(u"警告"_s, u"你真的要删除该表吗?"_s))
        return;

    const QString table = item->text();
    Database db;
    if (!db.open(kindDbPath(), Database::ReadWrite)
        || !db.exec(u"DROP TABLE "_s + quoteIdent(table))) {
        showDbErrors(*m_state.msg, db.errors());
        return;
    }
    delete lstTable->takeItem(lstTable->row(item));
    // Nothing is selected afterwards, so a second click cannot hit the next table.
    lstTable->setCurrentRow(-1);
    m_state.msg->information(u"提示信息"_s, u"删除完成"_s);

    QList<DbError> errors;
    if (!buildDBIni(m_state.folder, &errors))
        showDbErrors(*m_state.msg, errors);
}

void frmCreateDB::commDefault_Click()
{
    QListWidgetItem *item = lstTable->currentItem();
    if (!item || !item->isSelected()) {
        m_state.msg->critical(u"错误信息"_s, u"请选择要设置为缺省的数据表!"_s);
        return;
    }
    const QString kind = kindName();
    const QString file = getDBFile(kind);
    const QString table = item->text();

    DbError error;
    if (!writeDefaultSelection(m_state.folder, {file, kind, table, true}, &error)) {
        showDbErrors(*m_state.msg, {error});
        return;
    }

    m_state.gDBFile = file;
    m_state.gTable = table;
    m_state.gDBKind = kind;
    if (const DegreeKind *k = kindByDbName(kind)) {
        m_state.gKind = qint16(k->number);
        if (setReviewButtonVisible)
            setReviewButtonVisible(k->number % 2 == 0);
    }

    if (m_workspace)
        m_workspace->setWindowTitle(defaultCaption(m_workspace->windowTitle(), kind, table));
}
