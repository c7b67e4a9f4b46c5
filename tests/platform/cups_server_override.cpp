#include "platform/cups_server_override.h"

#include <cups/cups.h>

#include <QtGlobal>

namespace tsubura::test {
namespace {

// libcups reads CUPS_SERVER once per thread and keeps the answer (and its connection), so a
// process that has asked before would go on asking the old server; Qt asks libcups every time.
// Forgetting makes it read the variable again.
void forgetCupsServer() { cupsSetServer(nullptr); }

void restore(const QByteArray &name, const std::optional<QByteArray> &value) {
    if (value)
        qputenv(name.constData(), *value);
    else
        qunsetenv(name.constData());
}

}  // namespace

CupsServerOverride::CupsServerOverride(const QString &socket, const QString &defaultPrinter) {
    for (const char *name : {"CUPS_SERVER", "LPDEST", "PRINTER"})
        saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    // LPDEST goes ahead of PRINTER and of lpoptions files.
    restore("LPDEST", defaultPrinter.isEmpty() ? std::nullopt : std::optional(defaultPrinter.toLocal8Bit()));
    qunsetenv("PRINTER");
    forgetCupsServer();
}

CupsServerOverride::~CupsServerOverride() {
    for (const auto &[name, value] : saved_) restore(name, value);
    forgetCupsServer();
}

}  // namespace tsubura::test
