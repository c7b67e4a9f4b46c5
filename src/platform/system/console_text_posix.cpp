/*
 * Writes the text as UTF-8 bytes, unconverted, through the stream's C buffer.
 */
#include "platform/system/console_text.h"

namespace tsubura {

void writeText(std::FILE *stream, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

}  // namespace tsubura
