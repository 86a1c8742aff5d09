/*
 * Tests what a volley does once it lands: loss of structure, rigging and crew, then the wider
 * effects on masts, side sections, fire and morale. The volleys are reports filled in by hand, so
 * no ball is aimed and the losses can be stated exactly. Apply lands one at once, LandFlight and
 * FlushFlight take them from the queue, and RunFor lets time pass for fires and panic. Optional
 * rules are switched on in the tuning by the tests that need them.
 */
#include "battle/engine/damage/damage.h"

#include "battle/engine/ship_condition.h"
#include "plain_run.h"

namespace Korvane::Battle {
namespace {

class Damage : public PlainRun {
protected:
    // Builds the report of a volley whose balls all struck one part. The log of single hits stays
    // empty, so a test that depends on where a ball struck must add its own record.
    Pending Volley(const std::string& part, int hits, int pierced, bool chain = false) {
        Pending volley{.shooter = &shooter, .target = &target, .rep = {}, .chain = chain};
        volley.rep.byPart[part] = {.hits = hits, .pierced = pierced};
        return volley;
    }

    // Tests hold these references while they add further ships, so Add must not move the ships
    // already there.
    BMShip& shooter = Add(0, {});  // Her balls weigh 18 pounds.
    BMShip& target = Add(1, {200});
};

TEST_F(Damage, DependsOnThePartAndTheShot) {
    const struct {
        const char* part;
        int pierced;
        bool chain;
        float structure, rigging, crew;
    } cases[] = {
        {"hull_port", 1, false, 18, 0, 1.04f}, {"hull_port", 0, false, 0.9f, 0, 0},
        {"hull_port", 1, true, 0, 0, 0},       {"gunport_port_3", 1, false, 6.3f, 0, 2.08f},
        {"deck", 1, false, 2.16f, 0, 1.716f},  {"main_sail", 1, false, 0, 5.398f, 0},
        {"main_sail", 1, true, 0, 37.79f, 0},  {"boat", 1, false, 0, 0, 0.33f},
        {"rudder", 1, false, 0, 0, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.part);
        // Damage piles up on the same target from row to row, so each row is measured against a
        // copy taken just before it.
        const ShipCondition before = target;
        Apply(run, Volley(row.part, 1, row.pierced, row.chain));
        EXPECT_NEAR(before.structure - target.structure, row.structure, 0.01);
        EXPECT_NEAR(before.rigging - target.rigging, row.rigging, 0.01);
        EXPECT_NEAR(before.crew - target.crew, row.crew, 0.01);
    }
    Apply(run, Volley("deck", 1000, 1000));
    EXPECT_NEAR(target.structure, target.structMax / 4, 0.01) << "upperworks alone cannot sink her";
}

TEST_F(Damage, SideArmourFailsAtAnOldHole) {
    tuning.SectOn = true;
    // The order counts, as each strike leaves a hole for the later ones. On sound planking a ball
    // does 0.22 * 18 = 3.96, and 0.3 from the first hole the full 18. At 1.3, a distance of 1 from
    // the nearest hole, the loss is halfway between, 10.98; at 9 the planking is sound again.
    const std::pair<double, double> lossAt[] = {{0, 3.96}, {0.3, 18}, {1.3, 10.98}, {9, 3.96}};
    for (const auto& [y, loss] : lossAt) {
        Pending volley = Volley("hull_port", 1, 1);
        Strike strike{"hull_port", {-4, y, 1}, {}, 1, 26, {.leak = 0.5}};
        volley.rep.hitLog.emplace_back(HitRecord{0, strike, {}});
        const float before = target.structure;
        Apply(run, volley);
        EXPECT_NEAR(before - target.structure, loss, 0.01) << y;
    }
    EXPECT_NEAR((*target.sections)[Sector::Port].sectHp, 450 - 35.1, 0.01);
}

TEST_F(Damage, DeepOrWornPiercingsDoMoreHarm) {
    tuning.ballistics.damage.StructDepthOn = true;
    const struct {
        double depthCm, wear;
        // A depth of 0 changes nothing, 60 doubles the loss and 15 halves it, while a wear of 0.5
        // adds half. Both factors multiply: 18 * 0.5 * 1.5 = 13.5.
        float structure;
    } cases[] = {{0, 0, 18}, {60, 0, 36}, {0, 0.5f, 27}, {15, 0.5f, 13.5f}};
    for (const auto& row : cases) {
        Pending volley = Volley("hull_port", 1, 1);
        volley.rep.byPart["hull_port"].depthCm = row.depthCm;
        volley.rep.byPart["hull_port"].wear = row.wear;
        const float before = target.structure;
        Apply(run, volley);
        EXPECT_NEAR(before - target.structure, row.structure, 0.01)
            << row.depthCm << " " << row.wear;
    }
}

TEST_F(Damage, MenKilledInTheirZonesAreTalliedByZone) {
    tuning.ballistics.damage.CrewZonesOn = true;
    Pending volley = Volley("hull_port", 1, 1);
    volley.rep.crewKills = 3;
    volley.rep.zoneKills = {1, 2};
    Apply(run, volley);
    EXPECT_EQ(shooter.zoneKillsTot, (std::vector<double>{1, 2}));
    volley.rep.zoneKills.clear();
    Apply(run, volley);
    EXPECT_EQ(shooter.zoneKillsTot, (std::vector<double>{1, 2})) << "a volley that found no zone";
    // The second volley named no zone, but its 3 men still count towards the total of 6.
    EXPECT_DOUBLE_EQ(shooter.crewDealt, 6);
}

TEST_F(Damage, AFallenMastCripplesHer) {
    const ShipState sound = target.st;
    Apply(run, Volley("mizzenmast", 5, 0));
    // Mast 2 sets bit 2. None of the five hits pierced, so a mast can fall to plain hits.
    EXPECT_EQ(target.geo.MastMask(), 0b100);
    EXPECT_FLOAT_EQ(target.RigRatio(), 0.3f);
    EXPECT_NEAR(target.st.maxSpeed / sound.maxSpeed, 0.58, 1e-6);
    EXPECT_NEAR(target.st.turnRateDegS / sound.turnRateDegS, 0.832 * 0.85, 1e-6);
}

TEST_F(Damage, OnlyAStandingMastFalls) {
    const float rigged = target.rigging;
    // Numbers outside the masts must be refused before they reach the mask: taken modulo 32, mast
    // 32 would otherwise bring down mast 0.
    for (const int mast : {-1, 4, 32}) {
        MastBreak(target, mast);
        EXPECT_EQ(target.geo.MastMask(), 0) << mast;
        EXPECT_EQ(target.rigging, rigged) << mast;
    }
    MastBreak(target, 1);
    const ShipState fallen = target.st;
    const float left = target.rigging;
    // Breaking the same mast again must cost neither rigging nor turning speed a second time.
    MastBreak(target, 1);
    EXPECT_EQ(target.geo.MastMask(), 0b10);
    EXPECT_EQ(target.rigging, left);
    EXPECT_EQ(target.st.turnRateDegS, fallen.turnRateDegS);
    EXPECT_TRUE(target.MastIsDown(33)) << "the mast is taken modulo 32";
}

TEST_F(Damage, OnlyBallsSoonAfterHerDeathStrikeAWreck) {
    target.structure = 10;
    // The first ball takes her from 10 to -8 at time 1. The one at 8 still strikes the wreck, 7
    // after her death, and the one at 9 does not, hence two losses of 18.
    for (const double arrival : {1, 8, 9}) {
        run.flight.push_back(Volley("hull_bow", 1, 1));
        run.flight.back().tHit = arrival;
    }
    // Nothing has arrived by 0.5, so the queue must leave her untouched.
    LandFlight(run, 0.5);
    EXPECT_TRUE(target.Alive());
    FlushFlight(run);
    EXPECT_EQ(target.structure, 10 - 2 * 18);
    EXPECT_FALSE(target.exploded);
    EXPECT_TRUE(run.flight.empty());

    Apply(run, Volley("hull_bow", 22, 22));
    EXPECT_TRUE(target.exploded) << "smashed far beyond sinking within one step";
}

TEST_F(Damage, AFireIsPutOutOrReachesTheMagazine) {
    tuning.ballistics.damage.CriticalOn = true;
    BMShip& trader = Add(1, {400}, "fluyt");
    trader.mounts.resize(2);
    shooter.fireLevel = 1;
    trader.fireLevel = 2;
    // No ball strikes here; the volley carries just a dose for the magazine, which is enough to
    // blow up the target.
    Pending volley = Volley("hull_port", 0, 0);
    volley.rep.critMagazine = 3;
    Apply(run, volley);
    RunFor(30);
    EXPECT_EQ(shooter.fireLevel, 0);
    EXPECT_TRUE(shooter.Alive());
    EXPECT_TRUE(target.exploded && target.structure == 0);
    // The trader burns at level 2 with two mounts left and blows up with structure to spare, so
    // being alive cannot be judged by structure alone.
    EXPECT_TRUE(trader.exploded && trader.structure > 0 && !trader.Alive());
}

TEST_F(Damage, APanicSlowsTheCrewAndThenPasses) {
    tuning.MorOn = true;
    MorAdd(target, -75);
    EXPECT_EQ(MorMul(target), 1.5);
    // This goes far below zero, and the next step must turn it into a panic, which doubles the
    // multiplier.
    MorAdd(target, -200);
    RunFor(1);
    EXPECT_EQ(MorMul(target), 2);
    // A friend who is already lost joins the target's side. The next step ends the panic and
    // charges the loss to her, while the shooter on the other side keeps her 100.
    Add(1, {900}).structure = 0;
    RunFor(1);
    EXPECT_FALSE(target.panic);
    EXPECT_EQ(target.mor, 50) << "rallied to 60, less 10 for a lost friend";
    EXPECT_EQ(shooter.mor, 100);
}

}  // namespace
}  // namespace Korvane::Battle
