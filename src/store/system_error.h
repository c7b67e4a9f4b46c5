#pragma once

#include <QString>

namespace tsubura {

// A failure of the operating system, as the messages show it.
struct SystemError {
    int number = 0;        // errno
    QString description;   // for a person
};
// Whether the failing step read the file or wrote it, so the message says which.
enum class FileAccess { Read, Write };
SystemError systemError(int errnum, FileAccess access);

}  // namespace tsubura
