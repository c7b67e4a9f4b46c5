/*
 * Starts PortAudio with standard error silenced, asks for a default output device, then terminates
 * PortAudio before answering.
 */
#include "platform/sound_output_device.h"

#include <portaudio.h>

#include "platform/stderr_silencer.h"

namespace tsubura {

std::optional<QString> soundOutputDeviceProblem() {
    StderrSilencer silencer;
    const PaError error = Pa_Initialize();
    if (error != paNoError)
        return QStringLiteral("PortAudio を初期化できません: ") + QString::fromLocal8Bit(Pa_GetErrorText(error));
    const bool found = Pa_GetDefaultOutputDevice() != paNoDevice;
    // Terminated before the answer, so the check leaves nothing open.
    Pa_Terminate();
    if (found) return std::nullopt;
    return QStringLiteral("音を出す装置が見つかりません");
}

}  // namespace tsubura
