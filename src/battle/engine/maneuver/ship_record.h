// What the manoeuvre model remembers of one ship. Every engine ship carries one; in a run without
// the model it keeps its first values. Fields ending in T or T0 are battle times unless they are
// ints (then they count plans), and a side is +1 for starboard, -1 for port and 0 until chosen.
#pragma once

#include "battle/engine/gun_mount.h"
#include "battle/engine/maneuver/wake.h"

#include <optional>

namespace Korvane::Battle {

enum class AmmoPolicy;

enum class ShipMode {
    MStation,   // Keeps her place in the fleet's formation.
    MFree,      // Fights on her own.
    MWithdraw,  // Shelters behind her fleet.
    MCover,     // Stands between a damaged friend and the enemy.
    MBoard,
    MGrappled,
    MEvade,  // Runs from a boarder.
};

enum class TurnKind { None, Tack, Wear };
enum class RakePhase { Approach, Crossing, Done };
enum class BoardPhase { None, Approaching, Grappled };

// Of two ships that meet, the lower rank gives way.
enum class WayRank { Free = 1, InFormation, Helpless };

struct MV2Ship {
    int fleet = 0;       // Within her team.
    bool active = true;  // An inactive ship does not fight, and runs from the nearest enemy.
    ShipMode mode = ShipMode::MStation;

    // What she wants this second.
    double course = 0;
    double sail = 1;
    double capNow = 1;   // A cap on her drive that acts at once, where sails take time to trim.
    bool tight = false;  // Passes close to enemies.
    int noAvoidId = NoShip;

    // Motion.
    double omega = 0;  // Degrees a second.
    TurnKind turnKind = TurnKind::None;
    double turnTo = 0;
    double turnT0 = 0;
    double lastTackT = LongAgo;
    double missStaysT = LongAgo;
    int beatSide = 0;  // The side of the wind on which she beats.
    double oarStam = 1;
    double sinkT0 = -1;
    bool sunk = false;
    Wake wake;

    // Giving way.
    WayRank rank = WayRank::Free;
    double avoidT = LongAgo;
    int avoidSgn = 0;

    // Her captain's choices.
    double latOff = 0;   // From her leader's wake, towards the engaged side.
    int oppId = NoShip;  // An exposed enemy, singled out for this turn.
    int tgtId = NoShip;  // Whom she sails against when free.
    int freeSide = 0;
    RakePhase rakePhase = RakePhase::Approach;
    int rakeDir = 0;
    int coverId = NoShip;
    int coverT0 = 0;
    int wdT0 = -1;  // When she last withdrew or rejoined.
    int wdBestT = 0;
    double wdBest = 0;                // Her best condition while withdrawn.
    double wdFloor = 1e9;             // She withdraws again only below this condition.
    std::optional<AmmoPolicy> ammo0;  // Her own shot policy, while an order overrides it.

    // Her place when the fleet sails in two ranks.
    int slotLine = 0;
    int slotIdx = 0;
    int slotN = 1;

    // Boarding.
    bool wantBoard = false;
    int boardTgt = NoShip;
    BoardPhase boardPhase = BoardPhase::None;
    int boardSide = 0;  // Of her target.
    double boardCoolT = LongAgo;
    double shock = 0;  // From the fire that met her approach.
    double grapTryT = LongAgo;
    int grapFails = 0;
    int grapId = NoShip;
    std::optional<GunKind> grapKind;  // Her side that lies against the other hull.
    Vec2d grapVelocity;               // Of the pair.
    double cutTryT = 0;
    double deckMor = -1;  // 0..100 once she has been grappled.
    double skSword = -1;  // Below zero, leadership stands in.
    bool struck = false;
    int capturedBy = NoShip;

    int evadeFrom = NoShip;
    std::optional<double> evadeH;
    double evadeT = LongAgo;
};

}  // namespace Korvane::Battle
