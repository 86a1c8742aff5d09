/*
 * Checks how a shot moves once fired: its arc to the far end, the hops or plunge of a miss, the
 * onward path of a ball that struck, and the moment it has nothing more to show. The tests parse a
 * tiny recording of two ships lying still and build a BattleFx over it. They then either step it
 * with Update and read back the written quads, or hand MakePlan a ball made up on the spot and
 * look at the plan's arcs and splashes. MaxSkips and SplashLog are static, so they outlive the
 * layer that a test builds.
 */
#include "battle/film/battle_fx.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// Ship 1 heads east at the origin, ship 2 lies 200 north of her. `volleys` are the recording's.
std::string Battle(const std::string& volleys) {
    // Both frames hold the same poses, so the ships stay put from t = 0 to 400 and ship 2 can be
    // taken to lie at (0, 200) whatever time a test draws. An empty `volleys` still gives a valid,
    // empty list.
    return R"({"meta":{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1},
      "ships":[{"id":1,"team":0,"name":"A","type":"brig","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100,"mounts":[[-3,0,2,-90,45,"port"]]},
               {"id":2,"team":1,"name":"B","type":"brig","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100,"mounts":[]}],
      "frames":[[0,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]],
                [400,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]]],
      "volleys":[)" +
           volleys + "]}";
}

// One ball at t = 10 from ship 1 at ship 2, with its record (see docs/battles.md).
std::string OneBall(const std::string& record, int hits) {
    // `hits` has to fit the record: the tests pass 0 with an empty record for a miss and 1 with a
    // filled one for a strike.
    return "[10,1,2,1," + std::to_string(hits) + ",0,0,0,0,5,[" + record + "],[0],[],0,0,1.5]";
}

class FxFlightTest : public testing::Test {
protected:
    void SetUp() override {
        SceneObject& eye = SceneObject::Create("camera");
        camera = &eye.Add<Camera>();
        camera->fieldOfView = 55;
        eye.SetPosition({-150, 100, BattleFx::SeaZ - 30});
        eye.LookAt({0, 100, BattleFx::SeaZ - 4});
    }
    // MaxSkips is put back here and not at the end of the tests that set it to 0, because a
    // failing ASSERT leaves the test body early and would pass the wrong limit on to the next
    // test.
    void TearDown() override {
        BattleFx::MaxSkips = 2;
        Scene::Clear();
    }
    std::unique_ptr<BattleFx> Layer(const BattleRecording& rec) {
        std::vector<FxShip> ships{{.id = 1, .hullMax = 100}, {.id = 2, .hullMax = 100}};
        return std::make_unique<BattleFx>(rec, BallsOf(rec), camera, std::move(ships));
    }
    // Keeps the order in which the quads were written, so comparing two of these lists demands the
    // same quads in the same order with exactly equal floats.
    static std::vector<std::pair<Vec3, Vec4>> Written(const BattleFx& fx) {
        std::vector<std::pair<Vec3, Vec4>> quads;
        for (int q = 0; q < fx.Quads(); ++q)
            quads.emplace_back(fx.QuadCentre(q), fx.QuadColour(q));
        return quads;
    }
    Camera* camera = nullptr;
};

TEST_F(FxFlightTest, ABallFliesItsArcAndTrailsSmoke) {
    const BattleRecording rec = BattleRecording::Parse(Battle(OneBall("", 0)));
    auto fx = Layer(rec);
    const DBall& b = fx->Balls().at(0);
    ASSERT_GT(b.arc, 0);
    // Half the flight time makes the fraction 0.5. Pt is handed four times the arc's height, since
    // a parabola u * (1 - u) is worth a quarter there, and 4 * arc * 0.25 gives the arc back.
    const double t = b.t0 + b.tf / 2;
    fx->Update(t, 720);
    const Vec3d end(b.p1.x, b.p1.y, 0);
    const Vec3d mid = BattleFx::Pt(b, 0.5, {b.px, b.py, b.pz}, end, 4 * b.arc);
    EXPECT_NEAR(mid.z, (b.pz + 0) / 2 + b.arc, 1e-9) << "the top of the arc, half way";

    // By day the iron is dark and opaque; the trail is pale and thin, and behind the ball.
    const Vec3 ball(static_cast<float>(mid.x), static_cast<float>(mid.y),
                    static_cast<float>(BattleFx::SeaZ - mid.z));
    int iron = 0;
    int trail = 0;
    for (const auto& [centre, colour] : Written(*fx)) {
        if (colour.w == 1 && colour.x < 0.3f && Distance(centre, ball) < 1e-3f) ++iron;
        // The ball flies north, so smoke behind it has the smaller y. Staying 30 north of the gun
        // keeps smoke near the muzzle out of the count.
        if (colour.w < 0.85f && colour.x > 0.75f && colour.y > 0.7f && centre.y < ball.y - 0.5f &&
            centre.y > b.py + 30)
            ++trail;
    }
    EXPECT_EQ(iron, 1);
    EXPECT_GE(trail, 6);

    // The same battle time draws the same balls, trails and splashes, whatever came between.
    const auto inFlight = Written(*fx);
    // Time runs forward, back and forward again, so a picture that leaned on what the last Update
    // left behind would differ. The splash log does build up, which is why its size is noted after
    // the first landing.
    const double after = b.t0 + b.tf + 0.3;
    fx->Update(after, 720);
    const auto landed = Written(*fx);
    const size_t logged = BattleFx::SplashLog.size();
    EXPECT_GE(logged, 1u) << "it met the water";
    fx->Update(t, 720);
    EXPECT_EQ(Written(*fx), inFlight);
    fx->Update(after, 720);
    EXPECT_EQ(Written(*fx), landed);
    EXPECT_EQ(BattleFx::SplashLog.size(), logged) << "its plan is made once";
}

// A ball flying due north that comes down at t = 12. Callers change the fields that their case is
// about.
DBall Miss(double dist) {
    DBall b;
    b.t0 = 10;
    b.tf = 2;
    b.dist = dist;
    b.diam = 0.1294;
    b.dirx = 0;
    b.diry = 1;
    return b;
}

TEST_F(FxFlightTest, MissesSkipFlatAndPlungeSteep) {
    const BattleRecording rec = BattleRecording::Parse(Battle(""));
    auto fx = Layer(rec);
    struct Case {
        double dist;
        size_t arcs;
    };
    // Near, a ball meets the sea at a few degrees and skips, twice at most; far, it has slowed
    // and falls at more than twenty degrees.
    for (const auto& [dist, arcs] : {Case{150, 3}, Case{300, 3}, Case{600, 1}}) {
        // The three numbers are where the path goes on from: x, y and height. At y = 500, heading
        // north, the ball is well clear of both ships, so no hull interferes with its splashes.
        const FlightPlan plan = fx->MakePlan(Miss(dist), 0, 500, 0);
        ASSERT_EQ(plan.segs.size(), arcs) << dist;
        ASSERT_EQ(plan.sp.size(), arcs) << dist;
        for (size_t i = 0; i < arcs; ++i)
            EXPECT_EQ(plan.sp[i].skip, i + 1 < arcs) << dist << " splash " << i;
        for (size_t i = 1; i < arcs; ++i) {
            const Seg& was = plan.segs[i - 1];
            const Seg& is = plan.segs[i];
            // Compares speed over the water, without the vertical part. Two skips therefore leave
            // between 0.36 and about 0.52 of the first arc's speed.
            const double keep = std::hypot(is.vx, is.vy) / std::hypot(was.vx, was.vy);
            EXPECT_GE(keep, 0.6 - 1e-9) << dist;
            EXPECT_LE(keep, 0.72 + 1e-9) << dist;
            EXPECT_EQ(is.t0, was.t1) << "the hops follow on";
            EXPECT_GT(is.vh, 0) << "each bounces up";
            EXPECT_EQ(is.h, 0);
        }
        // The ball's own clock runs Slow times slower than the battle's.
        Vec3d p;
        const Seg& last = plan.segs.back();
        // An arc of no length is let through, because its middle is also its end, where PosAt may
        // already answer false.
        EXPECT_TRUE(BattleFx::PosAt(plan, (last.t0 + last.t1) / 2, p) || last.t1 == last.t0);
        EXPECT_FALSE(BattleFx::PosAt(plan, last.t1 + 1, p)) << "past its last arc";
        EXPECT_LT(p.z, 0) << "it goes on down, under the sea";
    }

    // A skip throws up 0.4 of the spray of a plunge at the same speed and angle.
    const FlightPlan skipping = fx->MakePlan(Miss(300), 0, 500, 0);
    // The limit is read when a plan is made, so the skipping plan has to be made before this line.
    // The same ball then gives a single plunge to compare with.
    BattleFx::MaxSkips = 0;
    const FlightPlan plunging = fx->MakePlan(Miss(300), 0, 500, 0);
    ASSERT_EQ(plunging.segs.size(), 1u);
    EXPECT_NEAR(skipping.sp[0].H, 0.4 * plunging.sp[0].H, 1e-9);
    // 0.4 of 1.5 is exactly the floor of 0.6. A plunge higher than that means the skip was above
    // the floor too, so the ratio just checked was not bent by it.
    EXPECT_GT(plunging.sp[0].H, 1.5) << "not held at the floor of 0.6";
}

TEST_F(FxFlightTest, StruckBallsGoOnAsTheyStruck) {
    const BattleRecording rec = BattleRecording::Parse(Battle(""));
    auto fx = Layer(rec);
    DBall b = Miss(200);
    b.hit = true;
    b.px = 0, b.py = 0, b.pz = 3;
    // One passage leaves 0.72 of 270, which is 194.4 before ExitDamp. Two entries in `extra` apply
    // the factor three times, giving about 100.8, while a sail takes a tenth and leaves 243.
    const double through = 270 * 0.72 * BattleFx::ExitDamp;
    // The variants are copied from b after its hit flag and starting point are set, so they share
    // both.
    DBall twice = b;
    twice.extra.resize(2);
    DBall sail = b;
    sail.sail = true;
    DBall glance = b;
    glance.ric = true;
    glance.hasRn = true;
    glance.rny = 1;  // the side it met faces north, away from the ball
    struct Case {
        const DBall* ball;
        double speed;
    };
    for (const auto& [ball, speed] :
         {Case{&b, through}, Case{&twice, 270 * std::pow(0.72, 3) * BattleFx::ExitDamp},
          Case{&sail, 243 * BattleFx::ExitDamp}, Case{&glance, 90}}) {
        const FlightPlan plan = fx->MakePlan(*ball, 0, 200, 4);
        EXPECT_NEAR(BattleFx::SpeedAt(plan, 0), speed, 1e-9);
        EXPECT_EQ(plan.segs[0].h, 4) << "from the point it struck";
    }
    EXPECT_GT(fx->MakePlan(b, 0, 200, 4).segs[0].vy, 0) << "through her, on north";
    // The recorded normal points along the flight here, yet the ball must come back. The plan may
    // not depend on which way the normal was written.
    EXPECT_LT(fx->MakePlan(glance, 0, 200, 4).segs[0].vy, 0) << "off her, back south";
    EXPECT_EQ(fx->MakePlan(b, 0, 200, 0.1).segs[0].h, 0.3) << "never from below the sea";
}

TEST_F(FxFlightTest, OnlyBallsThatWentThroughOrGlancedFlyOn) {
    // Outcome 0 stuck in the planking, 1 through her, 2 glanced off.
    const std::string stuck = R"([0,"hull_port",0,0,2,0,0,0,0,0,30,0,0,0])";
    const std::string through = R"([0,"hull_port",0,0,2,0,0,0,0,0,30,0,0,1])";
    const std::string glanced = R"([0,"hull_port",0,0,2,0,-1,0,0,0,30,0,0,2])";
    for (const auto& [record, flies] :
         {std::pair{stuck, false}, std::pair{through, true}, std::pair{glanced, true}}) {
        const BattleRecording rec = BattleRecording::Parse(Battle(OneBall(record, 1)));
        auto fx = Layer(rec);
        // This has to stay a reference into the layer, because Update fills in the plan and
        // chipsDone that are read below.
        const DBall& b = fx->Balls().at(0);
        ASSERT_TRUE(b.hit);
        fx->Update(b.t0 + b.tf + 0.5, 720);
        EXPECT_EQ(b.plan != nullptr, flies) << record;
        EXPECT_TRUE(b.chipsDone) << "every strike throws its splinters";
    }
}

TEST_F(FxFlightTest, NoSplashInsideAHull) {
    const BattleRecording rec = BattleRecording::Parse(Battle(""));
    auto fx = Layer(rec);
    // Ship 2 is 40 long and 8 wide, heading east: her length runs along x.
    EXPECT_TRUE(fx->InsideAnyHull(15, 200, 5));
    // Half her breadth is 4 and half her length 20, so 3 across is inside while 6 across and 21
    // along are not. Were her heading ignored, the point 15 along would fall outside.
    EXPECT_TRUE(fx->InsideAnyHull(0, 203, 5));
    EXPECT_FALSE(fx->InsideAnyHull(0, 206, 5)) << "abeam of her";
    EXPECT_FALSE(fx->InsideAnyHull(21, 200, 5)) << "beyond her stern";

    // A miss whose end lies on her splashes where nothing is drawn or told.
    DBall b = Miss(150);
    // With skips off the plan has one splash, at the given point, the middle of ship 2. It stays
    // in the plan, marked as inside, and must not reach the log.
    b.dirx = 1, b.diry = 0;
    BattleFx::MaxSkips = 0;
    const FlightPlan plan = fx->MakePlan(b, 0, 200, 0);
    ASSERT_EQ(plan.sp.size(), 1u);
    EXPECT_TRUE(plan.sp[0].inside);
    EXPECT_TRUE(BattleFx::SplashLog.empty());
}

TEST_F(FxFlightTest, ABallIsDoneOnceItsLastSplashAndSmokeAre) {
    const BattleRecording rec = BattleRecording::Parse(Battle(""));
    auto fx = Layer(rec);
    DBall miss = Miss(300);
    miss.plan = std::make_shared<const FlightPlan>(fx->MakePlan(miss, 0, 500, 0));
    const FlightPlan& plan = *miss.plan;
    const double quiet = std::max(plan.segs.back().t1, 8.0);
    const SplashEv& last = plan.sp.back();
    // A plunge needs 1.6 seconds plus 0.12 for each unit of its height: at height 5 that is 2.2
    // seconds after it begins. A skip's base is 1.1.
    EXPECT_GE(plan.quiet + 1e-9, last.t + (last.skip ? 1.1 : 1.6) + 0.12 * last.H);
    EXPECT_FALSE(BattleFx::Spent(miss, quiet - 0.01));
    EXPECT_TRUE(BattleFx::Spent(miss, std::max(plan.quiet, 8.0) + 0.01));

    // The conditions are met one at a time, so each check has a single reason to fail. Times here
    // are not battle times: 8.1 is enough although the ball is fired at t = 10.
    DBall stuck = Miss(200);
    stuck.hit = true;
    EXPECT_FALSE(BattleFx::Spent(stuck, 30)) << "its splinters are still to come";
    stuck.chipsDone = true;
    EXPECT_FALSE(BattleFx::Spent(stuck, 7.9)) << "it still smokes";
    EXPECT_TRUE(BattleFx::Spent(stuck, 8.1));
    stuck.extra.push_back({0, 0, 1, 9, 0, 1, 1});
    EXPECT_FALSE(BattleFx::Spent(stuck, 8.1)) << "it has still to leave her far side";
    // Clearing `extra` leaves the missing plan as the one thing that holds this ball back, even at
    // 100, far past the 8 seconds of smoke.
    DBall through = stuck;
    through.extra.clear();
    through.pierce = true;
    EXPECT_FALSE(BattleFx::Spent(through, 100)) << "no plan yet: it has not flown on";
}

}  // namespace
}  // namespace Korvane::Battle::Director
