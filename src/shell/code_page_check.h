#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tsubura {

// Why bytes that should be a windows-31j text file are not one: UTF-8 text, or the first line
// holding bytes windows-31j cannot decode. Nothing for windows-31j (and plain ASCII) text.
std::optional<QString> notWindows31jReason(const QByteArray &bytes);

}  // namespace tsubura
