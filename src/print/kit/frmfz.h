#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
struct AppState;

// "辅助数据": the figures of the two committee votes and the date of the
// sub-committee's vote, which some printed documents need and no student row
// holds. OK copies the boxes, as typed, into the shared state; Exit copies
// nothing. The boxes start empty at every opening.
class frmFZ : public QDialog
{
    Q_OBJECT

public:
    explicit frmFZ(AppState &state, QWidget *parent = nullptr);

    std::array<QLineEdit *, 5> txtFWYH{};
    std::array<QLineEdit *, 5> txtXWYH{};
    std::array<QLineEdit *, 3> txtDBWYH{};
    QLineEdit *txtBJRQ = nullptr;
    QPushButton *txtOK = nullptr;
    QPushButton *commExit = nullptr;
    QGroupBox *SSFrame1 = nullptr;
    QGroupBox *SSFrame2 = nullptr;
    QGroupBox *SSFrame3 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void copyToState();
    // The figure boxes in sequence; those not shown are passed over.
    QList<QLineEdit *> shownSequence() const;
    void moveFocus(QLineEdit *from, int step, bool wrap);

    AppState &m_state;
    QList<QLineEdit *> m_sequence;
};
