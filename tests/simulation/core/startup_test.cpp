#include "simulation/core/startup.h"

#include "core/scope.h"
#include "model/career.h"
#include "simulation/core/base_prices.h"
#include "simulation/core/human_state.h"
#include "simulation/core/lane_prices.h"
#include "simulation/core/seats.h"
#include "simulation/core/tick.h"
#include "simulation/shipping/port_search.h"
#include "toy_chart.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

TEST(Start, NewCaptainsHaveGoldAndThreeShipsInTheirCapitalKnowingItsWatersAndShareNoId) {
    TestWorld world;
    std::set<std::string> ids;
    for (const std::string_view nation : Career::Crowns) {
        Seat& seat = world.AddHuman(nation);
        const Captain& captain = *seat.captain;
        EXPECT_EQ(captain.gold, 6000);
        EXPECT_EQ(captain.ships.size(), 3u);
        EXPECT_EQ(captain.MaxShips(), 3);
        ASSERT_NE(seat.Current, nullptr);
        EXPECT_EQ(seat.Current->type, PortType::Capital);
        EXPECT_EQ(seat.Current->owner, nation);
        EXPECT_EQ(captain.dockedPort, seat.Current->id);
        EXPECT_TRUE(HumanOf(seat).nationChosen);
        for (const PortData& port : world.sim.ports) {
            EXPECT_TRUE(port.region != seat.Current->region || seat.View(port).known) << port.id;
        }
        ids.insert({captain.id, captain.captains[0]->id, captain.captains[1]->id});
    }
    EXPECT_EQ(ids.size(), 3 * Career::Crowns.size());
}

TEST(Start, TakesAnOwnPortElseTheCapitalElseRefuses) {
    TestWorld world;
    Seat& seat = SeatPlayer(world.sim);
    for (const char* nation : {"martian", ""}) {
        EXPECT_NE(StartAs(world.sim, seat, nation, "calicut", "Zed"), std::nullopt);
    }
    EXPECT_FALSE(HumanOf(seat).nationChosen);
    EXPECT_EQ(seat.captain->name, "You");

    EXPECT_EQ(StartAs(world.sim, seat, "portuguese", "goa", " Ana Reis ", true), std::nullopt);
    EXPECT_EQ(seat.Current->id, "goa");
    EXPECT_EQ(seat.captain->name, "Ana Reis");

    EXPECT_EQ(StartAs(world.sim, seat, "english", "goa", "  ", true), std::nullopt);
    EXPECT_EQ(seat.Current->id, "londres");
    EXPECT_THAT(seat.captain->name, testing::MatchesRegex("(Anne|Elizabeth|Mary|Grace|Alice) .+"));
}

TEST(Start, WorldWaitsForLanesWhenPricesNeedThem) {
    const ScopedValue lanePrices(LanePrice, PriceDistance::LaneByEndRisk);
    const auto chart =
        ToyChart({ToyPort("a", Iberia, "spanish", 0), ToyPort("b", Iberia, "spanish", 100)});
    TestWorld world(SimSeed, chart);
    Init(world.sim);
    Update(world.sim, 1);
    EXPECT_FALSE(world.sim.inited);
    EXPECT_EQ(LaneKm(world.sim, world.PortOf("a"), world.PortOf("b")), -1);

    chart->lanes.Load(
        {.edges = {{0, 1, 120, {world.PortOf("a").Dock(), world.PortOf("b").Dock()}}}});
    Update(world.sim, 1);
    EXPECT_TRUE(world.sim.inited);
    EXPECT_EQ(LaneKm(world.sim, world.PortOf("a"), world.PortOf("b")), 120);
}

TEST(Start, MirrorKeepsItsFewFleetsInPortAndListsOnlyTheTraders) {
    TestWorld world;
    WorldSim& sim = world.sim;
    sim.online = true;
    Init(sim);
    world.RunDays(1);
    std::size_t listed = 0;
    for (const PortData& port : sim.ports) {
        listed += DockedAt(sim, port.id).size();
    }
    const auto count = [&](bool Captain::*kind) {
        return std::ranges::count_if(sim.Captains, [&](const CaptainPtr& c) { return (*c).*kind; });
    };
    EXPECT_EQ(count(&Captain::isPirate), sim.pirateCount);
    EXPECT_EQ(count(&Captain::isNavy), std::ssize(OwnedCapitals(sim)));
    EXPECT_EQ(listed + count(&Captain::isPirate) + count(&Captain::isNavy), sim.Captains.size());
    EXPECT_THAT(listed, testing::AllOf(testing::Gt(0), testing::Lt(30)));
    EXPECT_TRUE(std::ranges::none_of(sim.Captains,
                                     [](const CaptainPtr& c) { return c->dockedPort.empty(); }));
}

TEST(Seats, CaptainLeavesAndComesBackWhereHeLayAndIsNeverListedTwice) {
    TestWorld world;
    WorldSim& sim = world.sim;
    const CaptainPtr captain = world.AddHuman("french").captain;
    RemoveSeat(sim, *SeatOf(sim, *captain));
    EXPECT_EQ(SeatOf(sim, *captain), nullptr);

    const Seat& back = AddSeat(sim, captain);
    world.Run(1);
    EXPECT_EQ(back.Current, CapitalOf(sim, "french"));
    EXPECT_THAT(DockedAt(sim, captain->dockedPort), testing::ElementsAre(captain));

    RemoveSeat(sim, back);
    world.Run(1);
    EXPECT_THAT(sim.Captains, testing::Not(testing::Contains(captain)));
}

TEST(PortState, IsMadeOnceAndTheSameForTheSameSeed) {
    TestWorld world;
    TestWorld twin;
    TestWorld other(7);
    const PortData& lisboa = world.PortOf("lisboa");
    const PortState& state = State(world.sim, lisboa);
    for (const PortData& port : world.sim.ports) {
        State(world.sim, port);
    }
    EXPECT_EQ(&State(world.sim, lisboa), &state);
    EXPECT_EQ(state.recruits.size(), 5u);
    EXPECT_TRUE(State(twin.sim, lisboa).stock == state.stock);
    EXPECT_FALSE(State(other.sim, lisboa).stock == state.stock);
}

}  // namespace
}  // namespace Korvane
