/*
 * Turns a symbolic link found at a data path into a refusal message naming the link's target.
 */
#include "store/file_links.h"

#include <QFile>

#include "platform/system/system_file.h"

namespace tsubura {

std::optional<QString> symbolicLinkProblem(const QString &path) {
    if (!isSymbolicLink(path)) return std::nullopt;
    return QStringLiteral("シンボリックリンクです（リンク先: %1）。データのファイルはリンクにできません。"
                          "データフォルダごとリンクするかマウントしてください")
        .arg(QFile::symLinkTarget(path));
}

}  // namespace tsubura
