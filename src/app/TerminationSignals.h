#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace moorvane {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread, so that the
// application ends through its event loop like any other quit: the handler itself only writes
// one byte to a socket, which is all a signal handler may safely do.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the socket pair could not be made; the signals then keep their default action.
    bool isInstalled() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void terminationRequested();

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace moorvane
