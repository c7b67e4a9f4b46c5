/*
 * Turns an errno value into a SystemError whose description is a message for a person, and keeps
 * the number itself beside it. FileAccess matters only for refused access, where the text says
 * whether reading or writing was refused. Any value not matched below gets a generic text carrying
 * the number and the system's own wording from strerror. EDQUOT and ESTALE are matched only where
 * the platform defines them.
 */
#include "store/system_error.h"

#include <cerrno>
#include <cstring>

namespace tsubura {

SystemError systemError(int errnum, FileAccess access) {
    QString text;
    switch (errnum) {
    case ENOENT: text = QStringLiteral("ファイルが見つかりません。"); break;
    // EACCES and EPERM share one pair of messages, picked by `access`.
    case EACCES:
    case EPERM:
        text = access == FileAccess::Read ? QStringLiteral("読み取りできません（アクセスが拒否されました）。")
                                          : QStringLiteral("書き込みできません（アクセスが拒否されました）。");
        break;
    case ENOSPC: text = QStringLiteral("ディスクの空き容量が足りません。"); break;
    case EROFS: text = QStringLiteral("ディスクは書き込み禁止です。"); break;
    case ENOTDIR: text = QStringLiteral("パスが見つかりません。"); break;
    case EISDIR: text = QStringLiteral("同じ名前のフォルダがあります。"); break;
    case EEXIST: text = QStringLiteral("同じ名前のファイルがあります。"); break;
    case ENOTEMPTY: text = QStringLiteral("フォルダが空ではありません。"); break;
    case EBUSY:
    case ETXTBSY: text = QStringLiteral("ほかのプログラムが使用中です。"); break;
    case ELOOP: text = QStringLiteral("シンボリックリンクです。"); break;
    case ENAMETOOLONG: text = QStringLiteral("パスが長すぎます。"); break;
#ifdef EDQUOT
    case EDQUOT: text = QStringLiteral("ディスクの使用量の上限（クォータ）を超えました。"); break;
#endif
    case EFBIG: text = QStringLiteral("ファイルが大きすぎます（書き込める大きさの上限を超えました）。"); break;
    case EMFILE:
    case ENFILE: text = QStringLiteral("開いているファイルが多すぎます。"); break;
    case ENOLCK: text = QStringLiteral("ファイルをロックできません。"); break;
    case EIO: text = QStringLiteral("ディスクまたはネットワークの読み書きに失敗しました。"); break;
#ifdef ESTALE
    case ESTALE: text = QStringLiteral("共有フォルダのファイルが見えなくなりました。もう一度試してください。"); break;
#endif
    // The system's own words stay beside the number, for whoever looks into it.
    default: text = QStringLiteral("システムのエラーです（%1: %2）。").arg(errnum).arg(QString::fromLocal8Bit(std::strerror(errnum))); break;
    }
    // The number stays as given, so callers can still branch on it (say ENOENT) while showing the
    // text.
    return {errnum, text};
}

}  // namespace tsubura
