#include "shell/mdiform1.h"

#include "entry/entrywindows.h"

#include "data/appstate.h"
#include "data/defaultselection.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "data/settings.h"
#include "shell/frmcreatedb.h"
#include "shell/frminit.h"
#include "shell/frmmain.h"
#include "shell/keystate.h"
#include "shell/launchers.h"
#include "widgets/shellicons.h"
#include "widgets/twipmetrics.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

const QString kDesignCaption = u"Ostrevin"_s;

QString selectionCaption(const QString &kindName, const QString &table)
{
    const QString caption = kDesignCaption + u" - ["_s + kindName + u"]."_s + table;
    return caption.trimmed();
}

} // namespace

MDIForm1::MDIForm1(AppState &state, QWidget *parent, const std::optional<DefaultEntries> &unsaved)
    : QMainWindow(parent)
    , m_state(state)
{
    setObjectName(u"MDIForm1"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kDesignCaption);
    setWindowIcon(appIcon());

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(u"mdiArea"_s);
    m_mdi->setBackground(palette().base());
    setCentralWidget(m_mdi);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(u"Toolbar1"_s);
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    setContextMenuPolicy(Qt::NoContextMenu);

    Toolbar1->addSeparator();
    addButton(u"commInput"_s, u"数据录入"_s, u"录入数据"_s);
    addButton(u"commOutPut"_s, u"图表输出"_s, u"打印各类表格"_s);
    addButton(u"commBJP"_s, u"学院表决"_s, u"打印学院表决票"_s);
    addButton(u"commSC"_s, u"学位审查"_s, u"博士毕业生学位审查一览表"_s);
    addButton(u"commImport"_s, u"导入数据"_s, u"从指定数据库导入数据"_s);
    addButton(u"commExport"_s, u"导出数据"_s, u"把当前数据库数据导出到指定数据库"_s);
    addButton(u"commDBM"_s, u"数据管理"_s, u"数据库的管理"_s);
    Toolbar1->addSeparator();
    addButton(u"commQuit"_s, u"回主菜单"_s, QString());
    buttonAt(5)->setVisible(false);
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction *a) { Toolbar1_ButtonClick(a->objectName()); });

    // The windows of the other parts of the program open through the launcher
    // registry ("MDIForm1/<key>"): a key is enabled when its window is registered.
    for (const QString &key : launchedKeys())
        button(key)->setEnabled(LauncherRegistry::instance().has(launcherKey(key)));

    // Status bar: the hint panel takes what the others leave; Ins, CAPS and the clock.
    auto *hint = new QFrame(this);
    hint->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *hintLayout = new QHBoxLayout(hint);
    hintLayout->setContentsMargins(2, 0, 2, 0);
    hintLayout->setSpacing(4);
    m_panelIcon = new QLabel(hint);
    m_panelIcon->setFixedSize(16, 16);
    m_panelText = new QLabel(hint);
    m_panelText->setObjectName(u"panel1"_s);
    hintLayout->addWidget(m_panelIcon);
    hintLayout->addWidget(m_panelText, 1);
    statusBar()->setObjectName(u"StatusBar1"_s);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(hint, 1);
    m_panels[0] = m_panelText;
    const QStringList designTexts = {u"Ins"_s, u"CAPS"_s, QTime(0, 0).toString(u"HH:mm"_s)};
    for (int i = 1; i <= 3; ++i) {
        auto *p = new QLabel(designTexts[i - 1], this);
        p->setObjectName(u"panel%1"_s.arg(i + 1));
        p->setAlignment(Qt::AlignCenter);
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setFixedWidth(twips::toX(this, 1764));
        statusBar()->addPermanentWidget(p);
        m_panels[i] = p;
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &MDIForm1::Timer1_Timer);

    load(unsaved);
    Timer1->start();
    updateKeyPanels();
}

void MDIForm1::addButton(const QString &key, const QString &caption, const QString &tooltip)
{
    QAction *a = Toolbar1->addAction(toolbarIcon(key), caption);
    a->setObjectName(key);
    a->setToolTip(tooltip.isEmpty() ? caption : tooltip);
}

QAction *MDIForm1::button(const QString &key) const
{
    const QList<QAction *> actions = Toolbar1->actions();
    for (QAction *a : actions)
        if (a->objectName() == key)
            return a;
    return nullptr;
}

QAction *MDIForm1::buttonAt(int position) const
{
    const QList<QAction *> actions = Toolbar1->actions();
    if (position < 1 || position > actions.size())
        return nullptr;
    return actions[position - 1];
}

void MDIForm1::setReviewListShown(bool shown)
{
    if (QAction *a = buttonAt(5))
        a->setVisible(shown);
    // The review-list button follows the current kind; so does the entry key.
    updateInputButton();
}

QLabel *MDIForm1::panel(int index) const
{
    if (index < 1 || index > 4)
        return nullptr;
    return m_panels[index - 1];
}

MDIForm1 *MDIForm1::find()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (auto *m = qobject_cast<MDIForm1 *>(w); m && !m->m_closed)
            return m;
    return nullptr;
}

void MDIForm1::load(const std::optional<DefaultEntries> &unsaved)
{
    m_iconCounter = 10;
    const DefaultSelection selection = unsaved ? defaultSelectionOf(unsaved->defaultDB, unsaved->defaultTB)
                                               : readDefaultSelection(m_state.folder);
    m_state.gTable = selection.table;

    if (!selection.stored) {
        m_state.msg->information(u"提示信息"_s, u"第一次运行请先进行系统初始化工作"_s);
        QList<DbError> errors;
        // Without a readable dictionary the second rebuild would only fail the same way.
        if (buildDBIni(m_state.folder, &errors))
            buildFieldIni(m_state.folder, &errors);
        showDbErrors(*m_state.msg, errors);
        openInit();
    }

    m_state.gDBFile = selection.dbFile;
    m_state.gDBKind = selection.kindName;
    m_state.gTable = selection.table;
    m_state.gDefDBFile = m_state.gDBFile;
    m_state.gDefTable = m_state.gTable;
    m_state.gDefKind = m_state.gDBKind;
    setWindowTitle(selectionCaption(selection.kindName, m_state.gTable));
    updateInputButton();
}

QStringList MDIForm1::launchedKeys()
{
    return {u"commOutPut"_s, u"commBJP"_s, u"commSC"_s, u"commImport"_s, u"commExport"_s};
}

QString MDIForm1::launcherKey(const QString &key)
{
    return u"MDIForm1/"_s + key;
}

void MDIForm1::Toolbar1_ButtonClick(const QString &key)
{
    if (key == u"commInput") {
        openEntryForm();
    } else if (key == u"commDBM") {
        openCreateDB();
    } else if (key == u"commQuit") {
        close();
    } else if (launchedKeys().contains(key)) {
        // The print windows open in print mode, never in the administrator's.
        if (key == u"commOutPut" || key == u"commBJP" || key == u"commSC") {
            m_state.gAdminOK = false;
            m_state.gCallMode = callOutput;
        }
        LauncherRegistry::instance().launch(launcherKey(key), m_state, this);
    }
    if (!m_closed)
        followSelection();
}

void MDIForm1::followSelection()
{
    // The buttons act on the current selection, which windows opened from the
    // main menu meanwhile (the maintenance window's pickers) may have changed:
    // the caption names it.
    const QString named = u'[' + m_state.gDBKind + u"]."_s + m_state.gTable;
    if (!windowTitle().endsWith(named))
        setWindowTitle(selectionCaption(m_state.gDBKind, m_state.gTable));
}

void MDIForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closed)
        followSelection();
}

void MDIForm1::openEntryForm()
{
    m_state.gCallMode = callEntry;
    // The entry window follows the kind of the current database, so that it is
    // never filled from a table of another kind: pickers and the query builder
    // may have changed the current database or gKind alone.
    const DegreeKind *kind = kindByDbName(m_state.gDBKind);
    if (!kind)
        return;
    m_state.gKind = qint16(kind->number);
    m_state.gDBFile = kind->dbFile;
    if (kind->entryWindow.isEmpty())
        return;   // the professional and equivalent-education doctors have no entry window
    // The window takes its columns' types, sizes and required flags from the
    // settings files: missing or garbled ones are rebuilt before it opens.
    QList<DbError> errors;
    if (!ensureFieldSettings(m_state.folder, kind->code, &errors))
        showDbErrors(*m_state.msg, errors);
    openEntryWindow(m_state, *this);
}

void MDIForm1::updateInputButton()
{
    // Enabled for the kinds that have no entry window (the key then does
    // nothing) and for those whose window this version has.
    const DegreeKind *kind = kindByDbName(m_state.gDBKind);
    const bool enabled = kind && (kind->entryWindow.isEmpty() || entryWindowBuilt(kind->number));
    if (QAction *a = button(u"commInput"_s))
        a->setEnabled(enabled);
}

void MDIForm1::openCreateDB()
{
    frmCreateDB tables(m_state, this, this);
    tables.setReviewButtonVisible = [this](bool shown) { setReviewListShown(shown); };
    tables.exec();
}

void MDIForm1::openInit()
{
    frmInit init(m_state, this);
    init.exec();
}

void MDIForm1::Timer1_Timer()
{
    m_iconCounter = m_iconCounter == 16 ? 11 : m_iconCounter + 1;
    m_panelIcon->setPixmap(animationIcon(m_iconCounter).pixmap(16, 16));
    updateKeyPanels();
}

void MDIForm1::updateKeyPanels()
{
    // Linux tells no Insert-key state to a program: the panel keeps its design text.
    if (const std::optional<bool> caps = capsLockState())
        m_panels[2]->setEnabled(*caps);
    m_panels[3]->setText(QTime::currentTime().toString(u"HH:mm"_s));
}

void MDIForm1::setSaveHint(const QString &text)
{
    m_panelText->setText(text);
}

void MDIForm1::setToolbarShown(bool shown)
{
    Toolbar1->setVisible(shown);
}

void MDIForm1::entryWindowClosed()
{
    frmMain::restoreWindowState();
    Toolbar1->setVisible(true);
    m_panelText->clear();
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    // Each entry window asks about an unsaved record; Cancel there keeps the workspace open.
    m_mdi->closeAllSubWindows();
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    m_closed = true;
    Timer1->stop();
    event->accept();
}
