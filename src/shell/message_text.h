#pragma once

#include <QString>

namespace tsubura {

// A piece of a school's file quoted in a message: control characters shown as "・" and cut to
// `maxChars` with "…", so random bytes never make an unreadable or endless message.
QString fileExcerpt(const QString &text, int maxChars = 24);

// Breaks lines longer than `maxChars` (a long path, an unbroken run of text) so that a message
// box is never wider than the screen.
QString wrapMessageLines(const QString &text, int maxChars = 60);

}  // namespace tsubura
