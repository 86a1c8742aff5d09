/*
 * Folds what a player is shown of his captain into two numbers that can be compared later.
 * GlanceOf covers the few values of every snapshot; ShownOf starts from that number and folds
 * ships, hold, standing, career and caravans on top. Values count in the order they are added, so
 * both sides of a comparison must come from the same sequence. Strings go through std::hash, which
 * promises equal results only within one run of the program, so the numbers are not for keeping on
 * disk.
 */
#include "server/shown.h"

#include "model/access.h"
#include "navigation/seat.h"
#include "server/player.h"
#include "server/standing.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"

#include <bit>

namespace Korvane::Server {
namespace {

// Folds values into one number. A change of any of them changes it, but for a chance that does
// not matter: the worst that it costs is a save put off to the next round.
class Digest {
public:
    // A start other than 0 lets one digest carry on from the value of another.
    explicit Digest(std::uint64_t from = 0) : state(from) {}

    template <class Value>
    Digest& Add(const Value& value) {
        // The bits are taken, not the whole part: a cast to an integer would make 2.25 and 2.75
        // the same.
        if constexpr (std::is_floating_point_v<Value>) {
            Mix(std::bit_cast<std::uint64_t>(static_cast<double>(value)));
        } else if constexpr (std::is_convertible_v<const Value&, std::string_view>) {
            // Text counts by its characters, not by where it lies in memory.
            Mix(std::hash<std::string_view>()(value));
        } else {
            Mix(static_cast<std::uint64_t>(value));
        }
        return *this;
    }

    std::uint64_t Value() const { return state; }

private:
    void Mix(std::uint64_t bits) {
        // The old state goes into the product, which makes the order of values matter. A
        // multiplication carries changes only towards the higher bits, so the shift below brings
        // the upper half back down.
        state = (state ^ bits) * 0x9E3779B97F4A7C15u;
        state ^= state >> 32;
    }

    std::uint64_t state;
};

void AddShips(Digest& digest, const std::vector<ShipPtr>& ships) {
    // The length goes first, so that a ship moved from the fleet to the wrecks, which are folded
    // right after it, does not leave the same run of values.
    digest.Add(ships.size());
    for (const ShipPtr& ship : ships) {
        digest.Add(ship->cls).Add(ship->hull).Add(ship->crew).Add(ship->wrecked);
    }
}

void AddHold(Digest& digest, const Captain& captain) {
    digest.Add(captain.cargo.size());
    for (const auto& [good, units] : captain.cargo) {
        digest.Add(good).Add(units);
    }
}

// His standing, and the fines that close a nation's ports to him.
void AddStanding(Digest& digest, const WorldSim& sim, const Captain& captain) {
    for (const auto& [nation, standing] : captain.rep) {
        digest.Add(nation).Add(standing);
    }
    for (const auto& [nation, until] : captain.fineUntil) {
        // Whether the fine still holds is added, not its end. The digest thus changes when a fine
        // runs out, though nothing in the captain's record does.
        digest.Add(nation).Add(Access::Fined(captain, nation, sim.clock));
    }
}

void AddCareer(Digest& digest, const Captain& captain) {
    digest.Add(captain.debt).Add(captain.dress);
    digest.Add(captain.fameTrade).Add(captain.fameCombat).Add(captain.fameExplore);
    digest.Add(captain.noble).Add(captain.permit).Add(captain.title).Add(captain.titleCrown);
    for (int guild = 0; guild < Captain::GuildCount; ++guild) {
        digest.Add(captain.guildRank[guild]).Add(captain.guildPts[guild]);
    }
    // These collections count by their length alone; what changes inside an entry does not show
    // here.
    digest.Add(captain.visited.size()).Add(captain.jobs.size()).Add(captain.cards.size());
    digest.Add(captain.rumors.size()).Add(captain.quests.size()).Add(captain.quest.has_value());
    digest.Add(captain.captains.size()).Add(captain.officers.size()).Add(captain.manor.size());
    for (const auto& [port, entries] : captain.reserve) {
        digest.Add(port).Add(entries.size());
    }
}

void AddCaravans(Digest& digest, const std::vector<CaptainPtr>& caravans) {
    digest.Add(caravans.size());
    for (const CaptainPtr& caravan : caravans) {
        digest.Add(caravan->dockedPort).Add(caravan->gold).Add(caravan->carProfit);
        digest.Add(caravan->CargoUsed());
        AddShips(digest, caravan->ships);
    }
}

}  // namespace

std::uint64_t GlanceOf(const WorldSim& sim, const Player& player) {
    const Captain& captain = *player.captain;
    Digest digest;
    if (const Seat* seat = player.seat) {
        // No port is folded as -1, which no index equals, so lying in the first port and being at
        // sea stay apart.
        digest.Add(seat->Current ? seat->Current->index : -1);
        digest.Add(seat->Dest ? seat->Dest->index : -1).Add(seat->fleet.Auto());
    } else {
        digest.Add(captain.dockedPort);
    }
    // Only the mask of the gauges is added, that is, which coins show. Their shares shrink as time
    // passes and would change the glance without any event.
    return digest.Add(captain.gold).Add(captain.culture).Add(GaugesOf(sim, captain).mask).Value();
}

Shown ShownOf(const WorldSim& sim, const Player& player, const CaravanIndex& caravans) {
    const Captain& captain = *player.captain;
    const std::uint64_t glance = GlanceOf(sim, player);
    // Starting from the glance makes every change in it a change of the whole as well.
    Digest digest(glance);
    AddShips(digest, captain.ships);
    AddShips(digest, captain.wrecks);
    AddHold(digest, captain);
    AddStanding(digest, sim, captain);
    AddCareer(digest, captain);
    AddCaravans(digest, caravans.Of(captain));
    return {.glance = glance, .whole = digest.Value()};
}

}  // namespace Korvane::Server
