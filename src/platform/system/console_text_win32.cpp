#include "platform/system/console_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace tsubura {

void writeText(std::FILE *stream, const QString &text) {
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        std::fflush(stream);  // what went before through the C library first
        DWORD written = 0;
        if (::WriteConsoleW(handle, text.utf16(), DWORD(text.size()), &written, nullptr)) return;
    }
    // In text mode, as standard output and error start, every LF would get a CR before it.
    std::fflush(stream);
    ::_setmode(::_fileno(stream), _O_BINARY);
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

}  // namespace tsubura
