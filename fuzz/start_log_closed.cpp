// The fuzz programs never open the start log (opening it needs the engine),
// so an entry goes nowhere, as it does in the app while the log is closed.
#include "core/start_log.h"

void StartLog::write(const QString &) {}
