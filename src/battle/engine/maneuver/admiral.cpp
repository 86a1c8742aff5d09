/*
 * Judges how a battle stands for one side and offers manoeuvres to suit. Detect weighs strengths,
 * looks for a straggling enemy and then compares the two centres with the wind; Available turns
 * the resulting situation into a row of Table, cut down to the admiral's skill; Pick takes one
 * option from that list. The caller carries the results from step to step, since nothing is stored
 * here and the run is read without being changed. RearOf stands apart and answers a question about
 * one side's own ships.
 */
#include "battle/engine/maneuver/admiral.h"

#include "battle/engine/battle_run.h"
#include "core/best.h"
#include "core/parse.h"

namespace Korvane::Battle {
namespace {

using enum AdmiralManeuver;
using namespace Admiral;

using Options = std::array<ManeuverOption, 3>;

// clang-format off
constexpr EnumArray<Situation, Options, 7> Table{
    // WindwardFar
    Options{{{ParallelLine,    60, true,  0},
             {Pursuit,         30, true,  0,    "chase a fleet that breaks away"},
             {Fireships,       10, false, 0.8,  "a fireship in the fleet"}}},
    // WindwardNear
    Options{{{ParallelLine,    60, true,  0},
             {Board,           30, true,  0.3,  "strong boarding crews"},
             {Doubling,        10, false, 0.9,  "4+ ships, free wing"}}},
    // LeewardFar
    Options{{{Retreat,         60, true,  0},
             {ParallelLine,    30, true,  0.3},
             {TackThroughWind, 10, true,  0.7,  "good seamanship, room to turn"}}},
    // LeewardNear
    Options{{{ParallelLine,    60, true,  0},
             {Retreat,         30, true,  0.3},
             {BreakLine,       10, false, 0.85, "better gunnery, a gap in the line"}}},
    // Beam
    Options{{{ParallelLine,    60, true,  0},
             {FocusRear,       30, true,  0.4},
             {RakeThrough,     10, true,  0.8,  "better gunnery, 20+ s of good approach"}}},
    // EnemyStraggled
    Options{{{FocusStraggler,  60, true,  0},
             {RakeThrough,     30, true,  0.4},
             {CutOff,          10, false, 0.9,  "faster fleet"}}},
    // Outgunned
    Options{{{Retreat,         60, true,  0},
             {HoldRange,       30, true,  0.3},
             {Board,           10, true,  0.7,  "strong boarding crews"}}},
};
// clang-format on

constexpr ManeuverOption AnchorOptions[] = {{HeaveTo, 30, true, 0.3, "calm enough sea"},
                                            {AnchorSpring, 10, true, 0.5, "good seamanship"}};

using Side = std::vector<const BMShip*>;

// The pointers lead into run.ships, so a Side must not outlive a change to that container.
Side ShipsOf(const BattleRun& run, int team) {
    Side ships;
    for (const BMShip& ship : run.ships) {
        if (ship.team == team && ship.InBattle()) ships.push_back(&ship);
    }
    return ships;
}

Side EnemiesOf(const BattleRun& run, int team) {
    Side ships;
    for (const BMShip& ship : run.ships) {
        if (ship.team != team && ship.InBattle()) ships.push_back(&ship);
    }
    return ships;
}

// Needs at least one ship, as it divides by their number. Detect returns before calling it when
// either side is empty.
Vec2d Centroid(const Side& ships) {
    Vec2d sum;
    for (const BMShip* ship : ships)
        sum += ship->st.Position();
    return sum / static_cast<double>(ships.size());
}

// Of two ships, neither can be said to have left the other.
int StragglerOf(const Side& ships) {
    if (ships.size() < 3) return NoShip;
    // The search starts from NoShip at StraggleM, so a ship with a consort closer than that cannot
    // win. With nearest consorts at 100, 100 and 400 m, the third ship is the straggler.
    Best<int> loneliest{NoShip, StraggleM};
    for (const BMShip* ship : ships) {
        double nearestM = Infinity;
        for (const BMShip* other : ships) {
            if (other != ship) nearestM = Min(nearestM, Distance(ship->st, other->st));
        }
        loneliest.Offer(ship->id, nearestM);
    }
    return loneliest.choice;
}

}  // namespace

double Admiral::Strength(const BattleRun& run, int team) {
    double strength = 0;
    for (const BMShip* ship : ShipsOf(run, team)) {
        // Guards the division: a ship without a structMax adds nothing. One with 50 of 100
        // structure, 24 lb shot and 10 mounts adds 0.5 * 24 * 10 = 120.
        if (ship->structMax > 0)
            strength += ship->structure / ship->structMax * ship->gun->shotLb * Count(ship->mounts);
    }
    return strength;
}

// The order of the tests is the order of precedence: being outgunned hides a straggler, and a
// straggler hides the wind. The straggler's id is filled in for EnemyStraggled alone.
Admiral::Assessment Admiral::Detect(const BattleRun& run, int team) {
    const Side own = ShipsOf(run, team);
    const Side enemy = EnemiesOf(run, team);
    if (own.empty() || enemy.empty()) return {Situation::Beam};
    if (Strength(run, team) < OutgunnedRatio * Strength(run, 1 - team))
        return {Situation::Outgunned};
    if (const int straggler = StragglerOf(enemy); straggler != NoShip)
        return {Situation::EnemyStraggled, straggler};

    const Vec2d fromEnemy = Centroid(own) - Centroid(enemy);
    const double apartM = Length(fromEnemy);
    // The cosine between the line from the enemy to us and the direction the wind comes from: 1
    // when we lie dead upwind, -1 dead downwind. A margin of 0.25 leaves about 14.5 degrees either
    // way that counts as Beam. Centres that coincide have no direction, so they give 0 and avoid a
    // division by zero.
    const double upwind = apartM < 1e-6 ? 0 : Dot(fromEnemy / apartM, Ahead(run.geo.windFromDeg));
    const bool far = apartM > NearM;
    if (upwind > WindMargin) return {far ? Situation::WindwardFar : Situation::WindwardNear};
    if (upwind < -WindMargin) return {far ? Situation::LeewardFar : Situation::LeewardNear};
    return {Situation::Beam};
}

std::vector<ManeuverOption> Admiral::Available(Situation situation, double skill, bool anchorOn) {
    std::vector<ManeuverOption> options(Table[situation].begin(), Table[situation].end());
    const bool onTheDefensive = situation == Situation::LeewardFar ||
                                situation == Situation::LeewardNear ||
                                situation == Situation::Outgunned;
    // Added behind the table's own three, so that those come first in the numbering that Pick
    // uses.
    if (anchorOn && onTheDefensive)
        options.insert(options.end(), std::begin(AnchorOptions), std::end(AnchorOptions));
    // Removal renumbers what follows: LeewardNear at skill 0.5 with anchoring loses BreakLine, and
    // number 3 becomes HeaveTo. The first entry of each row needs no skill, so for a skill of 0 or
    // more the list keeps the option that Pick requires. The small tolerance admits a skill equal
    // to the need despite rounding.
    std::erase_if(options,
                  [&](const ManeuverOption& option) { return option.skill > skill + 1e-9; });
    return options;
}

ManeuverOption Admiral::Pick(std::span<const ManeuverOption> options, std::string_view mode,
                             double u) {
    // A mode that is not a number counts as 1, and numbers out of range go to the nearest end: of
    // three options, 0 gives the first and 9 the third.
    if (mode != "auto") return options[Clamp(TryParseInt(mode).value_or(1), 1, Count(options)) - 1];
    double total = 0;
    for (const ManeuverOption& option : options)
        total += option.freq;
    // The draw is scaled by the sum of the weights, which need not be 100 once options have been
    // removed. With 60, 30 and 10 and u = 0.75, 75 falls to 15 and then to -15, so the second is
    // taken.
    double left = u * total;
    for (const ManeuverOption& option : options) {
        left -= option.freq;
        if (left <= 0) return option;
    }
    // Reached if rounding leaves a trace above zero after the last weight.
    return options.back();
}

int Admiral::RearOf(const BattleRun& run, int team) {
    const Side ships = ShipsOf(run, team);
    Vec2d forward;
    for (const BMShip* ship : ships)
        forward += Ahead(ship->st.headingDeg);
    // Opposite headings cancel, as 0 and 180 degrees do, and leave no direction to measure along.
    // A side without ships ends here too.
    if (Length(forward) < 1e-6) return NoShip;
    Best<int> rearmost;
    // The sum of headings is not of unit length, but it stretches all the projections alike, so
    // the lowest still belongs to the rearmost ship.
    for (const BMShip* ship : ships)
        rearmost.OfferLow(ship->id, Dot(ship->st.Position(), forward));
    return rearmost.choice;
}

}  // namespace Korvane::Battle
