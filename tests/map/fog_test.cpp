/*
 * Checks what a player has seen of the map: kept per account offline, taken from the server
 * online, and set aside while a replay runs. Fog is shared static state, so the fixture unloads it
 * before each test and afterwards switches off online play and the account source.
 */
#include "map/fleets/fog.h"

#include "navigation/fog_grid.h"
#include "online/remote.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// Far more than Sight apart, so that seeing one can never reveal the other.
constexpr Vec2 Here{19000, 13700};
constexpr Vec2 There{5000, 9000};
constexpr float Sight = 160;

std::string PayloadOf(Vec2 seen) {
    FogGrid grid;
    grid.Reveal(seen, Sight);
    return grid.Encode();
}

class FogOfWar : public testing::Test {
    void SetUp() override { Fog::Unload(); }
    void TearDown() override {
        Remote::On = false;
        Fog::AccountId.Disconnect();
    }

    TempProfile profile;
};

TEST_F(FogOfWar, IsKeptOfflineForEachAccount) {
    const auto signIn = [](std::string account, Vec2 position) {
        Fog::Unload();
        Fog::AccountId.Connect([=] { return account; });
        Fog::Tick(position, Sight);
    };
    signIn("ana", Here);
    signIn("rui", There);
    EXPECT_FALSE(Fog::Seen(Here));
    // Ana's second visit looks only at There, so Here can come only from her kept fog.
    signIn("ana", There);
    EXPECT_TRUE(Fog::Seen(Here));
}

TEST_F(FogOfWar, OnlineIsTheServersLastSoundCopy) {
    Remote::On = true;
    Fog::ApplyRemote(PayloadOf(There));
    Fog::Tick(Here, Sight);
    // Neither text may replace the good copy: one is not base64, the other is, but holds no sound
    // grid.
    Fog::ApplyRemote("not base64!");
    Fog::ApplyRemote("////////");
    EXPECT_TRUE(Fog::Seen(There));
    EXPECT_FALSE(Fog::Seen(Here));
}

TEST_F(FogOfWar, GoingOnlineDropsWhatWasSeenOffline) {
    Fog::Tick(Here, Sight);
    Remote::On = true;
    Fog::Tick(There, Sight);
    EXPECT_FALSE(Fog::Seen(Here));
    EXPECT_FALSE(Fog::Seen(There));
    Fog::ApplyRemote(PayloadOf(There));
    Fog::Tick(There, Sight);
    EXPECT_TRUE(Fog::Seen(There));
}

TEST_F(FogOfWar, ComesBackAfterAReplay) {
    Fog::Tick(Here, Sight);
    const std::string live = Fog::SnapshotB64();
    Fog::LpBegin(PayloadOf(There));
    // A second begin must not store the replay's fog over the live one.
    Fog::LpBegin(PayloadOf(There));
    Fog::LpStep(There + Vec2(1000, 0), Sight);
    Fog::ApplyRemote(PayloadOf(Here));
    EXPECT_FALSE(Fog::Seen(Here));
    EXPECT_TRUE(Fog::Seen(There + Vec2(1000, 0)));
    Fog::LpEnd();
    EXPECT_EQ(Fog::SnapshotB64(), live);
}

}  // namespace
}  // namespace Korvane
