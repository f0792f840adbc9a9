#include "widgets/qtmessenger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs step on the first modal window that opens, then stops polling.
void onNextModal(std::function<void(QWidget *)> step)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        step(modal);
    });
    timer->start(10);
}

} // namespace

// The boxes speak the program's language: the buttons read as they always
// did on the office's machines, whatever the language of the desktop.
TEST(QtMessengerBox, ButtonsAreCaptionedInChineseAndAnswerByTheirRole)
{
    struct Case
    {
        Messenger::Buttons buttons;
        QStringList captions;      // in the order of the box's standard buttons
        QString click;             // the caption clicked
        Messenger::Answer answer;
    };
    const Case cases[] = {
        {Messenger::Ok, {u"确定"_s}, u"确定"_s, Messenger::AnswerOk},
        {Messenger::OkCancel, {u"确定"_s, u"取消"_s}, u"取消"_s, Messenger::AnswerCancel},
        {Messenger::YesNo, {u"是(&Y)"_s, u"否(&N)"_s}, u"否(&N)"_s, Messenger::AnswerNo},
        {Messenger::YesNoCancel, {u"是(&Y)"_s, u"否(&N)"_s, u"取消"_s}, u"是(&Y)"_s,
         Messenger::AnswerYes},
        {Messenger::RetryCancel, {u"重试(&R)"_s, u"取消"_s}, u"重试(&R)"_s, Messenger::AnswerRetry},
    };
    for (const Case &c : cases) {
        QStringList seen;
        onNextModal([&seen, &c](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box) {
                w->close();
                return;
            }
            QAbstractButton *toClick = nullptr;
            const QList<QAbstractButton *> buttons = box->buttons();
            for (QAbstractButton *b : buttons) {
                seen.append(b->text());
                if (b->text() == c.click)
                    toClick = b;
            }
            if (toClick)
                toClick->click();
            else
                box->done(QMessageBox::Cancel);
        });
        QtMessenger msg;
        const Messenger::Answer answer = msg.show(Messenger::Question, u"提示信息"_s, u"?"_s, c.buttons);
        std::sort(seen.begin(), seen.end());
        QStringList expected = c.captions;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected) << qPrintable(c.captions.join(u'/'));
        EXPECT_EQ(answer, c.answer) << qPrintable(c.captions.join(u'/'));
    }
}

TEST(QtMessengerInput, ButtonsAreCaptionedInChinese)
{
    QStringList seen;
    onNextModal([&seen](QWidget *w) {
        const QList<QPushButton *> buttons = w->findChildren<QPushButton *>();
        for (QPushButton *b : buttons)
            seen.append(b->text());
        if (auto *dlg = qobject_cast<QInputDialog *>(w)) {
            dlg->setTextValue(u"abc"_s);
            dlg->accept();
        } else {
            w->close();
        }
    });
    QtMessenger msg;
    const std::optional<QString> value = msg.input(u"输入"_s, u"名称"_s);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (QStringList{u"取消"_s, u"确定"_s}));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, u"abc"_s);
}

// The print dialog with options: printing to a file stays offered, the
// selection is offered and chosen, page numbers cannot be typed.
TEST(QtMessengerPrintDialog, OpensWithTheGivenRangeAndSelection)
{
    QtMessenger msg;
    QPrinter printer;
    PrintDialogOptions options;
    options.fromPage = 1;
    options.toPage = 8;
    options.selectionChosen = true;
    options.pageNumbers = false;
    bool seen = false;
    onNextModal([&seen](QWidget *w) {
        auto *dialog = qobject_cast<QPrintDialog *>(w);
        if (dialog) {
            seen = true;
            EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
            EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
            EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
            EXPECT_EQ(dialog->printRange(), QAbstractPrintDialog::Selection);
            EXPECT_EQ(dialog->minPage(), 1);
            EXPECT_EQ(dialog->maxPage(), 8);
        }
        w->close();
    });
    EXPECT_FALSE(msg.printSetupDialog(&printer, nullptr, options));
    EXPECT_TRUE(seen);
}

// A narrow box still shows its whole title: the box is at least as wide as the
// title in a bold title-bar font plus three title-bar buttons.
TEST(QtMessengerBox, BoxIsAtLeastAsWideAsItsTitle)
{
    struct Case { QString title; QString text; };
    const Case cases[] = {
        {u"提示信息"_s, u"保存成功!"_s},
        {u"提示信息"_s, u"初始化成功!"_s},
        {u"一个相当长的标题：学位办公室数据录入提示信息"_s, u"?"_s},
    };
    for (const Case &c : cases) {
        int width = 0;
        onNextModal([&width](QWidget *w) {
            width = w->width();
            w->close();
        });
        QtMessenger msg;
        msg.show(Messenger::Information, c.title, c.text);
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        const QFontMetrics fm(font);
        EXPECT_GE(width, fm.horizontalAdvance(c.title) + 3 * fm.height()) << c.title.toStdString();
    }
}

