#pragma once

#include "data/records.h"
#include "entry/entrydescriptor.h"
#include "widgets/recordgrid.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <vector>

struct AppState;
class EntryHost;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;

// The engine of the entry windows: one window class driven by a descriptor
// (EntryDescriptor). It owns the frame (toolbar, record grid, hint box, page
// area with one box per column, lookup list, date box, scroll bar), the
// column input (focus, change, checks, Enter, leaving), the lookup list with
// its code pairs and type-ahead, the date box, the save-enable check and the
// record commands. A window of one kind derives from it only for what is
// particular to that kind (derivations, special lookup sources).
//
// Every handler can be called directly (tests do so); the widgets bind to
// them thinly. The focus is kept by the window itself (focus()), so a move
// that a check refuses leaves the focus where it was whether it came from
// the keyboard, the mouse or the program.
class EntryWindow : public QWidget, public RecordWindow
{
    Q_OBJECT
public:
    EntryWindow(AppState &state, EntryHost *host, const EntryDescriptor &descriptor,
                QWidget *parent = nullptr);
    ~EntryWindow() override;

    const EntryDescriptor &descriptor() const { return m_d; }
    AppState &state() { return m_state; }

    // RecordWindow
    int boxCount() const override;
    QString boxTag(int i) const override;
    QString boxText(int i) const override;
    void setBoxText(int i, const QString &text) override;
    RecordGrid &browseGrid() override;
    void setToolbarButtonEnabled(int index, bool enabled) override;
    bool toolbarButtonEnabled(int index) const;

    // Window variables.
    int curIndex() const { return m_curIndex; }
    int lastIndex() const { return m_lastIndex; }
    bool inputError() const { return m_inputError; }

    // Controls, for the workspace, the dialogs of later issues and tests.
    QLineEdit *box(int i) const;
    QListWidget *lookupList() const { return m_list; }
    QLineEdit *dateBox() const { return m_dateBox; }
    QTabWidget *pageArea() const { return m_tabs; }
    QTextEdit *hintBox() const { return m_hint; }
    QScrollBar *pageScrollBar() const { return m_vscroll; }
    QToolBar *toolBar() const { return m_toolbar; }
    bool listShown() const;
    bool dateBoxShown() const;
    int currentPage() const;

    // The two public procedures of the family.
    bool isMustInput() const;
    void isSave();

    // ---- focus -----------------------------------------------------------
    // Control: one of the window's own controls beyond the boxes (addFocusControl).
    enum class Target { None, Box, DateBox, List, PageArea, Grid, Control, Other };
    struct Focus
    {
        Target target = Target::None;
        int box = -1;
        bool operator==(const Focus &o) const { return target == o.target && box == o.box; }
    };
    Focus focus() const { return m_focus; }
    // Moves the focus as a click or the program would: the checks of the
    // control that has it run first and may refuse. False when refused or
    // when the target cannot take the focus (hidden or disabled).
    bool focusBox(int i);
    bool focusDateBox();
    bool focusList();
    bool focusPageArea();
    bool focusGrid();
    bool focusOther();
    bool focusControl(QWidget *control);

    // ---- input handlers --------------------------------------------------
    // Typing: replaces the text of box i as the user's keystrokes would
    // (length limit applied to the typed text only).
    void typeInto(int i, const QString &text);
    void pressEnterInBox(int i);
    void pressDownInBox(int i);
    void clickBox(int i);
    // The list: moving the selection (arrow keys), Enter, a mouse press on an item.
    void selectListRow(int row);
    void pressEnterInList();
    void pressOnListItem(int row);
    // The date box: typing digits into the mask, Enter.
    void typeIntoDateBox(const QString &text);
    void pressEnterInDateBox();
    QString dateBoxDigits() const;
    // A click on a tab, the mouse on the page area's own surface.
    void clickTab(int page);
    void mouseOnPageArea();

    // ---- records ---------------------------------------------------------
    // Fills the record grid (the workspace and the search dialog call this;
    // filling never loads a record).
    void fillBrowseGrid(const QString &sql, const QVariantList &binds = {});
    void gridClicked();
    void gridRowChanged();
    void commandSave();
    void commandNew();
    void commandDelete();
    void commandClose();
    void pressF2();
    void newRecord();
    // The search menu item by key; sets gQueryField and asks for the search dialog.
    void searchMenu(const QString &key);
    // The window became the active window.
    void activated();

    // ---- memos -----------------------------------------------------------
    // A memo button (commCG, commJY): with a student number in box 0 it sets
    // gMemoFile and opens the memo editor modally with the button's notes.
    void memoButton(const QString &button);
    // The memo editor saved: the memo box of the kind receives the file's
    // name as a program write that counts as an edit (the record is marked
    // changed, no lookup runs).
    void putMemoName(MemoKind kind, const QString &name);
    QPushButton *memoButtonWidget(const QString &button) const;

    // The length limit of box i set at its last focus; -1 for none.
    int lengthLimit(int i) const;

signals:
    // A search menu item was chosen (gQueryField is set); the caption is the dialog's.
    void searchRequested(const QString &caption);

protected:
    // Per-kind hooks.
    // The code table of a box whose lookup type is Special.
    virtual QString specialTable(int box) const;
    // Enter in box i (after its checks passed) and Enter in the list of box
    // i; true when the window handled the move itself.
    virtual bool boxEnterSpecial(int box);
    virtual bool listEnterSpecial(int box);
    // New record: controls beyond the boxes (abstract boxes).
    virtual void resetExtra() {}
    // Enter in the date box over box i passed its checks; the focus moves next.
    virtual void dateEnterBeforeMove(int) {}
    // A grid row was loaded into the boxes (the program is still filling).
    virtual void rowLoaded() {}
    // Before every save: false refuses it (the window has said why).
    virtual bool readyToSave() { return true; }
    // One of the window's own controls (addFocusControl) got the focus.
    virtual void controlGotFocus(QWidget *) {}

    // A control of the window's own that joins the focus moves: leaving a box
    // for it runs the box's checks, and it leaves as any control does.
    void addFocusControl(QWidget *control);
    QWidget *pageWidget(int page) const { return m_pages.value(page); }
    // While the program fills the record (a load, a new record), nothing is an edit.
    bool isFilling() const { return m_filling > 0; }
    struct FillGuard
    {
        explicit FillGuard(EntryWindow &w) : m_w(w) { ++m_w.m_filling; }
        ~FillGuard() { --m_w.m_filling; }
        FillGuard(const FillGuard &) = delete;
        FillGuard &operator=(const FillGuard &) = delete;
        EntryWindow &m_w;
    };
    // The category and first-level codes from the speciality code (the descriptor's derivation).
    void runCodeDerivation();

    // Writes a box as the program does (its change handling runs).
    void writeBox(int i, const QString &text);
    // The next-box search from box i; false when no box qualified.
    bool nextBoxFrom(int i, bool visibleOnly);
    // The first visible box of the next four (enabled not tested).
    bool nextVisibleOfFour(int i);
    void applyJump(const EnterJump &jump);
    void showPage(int page);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Box handlers.
    void boxGotFocus(int i);
    void boxChanged(int i);
    bool validateBox(int i);
    // The value checks of box i (a number box): an empty one becomes "0",
    // a text that is no whole number is refused with the number message.
    bool checkBoxValue(int i);
    void boxLostFocus(int i);
    void setEditingColours(int i, bool editing);

    // Lookup list.
    void fillLookup(int i, const Lookup &lookup);
    void openList(int i);
    void placeList(int i);
    void preselect(int i);
    void listSelectionChanged(int row);
    void applyLookupItem(const QString &item, const QString &typed);
    void typeAhead(int i);
    void hideList();
    void setListTopRow(int row);
    void setListCurrentRow(int row);

    // Date box.
    void takeOverDate(int i);
    bool validateDateBox();
    // Writes the date box's text into its box as leaving it would, with the
    // same checks; false (the date message shown) when the text is no date.
    bool takeDateBoxText();
    void dateBoxLostFocus();
    void resetDateBox();
    void dismissDateBox();

    // Focus plumbing.
    // check: the checks of the control left run (a new record moves on from
    // boxes it has just emptied without checking them).
    bool transferFocus(const Focus &to, bool syncWidget, bool check = true);
    void userFocus(const Focus &to);
    void syncQtFocus();
    QWidget *widgetFor(const Focus &f) const;
    bool canTakeFocus(int i) const;
    // A box, the date box or the lookup list.
    bool isEditingControl(const QWidget *w) const;

    // Records.
    bool loadCurrentRow();
    bool confirmDiscard(const QString &question);
    // Every save first takes the text of the control being edited as leaving
    // it would; a text its checks refuse refuses the save.
    bool takeEditedText();
    bool runSave();

    bool isRequired(int i) const;
    QString typeOf(int i) const;
    int twipsToPx(int twips) const;
    // Gives every box room for the longest value it may show (a date, an
    // identity-card number, the longest name or code of its lookup source).
    void fitBoxesToValues();
    void buildUi();
    void layoutFrame();

    AppState &m_state;
    QPointer<QObject> m_hostGuard;
    EntryHost *m_host = nullptr;
    EntryDescriptor m_d;

    QToolBar *m_toolbar = nullptr;
    QList<QAction *> m_buttons;     // index 1..6 as the toolbar counts (0 unused)
    QToolButton *m_searchButton = nullptr;
    RecordGrid *m_grid = nullptr;
    QTextEdit *m_hint = nullptr;
    QTabWidget *m_tabs = nullptr;
    QList<QWidget *> m_pages;
    QListWidget *m_list = nullptr;
    QLineEdit *m_dateBox = nullptr;
    QScrollBar *m_vscroll = nullptr;
    std::vector<QLineEdit *> m_boxes;
    std::vector<int> m_limits;
    std::vector<int> m_prevLength;
    QList<QPushButton *> m_memoButtons;
    QList<QWidget *> m_controls;

    int m_curIndex = 0;
    int m_lastIndex = 0;
    bool m_inputError = false;
    Focus m_focus;
    int m_prevPage = 0;
    int m_listTopRow = 0;       // the item shown in the list's top row

    int m_filling = 0;          // the program fills boxes: no change handling
    int m_listFilling = 0;      // the list is being refilled: no selection handling
    int m_gridProgram = 0;      // the program changes the grid: no record loads
    int m_syncing = 0;          // Qt focus set by the window itself
    int m_typeAheadDepth = 0;
    int m_layingOut = 0;        // the layout sets the scroll bar: no user scroll
    bool m_skipClickLoad = false;
    int m_clickFocusBox = -1;
    int m_releasing = 0;               // a box handles its own mouse release          // the box a mouse press has just given the focus
    bool m_memoPressRefused = false;   // the press on a memo button could not take the focus
    int m_loadedRow = -1;
    mutable SaveSettings m_saveSettings;   // what the saves read of wzd.ini, read again when it changes
};
