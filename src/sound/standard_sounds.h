#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace tsubura {

// The sound configuration a new installation starts with: every played event with a closed list.
QStringList standardSoundConfigurationLines();

struct SoundFile {
    QString name;  // with ".wav"
    QByteArray wave;
};

// The wave files that configuration names, and the three fixed sounds: short synthesised tones.
std::vector<SoundFile> standardSoundFiles();

}  // namespace tsubura
