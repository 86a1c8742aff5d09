/*
 * Checks that a recorded battle and its list of balls become the expected plan of camera shots,
 * and that the camera moves through that plan smoothly. Most tests parse a small JSON recording,
 * make balls by hand, build a director from the two and compare its events and shots with times
 * worked out from the balls. The later ones step Update through time, where a call may build on
 * the one before it, so the order and spacing of the calls matter. HoldPolish is a static switch,
 * and the test that turns it off turns it on again.
 */
#include "battle/film/cam_director.h"
#include "core/maths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// Ship 1 (ours) at the origin heading east, ship 2 (theirs) 200 north; `frames` may add more.
std::string Battle(double duration, const std::string& frames = "") {
    // `frames` is spliced in between the frame at 0 and the closing one, so it must begin with a
    // comma and keep its times in order between 0 and `duration`.
    const std::string end = std::to_string(duration);
    return R"({"meta":{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1},
      "ships":[{"id":1,"team":0,"name":"A","type":"brig","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100},
               {"id":2,"team":1,"name":"B","type":"brig","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100}],
      "frames":[[0,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]])" +
           frames + ",[" + end + R"(,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]]]})";
}

// A ball fired at `t0` that flies one second.
DBall Ball(double t0, int shooter, int target, bool hit, std::string kind = "port") {
    // The impact falls at t0 + tf, so a ball fired at 50 lands at 51. A shooter other than 1
    // starts from 200 north, even an id such as 3 that has no ship in the recording.
    DBall b;
    b.t0 = t0;
    b.tf = 1;
    b.shooter = shooter;
    b.tgt = target;
    b.hit = hit;
    b.mkind = std::move(kind);
    b.py = shooter == 1 ? 0 : 200;
    b.pz = 2;
    b.my = 4;
    b.mdeg = -90;
    return b;
}

int Count(const std::vector<DShot>& shots, std::string_view type) {
    return static_cast<int>(std::ranges::count(shots, type, &DShot::type));
}

// Shots of six seconds start at 0, 6, 12, 18 and 24. The 2 s from 30 to 32 get no shot of their
// own, so the fifth one runs for 8 s.
TEST(CamDirector, AQuietBattleIsFlagShotsOfSixSeconds) {
    const BattleRecording rec = BattleRecording::Parse(Battle(32));
    const std::vector<DBall> none;
    const BattleCamDirector director(rec, none, false);
    EXPECT_EQ(director.T0Show, 0);
    EXPECT_EQ(director.Dur, 32);
    const auto& shots = director.Shots();
    ASSERT_EQ(shots.size(), 5u);
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].type, "flag");
        EXPECT_DOUBLE_EQ(shots[i].t0, 6.0 * i);
        EXPECT_GE(shots[i].yaw0, 0);
        EXPECT_LT(shots[i].yaw0, 6.28);
        EXPECT_EQ(std::abs(shots[i].dir), 1);
    }
    EXPECT_DOUBLE_EQ(shots.back().t1, 32) << "the last takes the 2 s left over";
    EXPECT_EQ(&director.ShotAt(31.9), &shots.back());
    EXPECT_EQ(&director.ShotAt(99), &shots.back());
    EXPECT_EQ(&director.ShotAt(6), &shots[1]);
}

// A hail needs three hits, each less than 4 s after the one before. The second case breaks at its
// 4.0 gap into two hits and one, which makes no event; the fourth breaks into five and three,
// which makes two.
TEST(CamDirector, AHailOfThreeHitsMakesAVictimShot) {
    const BattleRecording rec = BattleRecording::Parse(Battle(200));
    // Gaps between the impacts, and whether they form a hail.
    const struct {
        std::vector<double> gaps;
        int victims;
    } cases[] = {
        {{3.9, 3.9}, 1},
        {{3.9, 4.0}, 0},
        {{1.0}, 0},
        {{1, 1, 1, 1, 4.0, 1, 1}, 2},
    };
    for (const auto& c : cases) {
        std::vector<DBall> balls;
        double t = 50;
        balls.push_back(Ball(t, 1, 2, true));
        for (const double gap : c.gaps)
            balls.push_back(Ball(t += gap, 1, 2, true, "bow"));
        const BattleCamDirector director(rec, balls, true);
        int victims = 0;
        for (const DEvt& e : director.Events()) {
            if (e.type != "victim") continue;
            ++victims;
            EXPECT_EQ(e.a, 1);
            EXPECT_EQ(e.b, 2);
        }
        EXPECT_EQ(victims, c.victims) << c.gaps.size() << " gaps, last " << c.gaps.back();
    }
}

// The impacts come at 51, 52, 53 and 54. Ship 3 has her second hit at 53 and ship 2 hers at 54, so
// ship 3 wins the tie. The shot runs from 5 s before the first impact to 2.5 s after the last, 46
// to 56.5.
TEST(CamDirector, TheMainShooterOfAHailFiredMostOfIt) {
    const BattleRecording rec = BattleRecording::Parse(Battle(200));
    std::vector<DBall> balls{Ball(50, 2, 1, true), Ball(51, 3, 1, true), Ball(52, 3, 1, true),
                             Ball(53, 2, 1, true)};
    const BattleCamDirector director(rec, balls, true);
    const auto& shots = director.Shots();
    const auto victim = std::ranges::find(shots, "victim", &DShot::type);
    ASSERT_NE(victim, shots.end());
    EXPECT_EQ(victim->a, 3) << "two each, and ship 3 reached two first";
    EXPECT_EQ(victim->b, 1);
    EXPECT_DOUBLE_EQ(victim->t0, 51 - 5);
    EXPECT_DOUBLE_EQ(victim->t1, 54 + 2.5);
    EXPECT_DOUBLE_EQ(victim->pr, 3 + 4 / 20.0);
}

// The limit itself still joins: balls 3.0 s apart are one volley, balls 3.01 s apart are two.
TEST(CamDirector, BallsOfOneShooterAtOneTargetWithinThreeSecondsAreOneVolley) {
    const BattleRecording rec = BattleRecording::Parse(Battle(200));
    for (const auto& [gap, volleys] : {std::pair{3.0, 1}, {3.01, 2}}) {
        std::vector<DBall> balls{Ball(50, 1, 2, true), Ball(50 + gap, 1, 2, true)};
        const BattleCamDirector director(rec, balls, true);
        int seen = 0;
        for (const DEvt& e : director.Events())
            seen += e.type == "volley";
        EXPECT_EQ(seen, volleys) << gap;
    }
    // A group with no hit has no shot; the lead is the latest hit and picks the mount kind.
    std::vector<DBall> balls{Ball(50, 1, 2, false), Ball(51, 1, 2, true, "bow"),
                             Ball(52, 1, 2, true, "port"), Ball(53, 1, 2, false, "port"),
                             Ball(90, 1, 2, false)};
    // The first four balls form one group. The later of its two hits, fired at 52 from a port gun,
    // leads; the group then keeps the port balls of 50, 52 and 53 and drops the bow ball of 51.
    const BattleCamDirector director(rec, balls, true);
    ASSERT_EQ(Count(director.Shots(), "volley"), 1);
    const DShot& v = *std::ranges::find(director.Shots(), "volley", &DShot::type);
    EXPECT_DOUBLE_EQ(v.tFire, 52);
    EXPECT_DOUBLE_EQ(v.tHit, 53);
    EXPECT_EQ(v.kind, "port");
    EXPECT_EQ(v.grp.size(), 3u) << "the balls from port guns";
    EXPECT_DOUBLE_EQ(v.pr, 2.5) << "fired by the squad";
}

TEST(CamDirector, GapsUpToTwoAndAHalfSecondsStretchTheShotBefore) {
    // A volley at 30 makes a shot from 25 to 35.5; a second one starts `gap` after it.
    for (const auto& [gap, flags] : {std::pair{2.5, 0}, {2.6, 1}}) {
        // A volley's shot opens 5 s before the guns fire, hence the 5 added here: with a gap of
        // 2.5 the second volley is fired at 43 and its shot opens at 38.
        const double second = 35.5 + gap + 5;
        const BattleRecording rec = BattleRecording::Parse(Battle(second + 1 + 4.5 + 0.5));
        std::vector<DBall> balls{Ball(30, 1, 2, true), Ball(second, 1, 2, true)};
        const BattleCamDirector director(rec, balls, true);
        const auto& shots = director.Shots();
        const auto first = std::ranges::find(shots, "volley", &DShot::type);
        ASSERT_NE(first, shots.end());
        ASSERT_EQ(Count(shots, "volley"), 2);
        const auto next = first + 1;
        // The gap of 2.5 s is closed by holding the first shot until 38, while the gap of 2.6 s
        // gets a flag shot of its own from 35.5 to 38.1.
        EXPECT_EQ(next->type, flags ? "flag" : "volley") << gap;
        EXPECT_DOUBLE_EQ(first->t1, flags ? 35.5 : 35.5 + gap) << gap;
        EXPECT_DOUBLE_EQ(shots.back().t1, director.Dur) << "the last 0.5 s is absorbed";
        for (size_t i = 1; i < shots.size(); ++i)
            EXPECT_DOUBLE_EQ(shots[i].t0, shots[i - 1].t1) << "no hole in the plan";
    }
}

// The last constructor argument tells a live battle from a film. The film is trimmed to 30 (50 -
// 20) through 67.5 (the impact at 51, plus 4.5, plus 12); the live one keeps the whole span from 0
// to 400.
TEST(CamDirector, AFilmShowsFromTwentySecondsBeforeTheFirstShot) {
    const BattleRecording rec = BattleRecording::Parse(Battle(400));
    std::vector<DBall> balls{Ball(50, 1, 2, true)};
    const BattleCamDirector film(rec, balls, false);
    EXPECT_DOUBLE_EQ(film.T0Show, 30);
    EXPECT_DOUBLE_EQ(film.Dur, 51 + 4.5 + 12);
    EXPECT_DOUBLE_EQ(film.Shots().front().t0, 30);
    const BattleCamDirector live(rec, balls, true);
    EXPECT_EQ(live.T0Show, 0);
    EXPECT_EQ(live.Dur, 400);
}

// Ship 2 is lost at 50; her magazine shows as gone 1.5 s later.
const std::string LostAt50 =
    R"(,[50,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,0.4,100,100]]],
        [51.5,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,0.4,100,100,0,0,0,0,16]]])";

// The magazine shows as gone only in the frame at 51.5, yet the blast and the sinking shot are
// both dated at the loss, 50. Dating them by the later frame would shift the moment the shot is
// built around.
TEST(CamDirector, ASinkingIsHeldAndABlastAfterTheLossIsDatedAtIt) {
    const BattleRecording rec = BattleRecording::Parse(Battle(200, LostAt50));
    std::vector<DBall> balls{Ball(20, 1, 2, false)};  // makes her watched
    const BattleCamDirector director(rec, balls, true);
    const auto& shots = director.Shots();
    const auto sink = std::ranges::find(shots, "sink", &DShot::type);
    ASSERT_NE(sink, shots.end());
    EXPECT_EQ(sink->a, 2);
    EXPECT_EQ(sink->kind, "blast");
    EXPECT_DOUBLE_EQ(sink->tEvt, 50);
    EXPECT_DOUBLE_EQ(sink->t0, 45);
    EXPECT_DOUBLE_EQ(sink->t1, 50 + BattleCamDirector::BLAST_HOLD);
    const auto blast = std::ranges::find(director.Events(), "blast", &DEvt::type);
    ASSERT_NE(blast, director.Events().end());
    EXPECT_DOUBLE_EQ(blast->tE, 50);
    EXPECT_DOUBLE_EQ(blast->pr, 6);

    // The constructor makes the plan, so the switch has to be off only while `plain` is built. It
    // goes back on before the checks, because a failing ASSERT leaves the test at once and would
    // leave it off for later tests.
    BattleCamDirector::HoldPolish = false;
    const BattleCamDirector plain(rec, balls, true);
    BattleCamDirector::HoldPolish = true;
    const auto loose = std::ranges::find(plain.Shots(), "sink", &DShot::type);
    ASSERT_NE(loose, plain.Shots().end());
    EXPECT_DOUBLE_EQ(loose->t1, 59);
    EXPECT_LT(loose->tEvt, 0);
}

TEST(CamDirector, ARebuildKeepsTheShotOnScreen) {
    BattleRecording rec = BattleRecording::Parse(Battle(40));
    std::vector<DBall> balls;
    BattleCamDirector director(rec, balls, true);
    const DShot onScreen = director.ShotAt(13);
    ASSERT_DOUBLE_EQ(onScreen.t0, 12);

    // The battle goes on: a volley 20 s later, and the plan is made again from 12.2.
    rec.Append(R"({"frames":[[80,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]]]})");
    balls.push_back(Ball(60, 1, 2, true));
    // The director goes back to the recording and the balls it was built from, which is why the
    // new volley shows without being passed in. Both must therefore outlive the director.
    director.Rebuild(12.2);
    const DShot& kept = director.ShotAt(12.1);
    EXPECT_EQ(kept.serial, onScreen.serial) << "the same shot goes on";
    EXPECT_DOUBLE_EQ(kept.t0, 12);
    // A cut at 12.2 would leave only 0.2 s of the shot, so it ends at 12 + 0.5 and the next shot
    // starts there, without a hole.
    EXPECT_DOUBLE_EQ(kept.t1, 12.5) << "cut no earlier than half a second after it began";
    EXPECT_EQ(director.ShotAt(12.6).t0, 12.5);
    EXPECT_EQ(Count(director.Shots(), "volley"), 1);
    EXPECT_DOUBLE_EQ(director.Dur, 80);

    // A held sinking is not cut.
    BattleRecording sinking = BattleRecording::Parse(Battle(200, LostAt50));
    std::vector<DBall> watched{Ball(20, 1, 2, false)};
    BattleCamDirector held(sinking, watched, true);
    // 47 lies inside the sinking shot of 45 to 55.5 and past its first half second, so an ordinary
    // shot would be cut here.
    held.Rebuild(47);
    const DShot& sink = held.ShotAt(47);
    EXPECT_EQ(sink.type, "sink");
    EXPECT_DOUBLE_EQ(sink.t1, 55.5);
}

TEST(CamDirector, TheTwoShotWidensOnNarrowScreens) {
    const BattleRecording rec = BattleRecording::Parse(Battle(60));
    const std::vector<DBall> none;
    // The first number is width over height: 1.3 still gets the 34 degrees of a wide screen, a
    // square one gets 48, and one twice as high as it is wide gets 68.
    for (const auto& [aspect, fov] :
         {std::pair{1.78, 34.0}, {1.3, 34.0}, {1.0, 48.0}, {0.5, 68.0}}) {
        BattleCamDirector director(rec, none, true);
        director.Aspect = aspect;
        const DCam c = director.Update(3);
        EXPECT_NEAR(c.fov, fov, 1e-9) << aspect;
        // Behind our ship, looking at theirs 200 north (z = -200 in the director's frame).
        EXPECT_NEAR(c.tx, 0, 1e-9);
        EXPECT_NEAR(c.tz, -200, 1e-9);
        EXPECT_GT(c.pz, 0) << "south of ours";
        EXPECT_LT(c.pz, 58 + 1e-9);
    }
}

// Upright, the two-shot stands close beside the line behind our flagship, where her consort sails:
// the camera keeps out of the consort's hull and rigging.
TEST(CamDirector, TheCameraKeepsOutOfTheShipsItFrames) {
    const BattleRecording rec = BattleRecording::Parse(R"({"meta":{"turnSeconds":30,"step":1},
      "ships":[{"id":1,"team":0,"type":"carrack","hullMax":600,"crewMax":60,"rigMax":100},
               {"id":3,"team":0,"type":"caravel","hullMax":300,"crewMax":22,"rigMax":100},
               {"id":2,"team":1,"type":"fusta","hullMax":90,"crewMax":40,"rigMax":100}],
      "frames":[[0,[[0,0,0,0,1,600,60,100],[0,-50,0,0,1,300,22,100],[0,300,0,0,1,90,40,100]]],
                [60,[[0,0,0,0,1,600,60,100],[0,-50,0,0,1,300,22,100],[0,300,0,0,1,90,40,100]]]]})");
    const std::vector<DBall> none;
    BattleCamDirector director(rec, none, true);
    director.Aspect = 720.0 / 1280;
    for (double t = 3; t < 30; t += 0.5) {
        SCOPED_TRACE(t);
        const DCam c = director.Update(t);
        ASSERT_EQ(director.ShotAt(t).type, "flag");
        // The consort's masts stand some 28 m high and her yards reach about 13 m out.
        const double fromConsort = std::hypot(c.px, -c.pz + 50);
        // The consort lies 50 m south of the origin and the director's z grows southward, so -pz +
        // 50 is how far north of her the camera stands. Either condition is enough: clear of her
        // yards, or above her mastheads.
        EXPECT_TRUE(fromConsort >= 13.4 || c.py >= 28)
            << fromConsort << " m off, " << c.py << " up";
        EXPECT_GT(std::hypot(c.px, c.pz), 40) << "still behind the flagship, not on her";
    }
}

TEST(CamDirector, WithNobodyAfloatTheCameraOrbitsTheOrigin) {
    const BattleRecording rec = BattleRecording::Parse(R"({"ships":[],"frames":[[0,[]],[60,[]]]})");
    const std::vector<DBall> none;
    BattleCamDirector director(rec, none, true);
    const DCam c = director.Update(10);
    EXPECT_NEAR(std::hypot(c.px - c.tx, c.py - c.ty, c.pz - c.tz), 320, 1e-9);
    EXPECT_NEAR(c.ty, 4, 1e-9);
    EXPECT_NEAR(c.tx, 0, 1e-9);
}

TEST(CamDirector, ACutFadesInOrbitSpaceAndThenSmooths) {
    const BattleRecording rec = BattleRecording::Parse(Battle(60));
    std::vector<DBall> balls{Ball(30, 1, 2, true)};
    BattleCamDirector director(rec, balls, true);
    // Flag shots to 25, then the volley: its deck view lies on our ship's port side.
    DCam c = director.Update(24.9);
    for (double t = 24.9; t < 25; t += 0.02)
        c = director.Update(t);
    const V3 before{c.px, c.py, c.pz};
    c = director.Update(25.04);
    const V3 after{c.px, c.py, c.pz};
    EXPECT_LT((after - before).Len(), 2) << "no jump at the cut";
    // After the fade (at most 5 s) the camera sits on the deck framing.
    for (double t = 25.04; t < 30.2; t += 0.04)
        c = director.Update(t);
    EXPECT_EQ(director.ShotAt(30.2).type, "volley");
    EXPECT_NEAR(c.py, 10.5, 0.5) << "the gun deck's eye height";
    EXPECT_GE(c.py, 2.5);

    // A jump of over 5 s cuts to another shot, but advances no fade: the camera stays put.
    const DCam far = director.Update(200);
    EXPECT_NEAR(std::hypot(far.px - c.px, far.py - c.py, far.pz - c.pz), 0, 1e-9);
}

// Sense 0 takes the shorter way, so pi + 0.1 becomes a turn of pi - 0.1 the other way. Sense 1 or
// -1 asks for that direction, and -1.0 becomes 2 pi - 1, about 5.28. A turn of 0.5 against the
// sense is small enough to be made directly.
TEST(CamDirector, TurnsTakeThePreferredSense) {
    const double pi = PiDouble;
    const struct {
        double delta;
        int sense;
        double turn;
    } cases[] = {
        {0.5, 0, 0.5},   {-0.5, 0, -0.5},         {pi + 0.1, 0, -pi + 0.1}, {-1.0, 1, 2 * pi - 1.0},
        {-0.5, 1, -0.5}, {1.0, -1, 1.0 - 2 * pi}, {0.5, -1, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(BattleCamDirector::TurnBy(c.delta, c.sense), c.turn, 1e-9)
            << c.delta << " " << c.sense;
}

TEST(CamDirector, OrbitsRoundTrip) {
    const DP6 p = BattleCamDirector::FromOrbit(10, 4, -20, 0.7, 0.3, 120);
    const DOrb o = BattleCamDirector::ToOrb(p);
    EXPECT_NEAR(o.yaw, 0.7, 1e-12);
    EXPECT_NEAR(o.pitch, 0.3, 1e-12);
    EXPECT_NEAR(o.dist, 120, 1e-9);
    // Yaw and distance are mixed, not the points themselves, so halfway between 0.7 and 1.7 at 120
    // and 60 lies 1.2 at 90. The middle of the straight line would be only about 81 from the
    // centre, and the camera would dip inward.
    const DP6 half = BattleCamDirector::MixP(
        p, BattleCamDirector::FromOrbit(10, 4, -20, 1.7, 0.3, 60), 0.5, p, p);
    EXPECT_NEAR(BattleCamDirector::ToOrb(half).yaw, 1.2, 1e-9);
    EXPECT_NEAR(BattleCamDirector::ToOrb(half).dist, 90, 1e-9);
}

}  // namespace
}  // namespace Korvane::Battle::Director
