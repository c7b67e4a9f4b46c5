/*
 * Synthesises the starting sound files in memory. toneWave renders a list of frequencies as
 * consecutive sine notes and wraps the samples in a 44-byte RIFF/WAVE header. standardSoundFiles
 * pairs ten file names with their note lists and durations. The configuration lines name, as stems
 * without ".wav", the files of the first seven entries.
 */
#include "sound/standard_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tsubura {

namespace {

// Emits the lowest byte first on any host, as the RIFF format requires.
QByteArray le32(quint32 v) {
    const char bytes[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return QByteArray(bytes, 4);
}

QByteArray le16(quint16 v) {
    const char bytes[] = {char(v), char(v >> 8)};
    return QByteArray(bytes, 2);
}

// Notes of sine tone, one after the other, as a 16-bit mono wave file.
QByteArray toneWave(const std::vector<double> &frequencies, double noteSeconds) {
    // 22050 samples per second, mono, 16 bits: the header's byte rate is 44100 and its block
    // alignment is 2.
    constexpr int rate = 22050;
    QByteArray samples;
    for (double frequency : frequencies) {
        // For example, 0.1 seconds gives int(2205.0) = 2205 samples per note, so jiko1's three
        // notes make 6615 samples, or 13230 data bytes.
        const int count = int(noteSeconds * rate);
        for (int i = 0; i < count; ++i) {
            // A short fade at both ends keeps the notes from clicking.
            const double fade = std::min(1.0, std::min(i, count - i) / 200.0);
            // A peak of 9000 stays well inside the 16-bit range.
            const auto sample = qint16(std::lround(9000 * fade * std::sin(2 * std::numbers::pi * frequency * i / rate)));
            samples.append(le16(quint16(sample)));
        }
    }
    // The RIFF size counts what follows it: 36 header bytes after the size field plus the data
    // (13230 data bytes give 13266).
    return "RIFF" + le32(quint32(36 + samples.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
           le32(rate * 2) + le16(2) + le16(16) + "data" + le32(quint32(samples.size())) + samples;
}

}  // namespace

// Each line begins with an event name, lists file stems and ends with "*".
QStringList standardSoundConfigurationLines() {
    return {QStringLiteral("正解音2,maru1,maru2,maru3,*"), QStringLiteral("間違い音2,batu1,batu2,*"),
            QStringLiteral("自己最高音2,jiko1,*"), QStringLiteral("不合格音1,fugoukaku1,*")};
}

std::vector<SoundFile> standardSoundFiles() {
    const struct {
        const char *name;
        std::vector<double> notes;
        double seconds;
    } tones[] = {
        {"maru1.wav", {880, 1175}, 0.08},
        {"maru2.wav", {988, 1319}, 0.08},
        {"maru3.wav", {1047, 1397}, 0.08},
        {"batu1.wav", {220, 196}, 0.12},
        {"batu2.wav", {247, 185}, 0.12},
        {"jiko1.wav", {784, 988, 1175}, 0.1},
        {"fugoukaku1.wav", {330, 262}, 0.15},
        {"警告1.wav", {1500}, 0.1},
        {"最高1.wav", {523, 659, 784, 1047}, 0.12},
        {"合格.wav", {523, 659, 784, 659, 784, 1047}, 0.14},
    };
    std::vector<SoundFile> files;
    for (const auto &tone : tones) files.push_back({QString::fromUtf8(tone.name), toneWave(tone.notes, tone.seconds)});
    return files;
}

}  // namespace tsubura
