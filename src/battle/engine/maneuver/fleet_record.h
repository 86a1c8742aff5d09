// One fleet under the manoeuvre model: the orders that its host writes, and what the model makes
// of them. The enums' values are the codes of orders and recordings; an ordered value that is not
// among them counts as no order. Times and sides are as in ship_record.h.
#pragma once

#include "battle/engine/gun_mount.h"

#include <optional>
#include <vector>

namespace Korvane::Battle {

struct BMShip;
using ShipList = std::vector<BMShip*>;

enum class FleetRole {
    Auto = 'a',
    Line = 'w',
    Escort = 'e',
    Merchant = 'm',
    Raider = 'r',
    StandOff = 's',  // Keeps its distance. Only a host gives this role.
};

enum class Tactic { None = -1, Line = 101, Press, Screen, Retreat };
enum class FleetManeuver { None = 0, WeatherGage = 101, Reverse, Break, HeaveTo };
enum class FleetRange { None, Far, Median, Close, Boarding };
enum class Execution { Together, Drift, Charge, StrictColumn };

enum class DoctrineStance { Passive, Defensive, Aggressive, Retreat };
enum class DoctrineForm { LineAhead, Breakthrough, TurnTogether };

enum class DirectForm { LineAhead, TurnTogether, TwoColumns };
enum class DirectFire { None, Focus, Dismast };
enum class DirectStance { Normal, Aggressive, Cautious };

enum class Formation {
    FColumn,  // The head steers and the rest follow her wake.
    FCommon,  // All on one heading.
    FFree,
    FScreen,
    FHeave,
};

enum class BreakPhase { None, ToGap, Through };

// These stand until the host changes them, and are read when a turn is planned.
struct FleetOrders {
    FleetRole rawRole = FleetRole::Auto;
    FleetRange ordRng = FleetRange::None;
    Tactic ordTac = Tactic::None;
    FleetManeuver ordMan = FleetManeuver::None;
    Execution ordExe = Execution::Together;
    int lockFleet = -1;    // The enemy fleet to engage.
    int focusId = NoShip;  // The enemy ship to steer by.

    // Direct orders, obeyed with DirectOrderV3.
    bool gotoOn = false;
    double gotoX = 0;
    double gotoY = 0;
    std::optional<double> gotoHdg;  // To hold on arrival; without it, broadside to the enemy.
    DirectForm ordForm = DirectForm::LineAhead;
    DirectFire ordFire = DirectFire::None;
    DirectStance ordStance = DirectStance::Normal;

    // The doctrine, which overrides range, tactic and execution with DoctrineV4.
    bool docOn = false;
    DoctrineStance docStance = DoctrineStance::Defensive;
    DoctrineForm docForm = DoctrineForm::TurnTogether;
    int docFire = 0;  // The ships' fire style, kept here for the host.
};

// As they were when the turn was planned.
struct FleetStats {
    Vec2d centre;
    double hd = 0;   // Mean heading.
    double pow = 0;  // Weight of shot, less what damage has taken.
    double hp = 0;   // Mean health.
    double crew = 0;
    double noGo = 0;  // The widest of its sailing ships.
    double rMin = 0;  // Effective gun ranges.
    double rMed = 0;
    double rMax = 0;
    int nOared = 0;
    int nSail = 0;
};

// The course of one ordered manoeuvre; it starts afresh whenever the order changes.
struct ManeuverRun {
    int manT0 = 0;
    bool manDone = false;
    bool manActive = false;
    double manProg = 0;  // 0..1; -1 while hove to, which has no end.
    double manBest = 0;  // So that progress never goes back.

    int gageDir = 0;  // The way round the enemy, while dead to leeward of him.
    int gageTack = 0;
    double gageT = 0;
    double gageUp0 = 0;  // How far to windward, and how far off, the fleet began.
    double gageD0 = 0;

    double manH = 0;   // The reversed heading.
    double revA0 = 0;  // How far off it the line began.

    BreakPhase brkPhase = BreakPhase::None;
    int brkA = NoShip;  // The enemies on either side of the gap.
    int brkB = NoShip;
    double brkD0 = 0;  // How far from the gap the head began.
    Vec2d brkPoint;
    double brkH = 0;
};

// A line of escorts across the threat to a group of ships.
struct ScreenLine {
    Vec2d centre;
    Vec2d along;
    double holdHeading = 0;  // For when the group barely moves.
    Vec2d groupVelocity;
    std::vector<int> order;
};

struct MV2Fleet : FleetOrders, FleetStats, ManeuverRun {
    int team = 0;
    int fi = 0;               // Its index within the team.
    ShipList ships;           // Those that fought when the turn was planned.
    std::vector<int> column;  // Their ids in line order, head first.

    // In force this turn.
    FleetRole role = FleetRole::Line;
    FleetRange rng = FleetRange::Median;
    Tactic tac = Tactic::Line;
    FleetManeuver man = FleetManeuver::None;
    Execution exe = Execution::Together;
    double wantM = 300;  // The working distance.
    int eFleet = -1;     // The enemy fleet engaged.
    Formation form = Formation::FColumn;
    bool sync = false;  // The line turns together, by the enemy's course.
    int side = 0;       // On which the enemy is engaged.
    bool gotoLive = false;
    bool gotoArr = false;
    int gotoTack = 0;       // While it cannot fetch the point.
    bool gotoBeat = false;  // From then until it arrives or bears away.

    // This second.
    double comH = 0;
    std::optional<double> syncV;  // The speed that the line keeps.
    std::optional<ScreenLine> screen;

    // The course of the execution.
    bool chg = false;     // Charging in line abreast.
    bool reform = false;  // Falling back into column after the charge.
    double reformT0 = 0;
    int driftSd = 0;

    // The computer admiral's choices, and the plans in which he made them.
    Tactic aiTac = Tactic::Line;
    FleetRange aiRng = FleetRange::Median;
    FleetManeuver aiMan = FleetManeuver::None;
    int aiT = -99;
    int aiManT = -99;

    // Kept for a second at a time: read them through enemies.h.
    ShipList enAll;
    ShipList enEng;
    ShipList enFoc;
    std::optional<double> enTime;
    int enPlan = -1;
};

}  // namespace Korvane::Battle
