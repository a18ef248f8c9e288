/*
 * Defines ApplicationProcess::run, which returns zero without doing anything else.
 */
#include "app/process/ApplicationProcess.h"

namespace moorvane {

int ApplicationProcess::run() { return 0; }

} // namespace moorvane
