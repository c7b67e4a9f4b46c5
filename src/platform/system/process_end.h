#pragma once

namespace tsubura {

// Ends this process at once with `status`, its standard streams flushed; no destructor or exit
// handler runs. On Windows the libraries' own teardown is skipped too: under Wine, the sound
// library's device thread, killed at exit while it held the window system's lock, now and then
// left that teardown waiting forever, and the process never ended.
[[noreturn]] void endProcessNow(int status);

// What main returns `status` through. On Windows the process ends here as endProcessNow ends it;
// elsewhere the usual exit follows, with the sanitizers' checks at its end.
int endOfMain(int status);

}  // namespace tsubura
