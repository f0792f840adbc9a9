// The vote-figures dialog and the print-margin dialog.
#include "print/kit/frmfz.h"
#include "print/kit/frmprintsetup.h"

#include "tempfolder.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void press(QWidget *w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier,
                   key == Qt::Key_Return ? u"\r"_s : QString());
    QApplication::sendEvent(w, &down);
}

void showActive(QDialog &dialog)
{
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
}

} // namespace

TEST(frmFZ, FocusMovesOverTheShownFigureBoxes)
{
    TempProgram tp;
    frmFZ dlg(*tp.state);
    showActive(dlg);
    EXPECT_EQ(dlg.windowTitle(), u"辅助数据"_s);
    EXPECT_EQ(dlg.focusWidget(), dlg.txtFWYH[0]);   // on opening
    EXPECT_FALSE(dlg.SSFrame3->isVisible());

    const auto F = dlg.txtFWYH;
    const auto X = dlg.txtXWYH;
    struct Case
    {
        const char *name;
        QLineEdit *from;
        int key;
        QLineEdit *to;
    };
    const Case cases[] = {
        {"Down to the next", F[0], Qt::Key_Down, F[1]},
        {"Down from the sub-committee to the university", F[4], Qt::Key_Down, X[0]},
        {"Down from the last shown wraps", X[4], Qt::Key_Down, F[0]},
        {"Up from the first wraps to the last shown", F[0], Qt::Key_Up, X[4]},
        {"Up from the university to the sub-committee", X[0], Qt::Key_Up, F[4]},
        {"Enter moves on", F[4], Qt::Key_Return, X[0]},
        {"Enter in the last shown stays", X[4], Qt::Key_Return, X[4]},
        {"Enter on the keypad as well", F[2], Qt::Key_Enter, F[3]},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.from->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(dlg.focusWidget(), c.from);
        press(c.from, c.key);
        QApplication::processEvents();
        EXPECT_EQ(dlg.focusWidget(), c.to);
    }
    // Enter is swallowed: nothing reaches the box, and no button is pressed.
    EXPECT_TRUE(dlg.isVisible());
    for (QLineEdit *box : dlg.txtFWYH)
        EXPECT_TRUE(box->text().isEmpty());

    // The date box takes no part in it.
    dlg.txtBJRQ->setFocus();
    press(dlg.txtBJRQ, Qt::Key_Down);
    EXPECT_EQ(dlg.focusWidget(), dlg.txtBJRQ);
}

TEST(frmFZ, TabOrder)
{
    TempProgram tp;
    frmFZ dlg(*tp.state);
    QList<QWidget *> expected;
    for (QLineEdit *b : dlg.txtFWYH)
        expected.append(b);
    for (QLineEdit *b : dlg.txtXWYH)
        expected.append(b);
    expected << dlg.txtBJRQ << dlg.txtOK << dlg.commExit;
    for (qsizetype i = 0; i + 1 < expected.size(); ++i) {
        QWidget *next = expected[i]->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, expected[i + 1]) << i;
    }
}

TEST(frmFZ, FocusedBoxIsBlueWithWhiteText)
{
    TempProgram tp;
    frmFZ dlg(*tp.state);
    QLineEdit *box = dlg.txtXWYH[2];
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(box, &in);
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::white));
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST(frmFZ, OkCopiesTheTextsAsTyped)
{
    TempProgram tp;
    AppState &s = *tp.state;
    {
        frmFZ dlg(s);
        const QStringList f = {u"25"_s, u"二十"_s, u" 18 "_s, u"1"_s, u"1"_s};
        const QStringList x = {u"31"_s, u"29"_s, u"27"_s, u"0"_s, u"2"_s};
        for (int i = 0; i < 5; ++i) {
            dlg.txtFWYH[i]->setText(f[i]);
            dlg.txtXWYH[i]->setText(x[i]);
        }
        dlg.txtBJRQ->setText(u"2007年6月18日"_s);
        dlg.txtOK->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(s.gFWYH[i], f[i]);
            EXPECT_EQ(s.gXWYH[i], x[i]);
        }
        EXPECT_EQ(s.gBJRQ, u"2007年6月18日"_s);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(s.gDBWYH[i].isEmpty());
    }
    {
        // Opened again: empty boxes; Exit keeps the figures.
        frmFZ dlg(s);
        for (QLineEdit *b : dlg.txtFWYH)
            EXPECT_TRUE(b->text().isEmpty());
        EXPECT_TRUE(dlg.txtBJRQ->text().isEmpty());
        dlg.txtFWYH[0]->setText(u"9"_s);
        dlg.commExit->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(s.gFWYH[0], u"25"_s);
        EXPECT_EQ(s.gBJRQ, u"2007年6月18日"_s);
    }
    {
        // Confirming after typing only the members clears every other figure and the date.
        frmFZ dlg(s);
        dlg.txtFWYH[0]->setText(u"30"_s);
        dlg.txtOK->click();
        EXPECT_EQ(s.gFWYH[0], u"30"_s);
        for (int i = 1; i < 5; ++i)
            EXPECT_TRUE(s.gFWYH[i].isEmpty());
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(s.gXWYH[i].isEmpty());
        EXPECT_TRUE(s.gBJRQ.isEmpty());
    }
}

TEST(frmPrintSetup, ShowsAndStoresTheMargins)
{
    TempProgram tp;
    AppState &s = *tp.state;
    s.gMarginTop = 10;
    s.gMarginLeft = 10;
    {
        frmPrintSetup dlg(s);
        EXPECT_EQ(dlg.windowTitle(), u"打印机设置"_s);
        EXPECT_EQ(dlg.txtTop->text(), u"10"_s);
        EXPECT_EQ(dlg.txtLeft->text(), u"10"_s);
        EXPECT_EQ(dlg.scrTop->value(), 10);
        EXPECT_EQ(dlg.scrLeft->value(), 10);
        EXPECT_FALSE(dlg.txtTop->isEnabled());
        for (int i = 0; i < 3; ++i)   // the down arrow raises the value
            dlg.scrTop->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(dlg.txtTop->text(), u"13"_s);
        dlg.commOK->click();
        EXPECT_EQ(s.gMarginTop, 13);
        EXPECT_EQ(s.gMarginLeft, 10);
        EXPECT_DOUBLE_EQ(frmPrintSetup::marginTwips(s.gMarginTop), 748.8);
    }
    {
        frmPrintSetup dlg(s);
        for (int i = 0; i < 30; ++i) {
            dlg.scrTop->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            dlg.scrLeft->triggerAction(QAbstractSlider::SliderSingleStepSub);
        }
        EXPECT_EQ(dlg.txtTop->text(), u"20"_s);   // stops at the limits
        EXPECT_EQ(dlg.txtLeft->text(), u"0"_s);
        dlg.scrTop->setValue(15);
        dlg.scrLeft->setValue(5);
        dlg.commOK->click();
        EXPECT_EQ(s.gMarginTop, 15);
        EXPECT_EQ(s.gMarginLeft, 5);
    }
    {
        frmPrintSetup dlg(s);
        EXPECT_EQ(dlg.scrTop->value(), 15);
        EXPECT_EQ(dlg.scrLeft->value(), 5);
        dlg.scrLeft->triggerAction(QAbstractSlider::SliderSingleStepSub);   // up arrow
        EXPECT_EQ(dlg.txtLeft->text(), u"4"_s);
        // Its one way out is its button: Esc leaves it open and stores nothing.
        showActive(dlg);
        press(&dlg, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(s.gMarginLeft, 5);
        dlg.commOK->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(s.gMarginLeft, 4);
    }
    EXPECT_DOUBLE_EQ(frmPrintSetup::marginTwips(10), 576);
    EXPECT_DOUBLE_EQ(frmPrintSetup::marginTwips(15), 864);
    EXPECT_DOUBLE_EQ(frmPrintSetup::marginTwips(20), 1152);
}
