/*
 * Decides for a computer-led fleet how to fight, at what range and with which manoeuvre. AiAdmiral
 * first gathers an Outlook of both sides. ReviewTactic then settles tactic and range, and
 * ReviewManeuver, which measures against that range, starts or ends a manoeuvre. Waiting times are
 * counted in plans, through the stamps `aiT` and `aiManT`. Skill shortens the wait between tactics
 * and opens the harder manoeuvres.
 */
#include "battle/engine/maneuver/computer_admiral.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/ranges.h"
#include "battle/engine/maneuver/wind.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

// In plans.
constexpr int ManeuverPatience = 9;
// Ending a manoeuvre stamps `aiManT` too, so this pause runs from the end of the last one.
constexpr int ManeuverPause = 4;

// Below this a raider or a line fleet flees whatever the odds.
constexpr double BeatenHp = 0.35;
// From here up a line fleet stands even when badly outgunned, and a raider stays even with no prey
// left.
constexpr double SoundHp = 0.7;
constexpr double GalleyRushM = 500;

// Firepower and crew are sums. With no enemies the defaults stand, including the range of 600.
struct EnemyStrength {
    double firepower = 0;
    double hp = 0;  // This and the rigging are means.
    double rig = 0;
    double crew = 0;
    double medianRangeM = 600;
};

// What the admiral sees.
struct Outlook {
    double skill = 0;
    EnemyStrength enemy;
    int enemyCount = 0;
    double odds = 0;  // His firepower over theirs.
    const BMShip* nearest = nullptr;
    // Stays infinite when there is no enemy, so the galley rush cannot be set off.
    double distance = Infinity;
};

struct Choice {
    Tactic tactic;
    FleetRange range;
};

constexpr Choice Flee{Tactic::Retreat, FleetRange::Far};
constexpr Choice Attack{Tactic::Press, FleetRange::Close};

EnemyStrength EnemyPow(const ShipList& enemies) {
    EnemyStrength strength;
    if (enemies.empty()) return strength;
    std::vector<double> ranges;
    for (const BMShip* enemy : enemies) {
        strength.firepower += Firepower(*enemy);
        strength.hp += HpOf(*enemy);
        strength.rig += enemy->RigRatio();
        strength.crew += Max(enemy->crew, 0);
        ranges.push_back(EffRangeOf(*enemy));
    }
    strength.hp /= Count(enemies);
    strength.rig /= Count(enemies);
    std::ranges::sort(ranges);
    // For an even count this is the upper of the middle two: 400, 500, 700 and 900 give 700.
    strength.medianRangeM = ranges[ranges.size() / 2];
    return strength;
}

// The fleet's own firepower is in the sum, unless it is a merchant fleet.
double AllyCombatPow(const ManeuverV2& v2, const MV2Fleet& fleet) {
    double firepower = 0;
    for (const MV2Fleet& ally : v2.fleets) {
        if (ally.team == fleet.team && !IsMerchant(ally)) firepower += ally.pow;
    }
    return firepower;
}

Outlook LookAround(const ManeuverV2& v2, MV2Fleet& fleet) {
    const ShipList& enemies = Enemies(v2, fleet, true);
    Outlook outlook{.skill = Clamp01(v2.admSkill[fleet.team]),
                    .enemy = EnemyPow(enemies),
                    .enemyCount = Count(enemies),
                    .nearest = NearestEnemy(fleet.centre, enemies)};
    // The larger value matters for a merchant fleet, which the allied sum leaves out.
    const double firepower =
        v2.AlliedStrengthOn ? Max(fleet.pow, AllyCombatPow(v2, fleet)) : fleet.pow;
    // The tiny floor avoids a division by zero. Against an enemy without guns the odds simply
    // become enormous.
    outlook.odds = firepower / Max(outlook.enemy.firepower, 1e-6);
    if (outlook.nearest) outlook.distance = Distance(fleet.centre, outlook.nearest->st.Position());
    return outlook;
}

// Escorts look at their own hull state alone and not at the odds.
Choice EscortChoice(const MV2Fleet& fleet) {
    return fleet.hp < 0.3 ? Flee : Choice{Tactic::Screen, FleetRange::Median};
}

// A raider that is not beaten attacks for one of three reasons: a merchant still fights on, the
// raider is sound, or the odds are at least 0.4.
Choice RaiderChoice(const ManeuverV2& v2, const MV2Fleet& fleet, const Outlook& outlook) {
    if (fleet.hp < BeatenHp) return Flee;
    const bool preyLeft = std::ranges::any_of(v2.fleets, [&](const MV2Fleet& other) {
        return other.team != fleet.team && IsMerchant(other) &&
               std::ranges::any_of(other.ships, [](const BMShip* ship) { return Fights(*ship); });
    });
    return preyLeft || fleet.hp >= SoundHp || outlook.odds >= 0.4 ? Attack : Flee;
}

// Flight is tested before attack. At odds of 0.45, a fleet with 0.6 of its hull flees and one with
// 0.75 fights on.
Choice LineChoice(const MV2Fleet& fleet, const Outlook& outlook) {
    if (fleet.hp < BeatenHp || (outlook.odds < 0.5 && fleet.hp < SoundHp)) return Flee;
    if (outlook.odds > 1.6 || outlook.enemy.hp < 0.45) return Attack;

    // Against a median range of 600, a fleet that reaches over 660 stands off, given the skill.
    // One below 540 closes in, and one between them takes the median range.
    const bool outranges = outlook.skill >= 0.3 && fleet.rMed > 1.1 * outlook.enemy.medianRangeM;
    if (fleet.role == FleetRole::StandOff || outranges) return {Tactic::Line, FleetRange::Far};
    const bool outranged = fleet.rMed < 0.9 * outlook.enemy.medianRangeM;
    return {Tactic::Line, outranged ? FleetRange::Close : FleetRange::Median};
}

Choice ChoiceByRole(const ManeuverV2& v2, const MV2Fleet& fleet, const Outlook& outlook) {
    if (fleet.role == FleetRole::Escort) return EscortChoice(fleet);
    return fleet.role == FleetRole::Raider ? RaiderChoice(v2, fleet, outlook)
                                           : LineChoice(fleet, outlook);
}

// Either reason is enough: at least half the ships are oared and the enemy is near, or a crippled
// enemy has far fewer men.
bool ShouldBoard(const MV2Fleet& fleet, const Outlook& outlook) {
    const bool galleysNear =
        2 * fleet.nOared >= Count(fleet.ships) && outlook.distance < GalleyRushM;
    const bool easyPrizes =
        outlook.skill >= 0.5 && fleet.crew > 1.6 * outlook.enemy.crew && outlook.enemy.rig < 0.4;
    return galleysNear || easyPrizes;
}

void ReviewTactic(const ManeuverV2& v2, MV2Fleet& fleet, const Outlook& outlook) {
    // Full skill reviews after 2 plans, a skill of 0.5 after 4, and none at all after 6.
    const int interval = 2 + RoundToInt((1 - outlook.skill) * 4);
    if (v2.planN - fleet.aiT < interval) return;
    fleet.aiT = v2.planN;

    Choice choice = ChoiceByRole(v2, fleet, outlook);
    // Boarding never overrides a retreat. A screening fleet takes the boarding range but goes on
    // screening.
    if (choice.tactic != Tactic::Retreat && ShouldBoard(fleet, outlook)) {
        choice.range = FleetRange::Boarding;
        if (choice.tactic == Tactic::Line) choice.tactic = Tactic::Press;
    }
    fleet.aiTac = choice.tactic;
    fleet.aiRng = choice.range;
}

// Needs a nearest enemy, which ReviewManeuver checks beforehand. The tests run in order of
// preference and the first that fits wins, so a fleet able to break the line does that before it
// thinks of the weather gage.
FleetManeuver ChooseManeuver(const ManeuverV2& v2, const MV2Fleet& fleet, const Outlook& outlook,
                             double rangeM) {
    const double skill = outlook.skill;
    const double distance = outlook.distance;
    const double bearing = BearingOf(outlook.nearest->st.Position() - fleet.centre);
    const double upwind = UpwindDot(v2, fleet.centre, *outlook.nearest);
    const bool sailingLine = fleet.aiTac == Tactic::Line && fleet.nSail > 0;
    const bool aMatch = outlook.odds >= 0.8;

    // At a range of 400 the enemy must be nearer than 670.
    const bool poisedToBreak = fleet.hp > SoundHp && upwind > 0.25 &&
                               distance < 1.3 * rangeM + 150 && fleet.nSail >= 3 &&
                               outlook.enemyCount >= 2;
    if (skill >= 0.7 && sailingLine && aMatch && poisedToBreak) return FleetManeuver::Break;

    const bool enemyFarAstern = Diff180(bearing, fleet.hd) > 125 && distance > rangeM;
    // Tested before the check for a sailing line, so oared and pressing fleets can reverse too.
    if (skill >= 0.4 && enemyFarAstern) return FleetManeuver::Reverse;
    if (!sailingLine) return FleetManeuver::None;

    const bool enemyFarUpwind =
        upwind < v2.GageUp && Diff180(bearing, v2.WindFrom()) < 35 && distance > 1.5 * rangeM;
    if (skill >= 0.5 && enemyFarUpwind) return FleetManeuver::WeatherGage;

    const bool underHisLee = upwind < -v2.GageUp && distance < 2.5 * rangeM;
    if (skill >= 0.6 && aMatch && underHisLee) return FleetManeuver::WeatherGage;

    // At a range of 400 this means a distance from 300 to 500. ReviewManeuver calls it off only
    // outside 200 to 600, and that slack keeps the fleet from heaving to and making sail by turns.
    const bool winningAtRange =
        outlook.odds >= 1.1 && fleet.hp > 0.6 && std::abs(distance - rangeM) <= 0.25 * rangeM;
    return skill >= 0.5 && winningAtRange ? FleetManeuver::HeaveTo : FleetManeuver::None;
}

// Repeating the current order leaves its stamp alone, or its patience would never run out.
void OrderManeuver(const ManeuverV2& v2, MV2Fleet& fleet, FleetManeuver maneuver) {
    if (maneuver == fleet.aiMan) return;
    fleet.aiMan = maneuver;
    fleet.aiManT = v2.planN;
}

void ReviewManeuver(const ManeuverV2& v2, MV2Fleet& fleet, const Outlook& outlook) {
    const bool spent = fleet.manDone || v2.planN - fleet.aiManT >= ManeuverPatience;
    // `manDone` and the patience count only once the fleet has really taken up the ordered
    // manoeuvre.
    if (fleet.aiMan == fleet.man && spent) OrderManeuver(v2, fleet, FleetManeuver::None);
    // Spent manoeuvres are cleared even with no enemy left, but a new one needs somebody to
    // measure from.
    if (!outlook.nearest) return;

    const double rangeM = RangeM(v2, fleet, fleet.aiRng);
    if (fleet.aiMan == FleetManeuver::HeaveTo && std::abs(outlook.distance - rangeM) > rangeM / 2) {
        OrderManeuver(v2, fleet, FleetManeuver::None);
    }
    const bool idle =
        fleet.aiMan == FleetManeuver::None && v2.planN - fleet.aiManT >= ManeuverPause;
    const bool gunFight = (fleet.aiTac == Tactic::Line || fleet.aiTac == Tactic::Press) &&
                          fleet.aiRng != FleetRange::Boarding;
    if (idle && gunFight) OrderManeuver(v2, fleet, ChooseManeuver(v2, fleet, outlook, rangeM));
}

}  // namespace

void AiAdmiral(const ManeuverV2& v2, MV2Fleet& fleet) {
    const Outlook outlook = LookAround(v2, fleet);
    ReviewTactic(v2, fleet, outlook);
    ReviewManeuver(v2, fleet, outlook);
    // ReviewManeuver only keeps new manoeuvres from starting under these tactics. One begun under
    // an earlier tactic has to be dropped here.
    if (fleet.aiTac == Tactic::Screen || fleet.aiTac == Tactic::Retreat)
        fleet.aiMan = FleetManeuver::None;
}

}  // namespace Korvane::Battle
