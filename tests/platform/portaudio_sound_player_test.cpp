/*
 * Tests PortAudioSoundPlayer against the real backend. A generated 440 Hz wave is played through
 * ALSA's null device, reached through a temporary HOME, while standard error goes to a file so the
 * test can check that playback wrote nothing there. The times of a first and a second play are
 * recorded as test properties. A second test expects a missing file and a file that is not a wave
 * to fail with a nonzero code and a text that starts with the path.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/portaudio_sound_player.h"
#include "platform/sound_output_device.h"
#include "test_support.h"

namespace tsubura {
namespace {

// A 16-bit mono PCM wave file of a 440 Hz tone.
QByteArray toneWave(int sampleRate, int milliseconds) {
    // At 22050 Hz, 100 ms gives 2205 samples, which is 4410 bytes of data.
    const int samples = sampleRate * milliseconds / 1000;
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        // An amplitude of 8000 stays well inside the 16-bit range.
        const auto value = qint16(8000 * std::sin(2 * std::numbers::pi * 440 * i / sampleRate));
        // Casting to unsigned keeps the bit pattern, which is then put in the little-endian order
        // that WAV files use.
        const quint16 le = qToLittleEndian(quint16(value));
        data.append(reinterpret_cast<const char *>(&le), 2);
    }
    auto u32 = [](quint32 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char *>(&v), 4);
    };
    auto u16 = [](quint16 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char *>(&v), 2);
    };
    // The RIFF size counts "WAVE" (4 bytes), the fmt chunk's header and body (8 + 16) and the data
    // chunk's header (8), which is 36, plus the samples. The fmt fields are PCM (1), one channel,
    // the rate, two bytes per sample per second, a block of 2 and 16 bits.
    QByteArray wave = "RIFF" + u32(quint32(36 + data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                      u32(quint32(sampleRate)) + u32(quint32(sampleRate * 2)) + u16(2) + u16(16) + "data" +
                      u32(quint32(data.size()));
    return wave + data;
}

// Sends standard error into a file while it lives, so a test can read what was written there.
class StderrCapture {
public:
    explicit StderrCapture(const QString &path) {
        // Flushing first sends anything already buffered to the old standard error and not to the
        // file.
        std::fflush(stderr);
        // The duplicate keeps the original standard error open so the destructor can put it back.
        saved_ = ::dup(STDERR_FILENO);
        const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~StderrCapture() {
        // Flushing before the swap makes any buffered output land in the file.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_ = -1;
};

// Points ALSA's default device at the null plugin, so the real backend has an output on a
// machine without a sound card; HOME is put back afterwards.
class NullAlsaHome {
public:
    NullAlsaHome() : oldHome_(qgetenv("HOME")) {
        // The null configuration is written into the temporary directory, which then becomes HOME
        // for the sound backend.
        test::writeNullAlsaConfiguration(home_);
        qputenv("HOME", QFile::encodeName(home_.path()));
    }
    ~NullAlsaHome() { qputenv("HOME", oldHome_); }

private:
    // home_ is declared first, so it is destroyed last, after the destructor body has already
    // restored HOME.
    test::TempDir home_;
    QByteArray oldHome_;
};

TEST(PortAudioSoundPlayer, PlaysAWaveFileToItsEndWithoutChatter) {
    NullAlsaHome home;
    // The test is skipped, not failed, when no output device can be found.
    if (soundOutputDeviceProblem()) GTEST_SKIP() << "PortAudio finds no output device, even with the ALSA null device";
    test::TempDir dir;
    // The folder name holds Japanese and a space, so the player must handle non-ASCII paths.
    dir.writeBytes(QStringLiteral("音 フォルダ/maru1.wav"), toneWave(22050, 100));

    PortAudioSoundPlayer player;
    SoundResult result;
    QElapsedTimer timer;
    {
        StderrCapture capture(dir.file(QStringLiteral("stderr.txt")));
        timer.start();
        result = player.play(dir.file(QStringLiteral("音 フォルダ/maru1.wav")));
    }
    // The first time includes starting PortAudio, and the second call below does not.
    const qint64 firstMs = timer.elapsed();
    EXPECT_TRUE(result.ok) << result.text.toStdString();
    EXPECT_EQ(dir.readBytes(QStringLiteral("stderr.txt")), QByteArray());

    timer.restart();
    result = player.play(dir.file(QStringLiteral("音 フォルダ/maru1.wav")));  // PortAudio stays initialised
    EXPECT_TRUE(result.ok) << result.text.toStdString();
    // The timings are recorded as test properties rather than checked.
    RecordProperty("first_play_ms", int(firstMs));
    RecordProperty("second_play_ms", int(timer.elapsed()));
}

TEST(PortAudioSoundPlayer, UnreadableFilesFailWithATextNamingTheFile) {
    test::TempDir dir;
    // This file exists but does not hold a wave, and missing.wav does not exist, so both kinds of
    // failure are covered.
    dir.writeBytes(QStringLiteral("batu1.wav"), "not a wave file at all");
    PortAudioSoundPlayer player;
    for (const QString &name : {QStringLiteral("missing.wav"), QStringLiteral("batu1.wav")}) {
        const SoundResult result = player.play(dir.file(name));
        EXPECT_FALSE(result.ok) << name.toStdString();
        EXPECT_NE(result.code, 0) << name.toStdString();
        EXPECT_TRUE(result.text.startsWith(dir.file(name) + QStringLiteral(": "))) << result.text.toStdString();
        // The path and ": " must be followed by text describing the problem.
        EXPECT_GT(result.text.size(), dir.file(name).size() + 2) << "the problem itself is named";
    }
}

}  // namespace
}  // namespace tsubura
