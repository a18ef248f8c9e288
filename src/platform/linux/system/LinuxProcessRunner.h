#pragma once

#include "platform/ProcessRunner.h"

namespace moorvane {

// Runs programs with QProcess: the program and its arguments go straight to exec, never
// through a shell.
class LinuxProcessRunner final : public platform::ProcessRunner {
public:
    Result run(const QString &program, const QStringList &arguments) override;
};

} // namespace moorvane
