#pragma once

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace launcher {

struct Program {
    QString title;  // the program folder's name
    QString path;
    QStringList arguments;
};

// The programs of an installation: each folder next to the launcher's own that holds an
// executable whose name is not a companion tool's. With `installedPrograms` (Windows, where the
// programs are installed apart and an installation made on Linux holds scripts that cannot run
// there), a folder without one that has its data folder (data/<name>) starts the program
// installed in `installedPrograms`, told the installation.
QList<Program> findPrograms(const QDir &installation, const QString &ownFolder,
                            const std::optional<QDir> &installedPrograms = std::nullopt);

}  // namespace launcher
