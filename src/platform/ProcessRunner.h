#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace moorvane::platform {

// Starts a program and waits for it to end. The arguments reach the program exactly as
// given: no shell ever sees them.
class ProcessRunner {
public:
    struct Result {
        bool started = false;
        // The system's description of why the program could not be started.
        QString launchError;
        // The exit status; for a program ended by a signal, the signal's number.
        int exitStatus = 0;
        QByteArray standardOutput;
        QByteArray standardError;
    };

    virtual ~ProcessRunner() = default;

    // Blocks until the program has exited.
    virtual Result run(const QString &program, const QStringList &arguments) = 0;
};

} // namespace moorvane::platform
