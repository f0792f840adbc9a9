#include "widgets/qtmessenger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace {

QMessageBox::StandardButton toButton(Messenger::Answer a)
{
    switch (a) {
    case Messenger::AnswerOk: return QMessageBox::Ok;
    case Messenger::AnswerCancel: return QMessageBox::Cancel;
    case Messenger::AnswerYes: return QMessageBox::Yes;
    case Messenger::AnswerNo: return QMessageBox::No;
    case Messenger::AnswerRetry: return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

// The program's texts break lines with a carriage return; the boxes show it as a line break.
QString displayText(const QString &text)
{
    QString s = text;
    s.replace(u"\r\n"_s, u"\n"_s);
    s.replace(u'\r', u'\n');
    return s;
}

// The captions the office's boxes have always had, whatever the desktop's language.
void captionButtons(QMessageBox &box)
{
    const struct { QMessageBox::StandardButton button; QString caption; } captions[] = {
        {QMessageBox::Ok, u"确定"_s},
        {QMessageBox::Cancel, u"取消"_s},
        {QMessageBox::Yes, u"是(&Y)"_s},
        {QMessageBox::No, u"否(&N)"_s},
        {QMessageBox::Retry, u"重试(&R)"_s},
    };
    for (const auto &c : captions)
        if (QAbstractButton *b = box.button(c.button))
            b->setText(c.caption);
}

// A window manager cuts a title wider than its window ("提…"). The box is
// therefore at least as wide as its title in a bold title-bar font, with room
// for the window icon and the title bar's buttons beside it.
void fitTitle(QMessageBox &box)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics fm(font);
    const int buttonRoom = 8 * qMax(fm.height(), 18);   // icon, three buttons, margins
    const int width = fm.horizontalAdvance(box.windowTitle()) + buttonRoom;
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    // The box sizes itself from its layout's minimum width when it is shown.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

QString Messenger::programTitle()
{
    return u"Ostrevin"_s;
}

Messenger::Answer QtMessenger::show(Icon icon, const QString &title, const QString &text,
                                    Buttons buttons, Answer defaultAnswer)
{
    QMessageBox box(m_parent ? m_parent : QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? programTitle() : title);
    box.setText(displayText(text));
    switch (icon) {
    case NoIcon: box.setIcon(QMessageBox::NoIcon); break;
    case Information: box.setIcon(QMessageBox::Information); break;
    case Warning: box.setIcon(QMessageBox::Warning); break;
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case Ok: set = QMessageBox::Ok; break;
    case OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(set);
    captionButtons(box);
    if (set.testFlag(toButton(defaultAnswer)))
        box.setDefaultButton(toButton(defaultAnswer));
    fitTitle(box);
    const auto clicked = QMessageBox::StandardButton(box.exec());
    switch (clicked) {
    case QMessageBox::Yes: return AnswerYes;
    case QMessageBox::No: return AnswerNo;
    case QMessageBox::Cancel: return AnswerCancel;
    case QMessageBox::Retry: return AnswerRetry;
    case QMessageBox::Ok: return AnswerOk;
    default:
        // Closed with Esc or the window's close button.
        if (set.testFlag(QMessageBox::Cancel))
            return AnswerCancel;
        if (buttons == YesNo)
            return AnswerNo;
        return AnswerOk;
    }
}

std::optional<QString> QtMessenger::input(const QString &title, const QString &prompt, const QString &initial)
{
    QInputDialog dialog(m_parent ? m_parent : QApplication::activeWindow());
    dialog.setWindowTitle(title.isEmpty() ? programTitle() : title);
    dialog.setLabelText(displayText(prompt));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(u"确定"_s);
    dialog.setCancelButtonText(u"取消"_s);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

bool QtMessenger::printDialog(QPrinter *printer, QWidget *parent)
{
    QPrintDialog dialog(printer, parent ? parent : m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtMessenger::printSetupDialog(QPrinter *printer, QWidget *parent, const PrintDialogOptions &options)
{
    QPrintDialog dialog(printer, parent ? parent : m_parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (options.toPage > 0) {
        dialog.setMinMax(qMax(1, options.fromPage), options.toPage);
        dialog.setFromTo(qMax(1, options.fromPage), options.toPage);
    }
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, options.pageNumbers);
    if (options.selectionChosen) {
        dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    }
    return dialog.exec() == QDialog::Accepted;
}

std::optional<FontChoice> QtMessenger::fontDialog(const FontChoice &initial, QWidget *parent)
{
    QFont font(initial.family);
    font.setPointSizeF(initial.pointSize > 0 ? initial.pointSize : 9);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent ? parent : m_parent);
    if (!ok)
        return std::nullopt;
    return FontChoice{chosen.family(), chosen.pointSizeF(), chosen.bold(), chosen.italic(),
                      chosen.underline(), chosen.strikeOut()};
}
