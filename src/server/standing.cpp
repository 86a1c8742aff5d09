/*
 * Turns the days on which a captain's timers end into what clients show. ReputationLine gives the
 * time left in real seconds, with a row for each nation; GaugesOf gives the share left of each
 * timer's full length, as coins. The end of the ban is not kept on the captain: BanEnd works it
 * out from his attack lock, and BanAttacker copies it to the seat.
 */
#include "server/standing.h"

#include "model/access.h"
#include "navigation/seat.h"
#include "simulation/core/pace.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/attack_rules.h"
#include "simulation/shipping/encounter_results.h"
#include "simulation/shipping/player_attack.h"

namespace Korvane::Server {
namespace {

// Thirty seconds expressed in days, the unit of the timers.
constexpr double BanDays = 30 / DayLenSec;

// By the symbols on the coins.
enum Gauge {
    MayNotAttack = 0,  // swords, struck out
    Protected = 1,     // shield
    Plundered = 3,     // chest
    Outlawed = 4,      // skull
    Banned = 5,        // anchor, struck out
    Fighting = 6,      // swords
    Hunting = 7,       // target
};

double BanEnd(const Captain& captain) {
    // Steps back to the attack and counts the ban from there. Had a lock of 2 days run to day 12,
    // the attack was on day 10, and the ban ends at 10 + BanDays. No lock gives 0.
    return captain.attackLockUntil > 0 ? captain.attackLockUntil - AttackLockDays + BanDays : 0;
}

void Show(Wire::FleetGauges& gauges, Gauge gauge, double share) {
    if (share <= 0) return;
    gauges.mask |= 1 << gauge;
    // Rounded up, so that a coin that shows is never empty; a share above 1 counts as full.
    gauges.p[gauge] = CeilToInt(Min(share, 1) * Wire::FleetGauges::Full);
}

}  // namespace

void BanAttacker(Seat& seat) {
    seat.reputation.bannedUntil = BanEnd(*seat.captain);
}

Wire::Reputation ReputationLine(const WorldSim& sim, const Seat& seat, float timeScale) {
    const Captain& captain = *seat.captain;
    const auto secondsTo = [&](double day) {
        // Half a day of 240 seconds at a time scale of 2 gives 60 real seconds; an end already
        // past gives 0.
        return static_cast<float>(Max(day - Now(sim), 0) * sim.clock.dayLengthSec / timeScale);
    };
    Wire::Reputation line{{.banSeconds = secondsTo(BanEnd(captain)),
                           .pvpSeconds = secondsTo(captain.attackLockUntil)}};
    const auto addRow = [&](const std::string& nation) {
        if (line.rows.contains(nation)) return;
        const float standing = captain.Rep(nation);
        const bool fined = Access::Fined(captain, nation, sim.clock);
        line.rows[nation] = {
            .rep = standing,
            .closed = fined,
            .tradePct = RoundToInt(100 * Access::BuyMul(standing)),
            .why = fined ? Access::Evaluate(captain, nation, sim.clock).value_or("") : ""};
    };
    // Three sources are joined, so a nation without a port, or one with which he has no standing
    // yet, still gets its row.
    addRow(captain.culture);
    for (const PortData& port : sim.ports) {
        addRow(port.culture);
    }
    for (const auto& [nation, standing] : captain.rep) {
        addRow(nation);
    }
    return line;
}

Wire::FleetGauges GaugesOf(const WorldSim& sim, const Captain& captain) {
    const double now = Now(sim);
    Wire::FleetGauges gauges;
    Show(gauges, MayNotAttack, (captain.attackLockUntil - now) / AttackLockDays);
    Show(gauges, Protected, (captain.invulUntil - now) / InvulDays);
    Show(gauges, Plundered, (captain.lootedUntil - now) / LootedProtectDays);
    Show(gauges, Outlawed, (captain.outlawUntil - now) / OutlawDays);
    Show(gauges, Banned, (BanEnd(captain) - now) / BanDays);
    // Not a timer: true counts as a share of 1, a full coin, and false as none.
    Show(gauges, Fighting, captain.inBattle);
    Show(gauges, Hunting, captain.hunter);
    return gauges;
}

}  // namespace Korvane::Server
