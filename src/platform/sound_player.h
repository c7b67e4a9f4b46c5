#pragma once

#include <QString>
#include <QStringList>

namespace tsubura {

// The outcome of playing one file: success, or a failure with a text that says why.
struct SoundResult {
    bool ok = true;
    int code = 0;
    QString text;
};

// Synchronous playback: play() returns when the sound has ended.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual SoundResult play(const QString &wavePath) = 0;
};

}  // namespace tsubura
