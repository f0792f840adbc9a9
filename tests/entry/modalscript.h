#pragma once

// Acts in a modal dialog while it is shown: the script runs once the dialog's
// own event loop starts, and whatever it leaves open is closed afterwards, so
// a failed expectation never leaves a test waiting.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

template <typename Dialog>
class ModalScript
{
public:
    explicit ModalScript(std::function<void(Dialog &)> act)
        : m_state(std::make_shared<State>())
    {
        m_state->act = std::move(act);
        arm(m_state);
    }
    ~ModalScript() { m_state->alive = false; }
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    // Whether the dialog was shown (and the script ran in it).
    bool ran() const { return m_state->ran; }

private:
    struct State
    {
        std::function<void(Dialog &)> act;
        bool alive = true;
        bool ran = false;
    };
    static void arm(const std::shared_ptr<State> &state)
    {
        QTimer::singleShot(0, [state] {
            if (!state->alive || state->ran)
                return;
            auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!d) {
                arm(state);   // not shown yet: look again at the next turn
                return;
            }
            state->ran = true;
            state->act(*d);
            if (d->isVisible())
                d->reject();
        });
    }
    std::shared_ptr<State> m_state;
};
