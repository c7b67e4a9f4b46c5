#pragma once

#include <QString>

namespace tsubura {

// What a column of the criteria editor's grid means, for the label beside it: a heading and
// its explanation lines. Columns 1 to 9; any other column has none (empty text).
QString columnExplanation(int column);

}  // namespace tsubura
