#pragma once

namespace tsubura {

// Sends standard error to /dev/null (NUL) while it lives: PortAudio's backends (ALSA, JACK) print
// their start-up chatter there, which is no business of the program's output.
class StderrSilencer {
public:
    StderrSilencer();
    ~StderrSilencer();
    StderrSilencer(const StderrSilencer &) = delete;
    StderrSilencer &operator=(const StderrSilencer &) = delete;

private:
    int saved_ = -1;
};

}  // namespace tsubura
