#pragma once

#include <QString>

namespace tsubura {

// Whether the CUPS queue `printerName` ("queue" or "queue/instance", as Qt names printers) takes
// jobs. Qt hands a document to a queue that refuses it without a word: the painter ends as if it
// had printed and the document is lost.
bool cupsQueueTakesJobs(const QString &printerName);

}  // namespace tsubura
