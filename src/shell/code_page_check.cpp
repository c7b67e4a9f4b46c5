#include "shell/code_page_check.h"

#include <QStringDecoder>
#include <algorithm>

#include "platform/system/code_page_932.h"

namespace tsubura {

namespace {

bool decodesCleanly(QStringDecoder decoder, QByteArrayView bytes) {
    // decode() converts only when its result becomes a string.
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool isWindows31j(QByteArrayView bytes) {
    CodePage932Decoder decoder(true);
    // decode() converts only when its result becomes a string.
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace

std::optional<QString> notWindows31jReason(const QByteArray &bytes) {
    const bool nonAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c >= 0x80; });
    // Real Shift-JIS Japanese is practically never valid UTF-8, so valid UTF-8 beyond ASCII is UTF-8.
    if (nonAscii && decodesCleanly(QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless), bytes))
        return QStringLiteral("Shift-JIS ではありません（UTF-8 のようです）");
    if (isWindows31j(bytes)) return std::nullopt;
    // A line feed is never part of a two-byte character, so each line decodes on its own.
    int line = 1;
    for (qsizetype start = 0; start <= bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        if (!isWindows31j(QByteArrayView(bytes.constData() + start, end - start))) break;
        start = end + 1;
    }
    return QStringLiteral("Shift-JIS ではありません（%1行目に Shift-JIS として読めないバイトがあります）").arg(line);
}

}  // namespace tsubura
