/*
 * Runs the guns of one ship against targets placed around her and judges her by a log of her own
 * volleys. The fixture adds her before the targets, which then carry ids from 1 in the order they
 * are added. TargetsIn empties the log before it runs the clock, while RunFor leaves earlier
 * volleys in it, so the choice between them decides which volley fired[0] is. Tuning and ships
 * carry over from one run to the next within a test.
 */
#include "plain_run.h"

#include <gmock/gmock.h>

namespace Korvane::Battle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FireControl : public PlainRun {
protected:
    struct Fired {
        double t;
        int target;
        int guns;
        bool chain;
    };

    FireControl() {
        tuning.TgtV2 = true;
        run.OnVolley.Connect([this](const VolleyEv& volley) {
            if (volley.shooter == ship.id)
                fired.push_back({volley.t, volley.target, Count(volley.guns), volley.chain});
        });
    }

    // One that stands anything, and does not fire back.
    BMShip& Butt(int team, Pose pose) {
        BMShip& butt = Add(team, pose);
        butt.structure = butt.structMax = butt.crew = butt.crewMax = butt.rigging = butt.rigMax =
            1e6;
        butt.fireMode = FireMode::Hold;
        return butt;
    }

    std::set<int> TargetsIn(double seconds) {
        fired.clear();
        RunFor(seconds);
        std::set<int> targets;
        for (const Fired& volley : fired)
            targets.insert(volley.target);
        return targets;
    }

    BMShip& ship = Add(0, {});  // She heads north.
    std::vector<Fired> fired;
};

TEST_F(FireControl, EachSideEngagesItsOwnEnemyUnlessAFriendIsInTheWay) {
    ship.target = Butt(1, {200}).id;
    Butt(1, {-300});
    // The consort lies 100 m to port. At y = 500 she is well clear of the line to enemy 2 at x =
    // -300; at y = 10 she stands across it and the port guns must hold.
    BMShip& consort = Butt(0, {-100, 500});
    for (const bool scored : {true, false}) {
        tuning.TgtV2 = scored;
        consort.st.y = 500;
        EXPECT_THAT(TargetsIn(15), ElementsAre(1, 2));
        consort.st.y = 10;
        EXPECT_THAT(TargetsIn(15), ElementsAre(1));
    }
    EXPECT_GT(tuning.BlockedSeconds, 0);
    EXPECT_GT(run.Ship(1)->hitsTaken, 0);
    // With SectorFire off the port guns stay silent although their lane is open again: fire goes
    // to ship.target alone.
    tuning.SectorFire = false;
    consort.st.y = 500;
    EXPECT_THAT(TargetsIn(15), ElementsAre(1));
}

TEST_F(FireControl, ThePlayersFocusIsFiredAt) {
    ship.playerFocusId = Butt(1, {400}).id;
    EXPECT_THAT(TargetsIn(15), ElementsAre(1));
    Butt(1, {150});
    EXPECT_THAT(TargetsIn(15), ElementsAre(2)) << "by default it only steers the fleet";
    tuning.TargetManeuverOnly = false;
    EXPECT_THAT(TargetsIn(15), ElementsAre(1));
}

TEST_F(FireControl, ScoresPutSomeEnemiesBeforeANearerOne) {
    Butt(1, {300});
    BMShip& further = Butt(1, {400});
    // Putting this copy back undoes what the previous reason did to the further enemy. It does not
    // restore ship.fireStyle, so the focus case has to stay last.
    const BMShip plain = further;
    const std::pair<const char*, std::function<void()>> reasons[] = {
        {"raked", [&] { further.st.headingDeg = 90; }},
        {"a prize", [&] { further.tgtMerch = true; }},
        {"nearly beaten", [&] { further.structure *= 0.05f; }},
        {"the focus", [&] { further.structure *= 0.9f, ship.fireStyle = FireStyle::Focus; }},
    };
    EXPECT_THAT(TargetsIn(15), ElementsAre(1));
    for (const auto& [reason, arrange] : reasons) {
        further = plain;
        arrange();
        EXPECT_THAT(TargetsIn(15), ElementsAre(2)) << reason;
    }
}

TEST_F(FireControl, AShipThatHasLeftNeitherFiresNorIsFiredAt) {
    BMShip& enemy = Butt(1, {200});
    ship.gone = true;
    EXPECT_THAT(TargetsIn(10), IsEmpty());
    EXPECT_EQ(run.AliveCount(0), 1) << "afloat and manned: the host knows that she has gone";
    std::swap(ship.gone, enemy.gone);
    EXPECT_THAT(TargetsIn(10), IsEmpty());
}

TEST_F(FireControl, ASalvoWaitsForItsGunsAndRangingFiresOneAtATime) {
    Butt(1, {200});
    ship.fireMode = FireMode::Salvo;
    RunFor(5);
    ASSERT_EQ(Count(fired), 1);
    EXPECT_EQ(fired[0].guns, ship.GunsInArc(90));
    EXPECT_GT(ship.smokeUntil, run.time);

    ship.fireMode = FireMode::Ranging;
    // Called here for emptying the log, which keeps the salvo above out of the ranging shots.
    TargetsIn(30);
    ASSERT_GE(Count(fired), 4);
    EXPECT_EQ(fired[2].guns, 1);
    EXPECT_EQ(fired[2].t - fired[1].t, 6);
}

TEST_F(FireControl, GunsChangeToChainOnlyAfterALag) {
    BMShip& enemy = Butt(1, {200});
    ship.fireMode = FireMode::Salvo;
    ship.skGun = 1.2;
    RunFor(5);
    ship.ammoPolicy = AmmoPolicy::ChainInRange;
    // The first salvo is dropped from the log, so front() is a volley fired after the change of
    // policy and still with the old shot.
    TargetsIn(40);
    EXPECT_FALSE(fired.front().chain);
    EXPECT_TRUE(fired.back().chain);
    EXPECT_LT(enemy.rigging, enemy.rigMax - 30);
}

TEST_F(FireControl, LayingAndTirednessSlowTheGuns) {
    Butt(1, {900});
    tuning.AimOn = tuning.AimFirst = tuning.Stamina = tuning.StamKind = true;
    ship.fireMode = FireMode::Salvo;
    RunFor(150);
    EXPECT_GE(fired[0].t, 4);
    // The last interval must exceed the first. The enemy is to starboard, so the idle port battery
    // keeps its full stamina of 1.
    EXPECT_GT(fired.back().t - fired.end()[-2].t, fired[1].t - fired[0].t);
    EXPECT_EQ(ship.batteries[GunKind::Port].stam, 1);
}

}  // namespace
}  // namespace Korvane::Battle
