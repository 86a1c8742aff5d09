/*
 * Asks ShipyardLockInfo about one ship class at one port and compares the lock it returns, or its
 * absence, with what the player should read. Two helpers pick the port and the class by their
 * traits from the test world and the catalogue, so most cases name no ids. Where the wording
 * depends on the port's level, ForceLevel is set to 1 before the question is asked.
 */
#include "ui/game/ships/yard_lock.h"
#include "core/scope.h"
#include "model/port_data.h"
#include "model/ship_classes.h"
#include "simulation/core/port_state.h"
#include "simulation/core/shipyard_stock.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Korvane::GameUI {
namespace {

// An empty owner marks a neutral port. The result refers into sim.ports, so the world must outlive
// it.
const PortData& PortOfType(const WorldSim& sim, PortType type, bool owned) {
    for (const PortData& port : sim.ports) {
        if (port.type == type && owned == !port.owner.empty()) return port;
    }
    throw std::runtime_error("The chart has no such port.");
}

// Flagships are passed over because their lock has a reason of its own, as the row for tier 0
// shows.
const ShipClass& ClassOfTier(int tier) {
    for (const ShipClass& shipClass : Eco::Ships()) {
        if (shipClass.shipTier == tier && YardFlagshipOwner(shipClass.id).empty()) {
            return shipClass;
        }
    }
    throw std::runtime_error("The catalogue has no such tier.");
}

struct LockCase {
    int tier;  // 0 for a nation's flagship
    std::string_view shortWhy;
    // True where a higher level of this same port would do, false where the reason names a city or
    // a capital.
    bool unlockableHere;
};

// A village at the first level builds only the first tier.
constexpr LockCase VillageCases[] = {
    {2, "Locked · Port Lv.2", true},       {3, "Locked · Port Lv.3", true},
    {4, "Locked · City / Capital", false}, {5, "Locked · Capital only", false},
    {0, "Locked · Capital Lv.3", false},
};

class YardLockOfAVillage : public testing::TestWithParam<LockCase> {
protected:
    TestWorld world;
    const ScopedValue<int> level{ForceLevel, 1};
};

TEST_P(YardLockOfAVillage, SaysWhatWouldUnlockTheClass) {
    const LockCase& c = GetParam();
    const PortData& village = PortOfType(world.sim, PortType::Village, true);
    const ShipClass& shipClass = c.tier > 0 ? ClassOfTier(c.tier) : *Eco::Ship("galeao_pt");
    // The empty PortState has nothing in its yard, so no class escapes the lock by being on sale.
    const auto lock = ShipyardLockInfo(world.sim, village, PortState{}, shipClass);
    ASSERT_TRUE(lock) << shipClass.id;
    EXPECT_EQ(lock->shortWhy, c.shortWhy);
    EXPECT_EQ(lock->unlockableHere, c.unlockableHere);
    EXPECT_FALSE(lock->detailWhy.empty());
}

INSTANTIATE_TEST_SUITE_P(Tiers, YardLockOfAVillage, testing::ValuesIn(VillageCases));

TEST(YardLock, NoneForAClassOnSaleOrOnlyForALook) {
    TestWorld world;
    const PortData& village = PortOfType(world.sim, PortType::Village, true);
    PortState state;
    state.yard = {"sloop"};
    EXPECT_FALSE(ShipyardLockInfo(world.sim, village, state, *Eco::Ship("sloop")));
    // She is not in the yard's stock either, so here the missing lock comes from her class.
    EXPECT_FALSE(ShipyardLockInfo(world.sim, village, state, *Eco::Ship("frigate_early")));
}

TEST(YardLock, ANeutralVillageCannotReachTheThirdLevel) {
    TestWorld world;
    const ScopedValue level(ForceLevel, 1);
    const PortData& village = PortOfType(world.sim, PortType::Village, false);
    const auto lock = ShipyardLockInfo(world.sim, village, PortState{}, ClassOfTier(3));
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->detailWhy,
              "Requires Port Development Level 3 (currently L1).\nNeutral villages and cities cap "
              "at Port Lv.2 (only a nation-held port or Capital reaches Lv.3).");
}

}  // namespace
}  // namespace Korvane::GameUI
