/*
 * Trims and pads with the ASCII space alone, so full-width spaces and other whitespace stay part
 * of the text.
 */
#include "shell/spaces.h"

namespace tsubura {

QString trimSpaces(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

QString rightAligned(const QString &text, int width) {
    // rightJustified never cuts a longer text, so right(width) does: "12345" at width 3 gives
    // "345", and "7" gives "  7".
    return text.rightJustified(width, QLatin1Char(' ')).right(width);
}

}  // namespace tsubura
