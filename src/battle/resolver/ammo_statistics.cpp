/*
 * Gathers shot use into one set of running totals and prints them as a line of averages.
 * RecordAmmoUse adds a battle by comparing, ship by ship, the loadout's shot with what the
 * fighting copy has left. AmmoStat only reads the totals, and nothing here resets them.
 */
#include "battle/resolver/ammo_statistics.h"

#include "battle/resolver/battle_sim.h"
#include "core/format.h"

#include <algorithm>
#include <numeric>

namespace Korvane::BattleBridge {

namespace {

struct Totals {
    int BotRefills = 0;
    int AmmoBattles = 0;
    std::int64_t AmmoTurns = 0;
    int AmmoShips = 0;  // that carried guns and shot
    int AmmoFired = 0;  // of those, the ships that fired
    double AmmoFracSum = 0;
    double AmmoFracMax = 0;
    double AmmoPerGunSum = 0;
} totals;

int Sum(const auto& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// Gives 0 before anything is counted, so the line can be printed at any time.
double Mean(double sum, int count) {
    return count < 1 ? 0 : sum / count;
}

void AmmoRecord(const Battle::BShip& ship) {
    const int carried = ship.arm->AmmoTotal();
    const int guns = Sum(ship.guns);
    if (carried < 1 || guns < 1) {
        return;
    }
    ++totals.AmmoShips;
    // The difference holds only until the remaining shot is written back to the loadout.
    const double fired = carried - Sum(ship.ammo);
    if (fired < 1) {
        return;
    }
    // Ships that held their fire stay out of the averages. With 100 shots carried, 80 left and 10
    // guns, the ship adds 0.2 and 2 shots per gun.
    ++totals.AmmoFired;
    totals.AmmoFracSum += fired / carried;
    totals.AmmoFracMax = std::max(totals.AmmoFracMax, fired / carried);
    totals.AmmoPerGunSum += fired / guns;
}

}  // namespace

void RecordAmmoUse(const Battle::BattleSim& sim) {
    for (const auto& fleet : sim.fleets) {
        std::ranges::for_each(fleet->ships, AmmoRecord);
    }
    ++totals.AmmoBattles;
    totals.AmmoTurns += sim.turn;
}

void RecordBotRefill() {
    ++totals.BotRefills;
}

std::string AmmoStat() {
    return Format(
        "botRefills {0} battles {1} avgTurns {2:0.0} ships {3} fired {4} avgFrac {5:0.00} "
        "maxFrac {6:0.00} shotsPerGun {7:0.0}",
        totals.BotRefills, totals.AmmoBattles,
        Mean(static_cast<double>(totals.AmmoTurns), totals.AmmoBattles), totals.AmmoShips,
        totals.AmmoFired, Mean(totals.AmmoFracSum, totals.AmmoFired), totals.AmmoFracMax,
        Mean(totals.AmmoPerGunSum, totals.AmmoFired));
}

}  // namespace Korvane::BattleBridge
