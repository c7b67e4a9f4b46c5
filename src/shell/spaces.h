#pragma once

#include <QString>

namespace tsubura {

// The text without its leading and trailing ASCII spaces. Only those pad a roster name; a
// full-width space inside or around a name is part of it.
QString trimSpaces(const QString &text);

// A number field: the text padded on the left with spaces and cut to its last `width` characters.
QString rightAligned(const QString &text, int width);

}  // namespace tsubura
