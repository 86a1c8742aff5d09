/*
 * Opens OpenAL on the sound card or on the loopback device, and keeps the gains, velocities and
 * start times of the enlisted sources. Start fills the board and launches the mixer's thread,
 * except under Output::Manual, where Render does that work on the caller's thread. Sources join
 * and leave the list under streamLock, which is held while their streams are pumped. Update moves
 * the 3D sources with the listener and starts those that are due. Stop joins the thread first,
 * then stops the sources, writes the recording and closes the device.
 */
#include "engine/audio/audio.h"

#include "core/log.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace Korvane::Audio {
namespace {

// A pass of the mixer's thread: about 23 ms of the mix at 44,100 Hz.
constexpr int PassFrames = 1024;

// A non-null context is what Running tests. The mixer's thread reads the rate, the device and the
// recording path without a lock, so these are set before it starts and stay put until it is
// joined.
struct Board {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    Output output = Output::Device;
    bool loopback = false;
    int rate = 44100;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    Path recordingPath;
    std::vector<float> recording;  // the mixer's thread writes it, and Stop reads it once joined

    std::int64_t rendered = 0;  // frames that Render has made, the clock of Output::Manual

    std::vector<Source::State*> sources;
    float listenerVolume = 1;
    Vec3 listenerPosition{0};
    Vec3 listenerVelocity{0};
    bool paused = false;

    std::thread mixer;
    std::atomic<bool> stopMixer = false;
    std::atomic<double> passMs = 0;
};

Board board;
// Counts the successful starts. A clip keeps the number under which its buffer was made, and so
// can tell a buffer of this run from one of an earlier run.
int generation = 0;
std::mutex streamLock;

void PumpStreams() {
    // The lock covers the whole walk, so a source cannot leave the list while its stream is being
    // filled.
    const std::lock_guard guard(streamLock);
    for (Source::State* state : board.sources) {
        if (state->decoder) PumpStream(*state);
    }
}

// Renders into memory at the mix's own pace, or only streams when a sound card mixes.
void MixerLoop() {
    std::vector<float> pass(PassFrames * 2);
    const auto period = std::chrono::duration<double>(double(PassFrames) / board.rate);
    auto next = std::chrono::steady_clock::now();
    while (!board.stopMixer) {
        const auto began = std::chrono::steady_clock::now();
        PumpStreams();
        if (board.loopback) {
            board.render(board.device, pass.data(), PassFrames);
            if (!board.recordingPath.empty()) {
                board.recording.insert(board.recording.end(), pass.begin(), pass.end());
            }
        }
        board.passMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                .count();
        // The next time follows from the schedule, not from when the thread woke, so small delays
        // do not add up: a pass that starts 5 ms late is followed by a shorter sleep.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        if (next < std::chrono::steady_clock::now() - std::chrono::seconds(1)) {
            next = std::chrono::steady_clock::now();  // a long stall is not caught up on
        }
        std::this_thread::sleep_until(next);
    }
}

// Starts the delayed sources whose time has come.
void StartDue() {
    // A source that falls due during a pause keeps its start time and starts at the first call
    // after the pause.
    if (board.paused) return;
    const double now = MixNow();
    for (Source::State* state : board.sources) {
        StopFaded(*state, now);
        if (state->startAt >= 0 && now >= state->startAt) {
            // A negative time means that no start is pending. For a streamed clip, clearing it is
            // all that happens here; alSourcePlay is for clips that are not streamed.
            state->startAt = -1;
            if (state->clip && state->id && !state->clip->Streamed()) alSourcePlay(state->id);
        }
    }
}

bool OpenLoopback(int rate) {
    // The loopback calls are an extension of OpenAL Soft, so they are looked up by name, and a
    // library without them makes this return false.
    const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    board.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !board.render) return false;
    board.device = open(nullptr);
    if (!board.device) return false;
    // Pairs of key and value, ended by a zero. Stereo floats match the buffers handed to the
    // render call, which hold two floats a frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    board.context = alcCreateContext(board.device, attributes);
    board.loopback = true;
    board.rate = rate;
    // On failure the device is still open, and the caller must run Close.
    return board.context != nullptr;
}

// Whether this machine has a sound server or card at all: asking OpenAL on one without fills the
// console with the sound libraries' complaints.
bool SoundHardware() {
    std::error_code ignored;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const Path folder(runtime);
        if (std::filesystem::exists(folder / "pulse" / "native", ignored) ||
            std::filesystem::exists(folder / "pipewire-0", ignored)) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/snd/controlC0", ignored);
}

bool OpenDevice() {
    if (!SoundHardware()) return false;
    board.device = alcOpenDevice(nullptr);
    if (!board.device) return false;
    board.context = alcCreateContext(board.device, nullptr);
    return board.context != nullptr;
}

// Also clears up after an opening that failed halfway, since each part is tested. The context is
// released before it is destroyed, and the device closes last, because OpenAL does not close a
// device that still has contexts.
void Close() {
    if (board.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(board.context);
    }
    if (board.device) alcCloseDevice(board.device);
    board.context = nullptr;
    board.device = nullptr;
}

void Reapply() {
    for (Source::State* state : board.sources) {
        ApplyGain(*state);
    }
}

}  // namespace

std::mutex& StreamLock() {
    return streamLock;
}

void Enlist(Source::State& state) {
    const std::lock_guard guard(streamLock);
    board.sources.push_back(&state);
}

void Discharge(Source::State& state) {
    // Waits until a running pump is done. Once this returns, the mixer's thread no longer reaches
    // the state through the list, so its owner may destroy it.
    const std::lock_guard guard(streamLock);
    std::erase(board.sources, &state);
}

const std::vector<Source::State*>& Sources() {
    return board.sources;
}

double SteadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double MixNow() {
    // Under Output::Manual time moves only with rendering: after 22,050 frames at 44,100 Hz it is
    // 0.5, however long that took.
    if (board.output == Output::Manual && Running()) {
        return static_cast<double>(board.rendered) / board.rate;
    }
    return SteadyNow();
}

int Generation() {
    return generation;
}

void Start(const StartOptions& options) {
    if (Running()) return;
    board.output = options.output;
    board.loopback = false;
    board.recordingPath = options.recording;
    board.recording.clear();
    board.rendered = 0;
    bool opened = false;
    // A recording needs the samples in memory, so asking for one leads to the loopback device even
    // under Output::Device.
    const bool wantsDevice = options.output == Output::Device && options.recording.empty();
    if (!wantsDevice || !SoundHardware()) {
        // The loopback device needs no backend: keep OpenAL from looking for sound servers.
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    if (wantsDevice) {
        opened = OpenDevice();
        if (!opened) {
            // Drops a device whose context failed, before OpenLoopback puts its own device in the
            // same field.
            Close();
            Log::Info("[Audio] No sound device: the game runs silent.");
        }
    }
    if (!opened && !OpenLoopback(options.rate)) {
        Close();
        Log::Warn("[Audio] OpenAL does not start: the game runs silent.");
        return;
    }
    alcMakeContextCurrent(board.context);
    alDistanceModel(AL_NONE);  // our own curves set the gains
    board.paused = false;
    ++generation;
    alListenerf(AL_GAIN, 1);
    if (options.output != Output::Manual) {
        board.stopMixer = false;
        // The thread comes last, when the context is current and the fields that it reads are set.
        board.mixer = std::thread(MixerLoop);
    }
}

void Stop() {
    if (!Running()) return;
    // Once the thread is joined, nothing else adds to the recording or pumps the sources.
    if (board.mixer.joinable()) {
        board.stopMixer = true;
        board.mixer.join();
    }
    for (Source::State* state : board.sources) {
        if (state->id) alSourceStop(state->id);
    }
    if (!board.recordingPath.empty()) {
        // A failed write is logged and goes no further, so the device below is still closed and
        // the destructor of Session does not throw.
        try {
            WriteWav(board.recordingPath, board.recording, board.rate);
            Log::Info("[Audio] The mix is in {0}", board.recordingPath.string());
        } catch (const std::exception& error) {
            Log::Error("[Audio] The mix could not be written: {0}", error.what());
        }
    }
    board.recording.clear();
    Close();
}

bool Running() {
    return board.context != nullptr;
}

std::vector<float> Render(int frames) {
    if (!Running() || board.output != Output::Manual) {
        throw std::logic_error("Audio::Render needs Output::Manual");
    }
    std::vector<float> mix(static_cast<size_t>(std::max(frames, 0)) * 2);
    // Works in slices, so Render(2500) makes 1024, 1024 and 452 frames. Delayed starts are checked
    // between slices: a source due at 0.01 s, which is frame 441 at 44,100 Hz, is heard from frame
    // 1024 when rendering begins at 0.
    for (int done = 0; done < frames; done += PassFrames) {
        StartDue();
        PumpStreams();
        const int count = std::min(PassFrames, frames - done);
        board.render(board.device, mix.data() + static_cast<size_t>(done) * 2, count);
        board.rendered += count;
    }
    return mix;
}

int MixRate() {
    return board.rate;
}

void SetListenerVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == board.listenerVolume) return;
    board.listenerVolume = volume;
    Reapply();
}

float ListenerVolume() {
    return board.listenerVolume;
}

void SetListener(Vec3 position, Vec3 forward, Vec3 up, Vec3 velocity) {
    board.listenerPosition = position;
    // OpenAL shifts every source alike by the listener's motion; ours take the share that each
    // asks for, so the listener stands still and the sources carry the relative motion.
    board.listenerVelocity = velocity;
    if (!Running()) return;
    // OpenAL's frame is right-handed and ours is not: z turns over on the way.
    const float orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    alListener3f(AL_VELOCITY, 0, 0, 0);
    alListenerfv(AL_ORIENTATION, orientation);
}

void SetPaused(bool paused) {
    if (paused == board.paused) return;
    board.paused = paused;
    if (!Running()) return;
    // Keeps the mixer's thread from pumping a stream while its source is being paused or resumed.
    const std::lock_guard guard(streamLock);
    for (Source::State* state : board.sources) {
        if (paused && !state->paused && state->id) {
            ALint playing = 0;
            alGetSourcei(state->id, AL_SOURCE_STATE, &playing);
            // Marks what this pause has stopped, so that resuming leaves alone the sources that
            // were paused or silent before. A streaming source is marked even when OpenAL does not
            // report it as playing.
            state->heldByPause = playing == AL_PLAYING || state->streaming;
            if (playing == AL_PLAYING) alSourcePause(state->id);
        } else if (!paused && state->heldByPause) {
            state->heldByPause = false;
            if (state->id) alSourcePlay(state->id);
        }
    }
}

bool Paused() {
    return board.paused;
}

void Update() {
    if (!Running()) return;
    for (Source::State* state : board.sources) {
        // Without a curve the gain does not depend on where the listener is, so there is nothing
        // to follow.
        if (!state->curve) continue;
        ApplyVelocity(*state);
        ApplyGain(*state);
    }
    // Comes after the gains, so that a 3D source starts at the loudness of its present distance.
    StartDue();
}

double MixerPassMs() {
    return board.passMs;
}

void ApplyGain(Source::State& state) {
    if (!state.id) return;
    // The factors multiply: a volume of 0.8, a listener volume of 0.5 and a curve value of 0.25
    // give 0.1. While a fade is under way the target is 0, whatever the volume.
    float gain = state.fadeUntil >= 0
                     ? 0.0f
                     : state.volume * (state.ignoreListener ? 1.0f : board.listenerVolume);
    const float distance =
        state.curve ? glm::distance(state.position, board.listenerPosition) : 0.0f;
    if (state.curve) gain *= std::clamp(state.curve(distance), 0.0f, 1.0f);
    alSourcef(state.id, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void ApplyVelocity(Source::State& state) {
    if (!state.id) return;
    // The listener's velocity is taken off here because OpenAL is told that it stands still. A
    // source that flies along at the same velocity gets 0 and no shift in pitch, and so does one
    // whose doppler is 0. As for positions, z changes sign.
    const Vec3 v = state.doppler * (state.velocity - board.listenerVelocity);
    alSource3f(state.id, AL_VELOCITY, v.x, v.y, -v.z);
}

}  // namespace Korvane::Audio
