#pragma once

#include <QString>
#include <optional>

namespace tsubura {

// Asks PortAudio, as the sound player would, whether there is a default output device.
// Nothing when there is one; otherwise why not, for a person. Without a device every answer
// sound fails and the fourth failure in a row ends the program.
std::optional<QString> soundOutputDeviceProblem();

}  // namespace tsubura
