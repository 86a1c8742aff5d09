/*
 * Lists the ports where a captain could sell or buy a good, with prices blurred by his skill and
 * the age of his news, and sells him tips on the best of them. SendIntel first notes the prices of
 * the port he lies in, then has IntelOf filter the ports, build a row for each through Query, and
 * sort and cut the list. BuyTips only takes the gold and records the day; the marks appear when
 * IntelOf next runs. The player's profile carries the quotes and tips between calls.
 */
#include "server/trade_intel.h"

#include "core/maths.h"
#include "model/access.h"
#include "model/capacities.h"
#include "model/goods.h"
#include "navigation/seat.h"
#include "server/player.h"
#include "simulation/core/assortment.h"
#include "simulation/core/pace.h"
#include "simulation/core/prices.h"
#include "simulation/core/trade.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/legs.h"

#include <algorithm>

namespace Korvane::Server {
namespace {

constexpr std::size_t MostRows = 150;
// How far off his guess may be, as a share of the price: by his haggling, and by the age of the
// news, which he never has for a port whose prices he has not seen.
constexpr float WidestGuess = 0.3f;
// For each whole game day, not calendar day.
constexpr float GuessGrowthPerDay = 0.01f;
constexpr float UnseenGuess = 0.45f;
constexpr float WildestGuess = 0.5f;
// Below this a captain cannot judge the prices of a port that he has never seen.
constexpr float LeastHaggling = 0.2f;
// Calendar days: a shorter leg counts as this long, so that a port next door does not top the
// list for a few coins.
constexpr float ShortestLegDays = 0.5f * SeaDaysPerGameDay;

// Legs are reckoned from this port. At sea that is the last port he lay in, if it is still found,
// and only failing that the one nearest to him.
const PortData* Origin(const WorldSim& sim, const Player& player) {
    if (player.seat && player.seat->Current) return player.seat->Current;
    if (const PortData* last = Port(sim, player.seatRecord.lastPort)) return last;
    return sim.zones.NearestPort(player.captain->pos);
}

// The ports that would take his cargo: those that export it buy none from a captain.
bool Wants(WorldSim& sim, const PortData& port, const GoodDef& good) {
    return HasPrices(sim, port) && !NotBoughtHere(sim, port, good) && CanSell(sim, port, good);
}

bool Offers(WorldSim& sim, const PortData& port, const GoodDef& good) {
    // Less than one whole unit in stock counts as none.
    return HasPrices(sim, port) && Sells(sim, port, good) && State(sim, port).stock[good] >= 1;
}

// Made for one request, as it holds references to the world, the player and the good. The last two
// members are worked out by methods that read `player`, `good`, `buyers` and `here`, so they must
// stay declared after those.
struct Query {
    WorldSim& sim;
    const Player& player;
    const GoodDef& good;
    bool buyers;
    const PortData* here;
    Legs legs;
    int reference;  // what the good costs him, or fetches, where he is
    double units;

    Query(WorldSim& world, const Player& who, const GoodDef& what, bool wanted,
          const PortData& origin)
        : sim(world),
          player(who),
          good(what),
          buyers(wanted),
          here(who.seat ? who.seat->Current : nullptr),
          legs(world, *who.captain, origin),
          reference(ReferencePrice()),
          units(Units()) {}

    // With cargo aboard, a sale is measured against the average he paid. Otherwise the price in
    // the port where he lies serves: what he would pay there when seeking buyers, what he would
    // get there when seeking sellers. Zero means there is nothing to compare with, and Row then
    // works out no profit.
    int ReferencePrice() const {
        const Captain& captain = *player.captain;
        if (buyers && captain.Cargo(good.id) > 0)
            return RoundToInt(ValueOr(player.profile.avgCost, good.id));
        if (!here) return 0;
        return buyers ? (Offers(sim, *here, good) ? BuyPrice(sim, captain, *here, good) : 0)
                      : (Wants(sim, *here, good) ? SellPrice(sim, captain, *here, good) : 0);
    }

    // When he seeks buyers for cargo he holds, that cargo is the amount; in all other cases it is
    // the free room in his hold, and never below zero.
    double Units() const {
        const Captain& captain = *player.captain;
        const double held = captain.Cargo(good.id);
        return buyers && held > 0 ? held : Max(Hold(captain) - captain.CargoUsed(), 0);
    }

    Wire::IntelEntry Row(const PortData& port) const {
        const Captain& captain = *player.captain;
        Wire::IntelEntry row{.port = port.id, .name = port.name};
        const int price =
            buyers ? SellPrice(sim, captain, port, good) : BuyPrice(sim, captain, port, good);
        const double* seen = Find(player.profile.quoted, port.id);
        const double gameDaysOld = seen ? Max(Now(sim) - *seen, 0) : 0;
        // The card speaks of the days of the calendar, as the port cards and the log do.
        row.age = FloorToInt(gameDaysOld * SeaDaysPerGameDay);
        const float haggling = captain.skills[Skill::Haggling];
        if (&port == here) {
            row.lo = row.hi = price;
        } else if (!seen && haggling < LeastHaggling) {
            // Marks a price that he cannot even guess at.
            row.lo = row.hi = -1;
        } else {
            // With a haggling of 0.5 and news 20 game days old the guess is 0.15 + 0.2 = 0.35, so
            // a price of 100 shows as about 65 to 135. Age is cut to whole days, so the range
            // widens once a day.
            const float guess = seen ? Min(WidestGuess * (1 - haggling) +
                                               GuessGrowthPerDay * FloorToInt(gameDaysOld),
                                           WildestGuess)
                                     : UnseenGuess * (1 - haggling);
            row.lo = FloorToInt(float(price) * (1 - guess));
            row.hi = CeilToInt(float(price) * (1 + guess));
        }
        row.days = &port == here ? 0 : legs.Days(port) * SeaDaysPerGameDay;
        row.trend = PriceTrend(sim, port, good);
        if (reference > 0 && &port != here) {
            const int gain = buyers ? price - reference : reference - price;
            // Gain a calendar day: bought at 40, sold at 60, 100 units over a leg of 20 days make
            // 2000 / 20 = 100, provided that the leg is not below ShortestLegDays. A losing trade
            // comes out negative.
            row.profit = RoundToInt(double(gain) * units / Max(row.days, ShortestLegDays));
        }
        // A Refusal with a value is the reason he is barred. The port stays in the list to show
        // it, but MarkTips passes it over.
        if (const Refusal closed = Access::Evaluate(captain, port.culture, sim.clock)) {
            row.open = false;
            row.reason = *closed;
        }
        return row;
    }
};

bool HasTipsToday(const WorldSim& sim, const Player& player, std::string_view good) {
    const int* day = Find(player.profile.tipsDay, std::string(good));
    // Tips last until the game day turns, not for a full day: bought at 12.9, they are gone at
    // 13.0.
    return day && *day == FloorToInt(Now(sim));
}

void MarkTips(std::vector<Wire::IntelEntry>& rows) {
    // Only pointers are sorted, so the rows keep their order. They point into `rows`, which must
    // not grow or shrink meanwhile.
    std::vector<Wire::IntelEntry*> open;
    for (Wire::IntelEntry& row : rows) {
        if (row.open) open.push_back(&row);
    }
    // Fewer open ports than TippedPorts are all marked.
    const auto best = open.begin() + Min(Count(open), TippedPorts);
    std::partial_sort(open.begin(), best, open.end(), [](const auto* a, const auto* b) {
        return a->profit != b->profit ? a->profit > b->profit : a->hi > b->hi;
    });
    for (auto row = open.begin(); row != best; ++row)
        (*row)->tip = true;
}

}  // namespace

Wire::Intel IntelOf(WorldSim& sim, const Player& player, const GoodDef& good, std::string_view mode,
                    std::string_view region) {
    const bool buyers = mode != Wire::Intel::Sell;
    Wire::Intel line{.good = good.id,
                     .mode = std::string(buyers ? Wire::Intel::Buy : Wire::Intel::Sell),
                     .tipCost = TipCost};
    const PortData* origin = Origin(sim, player);
    if (!origin) return line;
    const Query query(sim, player, good, buyers, *origin);
    // By reference, since Query tells the port he lies in by its address; a copy would never
    // match.
    for (const PortData& port : sim.ports) {
        // A named region takes in all its ports, known to him or not. Without one, only those
        // known to his seat count, so a player without a seat gets an empty list.
        const bool asked =
            region.empty() ? player.seat && player.seat->View(port).known : port.region == region;
        if (!asked) continue;
        if (buyers ? !Wants(sim, port, good) : !Offers(sim, port, good)) continue;
        line.entries.push_back(query.Row(port));
    }
    // The best deal first: the highest price paid, or the lowest asked.
    std::stable_sort(line.entries.begin(), line.entries.end(), [&](const auto& a, const auto& b) {
        return buyers ? a.hi > b.hi : a.lo < b.lo;
    });
    if (line.entries.size() > MostRows) line.entries.resize(MostRows);
    // Tips belong to the list of buyers among the ports he knows. They are chosen after the cut,
    // so a marked port is always one that is sent.
    if (buyers && region.empty()) {
        if (HasTipsToday(sim, player, good.id)) {
            MarkTips(line.entries);
        } else {
            line.canTip = player.captain->gold >= TipCost;
        }
    }
    return line;
}

Refusal SendIntel(WorldSim& sim, Player& player, std::string_view good, std::string_view mode,
                  std::string_view region) {
    const GoodDef* def = Eco::Good(good);
    if (!def) return "No such good.";
    // Must come before IntelOf, or the port he lies in would show the age of an earlier visit.
    NoteQuote(sim, player);
    player.Send(IntelOf(sim, player, *def, mode, region));
    return std::nullopt;
}

Refusal BuyTips(WorldSim& sim, Player& player, std::string_view good) {
    if (!Eco::Good(good)) return "No such good.";
    // Every refusal comes before the gold is taken, so a refused purchase changes nothing and a
    // second one on the same day costs nothing.
    if (HasTipsToday(sim, player, good)) return "You have today's tips for that good.";
    Captain& captain = *player.captain;
    if (captain.gold < TipCost) return "Not enough gold.";
    captain.gold -= TipCost;
    player.profile.tipsDay[std::string(good)] = FloorToInt(Now(sim));
    return std::nullopt;
}

// Does nothing while he is out of port. In port, the new time replaces that of his last visit, and
// Row counts the age of his news from it.
void NoteQuote(const WorldSim& sim, Player& player) {
    if (player.seat && player.seat->Current) {
        player.profile.quoted[player.seat->Current->id] = Now(sim);
    }
}

}  // namespace Korvane::Server
