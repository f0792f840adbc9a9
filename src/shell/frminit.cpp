#include "shell/frminit.h"

#include "data/appstate.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "widgets/listfill.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// While it lives, the window shows the no-drop pointer and its buttons are
// out of reach, so a second click cannot start a run inside a run.
class BusyGuard
{
public:
    BusyGuard(QWidget *window, bool &running, std::initializer_list<QWidget *> buttons)
        : m_window(window), m_running(running), m_buttons(buttons)
    {
        m_running = true;
        m_window->setCursor(Qt::ForbiddenCursor);
        for (QWidget *b : m_buttons)
            b->setEnabled(false);
    }
    ~BusyGuard()
    {
        for (QWidget *b : m_buttons)
            b->setEnabled(true);
        m_window->unsetCursor();
        m_running = false;
    }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    QWidget *m_window;
    bool &m_running;
    QList<QWidget *> m_buttons;
};

} // namespace

frmInit::frmInit(AppState &state, QWidget *parent)
    : NoEscapeDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
{
    setWindowTitle(u"系统初始化"_s);
    setModal(true);
    setFont(songTi(10));
    setFixedSize(twips::clientSize(this, 4800, 3165));

    auto *labDB = new QLabel(u"学位类型选择"_s, this);
    twips::place(labDB, 150, 90, 2200, 270);
    lstDB = new QListWidget(this);
    twips::place(lstDB, 150, 360, 2200, 1740);

    auto *labYear = new QLabel(u"年代选择"_s, this);
    twips::place(labYear, 2550, 90, 2000, 270);
    Combo1 = new QComboBox(this);
    twips::place(Combo1, 2550, 360, 2000, 330);

    auto *frame = new QGroupBox(u"学期选择"_s, this);
    twips::place(frame, 2550, 800, 2000, 640);
    Option1 = new QRadioButton(u"上学期"_s, frame);
    twips::place(Option1, 120, 300, 900, 270);
    Option2 = new QRadioButton(u"下学期"_s, frame);
    twips::place(Option2, 1050, 300, 900, 270);
    Option1->setChecked(true);

    auto *labMode = new QLabel(u"数据库生成方式："_s, this);
    twips::place(labMode, 2550, 1540, 2000, 270);
    SSCheck1 = new QCheckBox(u"初始化所有库"_s, this);
    twips::place(SSCheck1, 2550, 1820, 2000, 280);

    auto *labRule = new QLabel(u"学位类型＋年代＋学期"_s, this);
    twips::place(labRule, 150, 2230, 2200, 270);
    ProgressBar1 = new QProgressBar(this);
    twips::place(ProgressBar1, 150, 2230, 2200, 270);
    ProgressBar1->setRange(1, 6);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    commOK = new QPushButton(u"确定"_s, this);
    twips::place(commOK, 2550, 2190, 950, 360);
    commQuit = new QPushButton(u"退出"_s, this);
    twips::place(commQuit, 3600, 2190, 950, 360);
    commOK->setDefault(true);

    fillKindList(lstDB);
    lstDB->setCurrentRow(0);
    for (int year = 2000; year <= 2030; ++year)
        Combo1->addItem(QString::number(year));
    Combo1->setCurrentIndex(0);

    connect(commOK, &QPushButton::clicked, this, &frmInit::commOK_Click);
    connect(commQuit, &QPushButton::clicked, this, &frmInit::reject);
}

QString frmInit::batchTableName(const QString &kindCode, const QString &year, bool secondTerm)
{
    return kindCode + year + (secondTerm ? u"02"_s : u"01"_s);
}

QString frmInit::tableNameFor(int kindIndex, const QString &year, bool secondTerm) const
{
    const QString dbName = lstDB->item(kindIndex)->text();
    return batchTableName(getKindCode(dbName), year, secondTerm);
}

bool frmInit::createFor(int kindIndex, const QString &table)
{
    const QString dbName = lstDB->item(kindIndex)->text();
    return createTable(m_state.folder, *m_state.msg, kindDbPath(m_state.folder, getDBFile(dbName)),
                       table, getKindCode(dbName));
}

void frmInit::commOK_Click()
{
    if (m_running)
        return;
    const int selected = lstDB->currentRow() < 0 ? 0 : lstDB->currentRow();
    BusyGuard busy(this, m_running, {commOK, commQuit});
    m_progressSteps.clear();
    QCoreApplication::processEvents();   // show the pointer before the work starts

    // The window stays live during the run: the year and term are those it started with.
    const QString year = Combo1->currentText();
    const bool secondTerm = Option2->isChecked();
    QString table = tableNameFor(selected, year, secondTerm);

    // The settings files first; a failure ends the run.
    QList<DbError> errors;
    if (!buildFieldIni(m_state.folder, &errors) || !buildDBIni(m_state.folder, &errors)) {
        showDbErrors(*m_state.msg, errors);
        return;
    }

    if (SSCheck1->isChecked()) {
        ProgressBar1->show();
        for (int i = 0; i < lstDB->count(); ++i) {
            ProgressBar1->setValue(i + 1);
            m_progressSteps.append(i + 1);
            QCoreApplication::processEvents();
            table = tableNameFor(i, year, secondTerm);
            if (!createFor(i, table))
                m_state.msg->information(u"提示信息"_s, lstDB->item(i)->text() + u":初始化失败!"_s);
        }
        ProgressBar1->hide();
    } else {
        if (createFor(selected, table))
            m_state.msg->information(u"提示信息"_s, u"初始化成功!"_s);
        else
            m_state.msg->information(u"提示信息"_s, lstDB->item(selected)->text() + u":初始化失败!"_s);
    }
    setWindowTitle(table);
}

void frmInit::reject()
{
    // The work of a run cannot be broken off halfway.
    if (m_running)
        return;
    QDialog::reject();
}

