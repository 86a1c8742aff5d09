// A voice that plays one clip: looped or once, with a volume, pitch and pan, or placed in the
// world with a distance curve. Main thread only.
#pragma once

#include "core/vector.h"
#include "engine/audio/clip.h"

#include <functional>
#include <memory>

namespace Korvane::Audio {

// The gain at a distance from the listener, in the world's units.
using DistanceCurve = std::function<float(float distance)>;

class Source {
public:
    Source();
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // Stops what plays.
    void SetClip(ClipPtr clip);
    const ClipPtr& Clip() const;

    void SetLoop(bool loop);
    // 0 matters most, 256 least; it decides who gives way when too many play.
    void SetPriority(int priority);
    void SetVolume(float volume);
    float Volume() const;
    void SetPitch(float pitch);
    // -1 left to 1 right, for a source that is not placed.
    void SetPan(float pan);
    // Played at its own volume, whatever the listener's.
    void SetIgnoreListenerVolume(bool ignore);

    // Places it in the world: its gain then follows the curve, and its pitch the Doppler shift.
    void SetSpatial(DistanceCurve curve);
    void SetPosition(Vec3 position, Vec3 velocity = Vec3(0));
    // How much of the Doppler shift of its motion and the listener's it takes: 0 none, 1 all.
    void SetDoppler(float level);

    // From `offsetSeconds` into the clip, after `delaySeconds`.
    void Play(double delaySeconds = 0, float offsetSeconds = 0);
    void Stop();
    void Pause();
    // Plays on from where it paused; nothing when it did not.
    void UnPause();
    // Playing, or waiting to start; not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip.
    float Time() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace Korvane::Audio
