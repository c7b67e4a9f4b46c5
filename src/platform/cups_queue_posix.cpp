/*
 * Asks CUPS for the named destination, splitting "queue/instance" at the first slash, and reads
 * its printer-is-accepting-jobs option. A queue CUPS does not know counts as refusing jobs; a
 * queue without that option counts as taking them.
 */
#include "platform/cups_queue.h"

#include <cups/cups.h>

#include <cstring>

namespace tsubura {

bool cupsQueueTakesJobs(const QString &printerName) {
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toUtf8();
    cups_dest_t *dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) return false;
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // Only the exact value "false" refuses; any other value takes jobs.
    const bool takes = !accepting || std::strcmp(accepting, "false") != 0;
    // The destination from cupsGetNamedDest is freed before returning, whatever the answer.
    cupsFreeDests(1, dest);
    return takes;
}

}  // namespace tsubura
