/*
 * Checks the drone camera that the director flies while FpvDroneMode is on: the spring that moves
 * it, the event it chooses to watch, and the path it takes around ships. The drone remembers where
 * it was from one Update to the next, so a test either steps time finely or leaves a pause of
 * chosen length. A newly built director has no such memory and serves as the reference for where
 * the drone wants to be.
 */
#include "battle/film/cam_director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// Ours (1) sails north from the origin at 5 m/s; theirs (2) lies 150 m east of her track.
const char* Duel = R"({"meta":{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1},
  "ships":[{"id":1,"team":0,"name":"A","type":"brig","hullMax":300,"crewMax":100,"rigMax":100},
           {"id":2,"team":1,"name":"B","type":"brig","hullMax":300,"crewMax":100,"rigMax":100}],
  "frames":[[0,[[0,0,0,5,1,300,100,100],[150,100,0,0,1,300,100,100]]],
            [120,[[0,600,0,5,1,300,100,100],[150,100,0,0,1,300,100,100]]]]})";

DBall Hit(double t0, int shooter, int target) {
    DBall b;
    b.t0 = t0;
    b.tf = 1;
    b.shooter = shooter;
    b.tgt = target;
    b.hit = true;
    b.mkind = "starboard";
    return b;
}

// FpvDroneMode is static, so it would carry over into other tests of the same program; TearDown
// puts it back to false even when a test ends early on a failed ASSERT.
class DroneTest : public testing::Test {
protected:
    void SetUp() override { BattleCamDirector::FpvDroneMode = true; }
    void TearDown() override { BattleCamDirector::FpvDroneMode = false; }
};

TEST_F(DroneTest, TheSpringSettlesWithoutOvershootAndWithinItsSpeed) {
    // The speed lives outside the loop because the spring carries it from one step to the next.
    // The 400 steps of 0.04 s make 16 s, ample for 100 m at up to 20 m/s, which takes at least 5
    // s.
    V3 vel;
    V3 at{0, 0, 0};
    const V3 target{100, 0, 0};
    double fastest = 0;
    for (int i = 0; i < 400; ++i) {
        const V3 next = BattleCamDirector::SmoothDamp(at, target, vel, 0.9, 20, 0.04);
        fastest = std::max(fastest, (next - at).Len() / 0.04);
        EXPECT_LE(next.x, 100) << "never past the target";
        at = next;
    }
    EXPECT_NEAR(at.x, 100, 1e-3);
    EXPECT_LE(fastest, 20 * 1.05) << "the change is limited to maxSpeed times smoothT";
}

TEST_F(DroneTest, TheWeightiestEventOfTheMomentWins) {
    const BattleRecording rec = BattleRecording::Parse(Duel);
    // Two volleys, at 20 by ours and 21 by theirs, and a hail on theirs from 40.
    std::vector<DBall> balls{Hit(20, 1, 2), Hit(21, 2, 1), Hit(40, 1, 2), Hit(41, 1, 2),
                             Hit(42, 1, 2)};
    const BattleCamDirector director(rec, balls, true);
    EXPECT_FALSE(director.PickEvt(5));
    const auto volley = director.PickEvt(21);
    ASSERT_TRUE(volley);
    EXPECT_EQ(volley->type, "volley");
    EXPECT_EQ(volley->a, 1) << "the squad's own volley weighs more";
    // The balls from 40 to 42 are within three seconds of each other, so they make a volley as
    // well as a hail; the hail must outweigh it.
    const auto hail = director.PickEvt(41.5);
    ASSERT_TRUE(hail);
    EXPECT_EQ(hail->type, "victim");
}

TEST_F(DroneTest, WithNothingToWatchItCirclesTheOrigin) {
    const BattleRecording rec = BattleRecording::Parse(R"({"ships":[],"frames":[[0,[]],[60,[]]]})");
    const std::vector<DBall> none;
    BattleCamDirector director(rec, none, true);
    director.Aspect = 16.0 / 9;  // wide: distance scale 1
    for (const double t : {10.0, 10.5, 11.0}) {
        const DCam c = director.Update(t);
        EXPECT_NEAR(std::hypot(c.px, c.pz), 280, 2) << t;
    }
}

TEST_F(DroneTest, APauseOfMoreThanThreeSecondsPutsItOnItsMark) {
    const BattleRecording rec = BattleRecording::Parse(Duel);
    std::vector<DBall> balls{Hit(30, 1, 2)};
    for (const auto& [gap, jumps] : {std::pair{3.0, false}, {3.01, true}}) {
        // Circling in the lull, then a pause that ends within the volley's window, where the
        // desired point depends on the moment alone.
        BattleCamDirector director(rec, balls, true);
        director.Update(25);
        const DCam before = director.Update(25.04);
        // This director's first Update has no earlier position to fly from, so it stands on its
        // mark at once. That gives the point the paused drone must reach after 3.01 s, and must
        // not have reached after 3.0 s.
        BattleCamDirector fresh(rec, balls, true);
        const DCam mark = fresh.Update(25.04 + gap);
        const DCam after = director.Update(25.04 + gap);
        const double fromMark =
            std::hypot(after.px - mark.px, after.py - mark.py, after.pz - mark.pz);
        const double moved =
            std::hypot(after.px - before.px, after.py - before.py, after.pz - before.pz);
        if (jumps) {
            EXPECT_NEAR(fromMark, 0, 1e-9);
        } else {
            EXPECT_GT(fromMark, 1);
            EXPECT_LE(moved, 60 * 3.0 + 1e-6) << "no faster than its limit";
        }
    }
}

TEST_F(DroneTest, ItKeepsOutOfHullsAndOffTheWater) {
    // Ours (1) fires at theirs (2) to starboard, over a consort (3) that sails 48 m off her
    // starboard beam, right where the drone sweeps along the firing side.
    const BattleRecording rec = BattleRecording::Parse(
        R"({"meta":{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1},
        "ships":[{"id":1,"team":0,"name":"A","type":"brig","hullMax":300,"crewMax":100},
                 {"id":2,"team":1,"name":"B","type":"brig","hullMax":300,"crewMax":100},
                 {"id":3,"team":0,"name":"C","type":"brig","hullMax":300,"crewMax":100}]
        ,"frames":[[0,[[0,0,0,5,1,300,100,100],[250,100,0,0,1,300,100,100],
                       [48,0,0,5,1,300,100,100]]],
                  [120,[[0,600,0,5,1,300,100,100],[250,100,0,0,1,300,100,100],
                        [48,600,0,5,1,300,100,100]]]]})");
    std::vector<DBall> balls;
    for (int i = 0; i < 12; ++i)
        balls.push_back(Hit(10 + 8 * i, 1, 2));
    BattleCamDirector director(rec, balls, true);
    // The size that the hull box is scaled from: 9 + 0.022 * 300 = 15.6 m. The box then reaches
    // about 7.5 m to each side, 10.9 m fore and aft and 24.2 m up, and the camera may enter it in
    // plan only if it is higher than that.
    const double g = 9 + 0.022 * 300;
    for (double t = 0; t < 110; t += 1.0 / 30) {
        const DCam c = director.Update(t);
        EXPECT_GE(c.py, std::max(1.2, 0.55 * BattleCamDirector::DroneMinAlt) - 1e-9) << t;
        for (const int id : {1, 3}) {
            const RecPose p = rec.PoseAt(id, t);
            const double across = std::abs(c.px - p.x);  // all head north
            // The director's z grows southward and the recording's y northward, hence the change
            // of sign. Since the ships head north, the box needs no turning to their heading.
            const double along = std::abs(-c.pz - p.y);
            const bool inHull = across < 0.48 * g && along < 0.7 * g && c.py < 1.55 * g;
            ASSERT_FALSE(inHull) << "ship " << id << " at " << t << ": " << across << " " << along
                                 << " " << c.py;
        }
    }
    EXPECT_LE(std::abs(director.Update(110.04).roll), BattleCamDirector::DroneBankDeg + 1e-9);
}

}  // namespace
}  // namespace Korvane::Battle::Director
