#include "scriptedmessenger.h"

#include <QPrinter>

Messenger::Answer ScriptedMessenger::show(Icon icon, const QString &title, const QString &text,
                                          Buttons buttons, Answer defaultAnswer)
{
    m_shown.append({icon, title, text, buttons});
    if (!m_answers.empty()) {
        const Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return defaultAnswer;
}

std::optional<QString> ScriptedMessenger::input(const QString &title, const QString &prompt,
                                                const QString &initial)
{
    Q_UNUSED(title);
    m_prompts.append(prompt);
    if (!m_inputs.empty()) {
        const auto [given, value] = m_inputs.front();
        m_inputs.pop_front();
        if (!given)
            return std::nullopt;
        return value;
    }
    return initial;
}

bool ScriptedMessenger::printDialog(QPrinter *printer, QWidget *parent)
{
    return printSetupDialog(printer, parent, PrintDialogOptions());
}

bool ScriptedMessenger::printSetupDialog(QPrinter *printer, QWidget *parent,
                                         const PrintDialogOptions &options)
{
    Q_UNUSED(parent);
    ++m_printDialogs;
    m_printOptions = options;
    m_printCopies = printer ? printer->copyCount() : 0;
    if (!m_printAnswers.empty()) {
        const auto act = m_printAnswers.front();
        m_printAnswers.pop_front();
        return act(printer);
    }
    return false;
}

std::optional<FontChoice> ScriptedMessenger::fontDialog(const FontChoice &initial, QWidget *parent)
{
    Q_UNUSED(parent);
    ++m_fontDialogs;
    m_fontInitial = initial;
    if (m_fontAnswers.empty())
        return std::nullopt;
    const auto answer = m_fontAnswers.front();
    m_fontAnswers.pop_front();
    return answer;
}

QStringList ScriptedMessenger::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out.append(s.text);
    return out;
}
