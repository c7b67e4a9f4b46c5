#pragma once

#include <QString>
#include <optional>

namespace tsubura {

struct SharedState;

// Why `level` cannot be started, as the message the hub shows; nothing when it can.
// A level without cards has nothing to show, and one whose minimum time is not above 0 would
// time out at its first tick and store a 99999 for the student.
std::optional<QString> startRefusal(const SharedState &state, int level);

}  // namespace tsubura
