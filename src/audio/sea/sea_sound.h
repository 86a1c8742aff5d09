// The sea's sound as a component: its sources, its clips, and what it steers each frame.
#pragma once

#include "audio/sea/sea_audio.h"
#include "audio/synth/tunes.h"
#include "core/random.h"
#include "core/tasks.h"
#include "core/vector.h"
#include "engine/audio/listener.h"
#include "engine/audio/source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <array>
#include <memory>
#include <vector>

namespace Korvane::SeaAudio {

using Audio::ClipPtr;

class Sound;
inline Sound* I = nullptr;

class Sound : public Component {
public:
    enum class Event { Hit, Splash, WaveEcho, Anchor };

    // Plays a clip once on the next source of a pool: `longer` for the longer sounds.
    void One(const ClipPtr& clip, float v, float pitch, float pan, bool longer);
    void PlayCannon(float vol, int pounds);
    void PlayHit(float vol);
    void PlaySplash(float vol);
    void Queue(double at, Event kind, float v) { pend_.push_back({at, kind, v}); }
    // The field that holds the catalogue's clip `name`.
    ClipPtr& Slot(std::string_view name);

    bool ready = false;
    bool musicReady = false;

private:
    struct Pend {
        double t;
        Event kind;
        float v;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    int UpdateOrder() const override { return 900; }  // the listener's volume is set after all

    // The clip build routine's step `step`; false when it is over.
    bool BuildStep(int step);
    void BeginStep(int step);
    std::unique_ptr<Audio::Source> MakeSrc(bool loop, int priority);

    // The frame.
    void EnsureListener(double now);
    void Frame(float dt, double now);
    void InWorld(float dt, double now);
    void Steer(float dt);
    void PlayDue(double now);
    void AutoBattleTick(double now);
    void StartShanty(double now, bool deck);

    // The clips.
    ClipPtr seaClip, windClip, flapClip, bellClip, hitClip, splashClip, waveEchoClip, oarClip,
        pulleyClip, anchorClip, luteClip, battleDrumClip;
    std::array<ClipPtr, 3> creakClips;
    std::array<ClipPtr, 2> gullClips;
    std::array<ClipPtr, 4> cannonClips;  // heavy 0, heavy 1, medium, light
    std::array<ClipPtr, 2> shantyClips;

    // The sources.
    std::unique_ptr<Audio::Source> seaSrc, windSrc, oarSrc, luteSrc, drumSrc, shantySrc;
    std::vector<std::unique_ptr<Audio::Source>> shots, longs;
    int shotI = 0, longI = 0;

    // The build.
    struct Made {
        std::string_view name;
        std::vector<std::int16_t> pcm;
    };
    int buildStep_ = 0;
    bool stepBegun_ = false;
    Task<std::vector<Made>> making_;
    std::vector<Made> made_;  // made, and waiting to go to the mixer, the last first

    Random rnd{20261120};

    // What the frame keeps.
    float seaV = 0, windV = 0, seaP = 1, windP = 1;
    float seaVT = 0, windVT = 0, seaPT = 1, windPT = 1;  // their targets
    float spd = 0;
    bool havePos = false;
    Vec2 lastPos{0};
    float seaH = 0, windS = 0;
    double sampleT = 0, hT = 0, hullT = 0, listenT = 0;
    float h0 = 0;
    bool haveH0 = false;
    float hullK = 1, hullWk = 1, hullVk = 1;
    bool oaredFlag = false;
    bool wasDocked = false, wasCine = false;
    double nextCreak = 0, nextGull = 0, flapCool = 0, bellCool = 0, pulleyCool = 0, anchorCool = 0,
           nextShanty = 0;
    int lastMode = -1;
    float oarV = 0, oarP = 1, oarT = 0;
    float luteV = 0, drumV = 0, shantyV = 0;
    float luteT = 0, drumT = 0, shantyT = 0;
    bool shantyFading = false;
    int shantyI = 0;
    int abIdx = -1;
    Handle<Audio::Listener> myL;
    std::vector<Pend> pend_;
};

}  // namespace Korvane::SeaAudio
