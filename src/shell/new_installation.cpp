/*
 * Plans and lays out a new school's installation. newSchoolProblem checks the school name and
 * password. installationPlan lists the folders and files with their contents, built from the
 * standard criteria, sounds and a teacher roster entry. layOutInstallation refuses when any
 * planned file already exists, makes the folders, writes the files in order, and on failure
 * removes what it made. writePlannedFile writes one file, either as text lines or as raw bytes.
 */
#include "shell/new_installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "roster/roster.h"
#include "roster/roster_csv.h"
#include "shell/item_reader.h"
#include "shell/installation_folder.h"
#include "shell/settings_files.h"
#include "shell/text_file.h"
#include "sound/sound_configuration.h"
#include "sound/standard_sounds.h"
#include "store/file_replacement.h"
#include "store/level_criteria.h"
#include "store/standard_criteria.h"

namespace tsubura {

namespace {

const QString kDataFolder = QStringLiteral("data/");

// Why a text cannot be one item of a settings file.
std::optional<QString> itemProblem(const QString &text) {
    // An empty item is refused here; itemTextProblem then rejects quotes, control characters and
    // text Shift-JIS cannot hold.
    if (text.isEmpty()) return QStringLiteral("空です");
    return itemTextProblem(text);
}

// An item as the item reader gives it back: quoted when a comma or surrounding spaces would
// otherwise change it.
QString itemText(const QString &text) {
    // For example a,b becomes "a,b" and " x" keeps its space by being quoted; quotes inside were
    // already refused by itemProblem.
    if (text.contains(QLatin1Char(',')) || text.trimmed() != text) return QLatin1Char('"') + text + QLatin1Char('"');
    return text;
}

bool isHalfWidthAlphanumeric(const QString &text) {
    for (const QChar c : text)
        if (c.unicode() > 0x7F || !c.isLetterOrNumber()) return false;
    return true;
}

bool exists(const QString &path) {
    const QFileInfo info(path);
    // A dangling link counts as existing, so its name is never written over.
    return info.exists() || info.isSymLink();
}

// Makes `path` and whichever of its parents are missing, adding each one made to *made, parents
// first, so a failure later can take them away again.
bool makeFolder(const QString &path, QStringList *made) {
    QStringList missing;
    // Walks up from path to the first existing ancestor, prepending each missing folder so they
    // are made parents first: with root/data missing, root/data/ツブラ gives [root/data,
    // root/data/ツブラ].
    for (QString p = QDir::cleanPath(path); !exists(p); p = QFileInfo(p).path()) missing.prepend(p);
    for (const QString &p : missing) {
        // On failure, the folders made so far stay in *made so they can be removed.
        if (!QDir().mkdir(p)) return false;
        made->append(p);
    }
    return true;
}

// Takes away what a failed lay-out made; returns what could not be taken away.
QStringList undoLayOut(const QStringList &written, const QStringList &made) {
    QStringList left;
    // Files go first, then folders newest first, since rmdir removes only empty folders.
    for (const QString &file : written)
        if (!QFile::remove(file)) left << file;
    for (auto it = made.crbegin(); it != made.crend(); ++it)
        if (!QDir().rmdir(*it)) left << *it + QLatin1Char('/');
    return left;
}

}  // namespace

QString writePlannedFile(const QString &root, const PlannedFile &file) {
    const QString path = root + file.path;
    // The parent is made here too, so the function works without layOutInstallation having made
    // the folders.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return QFileInfo(path).absolutePath() + QStringLiteral(": フォルダを作れません");
    FileError error;
    // Text files are written as lines through writeTextFile; the others are written as raw bytes.
    if (file.text) {
        if (!writeTextFile(path, file.lines, &error)) return error.path + QStringLiteral(": ") + error.message;
    } else {
        if (const std::optional<SystemError> failure = saveFile(path, file.bytes))
            return path + QStringLiteral(": 書き込めません: ") + failure->description;
    }
    // Execute permission is added for owner, group and others on top of the existing permissions.
    if (file.executable && !QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner |
                                                           QFileDevice::ExeGroup | QFileDevice::ExeOther))
        return path + QStringLiteral(": 実行できるようにできません");
    return QString();
}

std::optional<QString> newSchoolProblem(const NewSchool &school) {
    if (const std::optional<QString> problem = itemProblem(school.schoolItem))
        return QStringLiteral("教室名「%1」: ").arg(school.schoolItem) + *problem;
    // Only a non-empty code from splitSchoolLabel is checked.
    const SchoolLabelParts parts = splitSchoolLabel(school.schoolItem);
    // Results store the code in five bytes.
    if (!parts.code.isEmpty() && !isHalfWidthAlphanumeric(parts.code))
        return QStringLiteral("教室名「%1」: 0 以外の数字で始まると最初の5文字が教室コードになります。"
                              "コードは半角英数字5文字にしてください（例: 12345さくら教室）")
            .arg(school.schoolItem);
    if (const std::optional<QString> problem = itemProblem(school.password))
        return QStringLiteral("パスワード: ") + *problem;
    return std::nullopt;
}

InstallationPlan installationPlan(const NewSchool &school) {
    const QString programData = kDataFolder + kProgramFolderName + QLatin1Char('/');
    const QString sounds = kDataFolder + kSoundFolderName + QLatin1Char('/');
    InstallationPlan plan;
    plan.folders = {kProgramFolderName, kDataFolder, programData, sounds};
    // Named relatively, so a copy of the folder, or the same share mounted elsewhere, still works.
    plan.files.push_back({kPathFileName, {kDataFolder, QStringLiteral("0,0,0,0,0,0,0,0,0")}});
    // The common data file holds the year-start month, the school item and the password, each
    // quoted when needed; the other fields are 0.
    plan.files.push_back({kDataFolder + kCommonDataFileName,
                          {QStringLiteral("%1,%2,0,0,0,%3,0,0,0,0")
                               .arg(QString::number(kNewSchoolYearStartMonth), itemText(school.schoolItem),
                                    itemText(school.password))}});
    // A teacher's name holds "先生", which opens the teacher tools in the hub.
    plan.files.push_back({kDataFolder + kRosterFileName,
                          rosterFileLines({{kTeacherNumber, 1980, QStringLiteral("先生"), QStringLiteral("せんせい"), 0}})});
    plan.files.push_back({programData + kCriteriaFileName, criteriaFileLines(standardCriteria(), kStandardCriteriaLevels)});
    plan.files.push_back({sounds + kSoundConfigurationFileName, standardSoundConfigurationLines()});
    // Each sound file carries raw wave bytes and no text lines.
    for (const SoundFile &sound : standardSoundFiles()) plan.files.push_back({sounds + sound.name, {}, sound.wave, false});
    return plan;
}

LayOutResult layOutInstallation(const QString &folder, const InstallationPlan &plan) {
    // An absolute root ending in "/", so the planned relative paths can simply be appended.
    const QString root = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    LayOutResult result;
    // Every planned file that already exists is collected before anything is made, so nothing is
    // written over and no partial lay-out starts.
    for (const PlannedFile &file : plan.files)
        if (exists(root + file.path)) result.existing << root + file.path;
    if (!result.existing.isEmpty()) return result;
    QStringList folders = plan.folders;
    // Each file's own folder is added too; duplicates do no harm because makeFolder skips folders
    // that exist.
    for (const PlannedFile &file : plan.files) folders << QFileInfo(file.path).path();
    QStringList made;
    QStringList written;
    for (const QString &dir : folders) {
        if (!makeFolder(root + dir, &made)) {
            result.error = QDir::cleanPath(root + dir) + QStringLiteral(": フォルダを作れません");
            // No file has been written yet, so only the folders made so far are removed.
            result.left = undoLayOut(written, made);
            return result;
        }
    }
    for (const PlannedFile &file : plan.files) {
        // result.error is empty on success, so after the loop the result carries no error.
        result.error = writePlannedFile(root, file);
        if (!result.error.isEmpty()) {
            result.left = undoLayOut(written, made);
            return result;
        }
        // A file is listed for removal only once it has been written.
        written << root + file.path;
    }
    return result;
}

}  // namespace tsubura
