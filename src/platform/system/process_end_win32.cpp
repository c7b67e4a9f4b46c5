#include "platform/system/process_end.h"

#include <windows.h>
#include <cstdio>
#include <cstdlib>

namespace tsubura {

void endProcessNow(int status) {
    std::fflush(nullptr);
    // Unlike ExitProcess, this calls no library's detach code.
    ::TerminateProcess(::GetCurrentProcess(), UINT(status));
    std::_Exit(status);
}

int endOfMain(int status) { endProcessNow(status); }

}  // namespace tsubura
