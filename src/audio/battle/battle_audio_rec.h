// A list of every sound that the battle's sound starts, with its time, place, clip and levels, and
// of the flight paths of the balls that hum, so that a battle's sound can be rebuilt away from the
// live mix: for a film rendered frame by frame, or to see what was heard beside what happened.
//
// Install one in BattleAudio::Rec, with a clock, before the battle's sound is made. Nothing in
// the game installs one. While one is installed the mix rules follow its clock, the listener's
// volume is left alone, and it hears the sea bed's clip and the master level at set-up.
#pragma once

#include "core/vector.h"
#include "engine/audio/clip.h"
#include "engine/scene/handle.h"

#include <functional>
#include <vector>

namespace Korvane {
class SceneObject;
}  // namespace Korvane

namespace Korvane::Battle::Director {

class BattleAudioRec {
public:
    struct Ev {
        double t = 0;  // on the clock, when it is heard: the call's time and its delay
        Vec3 pos{0};
        Audio::ClipPtr clip;
        float pitch = 1;
        float vol = 1;
        float min = 0;
        float max = 0;
    };
    struct Hum {
        double t0 = 0;
        Audio::ClipPtr clip;
        float pitch = 1, vol = 1, min = 0, max = 0;
        float offset = 0;  // seconds into the looping clip at which it starts
        Handle<SceneObject> ball;
        bool live = true;
        std::vector<double> ts;
        std::vector<Vec3> ps;
    };

    std::vector<Ev> Events;
    std::vector<Hum> Hums;
    std::function<double()> Clock;
    Audio::ClipPtr Sea;
    float Master = 1;

    double Now() const { return Clock ? Clock() : 0; }
    // A sound about to play at `pos` after `delay` seconds; nothing without a clip.
    void Add(Vec3 pos, const Audio::ClipPtr& clip, float pitch, float vol, float min, float max,
             double delay);
    // A hum that starts now on `ball`; nothing without a ball or a clip.
    void AddHum(Handle<SceneObject> ball, const Audio::ClipPtr& clip, float pitch, float vol,
                float min, float max, float offset);
    // A point of every live hum's path at `t`. A hum whose ball is gone or put away stops there.
    void SampleHums(double t);
};

}  // namespace Korvane::Battle::Director
