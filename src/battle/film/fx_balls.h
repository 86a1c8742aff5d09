// The balls of a recording as the battle's effects see them: one record for each ball of each
// volley, in firing order. Whoever draws balls in flight, their impacts and what they leave adds
// the fields of their own here, and fills them in FxBallsOf.
#pragma once

#include "battle/recording/battle_recording.h"

#include <vector>

namespace Korvane::Battle::Director {

struct FxBall {
    double t0 = 0;  // fired, on the battle's clock
    double tf = 1;  // seconds in flight
    double px = 0;  // the muzzle, with pz its height over the sea
    double py = 0;
    double pz = 0;
    double dirx = 0;  // the line of fire, of unit length
    double diry = 1;
    double lx = 0;  // where it struck, in the target's frame
    double ly = 0;
    double lz = 0;
    double offx = 0;  // a miss: its splash from the target
    double offy = 0;
    double d = 0.12;  // the ball's diameter in metres
    double cf = 0.5;  // its calibre against the heaviest gun's, 0 to 1
    int shooter = 0;
    int tgt = 0;
    int ammo = 0;  // round, chain, grape
    bool hit = false;
    bool pierce = false;
    bool ric = false;
    bool sail = false;
    bool chipsDone = false;
};

// Every ball of the recording's volleys, ascending by fire time.
std::vector<FxBall> FxBallsOf(const BattleRecording& rec);

}  // namespace Korvane::Battle::Director
