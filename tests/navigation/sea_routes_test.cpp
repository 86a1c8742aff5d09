/*
 * Checks voyage advice over sea lanes: how provisions, waves and closed ports change a plan, and
 * which fallback a voyage from open water ends up with. The fixture loads two hand-made lanes, so
 * that days and distances can be worked out by hand. Advise goes from port to port, while PlanAny
 * starts at any point and names the step that gave its plan. The tests change the fixture's terms
 * as they go, so the order of those changes matters.
 */
#include "navigation/sea_routes.h"

#include "core/scope.h"
#include "navigation/small_sea.h"
#include "navigation/voyage_planner.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Three ports in a row, 1,190 km apart, with no lane past the middle one. Oars make 136 km a day
// whatever the wind, so each lane takes just under nine days.
class ThreePorts : public testing::Test {
protected:
    ThreePorts() {
        LaneFile file;
        // The two lanes are a to b and b to c; nodes are numbered in the order the ports were
        // added.
        for (const int from : {0, 1}) {
            const Course points{chart->lanes.NodePos(from), chart->lanes.NodePos(from + 1)};
            file.edges.push_back({from, from + 1, Nav::PolyKm(points), points});
        }
        chart->lanes.Load(file);
    }

    // The rating at which the voyage's worst waves are that share of what the fleet can take.
    float RatingFor(float ratio) const {
        // A fleet can take waves of 7 * rating + 1.5, which is 7.8 at the fixture's rating of 0.9.
        // A worst ratio of 0.5 would mean waves of 3.9, and asking for 0.95 would then give (3.9 /
        // 0.95 - 1.5) / 7, about 0.37. The 0.9 is written out here, so call this before changing
        // terms.profile.rating.
        const float height = SeaRoutes::Plan(*chart, 0, 2, terms, 99).maxRatio * (0.9f * 7 + 1.5f);
        return (height / ratio - 1.5f) / 7;
    }

    std::shared_ptr<Chart> chart =
        SmallSea().Port("a", 20, 100).Port("b", 139, 100).Port("c", 258, 100).Build();
    VoyageTerms terms{.month = 3, .profile = {.rating = 0.9f, .oared = true}, .provisionDays = 30};
};

TEST_F(ThreePorts, ShortProvisionsForceACallAtAPortThatAllowsIt) {
    const PlanOut straight = SeaRoutes::Advise(*chart, 0, 2, terms);
    EXPECT_THAT(straight.message, StartsWith("C: ~18 days, 0 port call(s), waves up to "));
    EXPECT_EQ(straight.via, "a>b>c");
    EXPECT_EQ(straight.route.size(), 3U);

    // Twelve days cover either lane of 8.8 days but not the 17.5 of both, so the fleet has to call
    // at b.
    terms.provisionDays = 12;
    const PlanOut calling = SeaRoutes::Advise(*chart, 0, 2, terms);
    EXPECT_EQ(calling.calls, 1);
    // A port call costs half a day.
    EXPECT_FLOAT_EQ(calling.days, straight.days + 0.5f);
    // Seven days are left, too few even to reach b.
    EXPECT_TRUE(SeaRoutes::Advise(*chart, 0, 2, terms, 5).refuse) << "five days out already";

    terms.canCall = [](int) { return false; };
    const PlanOut refused = SeaRoutes::Advise(*chart, 0, 2, terms);
    EXPECT_EQ(refused.reason, "provisions");
    EXPECT_THAT(refused.message, HasSubstr(" With provisions for 40 days: 18 d."));
    EXPECT_FALSE(SeaRoutes::Advise(*chart, 0, 1, terms).refuse) << "a closed port can be the goal";
}

TEST_F(ThreePorts, RoughSeasBringAWarningAndThenARefusal) {
    // Both ratings are worked out before the terms change, because RatingFor plans with them.
    const float barely = RatingFor(0.95f);
    const float hopeless = RatingFor(1.1f);
    // Plenty of provisions, so that waves alone can decide.
    terms.provisionDays = 100;

    terms.profile.rating = barely;
    const PlanOut risky = SeaRoutes::Advise(*chart, 0, 2, terms);
    EXPECT_TRUE(risky.risky);
    EXPECT_THAT(risky.warning, StartsWith("DANGEROUS route: waves up to "));

    terms.profile.rating = hopeless;
    const PlanOut refused = SeaRoutes::Advise(*chart, 0, 2, terms);
    EXPECT_EQ(refused.reason, "waves");
    // Month 3 prints as Mar, so months count from 1.
    EXPECT_THAT(refused.message, StartsWith("No safe route in Mar: "));
    EXPECT_TRUE(refused.route.empty());
    // There is no node 7, and the missing lane is reported ahead of the waves.
    EXPECT_EQ(SeaRoutes::Advise(*chart, 0, 7, terms).reason, "no-lane");
}

TEST_F(ThreePorts, VoyageFromTheSeaFallsBackAsProvisionsShorten) {
    const struct {
        GridCell start;
        float provisionDays;
        bool directFirst;
        const char* step;
    } cases[] = {{{60, 110}, 30, true, "1 direct"},
                 {{60, 110}, 30, false, "4 old rule"},
                 {{60, 110}, 14, true, "4 old rule"},
                 {{60, 110}, 8, true, "4 old rule (400 d)"}};
    // Only b may be called at. The direct way to c is about 1,985 km or 14.6 days: enough with 30
    // days, too long with 14, when a call at b helps. With 8 days even the lane from b to c, 8.8
    // days, is too long, which leaves the 400-day step and its warning.
    terms.canCall = [](int node) { return node == 1; };
    for (const auto& [cell, provisionDays, directFirst, step] : cases) {
        // DirectFirst belongs to SeaRoutes as a whole, so each case sets it for its own pass only.
        const ScopedValue order(SeaRoutes::DirectFirst, directFirst);
        terms.provisionDays = provisionDays;
        const Vec2 start = SmallSea::At(cell.x, cell.y);
        const auto chosen = SeaRoutes::PlanAny(*chart, {start, 2, terms});

        EXPECT_EQ(chosen.step, step);
        EXPECT_EQ(chosen.plan.value().route.front(), start);
        EXPECT_EQ(chosen.plan->route.back(), chart->lanes.NodePos(2));
        EXPECT_FLOAT_EQ(chosen.plan->km, Nav::PolyKm(chosen.plan->route));
        EXPECT_EQ(chosen.plan->warning.starts_with("Not enough provisions"), provisionDays == 8);
    }
}

// The lane's advice from the hub is only the end of the voyage.
TEST_F(ThreePorts, VoyageByTheNearestLanesCountsTheSailToTheLane) {
    const ScopedValue order(SeaRoutes::DirectFirst, false);
    const Vec2 start = SmallSea::At(60, 130);
    const auto chosen = SeaRoutes::PlanAny(*chart, {start, 2, terms});
    // The sum below holds for this step alone, so another step ends the test here.
    ASSERT_EQ(chosen.step, "4 old rule");
    const PlanOut& plan = chosen.plan.value();
    const PlanOut fromTheHub = SeaRoutes::Advise(*chart, 1, 2, terms);
    // 300 km to the lane at 0.8 of 136 km a day, a quarter more for the way round, and then 79
    // of the lane's 119 cells to B.
    const float approachDays = 300 * 1.25f / (136 * 0.8f) + fromTheHub.days * 79 / 119;
    // That is about 3.4 + 5.8 days to reach b and 8.8 from there, 18 in all.
    EXPECT_NEAR(plan.days, fromTheHub.days + approachDays, 0.05f);
    EXPECT_THAT(plan.message, StartsWith("C: ~18 days, 0 port call(s)"));
    EXPECT_EQ(plan.route.front(), start);
}

TEST(VoyagePlanner, DoesNotTakeALaneAcrossAnIsthmusToBeNear) {
    const auto chart = SmallSea()
                           .Fill({150, 0}, {152, 170})
                           .Port("west", 147, 10)
                           .Port("east", 155, 10)
                           .BuildWithLanes();
    const VoyageTerms terms{.profile = {.rating = 0.9f, .oared = true}, .provisionDays = 60};
    const PlanOut plan =
        SeaRoutes::PlanAny(*chart, {chart->lanes.NodePos(0), 1, terms}).plan.value();

    // The ports are 80 km apart, under a day's sail, but the way round the wall is some 3,200 km,
    // or over 23 days.
    EXPECT_GT(plan.days, 20);
    EXPECT_TRUE(StaysAtSea(chart->grid, plan.route));
}

TEST(SeaRoutes, ProfileKeyRoundsFleetsTogether) {
    // The rating goes to the nearest 0.05 and the second number to one decimal, while 45 and 50
    // days both come down to 40.
    EXPECT_EQ(SeaRoutes::ProfileKey({0.73f, 1.04f, false, false}, 45), "0.75s1.0d40");
    EXPECT_EQ(SeaRoutes::ProfileKey({0.22f, 1.26f, true, true}, 50), "0.20o1.3d40");
}

}  // namespace
}  // namespace Korvane
