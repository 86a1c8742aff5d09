// One line of a resolved battle's log.
#pragma once

#include "battle/resolver/order.h"

#include <string>

namespace Korvane::Battle {

enum class EvKind {
    Start,     // a, b, range, note; or a and the note "join"
    Maneuver,  // a, b, man, ok
    Range,     // a, b, range
    Volley,    // a, ai, b, bi, sec, ammo, the counts and the damage
    Repair,    // a
    Sunk,      // a, ai
    Left,      // a
    Board,     // a, b, ok, note, and the losses when ok
    Captured,  // a (taken), b (the boarder), note
    Ransom,    // a (payer), b (taker), ok, lossD (the share offered), note
    End,       // note
};

struct BattleEvent {
    std::string ToString() const;

    EvKind kind = EvKind::Start;
    int turn = 0;
    int a = 0;  // fleet ids
    int b = 0;
    int ai = 0;  // ship indices in those fleets
    int bi = 0;
    int range = 0;
    int shots = 0;
    int hits = 0;
    int ric = 0;  // ricochets
    Sector sec = Sector::Bow;
    AmmoKind ammo = AmmoKind::Round;
    Maneuver man = Maneuver::Hold;
    bool ok = false;
    float structD = 0;  // damage to hull, armour, rigging and crew
    float armorD = 0;
    float rigD = 0;
    float crewD = 0;
    float lossA = 0;  // men lost by the boarder
    float lossD = 0;  // men lost by the boarded
    std::string note{};
};

}  // namespace Korvane::Battle
