// The entry windows of every kind driven with real key and mouse events over
// the shipped management database: a click into a box, typing fast after Enter.
#include "../kindfixture.h"
#include "activewindow.h"

#include "data/fieldsettings.h"
#include "data/settings.h"
#include "data/records.h"
#include "widgets/recordgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kindfixture;

namespace {

// A shown, active window of the kind over an empty batch table.
struct Shown
{
    explicit Shown(int kind) : fx(kind) {}
    bool open()
    {
        if (!fx.ready)
            return false;
        w = fx.window();
        w->resize(1280, 760);
        return showActive(w.get());
    }
    ~Shown()
    {
        if (w) {
            fx.state().gDirty = false;
            w->close();
        }
    }
    int box(const char16_t *tag) const { return fx.box(tag); }
    ShippedKind fx;
    std::unique_ptr<EntryWindow> w;
};

#define OPEN_OR_SKIP(shown)                                                       \
    if (!(shown).fx.ready)                                                        \
        GTEST_SKIP() << "no shipped management database in the build";           \
    ASSERT_TRUE((shown).open())

// Keys queued for a receiver before any of them is handled, as keys typed
// faster than the window handles them are.
void postKey(QObject *receiver, int key, const QString &text = QString())
{
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void postText(QObject *receiver, const QString &text)
{
    for (QChar c : text)
        postKey(receiver, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, QString(c));
}

void click(QWidget *target)
{
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(target->width() / 2, target->height() / 2));
    QApplication::processEvents();
}

// A new record with the boxes before the ones a test uses filled in.
void startRecord(Shown &s)
{
    EntryWindow &w = *s.w;
    w.commandNew();
    w.setBoxText(s.fx.d.keyBox, u"2006009"_s);
    w.setBoxText(s.box(u"Xm"), u"丁一"_s);
    w.setBoxText(s.box(u"Jg"), u"湖北武汉"_s);
    ASSERT_TRUE(w.focusBox(s.fx.d.keyBox));
    QApplication::processEvents();
}

} // namespace

// A click into a lookup box that holds a value selects the whole value,
// whether the click brought the focus or found it there with the list closed:
// typing replaces the value.
TEST(KindInput, AClickIntoABoxSelectsItsWholeText)
{
    for (const EntryKind &k : entryKinds()) {
        SCOPED_TRACE(kindName(k));
        Shown s(k.kind);
        OPEN_OR_SKIP(s);
        EntryWindow &w = *s.w;
        startRecord(s);
        const int nation = s.box(u"Mz");
        w.setBoxText(nation, u"汉族"_s);
        QLineEdit *box = w.box(nation);
        click(box);
        ASSERT_EQ(w.focus(), (EntryWindow::Focus{EntryWindow::Target::Box, nation}));
        EXPECT_EQ(box->selectedText(), u"汉族"_s);
        QTest::keyClicks(box, u"EM"_s);
        EXPECT_EQ(w.boxText(nation), u"EM"_s);

        // Again, with the focus already there and the list closed.
        w.setBoxText(nation, u"汉族"_s);
        w.mouseOnPageArea();
        ASSERT_FALSE(w.listShown());
        click(box);
        EXPECT_EQ(box->selectedText(), u"汉族"_s);
    }
}

// Number, Enter, name, Enter, identity number, all queued before the first
// is handled: every text lands in the box that Enter moved to.
TEST(KindInput, KeysTypedAfterEnterReachTheNextBox)
{
    for (const EntryKind &k : entryKinds()) {
        SCOPED_TRACE(kindName(k));
        Shown s(k.kind);
        OPEN_OR_SKIP(s);
        EntryWindow &w = *s.w;
        w.commandNew();
        const int key = s.fx.d.keyBox;
        ASSERT_TRUE(w.focusBox(key));
        QApplication::processEvents();
        QWidget *first = QApplication::focusWidget();
        ASSERT_EQ(first, w.box(key));
        postText(first, u"2006009"_s);
        postKey(first, Qt::Key_Return, u"\r"_s);
        postText(first, u"丁一"_s);
        postKey(first, Qt::Key_Return, u"\r"_s);
        postText(first, u"110101199003071234"_s);
        QApplication::processEvents();
        EXPECT_EQ(w.boxText(key), u"2006009"_s);
        EXPECT_EQ(w.boxText(s.box(u"Xm")), u"丁一"_s);
        EXPECT_EQ(w.boxText(s.box(u"Sfzh")), u"110101199003071234"_s);
    }
}

// A date box entered by a click and left by a click: the date column's box
// shows the date without a caret.
TEST(KindInput, NoCaretStaysAfterTheDateBoxIsLeft)
{
    QStyleHints *hints = QGuiApplication::styleHints();
    const int flash = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);   // a caret that is shown is always drawn
    for (const EntryKind &k : entryKinds()) {
        SCOPED_TRACE(kindName(k));
        Shown s(k.kind);
        OPEN_OR_SKIP(s);
        EntryWindow &w = *s.w;
        startRecord(s);
        const int birth = s.box(u"Csrq");
        click(w.box(birth));
        ASSERT_TRUE(w.dateBoxShown());
        QTest::keyClicks(w.dateBox(), u"20230301"_s);
        click(w.box(s.box(u"Xm")));
        ASSERT_FALSE(w.dateBoxShown());
        ASSERT_EQ(w.boxText(birth), u"2023年03月01日"_s);
        QLineEdit *box = w.box(birth);
        const QImage shown = box->grab().toImage();
        // What the box draws once it has surely been told that it has no focus.
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &out);
        EXPECT_EQ(shown, box->grab().toImage());
    }
    hints->setCursorFlashTime(flash);
}

namespace {

// The longest values a box may legitimately hold: a date, an identity-card
// number, and every name (in a pair's code box: every code) of its lookup source.
QStringList legitimateValues(const ShippedKind &fx, AppState &state, int i)
{
    const BoxDef &b = fx.d.boxes.at(i);
    QStringList values;
    if (getFieldType(state, b.tag) == u"R"_s)
        values << u"2023年03月01日"_s;
    if (b.tag == u"Sfzh"_s || b.tag == u"Dssfzh"_s)
        values << u"11010519491231002X"_s;
    QStringList items;
    const ProgramFolder &folder = fx.program.folder;
    switch (b.lookup.type) {
    case LookupType::CodeTable:
        items = codeListItems(folder, b.lookup.table).value_or(QStringList());
        break;
    case LookupType::Special:
        for (const QString &t : b.lookup.tables)
            items += codeListItems(folder, t).value_or(QStringList());
        break;
    case LookupType::Colleges:
        items = bracketListItems(folder, u"SELECT * FROM xueyuan"_s, {}).value_or(QStringList());
        break;
    case LookupType::FixedList:
        items = b.lookup.items;
        break;
    default:
        break;
    }
    bool codeBox = false;
    for (const auto &pair : fx.d.pairs)
        codeBox = codeBox || pair.first == i;
    for (const QString &item : items) {
        const qsizetype open = item.indexOf(u'[');
        const qsizetype close = item.indexOf(u']', open);
        values << (codeBox ? item.left(open).trimmed() : item.mid(open + 1, close - open - 1));
    }
    return values;
}

// The width a line edit has for its text: its contents less its text margins
// and the two pixels it keeps free on each side.
int textRoom(QLineEdit *box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins m = box->textMargins();
    return contents.width() - m.left() - m.right() - 2 * 2;
}

} // namespace

// Every shown box of every kind shows the longest value it may hold whole:
// an 18-character identity number, a date, the longest text of its list.
TEST(KindInput, EveryBoxShowsItsLongestValueWhole)
{
    for (const EntryKind &k : entryKinds()) {
        SCOPED_TRACE(kindName(k));
        Shown s(k.kind);
        OPEN_OR_SKIP(s);
        EntryWindow &w = *s.w;
        for (int i = 0; i < w.boxCount(); ++i) {
            QLineEdit *box = w.box(i);
            if (!s.fx.d.boxes.at(i).visible)
                continue;
            const QFontMetrics fm(box->font());
            for (const QString &value : legitimateValues(s.fx, s.fx.state(), i)) {
                EXPECT_LE(fm.horizontalAdvance(value), textRoom(box))
                    << w.boxTag(i).toStdString() << " " << value.toStdString();
            }
        }
        // The page area lies wholly inside the window.
        EXPECT_LE(w.pageArea()->geometry().right(), w.width());
    }
}

// Every lookup list opens wholly inside the page area, wide enough for its
// longest item, also for the boxes at the page's right edge.
TEST(KindInput, LookupListsShowTheirItemsWholeInsideThePage)
{
    for (const EntryKind &k : entryKinds()) {
        SCOPED_TRACE(kindName(k));
        Shown s(k.kind);
        if (!s.fx.ready)
            GTEST_SKIP() << "no shipped management database in the build";
        s.fx.addStudent(u"2006001"_s);
        ASSERT_TRUE(s.open());
        EntryWindow &w = *s.w;
        w.browseGrid().setCurrentCell(1, 1);
        w.gridClicked();
        ASSERT_EQ(w.boxText(s.fx.d.keyBox), u"2006001"_s);
        for (int i = 0; i < w.boxCount(); ++i) {
            const BoxDef &b = s.fx.d.boxes.at(i);
            if (!b.visible || !b.enabled || b.lookup.type == LookupType::None || b.lookup.type == LookupType::Hint)
                continue;
            if (!w.focusBox(i) || !w.listShown())
                continue;
            QApplication::processEvents();
            QListWidget *list = w.lookupList();
            const QRect page = w.pageArea()->rect();
            EXPECT_TRUE(page.contains(list->geometry())) << b.tag.toStdString();
            EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << b.tag.toStdString();
        }
        s.fx.state().gDirty = false;
    }
}

namespace {

// The caption drawn left of a box on its row; nullptr when none stands there.
QLabel *captionOf(QLineEdit *box)
{
    QLabel *best = nullptr;
    for (QLabel *label : box->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QRect g = label->geometry();
        if (qAbs(g.top() - box->y()) > 1 || g.left() >= box->x())
            continue;
        if (!best || g.left() > best->geometry().left())
            best = label;
    }
    return best;
}

struct CaptionColours
{
    int kind;
    QStringList green;   // the box table's green captions
    QStringList blue;    // the box table's blue captions
};

} // namespace

// A box's caption is red exactly when the shipped dictionary makes its column
// required, green when it may be empty, blue for the memo names; the box
// tables' green captions are the dictionary's optional columns.
TEST(KindInput, CaptionColoursFollowTheBoxTablesAndTheDictionary)
{
    const QStringList masterGreen = {
        u"Hxsxwxkmlm"_s, u"Hxsxwxkml"_s, u"Sxsxwdwm"_s, u"Sxsxwdw"_s, u"Yjfx"_s, u"Dsxb"_s, u"Dsnl"_s, u"Dssfzh"_s,
        u"Dsdh"_s, u"Dsdw"_s, u"Gnkwfblws"_s, u"Gwkwfblws"_s, u"Gnhylws"_s, u"Gjhylws"_s, u"Scisls"_s, u"Eisls"_s,
        u"Istpsls"_s, u"Gj1djcs"_s, u"Gj2djcs"_s, u"Gj3djcs"_s, u"Gj4djcs"_s, u"Sb1djcs"_s, u"Sb2djcs"_s,
        u"Sb3djcs"_s, u"Bz"_s, u"Lwpy3"_s, u"Gzdw3"_s, u"Zc3"_s, u"Dwhcy5"_s, u"Cygzdw5"_s, u"Cyzc5"_s,
        u"Dwhcy6"_s, u"Cygzdw6"_s, u"Cyzc6"_s};
    const QStringList masterBlue = {u"Fpdwlbm"_s, u"Fpdwlb"_s, u"Zxkycg"_s, u"Dwhjy"_s};
    const CaptionColours cases[] = {
        {1, masterGreen, masterBlue},
        {2,
         {u"Hxsmlm"_s, u"Hxsml"_s, u"Sxsdwm"_s, u"Sxsdw"_s, u"Hszydm"_s, u"Hszymc"_s, u"Hsmlm"_s, u"Hsml"_s,
          u"Ssbyyxm"_s, u"Ssbyyx"_s, u"Hsxwrq"_s, u"Ssxwdwm"_s, u"Ssxwdw"_s, u"Dsxb"_s, u"Dsnl"_s, u"Dssfzh"_s,
          u"Dsdh"_s, u"Dsdw"_s, u"Gnkw"_s, u"Gwkw"_s, u"Gnhy"_s, u"Gjhy"_s, u"Sci"_s, u"Ei"_s, u"Istp"_s, u"Zls"_s,
          u"Gj1"_s, u"Gj2"_s, u"Gj3"_s, u"Gj4"_s, u"Sb1"_s, u"Sb2"_s, u"Sb3"_s, u"Bz"_s},
         masterBlue},
        {3, masterGreen, masterBlue},
        {5,
         {u"Tjr1"_s, u"Tjr1dw"_s, u"Tjr1zw"_s, u"Tjr2"_s, u"Tjr2dw"_s, u"Tjr2zw"_s, u"Ybbyny"_s, u"Ybzy"_s,
          u"Ybbyyx"_s, u"Zhks"_s, u"Zhkscj"_s, u"Zhksrq"_s, u"Zhkszshm"_s, u"Dsxb"_s, u"Dsnl"_s, u"Dssfzh"_s,
          u"Dsdh"_s, u"Gnkwlws"_s, u"Gwkwlws"_s, u"Gnhylws"_s, u"Gjhylws"_s, u"Sci"_s, u"Ei"_s, u"Istp"_s,
          u"Zls"_s, u"Gj1"_s, u"Gj2"_s, u"Gj3"_s, u"Gj4"_s, u"Sb1"_s, u"Sb2"_s, u"Sb3"_s, u"Bz"_s, u"Dwhcy5"_s,
          u"Cygzdw5"_s, u"Cyzc5"_s, u"Dwhcy6"_s, u"Cygzdw6"_s, u"Cyzc6"_s, u"Yjfx"_s},
         {u"Zxkycg"_s, u"Dwhjy"_s}},
    };
    const QColor red(128, 0, 0), green(0, 128, 0), blue(0, 0, 192);
    for (const CaptionColours &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind));
        Shown s(c.kind);
        OPEN_OR_SKIP(s);
        EntryWindow &w = *s.w;
        int checked = 0;
        for (int i = 0; i < w.boxCount(); ++i) {
            const BoxDef &b = s.fx.d.boxes.at(i);
            if (!b.visible || b.caption.trimmed().isEmpty())
                continue;
            const QString setting = readIni(s.fx.program.folder, wzdIni(), s.fx.d.section, b.tag);
            const bool required = getItem(setting, 4).trimmed().compare(u"False"_s, Qt::CaseInsensitive) == 0
                                  || getItem(setting, 4).trimmed() == u"0"_s;
            if (c.green.contains(b.tag))
                EXPECT_FALSE(required) << b.tag.toStdString() << " is green in the box table";
            const QColor expected = c.blue.contains(b.tag) ? blue : required ? red : green;
            QLabel *caption = captionOf(w.box(i));
            if (!caption || caption->text() != b.caption)
                continue;   // a grid's row label names the row, not the box
            EXPECT_EQ(caption->palette().color(QPalette::WindowText), expected)
                << b.tag.toStdString() << " " << b.caption.toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 40);
    }
}
