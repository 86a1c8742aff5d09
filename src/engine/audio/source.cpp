/*
 * Plays each clip through an OpenAL source: a clip in memory is attached whole as one buffer,
 * while a streamed one is decoded piece by piece into a small queue that PumpStream keeps
 * refilling. Play stops what went before, asks TakeVoice for room under the voice cap, then starts
 * the sound or notes a time for it to start. The state is shared with the mixer's thread through
 * StreamLock. That mutex is not recursive, so code that holds it must not call Stop, IsPlaying or
 * TakeVoice, which lock it themselves.
 */
#include "engine/audio/source.h"

#include "core/fired.h"
#include "core/log.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"

#include <AL/al.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Korvane::Audio {
namespace {

using State = Source::State;

bool AlPlaying(const State& state) {
    ALint playing = 0;
    alGetSourcei(state.id, AL_SOURCE_STATE, &playing);
    return playing == AL_PLAYING;
}

// A voice that fades out for another no longer counts, so TakeVoice neither counts it nor picks it
// twice. A delayed or held start counts although OpenAL plays nothing yet. A stream goes by its
// own flag, because OpenAL reports a source that ran dry as stopped while the clip still has more
// to give.
bool Playing(const State& state) {
    if (!state.id || !state.clip || state.paused || state.fadeUntil >= 0) return false;
    if (state.startAt >= 0 || state.heldByPause) return true;
    if (state.clip->Streamed()) return state.streaming;
    return AlPlaying(state);
}

// The stop comes first because OpenAL refuses to change the buffer of a source that is playing or
// paused.
void Unqueue(State& state) {
    alSourceStop(state.id);
    alSourcei(state.id, AL_BUFFER, 0);  // drops every queued buffer
}

// The buffers can be deleted only once the source has let go of them, hence Unqueue first. The
// decoder reads the clip's bytes in place, so this must run before the state lets go of the clip.
void CloseStream(State& state) {
    if (!state.decoder) return;
    Unqueue(state);
    stb_vorbis_close(state.decoder);
    state.decoder = nullptr;
    alDeleteBuffers(StreamBuffers, state.buffers);
    std::fill(std::begin(state.buffers), std::end(state.buffers), 0);
    state.streaming = false;
}

// Stops it and rewinds it to its start. Under StreamLock.
void Halt(State& state) {
    state.startAt = -1;
    state.fadeUntil = -1;
    state.paused = false;
    state.heldByPause = false;
    if (!state.id) return;
    if (state.decoder) {
        // The decoder and its buffers stay open, so playing the clip again needs only a seek.
        Unqueue(state);
        state.streaming = false;
        state.framesDone = 0;
    } else {
        alSourceStop(state.id);
        alSourceRewind(state.id);
    }
}

// Starts a streamed clip at `offset` seconds. Under StreamLock.
void StartStream(State& state, float offset) {
    // Opened on the first play and kept for later ones. The decoder does not copy the bytes;
    // state.clip keeps them alive.
    if (!state.decoder) {
        const auto& encoded = *state.clip->Encoded();
        int error = 0;
        state.decoder =
            stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(encoded.data()),
                                   static_cast<int>(encoded.size()), &error, nullptr);
        if (!state.decoder) {
            Log::Warn("[Audio] {0} does not decode", state.clip->Name());
            return;
        }
        alGenBuffers(StreamBuffers, state.buffers);
    }
    // Buffers still in the queue cannot be given new data, so it is emptied before the slots are
    // filled.
    Unqueue(state);
    // An offset of 1.5 seconds at a rate of 44100 gives frame 66150; one past the end is held to
    // the clip's length.
    const auto frame = static_cast<std::int64_t>(std::clamp(offset, 0.0f, state.clip->Length()) *
                                                 state.clip->Rate());
    if (frame > 0) {
        stb_vorbis_seek(state.decoder, static_cast<unsigned>(frame));
    } else {
        stb_vorbis_seek_start(state.decoder);
    }
    // Counting from the offset rather than from zero lets Time report the place in the clip.
    state.framesDone = frame;
    state.ended = false;
    for (int slot = 0; slot < StreamBuffers; ++slot) {
        if (!FillStreamBuffer(state, slot)) break;
    }
    // Set even if nothing could be queued: PumpStream then finds the queue empty and clears it.
    state.streaming = true;
    alSourcePlay(state.id);
}

}  // namespace

// Call it without StreamLock, which it takes itself.
bool TakeVoice(State& state) {
    const std::lock_guard guard(StreamLock());
    int playing = 0;
    State* least = nullptr;
    for (State* other : Sources()) {
        if (other == &state || !Playing(*other)) continue;
        ++playing;
        // A higher number matters less, and among equals the later in the list is chosen: of 128,
        // 200 and 200 it is the second 200.
        if (!least || other->priority >= least->priority) least = other;
    }
    if (playing < MaxVoices) return true;
    // An equal gives way to the newcomer: a sound of priority 128 may silence another of 128, but
    // not one of 100.
    if (least->priority < state.priority) return false;
    if (least->startAt >= 0 || least->decoder || least->heldByPause) {
        Halt(*least);  // nothing of it is heard yet, or a stream, which is not worth the care
    } else {
        // Cut at once it would click: the mixer ramps its gain to nothing over its next pass.
        least->fadeUntil = MixNow() + 0.05;
        alSourcef(least->id, AL_GAIN, 0);
    }
    return true;
}

// The time must come from MixNow, the clock that TakeVoice set the deadline by.
void StopFaded(State& state, double now) {
    if (state.fadeUntil < 0 || now < state.fadeUntil) return;
    const std::lock_guard guard(StreamLock());
    Halt(state);
}

bool FillStreamBuffer(State& state, int slot) {
    if (state.ended) return false;
    const int channels = state.clip->Channels();
    std::vector<short> pcm(static_cast<size_t>(StreamBufferFrames) * channels);
    int got = 0;
    while (got < StreamBufferFrames) {
        // The size passed in counts shorts of all channels together, but the result counts frames,
        // so `got` is scaled by the channels only for the pointer and the size.
        const int more = stb_vorbis_get_samples_short_interleaved(
            state.decoder, channels, pcm.data() + static_cast<size_t>(got) * channels,
            (StreamBufferFrames - got) * channels);
        if (more > 0) {
            got += more;
        } else if (state.loop && stb_vorbis_get_error(state.decoder) == VORBIS__no_error) {
            // The same buffer goes on from the clip's start, which leaves no gap: with 3000 frames
            // left, the other 5192 of the 8192 come from the beginning.
            stb_vorbis_seek_start(state.decoder);
        } else {
            // What was decoded before the end is still queued below; later calls return at once
            // until StartStream clears the flag.
            state.ended = true;
            break;
        }
    }
    if (got == 0) return false;
    const unsigned buffer = state.buffers[slot];
    // OpenAL copies the samples, so the local vector may go. A full stereo buffer is 8192 * 2 * 2
    // = 32768 bytes.
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 got * channels * 2, state.clip->Rate());
    state.bufferFrames[slot] = got;
    alSourceQueueBuffers(state.id, 1, &buffer);
    return true;
}

void PumpStream(State& state) {
    if (!state.streaming) return;
    ALint processed = 0;
    alGetSourcei(state.id, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        unsigned buffer = 0;
        alSourceUnqueueBuffers(state.id, 1, &buffer);
        const auto slot = std::find(std::begin(state.buffers), std::end(state.buffers), buffer) -
                          std::begin(state.buffers);
        // If nothing could be unqueued the name stays 0, which matches no slot of an open stream.
        if (slot >= StreamBuffers) continue;
        // Added before the refill, which overwrites the slot's frame count.
        state.framesDone += state.bufferFrames[slot];
        FillStreamBuffer(state, static_cast<int>(slot));
    }
    ALint queued = 0;
    alGetSourcei(state.id, AL_BUFFERS_QUEUED, &queued);
    // Refilled buffers are back in the queue by now, so an empty one means that the decoder had no
    // more to give.
    if (queued == 0) {
        state.streaming = false;  // played to its end
        state.framesDone = 0;
    } else if (!state.paused && !state.heldByPause && !AlPlaying(state)) {
        alSourcePlay(state.id);  // it ran dry while we decoded
    }
}

// Without a device the id stays 0: the setters still keep their values, but no OpenAL call is made
// for the source. It starts out relative to the listener, with OpenAL's own falloff off, since
// ApplyGain works out the gain from the distance.
Source::Source() : state_(std::make_unique<State>()) {
    if (Running()) {
        alGenSources(1, &state_->id);
        alSourcei(state_->id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(state_->id, AL_ROLLOFF_FACTOR, 0);
        alSource3f(state_->id, AL_POSITION, 0, 0, 0);
    }
    Enlist(*state_);
}

Source::~Source() {
    // Off the list first, so that nothing walking Sources() meets a state that is being taken
    // apart.
    Discharge(*state_);
    if (state_->id && Running()) {
        CloseStream(*state_);
        alSourceStop(state_->id);
        alDeleteSources(1, &state_->id);
    }
}

void Source::SetClip(ClipPtr clip) {
    Stop();
    if (state_->id) {
        const std::lock_guard guard(StreamLock());
        // The old clip is still held here, as its decoder needs until it is closed.
        CloseStream(*state_);
        alSourcei(state_->id, AL_BUFFER,
                  clip && !clip->Streamed() ? static_cast<ALint>(clip->Buffer()) : 0);
    }
    state_->clip = std::move(clip);
}

const ClipPtr& Source::Clip() const {
    return state_->clip;
}

void Source::SetLoop(bool loop) {
    const std::lock_guard guard(StreamLock());
    state_->loop = loop;
    const bool streamed = state_->clip && state_->clip->Streamed();
    // On a stream AL_LOOPING would repeat the queued buffers, not the clip; there FillStreamBuffer
    // does the looping from the stored flag.
    if (state_->id && !streamed) alSourcei(state_->id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void Source::SetPriority(int priority) {
    state_->priority = std::clamp(priority, 0, 256);
}

void Source::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == state_->volume) return;
    state_->volume = volume;
    ApplyGain(*state_);
}

float Source::Volume() const {
    return state_->volume;
}

void Source::SetPitch(float pitch) {
    state_->pitch = std::clamp(pitch, 0.01f, 3.0f);
    if (state_->id) alSourcef(state_->id, AL_PITCH, state_->pitch);
}

void Source::SetPan(float pan) {
    state_->pan = std::clamp(pan, -1.0f, 1.0f);
    // A placed source only remembers its pan, for when its curve is taken away. Otherwise a pan of
    // 0.6 puts it at x 0.6 and z -0.8, still at distance 1.
    if (!state_->id || state_->curve) return;
    // On a circle about the ears, so that the level stays the same across the stage.
    alSource3f(state_->id, AL_POSITION, state_->pan, 0, -std::sqrt(1 - state_->pan * state_->pan));
}

void Source::SetIgnoreListenerVolume(bool ignore) {
    state_->ignoreListener = ignore;
    ApplyGain(*state_);
}

void Source::SetSpatial(DistanceCurve curve) {
    state_->curve = std::move(curve);
    if (state_->id) alSourcei(state_->id, AL_SOURCE_RELATIVE, state_->curve ? AL_FALSE : AL_TRUE);
    // Each of these two writes AL_POSITION only in its own mode, so just one takes effect; an
    // empty curve brings back the pan.
    SetPan(state_->pan);
    SetPosition(state_->position, state_->velocity);
}

void Source::SetPosition(Vec3 position, Vec3 velocity) {
    state_->position = position;
    state_->velocity = velocity;
    if (!state_->id || !state_->curve) return;
    alSource3f(state_->id, AL_POSITION, position.x, position.y, -position.z);  // as the listener's
    ApplyVelocity(*state_);
    ApplyGain(*state_);
}

void Source::SetDoppler(float level) {
    state_->doppler = std::clamp(level, 0.0f, 1.0f);
    if (state_->id && state_->curve) ApplyVelocity(*state_);
}

void Source::Play(double delaySeconds, float offsetSeconds) {
    Stop();
    if (!state_->clip) return;
    // Counted as the game asks for it, whether or not there is a device or a voice to spare.
    Fired::Started(Fired::Kind::Sound, state_->clip->Name());
    if (!state_->id) return;
    if (!TakeVoice(*state_)) return;
    // A voice that gave way earlier was left at gain 0, so the gain must be set again before it
    // sounds.
    ApplyGain(*state_);
    if (state_->clip->Streamed()) {
        const std::lock_guard guard(StreamLock());
        StartStream(*state_, offsetSeconds);  // a stream starts at once
        return;
    }
    // Set on a stopped source, the offset is kept by OpenAL and applied when it next plays.
    alSourcef(state_->id, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, state_->clip->Length()));
    if (delaySeconds > 0 || Paused()) {
        const std::lock_guard guard(StreamLock());
        // Under the global pause with no delay this time is already due, and heldByPause marks the
        // source as waiting. A negative delay counts as none.
        state_->startAt = MixNow() + std::max(delaySeconds, 0.0);
        if (Paused()) state_->heldByPause = true;
    } else {
        alSourcePlay(state_->id);
    }
}

void Source::Stop() {
    const std::lock_guard guard(StreamLock());  // the mixer's thread reads the flags
    Halt(*state_);
}

void Source::Pause() {
    if (!state_->id || !IsPlaying()) return;
    const std::lock_guard guard(StreamLock());
    state_->paused = true;
    // The source's own pause takes over from the global one; UnPause hands it back if that still
    // lasts.
    state_->heldByPause = false;
    alSourcePause(state_->id);
}

void Source::UnPause() {
    if (!state_->id || !state_->paused) return;
    const std::lock_guard guard(StreamLock());
    state_->paused = false;
    if (Paused()) {
        state_->heldByPause = true;
    } else {
        alSourcePlay(state_->id);
    }
}

bool Source::IsPlaying() const {
    const std::lock_guard guard(StreamLock());
    return Playing(*state_);
}

bool Source::IsPaused() const {
    return state_->paused;
}

float Source::Time() const {
    if (!state_->id || !state_->clip) return 0;
    const std::lock_guard guard(StreamLock());
    if (state_->clip->Streamed()) {
        if (!state_->decoder) return 0;
        ALint offset = 0;
        alGetSourcei(state_->id, AL_SAMPLE_OFFSET, &offset);
        // The offset counts from the oldest buffer still queued, and framesDone covers those taken
        // back. In a looped clip of 100000 frames, 98304 done and an offset of 4096 make 102400,
        // which wraps to frame 2400.
        const double frames = double(state_->framesDone + offset);
        return static_cast<float>(
            std::fmod(frames, double(std::max<std::int64_t>(state_->clip->Frames(), 1))) /
            state_->clip->Rate());
    }
    ALfloat seconds = 0;
    alGetSourcef(state_->id, AL_SEC_OFFSET, &seconds);
    return seconds;
}

}  // namespace Korvane::Audio
