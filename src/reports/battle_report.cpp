/*
 * Builds a host from a numbered scenario, hands it the orders and draws segments until the battle
 * is over. The stream receives the course of the fight, and the returned text is put together
 * afterwards from the finished run and the host's diagnostics.
 */
#include "reports/battle_report.h"

#include "battle/host/battle_host.h"
#include "battle/host/ending.h"
#include "battle/host/scenarios.h"
#include "core/format.h"

#include <ostream>
#include <stdexcept>

namespace Korvane {
namespace {

std::string SideLine(std::string_view name, const Battle::ShipTally& ships) {
    return Format("{0}: {1} ships, {2} afloat, {3} sunk, {4} disabled, {5} escaped\n", name,
                  ships.start, ships.alive, ships.sunk, ships.disabled, ships.escaped);
}

// What an admiral would want to know of his line: how close it fought, how long it drew out and
// where it first lost a ship.
std::string HowItFought(std::string_view name, const Battle::SideDiagnostics& side) {
    // Both the mean distance and the share of time are divided by this count, so a side without
    // samples gets no line. With 30 of 120 samples in the first band the share is 25 %.
    if (side.distN == 0) return "";
    // This asks whether a rank is there, not whether it is nonzero, so a rank of 0 is still
    // reported.
    const std::string lost =
        side.firstLostRank
            ? Format(", first loss at {0:0.##} of the line from the van", *side.firstLostRank)
            : "";
    return Format(
        "{0} fought {1:0} m from the enemy, {2:0} % of the time within 200 m, {3:0} m "
        "from van to rear{4}\n",
        name, side.distSum / side.distN, 100.0 * side.band[0] / side.distN,
        side.sprN > 0 ? side.sprSum / side.sprN : 0.0, lost);
}

}  // namespace

std::string FightScenario(int number, std::uint64_t seed, const std::vector<std::string>& orders,
                          std::ostream& segments) {
    const auto scenario = Battle::MakeScenario(number, seed);
    if (!scenario) throw std::invalid_argument("Unknown scenario.");
    Battle::BattleHost host(scenario->setup);
    for (const std::string& order : orders) {
        // Orders are given before the loop, so a refusal leaves the stream without a segment.
        if (const Refusal refusal = host.Order(order)) throw std::invalid_argument(*refusal);
    }
    while (!host.Over())
        segments << host.NextSegment() << '\n';

    const Battle::BattleRun& run = host.Run();
    return Format("{0}, {1} turns\n{2} {3}\n", scenario->name, run.turn, scenario->objective,
                  scenario->accomplished(run) ? "Accomplished." : "Failed.") +
           SideLine("Ours", Tally(run, Battle::PlayerTeam)) +
           SideLine("Theirs", Tally(run, Battle::EnemyTeam)) +
           HowItFought("Ours", host.Diagnostics()[Battle::PlayerTeam]) +
           HowItFought("Theirs", host.Diagnostics()[Battle::EnemyTeam]);
}

}  // namespace Korvane
