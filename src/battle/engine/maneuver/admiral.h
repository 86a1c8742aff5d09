// An admiral's rule book, for a host that directs a fleet by hand: it names the situation and
// lists what an admiral of some skill might do in it. The computer admiral does not read it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace Korvane::Battle {

class BattleRun;

enum class Situation {
    WindwardFar,
    WindwardNear,
    LeewardFar,
    LeewardNear,
    Beam,
    EnemyStraggled,
    Outgunned
};

enum class AdmiralManeuver {
    ParallelLine,
    HoldRange,
    Pursuit,
    Retreat,
    Board,
    TackThroughWind,
    FocusRear,
    FocusStraggler,
    RakeThrough,
    Fireships,
    Doubling,
    BreakLine,
    CutOff,
    HeaveTo,
    AnchorSpring,
};

struct ManeuverOption {
    AdmiralManeuver m;
    double freq = 0;           // Its weight in a pick.
    bool implemented = false;  // The engine can carry it out.
    double skill = 0;          // That the admiral needs, 0 to 1.
    std::string_view need{};
};

namespace Admiral {

constexpr double NearM = 500;           // Between the two sides' centres.
constexpr double WindMargin = 0.25;     // Of the weather-gage test, either way of the beam.
constexpr double StraggleM = 250;       // From her nearest consort.
constexpr double OutgunnedRatio = 0.7;  // Of the enemy's strength.
constexpr double HoldRangeM = 600;      // For a side that holds off.

struct Assessment {
    Situation situation;
    int straggler = -1;  // The enemy who has fallen away from the rest.
};

// Weight of shot, less what damage has taken.
double Strength(const BattleRun& run, int team);

// Every ship not of `team` counts as an enemy, but strength is weighed against side 1 - team.
Assessment Detect(const BattleRun& run, int team);

// `anchorOn` is the run's switch.
std::vector<ManeuverOption> Available(Situation situation, double skill, bool anchorOn);

inline double SkillNeed(Situation, const ManeuverOption& option) {
    return option.skill;
}

// By weight and the draw `u` in [0, 1) when `mode` is "auto", else by its number, from 1.
// There must be an option.
ManeuverOption Pick(std::span<const ManeuverOption> options, std::string_view mode, double u);

// The id of the side's rearmost ship, or -1 when its ships head every way.
int RearOf(const BattleRun& run, int team);

}  // namespace Admiral

}  // namespace Korvane::Battle
