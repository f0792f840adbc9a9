#include "shell/frmmain.h"

#include "data/appstate.h"
#include "data/messenger.h"
#include "shell/frmabout.h"
#include "shell/frmdbm.h"
#include "shell/frminit.h"
#include "shell/frmlogin.h"
#include "shell/frmsetdefaultdb.h"
#include "shell/launchers.h"
#include "widgets/shellicons.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

struct ButtonDef
{
    QString caption;
    QString tooltip;
};

const std::array<ButtonDef, frmMain::kButtons> &buttonDefs()
{
    static const std::array<ButtonDef, frmMain::kButtons> defs = {{
        {u"系统初使化"_s, u"第一次使用本系统请先进行初使化"_s},
        {u"数据编辑"_s, u"数据录入、修改、删除"_s},
        {u"数据查询"_s, u"数据查询"_s},
        {u"数据统计"_s, u"数据统计"_s},
        {u"数据库维护"_s, u"数据导入、导出及汇总"_s},
        {u"帮助"_s, u"系统帮助"_s},
    }};
    return defs;
}

const QString kQueryKey = u"frmMain/数据查询"_s;

// Caption colours of the buttons: dark blue at rest, bright blue under the mouse.
const QColor kCaptionRest(0x00, 0x00, 0x80);
const QColor kCaptionHover(0x00, 0x00, 0xFF);

// The window is 7575 by 5085 twips with its frame; its inner area is this.
constexpr int kClientW = 7575 - 2 * 45;
constexpr int kClientH = 5085 - 330 - 2 * 45;

} // namespace

frmMain::frmMain(AppState &state, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , m_state(state)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"Kestrane"_s);
    setWindowIcon(appIcon());
    setFixedSize(twips::clientSize(this, 7575, 5085));
    setMouseTracking(true);
    setCursor(Qt::ForbiddenCursor);   // the background's no-drop pointer
    m_background = QPixmap(u":/shell/images/mainback.png"_s);

    auto *title = new QLabel(u"HalvenorVaromel"_s, this);
    title->setObjectName(u"labTitle"_s);
    title->setFont(liShu(26.25));
    title->setStyleSheet(u"color: #FF0000; background: transparent;"_s);
    title->setAlignment(Qt::AlignCenter);
    twips::place(title, 0, 720, kClientW, 900);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *office = new QLabel(u"Halvenor学位办"_s, this);
    office->setObjectName(u"labOffice"_s);
    office->setFont(liShu(14.25, true));
    office->setStyleSheet(u"color: #000040; background: transparent;"_s);
    office->setAlignment(Qt::AlignCenter);
    twips::place(office, 1500, 3960, kClientW - 3000, 480);
    office->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Six buttons in one row, 1170 by 855 twips, 1200 twips apart.
    const int rowLeft = (kClientW - (5 * 1200 + 1170)) / 2;
    for (int i = 0; i < kButtons; ++i) {
        auto *b = new QPushButton(buttonDefs()[i].caption, this);
        b->setObjectName(u"SSCommand1_%1"_s.arg(i));
        b->setToolTip(buttonDefs()[i].tooltip);
        twips::place(b, rowLeft + i * 1200, 2520, 1170, 855);
        b->setFont(songTi(10.5));
        b->setCursor(Qt::ArrowCursor);
        b->setFocusPolicy(Qt::TabFocus);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { SSCommand1_Click(i); });
        SSCommand1[i] = b;
        setCaptionColour(i, kCaptionRest);
    }
    // The query builder opens through the launcher registry: enabled when it is registered.
    SSCommand1[2]->setEnabled(LauncherRegistry::instance().has(kQueryKey));

    Image2 = new QLabel(this);
    Image2->setObjectName(u"Image2"_s);
    Image2->setToolTip(u"退出系统"_s);
    twips::place(Image2, kClientW - 480 - 300, kClientH - 480 - 420, 480, 480);
    Image2->setPixmap(QPixmap(u":/shell/images/exit.png"_s));
    Image2->setScaledContents(true);
    Image2->setCursor(Qt::ArrowCursor);
    Image2->installEventFilter(this);

    auto *exitLabel = new QLabel(u"退 出"_s, this);
    exitLabel->setObjectName(u"labExit"_s);
    exitLabel->setFont(songTi(9, true));
    exitLabel->setStyleSheet(u"color: #000080; background: transparent;"_s);
    exitLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    twips::place(exitLabel, kClientW - 480 - 300 - 240, kClientH - 420 + 30, 960, 300);
    exitLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Load.
    m_state.gMarginTop = 10;
    m_state.gMarginLeft = 10;
    m_iconCounter = 10;
    m_state.gAdminOK = false;

    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    Timer1->start();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmMain *frmMain::find()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (auto *m = qobject_cast<frmMain *>(w); m && m->isVisible())
            return m;
    return nullptr;
}

void frmMain::restoreWindowState()
{
    if (frmMain *m = find())
        m->setWindowState(m->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

bool frmMain::isHovered(int index) const
{
    return index >= 0 && index < int(m_hover.size()) && m_hover[index];
}

void frmMain::setCaptionColour(int index, const QColor &colour)
{
    QPalette p = SSCommand1[index]->palette();
    // A disabled button keeps the style's grey caption.
    p.setColor(QPalette::Active, QPalette::ButtonText, colour);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    SSCommand1[index]->setPalette(p);
}

void frmMain::SSCommand1_Click(int index)
{
    switch (index) {
    case 0: openInit(); break;
    case 1: openChooser(); break;
    case 2: openQuery(); break;
    case 3: break;   // 数据统计: nothing
    case 4: openMaintenance(); break;
    case 5: openAbout(); break;
    default: break;
    }
}

void frmMain::openInit()
{
    frmInit init(m_state, this);
    init.exec();
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void frmMain::openChooser()
{
    m_state.gCallMode = callEntry;
    frmSetDefaultDB chooser(m_state, this);
    chooser.exec();
}

void frmMain::openQuery()
{
    LauncherRegistry::instance().launch(kQueryKey, m_state, this);
}

void frmMain::openMaintenance()
{
    if (!m_login)
        m_login = new frmLogin(m_state, this);
    m_login->exec();
    if (m_login->wasUnloaded())
        m_login->deleteLater();
    if (!m_state.gAdminOK)
        return;
    frmDBM maintenance(m_state, this);
    maintenance.setWindowState(Qt::WindowMaximized);
    maintenance.exec();
}

void frmMain::openAbout()
{
    frmAbout about(m_state, this);
    about.exec();
}

void frmMain::SSCommand1_MouseMove(int index)
{
    if (index < 0 || index >= kButtons || m_hover[index])
        return;
    m_hover.fill(false);
    m_hover[index] = true;
    if (m_lastHovered != index)
        setCaptionColour(m_lastHovered, kCaptionRest);
    setCaptionColour(index, kCaptionHover);
    m_lastHovered = index;
}

void frmMain::Form_MouseMove()
{
    m_hover[m_lastHovered] = false;
    setCaptionColour(m_lastHovered, kCaptionRest);
}

void frmMain::Timer1_Timer()
{
    m_iconCounter = m_iconCounter == 16 ? 11 : m_iconCounter + 1;
    setWindowIcon(animationIcon(m_iconCounter));
}

void frmMain::Image2_Click()
{
    close();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (m_state.msg->askYesNo(u"提示信息"_s, u"真的要退出吗?"_s)) {
        Timer1->stop();
        event->accept();
    } else {
        event->ignore();
    }
}

void frmMain::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_background.isNull())
        p.drawPixmap(rect(), m_background);
    else
        p.fillRect(rect(), palette().window());
}

void frmMain::mouseMoveEvent(QMouseEvent *event)
{
    Form_MouseMove();
    QWidget::mouseMoveEvent(event);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease) {
        Image2_Click();
        return true;
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        for (int i = 0; i < kButtons; ++i)
            if (watched == SSCommand1[i])
                SSCommand1_MouseMove(i);
    }
    return QWidget::eventFilter(watched, event);
}
