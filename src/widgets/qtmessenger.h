#pragma once

#include "data/messenger.h"

// The Messenger of the running program: Qt's message boxes and dialogs.
class QtMessenger : public Messenger
{
public:
    explicit QtMessenger(QWidget *parent = nullptr) : m_parent(parent) {}

    Answer show(Icon icon, const QString &title, const QString &text,
                Buttons buttons = Ok, Answer defaultAnswer = AnswerOk) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &initial = QString()) override;
    bool printDialog(QPrinter *printer, QWidget *parent) override;
    bool printSetupDialog(QPrinter *printer, QWidget *parent, const PrintDialogOptions &options) override;
    std::optional<FontChoice> fontDialog(const FontChoice &initial, QWidget *parent) override;

private:
    QWidget *m_parent = nullptr;
};
