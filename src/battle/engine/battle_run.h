// One battle of the continuous engine, advanced a turn at a time in steps of a second. In each step
// the ships trim, steer, move, collide, board and fire, and then the hits are applied.
//
// A host sets the switches in `tuning`, adds the ships, may attach a manoeuvre model and the hooks,
// calls RunTurn until it sees an end, and then FlushFlight. A run shares nothing with any other,
// and the same seed and the same calls give the same battle.
#pragma once

#include "battle/engine/battle_geo.h"
#include "battle/engine/battle_time.h"
#include "battle/engine/bm_ship.h"
#include "battle/engine/lcg.h"
#include "core/hook.h"

namespace Korvane::Battle {

class ManeuverV2;

// A volley that has been cast, and whose hits have yet to count.
struct Pending {
    BMShip* shooter = nullptr;
    BMShip* target = nullptr;
    HitReport rep;
    bool chain = false;
    double tHit = 0;
    double mor = 0;  // The blow to the target's morale.
};

struct VolleyEv {
    double t = 0;
    int shooter = 0;
    int target = 0;
    Vec3d muzzle;           // The middle of the guns, in the battle frame.
    std::vector<int> guns;  // Into the shooter's mounts.
    const HitReport& report;
    bool rng = false;  // A ranging shot.
    bool chain = false;
    double flightS = 0;  // 0 when balls land at once.
};

class BattleRun {
public:
    BattleRun(double windFromDeg, double windStrength, std::uint64_t seed);

    // Ships point into their run.
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    BMShip& Add(BMShip ship);

    // Null when no ship has the id.
    BMShip* Ship(int id);
    const BMShip* Ship(int id) const;

    // Both count a ship that has left the battle while she is afloat and manned: the host knows
    // who has gone.
    int AliveCount(int team) const;
    const BMShip* Nearest(const BMShip& from) const;

    void RunTurn();

    BattleTime tuning;
    BattleGeo geo;
    std::deque<BMShip> ships;  // Lost ships stay, as hulks. The order settles every tie.
    ManeuverV2* v2 = nullptr;  // The host owns it.
    bool ceaseFire = false;
    Hook<void(const BattleRun&)> OnStep;
    Hook<void(const VolleyEv&)> OnVolley;

    int turn = 0;  // Turns begun.
    double time = 0;
    Lcg seedCtr;
    std::vector<Pending> flight;
    ByTeam<double> collS{};  // Seconds that pairs of friends have lain foul of each other.
};

}  // namespace Korvane::Battle
