/*
 * Checks the record of money paid in at a port: how it is shared among nations, how a flag is held
 * and lost as the money fades, and how the books are turned into bytes and read back. The
 * fixture's tests share a world of one port and move its clock by hand; the file tests need only
 * books built in place.
 */
#include "simulation/core/inflation.h"

#include "simulation/core/funds.h"
#include "simulation/core/inflation_file.h"
#include "toy_chart.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

using namespace std::string_literals;

class Inflation : public testing::Test {
protected:
    // Members are initialised in the order they are declared, and the three below reach into this
    // world, so it must stay first.
    TestWorld world{SimSeed, ToyChart({ToyPort("goa", "India", "indian", 0)})};
    WorldSim& sim = world.sim;
    const PortData& goa = sim.ports[0];
    Captain& trader = *world.AddTrader("goa");
};

TEST_F(Inflation, PaymentsCountForThePayersOrHisOwnersNation) {
    const auto owner = std::make_shared<Captain>();
    owner->culture = "english";
    PortFund(sim, trader, goa, 10'000);
    trader.owner = owner;
    PortFund(sim, trader, goa, 30'000);
    PortFund(sim, trader, goa, -5);

    const std::vector<InflShare> shares = InflShares(sim, goa);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].nation, "english");
    // 30,000 of 40,000 is exactly 75 percent, so the payment of -5 has counted for nothing.
    EXPECT_DOUBLE_EQ(shares[0].percent, 75);
    EXPECT_EQ(PortFundTop(sim, 3), "goa=400 | min 400");
}

TEST_F(Inflation, FlagHoldsForItsTermAndFallsOnceTheMoneyHasFaded) {
    Infl(sim, trader, goa, 2 * InflThreshold);
    EXPECT_EQ(InflSummary(sim),
              "portTotal median 20000000 max 20000000 threshold 10000000; flips 1 "
              "renew 0 lost 0; portuguese:flags1/20000000");
    sim.clock.totalDays += InflFlagDays - 1;
    InflUpdate(sim);
    EXPECT_TRUE(sim.inflation.flagOf.contains("goa"));
    sim.clock.totalDays += 1;
    InflUpdate(sim);
    EXPECT_TRUE(sim.inflation.flagOf.empty());
    EXPECT_EQ(sim.inflation.FlagLost, 1);
}

TEST_F(Inflation, OldMoneyFadesEvenWhereSomeonePaysEveryFewHours) {
    sim.clock.totalDays = 1;
    Infl(sim, trader, goa, InflThreshold);
    // Payments of zero every quarter of a day, 4 x InflWindowDays of them, span one whole window.
    // They add no money but touch the account each time, and the many small fadings must still
    // leave 1/e of the sum.
    for (int payment = 0; payment < 4 * InflWindowDays; ++payment) {
        sim.clock.totalDays += 0.25;
        Infl(sim, trader, goa, 0);
    }
    EXPECT_NEAR(sim.inflation.accounts["goa"].infl["portuguese"], InflThreshold / std::exp(1.0),
                InflThreshold * 1e-4);
}

InflationBooks SampleBooks() {
    return {.accounts = {{"goa", {1.5, {{"english", 300}, {std::string(200, 'x'), 100}}}}},
            .flagOf = {{"goa", {"english", 4321.5}}}};
}

TEST(InflationFile, HasItsLayoutAndReadsBack) {
    // Two four-byte counts, low byte first, say no accounts and one flag; each text follows its
    // length, and the last eight bytes are the double 2. The s suffix keeps the zero bytes from
    // ending the literal.
    EXPECT_EQ(InflWrite({.flagOf = {{"a", {"bc", 2}}}}),
              "\0\0\0\0\1\0\0\0\1a\2bc\0\0\0\0\0\0\0\x40"s);

    // The stale entry must be gone afterwards, which shows that reading replaces the books and
    // does not merge into them.
    InflationBooks books{.flagOf = {{"stale", {}}}};
    ASSERT_EQ(InflRead(books, InflWrite(SampleBooks())), std::nullopt);
    EXPECT_EQ(books.accounts, SampleBooks().accounts);
    EXPECT_EQ(books.flagOf, SampleBooks().flagOf);
}

TEST(InflationFile, DamagedDataIsRefusedAndLosesNothing) {
    const std::string sound = InflWrite(SampleBooks());
    std::vector<std::string> damaged = {
        "\xff\xff\xff\x7f" + sound.substr(4),          // too many ports
        "\xff\xff\xff\xff\0\0\0\0"s,                   // a negative count
        sound.substr(0, 4) + std::string(40, '\xff'),  // an endless text length
        InflWrite({.flagOf = {{"goa", {"english", NotSet}}}}),
    };
    for (std::size_t length = 0; length < sound.size(); ++length) {
        damaged.push_back(sound.substr(0, length));
    }
    for (const std::string& bytes : damaged) {
        InflationBooks books = SampleBooks();
        EXPECT_NE(InflRead(books, bytes), std::nullopt);
        EXPECT_EQ(InflWrite(books), sound);
    }
}

}  // namespace
}  // namespace Korvane
