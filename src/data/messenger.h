#pragma once

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

// What a print dialog offers besides the printer itself: the page range it
// shows, whether the selection is offered and chosen, whether page numbers
// can be typed. Printing to a file is always offered.
struct PrintDialogOptions
{
    int fromPage = 0;   // the range shown; 0: the dialog's own
    int toPage = 0;
    bool selectionChosen = false;
    bool pageNumbers = true;
};

// A font as the font dialog shows and returns it.
struct FontChoice
{
    QString family;
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// Every message box, question, input box and print dialog of the program
// goes through one Messenger. The program uses the Qt implementation
// (QtMessenger); tests use a scripted one that answers and records.
class Messenger
{
public:
    enum Icon { NoIcon, Information, Warning, Critical, Question };
    enum Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum Answer { AnswerOk, AnswerCancel, AnswerYes, AnswerNo, AnswerRetry };

    virtual ~Messenger() = default;

    // Shows a box and waits for the answer. An empty title shows the program's title.
    virtual Answer show(Icon icon, const QString &title, const QString &text,
                        Buttons buttons = Ok, Answer defaultAnswer = AnswerOk) = 0;

    // An input box; no value when it is cancelled.
    virtual std::optional<QString> input(const QString &title, const QString &prompt,
                                         const QString &initial = QString()) = 0;

    // The print dialog for the printer; false when it is cancelled.
    virtual bool printDialog(QPrinter *printer, QWidget *parent) = 0;
    // The print dialog with options (by default the plain one).
    virtual bool printSetupDialog(QPrinter *printer, QWidget *parent, const PrintDialogOptions &options)
    {
        (void)options;
        return printDialog(printer, parent);
    }

    // The font dialog, starting at `initial`; no value when it is cancelled.
    virtual std::optional<FontChoice> fontDialog(const FontChoice &initial, QWidget *parent)
    {
        (void)initial;
        (void)parent;
        return std::nullopt;
    }

    // Shortcuts for the common boxes.
    void information(const QString &title, const QString &text) { show(Information, title, text); }
    void critical(const QString &title, const QString &text) { show(Critical, title, text); }
    void warning(const QString &title, const QString &text) { show(Warning, title, text); }
    bool askYesNo(const QString &title, const QString &text, Answer defaultAnswer = AnswerYes)
    {
        return show(Question, title, text, YesNo, defaultAnswer) == AnswerYes;
    }

    // The title shown when a box is given none.
    static QString programTitle();
};
