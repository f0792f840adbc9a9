#include "shell/frmdbm.h"

#include "data/appstate.h"
#include "shell/frmparam.h"
#include "shell/launchers.h"
#include "widgets/shellicons.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmDBM::frmDBM(AppState &state, QWidget *parent)
    : NoEscapeDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_state(state)
{
    setObjectName(u"frmDBM"_s);
    setWindowTitle(u"数据库维护"_s);
    setWindowIcon(appIcon());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    resize(900, 600);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(u"Toolbar1"_s);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->setAutoFillBackground(true);
    Toolbar1->setBackgroundRole(QPalette::Window);

    Toolbar1->addSeparator();
    addButton(u"commImport"_s, u"数据导入"_s, QString());
    addButton(u"commExport"_s, u"数据导出"_s, QString());
    addButton(u"commJiaoY"_s, u"数据校验"_s, QString());
    addButton(u"commJY"_s, u"评委决议"_s, QString());
    addButton(u"commNum"_s, u"学位编号"_s, QString());
    addButton(u"commPrint"_s, u"打印决议"_s, QString());
    addButton(u"commSB"_s, u"上报数据"_s, u"上抱数据"_s);
    addButton(u"commDM"_s, u"代码设置"_s, u"各类代码设置"_s);
    addButton(u"commXG"_s, u"修改数据"_s, QString());
    Toolbar1->addSeparator();
    addButton(u"commExit"_s, u"回主菜单"_s, QString());
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction *a) { Toolbar1_ButtonClick(a->objectName()); });

    // The windows of the other parts of the program open through the launcher
    // registry ("frmDBM/<key>"): a key is enabled when its window is registered.
    for (const QString &key : launchedKeys())
        button(key)->setEnabled(LauncherRegistry::instance().has(launcherKey(key)));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Toolbar1);
    layout->addStretch();
}

void frmDBM::addButton(const QString &key, const QString &caption, const QString &tooltip)
{
    QAction *a = Toolbar1->addAction(toolbarIcon(key), caption);
    a->setObjectName(key);
    a->setToolTip(tooltip.isEmpty() ? caption : tooltip);
}


QAction *frmDBM::button(const QString &key) const
{
    const QList<QAction *> actions = Toolbar1->actions();
    for (QAction *a : actions)
        if (a->objectName() == key)
            return a;
    return nullptr;
}

QAction *frmDBM::buttonAt(int position) const
{
    const QList<QAction *> actions = Toolbar1->actions();
    if (position < 1 || position > actions.size())
        return nullptr;
    return actions[position - 1];
}

QStringList frmDBM::launchedKeys()
{
    return {u"commImport"_s, u"commExport"_s, u"commJiaoY"_s, u"commJY"_s,
            u"commNum"_s, u"commPrint"_s, u"commSB"_s, u"commXG"_s};
}

QString frmDBM::launcherKey(const QString &key)
{
    return u"frmDBM/"_s + key;
}

void frmDBM::Toolbar1_ButtonClick(const QString &key)
{
    if (key == u"commDM") {
        openParam();
    } else if (key == u"commExit") {
        accept();
    } else if (launchedKeys().contains(key)) {
        // The call protocol of the window opened, then the window itself, owned by this one.
        if (key == u"commJiaoY")
            m_state.gCallMode = callCheck;
        else if (key == u"commPrint")
            m_state.gCallMode = callDecision;
        LauncherRegistry::instance().launch(launcherKey(key), m_state, this);
    }
}

void frmDBM::openParam()
{
    frmParam codes(m_state, this);
    codes.exec();
}
