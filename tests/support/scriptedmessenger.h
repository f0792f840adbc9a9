#pragma once

#include "data/messenger.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>

// A Messenger for tests: answers from a script and records every box.
class ScriptedMessenger : public Messenger
{
public:
    struct Shown
    {
        Icon icon;
        QString title;
        QString text;
        Buttons buttons;
    };

    // Answers for the next boxes, in order. A box with no scripted answer
    // gets the default answer it was shown with.
    void answer(Answer a) { m_answers.push_back(a); }
    // Values for the next input boxes; std::nullopt means Cancel.
    void answerInput(const std::optional<QString> &v) { m_inputs.push_back({v.has_value(), v.value_or(QString())}); }
    void answerPrintDialog(bool accept)
    {
        m_printAnswers.push_back([accept](QPrinter *) { return accept; });
    }
    // An answer that acts in the dialog first (chooses copies, a PDF file …).
    void answerPrintDialog(std::function<bool(QPrinter *)> act) { m_printAnswers.push_back(std::move(act)); }

    // The answer of the next font dialog (std::nullopt: Cancel).
    void answerFont(const std::optional<FontChoice> &f) { m_fontAnswers.push_back(f); }

    Answer show(Icon icon, const QString &title, const QString &text,
                Buttons buttons = Ok, Answer defaultAnswer = AnswerOk) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &initial = QString()) override;
    bool printDialog(QPrinter *printer, QWidget *parent) override;
    bool printSetupDialog(QPrinter *printer, QWidget *parent, const PrintDialogOptions &options) override;
    std::optional<FontChoice> fontDialog(const FontChoice &initial, QWidget *parent) override;
    int fontDialogs() const { return m_fontDialogs; }
    // The font the last font dialog started with.
    const FontChoice &lastFontInitial() const { return m_fontInitial; }

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    const Shown &last() const { return m_shown.last(); }
    bool nothingShown() const { return m_shown.isEmpty(); }
    void clear() { m_shown.clear(); }
    int unusedAnswers() const { return int(m_answers.size()); }
    int printDialogs() const { return m_printDialogs; }
    // The options and the printer's copies of the last print dialog.
    const PrintDialogOptions &lastPrintOptions() const { return m_printOptions; }
    int lastPrintDialogCopies() const { return m_printCopies; }
    QStringList inputPrompts() const { return m_prompts; }

private:
    std::deque<Answer> m_answers;
    std::deque<std::pair<bool, QString>> m_inputs;   // false: Cancel
    std::deque<std::function<bool(QPrinter *)>> m_printAnswers;
    PrintDialogOptions m_printOptions;
    int m_printCopies = 0;
    std::deque<std::optional<FontChoice>> m_fontAnswers;
    FontChoice m_fontInitial;
    int m_fontDialogs = 0;
    QList<Shown> m_shown;
    QStringList m_prompts;
    int m_printDialogs = 0;
};
