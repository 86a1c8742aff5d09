#include "reports/battle_report.h"

#include "battle/host/battle_host.h"
#include "battle/host/ending.h"
#include "battle/host/scenarios.h"
#include "core/format.h"

#include <ostream>

namespace Korvane {
namespace {

std::string SideLine(std::string_view name, const Battle::ShipTally& ships) {
    return Format("{0}: {1} ships, {2} afloat, {3} sunk, {4} disabled, {5} escaped\n", name,
                  ships.start, ships.alive, ships.sunk, ships.disabled, ships.escaped);
}

}  // namespace

std::string FightScenario(int number, std::uint64_t seed, const std::vector<std::string>& orders,
                          std::ostream& segments) {
    const auto scenario = Battle::MakeScenario(number, seed);
    if (!scenario) throw std::invalid_argument("Unknown scenario.");
    Battle::BattleHost host(scenario->setup);
    for (const std::string& order : orders) {
        if (const Refusal refusal = host.Order(order)) throw std::invalid_argument(*refusal);
    }
    while (!host.Over())
        segments << host.NextSegment() << '\n';

    const Battle::BattleRun& run = host.Run();
    return Format("{0}, {1} turns\n{2} {3}\n", scenario->name, run.turn, scenario->objective,
                  scenario->accomplished(run) ? "Accomplished." : "Failed.") +
           SideLine("Ours", Tally(run, Battle::PlayerTeam)) +
           SideLine("Theirs", Tally(run, Battle::EnemyTeam));
}

}  // namespace Korvane
