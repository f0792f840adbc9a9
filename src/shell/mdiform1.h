#pragma once

#include <QStringList>

#include "entry/entryhost.h"

#include <QMainWindow>

#include <optional>

struct AppState;
class QAction;
class QLabel;
class QTimer;
class QToolBar;

// The entry workspace: a multiple-document window for the current kind
// database and batch table. Its children are the entry windows; its toolbar
// opens the entry window of the current kind, the print, exchange and table
// management windows. It is shown without owner and deletes itself when closed.
class MDIForm1 : public QMainWindow, public EntryHost
{
    Q_OBJECT

public:
    // The settings entries DefaultDB and DefaultTB as the chooser just chose
    // them, for a run whose settings file could not take them.
    struct DefaultEntries
    {
        QString defaultDB;
        QString defaultTB;
    };

    // The load reads the default selection from the settings file, or takes
    // unsaved when given.
    explicit MDIForm1(AppState &state, QWidget *parent = nullptr,
                      const std::optional<DefaultEntries> &unsaved = std::nullopt);

    // The open workspace, or nullptr.
    static MDIForm1 *find();

    QToolBar *Toolbar1 = nullptr;
    QTimer *Timer1 = nullptr;

    // A toolbar button by its key, or by position counting the leading separator as 1.
    QAction *button(const QString &key) const;
    QAction *buttonAt(int position) const;
    // The review-list button (position 5), shown only for the doctoral kinds.
    void setReviewListShown(bool shown);
    // commInput is enabled when the current kind's entry window exists (or the kind has none).
    void updateInputButton();

    // The status bar's panels 1 to 4 (hint, Ins, CAPS, clock).
    QLabel *panel(int index) const;
    int iconCounter() const { return m_iconCounter; }

    // EntryHost
    QMdiArea *mdiArea() override { return m_mdi; }
    void setSaveHint(const QString &text) override;
    void setToolbarShown(bool shown) override;
    void entryWindowClosed() override;

public slots:
    // A click on a toolbar button, by its key.
    void Toolbar1_ButtonClick(const QString &key);
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Names the current kind and table in the caption when it names others.
    void followSelection();
    void load(const std::optional<DefaultEntries> &unsaved);
    void addButton(const QString &key, const QString &caption, const QString &tooltip);
    void updateKeyPanels();

    // The windows behind the toolbar: the shell's own are called directly, the
    // others open through the launcher registry.
    // The keys whose windows open through the launcher registry, and their registry keys.
    static QStringList launchedKeys();
    static QString launcherKey(const QString &key);
    void openEntryForm();
    void openCreateDB();
    void openInit();

    AppState &m_state;
    QMdiArea *m_mdi = nullptr;
    std::array<QLabel *, 4> m_panels{};
    QLabel *m_panelIcon = nullptr;
    QLabel *m_panelText = nullptr;
    int m_iconCounter = 10;
    bool m_closed = false;
};
