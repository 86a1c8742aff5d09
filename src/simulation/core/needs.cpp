/*
 * Keeps each port's list of needs and turns deliveries into fame. TickNeeds clears closed needs
 * and lets ConsiderNeed raise at most one for each kind that has none left, while RaidPort puts in
 * urgent ones through AddNeed. A sale reaches Fulfil, which looks up the need, checks that the
 * cargo came from another port, lowers the wanted quantity and passes the fame to the seller or
 * his owner. Ledger counters are kept along the way.
 */
#include "simulation/core/needs.h"

#include "core/format.h"
#include "model/career.h"
#include "navigation/seat.h"
#include "simulation/core/distance.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/experience.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/port_size.h"
#include "simulation/core/regions.h"
#include "simulation/core/supply_traders.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

namespace {

constexpr float UnownedNeedProb = 0.08f;
constexpr float NearbyMaker = 2500;  // map units within which a port supplies itself
constexpr float NeedShare = 0.35f;   // of the equilibrium stock
constexpr int LeastNeed = 30;
constexpr double ShortestNeedDays = 20;
constexpr double LongestNeedDays = 45;
constexpr double AddedNeedDays = 12;

constexpr double RaidChance = 0.08;
constexpr float LeftAfterRaid = 0.6f;
constexpr Color RaidColor{1, 0.2f, 0.1f};
constexpr float RaidMarkSeconds = 14;

// For each unit carried 1000 map units, by the good's tier.
constexpr std::array<float, 3> FameRate = {0.075f, 0.05f, 0.03f};

// A template so that one search serves both const and mutable lists. Goods are compared by
// address, so the caller must pass the catalogue's own GoodDef, not a copy. The result points into
// the list and dangles once needs are added or erased.
template <class Needs>
auto* OpenNeed(Needs& needs, const GoodDef& good, double day) {
    const auto found = std::ranges::find_if(
        needs, [&](const PortNeed& need) { return need.good == &good && need.IsOpenOn(day); });
    return found == needs.end() ? nullptr : &*found;
}

const GoodDef& PickGood(Random& random, int kind) {
    std::vector<const GoodDef*> goods;
    for (const GoodDef& good : Eco::Goods()) {
        if (good.kind == kind) {
            goods.push_back(&good);
        }
    }
    return *random.Pick(goods);
}

// Rejects goods that the port bans, sells itself or has a maker of within NearbyMaker. Undeveloped
// ports ask only for goods that pass EuroGood, and with NeedZoneOnly set a starting region asks
// only for goods with a maker in the zone.
bool CouldNeed(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    const Listing& listing = sim.tables->Of(port, good);
    if (listing.banned || listing.sells || listing.producerDist < NearbyMaker) {
        return false;
    }
    if (Undeveloped(port) && !EuroGood(sim, good)) {
        return false;
    }
    return !(NeedZoneOnly && InNoobZone(port.region) && !ZoneHasMaker(sim, good));
}

// The chance is drawn first, then one good is picked. If that good is unsuitable there is no
// second pick, so needs arise less often than the bare probability suggests and the kind waits for
// the next tick.
void ConsiderNeed(WorldSim& sim, PortState& state, int kind) {
    const PortData& port = *state.port;
    if (!sim.rnd.Chance(IsOwnPort(port) ? OwnNeedProb : UnownedNeedProb)) {
        return;
    }
    const GoodDef& good = PickGood(sim.rnd, kind);
    if (!CouldNeed(sim, port, good)) {
        return;
    }
    // An equilibrium of 200 asks for 70 units; one of 60 would give 21 and is lifted to LeastNeed,
    // 30.
    const int qty = Max(LeastNeed, RoundToInt(Equil(sim, port, good) * NeedShare));
    // A draw of 0.5 lets the need stand for 32.5 days.
    const double days = std::lerp(ShortestNeedDays, LongestNeedDays, sim.rnd.NextDouble());
    state.needs.push_back({.good = &good, .until = Days(sim) + days, .qty = qty, .qty0 = qty});

    sim.ledgers.NeedsCreated += 1;
    sim.ledgers.NeedReqUnits += qty;
    sim.ledgers.NeedAsked[PortClass(port)] += qty;
}

// Where the seller bought the good, if that was another port.
const PortData* ForeignOrigin(WorldSim& sim, const Captain& seller, const PortData& port,
                              const GoodDef& good) {
    // The port's own id is the fallback, so cargo with no recorded origin is treated like cargo
    // bought here and earns nothing.
    const std::string originId = ValueOr(seller.cargoFrom, good.id, port.id);
    if (originId == port.id) {
        ++sim.ledgers.FfNoFrom;
        return nullptr;
    }
    const PortData* origin = Port(sim, originId);
    if (!origin) {
        ++sim.ledgers.FfNoPort;
    }
    return origin;
}

// Units are counted by port class, as in NeedAsked, but AddNeed adds nothing to NeedAsked. The two
// totals therefore need not balance. LedNeedDeliv counts deliveries, not units.
void RecordDelivery(Ledgers& ledgers, const Captain& seller, const PortData& port,
                    const GoodDef& good, int delivered) {
    ledgers.NeedDone[PortClass(port)] += delivered;
    if (IsSupply(seller)) {
        ledgers.SupplyDeliv[PortClass(port)] += delivered;
    }
    if (Led(seller)) {
        ledgers.LedNeedUnits[LedT(seller)][good.kind] += delivered;
        ledgers.LedNeedDeliv[LedT(seller)] += 1;
    }
}

// Fame grows with distance, tier rate and quantity, and doubles with each kind: factors 1, 2 and
// 4. Twenty units of a tier 0, kind 1 good carried 4000 map units give 4 * 0.075 * 20 * 2 = 12.
// Short or small deliveries can round to 0.
int DeliveryFame(const GoodDef& good, float distance, int delivered) {
    const auto rarity = static_cast<float>(1 << good.kind);
    return RoundToInt(distance / 1000 * FameRate[good.tier] * static_cast<float>(delivered) *
                      rarity);
}

// A caravan's owner gets a share of the fame in its place.
void AwardFame(WorldSim& sim, Captain& seller, int fame, const std::string& why) {
    // A seller whose owner is unset or no longer exists keeps the whole fame himself.
    if (const CaptainPtr owner = seller.owner.lock()) {
        // At least 1, so that rounding a small share never leaves the owner with nothing.
        const int share = Max(1, RoundToInt(static_cast<float>(fame) * Career::CaravanFameMul));
        AddFame(sim, *owner, FameKind::Trade, share, "caravan: " + why);
    } else {
        AddFame(sim, seller, FameKind::Trade, fame, why);
    }
}

}  // namespace

// Goes through State, so asking about an unused port creates its state; the const overload needs a
// state that already exists.
PortNeed* NeedAt(WorldSim& sim, const PortData& port, const GoodDef& good) {
    return OpenNeed(State(sim, port).needs, good, Days(sim));
}

const PortNeed* NeedAt(const WorldSim& sim, const PortState& state, const GoodDef& good) {
    return OpenNeed(state.needs, good, Days(sim));
}

void TickNeeds(WorldSim& sim) {
    for (PortState& state : sim.states) {
        // Closed needs must go first, because the test below looks only at a need's presence: a
        // filled or lapsed one left in the list would block its kind.
        std::erase_if(state.needs, [&](const PortNeed& need) { return !need.IsOpenOn(Days(sim)); });
        for (int kind = 0; kind < KindCount; ++kind) {
            const auto isOfKind = [&](const PortNeed& need) { return need.good->kind == kind; };
            if (std::ranges::none_of(state.needs, isOfKind)) {
                ConsiderNeed(sim, state, kind);
            }
        }
    }
}

// The new need starts afresh with `qty` as both the wanted and the original amount and lapses
// after AddedNeedDays. Pointers got from NeedAt for this port are invalid afterwards.
void AddNeed(WorldSim& sim, const PortData& port, const GoodDef& good, int qty, bool urgent) {
    std::vector<PortNeed>& needs = State(sim, port).needs;
    std::erase_if(needs, [&](const PortNeed& need) { return need.good == &good; });
    needs.push_back({&good, Days(sim) + AddedNeedDays, qty, urgent, qty});
}

void RaidPort(WorldSim& sim, const PortData& port) {
    // Capitals are ruled out before the chance is drawn, so they use up no random number.
    if (IsCapital(port) || !sim.rnd.Chance(RaidChance)) {
        return;
    }
    PortState& state = State(sim, port);
    for (const GoodDef& good : Eco::Goods()) {
        // Staples are spared; of every other good 60 percent is left, so a stock of 100 falls to
        // 60.
        if (good.tier != GoodDef::Staple) {
            state.stock[good] *= LeftAfterRaid;
        }
    }
    AddNeed(sim, port, *Eco::Good("weapons"), 80, true);
    AddNeed(sim, port, *Eco::Good("iron"), 60, true);
    ++sim.ledgers.pirateRaids;

    Marker(sim, port.Dock(), RaidColor, RaidMarkSeconds);
    for (const auto& seat : sim.seats) {
        // Only players whose view already knows the port hear of the raid.
        if (seat->View(port).known) {
            seat->Say("Pirates attacked the port " + port.name +
                      "! Weapons and iron are urgently needed: fame for bringing them is doubled.");
        }
    }
}

// Sales of nothing and sales without an open need share one counter. Cargo without a foreign
// origin leaves the need untouched.
void Fulfil(WorldSim& sim, Captain& seller, const PortData& port, const GoodDef& good, int sold) {
    ++sim.ledgers.FfCalls;
    PortNeed* need = NeedAt(sim, port, good);
    if (sold <= 0 || !need) {
        ++sim.ledgers.FfNoNeed;
        return;
    }
    const PortData* origin = ForeignOrigin(sim, seller, port, good);
    if (!origin) {
        return;
    }
    // Units beyond the need earn no fame: selling 50 into a need for 30 counts as 30.
    const int delivered = Min(sold, need->qty);
    // At 0 the need is closed but stays in the list until it is next cleaned, so `need` can still
    // be read below.
    need->qty -= delivered;
    RecordDelivery(sim.ledgers, seller, port, good, delivered);

    const int fame = DeliveryFame(good, DockDist(*origin, port), delivered);
    // The delivery has already lowered the need and entered the ledgers, even when it is too small
    // for fame.
    if (fame < 1) {
        return;
    }
    if (IsFreeBot(seller)) {
        // Counted before the doubling for urgency and before any caravan share.
        sim.ledgers.botFame += fame;
    }
    const std::string why = port.name + " received " + good.name + " (from " + origin->name + ")";
    if (need->urgent) {
        AwardFame(sim, seller, 2 * fame, why + " · urgent!");
    } else {
        AwardFame(sim, seller, fame, why);
    }
}

std::string NeedsText(WorldSim& sim, const PortData& port) {
    std::string text;
    for (const PortNeed& need : State(sim, port).needs) {
        if (need.IsOpenOn(Days(sim))) {
            text += Format("{0} ★{1}{2}  ", need.good->name, need.qty, need.urgent ? "!" : "");
        }
    }
    return text;
}

}  // namespace Korvane
