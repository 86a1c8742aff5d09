/*
 * Follows a captain's standing with the nations and what it opens or closes to him. Access works
 * on the captain alone, with penalties, gains and recovery, while Reputation adds what the server
 * reports. Two kinds of time are in play: a fine runs out in game days through `clock.totalDays`,
 * while wanted time, recovery and the server's ban run on real time through `real`. The order of
 * calls matters, because recovery is measured from the previous call.
 */
#include "model/access.h"
#include "model/captain.h"
#include "model/game_clock.h"
#include "model/reputation.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

constexpr double Hours = 3600;
constexpr const char* FinedText = "Attack penalty: the port is closed to you";

class Standing : public testing::Test {
protected:
    // The Refusal is false when the port lets the captain in and otherwise compares equal to the
    // reason given.
    Refusal Entry(const char* culture) { return reputation.Entry(captain, culture, clock); }

    // Apply is not given the captain, so a report reaches his standings only through the Refresh
    // that follows.
    void Hear(const ServerRep::Report& report) {
        reputation.server.Apply(report, clock);
        reputation.Refresh(captain, clock);
    }

    ManualClock real;
    // The game clock keeps the address of `real`, so advancing that one also moves the time seen
    // here.
    GameClock clock{.real = &real};
    Captain captain;
    Reputation reputation;
};

TEST_F(Standing, ATierIncludesItsUpperBound) {
    // Each pair stands on either side of a bound: -76 still belongs to the lower tier and -75.9 to
    // the next.
    const std::pair<float, const char*> cases[] = {
        {-76, "Enemy of the nation"}, {-75.9f, "Hated"}, {10, "Neutral"},
        {10.01f, "Favoured"},         {80, "Ally"},      {80.01f, "Hero of the nation"}};
    for (const auto& [standing, name] : cases) {
        EXPECT_EQ(Access::TierName(standing), name);
    }
    EXPECT_FLOAT_EQ(Access::SellMul(-100), 0.875f);
}

TEST_F(Standing, PortsRefuseForAFineThenForReputationThenForDress) {
    // A standing of -50.5, a ten-day fine and the wrong dress all apply at once, and the port
    // names them one at a time. Lifting the fine shows the reputation; -50 exactly is enough for
    // entry and leaves the dress.
    Access::Penalize(captain, "ottoman", 50.5f, 10, clock);
    EXPECT_EQ(Entry("ottoman"), FinedText);
    clock.totalDays += 10;
    EXPECT_EQ(Entry("ottoman"), "Bad reputation with the Ottoman Empire");
    captain.rep["ottoman"] = -50;
    EXPECT_EQ(Entry("ottoman"), "Clothing too European for a Muslim port");
    captain.dress = Dress::Eastern;
    EXPECT_FALSE(Entry("ottoman"));
    EXPECT_FALSE(Entry("indian"));
    EXPECT_EQ(Entry("dutch"), "Appearance too informal for a European port");
}

TEST_F(Standing, AHeavyPenaltyStopsGainsAndRecoveryForARealDay) {
    // The first call only sets the moment from which recovery is counted.
    Access::Recover(captain, clock);
    reputation.Penalize(captain, "french", 39.9f, clock);
    reputation.Penalize(captain, "english", 40, clock);
    EXPECT_FALSE(Access::Wanted(captain, "french", clock));
    // While the captain is wanted a gain is dropped but a loss still counts, so -40 becomes -45. A
    // penalty of 39.9 falls just short of the mark.
    Access::Gain(captain, "english", 10, clock);
    Access::Gain(captain, "english", -5, clock);
    EXPECT_EQ(captain.Rep("english"), -45);

    real.Advance(23 * Hours);
    EXPECT_NEAR(Access::WantedLeftHours(captain, "english", clock), 1, 1e-4f);
    // 26 hours have passed and the first 24 earn nothing. The other two, at a quarter point an
    // hour, give the half point.
    real.Advance(3 * Hours);
    Access::Recover(captain, clock);
    EXPECT_FLOAT_EQ(captain.Rep("english"), -44.5f);
}

TEST_F(Standing, DriftsTowardsNeutralAtThePaceOfItsTier) {
    const struct {
        float before, hours, after;
    } cases[] = {{-60, 100, -45}, {-60, 8, -59}, {-21, 100, -20}, {50, 240, 40},
                 {31, 240, 30},   {0, 240, 0},   {-76, 240, -76}};
    Access::Recover(captain, clock);
    for (const auto& row : cases) {
        captain.rep["spanish"] = row.before;
        real.Advance(row.hours * Hours);
        // One call covers the whole span and must change pace at a tier's bound: from -60 an
        // eighth of a point an hour takes 80 hours to reach -50, then 20 hours at a quarter reach
        // -45. Drift stops at -20 from below and at 30 from above, and at -76 there is none.
        Access::Recover(captain, clock);
        EXPECT_FLOAT_EQ(captain.Rep("spanish"), row.after) << "from " << row.before;
    }
}

TEST_F(Standing, FrequentUpdatesAddUpUntilTheServerTakesOver) {
    captain.rep["spanish"] = -40;
    int refreshes = 0;
    for (int quarterSecond = 0; quarterSecond <= 4 * 720; ++quarterSecond) {
        refreshes += reputation.Update(captain, clock);
        real.Advance(0.25);
    }
    // Of 2881 calls over 720 s, two a second do the work, plus the very first.
    EXPECT_EQ(refreshes, 2 * 720 + 1);
    // 720 s at a quarter point an hour is 0.05. A half second's share is only about nine steps of
    // a float near 40, so rounding must not eat it up.
    EXPECT_NEAR(captain.Rep("spanish"), -39.95f, 0.001f);

    // Even an empty report hands the standings to the server: they stay as they were, and local
    // recovery stops.
    Hear({});
    real.Advance(100 * Hours);
    reputation.Update(captain, clock);
    EXPECT_NEAR(captain.Rep("spanish"), -39.95f, 0.001f);
}

TEST_F(Standing, TheServersBanClosesEveryPortAndAMissingRowLiftsAClosure) {
    Hear({.banSeconds = 30, .rows = {{"english", {-10, true}}, {"french", {25, false}}}});
    real.Advance(0.8);
    // 29.2 s are left and shown as 30, so the count is rounded up and does not reach 0 while the
    // ban lasts.
    EXPECT_EQ(Entry("french"), "You have just attacked: the port will not let you in for 30 s");
    real.Advance(30);
    EXPECT_FALSE(Entry("french"));
    EXPECT_EQ(Entry("english"), FinedText);

    // The report is taken as the full list of closures but not of standings: the missing row
    // reopens the English ports and leaves -10 in place.
    Hear({.rows = {{"french", {25, false}}}});
    EXPECT_FALSE(Entry("english"));
    EXPECT_EQ(captain.Rep("english"), -10);
}

}  // namespace
}  // namespace Korvane
