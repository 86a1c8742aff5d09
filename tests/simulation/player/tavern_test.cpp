/*
 * Checks what the tavern offers a player: candidates, paid refreshes, sailors, and treats that
 * bring rumours and errands. The tests run on the shared affairs world and compare the refusal a
 * call returns with Done or with the text the player would read. They move sim.clock by hand,
 * because offers, prices and deadlines depend on the day.
 */
#include "simulation/player/tavern.h"
#include "affairs_test_world.h"
#include "model/career.h"
#include "navigation/ports.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/manor.h"
#include "simulation/player/rumors.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <tuple>

namespace Korvane {

namespace {

class Tavern : public AffairsTest {
protected:
    const PortData& lisboa = PortOf("lisboa");
};

TEST_F(Tavern, ACandidateWaitsUntilHiredAndThenNobodyComesThatDayUnlessPaidFor) {
    // The candidate outlasts the day he was first seen: three days later the hire still lodges
    // this very Person, compared by pointer.
    const PersonPtr first = Candidate(sim, me, lisboa, 2);
    sim.clock.totalDays += 3;
    ASSERT_EQ(HireCandidate(sim, me, 2), Done);
    EXPECT_THAT(me.manor, testing::ElementsAre(first));
    EXPECT_THAT(first->sk.MaxCap(), testing::AnyOfArray(Skills::SpecLevels));
    EXPECT_EQ(HireCandidate(sim, me, 2), "There is nobody suitable in the tavern today.");

    ASSERT_EQ(RefreshCandidate(sim, me, 2), Done);
    // A second refresh on the same day costs 2000 after 1000 for the first, and a new day brings
    // the cost back to 1000.
    ASSERT_EQ(RefreshCandidate(sim, me, 2), Done);
    EXPECT_EQ(me.gold, Fortune - first->price - 1000 - 2000);
    EXPECT_EQ(HireCandidate(sim, me, 2), Done);
    sim.clock.totalDays += 1;
    EXPECT_EQ(RefreshCost(sim, me, lisboa), 1000);
    EXPECT_TRUE(Candidate(sim, me, lisboa, 2));
}

TEST_F(Tavern, AFullManorTakesOfficersButNoCaptains) {
    while (TotalCaptains(sim, me) < Career::ManorCap(me)) {
        Lodge(NextId(sim, "lodger"), 10);
    }
    auto& recruits = State(sim, lisboa).recruits;
    recruits = {std::make_shared<Person>(Person{.id = "a", .kind = "captain"}),
                std::make_shared<Person>(Person{.id = "b", .kind = "officer"})};
    EXPECT_EQ(HirePerson(sim, me, "a"), "The manor is overcrowded: captains 6/6. Raise your rank.");
    ASSERT_EQ(HirePerson(sim, me, "b"), Done);
    EXPECT_EQ(Count(me.officers), 1);
    EXPECT_EQ(HirePerson(sim, me, "b"), "This man has already left.");
}

TEST_F(Tavern, SailorsAreHiredAsFarAsPortAndPurseAllow) {
    me.ships[0]->crew = 0;
    // At 8 gold a head, 100 gold pays for 12 men and leaves 4. With more gold the next hire takes
    // the 8 whole men out of the 8.5 left, and the remaining half counts as nobody.
    State(sim, lisboa).sailors = 20.5f;
    me.gold = 100;
    EXPECT_TRUE(HireSailors(sim, me, -5));
    ASSERT_EQ(HireSailors(sim, me, 50), Done);
    EXPECT_EQ(std::tuple(me.ships[0]->crew, me.gold), std::tuple(12, 4));
    me.gold = 1000;
    ASSERT_EQ(HireSailors(sim, me, 50), Done);
    EXPECT_EQ(me.ships[0]->crew, 20);
    EXPECT_EQ(HireSailors(sim, me, 50), "There are no free sailors in the port.");
}

TEST_F(Tavern, ADailyTreatBringsAnErrandThatIsPaidOnArrivalWithTheGoods) {
    for (int day = 0; day < 8; ++day, ++sim.clock.totalDays) {
        ASSERT_EQ(Treat(sim, me), Done);
        ASSERT_THAT(*Treat(sim, me), testing::StartsWith("You have already treated"));
    }
    EXPECT_EQ(Count(me.rumors), MaxRumors);
    const int offer =
        static_cast<int>(std::ranges::find(me.rumors, false, &Rumor::taken) - me.rumors.begin());
    ASSERT_EQ(AcceptQuest(sim, me, offer), Done);
    EXPECT_EQ(AcceptQuest(sim, me, offer), "Commission unavailable.");

    // Copied, because the paid errand leaves me.quests and the copy is pushed back later for the
    // expiry case.
    const Quest errand = me.quests.at(0);
    const auto arriveWith = [&](int units) {
        me.cargo[errand.good] = units;
        Ports::Leave(seat);
        TestWorld::Run(1);
        Ports::Enter(seat, PortOf(errand.to));
        TestWorld::Run(1);
    };
    const int gold = me.gold;
    // One unit short pays nothing and keeps the errand open; the full quantity pays the reward and
    // empties the hold.
    arriveWith(errand.qty - 1);
    EXPECT_EQ(Count(me.quests), 1);
    arriveWith(errand.qty);
    EXPECT_EQ(me.gold, gold + errand.reward);
    EXPECT_TRUE(me.quests.empty() && me.cargo.empty());

    me.quests.push_back(errand);
    sim.clock.totalDays = errand.deadline + 1;
    arriveWith(errand.qty);
    EXPECT_TRUE(Heard("Commission expired"));
    EXPECT_EQ(me.gold, gold + errand.reward);
}

}  // namespace

}  // namespace Korvane
