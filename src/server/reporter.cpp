#include "server/reporter.h"

#include "navigation/seat.h"
#include "server/caravan_report.h"
#include "server/heavy_weather.h"
#include "server/pace.h"
#include "server/port_growth.h"
#include "server/quest_report.h"
#include "server/roster.h"
#include "server/shown.h"
#include "server/standing.h"
#include "server/state_block.h"
#include "server/voyage_lines.h"
#include "server/weather.h"
#include "simulation/core/held_prices.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "simulation/player/tavern.h"

#include <algorithm>

namespace Korvane::Server {
namespace {

constexpr int StepsPerSnapshot = StepsPerSecond / 4;
constexpr int StepsPerBlock = 5 * StepsPerSecond;

// Adds a line that is also sent by itself, and remembers that the client has it.
template <class Record>
void AddAndNote(Wire::Block& block, Client& client, const Record& record) {
    block.AddLine(client.lastLines[Record::Key] = Wire::Write(record));
}

}  // namespace

void Reporter::Plan(const Roster& roster, std::int64_t step, const CaravanIndex& caravans) {
    for (const auto& [id, player] : roster.All()) {
        if (player->client) PlanFor(*player, step, caravans);
    }
}

void Reporter::PlanFor(Player& player, std::int64_t step, const CaravanIndex& caravans) {
    Client& client = *player.client;
    const auto isHisTurn = [&](int period) { return (step + player.id) % period == 0; };
    const bool isNew = client.snapshots == 0;
    const bool hasMoved = std::exchange(client.dock, player.seat->Current) != player.seat->Current;
    Client::Due& due = client.due;
    due.snapshot = isNew || isHisTurn(StepsPerSnapshot);
    due.block = step >= client.stateDue || hasMoved || (client.hasNews && due.snapshot);
    due.second = isNew || isHisTurn(StepsPerSecond);
    if (due.block && player.seat->Current) RollCandidates(player, *player.seat->Current);
    // Most steps show him nothing but his motion, and cost only the glance.
    if (player.unsaved) return;
    if (due.block) {
        player.unsaved = ShownOf(sim, player, caravans) != player.saved;
    } else if (due.snapshot) {
        player.unsaved = GlanceOf(sim, player) != player.saved.glance;
    }
}

// The tavern rolls a candidate the first time that he is shown, which draws on the world's random
// numbers and ids. So it is done here, on the world's thread and before the save, and the block
// only reads them; and a new one is saved with the step that shows it.
void Reporter::RollCandidates(Player& player, const PortData& port) {
    const std::size_t before = player.captain->tavCand.size();
    for (int specialty = 0; specialty < Count(Skills::Specs); ++specialty) {
        (void)Candidate(sim, *player.captain, port, specialty);
    }
    if (player.captain->tavCand.size() != before) player.unsaved = true;
}

// Every captain in a port is shown its mid prices and trends, and a trend moves on when it is read.
// So those of the markets that this step shows are worked out once, here on the world's thread,
// and the players' threads only read them.
std::vector<const PortData*> Reporter::MarketsShown(const std::vector<Player*>& told) {
    std::vector<const PortData*> markets;
    for (const Player* player : told) {
        const Client::Due& due = player->client->due;
        if (player->seat->Current && (due.block || due.second))
            markets.push_back(player->seat->Current);
    }
    // In the ports' order: the first look at a twin port makes its state, which draws on the
    // world's random numbers.
    std::ranges::sort(markets, {}, &PortData::index);
    return markets;
}

void Reporter::Report(const Roster& roster, std::int64_t step, const CaravanIndex& caravans) {
    if (step % StepsPerSecond == 0 || levelsLine.empty()) {
        levelsLine = Wire::Write(LevelsLine(sim));
        flagsLine = Wire::Write(FlagsLine(sim));
        diplomacy.Look(sim);
        diplomacyLine = Wire::Write(diplomacy.Line());
    }
    sightings.List(sim, roster);
    sightings.WriteRows(sim, writers);
    std::vector<Player*> told;
    for (const auto& [id, player] : roster.All()) {
        if (player->client) told.push_back(player.get());
    }
    const PriceHold prices(sim, MarketsShown(told));
    writers.ForEach(Count(told), [&](int index) { ReportTo(*told[index], step, caravans); });
}

void Reporter::ReportTo(Player& player, std::int64_t step, const CaravanIndex& caravans) {
    Client& client = *player.client;
    const Client::Due due = std::exchange(client.due, {});
    if (due.second) SendSurroundings(player);
    if (due.block) {
        SendFullBlock(player, caravans);
        client.stateDue = step + StepsPerBlock;
    } else if (due.second) {
        SendChangedLines(player);
    }
    if (due.snapshot) SendSnapshot(player);
}

void Reporter::SendSurroundings(Player& player) {
    player.SendIfChanged(Wire::FogOfWar{player.fog.Encoded()});
    player.SendIfChanged(Wire::PortLevels::Key, levelsLine);
    player.SendIfChanged(Wire::PortFlags::Key, flagsLine);
    player.SendIfChanged(Wire::Diplomacy::Key, diplomacyLine);
    const std::pair tiles(weather.FieldStep(), Weather::TileIndexAt(player.seat->fleet.Position()));
    if (std::exchange(player.client->weatherTiles, tiles) != tiles) {
        player.Send(Wire::WeatherTiles{tiles.first, weather.TilesAround(tiles.second)});
    }
}

void Reporter::SendChangedLines(Player& player) {
    Seat& seat = *player.seat;
    player.SendIfChanged(WeatherLine(weather, player));
    player.SendIfChanged(Wire::Storms{weather.StormsKnownAt(seat.fleet.Position())});
    if (seat.Current) {
        player.SendIfChanged(MarketLine(sim, *player.captain, *seat.Current));
    } else {
        player.SendIfChanged(SpeedLine(seat));
    }
}

void Reporter::SendFullBlock(Player& player, const CaravanIndex& caravans) {
    Seat& seat = *player.seat;
    Client& client = *player.client;
    client.hasNews = false;
    player.SendIfChanged(ReputationLine(sim, seat, timeScale));
    player.SendIfChanged(CaptainsLine(*player.captain));
    player.SendIfChanged(CaravansLine(sim, *player.captain, caravans.Of(*player.captain)));

    Wire::Block block = StateBlock(sim, player);
    if (seat.Current) AddAndNote(block, client, MarketLine(sim, *player.captain, *seat.Current));
    AddAndNote(block, client, WeatherLine(weather, player));
    AddAndNote(block, client, Wire::Storms{weather.StormsKnownAt(seat.fleet.Position())});
    AddAndNote(block, client, SightingLine(seat));
    MoveLogbookInto(block, seat);
    if (const auto warning = WarningLine(sim, weather, player)) block.Add(*warning);
    client.send(block.Text());
    // The client drops speed factors that have grown old, changed or not.
    client.lastLines.erase(Wire::SpeedFactors::Key);
}

void Reporter::SendSnapshot(Player& player) {
    const Seat& seat = *player.seat;
    const Wire::Snapshot snapshot{.seq = ++player.client->snapshots,
                                  .day = Now(sim),
                                  .date = sim.clock.DateText(),
                                  .status = StatusOf(seat)};
    std::vector<const std::string*> contacts;
    Wire::Coins coins;
    const auto addCoins = [&coins](const Wire::FleetGauges& gauges) {
        if (gauges.mask != 0) coins.fleets.push_back(gauges);
    };
    if (!seat.Current) {
        addCoins(GaugesOf(sim, *player.captain));
        for (const Sightings::FleetAtSea* fleet : sightings.SeenBy(*player.captain)) {
            contacts.push_back(&fleet->text);
            addCoins(fleet->gauges);
        }
    }
    if (Course route = seat.fleet.RouteAhead(); route != player.client->route) {
        player.Send(Wire::Route{route});
        player.client->route = std::move(route);
    }
    if (player.client) player.client->send(snapshot.Write(contacts));
    player.SendIfChanged(coins);
    player.SendIfChanged(SightingLine(*player.seat));
}

}  // namespace Korvane::Server
