/*
 * Plays a sound file through PortAudio's default output, blocking until it has played. libsndfile
 * decodes the file into floats, a chunk at a time. Each chunk is written to a blocking stream
 * opened with the file's channel count and sample rate. PortAudio is started on the first play
 * that needs it and shut down when the player is destroyed. Every failure returns a result holding
 * a code and the path followed by the library's text.
 */
#include "platform/portaudio_sound_player.h"

#include <QDir>
#include <QFile>
#include <portaudio.h>
#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/stderr_silencer.h"

namespace tsubura {

namespace {

// Frames per read and write; the buffer holds this many times the channel count, so stereo takes
// 1024 × 2 = 2048 floats.
constexpr sf_count_t kChunkFrames = 1024;

struct SndFileCloser {
    void operator()(SNDFILE *file) const { sf_close(file); }
};

SoundResult failure(int code, const QString &path, const char *text) {
    return {false, code, path + QStringLiteral(": ") + QString::fromLocal8Bit(text)};
}

SoundResult audioFailure(PaError error, const QString &path) {
    return failure(int(error), path, Pa_GetErrorText(error));
}

}  // namespace

PortAudioSoundPlayer::~PortAudioSoundPlayer() {
    if (initialised_) Pa_Terminate();
}

int PortAudioSoundPlayer::initialise() {
    if (initialised_) return paNoError;
    PaError error;
    {
        StderrSilencer silencer;
        error = Pa_Initialize();
    }
    // A failed start is tried again at the next sound; it may be a passing condition.
    initialised_ = error == paNoError;
    return error;
}

SoundResult PortAudioSoundPlayer::play(const QString &wavePath) {
    SF_INFO info{};
#ifdef _WIN32
    // The 8-bit path of sf_open is in the system's code page, which may lack the folder's Japanese.
    const std::wstring native = QDir::toNativeSeparators(wavePath).toStdWString();
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_wchar_open(native.c_str(), SFM_READ, &info));
#else
    const QByteArray encoded = QFile::encodeName(wavePath);
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(encoded.constData(), SFM_READ, &info));
#endif
    if (!file) {
        const int code = sf_error(nullptr);
        // A failed open with no recorded error code still reports a nonzero code, SF_ERR_SYSTEM.
        return failure(code != 0 ? code : SF_ERR_SYSTEM, wavePath, sf_strerror(nullptr));
    }
    // Zero channels would give an empty buffer and a stream with no outputs.
    if (info.channels < 1 || info.samplerate < 1) return failure(SF_ERR_MALFORMED_FILE, wavePath, "no sound data");

    // PortAudio starts only after the file has proved readable.
    if (const PaError error = initialise(); error != paNoError) return audioFailure(error, wavePath);

    PaStream *stream = nullptr;
    PaError error;
    {
        StderrSilencer silencer;
        error = Pa_OpenDefaultStream(&stream, 0, info.channels, paFloat32, double(info.samplerate),
                                     paFramesPerBufferUnspecified, nullptr, nullptr);
    }
    if (error != paNoError) return audioFailure(error, wavePath);

    error = Pa_StartStream(stream);
    std::vector<float> buffer(std::size_t(kChunkFrames) * std::size_t(info.channels));
    // Ends at end of file (0 frames), at a read error (negative), or at the first write error
    // other than underflow.
    while (error == paNoError) {
        const sf_count_t frames = sf_readf_float(file.get(), buffer.data(), kChunkFrames);
        if (frames <= 0) break;
        error = Pa_WriteStream(stream, buffer.data(), static_cast<unsigned long>(frames));
        // A late chunk leaves a short gap in the sound; playback goes on.
        if (error == paOutputUnderflowed) error = paNoError;
    }
    // Stopping waits until the queued samples have played.
    const PaError stopError = Pa_IsStreamActive(stream) == 1 ? Pa_StopStream(stream) : paNoError;
    // Closed whatever happened before, so a failed stream is not left open.
    const PaError closeError = Pa_CloseStream(stream);
    // The first error is the one reported: a start or write error, then the stop error, then the
    // close error.
    if (error == paNoError) error = stopError != paNoError ? stopError : closeError;
    if (error != paNoError) return audioFailure(error, wavePath);
    return {};
}

}  // namespace tsubura
