#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

namespace tsubura::test {

// Points this process's CUPS clients (Qt's printer support, the lp tools it starts) at the server
// on `socket` until destroyed, then back at the one before. `defaultPrinter` (none when empty) goes
// ahead of any default the user's or the machine's lpoptions name.
class CupsServerOverride {
public:
    explicit CupsServerOverride(const QString &socket, const QString &defaultPrinter = {});
    ~CupsServerOverride();
    CupsServerOverride(const CupsServerOverride &) = delete;
    CupsServerOverride &operator=(const CupsServerOverride &) = delete;

private:
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

}  // namespace tsubura::test
