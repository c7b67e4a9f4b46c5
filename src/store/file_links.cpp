#include "store/file_links.h"

#include <QFile>
#include <sys/stat.h>

namespace tsubura {

std::optional<QString> symbolicLinkProblem(const QString &path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
    return QStringLiteral("シンボリックリンクです（リンク先: %1）。データのファイルはリンクにできません。"
                          "データフォルダごとリンクするかマウントしてください")
        .arg(QFile::symLinkTarget(path));
}

}  // namespace tsubura
