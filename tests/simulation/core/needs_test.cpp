/*
 * Checks the goods that ports ask for: which needs arise from day to day, how a delivery fills one
 * and earns fame, how a raid creates urgent ones, and how free traders value them. The first test
 * runs the default world for a hundred days; the others share a fixture with lisboa, goa and one
 * human seat. There a sale through SellPepper lowers the open need, credits the fame to the seller
 * or his owner, and leaves a notice that TakeNotices hands out.
 */
#include "simulation/core/needs.h"

#include "simulation/core/assortment.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/regions.h"
#include "simulation/core/seats.h"
#include "simulation/core/supply_traders.h"
#include "simulation/core/trade.h"
#include "toy_chart.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(DailyNeeds, PortsAskForWhatTheyLackOneOfEachKindAndThenGiveUp) {
    TestWorld world;
    WorldSim& sim = world.sim;
    for (const PortData& port : sim.ports) {
        // The result is dropped: the call is made so that sim.states has an entry for the port
        // when the loop below goes through it.
        State(sim, port);
    }
    for (int day = 0; day < 100; ++day) {
        sim.batchDays = day;
        TickNeeds(sim);
        for (const PortState& state : sim.states) {
            const PortData& port = *state.port;
            std::set<int> kinds;
            for (const PortNeed& need : state.needs) {
                const GoodDef& good = *need.good;
                ASSERT_TRUE(kinds.insert(good.kind).second);
                // On day 10, for example, a need must end between day 11 and day 55, so one that
                // has run out may not linger in the list.
                ASSERT_TRUE(need.qty >= 30 && need.until > day && need.until <= day + 45);
                ASSERT_FALSE(Sells(sim, port, good) || good.BannedIn(port.culture));
                ASSERT_GE(ProducerDist(sim, port, good), 2500);
                // This line and the next are implications: only a port in such a zone needs a
                // maker there, and only an undeveloped port is held to European goods.
                ASSERT_TRUE(!InNoobZone(port.region) || ZoneHasMaker(sim, good));
                ASSERT_TRUE(!Undeveloped(port) || EuroGood(sim, good));
            }
        }
    }
    EXPECT_GT(sim.ledgers.NeedsCreated, 100);
}

class Needs : public testing::Test {
protected:
    static std::vector<PortData> Ports() {
        std::vector ports{ToyPort("lisboa", Iberia, "portuguese", 39000, PortType::Capital),
                          ToyPort("goa", "India", "indian", 9000)};
        ports[0].owner = "portuguese";
        return ports;
    }

    TestWorld world{SimSeed, ToyChart(Ports())};
    WorldSim& sim = world.sim;
    Seat& seat = world.AddHuman();
    const PortData& lisboa = sim.ports[0];
    const PortData& goa = sim.ports[1];

    // The origin decides whether the sale counts: pepper marked as coming from lisboa leaves
    // lisboa's need as it was. A failed ASSERT leaves this helper only, and the calling test goes
    // on.
    void SellPepper(Captain& seller, int units, const char* origin) {
        seller.cargo["pepper"] = units;
        seller.cargoFrom["pepper"] = origin;
        ASSERT_EQ(Sell(sim, seller, "pepper", units), std::nullopt);
    }
};

TEST_F(Needs, DeliveryFromAfarFillsTheNeedAndBringsFame) {
    Captain& player = *seat.captain;
    AddNeed(sim, lisboa, G("pepper"), 250, false);
    SellPepper(player, 50, "lisboa");
    EXPECT_EQ(NeedsText(sim, lisboa), "Pepper ★250  ");
    EXPECT_THAT(world.TakeNotices(seat), IsEmpty());

    const int fame = player.fameTrade;
    // This is 50 more than the need asks for, and the fame is reckoned on the 250 that fill it.
    SellPepper(player, 300, "goa");
    EXPECT_EQ(player.fameTrade - fame, 150);  // 10,000 units x 0.03 x 250 x 2 for a rare good
    EXPECT_EQ(NeedAt(sim, lisboa, G("pepper")), nullptr);
    EXPECT_THAT(world.TakeNotices(seat),
                ElementsAre(testing::StartsWith(
                    "Fame (trade) +150: lisboa received Pepper (from goa) · new rank: ")));
}

TEST_F(Needs, CaravansEarnTheirOwnerAShareOfUrgentFame) {
    Captain& caravan = *world.AddTrader("lisboa");
    caravan.owner = seat.captain;
    AddNeed(sim, lisboa, G("pepper"), 80, true);
    SellPepper(caravan, 25, "goa");
    EXPECT_EQ(caravan.fameTrade, 0);
    // 80 less 25 leaves 55 open, and the exclamation mark shows that the need is urgent.
    EXPECT_EQ(NeedsText(sim, lisboa), "Pepper ★55!  ");
    EXPECT_THAT(
        world.TakeNotices(seat),
        ElementsAre("Fame (trade) +9: caravan: lisboa received Pepper (from goa) · urgent!"));
}

TEST_F(Needs, RaidsSpareCapitalsAndAreNewsOnlyToThoseWhoKnowThePort) {
    Seat& traveller = world.AddHuman();
    traveller.View(goa).known = true;
    // A copy, so that the stocks from before the raid can still be compared once the state has
    // changed.
    const PortState before = State(sim, goa);
    for (int visit = 0; visit < 200; ++visit) {
        RaidPort(sim, lisboa);
    }
    EXPECT_EQ(sim.ledgers.pirateRaids, 0);
    // The visits stop at the first raid, so the stocks are cut just once: silk falls to 0.6 of its
    // amount and salt keeps its own.
    for (int visit = 0; visit < 200 && sim.ledgers.pirateRaids == 0; ++visit) {
        RaidPort(sim, goa);
    }

    EXPECT_EQ(NeedsText(sim, goa), "Weapons ★80!  Iron ★60!  ");
    EXPECT_EQ(State(sim, goa).stock[G("silk")], before.stock[G("silk")] * 0.6f);
    EXPECT_EQ(State(sim, goa).stock[G("salt")], before.stock[G("salt")]);
    EXPECT_THAT(world.TakeNotices(seat), IsEmpty());
    EXPECT_THAT(world.TakeNotices(traveller),
                ElementsAre(testing::StartsWith("Pirates attacked the port goa!")));
    EXPECT_THAT(sim.marks, IsEmpty()) << "nobody is near enough to see it";

    Marker(sim, lisboa.Dock(), {}, 10);
    world.Run(9);
    EXPECT_EQ(sim.marks.size(), 1u);
    world.Run(1);
    EXPECT_THAT(sim.marks, IsEmpty());
}

TEST_F(Needs, EveryTenthFreeTraderValuesThem) {
    Captain& trader = *world.AddTrader("goa");
    AddNeed(sim, lisboa, G("pepper"), 10, false);
    trader.id = "bot21";
    EXPECT_EQ(SupplyBonus(sim, trader, lisboa, G("pepper"), 40), 0);
    trader.id = "bot20";
    // Of the 40 units offered, only the 10 that the need asks for count: 3 x 150 x 10 x 0.5 is
    // 2250.
    EXPECT_EQ(SupplyBonus(sim, trader, lisboa, G("pepper"), 40), 3 * 150 * 10 * 0.5f);
    // The id would still qualify, but a trader with an owner is no longer a free one.
    trader.owner = seat.captain;
    EXPECT_FALSE(IsSupply(trader));
}

}  // namespace
}  // namespace Korvane
