#include "platform/cups_queue.h"

namespace tsubura {

// Windows has no CUPS: its spooler keeps a job for a paused or offline printer until it can
// print it, so nothing is lost without a word.
bool cupsQueueTakesJobs(const QString &) { return true; }

}  // namespace tsubura
