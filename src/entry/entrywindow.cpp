#include "entry/entrywindow.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/fieldsettings.h"
#include "data/messenger.h"
#include "data/recordgrid.h"
#include "data/settings.h"
#include "data/textutil.h"
#include "entry/entryhost.h"
#include "entry/entryinternal.h"
#include "shell/shellicons.h"
#include "shell/twipmetrics.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QValidator>

using namespace Qt::StringLiterals;
using entryinternal::Counter;

namespace {

const QString kSaveHint = u"不能存盘的情况下，请按<F2>键查找输入错误 "_s;

// Typing never makes a box longer than its limit; a text already longer
// (a loaded value) stays as it is and may be shortened.
class LengthLimit : public QValidator
{
public:
    LengthLimit(const int *limit, const int *previous, QObject *parent)
        : QValidator(parent), m_limit(limit), m_previous(previous) {}
    State validate(QString &input, int &) const override
    {
        if (*m_limit >= 0 && input.size() > *m_limit && input.size() > *m_previous)
            return Invalid;
        return Acceptable;
    }

private:
    const int *m_limit;
    const int *m_previous;
};

QColor colourOf(CaptionColour c)
{
    switch (c) {
    case CaptionColour::Red: return QColor(128, 0, 0);
    case CaptionColour::Green: return QColor(0, 128, 0);
    case CaptionColour::Blue: return QColor(0, 0, 192);
    case CaptionColour::None: break;
    }
    return QColor(0, 0, 0);
}

// The tab-marker picture of the current page.
QIcon tabMarker()
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 192));
    p.setPen(Qt::NoPen);
    const QPointF tri[3] = {QPointF(2, 1), QPointF(10, 6), QPointF(2, 11)};
    p.drawPolygon(tri, 3);
    return QIcon(pm);
}

bool readsAsWholeNumber(const QString &text)
{
    static const QRegularExpression re(uR"(^\s*[+-]?\d+\s*$)"_s);
    if (!re.match(text).hasMatch())
        return false;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= -32768 && v <= 32767;
}

bool truthValue(const QString &text, bool fallback)
{
    const QString t = text.trimmed();
    if (t.compare(u"True"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"False"_s, Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v != 0 : fallback;
}

} // namespace

// ---------------------------------------------------------------------------

EntryWindow::EntryWindow(AppState &state, EntryHost *host, const EntryDescriptor &descriptor,
                         QWidget *parent)
    : QWidget(parent), m_state(state), m_host(host), m_d(descriptor)
{
    setWindowTitle(m_d.caption);
    setFont(twips::songti(9));
    buildUi();

    // Loading: the first page carries the marker, the grid its header, flags cleared.
    m_tabs->setTabIcon(0, tabMarker());
    m_grid->setFormatString(u"^序号|^ 学号 |^ 姓 名 |^性别|^ 民 族 |^ 导师姓名 "_s);
    m_state.gDirty = false;
    m_inputError = false;
    m_curIndex = 0;
    m_lastIndex = 0;
}

EntryWindow::~EntryWindow()
{
    // QWidget tears the children down after this part of the window is gone
    // (closing it moves the focus): nothing of theirs may call back into it.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *c : children) {
        c->removeEventFilter(this);
        c->blockSignals(true);
    }
    for (QLineEdit *box : m_boxes)
        box->setValidator(nullptr);
}

int EntryWindow::twipsToPx(int t) const
{
    return twips::toY(this, t);
}

void EntryWindow::buildUi()
{
    // Toolbar: 1 separator, 2 commSave, 3 commNew, 4 commDel, 5 commCX, 6 commReturn.
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(u"Toolbar1"_s);
    m_toolbar->setMovable(false);
    m_toolbar->setAutoFillBackground(true);
    m_toolbar->setIconSize(QSize(24, 24));
    m_buttons.resize(7, nullptr);
    m_buttons[1] = m_toolbar->addSeparator();
    auto addButton = [this](int index, const QString &key, const QString &tip) {
        QAction *a = m_toolbar->addAction(toolbarIcon(key), tip);
        a->setObjectName(key);
        a->setToolTip(tip);
        m_buttons[index] = a;
        return a;
    };
    connect(addButton(2, u"commSave"_s, u"记录存盘"_s),
            &QAction::triggered, this, &EntryWindow::commandSave);
    connect(addButton(3, u"commNew"_s, u"新记录"_s),
            &QAction::triggered, this, &EntryWindow::commandNew);
    connect(addButton(4, u"commDel"_s, u"删除记录"_s),
            &QAction::triggered, this, &EntryWindow::commandDelete);

    // The search button: a click on it does nothing, its arrow opens the menu.
    auto *menu = new QMenu(this);
    const QList<SearchMenuItem> items = searchMenuItems();
    for (const SearchMenuItem &item : items) {
        QAction *a = menu->addAction(item.text);
        a->setObjectName(item.key);
        // The search dialog comes with a later version; until then the items rest.
        a->setEnabled(false);
        const QString key = item.key;
        connect(a, &QAction::triggered, this, [this, key] { searchMenu(key); });
    }
    m_searchButton = new QToolButton(m_toolbar);
    m_searchButton->setObjectName(u"commCX"_s);
    m_searchButton->setIcon(toolbarIcon(u"commCX"_s));
    m_searchButton->setToolTip(u"检索记录"_s);
    m_searchButton->setMenu(menu);
    m_searchButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_buttons[5] = m_toolbar->addWidget(m_searchButton);
    connect(addButton(6, u"commReturn"_s, u"关闭窗口"_s),
            &QAction::triggered, this, &EntryWindow::commandClose);
    m_buttons[2]->setEnabled(false);
    m_buttons[4]->setEnabled(false);

    // Record grid.
    m_grid = new RecordGrid(this);
    m_grid->setObjectName(u"BrowseGrid"_s);
    m_grid->installEventFilter(this);
    connect(m_grid, &RecordGrid::currentDataRowChanged, this, [this](int) { gridRowChanged(); });
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int, int) { gridClicked(); });

    // Hint box.
    m_hint = new QTextEdit(this);
    m_hint->setObjectName(u"txtInform"_s);
    m_hint->setReadOnly(true);
    m_hint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        QPalette pal = m_hint->palette();
        pal.setColor(QPalette::Text, QColor(0, 0, 128));
        m_hint->setPalette(pal);
    }
    m_hint->installEventFilter(this);

    // Page area.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"SSTab"_s);
    m_tabs->setFixedSize(twipsToPx(m_d.pageTwips.width()), twipsToPx(m_d.pageTwips.height()));
    m_tabs->installEventFilter(this);
    m_tabs->tabBar()->installEventFilter(this);
    for (const QString &caption : m_d.pages) {
        auto *page = new QWidget;
        page->installEventFilter(this);
        m_pages.append(page);
        m_tabs->addTab(page, caption);
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int page) {
        const int before = m_prevPage;
        m_prevPage = page;
        // Page change: list hidden, marker moved, hint cleared on another page.
        hideList();
        m_tabs->setTabIcon(before, QIcon());
        m_tabs->setTabIcon(page, tabMarker());
        if (page != before)
            m_hint->clear();
    });

    // Captions, headings, rules, frames and the memo buttons.
    const QList<PageDecoration> decos = pageDecorations(m_d);
    for (const PageDecoration &deco : decos) {
        if (deco.page < 0 || deco.page >= m_pages.size())
            continue;
        QWidget *page = m_pages.at(deco.page);
        const QRect r(twipsToPx(deco.twips.x()), twipsToPx(deco.twips.y()),
                      twipsToPx(deco.twips.width()), twipsToPx(deco.twips.height()));
        switch (deco.kind) {
        case PageDecoration::Caption:
        case PageDecoration::Heading: {
            auto *label = new QLabel(deco.text, page);
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, colourOf(deco.colour));
            label->setPalette(pal);
            label->setGeometry(r);
            if (deco.kind == PageDecoration::Heading && deco.colour == CaptionColour::Blue && r.width() > twipsToPx(900))
                label->setAlignment(Qt::AlignCenter);
            break;
        }
        case PageDecoration::Rule: {
            auto *rule = new QFrame(page);
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            rule->setGeometry(r.x(), r.y() - 1, r.width(), 2);
            break;
        }
        case PageDecoration::Frame: {
            auto *frame = new QFrame(page);
            frame->setFrameShape(QFrame::Box);
            frame->setFrameShadow(QFrame::Sunken);
            frame->setGeometry(r);
            frame->lower();
            break;
        }
        case PageDecoration::Button: {
            auto *button = new QPushButton(deco.text, page);
            button->setObjectName(deco.name);
            button->setGeometry(r);
            // The memo editor comes with a later version; until then the buttons rest.
            button->setEnabled(false);
            button->installEventFilter(this);
            m_memoButtons.append(button);
            break;
        }
        }
    }

    // The boxes.
    const int n = m_d.boxCount();
    m_boxes.resize(n, nullptr);
    m_limits.assign(n, -1);
    m_prevLength.assign(n, 0);
    m_limits[0] = 20;
    for (int i = 0; i < n; ++i) {
        const BoxDef &def = m_d.boxes.at(i);
        QWidget *page = m_pages.value(def.page, m_pages.value(0));
        auto *box = new QLineEdit(page);
        box->setObjectName(u"txtEdit_%1"_s.arg(i));
        box->setGeometry(twipsToPx(def.twips.x()), twipsToPx(def.twips.y()),
                         twipsToPx(def.twips.width()), twipsToPx(def.twips.height()));
        box->setAlignment(def.align | Qt::AlignVCenter);
        box->setText(def.initialText);
        m_prevLength[i] = int(def.initialText.size());
        box->setValidator(new LengthLimit(&m_limits[i], &m_prevLength[i], box));
        box->setVisible(def.visible);
        box->setEnabled(def.enabled);
        box->setMouseTracking(true);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, i](const QString &text) {
            boxChanged(i);
            m_prevLength[i] = int(text.size());
        });
        m_boxes[i] = box;
        setEditingColours(i, false);
    }

    // The lookup list floats over the page being edited.
    m_list = new QListWidget(m_tabs);
    m_list->setObjectName(u"Combo1"_s);
    m_list->resize(twipsToPx(m_d.listTwips.width()), twipsToPx(m_d.listTwips.height()));
    {
        QPalette pal = m_list->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::Text, QColor(0, 0, 192));
        m_list->setPalette(pal);
    }
    m_list->hide();
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_listFilling == 0)
            listSelectionChanged(row);
    });

    // The date box.
    m_dateBox = new QLineEdit(m_tabs);
    m_dateBox->setObjectName(u"txtRQ"_s);
    m_dateBox->setInputMask(entryinternal::dateMask());
    m_dateBox->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_dateBox->hide();
    m_dateBox->installEventFilter(this);

    // The page scroll bar never keeps the focus.
    m_vscroll = new QScrollBar(Qt::Vertical, this);
    m_vscroll->setObjectName(u"VScroll"_s);
    m_vscroll->setFocusPolicy(Qt::NoFocus);
    m_vscroll->hide();
    connect(m_vscroll, &QScrollBar::valueChanged, this, [this](int p) {
        m_tabs->move(m_tabs->x(), m_toolbar->sizeHint().height() - p);
        if (m_d.traits.focusPageOnScroll)
            focusPageArea();
    });

    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f2, &QShortcut::activated, this, &EntryWindow::pressF2);
    // The toolbar stays in front of a page area scrolled up under it.
    m_toolbar->raise();
}

// ---- layout -----------------------------------------------------------------

void EntryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutFrame();
}

void EntryWindow::layoutFrame()
{
    const int t = m_toolbar->sizeHint().height();
    const int w = width();
    const int h = height();
    const int pageW = m_tabs->width();
    const int pageH = m_tabs->height();
    const int barW = m_vscroll->sizeHint().width();
    setMinimumWidth(pageW + barW);

    m_toolbar->setGeometry(0, 0, w, t);
    m_tabs->move(w - pageW, t);
    m_grid->setGeometry(0, t, qMax(0, w - pageW), h / 2);
    m_hint->setGeometry(0, t + h / 2, m_grid->width(), qMax(0, h - h / 2 - t));
    m_vscroll->setGeometry(w - barW, t, barW, qMax(0, h - t));

    const int hidden = t + pageH - h;
    if (hidden > 0) {
        m_vscroll->setRange(0, hidden);
        const int large = qRound(hidden / 3.0);
        const int small = qRound(hidden / 6.0);
        if (large >= 1)
            m_vscroll->setPageStep(large);
        if (small >= 1)
            m_vscroll->setSingleStep(small);
        m_tabs->move(w - pageW - barW, t - m_vscroll->value());
        m_grid->resize(qMax(0, w - pageW - barW), m_grid->height());
        m_hint->resize(m_grid->width(), m_hint->height());
        m_vscroll->show();
    } else {
        m_vscroll->setValue(0);
        m_vscroll->hide();
    }
}

// ---- RecordWindow -------------------------------------------------------------

int EntryWindow::boxCount() const
{
    return int(m_boxes.size());
}

QString EntryWindow::boxTag(int i) const
{
    return (i >= 0 && i < boxCount()) ? m_d.boxes.at(i).tag : QString();
}

QString EntryWindow::boxText(int i) const
{
    return (i >= 0 && i < boxCount()) ? m_boxes[i]->text() : QString();
}

void EntryWindow::setBoxText(int i, const QString &text)
{
    writeBox(i, text);
}

void EntryWindow::writeBox(int i, const QString &text)
{
    if (i < 0 || i >= boxCount())
        return;
    // A text the program writes is never cut: the limit holds for typing only.
    m_prevLength[i] = qMax(m_prevLength[i], int(text.size()));
    m_boxes[i]->setText(text);
    m_prevLength[i] = int(m_boxes[i]->text().size());
}

RecordGrid &EntryWindow::browseGrid()
{
    return *m_grid;
}

void EntryWindow::setToolbarButtonEnabled(int index, bool enabled)
{
    if (index >= 2 && index < m_buttons.size() && m_buttons[index])
        m_buttons[index]->setEnabled(enabled);
}

bool EntryWindow::toolbarButtonEnabled(int index) const
{
    return index >= 2 && index < m_buttons.size() && m_buttons[index] && m_buttons[index]->isEnabled();
}

QLineEdit *EntryWindow::box(int i) const
{
    return (i >= 0 && i < boxCount()) ? m_boxes[i] : nullptr;
}

bool EntryWindow::listShown() const
{
    return !m_list->isHidden();
}

bool EntryWindow::dateBoxShown() const
{
    return !m_dateBox->isHidden();
}

int EntryWindow::currentPage() const
{
    return m_tabs->currentIndex();
}

int EntryWindow::lengthLimit(int i) const
{
    return (i >= 0 && i < boxCount()) ? m_limits[i] : -1;
}

// ---- settings -------------------------------------------------------------------

QString EntryWindow::typeOf(int i) const
{
    return getFieldType(m_state, boxTag(i));
}

bool EntryWindow::isRequired(int i) const
{
    const QString value = readIni(m_state.folder, wzdIni(), m_d.section, boxTag(i));
    // A column without a readable flag counts as one that may be empty.
    return !truthValue(getItem(value, 4), true);
}

bool EntryWindow::isMustInput() const
{
    return isRequired(m_curIndex);
}

void EntryWindow::isSave()
{
    // The settings are read afresh at every call, once for all boxes.
    IniFile wzd(m_state.folder.filePath(wzdIni()));
    wzd.load();
    auto required = [&](int i) { return !truthValue(getItem(wzd.value(m_d.section, boxTag(i)), 4), true); };

    const int b = m_lastIndex;
    const bool bRequired = required(b);
    if (m_d.traits.isSaveSkipsOptional && !bRequired)
        return;
    bool ok = false;
    int fieldNum = readIni(m_state.folder, dbIni(), m_d.section, u"FIELDNUM"_s).trimmed().toInt(&ok);
    if (!ok)
        fieldNum = boxCount();
    fieldNum = qMin(fieldNum, boxCount());
    if (bRequired && boxText(b).trimmed().isEmpty()) {
        setToolbarButtonEnabled(2, false);
        return;
    }
    for (int i = 0; i < fieldNum; ++i) {
        if (boxText(i).isEmpty() && required(i)) {
            setToolbarButtonEnabled(2, false);
            return;
        }
    }
    setToolbarButtonEnabled(2, true);
}

// ---- focus plumbing ----------------------------------------------------------------

bool EntryWindow::canTakeFocus(int i) const
{
    return i >= 0 && i < boxCount() && !m_boxes[i]->isHidden() && m_boxes[i]->isEnabled();
}

QWidget *EntryWindow::widgetFor(const Focus &f) const
{
    switch (f.target) {
    case Target::Box: return box(f.box);
    case Target::DateBox: return m_dateBox;
    case Target::List: return m_list;
    case Target::PageArea: return m_tabs;
    case Target::Grid: return m_grid;
    case Target::Other:
    case Target::None: break;
    }
    return nullptr;
}

void EntryWindow::syncQtFocus()
{
    QWidget *w = widgetFor(m_focus);
    if (!w)
        return;
    Counter sync(m_syncing);
    w->setFocus(Qt::OtherFocusReason);
}

bool EntryWindow::transferFocus(const Focus &to, bool syncWidget, bool check)
{
    if (to == m_focus)
        return true;
    // Focus moves that the toolkit makes meanwhile (hiding the focused date
    // box or list) are the window's own doing, not the user's.
    Counter sync(m_syncing);
    if (to.target == Target::Box) {
        if (!canTakeFocus(to.box))
            return false;
        // A box on a page not shown is brought into view before it takes the focus.
        const int page = m_d.boxes.at(to.box).page;
        if (page != m_tabs->currentIndex())
            showPage(page);
    }
    const Focus from = m_focus;
    // The checks of the control that has the focus may keep it there. The
    // box's own lookup list is part of editing the box: going into it checks nothing.
    const bool intoOwnList = to.target == Target::List && from.target == Target::Box && from.box == m_curIndex;
    if (check && from.target == Target::Box && !intoOwnList && !validateBox(from.box))
        return false;
    if (check && from.target == Target::DateBox && !validateDateBox())
        return false;

    m_focus = to;
    switch (from.target) {
    case Target::Box:
        boxLostFocus(from.box);
        break;
    case Target::DateBox:
        dateBoxLostFocus();
        break;
    case Target::Grid:
        setToolbarButtonEnabled(4, false);
        break;
    case Target::PageArea:
        hideList();
        break;
    default:
        break;
    }
    if (!(m_focus == to))
        return false;   // leaving put the focus back (a rejected date)
    if (syncWidget)
        syncQtFocus();
    switch (to.target) {
    case Target::Box:
        boxGotFocus(to.box);
        break;
    case Target::PageArea:
        if (m_d.traits.hideListWhenPageFocused)
            hideList();
        break;
    default:
        break;
    }
    return true;
}

void EntryWindow::userFocus(const Focus &to)
{
    if (!transferFocus(to, false))
        syncQtFocus();
}

bool EntryWindow::focusBox(int i)
{
    return transferFocus({Target::Box, i}, true);
}

bool EntryWindow::focusDateBox()
{
    return transferFocus({Target::DateBox, -1}, true);
}

bool EntryWindow::focusList()
{
    return transferFocus({Target::List, -1}, true);
}

bool EntryWindow::focusPageArea()
{
    return transferFocus({Target::PageArea, -1}, true);
}

bool EntryWindow::focusGrid()
{
    return transferFocus({Target::Grid, -1}, true);
}

bool EntryWindow::focusOther()
{
    return transferFocus({Target::Other, -1}, true);
}

bool EntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();

    if (type == QEvent::FocusIn) {
        const auto *fe = static_cast<QFocusEvent *>(event);
        if (m_syncing > 0)
            return false;
        Focus to{Target::Other, -1};
        if (watched == m_dateBox)
            to = {Target::DateBox, -1};
        else if (watched == m_list)
            to = {Target::List, -1};
        else if (watched == m_tabs || watched == m_tabs->tabBar() || m_pages.contains(static_cast<QWidget *>(watched)))
            to = {Target::PageArea, -1};
        else if (watched == m_grid)
            to = {Target::Grid, -1};
        else {
            for (int i = 0; i < boxCount(); ++i) {
                if (watched == m_boxes[i]) {
                    to = {Target::Box, i};
                    break;
                }
            }
        }
        if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason) {
            // The window came back (a message box closed): the focus returns to its owner.
            if (!(to == m_focus))
                QTimer::singleShot(0, this, [this] { syncQtFocus(); });
            return false;
        }
        userFocus(to);
        return false;
    }

    if (type == QEvent::KeyPress) {
        const auto *ke = static_cast<QKeyEvent *>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (enter) {
            if (watched == m_dateBox) {
                pressEnterInDateBox();
                return true;
            }
            if (watched == m_list) {
                pressEnterInList();
                return true;
            }
            for (int i = 0; i < boxCount(); ++i) {
                if (watched == m_boxes[i]) {
                    pressEnterInBox(i);
                    return true;
                }
            }
        }
        return false;
    }

    if (type == QEvent::KeyRelease) {
        const auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Down) {
            for (int i = 0; i < boxCount(); ++i) {
                if (watched == m_boxes[i]) {
                    pressDownInBox(i);
                    return false;
                }
            }
        }
        return false;
    }

    if (type == QEvent::MouseButtonPress) {
        if (watched == m_list->viewport()) {
            const auto *me = static_cast<QMouseEvent *>(event);
            QListWidgetItem *item = m_list->itemAt(me->position().toPoint());
            if (item) {
                pressOnListItem(m_list->row(item));
                return true;
            }
            return false;
        }
        if (watched == m_tabs->tabBar()) {
            // A click on a tab gives the focus to the page area before the page
            // changes; a box whose checks fail keeps the focus and its page.
            const auto *me = static_cast<QMouseEvent *>(event);
            if (m_tabs->tabBar()->tabAt(me->position().toPoint()) >= 0 && !focusPageArea()) {
                syncQtFocus();
                return true;
            }
            return false;
        }
        if (watched == m_tabs || m_pages.contains(static_cast<QWidget *>(watched))) {
            mouseOnPageArea();
            return false;
        }
        return false;
    }

    if (type == QEvent::MouseButtonRelease) {
        for (int i = 0; i < boxCount(); ++i) {
            if (watched == m_boxes[i]) {
                clickBox(i);
                break;
            }
        }
        return false;
    }

    if (type == QEvent::ToolTip) {
        for (int i = 0; i < boxCount(); ++i) {
            if (watched == m_boxes[i]) {
                m_boxes[i]->setToolTip(m_boxes[i]->text());
                return false;
            }
        }
        return false;
    }
    return false;
}

// ---- boxes --------------------------------------------------------------------------

void EntryWindow::setEditingColours(int i, bool editing)
{
    QLineEdit *b = box(i);
    if (!b)
        return;
    QPalette pal = b->palette();
    pal.setColor(QPalette::Base, editing ? QColor(0, 0, 255) : QColor(255, 255, 255));
    pal.setColor(QPalette::Text, editing ? QColor(255, 255, 255) : QColor(0, 0, 0));
    pal.setColor(QPalette::Highlight, editing ? QColor(255, 255, 255) : pal.color(QPalette::Highlight));
    pal.setColor(QPalette::HighlightedText, editing ? QColor(0, 0, 255) : pal.color(QPalette::HighlightedText));
    b->setPalette(pal);
}

void EntryWindow::boxGotFocus(int i)
{
    QLineEdit *b = box(i);
    if (!b)
        return;
    // Select the text: from the start (or from the caret) to the end.
    if (m_d.traits.selectFromCaret) {
        const int caret = b->cursorPosition();
        b->setSelection(caret, int(b->text().size()) - caret);
    } else {
        b->setCursorPosition(0);
        b->selectAll();
    }
    if (!m_d.traits.redoFocusWhileListShown && listShown() && i == m_curIndex)
        return;

    const QString tag = boxTag(i);
    const QString type = getFieldType(m_state, tag);
    const std::optional<qint16> size = getFieldSize(m_state, tag);
    hideList();
    setEditingColours(i, true);
    m_limits[i] = (i == m_d.jgBox) ? 8 : (size ? int(*size) : -1);
    m_curIndex = i;

    if (type == u"R"_s) {
        takeOverDate(i);
        return;
    }
    {
        Counter filling(m_listFilling);
        m_list->clear();
        m_listTopRow = 0;
    }
    const Lookup &lookup = m_d.boxes.at(i).lookup;
    switch (lookup.type) {
    case LookupType::CodeTable:
    case LookupType::Special:
    case LookupType::Colleges:
    case LookupType::FixedList:
        fillLookup(i, lookup);
        openList(i);
        break;
    case LookupType::Hint:
        m_hint->setPlainText(u"    "_s + inputHint(lookup.hintId));
        break;
    case LookupType::None:
        m_hint->clear();
        break;
    }
}

void EntryWindow::boxChanged(int i)
{
    // The program fills the boxes: nothing is an edit.
    if (m_filling > 0)
        return;
    m_state.gDirty = true;
    if (!m_d.copyFromTag.isEmpty() && boxTag(i) == m_d.copyFromTag && m_d.copyToBox >= 0)
        writeBox(m_d.copyToBox, boxText(i));
    typeAhead(i);
}

bool EntryWindow::validateBox(int i)
{
    QLineEdit *b = box(i);
    if (!b)
        return true;
    const QString type = typeOf(i);
    if (b->text().isEmpty() && type == u"C"_s && isMustInput()) {
        showInputError(*m_state.msg, u"C"_s);
        m_inputError = true;
        return false;
    }
    if (type == u"N"_s && b->text().trimmed().isEmpty())
        writeBox(i, u"0"_s);
    if (type == u"N"_s && !readsAsWholeNumber(b->text())) {
        showInputError(*m_state.msg, u"N"_s);
        m_inputError = true;
        return false;
    }
    return true;
}

void EntryWindow::boxLostFocus(int i)
{
    isSave();
    setEditingColours(i, false);
    m_lastIndex = i;
}

void EntryWindow::typeInto(int i, const QString &text)
{
    QLineEdit *b = box(i);
    if (!b)
        return;
    if (m_limits[i] >= 0 && text.size() > m_limits[i] && text.size() > b->text().size())
        return;   // the keystroke is refused
    b->setText(text);
}

void EntryWindow::pressEnterInBox(int i)
{
    validateBox(i);
    if (m_inputError) {
        m_inputError = false;
        return;
    }
    if (boxEnterSpecial(i))
        return;
    const auto jump = m_d.boxJumps.constFind(i);
    if (jump != m_d.boxJumps.constEnd()) {
        applyJump(*jump);
        return;
    }
    nextBoxFrom(i, m_d.traits.nextBoxVisibleOnly);
}

bool EntryWindow::nextBoxFrom(int i, bool visibleOnly)
{
    if (visibleOnly) {
        // i+1 when it is visible, otherwise i+2; enabled is not tested.
        for (int j : {i + 1, i + 2}) {
            if (j < boxCount() && !m_boxes[j]->isHidden())
                return focusBox(j);
        }
        return false;
    }
    for (int j = i + 1; j <= i + 4 && j < boxCount(); ++j) {
        if (canTakeFocus(j))
            return focusBox(j);
    }
    return false;
}

void EntryWindow::applyJump(const EnterJump &jump)
{
    if (jump.page >= 0)
        showPage(jump.page);
    if (jump.box >= 0)
        focusBox(jump.box);
}

void EntryWindow::showPage(int page)
{
    if (page < 0 || page >= m_tabs->count())
        return;
    // The toolkit moves the focus off a page it hides into a box of the page
    // shown; the window's own focus move follows, so that move is not the user's.
    Counter sync(m_syncing);
    m_tabs->setCurrentIndex(page);
}

void EntryWindow::pressDownInBox(int i)
{
    if (i != m_curIndex || !listShown())
        return;
    if (!focusList())
        return;
    if (m_list->currentRow() < 0 && m_list->count() > 0)
        setListCurrentRow(qBound(0, m_listTopRow, m_list->count() - 1));
}

void EntryWindow::clickBox(int i)
{
    if (listShown() || !(m_focus == Focus{Target::Box, i}))
        return;
    boxGotFocus(i);
}

// ---- records --------------------------------------------------------------------------

void EntryWindow::fillBrowseGrid(const QString &sql, const QVariantList &binds)
{
    Counter program(m_gridProgram);
    fillGrid(m_state, sql, *m_grid, binds);
    m_loadedRow = -1;
}

bool EntryWindow::confirmDiscard(const QString &question)
{
    if (!m_state.gDirty)
        return true;
    const Messenger::Answer a = m_state.msg->show(Messenger::Question, u"警告信息"_s, question,
                                                  Messenger::YesNoCancel, Messenger::AnswerYes);
    if (a == Messenger::AnswerCancel)
        return false;
    if (a == Messenger::AnswerYes) {
        // A save that fails keeps everything typed, as Cancel does.
        if (!runSave())
            return false;
        m_state.gDirty = false;
    }
    return true;
}

bool EntryWindow::runSave()
{
    Counter program(m_gridProgram);
    return saveRecord(m_state, *this);
}

bool EntryWindow::loadCurrentRow()
{
    if (m_grid->rows() <= 1 || m_grid->row() < 1)
        return false;
    const int wanted = m_grid->row();
    const QString xh = m_grid->textMatrix(wanted, 1);
    if (m_state.gDirty) {
        if (!confirmDiscard(u"修改的数据没有存盘，存盘吗？"_s)) {
            // Back to the row of the record shown; nothing typed is lost.
            Counter program(m_gridProgram);
            if (m_loadedRow >= 1 && m_loadedRow < m_grid->rows())
                m_grid->setRow(m_loadedRow);
            m_skipClickLoad = true;
            QTimer::singleShot(0, this, [this] { m_skipClickLoad = false; });
            return false;
        }
        // The save may have moved rows: find the chosen student again.
        Counter program(m_gridProgram);
        for (int r = 1; r < m_grid->rows(); ++r) {
            if (m_grid->textMatrix(r, 1) == xh) {
                m_grid->setRow(r);
                break;
            }
        }
    }
    dismissDateBox();
    {
        Counter filling(m_filling);
        loadRecord(m_state, u"SELECT * FROM "_s + quoteIdent(m_state.gTable) + u" WHERE xh = ?1"_s,
                   {QVariant(xh)}, *this);
    }
    m_state.gSkipChange = false;   // the fill guard has done its work
    m_state.gDirty = false;
    m_loadedRow = m_grid->row();
    setToolbarButtonEnabled(2, true);
    setToolbarButtonEnabled(3, true);
    return true;
}

void EntryWindow::gridClicked()
{
    setToolbarButtonEnabled(4, m_grid->rows() > 1);
    if (m_skipClickLoad) {
        m_skipClickLoad = false;
        return;
    }
    if (m_grid->row() == 0 && m_loadedRow >= 1 && m_loadedRow < m_grid->rows()) {
        // A click on the header row reloads the record shown.
        Counter program(m_gridProgram);
        m_grid->setRow(m_loadedRow);
    }
    if (m_gridProgram == 0)
        loadCurrentRow();
}

void EntryWindow::gridRowChanged()
{
    if (m_gridProgram == 0)
        loadCurrentRow();
}

void EntryWindow::commandSave()
{
    runSave();
    focusPageArea();
}

void EntryWindow::pressF2()
{
    runSave();
}

void EntryWindow::commandNew()
{
    newRecord();
}

void EntryWindow::commandDelete()
{
    {
        Counter program(m_gridProgram);
        deleteRecord(m_state, *this);
    }
    focusPageArea();
}

void EntryWindow::commandClose()
{
    if (auto *sub = qobject_cast<QWidget *>(parentWidget()); sub && sub->inherits("QMdiSubWindow"))
        sub->close();
    else
        close();
}

void EntryWindow::closeEvent(QCloseEvent *event)
{
    if (m_state.gDirty) {
        const Messenger::Answer a = m_state.msg->show(Messenger::Question, u"警告信息"_s,
                                                      u"数据没有存盘，存盘吗？"_s,
                                                      Messenger::YesNoCancel, Messenger::AnswerYes);
        if (a == Messenger::AnswerCancel) {
            event->ignore();
            return;
        }
        if (a == Messenger::AnswerYes) {
            // A save that fails keeps the window open: nothing typed is lost.
            if (!runSave()) {
                event->ignore();
                return;
            }
            m_state.gDirty = false;
        }
    }
    event->accept();
    if (m_host)
        m_host->entryWindowClosed();
}

void EntryWindow::newRecord()
{
    if (!confirmDiscard(u"修改的数据没有存盘，存盘吗？"_s))
        return;
    dismissDateBox();
    {
        Counter filling(m_filling);
        for (int i = 0; i < boxCount(); ++i)
            writeBox(i, m_d.newRecordDefaults.value(boxTag(i)));
        resetExtra();
    }
    m_state.gDirty = false;
    setToolbarButtonEnabled(2, false);
    setToolbarButtonEnabled(3, false);
    setToolbarButtonEnabled(4, false);
    // The box that had the focus was just reset: leaving it checks nothing.
    transferFocus({Target::PageArea, -1}, true, false);
    showPage(0);
    focusBox(m_d.newRecordFocus);
}

void EntryWindow::searchMenu(const QString &key)
{
    const QList<SearchMenuItem> items = searchMenuItems();
    for (const SearchMenuItem &item : items) {
        if (item.key != key)
            continue;
        if (item.column == u"-"_s)
            return;   // by age: nothing
        m_state.gQueryField = item.column.isEmpty() ? m_d.majorColumn : item.column;
        emit searchRequested(item.caption);
        return;
    }
}

void EntryWindow::activated()
{
    if (m_host)
        m_host->setSaveHint(kSaveHint);
}
