#include "shell/group_sharing.h"

namespace tsubura {

// Windows has no owning group: a new file inherits the access rights of its folder, so a shared
// data folder is shared through the rights of the folder (or the share) itself.

void shareNewFileWithFolderGroup(SystemFile &, const QString &) {}

void shareNewFileWithFolderGroup(const QString &) {}

GroupLookup groupForSharing(const QString &name) {
    return {std::nullopt, QStringLiteral("Windows ではグループ「%1」を指定できません。使う人のアカウントに、データフォルダ"
                                         "（共有フォルダ）の書き込みを許可してください")
                              .arg(name)};
}

QString shareWithGroup(const QString &root, const QStringList &, const QStringList &, GroupId) {
    return root + QStringLiteral(": Windows ではグループを指定できません");
}

}  // namespace tsubura
