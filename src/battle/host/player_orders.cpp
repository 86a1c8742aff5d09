/*
 * Reads the command lines of a human player into standing orders and writes those orders into the
 * fleets and ships that he commands. Take sorts a line by its second field, checks it against the
 * battle and changes the orders only if all of it holds. Apply copies the whole set into the run,
 * where a doctrine and direct orders compete: ApplyToFleet switches the doctrine off while a
 * tactic, an execution or a range is ordered.
 */
#include "battle/host/player_orders.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/maneuver.h"
#include "core/format.h"
#include "core/parse.h"
#include "core/text.h"

namespace Korvane::Battle {
namespace {

using Fields = std::vector<std::string_view>;

constexpr int Unset = -1;
constexpr int TacticOffset = 10;  // Tactics and manoeuvres share a field, and their own codes.
constexpr int ExecutionOffset = 200;
constexpr int FirstFleetFocus = -10;
constexpr double FarthestPointM = 50'000;

// Indexed by the number behind DoctrineForm, so it must keep that order, and a new form needs an
// entry here.
constexpr std::array FormOnTheMove{DirectForm::LineAhead, DirectForm::TwoColumns,
                                   DirectForm::TurnTogether};

void Require(bool sound, std::string_view what) {
    if (!sound) throw ParseError(Format("Bad battle order: {0}", what));
}

// The value that `code` stands for, or `unset` for -1.
template <class Code>
Code Decode(int code, Code first, Code last, Code unset, int offset = 0) {
    // The unset code is let through before the range check, which would turn it down. With an
    // offset of 10, code 12 stands for the value 2.
    if (code == Unset) return unset;
    Require(code >= static_cast<int>(first) + offset && code <= static_cast<int>(last) + offset,
            Format("unknown code {0}", code));
    return static_cast<Code>(code - offset);
}

// A focus of -10 means fleet 0 and -12 means fleet 2. Anything above -10 names no fleet.
int FocusedFleet(int focus) {
    return focus <= FirstFleetFocus ? FirstFleetFocus - focus : Unset;
}

bool NamesAnEnemy(int focus, const BattleRun& run, int team) {
    const int enemy = 1 - team;
    if (const BMShip* ship = run.Ship(focus)) return ship->team == enemy;
    return run.v2->Find(enemy, FocusedFleet(focus)) != nullptr;
}

void TakeFleetOrder(PlayerOrders& orders, const Fields& fields, const BattleRun& run, int team) {
    Require(fields.size() == 8, "wrong number of fields");
    const int primary = ParseInt(fields[1]);
    // A code up to HeaveTo is a manoeuvre, so the manoeuvres' numbers must stay below the first
    // tactic's code. A tactic, or -1, cancels the manoeuvre, while a manoeuvre leaves the standing
    // tactic alone.
    if (primary == Unset || primary > static_cast<int>(FleetManeuver::HeaveTo)) {
        orders.tactic = Decode(primary, Tactic::Line, Tactic::Retreat, Tactic::None, TacticOffset);
        orders.maneuver = FleetManeuver::None;
    } else {
        orders.maneuver = Decode(primary, FleetManeuver::WeatherGage, FleetManeuver::HeaveTo,
                                 FleetManeuver::None);
    }
    orders.execution = Decode(ParseInt(fields[2]), Execution::Drift, Execution::StrictColumn,
                              Execution::Together, ExecutionOffset);
    orders.focus = ParseInt(fields[4]);
    Require(orders.focus == PlayerOrders::NoFocus || NamesAnEnemy(orders.focus, run, team),
            "no such enemy");
    orders.range =
        Decode(ParseInt(fields[7]), FleetRange::Far, FleetRange::Boarding, FleetRange::None);
}

void TakeDoctrine(PlayerOrders& orders, const Fields& fields) {
    Require(fields.size() == 5, "wrong number of fields");
    Doctrine& doctrine = orders.doctrine;
    const int stance = ParseInt(fields[2]);
    // Each part that comes as -1 keeps its present choice.
    doctrine.stance =
        Decode(stance, DoctrineStance::Passive, DoctrineStance::Retreat, doctrine.stance);
    doctrine.form = Decode(ParseInt(fields[3]), DoctrineForm::LineAhead, DoctrineForm::TurnTogether,
                           doctrine.form);
    doctrine.fire = Decode(ParseInt(fields[4]), FireStyle::Free, FireStyle::Focus, doctrine.fire);
    // Only a new stance clears the direct orders, which lets the doctrine take over again. A
    // change of formation or fire alone leaves them standing, and the focus and the manoeuvre stay
    // in either case.
    if (stance == Unset) return;
    orders.move.reset();
    orders.tactic = Tactic::None;
    orders.execution = Execution::Together;
    orders.range = FleetRange::None;
}

std::optional<MoveTarget> ReadMove(const Fields& fields) {
    if (fields.size() == 3 && fields[2] == "clear") return std::nullopt;
    Require(fields.size() == 5, "wrong number of fields");
    const Vec2d point{ParseDouble(fields[2]), ParseDouble(fields[3])};
    const double heading = ParseDouble(fields[4]);
    Require(Length(point) <= FarthestPointM, "the point is too far away");
    // A negative heading means that none was asked for, and others are brought into the circle, so
    // 370 becomes 10.
    return MoveTarget{point, heading < 0 ? std::nullopt : std::optional(Norm360(heading))};
}

void ApplyToFleet(const PlayerOrders& orders, MV2Fleet& fleet) {
    fleet.ordTac = orders.tactic;
    fleet.ordMan = orders.maneuver;
    fleet.ordExe = orders.execution;
    fleet.ordRng = orders.range;
    // One number carries both kinds of focus. A ship's id goes into focusId and leaves lockFleet
    // unset; -12 is cut off at NoShip here and becomes fleet 2 in the next line.
    fleet.focusId = Max(orders.focus, NoShip);
    fleet.lockFleet = FocusedFleet(orders.focus);

    // The doctrine would override these orders, so it rests while any of them stands.
    fleet.docOn = orders.tactic == Tactic::None && orders.execution == Execution::Together &&
                  orders.range == FleetRange::None;
    fleet.docStance = orders.doctrine.stance;
    fleet.docForm = orders.doctrine.form;
    fleet.docFire = static_cast<int>(orders.doctrine.fire);

    // This makes a move onto an enemy ship an order to board her.
    const bool aggressive = orders.doctrine.stance == DoctrineStance::Aggressive;
    fleet.ordStance = aggressive ? DirectStance::Aggressive : DirectStance::Normal;
    fleet.gotoOn = orders.move.has_value();
    // Without a move, the old point, heading and formation stay in the fleet, and gotoOn alone
    // tells that they no longer count.
    if (!orders.move) return;
    fleet.gotoX = orders.move->point.x;
    fleet.gotoY = orders.move->point.y;
    fleet.gotoHdg = orders.move->headingDeg;
    fleet.ordForm = FormOnTheMove[static_cast<int>(orders.doctrine.form)];
}

}  // namespace

bool IsCommanded(const MV2Fleet& fleet, int team) {
    return fleet.team == team && fleet.rawRole != FleetRole::Merchant;
}

void PlayerOrders::Take(std::string_view line, const BattleRun& run, int team) {
    const Fields fields = Split(line, '|');
    Require(fields.size() >= 2 && fields[0] == "bc_cmd", "not an order");
    // All changes go to a copy, so an exception halfway through a line leaves the standing orders
    // whole.
    PlayerOrders changed = *this;
    if (fields[1] == "stop") {
        changed.stop = true;
    } else if (fields[1] == "doc") {
        TakeDoctrine(changed, fields);
    } else if (fields[1] == "goto") {
        changed.move = ReadMove(fields);
    } else {
        TakeFleetOrder(changed, fields, run, team);
    }
    *this = changed;
}

void PlayerOrders::Apply(BattleRun& run, int team) const {
    // The loop runs over ships to reach both them and their fleets. A fleet is therefore written
    // once for each of its ships, with the same values each time.
    for (BMShip& ship : run.ships) {
        MV2Fleet& fleet = run.v2->FleetOf(ship);
        if (!IsCommanded(fleet, team)) continue;
        ApplyToFleet(*this, fleet);
        ship.playerFocusId = fleet.focusId;
        ship.playerFleetLock = fleet.lockFleet;
        ship.fireStyle = doctrine.fire;
    }
}

}  // namespace Korvane::Battle
