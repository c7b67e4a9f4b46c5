#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tsubura {

// The version of this build, as the project names it.
QString programVersion();

// What the program's own command line asks for: tsubura [--installation DIR] [--help] [--version].
struct ProgramOptions {
    bool help = false;
    bool version = false;
    std::optional<QString> installation;  // an empty text when the option has no folder
};

// The options in `arguments` (the program's name first). Any other word, Qt's own options
// (-platform, -style …) among them, is left to the application.
ProgramOptions programOptionsOf(const QStringList &arguments);

}  // namespace tsubura
