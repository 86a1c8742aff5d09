// How a ship of the film lists, trims and settles with her damage, and how she goes down once
// the recording loses her: capsizing or plunging, burning, or blown up. Every choice is hashed
// from her id, so a ship always sinks the same way.
#pragma once

#include "engine/scene/handle.h"

#include <cstdint>
#include <vector>

namespace Korvane {
class SceneObject;
}

namespace Korvane::Battle::Director {

enum class SinkKind { Afloat, Founders, Burns, BlownUp };

struct SinkSt {
    SinkKind kind = SinkKind::Afloat;
    bool capsize = false;  // a foundering ship rolls over, or else plunges by one end
    bool init = false;     // the live values have been set once
    float loss = 0;        // smoothed hull loss, 0..1
    float heel = 0;        // the live list, degrees, starboard down
    float pitch = 0;       // the live trim, degrees, bow down
    float draft = 0;       // metres deeper than at rest
    float side = 1;        // +1 when she lists to starboard
    float end = 1;         // +1 when she trims by the bow
    float len = 24;        // metres, at least 10
    float h0 = 0;          // heel, pitch and draught when she was lost
    float p0 = 0;
    float d0 = 0;
    float crit = 50;  // the heel or pitch at which her masts break while she founders
    float dur = 0;    // seconds of the sink clock
    float poseHeel = 0;
    float posePitch = 0;
    bool mastCrack = false;
    float mastT = 0;
    int mastNext = 0;
    bool flot1 = false;
    bool flot2 = false;
    bool soundPlayed = false;
    std::vector<Handle<SceneObject>> ports;  // the gun ports that smoke

    // Afloat again; the live values stay.
    void Restart();
};

// A value in [0, 1) of a ship id and a salt, the same on every run.
double H01(uint32_t a, uint32_t b);
// Deck height above the waterline, metres.
inline double DeckH(const SinkSt& sk) {
    return 0.04 * sk.len + 1.6;
}
// Seconds of a sinking of that kind, for a ship `len` metres long with her duration hash `h`.
float SinkDuration(SinkKind kind, float len, double h);

}  // namespace Korvane::Battle::Director
