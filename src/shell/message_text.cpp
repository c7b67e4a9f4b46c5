/*
 * Fits text into message boxes: fileExcerpt shortens and sanitises quoted file text, and
 * wrapMessageLines breaks long lines.
 */
#include "shell/message_text.h"

#include <QStringList>
#include <algorithm>

namespace tsubura {

QString fileExcerpt(const QString &text, int maxChars) {
    QString shown;
    // Only Other_Control characters become U+30FB; other characters are kept as they are.
    for (const QChar c : text.left(maxChars)) shown += c.category() == QChar::Other_Control ? QChar(0x30FB) : c;
    if (text.size() > maxChars) shown += QChar(0x2026);
    return shown;
}

QString wrapMessageLines(const QString &text, int maxChars) {
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // An empty line is kept as one empty line, since the loop below adds nothing for it.
        if (line.isEmpty()) lines << line;
        qsizetype start = 0;
        while (start < line.size()) {
            qsizetype length = std::min<qsizetype>(maxChars, line.size() - start);
            // A surrogate pair stays whole.
            if (start + length < line.size() && line.at(start + length - 1).isHighSurrogate()) ++length;
            lines << line.mid(start, length);
            start += length;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tsubura
