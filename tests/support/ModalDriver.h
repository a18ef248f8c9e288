#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace moorvane {

// Acts on a modal dialog of the given type once it is on screen. The code under test opens it
// inside exec(), after the test has handed over control, so a short repeating timer waits for
// it. A dialog the action leaves open is closed, so that a broken dialog fails the test
// instead of hanging it.
class ModalDriver {
public:
    template <typename Dialog> void start(std::function<void(Dialog &)> act) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, act] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                if (++m_ticks > 1000) {
                    m_timer.stop();
                }
                return;
            }
            m_timer.stop();
            m_seen = true;
            act(*dialog);
            if (dialog->isVisible()) {
                m_leftOpen = true;
                dialog->reject();
            }
        });
        m_timer.start(5);
    }

    bool seen() const { return m_seen; }
    // The action did not close the dialog: the driver had to.
    bool leftOpen() const { return m_leftOpen; }

private:
    QTimer m_timer;
    int m_ticks = 0;
    bool m_seen = false;
    bool m_leftOpen = false;
};

} // namespace moorvane
