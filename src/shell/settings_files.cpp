#include "shell/settings_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "shell/item_reader.h"
#include "shell/shared_state.h"

namespace tsubura {

namespace {

constexpr int kSettingsItems = 10;

// Reads the file's first ten items; an error names the file and how far it got.
std::optional<StartUpError> readTenItems(const QString &path, QList<Item> *items) {
    FileError fileError;
    std::optional<ItemReader> reader = ItemReader::open(path, &fileError);
    if (!reader) return StartUpError{path, fileError.message};
    for (int i = 0; i < kSettingsItems; ++i) {
        std::optional<Item> item = reader->next();
        if (!item)
            return StartUpError{path, QStringLiteral("項目が足りません（10項目が必要ですが%1項目しかありません）").arg(i)};
        items->append(*item);
    }
    return std::nullopt;
}

// The number a text begins with, as a leading-digits reading gives it ("12a45" → 12).
double leadingNumber(const QString &text) {
    qsizetype end = 0;
    while (end < text.size() && text[end].unicode() >= '0' && text[end].unicode() <= '9') ++end;
    return end == 0 ? 0 : text.left(end).toDouble();
}

}  // namespace

QString dataRootFrom(const QString &item, const QString &pathFileFolder) {
    if (QDir::isAbsolutePath(item)) return item;
    // Relative to the installation, wherever the program was started from; the item's trailing
    // separator (or its lack) is kept as written, and an empty item is the installation itself.
    QString root = QDir::cleanPath(pathFileFolder + QLatin1Char('/') + item);
    if ((item.isEmpty() || item.endsWith(QLatin1Char('/'))) && !root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
    return root;
}

SchoolLabelParts splitSchoolLabel(const QString &item) {
    const QString firstFive = item.left(5);
    if (leadingNumber(firstFive) != 0) return {firstFive, item.mid(5)};
    return {QString(), item};
}

QString pathFilePath(const QString &programDir) {
    // Beside the program folder, shared by every program of the installation.
    return QDir::cleanPath(programDir + QStringLiteral("../") + kPathFileName);
}

std::optional<StartUpError> readPathFile(SharedState &state) {
    QList<Item> items;
    const QString path = pathFilePath(state.folders.programDir);
    if (auto error = readTenItems(path, &items)) return error;
    state.folders.dataRoot = dataRootFrom(items[0].text, QFileInfo(path).absolutePath());
    return std::nullopt;
}

std::optional<StartUpError> readCommonDataFile(SharedState &state) {
    QList<Item> items;
    const QString path = state.folders.dataRoot + kCommonDataFileName;
    if (auto error = readTenItems(path, &items)) return error;
    state.schoolYearStartMonth = Value::fromItem(items[0].text, items[0].quoted);
    const SchoolLabelParts parts = splitSchoolLabel(items[1].text);
    state.schoolCode = parts.code;
    state.schoolLabel = parts.label;
    state.nameListSwitch = Value::fromItem(items[2].text, items[2].quoted);
    state.dataChangePassword = Value::fromItem(items[5].text, items[5].quoted);
    return std::nullopt;
}

}  // namespace tsubura
