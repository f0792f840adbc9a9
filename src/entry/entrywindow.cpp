/*
 * Builds the entry window and lays it out. The grid and the hint box fill the left column, the
 * fixed-size page area with its boxes and decorations sits on the right, and a scroll bar moves
 * the page area when it is taller than the window. The constructor fits box widths to their
 * possible values before buildUi creates the widgets from the descriptor's twips. The box
 * validators read m_limits and m_prevLength through pointers, so those vectors are sized once in
 * buildUi and kept in step by writeBox and the textChanged handler. The RecordWindow accessors
 * return an empty string, null or -1 for any index outside the boxes.
 */
#include "entry/entrywindow.h"

// Building the window: the toolbar, record grid, hint box, page area with its
// boxes and decorations, lookup list and date box, and their layout.

#include "data/appstate.h"
#include "data/fieldsettings.h"
#include "data/records.h"
#include "data/textutil.h"
#include "entry/entryinternal.h"
#include "widgets/recordgrid.h"
#include "widgets/shellicons.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QAction>
#include <QHash>
#include <QSet>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QValidator>

#include <utility>

using namespace Qt::StringLiterals;
using entryinternal::Counter;

namespace {

// Typing never makes a box longer than its limit; a text already longer
// (a loaded value) stays as it is and may be shortened.
class LengthLimit : public QValidator
{
public:
    // The limit and the previous length are read through pointers, so later changes to m_limits or
    // m_prevLength apply at once. Example: with limit 20 and a loaded text of 25 characters, 24 is
    // accepted and 26 is refused; after a previous length of 20, 21 is refused.
    LengthLimit(const int *limit, const int *previous, QObject *parent)
        : QValidator(parent), m_limit(limit), m_previous(previous) {}
    State validate(QString &input, int &) const override
    {
        // A limit of -1 means no limit.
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
    // A 12-pixel right-pointing triangle on a transparent background.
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


} // namespace

// ---------------------------------------------------------------------------

EntryWindow::EntryWindow(AppState &state, EntryHost *host, const EntryDescriptor &descriptor,
                         QWidget *parent)
    : QWidget(parent), m_state(state), m_host(host), m_d(descriptor)
{
    // Object names are derived from the kind code.
    setObjectName(u"frmEdit"_s + m_d.kindCode);
    setWindowTitle(m_d.caption);
    setFont(songTi(9));
    // This must run before buildUi: it sets each box's minWidth and lays the boxes out in the
    // descriptor, and buildUi then reads their twips.
    fitBoxesToValues();
    buildUi();

    // Loading: the first page carries the marker, the grid its header, flags cleared.
    m_tabs->setTabIcon(0, tabMarker());
    // Six columns; column 1 is what loadCurrentRow reads as xh.
    m_grid->setFormatString(u"^序号|^ 学号 |^ 姓 名 |^性别|^ 民 族 |^ 导师姓名 "_s);
    // gDirty lives in the shared AppState, so opening this window clears any unsaved flag left by
    // another.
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
    // The validators point into m_limits and m_prevLength, which are destroyed with the members
    // before the base class deletes the boxes.
    for (QLineEdit *box : m_boxes)
        box->setValidator(nullptr);
}

int EntryWindow::twipsToPx(int t) const
{
    return twips::toY(this, t);
}

void EntryWindow::fitBoxesToValues()
{
    // The identity-card number columns hold 18 characters.
    static const QStringList identityColumns = {u"Sfzh"_s, u"Dssfzh"_s};
    // Measured with the same ansiWidth as the values, so it compares with their widths directly.
    static const int dateWidth = ansiWidth(u"2000年01月01日"_s);
    static const int identityWidth = 18;

    QHash<QString, QStringList> tables;
    // One read per table, even when many boxes share it; a failed read counts as no items.
    auto tableItems = [&](const QString &table) -> const QStringList & {
        auto it = tables.find(table);
        if (it == tables.end())
            it = tables.insert(table, codeListItems(m_state.folder, table).value_or(QStringList()));
        return *it;
    };
    QSet<int> codeBoxes;
    for (const auto &[code, name] : m_d.pairs)
        codeBoxes.insert(code);

    // All colleges are read once, without the division filter that fillLookup applies, so the
    // width fits any college.
    std::optional<QStringList> colleges;
    QStringList tags;
    for (const BoxDef &b : std::as_const(m_d.boxes))
        tags.append(b.tag);
    // The field types of all tags are fetched in one call; type "R" gets at least the width of a
    // full date.
    const QHash<QString, QString> types = getFieldTypes(m_state, tags);

    for (int i = 0; i < m_d.boxCount(); ++i) {
        BoxDef &b = m_d.boxes[i];
        // The width starts from the initial text and the new-record default.
        int width = qMax(ansiWidth(b.initialText), ansiWidth(m_d.newRecordDefaults.value(b.tag)));
        if (types.value(b.tag) == u"R"_s)
            width = qMax(width, dateWidth);
        if (identityColumns.contains(b.tag, Qt::CaseInsensitive))
            width = qMax(width, identityWidth);
        QStringList items;
        switch (b.lookup.type) {
        case LookupType::CodeTable:
            items = tableItems(b.lookup.table);
            break;
        case LookupType::Special:
            for (const QString &table : std::as_const(b.lookup.tables))
                items += tableItems(table);
            break;
        case LookupType::Colleges:
            if (!colleges)
                colleges = bracketListItems(m_state.folder, u"SELECT * FROM xueyuan"_s, {}).value_or(QStringList());
            items = *colleges;
            break;
        case LookupType::FixedList:
            items = b.lookup.items;
            break;
        default:
            break;
        }
        // A pick writes the code into the pair's code box and the name elsewhere.
        for (const QString &item : std::as_const(items)) {
            QString code, name;
            entryinternal::splitItem(item, &code, &name);
            // Code boxes are sized for the trimmed code and every other box for the name, matching
            // what a pick writes.
            width = qMax(width, int(ansiWidth(codeBoxes.contains(i) ? code.trimmed() : name)));
        }
        // Used by layoutBoxes, which runs once all widths are set.
        b.minWidth = width;
    }
    layoutBoxes(m_d);
}

void EntryWindow::buildUi()
{
    // Toolbar: 1 separator, 2 commSave, 3 commNew, 4 commDel, 5 commCX, 6 commReturn.
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(u"Toolbar1"_s);
    m_toolbar->setMovable(false);
    m_toolbar->setAutoFillBackground(true);
    m_toolbar->setIconSize(QSize(24, 24));
    // Slot 0 stays null and slot 1 is the separator; setToolbarButtonEnabled accepts only indexes
    // 2 and up.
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
        const QString key = item.key;
        // The key is captured by value, since item goes out of scope after the loop.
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
    // Save and delete stay disabled until a record is loaded.
    m_buttons[2]->setEnabled(false);
    m_buttons[4]->setEnabled(false);

    // Record grid.
    m_grid = new RecordGrid(this);
    m_grid->setObjectName(u"BrowseGrid"_s);
    // The grid's events go through this window's eventFilter.
    m_grid->installEventFilter(this);
    // A change of row loads a record, and so does a click, which also reaches the case where the
    // row stays the same.
    connect(m_grid, &RecordGrid::currentDataRowChanged, this, [this](int) { gridRowChanged(); });
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int, int) { gridClicked(); });

    // Hint box.
    m_hint = new QTextEdit(this);
    m_hint->setObjectName(u"txtInform"_s);
    m_hint->setReadOnly(true);
    {
        QPalette pal = m_hint->palette();
        pal.setColor(QPalette::Text, QColor(0, 0, 128));
        if (m_d.traits.hintLabel) {
            // A word-wrapping label on white: no frame, no scroll bar.
            pal.setColor(QPalette::Base, QColor(255, 255, 255));
            m_hint->setFrameShape(QFrame::NoFrame);
            m_hint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_hint->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_hint->setFocusPolicy(Qt::NoFocus);
            m_hint->setTextInteractionFlags(Qt::NoTextInteraction);
        } else {
            m_hint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        m_hint->setPalette(pal);
    }
    m_hint->installEventFilter(this);

    // Page area.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"SSTab"_s);
    // The page area has a fixed size; layoutFrame compares it with the window height to decide
    // whether to scroll.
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
        // m_prevPage names the page that carries the marker, so the marker can be removed from it.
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
        // A decoration whose page is out of range is skipped.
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
            // Only wide blue headings, wider than 900 twips, are centred.
            if (deco.kind == PageDecoration::Heading && deco.colour == CaptionColour::Blue && r.width() > twipsToPx(900))
                label->setAlignment(Qt::AlignCenter);
            break;
        }
        case PageDecoration::Rule: {
            auto *rule = new QFrame(page);
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            // A 2-pixel sunken line centred on the rectangle's top edge.
            rule->setGeometry(r.x(), r.y() - 1, r.width(), 2);
            break;
        }
        case PageDecoration::Frame: {
            auto *frame = new QFrame(page);
            frame->setFrameShape(QFrame::Box);
            frame->setFrameShadow(QFrame::Sunken);
            frame->setGeometry(r);
            // Lowered so the frame sits behind the labels and boxes created on the page before it.
            frame->lower();
            break;
        }
        case PageDecoration::Button: {
            auto *button = new QPushButton(deco.text, page);
            button->setObjectName(deco.name);
            button->setGeometry(r);
            button->installEventFilter(this);
            m_memoButtons.append(button);
            const QString name = deco.name;
            // The press moves the focus first; when the box being left refuses
            // (its check has said why), the click does nothing.
            connect(button, &QPushButton::pressed, this, [this] {
                // If m_focus is still on a box or the date box when the button is pressed, the
                // focus did not leave it. The following click is then dropped, and exchange resets
                // the flag for the next press.
                m_memoPressRefused = m_focus.target == Target::Box || m_focus.target == Target::DateBox;
            });
            connect(button, &QPushButton::clicked, this, [this, name] {
                if (!std::exchange(m_memoPressRefused, false))
                    memoButton(name);
            });
            break;
        }
        }
    }

    // The boxes.
    const int n = m_d.boxCount();
    // Sized once here. The validators hold pointers into m_limits and m_prevLength, so these
    // vectors must not be resized afterwards.
    m_boxes.resize(n, nullptr);
    m_limits.assign(n, -1);
    m_prevLength.assign(n, 0);
    // Only the key box has a limit, 20 characters; -1 leaves the others unlimited.
    if (m_d.keyBox >= 0)
        m_limits[m_d.keyBox] = 20;
    for (int i = 0; i < n; ++i) {
        const BoxDef &def = m_d.boxes.at(i);
        // A box whose page is out of range goes on the first page.
        QWidget *page = m_pages.value(def.page, m_pages.value(0));
        auto *box = new QLineEdit(page);
        box->setObjectName(u"txtEdit_%1"_s.arg(i));
        box->setGeometry(twipsToPx(def.twips.x()), twipsToPx(def.twips.y()),
                         twipsToPx(def.twips.width()), twipsToPx(def.twips.height()));
        box->setAlignment(def.align | Qt::AlignVCenter);
        box->setText(def.initialText);
        // Starting from the initial text's length lets an initial text longer than the limit
        // stand.
        m_prevLength[i] = int(def.initialText.size());
        box->setValidator(new LengthLimit(&m_limits[i], &m_prevLength[i], box));
        box->setVisible(def.visible);
        box->setEnabled(def.enabled);
        box->setMouseTracking(true);
        box->installEventFilter(this);
        // boxChanged runs first; the previous length is updated after it, so the next keystroke is
        // checked against this text's length.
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
    // Row changes made while m_listFilling is non-zero write nothing into the boxes.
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
    // A drag moves the page area when it ends, not while the thumb follows the mouse.
    m_vscroll->setTracking(false);
    connect(m_vscroll, &QScrollBar::valueChanged, this, [this](int p) {
        // The page area sits just below the toolbar, shifted up by the scroll value.
        m_tabs->move(m_tabs->x(), m_toolbar->sizeHint().height() - p);
        // The user's scrolling takes the focus to the page area; a new layout does not.
        if (m_d.traits.focusPageOnScroll && m_layingOut == 0)
            focusPageArea();
    });
    if (m_d.traits.focusPageOnScroll) {
        connect(m_vscroll, &QScrollBar::sliderPressed, this, [this] { focusPageArea(); });
        connect(m_vscroll, &QScrollBar::sliderMoved, this, [this](int) { focusPageArea(); });
    }

    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // F2 works only while the focus is inside this window.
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
    // While this is held, the valueChanged handler does not move the focus, even when setRange or
    // setValue below changes the value.
    Counter layingOut(m_layingOut);
    const int t = m_toolbar->sizeHint().height();
    const int w = width();
    const int h = height();
    const int pageW = m_tabs->width();
    const int pageH = m_tabs->height();
    const int barW = m_vscroll->sizeHint().width();
    // The window cannot be narrower than the page area plus the scroll bar.
    setMinimumWidth(pageW + barW);

    m_toolbar->setGeometry(0, 0, w, t);
    m_tabs->move(w - pageW, t);
    // The grid takes the upper half of the left column and the hint box the rest. Example: with h
    // 600 and t 30, the grid runs from 30 with height 300, and the hint box from 330 with height
    // 270, ending at 600.
    m_grid->setGeometry(0, t, qMax(0, w - pageW), h / 2);
    m_hint->setGeometry(0, t + h / 2, m_grid->width(), qMax(0, h - h / 2 - t));
    m_vscroll->setGeometry(w - barW, t, barW, qMax(0, h - t));

    // How far the page area extends past the window's bottom. Example: with t 30, pageH 700 and h
    // 600, hidden is 130, the page step is 43 and the single step is 22.
    const int hidden = t + pageH - h;
    if (hidden > 0) {
        m_vscroll->setRange(0, hidden);
        const int large = qRound(hidden / 3.0);
        const int small = qRound(hidden / 6.0);
        // Below 3 and 6 pixels hidden, the steps round to 0 and the old steps are kept.
        if (large >= 1)
            m_vscroll->setPageStep(large);
        if (small >= 1)
            m_vscroll->setSingleStep(small);
        // The page area moves left to make room for the bar and up by the current scroll value.
        m_tabs->move(w - pageW - barW, t - m_vscroll->value());
        m_grid->resize(qMax(0, w - pageW - barW), m_grid->height());
        m_hint->resize(m_grid->width(), m_hint->height());
        m_vscroll->show();
    } else {
        // Resetting the value moves the page area back under the toolbar through valueChanged.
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
    // The previous length becomes the written text's length: typing can shorten a long written
    // value but not lengthen it. Example: with limit 20 and 25 characters written, typing up to 26
    // is refused.
    m_prevLength[i] = int(m_boxes[i]->text().size());
}

RecordGrid &EntryWindow::browseGrid()
{
    return *m_grid;
}

void EntryWindow::setToolbarButtonEnabled(int index, bool enabled)
{
    // Indexes below 2, the null slot and the separator, are ignored.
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
    // isHidden reports the list's own state, even while the window itself is not shown.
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

