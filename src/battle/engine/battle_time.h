// The switches of one battle, and what it counts while it runs. Every run has its own, so battles
// can go on side by side. Figures that never change stand with the rule that uses them, or here
// when several do.
#pragma once

#include "battle/engine/ballistics/gunnery.h"

#include <array>
#include <set>
#include <vector>

namespace Korvane::Battle {

constexpr int TeamCount = 2;

template <class Value>
using ByTeam = std::array<Value, TeamCount>;

struct MotionSwitches {
    bool SeaSkill = true;     // Seamanship gives speed, and lets a ship point higher.
    bool FloodSlowOn = true;  // A holed hull is slow.
    bool BattleSails = false;
    bool AnchorOn = false;
    bool KnbOn = true;  // A ship's `knb` factors count.
    double OarSeaPenalty = 0;

    // These steer only the ships that no manoeuvre model drives.
    bool OrdersV2 = true;
    double OpenWindDeg = 20;  // How far a ship that runs may turn aside to gain speed.
    double ParRateK = 0;      // How much a parallel course answers to the closing rate.
    bool Coll = false;
    bool CollAvoid = false;
    bool FreeYield = false;  // The ships of FreeShip give way to their own side.
    std::set<int> FreeShip;

    bool AllyColl = false;  // Friends that lie too close foul each other's rigging.
};

struct TargetSwitches {
    bool SectorFire = true;       // Each side and end of a ship picks its own target.
    bool TgtV2 = false;           // They pick by score, and need no ordered target.
    bool DeadPriFallback = true;  // They fire on when the ordered target is lost.
    bool NearTgt = false;
    bool TargetManeuverOnly = true;  // The player's focus steers the fleet, not its guns.
    bool FireStyleOn = true;
    bool SmokeRetarget = true;  // Guns that fire at will leave a target hidden in smoke,
    bool RetargetAll = false;   // and so do all others.
    double FireBlockDeg = 5;    // Kept clear on either side of a friend; 0 fires through her.
    bool PerceptOn = false;     // Poor crews use less of their range and arcs.
    bool PerceptGun = true;
};

struct FireSwitches {
    bool InFlight = false;  // Hits count when the balls arrive.
    double BallSlow = 1;
    bool LeadAimOn = true;
    bool ShuffleOrder = true;
    bool HoldFire = false;  // A ship's `holdSide` counts.
    double RngCycle = 0;    // Above 0, ranging shots are spread over this many reload times.

    bool AimOn = false;     // Laying the guns on a new target takes time,
    bool AimFirst = false;  // and so does the first.
    double AimHoldS = 5;
    double AimSternPos = -1;  // From 0 up: where along her length to aim at a ship from astern.

    bool AmmoLag = true;  // Changing shot takes time.
    bool ChainAimRig = true;
    bool ChainSkillOn = true;
    bool StrengthOn = true;  // Captains spare the chain against an enemy as strong as they are.

    bool Stamina = false;   // Gun crews tire by the second, not by the turn,
    bool StamKind = false;  // each side and end by itself,
    bool StamGun = false;   // and by how many guns are being served.
    double StamAcc = 0;
    double StaminaLo = 0;
    bool LineAI = false;  // Guns are served better in the line, or lying still.
    double HeelReloadK = 0;

    bool WaveSkill = true;  // Good gunners fire with the roll.
    bool LookoutRange = true;
    bool Occlusion = false;
    double SpdOwn = 0;  // How much her own speed spoils a ship's aim,
    double SpdTgt = 0;  // and her target's.
    double OarSeaScatter = 0;
};

struct DamageSwitches {
    Gunnery::Rules ballistics;
    bool SectOn = false;  // Side armour. It reads the hit log, so log the hits too.
    bool SectCritCal = false;
    bool SuperDmgV2 = true;  // Hits on upperworks kill men, and do the hull little harm.
    bool MastFall = true;
    bool MastRigCapOn = true;
    bool OverkillOn = true;  // A hull smashed far beyond sinking blows up.
    bool FireCalOn = true;   // Heavy balls start fires more easily.
    bool FireStackOn = true;
    bool MerchMagSurrenderOn = true;  // A ship survives the explosion of a small magazine.
};

struct MoraleSwitches {
    bool MorOn = false;
    int MorTeam = -1;  // The one team that has morale, or both when negative.
    double MorRegen = 0;
    double MorStateP = 0;   // Above 0, a battered ship gains less.
    bool MorFocus = false;  // Fire from several ships at once shakes a crew more.
};

// What moved one team's morale.
struct MoraleCauses {
    double shotsFired = 0;
    double hullHitsTaken = 0;
    double rigHitsTaken = 0;
    double shipsLost = 0;
    double focusSum = 0;
};

struct RunCounters {
    int VolleyCount = 0;
    int ShotCount = 0;
    int SalvoCount = 0;
    int BlockedSeconds = 0;  // A target was in reach, but behind a friend.
    ByTeam<int> OccShots{};
    int CollN = 0;
    double CollSum = 0;  // Of the closing speeds.
    int AvoidN = 0;
    int OverkillBooms = 0;
    double StamBSum = 0;  // Of the share of guns being served, over StamBN samples.
    std::int64_t StamBN = 0;

    ByTeam<double> MorLoss{};
    ByTeam<double> MorGain{};
    ByTeam<double> MorLow{1000, 1000};
    ByTeam<double> MorShipTurns{};
    ByTeam<int> MorFN{};  // Volleys that shook the team.
    ByTeam<int> MorPanics{};
    ByTeam<MoraleCauses> MorSt{};

    int TrailId = -1;          // The ship whose track is kept,
    std::vector<Vec3d> Trail;  // as x, y and the distance sailed.
};

struct BattleTime : MotionSwitches,
                    TargetSwitches,
                    FireSwitches,
                    DamageSwitches,
                    MoraleSwitches,
                    RunCounters {
    static constexpr double ReloadMul = 3;  // Guns reload this much faster than their tables say.
    static constexpr double StructPerLb = 1;
    static constexpr double ChainRangeMul = 0.7;  // Of the range of round shot.
    static constexpr double ChainMinRig = 0.25;  // Rigging worse than this is not worth chain shot.
    static constexpr double StandV = 0.4;        // A slower ship lies still.

    double TurnSeconds = 30;
    double Step = 1;
    double CurrentWind = 0.6;
    int MorTurn = 0;
};

}  // namespace Korvane::Battle
