#include "store/system_error.h"

#include <cerrno>
#include <cstring>

namespace tsubura {

SystemError systemError(int errnum, FileAccess access) {
    QString text;
    switch (errnum) {
    case ENOENT: text = QStringLiteral("ファイルが見つかりません。"); break;
    case EACCES:
    case EPERM:
        text = access == FileAccess::Read ? QStringLiteral("読み取りできません（アクセスが拒否されました）。")
                                          : QStringLiteral("書き込みできません（アクセスが拒否されました）。");
        break;
    case ENOSPC: text = QStringLiteral("ディスクの空き容量が足りません。"); break;
    case EROFS: text = QStringLiteral("ディスクは書き込み禁止です。"); break;
    case ENOTDIR: text = QStringLiteral("パスが見つかりません。"); break;
    case EFBIG: text = QStringLiteral("ファイルが大きすぎます（書き込める大きさの上限を超えました）。"); break;
    case EDQUOT: text = QStringLiteral("ディスクの使用量の上限（クォータ）を超えました。"); break;
    case ELOOP: text = QStringLiteral("シンボリックリンクです。"); break;
    default: text = QString::fromLocal8Bit(std::strerror(errnum)); break;
    }
    return {errnum, text};
}

}  // namespace tsubura
