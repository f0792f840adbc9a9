#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

struct AppState;
class QLabel;
class QPushButton;
class QTimer;
class frmLogin;

// The main menu: the program's start-up window. Six buttons lead to every
// function of the program; closing it asks first.
class frmMain : public QWidget
{
    Q_OBJECT

public:
    explicit frmMain(AppState &state, QWidget *parent = nullptr);

    static constexpr int kButtons = 6;
    std::array<QPushButton *, kButtons> SSCommand1{};
    QLabel *Image2 = nullptr;      // the exit picture
    QTimer *Timer1 = nullptr;

    int iconCounter() const { return m_iconCounter; }
    int lastHovered() const { return m_lastHovered; }
    bool isHovered(int index) const;

    // Restores the main menu from a minimised state, when it is still open.
    static void restoreWindowState();
    // The open main menu, or nullptr.
    static frmMain *find();

public slots:
    void SSCommand1_Click(int index);
    // The mouse entered button index / moved over the window's background.
    void SSCommand1_MouseMove(int index);
    void Form_MouseMove();
    void Timer1_Timer();
    void Image2_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The windows behind the buttons: the shell's own are called directly, the
    // query builder opens through the launcher registry ("frmMain/数据查询").
    void openInit();
    void openChooser();
    void openQuery();
    void openMaintenance();
    void openAbout();

    void setCaptionColour(int index, const QColor &colour);

    AppState &m_state;
    QPixmap m_background;
    std::array<bool, 8> m_hover{};
    int m_lastHovered = 0;
    int m_iconCounter = 10;
    QPointer<frmLogin> m_login;
};
