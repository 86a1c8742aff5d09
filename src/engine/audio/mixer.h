// What the audio files share inside the engine: the device, the sources, and the lock that keeps
// the main thread and the mixer's thread apart while a compressed clip streams.
#pragma once

#include "engine/audio/source.h"

#include <mutex>
#include <vector>

struct stb_vorbis;

namespace Korvane::Audio {

inline constexpr int StreamBuffers = 4;
inline constexpr int StreamBufferFrames = 8192;

struct Source::State {
    unsigned id = 0;  // the OpenAL source; 0 when no audio runs
    ClipPtr clip;
    bool loop = false;
    int priority = 128;
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    bool ignoreListener = false;
    DistanceCurve curve;  // set for a source placed in the world
    Vec3 position{0};
    Vec3 velocity{0};
    float doppler = 1;         // the share of the Doppler shift that it takes
    double fadeUntil = -1;     // given up for another: silent, and stopped at this time
    double startAt = -1;       // the steady clock's time of a delayed start; -1 for none
    bool paused = false;       // by Pause
    bool heldByPause = false;  // by the global pause, and playing on when it ends

    // A streamed clip's decoding, which the mixer's thread carries on under StreamLock.
    stb_vorbis* decoder = nullptr;
    unsigned buffers[StreamBuffers] = {};
    int bufferFrames[StreamBuffers] = {};
    std::int64_t framesDone = 0;  // in buffers that have been played and taken back
    bool streaming = false;       // it should be heard, or waits to be
    bool ended = false;           // the decoder has given all it has
};

std::mutex& StreamLock();

// The sources that exist, for the listener's volume, the voice cap and the global pause.
void Enlist(Source::State& state);
void Discharge(Source::State& state);
const std::vector<Source::State*>& Sources();

// Makes room for one more voice under the cap by silencing the least of those that play, which
// stops once the mixer has faded it out; false when every one that plays matters more than this
// one.
bool TakeVoice(Source::State& state);
// Stops a source that was silenced for another, once its fade is over.
void StopFaded(Source::State& state, double now);

// Sets the source's OpenAL gain from its volume, the listener's and its distance.
void ApplyGain(Source::State& state);
// Sets the velocity that OpenAL shifts a placed source's pitch by: its own and the listener's
// motion, scaled by its Doppler level, with the listener standing still.
void ApplyVelocity(Source::State& state);

// Decodes into one buffer and queues it; false at the end of a clip that does not loop.
bool FillStreamBuffer(Source::State& state, int slot);
// Takes back played buffers, refills them and restarts a stream that ran dry. Under StreamLock.
void PumpStream(Source::State& state);

double SteadyNow();
// The clock of delayed starts: the steady clock, or, for Output::Manual, the time rendered so far.
double MixNow();
// Changes with every Start, so that a clip of an earlier device is not deleted in a later one.
int Generation();

}  // namespace Korvane::Audio
