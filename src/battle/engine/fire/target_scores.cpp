/*
 * Rates an enemy as a target for one battery by multiplying a term for nearness by factors for
 * raking, threat, weakness, orders and fire style. The constructor records who engages and who
 * reaches whom, and TgtScore reads those tables without changing them. Distance, health and the
 * battery's aim are read afresh at each call, so a score mixes the state at construction with the
 * present one.
 */
#include "battle/engine/fire/target_scores.h"

#include "battle/engine/fire/line_of_fire.h"
#include "battle/engine/strength.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

// A full rake from astern multiplies the score by 1 + 2.5 = 3.5, and one from ahead by 1 + 0.6 *
// 2.5 = 2.5.
constexpr double TgtWRake = 2.5;
constexpr double TgtBowRakeK = 0.6;
constexpr double TgtWThreat = 0.8;
constexpr double TgtEscortM = 1200;  // An enemy within this of a merchant is more of a threat.
constexpr double TgtRaidMerch = 3;
constexpr double TgtWFinish = 1.8;
constexpr double TgtFinishBelow = 0.4;
constexpr double PressFinK = 1.5;
constexpr double TgtHitEst = 0.3;
constexpr double TgtWFocus = 0.35;
constexpr int TgtFocusCap = 3;
constexpr double TgtWStick = 1.25;
constexpr double TgtPlayerMul = 10;
constexpr double TgtFleetMul = 3;
constexpr double FocusStyleMul = 6;
constexpr double ConcReachK = 0.8;
constexpr int ConcReachCap = 3;
constexpr double ConcFocusMul = 2;

double TgtThrRaw(const BMShip& ship) {
    return static_cast<double>(Max(ship.gun->shotLb, 1)) * Count(ship.mounts) * ship.CrewFrac();
}

// The structure that her guns can be expected to take off in a turn.
double TgtPow(const BMShip& ship) {
    // The floor of one second keeps a tiny reload time from blowing up the count of volleys.
    const double volleys = ship.tuning->TurnSeconds / Max(BaseReloadS(ship), 1);
    // Half the mounts count, and a ship without crew still rates half her power.
    return Max(0.5 * Count(ship.mounts), 1) * Max(ship.gun->shotLb, 1) * BattleTime::StructPerLb *
           TgtHitEst * volleys * (0.5 + 0.5 * ship.CrewFrac());
}

// 1 from dead astern of her, less from ahead, and nothing from abeam.
double Rake(const BMShip& ship, const BMShip& enemy) {
    // The fourth power narrows the effect: 45 degrees off the enemy's stern leaves only 0.25.
    const double ahead = std::cos(Radians(RelativeBearing(enemy.st, ship.st)));
    return Square(Square(ahead)) * (ahead >= 0 ? TgtBowRakeK : 1);
}

}  // namespace

TargetScores::TargetScores(const BattleRun& battle) : run(battle) {
    TgtPrep();
}

void TargetScores::TgtPrep() {
    // Ships out of battle get an entry too, because FocusTarget calls at() for each ship of the
    // run and would throw without one.
    for (const BMShip& ship : run.ships)
        attention[ship.id];
    for (const BMShip& ship : run.ships) {
        if (!ship.InBattle()) continue;
        greatestThreat[ship.team] = Max(greatestThreat[ship.team], TgtThrRaw(ship));
        hasMerchant[ship.team] |= ship.tgtMerch;
        TgtOnOf(ship);
    }
    TgtStylePrep();
}

void TargetScores::TgtStylePrep() {
    const auto styled = [](const BMShip& ship) {
        return ship.InBattle() && ship.fireStyle != FireStyle::Free;
    };
    // StyleFactor returns 1 for free ships and when the switch is off, so it needs no tables in
    // these cases.
    if (!run.tuning.FireStyleOn || std::ranges::none_of(run.ships, styled)) return;
    // FocusTarget compares counts for a whole squadron, so each ship must be counted before the
    // first target is chosen.
    for (const BMShip& ship : run.ships) {
        if (ship.InBattle()) CountReach(ship);
    }
    for (const BMShip& ship : run.ships) {
        const Squad squad{ship.team, ship.tgtSquad};
        if (ship.InBattle() && ship.fireStyle == FireStyle::Focus && !focusTargets.contains(squad))
            focusTargets[squad] = FocusTarget(ship);
    }
}

void TargetScores::TgtOnOf(const BMShip& ship) {
    // A negative gunTarget means that none is set, and her general target stands in.
    const int ordered = ship.gunTarget >= 0 ? ship.gunTarget : ship.target;
    for (const BMShip& enemy : run.ships) {
        if (!IsEnemyOf(ship, &enemy)) continue;
        Attention& paid = attention[enemy.id];
        // This comes before the test for engagement, so an enemy near a merchant is noted even if
        // nobody fires at her.
        if (ship.tgtMerch) paid.toMerchantM = Min(paid.toMerchantM, Distance(ship.st, enemy.st));
        if (enemy.id != ordered && !ship.AimsAt(enemy.id)) continue;
        paid.engagedBy.insert(ship.id);
        // Her power is not divided: if she is ordered to one enemy and aims at another, both are
        // credited with all of it.
        paid.firepower += TgtPow(ship);
        ++paid.engagedBySquad[ship.tgtSquad];
    }
}

void TargetScores::CountReach(const BMShip& ship) {
    for (const BMShip& enemy : run.ships) {
        if (IsEnemyOf(ship, &enemy) && ReachNow(ship, enemy))
            ++attention[enemy.id].reachedBySquad[ship.tgtSquad];
    }
}

// The enemy that most of her squadron can reach; of those, the most damaged.
int TargetScores::FocusTarget(const BMShip& ship) const {
    const BMShip* best = nullptr;
    int bestReach = 0;
    for (const BMShip& enemy : run.ships) {
        const int reach = ValueOr(attention.at(enemy.id).reachedBySquad, ship.tgtSquad);
        if (!IsEnemyOf(ship, &enemy) || reach <= 0) continue;
        const double hullGap = best ? enemy.HullFrac() - best->HullFrac() : 0;
        // Hull shares within 1e-9 count as equal, and then the lower id wins. With equal reach, a
        // hull at 0.4 beats one at 0.7.
        const bool better =
            !best || reach > bestReach ||
            (reach == bestReach && (hullGap < -1e-9 || (hullGap <= 1e-9 && enemy.id < best->id)));
        if (better) {
            best = &enemy;
            bestReach = reach;
        }
    }
    return best ? best->id : NoShip;
}

double TargetScores::Threat(const BMShip& ship, const BMShip& enemy) const {
    const double greatest = greatestThreat[enemy.team];
    const double threat = greatest > 1e-9 ? TgtThrRaw(enemy) / greatest : 0;
    if (ship.tgtMerch) return threat;
    // Nearness to a merchant can at most double the threat: at 600 m the factor is 1 + (1 - 600 /
    // 1200) = 1.5. Without a merchant the distance stays infinite and the factor is 1.
    return threat * (1 + Max(1 - attention.at(enemy.id).toMerchantM / TgtEscortM, 0));
}

// A beaten ship draws fire, unless others already bring enough on her.
double TargetScores::FinishFactor(const BMShip& ship, const BMShip& enemy) const {
    const double health = Max(Min(enemy.HullFrac(), enemy.CrewFrac()), 0);
    if (health >= TgtFinishBelow) return 1;
    const Attention& paid = attention.at(enemy.id);
    // Her own fire is taken out, or a ship would lose interest in an enemy because she was already
    // engaging her.
    const double others = paid.firepower - (paid.engagedBy.contains(ship.id) ? TgtPow(ship) : 0);
    // With health 0.2 of 500 points, 100 remain. If others bring 50, open is 0.5, and without
    // press the factor is 1 + 0.5 * 1.8 * (1 - 0.2 / 0.4) = 1.45.
    const double open = Clamp01(1 - others / Max(health * enemy.structMax, 1));
    const double press = run.tuning.OrdersV2 && ship.pressTac ? PressFinK : 1;
    return 1 + open * TgtWFinish * press * (1 - health / TgtFinishBelow);
}

double TargetScores::OrdersFactor(const BMShip& ship, const BMShip& enemy) const {
    if (run.tuning.TargetManeuverOnly) return 1;
    // The single ship is tested first, so the two bonuses never multiply each other.
    if (enemy.id == ship.playerFocusId) return TgtPlayerMul;
    return ship.playerFleetLock >= 0 && enemy.tgtSquad == ship.playerFleetLock ? TgtFleetMul : 1;
}

double TargetScores::StyleFactor(const BMShip& ship, const BMShip& enemy, int consortsOnHer) const {
    if (!run.tuning.FireStyleOn || ship.fireStyle == FireStyle::Free) return 1;
    // The at() needs the entry that TgtStylePrep makes for a squadron with a focus ship in battle;
    // a ship out of battle may have none.
    if (ship.fireStyle == FireStyle::Focus)
        return focusTargets.at({ship.team, ship.tgtSquad}) == enemy.id ? FocusStyleMul : 1;
    const int reach = ValueOr(attention.at(enemy.id).reachedBySquad, ship.tgtSquad);
    // Three ships in reach and two consorts engaged give (1 + 0.8 * 2) * (1 + 2 * 0.35 * 2) =
    // 6.24. The lower clamp keeps an enemy whom nobody reaches at 1 in the first term.
    return (1 + ConcReachK * (Clamp(reach, 1, ConcReachCap) - 1)) *
           (1 + ConcFocusMul * TgtWFocus * Min(consortsOnHer, 2));
}

double TargetScores::TgtScore(const BMShip& ship, const Battery& battery,
                              const BMShip& enemy) const {
    const Attention& paid = attention.at(enemy.id);
    // The bool counts as 1 when she is in the tally herself, which leaves only the others.
    const int consortsOnHer =
        ValueOr(paid.engagedBySquad, ship.tgtSquad) - paid.engagedBy.contains(ship.id);
    const bool prize = enemy.tgtMerch && !hasMerchant[ship.team];
    // The 60 keeps the term finite at no distance: 40 m gives 10, and 440 m gives 2. The factor
    // for the present aim means that a rival must score over a quarter more to draw the battery
    // away.
    return 1000 / (Distance(ship.st, enemy.st) + 60) * (1 + Rake(ship, enemy) * TgtWRake) *
           (1 + Threat(ship, enemy) * TgtWThreat) * (prize ? TgtRaidMerch : 1) *
           FinishFactor(ship, enemy) * (1 + TgtWFocus * Min(consortsOnHer, TgtFocusCap)) *
           (battery.aimId == enemy.id ? TgtWStick : 1) * OrdersFactor(ship, enemy) *
           StyleFactor(ship, enemy, consortsOnHer);
}

}  // namespace Korvane::Battle
