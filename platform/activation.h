// SPDX-License-Identifier: MIT
// When a window's activation handler runs: only when it becomes active coming
// from another of the program's own non-modal windows (the launcher or a
// modeless tool window), never when it gets the focus back from its own
// modal dialogs, message boxes or file dialogs, nor from another program.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <unordered_map>

class QWidget;

namespace arkelo {

class ActivationRule : public QObject {
    Q_OBJECT
public:
    static ActivationRule &instance();

    // When a window's activation handler runs.
    enum class Trigger {
        // Each time it becomes active coming from another of the program's
        // non-modal windows.
        FromOtherWindow,
        // Only the first time it becomes active after handOver() showed it:
        // a detour through a modeless window (or the desktop giving the
        // focus to one while the launcher hides) is not a hand-over.
        HandOver,
    };

    // Makes window one of the program's windows, with its activation
    // handler (empty: the window has none but still counts as a place the
    // user comes from).
    void registerWindow(QWidget *window, std::function<void()> handler = {},
                        Trigger trigger = Trigger::FromOtherWindow);

    // The launcher's hand-over: hides from, shows tool and makes it active.
    void handOver(QWidget *from, QWidget *tool);

    // Forgets where the user came from, so the next activation of any window
    // counts as coming from elsewhere (tests).
    void reset();

    // The last non-modal program window that became active.
    QWidget *lastActive() const { return m_last; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ActivationRule();
    struct Handler {
        std::function<void()> run;
        Trigger trigger = Trigger::FromOtherWindow;
    };
    std::unordered_map<QObject *, Handler> m_handlers;
    QPointer<QWidget> m_last;
    QPointer<QWidget> m_handedOver;
    QPointer<QWidget> m_lastModal;
};

} // namespace arkelo
