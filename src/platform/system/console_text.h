#pragma once

#include <QString>
#include <cstdio>

namespace tsubura {

// Text for a person on standard output or standard error: UTF-8, as a pipe or a file gets it on
// every system; on a Windows console the characters themselves, whatever its code page (a
// Japanese Windows's console shows code page 932, in which UTF-8 is garbled).
void writeText(std::FILE *stream, const QString &text);

}  // namespace tsubura
