#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tsubura {

// What a school chooses when it sets up: item 2 of the common data file (an optional
// five-character code, then the classroom's name) and the data change password.
struct NewSchool {
    QString schoolItem;
    QString password;
};

inline constexpr int kNewSchoolYearStartMonth = 4;  // the Japanese school year
inline constexpr int kTeacherNumber = 5000;        // high, clear of the students' own numbering

// Why the school item or the password cannot go into the common data file, or nothing.
std::optional<QString> newSchoolProblem(const NewSchool &school);

// One file of a new installation, relative to its folder: a Shift-JIS text file (lines) or bytes.
struct PlannedFile {
    QString path;
    QStringList lines;
    QByteArray bytes;
    bool text = true;
    bool executable = false;
};

struct InstallationPlan {
    QStringList folders;
    std::vector<PlannedFile> files;
};

// Everything a school needs to start: the path file naming "data/", the common data file, a
// roster holding the teacher, the criteria of the seven levels, the sound folder with its
// configuration and wave files, and the program's data folder (the program adds the results
// file with the first run).
InstallationPlan installationPlan(const NewSchool &school);

// Writes one file below `root` (ending with "/"), replacing what is there; its folder is made.
// An empty text, or what could not be written.
QString writePlannedFile(const QString &root, const PlannedFile &file);

struct LayOutResult {
    QStringList existing;  // files that are already there: then nothing was written
    QString error;         // a file or folder that could not be written
    QStringList left;      // after an error: what had been written and could not be removed
};

// Writes the plan into `folder`. Refuses, writing nothing, when any of its files exists. A
// failure half-way removes the files and folders written so far.
LayOutResult layOutInstallation(const QString &folder, const InstallationPlan &plan);

}  // namespace tsubura
