#pragma once

#include "cli/Command.h"

// The commands' own code, one file a command: the options each adds to its parser (the
// commands without options have none) and its run. CommandLine's table puts them together
// with the commands' names and usage.
namespace moorvane::commands {

Command::Describe describeBackups;
Command::Run runBackups;
Command::Describe describeCapture;
Command::Run runCapture;
Command::Run runCurrent;
Command::Describe describeExport;
Command::Run runExport;
Command::Describe describeFocus;
// A dock, or none with --end.
Command::Accepts acceptsFocus;
Command::Run runFocus;
Command::Describe describeImport;
Command::Run runImport;
Command::Describe describeList;
Command::Run runList;
Command::Describe describeNext;
Command::Run runNext;
Command::Run runQuit;
Command::Describe describeRestore;
Command::Run runRestore;
Command::Describe describeStatus;
Command::Run runStatus;
Command::Describe describeUse;
Command::Run runUse;

} // namespace moorvane::commands
