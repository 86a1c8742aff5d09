/*
 * Keeps two measures of weariness: fatigue, which TireOrRest moves once a turn, and stam, which
 * StaminaStep moves by the second. Effort reads the one that the Stamina switch selects, and its
 * answer lengthens reloads and widens the spread. TireOrRest relies on the marks that firing has
 * left on the ship during the turn, so it must run before they are cleared.
 */
#include "battle/engine/fire/stamina.h"

#include "battle/engine/battle_time.h"
#include "battle/engine/formulas.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double SalvoFatigueMul = 0.6;  // A turn of salvoes, against one of firing at will.
constexpr double FreshTurns = 2;
constexpr double FatigueF = 0.1;
constexpr double FatigueFloor = 0.5;

// Firing for StaminaFireS takes a crew down to StaminaThr, below which it slows.
constexpr double StaminaFireS = 90;
constexpr double StaminaThr = 0.2;
constexpr double StaminaFloor = 0.5;
constexpr double StaminaRecS = 30;
constexpr double StaminaHoldS = 10;  // After its last shot, before a crew can rest.
constexpr double StaminaNovDrain = 1.5;
constexpr double StaminaNovRec = 0.5;
constexpr double StamBusyRef = 0.8;  // With this share of guns loading, no one is idle.
constexpr double StamIdleRec = 0.4;
constexpr double StandRec = 2;

// The share of those guns that are being loaded; none if she has no such guns.
std::optional<double> Busy(const BMShip& ship, GunKind kind) {
    double guns = 0;
    double loading = 0;
    for (const GunMount& mount : ship.mounts) {
        if (mount.kind != kind) continue;
        ++guns;
        loading += !mount.Ready();
    }
    return guns > 0 ? std::optional(loading / guns) : std::nullopt;
}

// Starts from the rate of rest and, within StaminaHoldS of the last shot, replaces it by a mix of
// drain and idle recovery.
void Work(const BMShip& ship, Battery& crews, double busy, double time, double dt) {
    BattleTime& tuning = *ship.tuning;
    const double care = SkillNorm(ship.Med());
    const bool standing = tuning.LineAI && ship.st.speed < BattleTime::StandV;
    // A full recovery takes 30 s at a care of 1 and 60 s at 0, or half that when she stands still.
    double change = std::lerp(StaminaNovRec, 1.0, care) / StaminaRecS * (standing ? StandRec : 1);
    if (time - crews.lastFire <= StaminaHoldS) {
        const double spent = tuning.StaminaLo > 0 ? tuning.StaminaLo : StaminaThr;
        // At a care of 1 this takes a busy crew from 1 to 0.2 in 90 s; at 0, in 60 s.
        const double drain = std::lerp(StaminaNovDrain, 1.0, care) * (1 - spent) / StaminaFireS;
        // With 40% of the guns loading, half the crew counts as working. The other half rests at
        // StaminaIdleRec's reduced rate below.
        const double working = tuning.StamGun ? Min(busy / StamBusyRef, 1) : 1;
        change = change * (1 - working) * StamIdleRec - drain * working;
        if (tuning.StamKind || tuning.StamGun) {
            tuning.StamBSum += busy;
            ++tuning.StamBN;
        }
    }
    crews.stam = Clamp01(crews.stam + change * dt);
}

double StaminaEff(const BattleTime& tuning, double stam) {
    if (stam >= StaminaThr) return 1;
    // With StaminaLo at 0, a stam of 0.1 is halfway down and gives an effort of 0.75. The tiny
    // divisor guards against a StaminaLo as high as the threshold.
    const double left = Max(stam - tuning.StaminaLo, 0) / Max(StaminaThr - tuning.StaminaLo, 1e-6);
    return std::lerp(StaminaFloor, 1.0, left);
}

}  // namespace

void TireOrRest(BMShip& ship) {
    const double strain = ship.atWillThisTurn ? 1 : SalvoFatigueMul;
    // An idle turn takes off a whole point, while a turn of salvoes adds only 0.6, so alternating
    // the two never builds up fatigue.
    ship.fireTurns = Max(ship.fireTurns + (ship.firedThisTurn ? 1 : -1), 0);
    ship.fatigue = Max(ship.fatigue + (ship.firedThisTurn ? strain : -1), 0);
}

void StaminaStep(BMShip& ship, double time, double dt) {
    if (!ship.tuning->StamKind) {
        // An empty optional sorts below any value, so a ship with guns on one side alone is judged
        // by that side.
        const auto busier = std::max(Busy(ship, GunKind::Port), Busy(ship, GunKind::Starboard));
        Work(ship, ship.wholeShip, busier.value_or(0), time, dt);
        ship.stam = ship.wholeShip.stam;
        return;
    }
    ship.stam = 1;
    for (const GunKind kind : GunKinds) {
        if (const auto busy = Busy(ship, kind)) Work(ship, ship.batteries[kind], *busy, time, dt);
        // The ship's own figure is that of her weakest battery; Effort reads the batteries
        // directly in this mode.
        ship.stam = Min(ship.stam, ship.batteries[kind].stam);
    }
}

double Effort(const BMShip& ship, GunKind kind) {
    const BattleTime& tuning = *ship.tuning;
    // The first two points cost nothing: a fatigue of 5 gives 0.7, and from 7 on it stays at a
    // half.
    if (!tuning.Stamina) return Max(FatigueFloor, 1 - FatigueF * Max(ship.fatigue - FreshTurns, 0));
    return StaminaEff(tuning, tuning.StamKind ? ship.batteries[kind].stam : ship.stam);
}

}  // namespace Korvane::Battle
