/*
 * Follows cannon balls from a recorded battle to what the film shows and sounds. The first tests
 * turn JSON volleys into DBall records and check the gun, the time, the path and the end of each.
 * The BallFilmTest cases then play a recording through a BattleFilm whose clock the test sets, and
 * look at balls in flight, ship kicks, impacts, debris, gun sides and crews. The film launches
 * balls as its clock passes their start, so the clock has to be stepped to a moment inside a
 * flight before the landing can be seen. BattleFilm's static switches are shared between tests and
 * are put back.
 */
#include "battle/film/battle_film.h"

#include "core/format.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "render/characters/ship_crew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace Korvane::Battle::Director {
namespace {

// Ship 1 heads east at the origin with a gun deck on each side (starboard aft, port forward and
// aft) and a bow chaser; ship 2 lies 200 north of her, on her port beam.
std::string Battle(const std::string& volleys, const std::string& gun = "culverin") {
    // Both frames hold the same poses, so the ships lie still from 0 to 400 s and the aim does not
    // depend on when a volley is fired.
    return R"({"meta":{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1},
      "ships":[{"id":1,"team":0,"name":"A","type":"brig","gun":")" +
           gun + R"(","hullMax":100,"crewMax":100,"rigMax":100,
                "mounts":[[3,-6,2,90,45,"starboard"],[-3,6,2,-90,45,"port"],
                          [-3,-6,2,-90,45,"port"],[0,14,3,0,10,"bow"]]},
               {"id":2,"team":1,"name":"B","type":"brig","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100,"mounts":[]}],
      "frames":[[0,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]],
                [400,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]]],
      "volleys":[)" +
           volleys + "]}";
}

// A volley: time, shooter, target, balls, hits, pierced, then per-ball records, guns, flight.
std::string Volley(double t, int shooter, int target, int balls, int hits, int pierced,
                   const std::string& perBall = "[]", const std::string& guns = "[]",
                   double flight = 0) {
    // The values are positional. The number before the flight time is the ammunition and is fixed
    // at 0 for round shot, so tests that need chain write the volley out themselves. A flight of 0
    // leaves the flight time to be worked out from the distance.
    return "[" + std::to_string(t) + "," + std::to_string(shooter) + "," + std::to_string(target) +
           "," + std::to_string(balls) + "," + std::to_string(hits) + "," +
           std::to_string(pierced) + ",0,0,0,5," + perBall + "," + guns + ",[],0,0," +
           std::to_string(flight) + "]";
}

TEST(BallFlight, PathSampledByFractionOfFlight) {
    DBall none;
    // The outputs start at 1 to show that Phys sets them to zero even when there is no path and it
    // returns false.
    double x = 1, y = 1, z = 1;
    EXPECT_FALSE(none.Phys(0.5, x, y, z));
    EXPECT_EQ(Vec3d(x, y, z), Vec3d(0));

    DBall b;
    // The path is a flat list of x, y, z triples, here three points at the fractions 0, 0.5 and 1.
    b.trj = {0, 0, 5, 10, 20, 7, 30, 60, 0};
    // Fractions outside 0 to 1 are clamped to the ends, so -1 gives the first point and 2 the
    // last.
    ASSERT_TRUE(b.Phys(-1, x, y, z));
    EXPECT_EQ(Vec3d(x, y, z), Vec3d(0, 0, 5));
    ASSERT_TRUE(b.Phys(2, x, y, z));
    EXPECT_EQ(Vec3d(x, y, z), Vec3d(30, 60, 0));
    // This is halfway between the second and third points: x is (10 + 30) / 2 = 20 and the height
    // (7 + 0) / 2 = 3.5.
    ASSERT_TRUE(b.Phys(0.75, x, y, z));
    EXPECT_NEAR(x, 20, 1e-9);
    EXPECT_NEAR(z, 3.5, 1e-9);

    // No drag or no height: nothing to integrate, and the old path stays.
    for (const auto& [pz, drag] : {std::pair{4.0, 0.0}, {0.0, 1e-4}, {-1.0, 1e-4}}) {
        DBall keep = b;
        keep.pz = pz;
        keep.dragC = drag;
        keep.wvx = 300;
        EXPECT_FALSE(keep.Rebuild()) << pz << " " << drag;
        // A refused rebuild must leave the old samples whole, because the caller goes on using
        // them.
        EXPECT_EQ(keep.trj, b.trj);
    }
    DBall shot;
    shot.pz = 4;
    shot.wvy = 300;
    shot.wvz = 5;
    shot.dragC = 1e-4;
    ASSERT_TRUE(shot.Rebuild());
    // The flight is resampled to 48 points of three values each, however long it lasts.
    EXPECT_EQ(shot.trj.size(), 3u * 48);
    // The last point starts at index 3 x 47, and its x is also kept as the end point.
    EXPECT_EQ(shot.trjEx, shot.trj[3 * 47]);
    EXPECT_GT(shot.trjEy, 100) << "fired north, it lands north";
    EXPECT_NEAR(shot.trj.back(), 0, 0.5) << "on the water";
}

TEST(BallFlight, DiameterAndArcByGun) {
    EXPECT_NEAR(BallDiam("culverin"), 0.1294, 1e-4);
    // The capital letter shows that the case of the name does not matter. The diameter is the cube
    // root of about 0.000722, or 0.0897.
    EXPECT_NEAR(BallDiam("Saker"), std::cbrt(16.3296 / 22619.4671), 1e-12);
    // A gun that is not in the table gets the culverin's ball instead of none.
    EXPECT_DOUBLE_EQ(BallDiam("bombard"), BallDiam("culverin"));
    EXPECT_EQ(FlatArc("culverin", 1.5, 0), 0);
    for (const double dh : {50.0, 300.0, 900.0}) {
        const float arc = FlatArc("", dh, 0);
        // The arc may not be negative and is held under a limit that grows with the distance: 2 at
        // 50, 7 at 300 and 19 at 900.
        EXPECT_GE(arc, 0) << dh;
        EXPECT_LE(arc, 1 + 0.02 * dh + 1e-4) << dh;
    }
    EXPECT_GT(FlatArc("culverin", 600, 0), FlatArc("culverin", 100, 0)) << "farther, higher";
}

TEST(BallFlight, VolleysBecomeBallsFromTheGunsThatBear) {
    // Two volleys of 6 and one of 3 make 15 balls. The 4 fired at ship 9 are left out because
    // there is no such ship.
    const BattleRecording rec = BattleRecording::Parse(
        Battle(Volley(10, 1, 2, 6, 2, 1) + "," + Volley(20, 1, 2, 6, 0, 0) + "," +
               Volley(30, 1, 9, 4, 0, 0) + "," + Volley(40, 2, 1, 3, 0, 0)));
    const std::vector<DBall> balls = BallsOf(rec);
    ASSERT_EQ(balls.size(), 15u) << "none at a ship that is not in the battle";
    EXPECT_TRUE(std::ranges::is_sorted(balls, {}, &DBall::t0));
    // Where the recording gives no detail the points of impact are drawn, and the draw has to
    // repeat, or the film would differ at each showing.
    EXPECT_EQ(BallsOf(rec).front().lx, balls.front().lx) << "the same battle, the same balls";

    int hits = 0, pierced = 0;
    std::set<int> mounts;
    // The balls are sorted by start time, so the first six belong to the volley at 10 s.
    for (int i = 0; i < 6; ++i) {
        const DBall& b = balls[i];
        hits += b.hit;
        pierced += b.pierce;
        // A ball can only pierce if it hit, so the pierced ones are counted among the hits.
        EXPECT_TRUE(!b.pierce || b.hit);
        mounts.insert(b.mount);
        EXPECT_EQ(b.mkind, "port") << "the foe is on her port beam";
        EXPECT_NEAR(b.dirx, 0, 1e-9);
        EXPECT_NEAR(b.diry, 1, 1e-9) << "port of an east-going ship is north";
        EXPECT_NEAR(b.pz, 2, 1e-9);
        EXPECT_NEAR(b.cf, 0.1294 / 0.129, 1e-3);
        EXPECT_GT(b.tf, 0.25);
        if (b.hit) {
            // Drawn hits stay within 3 across and 10 along from her middle, at a height of 1.5.
            EXPECT_LE(std::abs(b.lx), 3);
            EXPECT_LE(std::abs(b.ly), 10);
            EXPECT_EQ(b.lz, 1.5);
            // Scene z shrinks as height grows: a height of 1.5 gives 8.5, and further down a
            // height of 2.5 gives 7.5.
            EXPECT_NEAR(b.p1.z, 8.5, 1e-6);
            EXPECT_EQ(b.kindSnd, 2);
        } else {
            // A miss ends at sea level, and its sound kind of 0 is the splash.
            EXPECT_EQ(b.p1.z, BattleFx::SeaZ);
            EXPECT_EQ(b.kindSnd, 0);
        }
    }
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(pierced, 1);
    // These are places in the ship's mount list: 1 is the forward port gun and 2 the after one.
    // The starboard gun 0 and the bow chaser 3 do not bear.
    EXPECT_EQ(mounts, (std::set<int>{1, 2}));

    // Volley 0 ripples bow to stern, the forward gun first; volley 1 goes off at once.
    const auto span = [&](int from, int n) {
        // Gives the first and last start time among n balls from the given place on. It relies on
        // a volley's balls lying together in the sorted list.
        double lo = 1e9, hi = -1e9;
        for (int i = from; i < from + n; ++i)
            lo = std::min(lo, balls[i].t0), hi = std::max(hi, balls[i].t0);
        return std::pair{lo, hi};
    };
    const auto [r0, r1] = span(0, 6);
    EXPECT_GE(r0, 10);
    EXPECT_NEAR(r1 - r0, 0.25, 0.031) << "two guns, a quarter second apart";
    const auto first = std::ranges::min_element(balls.begin(), balls.begin() + 6, {}, &DBall::t0);
    EXPECT_EQ(first->mount, 1) << "the forward port gun";
    const auto [b0, b1] = span(6, 6);
    EXPECT_LT(b1 - b0, 0.12);

    // A shooter without guns fires from her middle.
    EXPECT_EQ(balls.back().shooter, 2);
    // The value -1 stands for no gun, so code that looks up the mount must check for it first.
    EXPECT_EQ(balls.back().mount, -1);
    EXPECT_NEAR(balls.back().pz, 2, 1e-9);
}

TEST(BallFlight, GunTablesAndServerTimes) {
    // A dead-ahead target for broadside guns only is engaged by the first gun; a gun table that
    // does not fit the balls is ignored; a fitting one is followed; with the server's flight time
    // every ball leaves at the volley's time and flies that long.
    const std::string ahead = R"({"meta":{},"ships":[{"id":1,"team":0,"name":"A","type":"brig",
        "gun":"culverin","hullMax":100,"crewMax":100,"rigMax":100,
        "mounts":[[3,-6,2,90,30,"starboard"],[-3,6,2,-90,30,"port"]]},
        {"id":2,"team":1,"name":"B","type":"brig","gun":"culverin","hullMax":100,"crewMax":100,
        "rigMax":100,"mounts":[]}],
        "frames":[[0,[[0,0,0,0,1,100,100,100],[0,300,0,0,1,100,100,100]]],
                  [400,[[0,0,0,0,1,100,100,100],[0,300,0,0,1,100,100,100]]]],
        "volleys":[)" + Volley(10, 1, 2, 3, 0, 0) +
                              "," + Volley(20, 1, 2, 2, 0, 0, "[]", "[1,7]") + "," +
                              Volley(30, 1, 2, 2, 0, 0, "[]", "[1,1]", 1.25) + "]}";
    // Volleys of 3, 2 and 2 balls make 7, and their start times 10 s apart keep them in that
    // order.
    const std::vector<DBall> balls = BallsOf(BattleRecording::Parse(ahead));
    ASSERT_EQ(balls.size(), 7u);
    // The table [1,7] names a gun this ship of two does not have, so it is dropped whole. Even its
    // valid entry 1 is not used, and both balls come from gun 0.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(balls[i].mount, 0) << i;
    for (int i = 5; i < 7; ++i) {
        EXPECT_EQ(balls[i].mount, 1);
        // With a flight time from the server the guns neither ripple nor scatter: both balls start
        // at exactly 30.
        EXPECT_EQ(balls[i].t0, 30);
        EXPECT_EQ(balls[i].tf, 1.25);
    }
}

TEST(BallFlight, TheFilmSetsTheFiringStyleAndThePaceOfFlight) {
    // Volley 1 would go off at once; a film set to ripple ripples every volley. A recording
    // without its own pace flies at the film's.
    const BattleRecording rec =
        BattleRecording::Parse(Battle(Volley(10, 1, 2, 6, 0, 0) + "," + Volley(20, 1, 2, 6, 0, 0)));
    std::vector<DBall> slow, fast;
    // The two lists differ only in ballSlow, so any difference between them comes from the pace.
    BuildBalls(rec, 0, slow, {}, {.ballSlow = 3, .salvo = 1});
    BuildBalls(rec, 0, fast, {}, {.ballSlow = 1.5, .salvo = 1});
    ASSERT_EQ(slow.size(), 12u);
    double lo = 1e9, hi = -1e9;
    for (const DBall& b : slow) {
        // Leaves out the first volley, which ripples in any case. Only the second, fired at 20 s,
        // shows whether the film's setting took hold.
        if (b.t0 < 20) continue;
        lo = std::min(lo, b.t0), hi = std::max(hi, b.t0);
    }
    EXPECT_NEAR(hi - lo, 0.25, 0.031) << "two guns a quarter second apart, bow first";
    // A miss's distance is the gun's to the target.
    for (size_t i = 0; i < slow.size(); ++i) {
        // The flight time is the distance over 270, times the pace, plus 0.25. For a distance of
        // 200 that is about 2.47 s at pace 3 and 1.36 s at pace 1.5.
        EXPECT_NEAR(slow[i].tf, slow[i].dist / 270 * 3 + 0.25, 1e-6) << i;
        EXPECT_NEAR(fast[i].tf, slow[i].dist / 270 * 1.5 + 0.25, 1e-6) << i;
    }
}

TEST(BallFlight, RecordedBallsKeepWhatTheyStruck) {
    // index, part, x, y, height, then vx vy vz drag for a miss or a normal for a ricochet, ...,
    // thickness at 10 and the outcome at 13 (1 pierced, 2 ricocheted).
    const std::string perBall =
        R"([[0,"hull_port",1,4,2.5,0,0,0,0,0,42,0,0,1],
            [1,"mainsail",0,2,12,0,0,0,0,0,0,0,0,0],
            [2,"quarterdeck_rail",0,-8,4,0,0,0,0,0,0,0,0,0],
            [3,"foremast",0,6,9,1,0,0,0,0,0,0,0,2],
            [4,"main_yard",0,0,15,0,0,0,0,0,0,0,0,0],
            [5,"miss",10,30,0]])";
    const BattleRecording rec = BattleRecording::Parse(Battle(Volley(10, 1, 2, 6, 5, 1, perBall)));
    std::vector<DBall> balls = BallsOf(rec);
    ASSERT_EQ(balls.size(), 6u);
    // Sorting by part makes the balls easy to name whatever order the guns fired in. The
    // underscore sorts before letters, so main_yard comes ahead of mainsail. The miss comes first,
    // so it must not keep the record's word miss as its part.
    std::ranges::sort(balls, {}, [](const DBall& b) { return b.part; });
    const auto& [miss, foremast, hull, yard, sail, rail] =
        std::tie(balls[0], balls[1], balls[2], balls[3], balls[4], balls[5]);
    EXPECT_FALSE(miss.hit);
    EXPECT_EQ(miss.lx, 10);
    EXPECT_EQ(miss.ly, 30);
    // Ship 2 heads east: 10 to her starboard is south of her, 30 ahead is east.
    EXPECT_NEAR(miss.p1.x, 30, 1e-3);
    // Her middle is at (0, 200), so 10 to the south gives y 190.
    EXPECT_NEAR(miss.p1.y, 190, 1e-3);

    // Outcome 1 in the record sets pierce, and a hull part counts as skin. A sail is neither skin
    // nor hull.
    EXPECT_TRUE(hull.hit && hull.pierce && hull.skin && !hull.sail);
    EXPECT_EQ(hull.thick, 42);
    EXPECT_EQ(Vec3d(hull.lx, hull.ly, hull.lz), Vec3d(1, 4, 2.5));
    EXPECT_NEAR(hull.p1.z, 7.5, 1e-6);
    EXPECT_EQ(hull.snd, 2);

    EXPECT_TRUE(sail.sail && !sail.skin);
    EXPECT_EQ(sail.kindSnd, 1);
    EXPECT_EQ(rail.kindSnd, 2);
    // The rail shares kindSnd 2 with the hull, and only snd tells them apart.
    EXPECT_EQ(rail.snd, 5) << "upper works sound their own";
    EXPECT_EQ(yard.kindSnd, 6);
    // Outcome 2 makes a ricochet. Only then are the values after the height read as a surface
    // normal, here (1, 0, 0) towards her starboard side.
    EXPECT_TRUE(foremast.ric && foremast.hasRn);
    EXPECT_EQ(foremast.kindSnd, 4);
    // Her starboard is south in the world.
    EXPECT_NEAR(foremast.rnx, 0, 1e-9);
    EXPECT_NEAR(foremast.rny, -1, 1e-9);
}

class BallFilmTest : public testing::Test {
protected:
    // EffectsOn is static and outlives the test, so it is put back here. This runs after a failed
    // assertion or a skip as well.
    void TearDown() override {
        Scene::Clear();
        BattleFilm::EffectsOn = true;
    }
    // Plays the recording with the effects off and with the fixture's own clock. The film goes on
    // reading the caller's recording, which a later test extends while it plays, so the recording
    // must live as long as the updates.
    BattleFilm& Film(const BattleRecording& rec) {
        BattleFilm::EffectsOn = false;
        SceneObject& go = SceneObject::Create("film");
        BattleFilm& film = go.Add<BattleFilm>();
        film.PlayFor(rec, [this] { return now; });
        return film;
    }
    // Moves the film to time t and runs one frame. The film takes its time from now, so the frame
    // length of 0.02 does not limit how far t may jump.
    void At(BattleFilm& film, double t) {
        now = t;
        (void)film;
        Scene::Update(0.02f);
    }
    double now = 0;
};

TEST_F(BallFilmTest, BallsFlyTheirArcsAndLand) {
    const BattleRecording rec =
        BattleRecording::Parse(Battle(Volley(10, 1, 2, 2, 0, 0, "[]", "[]", 2) + "," +
                                      Volley(20, 1, 2, 2, 0, 0) + "," + Volley(30, 1, 2, 2, 0, 0)));
    BattleFilm& film = Film(rec);
    At(film, 9);
    EXPECT_EQ(film.BallsInFlight(), 0u);
    // The balls start at 10 and fly 2 s, so 11 is exactly mid-flight.
    At(film, 11);
    ASSERT_EQ(film.BallsInFlight(), 2u);
    const DBall& b = film.Balls()[0];
    const Vec3d mid = (b.p0 + b.p1) * 0.5;
    EXPECT_GT(b.arc, 0);
    bool found = false;
    // The balls in the air need not be in the order of Balls(), so the one whose x and y match the
    // midpoint is looked for.
    for (size_t i = 0; i < 2; ++i) {
        const Vec3 p = *film.BallAt(i);
        if (std::abs(p.x - mid.x) < 1e-2 && std::abs(p.y - mid.y) < 1e-2) {
            // Up is towards smaller z, so the arc is taken away from the midpoint's z.
            EXPECT_NEAR(p.z, mid.z - b.arc, 1e-3) << "at mid-flight, the arc's height up";
            found = true;
        }
    }
    EXPECT_TRUE(found);
    At(film, 12.5);
    EXPECT_EQ(film.BallsInFlight(), 0u);
    // The clock jumps past the second volley's whole flight: it fires nothing, the third does.
    At(film, 29.9);
    EXPECT_EQ(film.BallsInFlight(), 0u);
    At(film, 30.4);
    EXPECT_EQ(film.BallsInFlight(), 2u);
}

TEST_F(BallFilmTest, ASegmentBringsNoBallLateIntoTheAir) {
    // The battle has fired nothing yet at 12 s when a segment brings a volley of 10 s, whose
    // balls fly 5 s, and one of 20 s: the first is never seen in the air, the second is.
    BattleRecording rec = BattleRecording::Parse(Battle(""));
    BattleFilm& film = Film(rec);
    At(film, 12);
    // The volley of 10 s would be aloft until 15 s, so at 12.5 s it is its missed start that keeps
    // it out of the air, not its landing.
    rec.Append(R"({"volleys":[)" + Volley(10, 1, 2, 2, 0, 0, "[]", "[]", 5) + "," +
               Volley(20, 1, 2, 2, 0, 0, "[]", "[]", 5) + "]}");
    At(film, 12.5);
    EXPECT_EQ(film.BallsInFlight(), 0u);
    At(film, 21);
    EXPECT_EQ(film.BallsInFlight(), 2u);
}

TEST_F(BallFilmTest, BroadsidesRockTheShipAndChasersDoNot) {
    // One port ball, one starboard ball (at a target to starboard), one from the bow chaser.
    const std::string south = R"({"meta":{},"ships":[{"id":1,"team":0,"name":"A","type":"brig",
        "gun":"culverin","hullMax":100,"crewMax":100,"rigMax":100,
        "mounts":[[3,-6,2,90,45,"starboard"],[-3,6,2,-90,45,"port"],[0,14,3,0,10,"bow"]]},
        {"id":2,"team":1,"name":"B","type":"brig","gun":"culverin","hullMax":100,"crewMax":100,
         "rigMax":100,"mounts":[]},
        {"id":3,"team":1,"name":"C","type":"brig","gun":"culverin","hullMax":100,"crewMax":100,
         "rigMax":100,"mounts":[]}],
        "frames":[[0,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100],
                      [0,-200,90,0,1,100,100,100]]],
                  [400,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100],
                        [0,-200,90,0,1,100,100,100]]]],
        "volleys":[)" + Volley(10, 1, 2, 1, 0, 0, "[]", "[1]") +
                              "," + Volley(20, 1, 3, 1, 0, 0, "[]", "[0]") + "," +
                              Volley(30, 1, 2, 1, 0, 0, "[]", "[2]") + "]}";
    const BattleRecording rec = BattleRecording::Parse(south);
    BattleFilm& film = Film(rec);
    ShipObj& ship = *film.ById(1);
    // Steps the film to t and returns the y part of the latest kick. An empty list gives 0, so a
    // missing kick fails the first check instead of reading past the end.
    const auto kickAt = [&](double t) {
        At(film, t);
        return ship.kicks.empty() ? 0.0f : ship.kicks.back().y;
    };
    const float port = kickAt(10.05);
    EXPECT_GT(port, 0) << "the port side fires, the port side dips";
    const size_t kicks = ship.kicks.size();
    const float starboard = kickAt(20.2);
    // The kick has the same strength on either side and only the sign differs.
    EXPECT_NEAR(starboard, -port, 1e-6);
    EXPECT_GT(ship.kicks.size(), kicks);
    const size_t before = ship.kicks.size();
    // The chaser is told to fire by the gun table although the target lies abeam, so it is the
    // kind of gun, not the direction of fire, that spares her the kick.
    At(film, 30.2);
    EXPECT_EQ(ship.kicks.size(), before) << "a bow chaser does not rock her";
}

// What the battle's sound hears of each ball's end.
struct Heard final : FilmSounds {
    struct Impact {
        int kind;
        bool pierce;
        int ammo;
        double thickCm;
    };
    void Shot(Vec3, int, int) override {}
    void BallStart(Handle<SceneObject>, int, int) override {}
    // Only impacts are recorded, and the unnamed arguments are left out. The other calls must
    // still be overridden so that the struct can be created.
    void ImpactEx(Vec3, int kind, bool pierce, int, int ammo, double thickCm) override {
        impacts.push_back({kind, pierce, ammo, thickCm});
    }
    void Explosion(Vec3, double, int) override {}
    void SinkStart(Vec3, int, double) override {}
    std::vector<Impact> impacts;
};

TEST_F(BallFilmTest, EveryEndIsHeardAsWhatItStruck) {
    // Chain shot: into the water, the hull (42 cm of oak), the foremast, the mainsail and the
    // rail, the last three through and of planking unknown.
    const std::string perBall = R"([[0,"miss",10,30,0],
        [1,"hull_port",1,4,2.5,0,0,0,0,0,42,0,0,1],
        [2,"foremast",0,6,9,0,0,0,0,0,0,0,0,1],
        [3,"mainsail",0,2,12,0,0,0,0,0,0,0,0,1],
        [4,"quarterdeck_rail",0,-8,4,0,0,0,0,0,0,0,0,1]])";
    // Written out by hand because the ammunition has to be 1 for chain. Five balls with four hits,
    // all four piercing, fly for 1.5 s.
    const std::string volley = "[10,1,2,5,4,4,0,0,0,5," + perBall + ",[],[],0,1,1.5]";
    for (const bool mastsTold : {false, true}) {
        // Five more numbers go in after the eight of each pose, in both frames. Searching on from
        // at + 1 finds the next frame without matching the same pose twice.
        std::string text = Battle(volley);
        if (mastsTold) {
            // Poses with their masts: the recording tells when a mast goes.
            for (const std::string pose : {"[0,0,90,0,1,100,100,100", "[0,200,90,0,1,100,100,100"})
                for (size_t at = text.find(pose); at != std::string::npos;
                     at = text.find(pose, at + 1))
                    text.insert(at + pose.size(), ",0,0,0,0,0");
        }
        const BattleRecording rec = BattleRecording::Parse(text);
        ASSERT_EQ(rec.mastInfo, mastsTold);
        Heard heard;
        // Sounds is a static pointer to a local object, so it is cleared again before heard goes
        // out of scope.
        BattleFilm::Sounds = &heard;
        BattleFilm& film = Film(rec);
        // The first step launches the balls and the second, past 11.5 s, lands them. A single jump
        // to 13 would skip the whole flight and nothing would be heard.
        At(film, 10.5);
        At(film, 13);
        BattleFilm::Sounds = nullptr;
        ASSERT_EQ(heard.impacts.size(), 5u);
        // The five kinds 0, 1, 2, 3 and 5 differ, so sorting by kind gives a fixed order.
        std::ranges::sort(heard.impacts, {}, &Heard::Impact::kind);
        const auto& [miss, sail, hull, mast, rail] =
            std::tie(heard.impacts[0], heard.impacts[1], heard.impacts[2], heard.impacts[3],
                     heard.impacts[4]);
        EXPECT_EQ(miss.kind, 0);
        EXPECT_EQ(sail.kind, 1);
        EXPECT_EQ(hull.kind, 2);
        EXPECT_EQ(hull.thickCm, 42);
        EXPECT_TRUE(hull.pierce);
        EXPECT_EQ(hull.ammo, 1);
        EXPECT_EQ(mast.kind, 3);
        // When the recording tells of its masts, the ball's own strike is sounded as round shot
        // that did not pierce, so the fall of a mast is not heard twice.
        EXPECT_EQ(mast.pierce, !mastsTold) << "a mast of a recording that tells them has its own";
        EXPECT_EQ(mast.ammo, mastsTold ? 0 : 1);
        EXPECT_EQ(rail.kind, 5) << "upper works";
        // The record gives a thickness of 0, which is replaced by 30 before it reaches the sound.
        EXPECT_EQ(rail.thickCm, 30) << "planking not told";
        Scene::Clear();
    }
}

TEST_F(BallFilmTest, StruckPartsBreakByWhatTheyAre) {
    struct Case {
        std::string part;
        int shot;      // 0 round, 1 chain
        int spars;     // round pieces thrown
        int planks;    // square pieces thrown
        bool glass;    // panes shattered
        bool lantern;  // a lantern knocked off
    };
    // An 18-pounder ball through the quarterdeck throws 1.3 x 5 splinters: seven.
    const std::vector<Case> cases{
        {"main_yard", 1, 2, 0, false, false},        {"main_yard", 0, 1, 0, false, false},
        {"quarterdeck_rail", 1, 0, 0, false, false}, {"quarterdeck", 0, 0, 7, false, false},
        {"stern_gallery", 0, 0, 7, true, false},     {"lantern_stern", 0, 0, 0, true, true},
        {"hull_port", 0, 0, 0, false, false}};
    for (const Case& c : cases) {
        // A single ball pierces the named part at one fixed point, so the cases differ only in the
        // part and the shot.
        const std::string ball = "[[0,\"" + c.part + "\",0,-8,4,0,0,0,0,0,0,0,0,1]]";
        const BattleRecording rec = BattleRecording::Parse(Battle(
            "[10,1,2,1,1,1,0,0,0,5," + ball + ",[],[],0," + std::to_string(c.shot) + ",1.5]"));
        BattleFilm::EffectsOn = true;
        SceneObject& go = SceneObject::Create("film");
        BattleFilm& film = go.Add<BattleFilm>();
        film.PlayFor(rec, [this] { return now; });
        if (!film.Effects()) GTEST_SKIP() << "no ship models to break";
        At(film, 10.5);
        // The ball starts at 10 and flies 1.5 s, so the strike falls just before this frame and
        // the pieces are still new.
        At(film, 11.6);
        // The pieces thrown in the frame of the strike, before any has flown.
        int spars = 0;
        int planks = 0;
        int pale = 0;
        int lanterns = 0;
        for (SceneObject* root : Scene::Roots()) {
            // Objects already marked for removal can still be among the roots and would be counted
            // in error.
            if (root->Doomed()) continue;
            if (root->name.ends_with("(down)") && root->name.find("lantern") != std::string::npos)
                ++lanterns;
            if (root->name != "fragment") continue;
            const MeshRenderer* shown = root->Get<MeshRenderer>();
            // Planks are made from the cube mesh, so any other fragment counts as a spar.
            const bool cube = shown->mesh == Primitives::Cube();
            (cube ? planks : spars) += 1;
            pale += shown->material->MainColor().r > 0.6f;
        }
        EXPECT_EQ(spars, c.spars) << c.part << " " << c.shot;
        EXPECT_EQ(planks, c.planks) << c.part;
        // The division is in whole numbers: seven splinters give two pale ones, and none give
        // none.
        EXPECT_EQ(pale, c.planks / 3) << "every third splinter of pale wood";
        EXPECT_LE(lanterns, c.lantern ? 1 : 0) << c.part << ": if she has one there";
        // Glass is not thrown as scene objects but kept among the effects' chips, where kind 5
        // marks a pane.
        const auto glass = std::ranges::count(film.Effects()->Chips(), 5, &Chip::kind);
        EXPECT_EQ(glass > 0, c.glass) << c.part;
        // Clears the pieces of this case, or the next one would count them too.
        Scene::Clear();
    }
}

TEST_F(BallFilmTest, TheNearestShownPartOfAName) {
    SceneObject& model = SceneObject::Create("model");
    const auto part = [&](const char* name, Vec3 at, SceneObject& under) -> SceneObject& {
        SceneObject& object = SceneObject::Create(name);
        object.SetParent(&under);
        object.SetPosition(at);
        object.Add<MeshRenderer>(Primitives::Cube(), nullptr);
        return object;
    };
    SceneObject& stern = part("Lantern_Stern", {0, -10, 5}, model);
    part("lantern_bow", {0, 10, 5}, model);
    SceneObject& gallery = part("stern_gallery", {0, -12, 3}, model);
    part("glass", {0, -12, 3.5f}, gallery);
    ShipObj so;
    so.model = model;
    // The name is matched inside the part's name whatever its case. The stern lantern is about 2.2
    // away and the bow one about 18, beyond the limit of 5.
    EXPECT_EQ(BattleFilm::NearestPart(so, {0, -8, 4}, "lantern", 5), stern.Get<MeshRenderer>());
    EXPECT_EQ(BattleFilm::NearestPart(so, {0, 0, 4}, "lantern", 5), nullptr) << "none within 5";
    // A hidden part no longer counts, and the search does not fall back on the bow lantern, which
    // is out of reach.
    stern.Get<MeshRenderer>()->hidden = true;
    EXPECT_EQ(BattleFilm::NearestPart(so, {0, -8, 4}, "lantern", 5), nullptr) << "shot away";
    // The pane is 0.5 away and the gallery 1. The pane wins because its parent's name matches,
    // although its own does not.
    const MeshRenderer* glass = BattleFilm::NearestPart(so, {0, -12, 4}, "gallery", 5);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->Object().name, "glass") << "named by the part it is under";
}

TEST_F(BallFilmTest, WithTheEffectsABallIsDrawnByThem) {
    const BattleRecording rec = BattleRecording::Parse(Battle(Volley(10, 1, 2, 1, 0, 0)));
    for (const bool effects : {false, true}) {
        BattleFilm::EffectsOn = effects;
        SceneObject& go = SceneObject::Create("film");
        BattleFilm& film = go.Add<BattleFilm>();
        film.PlayFor(rec, [this] { return now; });
        if (effects && !film.Effects()) GTEST_SKIP() << "no ship models";
        At(film, 10.2);
        ASSERT_EQ(film.BallsInFlight(), 1u);
        // An object named ball exists either way, and only its mesh tells who draws it.
        const SceneObject* ball = Scene::Find("ball");
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->Get<MeshRenderer>() != nullptr, !effects)
            << "a sphere only where no effects draw it";
        // The next pass looks for a ball by name again and must not find this one.
        Scene::Clear();
    }
}

TEST_F(BallFilmTest, BallsLeaveFromAGunOnTheSideTheyFireTo) {
    // Every gun of both broadsides fires, one volley to port and one to starboard.
    std::string volleys;
    for (int i = 0; i < 6; ++i) {
        // Even volleys go to port from gun 1 at ship 2, odd ones to starboard from gun 0 at ship
        // 3, one every 2 s.
        const bool port = i % 2 == 0;
        if (i > 0) volleys += ",";
        volleys += Volley(10 + 2 * i, 1, port ? 2 : 3, 1, 0, 0, "[]", port ? "[1]" : "[0]");
    }
    std::string text = Battle(volleys);
    // A third ship 200 south of her, on her starboard beam.
    const std::string two = R"([0,200,90,0,1,100,100,100]])";
    // The pattern ends in two brackets, so it matches only the last pose of a frame. The new text
    // puts another pose after it, so the search cannot match its own insertion.
    for (size_t at = text.find(two); at != std::string::npos; at = text.find(two, at + 1))
        text.replace(at, two.size(), R"([0,200,90,0,1,100,100,100],[0,-200,90,0,1,100,100,100]])");
    // Ship 3 is listed ahead of ship 2, while her pose was added after ship 2's in the frames.
    const std::string shipB = R"({"id":2,"team":1,"name":"B")";
    text.insert(text.find(shipB), R"({"id":3,"team":1,"name":"C","type":"brig","gun":"culverin",)"
                                  R"("hullMax":100,"crewMax":100,"rigMax":100,"mounts":[]},)");
    // A galleon, whose model has its guns.
    text.replace(text.find(R"("type":"brig")"), 13, R"("type":"galleon")");
    const BattleRecording rec = BattleRecording::Parse(text);
    BattleFilm::EffectsOn = true;
    SceneObject& go = SceneObject::Create("film");
    BattleFilm& film = go.Add<BattleFilm>();
    film.PlayFor(rec, [this] { return now; });
    if (!film.Effects()) GTEST_SKIP() << "no ship models";
    for (int i = 0; i < 6; ++i) {
        // Stops just before and just after each volley, so the clock never jumps over a whole
        // flight.
        At(film, 10 + 2 * i - 0.5);
        At(film, 10 + 2 * i + 0.2);
    }
    ASSERT_EQ(film.Balls().size(), 6u);
    for (const DBall& b : film.Balls()) {
        const RecPose pose = rec.PoseAt(1, b.t0);
        // The offset from the ship's middle to the gun is projected on the line of fire. A
        // positive value puts the gun on the side she fires to, while a ball that crossed her own
        // deck would give a negative one.
        const double out = (b.px - pose.x) * b.dirx + (b.py - pose.y) * b.diry;
        EXPECT_GT(out, 0) << "fired " << b.mkind << " at " << b.t0 << " from " << b.px << ","
                          << b.py;
        // Ship 2 lies to the north and ship 3 to the south, so the sign is turned for ship 3.
        EXPECT_GT(b.diry * (b.tgt == 2 ? 1 : -1), 0.5) << "towards her target";
    }
}

}  // namespace
TEST_F(BallFilmTest, AShipsBowPointsWhereTheRecordingSaysSheSails) {
    // Headings east, south-west and north; the bow is the model's +y.
    for (const double heading : {90.0, 225.0, 0.0}) {
        const std::string json = R"({"meta":{},"ships":[{"id":1,"team":0,"name":"A","type":"brig",
            "gun":"culverin","hullMax":100,"crewMax":100,"rigMax":100,"mounts":[]}],
            "frames":[[0,[[0,0,)" +
                                 ToText(heading) + R"(,0,1,100,100,100]]],
                      [400,[[0,0,)" +
                                 ToText(heading) + R"(,0,1,100,100,100]]]]})";
        const BattleRecording rec = BattleRecording::Parse(json);
        BattleFilm& film = Film(rec);
        At(film, 1);
        const ShipObj& ship = *film.ById(1);
        const RecPose pose = rec.PoseAt(1, 1);
        const Vec3 bow = ship.root->Rotation() * Vec3(0, 1, 0);
        // Taking one point from the other removes the ship's place and leaves only the direction.
        const Vec3 told = BattleFilm::Local(pose, 0, 1, 0) - BattleFilm::Local(pose, 0, 0, 0);
        EXPECT_NEAR(bow.x, told.x, 1e-4) << heading;
        EXPECT_NEAR(bow.y, told.y, 1e-4) << heading;
        // The bow alone would still agree if she were rolled over about her keel, so her starboard
        // side is checked as well.
        const Vec3 starboard = ship.root->Rotation() * Vec3(1, 0, 0);
        const Vec3 right = BattleFilm::Local(pose, 1, 0, 0) - BattleFilm::Local(pose, 0, 0, 0);
        EXPECT_NEAR(starboard.x, right.x, 1e-4) << heading;
        EXPECT_NEAR(starboard.y, right.y, 1e-4) << heading;
    }
}

TEST_F(BallFilmTest, ACrewStandsToItsGunsForTheBattleAndBoardsWhenOrdered) {
    // Ship 1 fires at 10 s, ship 2 at 30 s; ship 1 is ordered to board at 40 s.
    std::string json = Battle(Volley(10, 1, 2, 2, 0, 0) + "," + Volley(30, 2, 1, 2, 0, 0));
    // Drops the closing brace so that the turns can be added to the same object, and the next line
    // closes it again.
    json.pop_back();
    json += R"(,"turns":[[1,20,[[1,"fire",2,3]]],[2,40,[[1,"Board",2,3]]]]})";
    const BattleRecording rec = BattleRecording::Parse(json);
    BattleFilm& film = Film(rec);
    struct Case {
        bool steady;
        double t;
        int first, second;  // each ship's crew: 0 idle, 1 at the guns, 2 boarding
    };
    // With steady crews both ships stand to their guns from before the first shot, even ship 2,
    // who fires only at 30 s. Otherwise each crew mans the guns around its own volley: ship 1,
    // firing at 10 s, is still there at 17 and idle at 18.5. The clock also runs back from 41 to
    // 9, so the answer must follow the time asked for, not what was shown before.
    for (const auto& [steady, t, first, second] :
         {Case{true, 5, 0, 0}, Case{true, 7, 1, 1}, Case{true, 25, 1, 1}, Case{true, 41, 2, 1},
          Case{false, 9, 0, 0}, Case{false, 17, 1, 0}, Case{false, 18.5, 0, 0},
          Case{false, 31, 0, 1}, Case{false, 39, 0, 0}, Case{false, 41, 2, 0}}) {
        // The switch is static and holds for later tests too, so it is set back to true after the
        // loop.
        ShipCrew::CrewSteady = steady;
        At(film, t);
        EXPECT_EQ(film.CrewActOf(1), first) << steady << " " << t;
        EXPECT_EQ(film.CrewActOf(2), second) << steady << " " << t;
    }
    ShipCrew::CrewSteady = true;
}

TEST(GunAim, TrainsOnTheNextVolleyWithinTheLeadElseHoldsOnTheLast) {
    // Lead 8 s, hold 6 s: volleys at 20 s on ship 2 and at 40 s on ship 3.
    const std::vector<BattleFilm::AimEvent> volleys{{20, 2, 1}, {40, 3, 0}};
    struct Case {
        double t;
        int target;  // -1 for none
    };
    // Both limits are inclusive. For the volley at 20 s, aiming starts at 20 - 8 = 12 and ends at
    // 20 + 6 = 26, and between 26 and 32 there is nothing to aim at.
    for (const auto& [t, target] :
         {Case{5, -1}, Case{11.9, -1}, Case{12, 2}, Case{20, 2}, Case{26, 2}, Case{26.1, -1},
          Case{31, -1}, Case{32, 3}, Case{46, 3}, Case{46.5, -1}}) {
        const BattleFilm::AimEvent* event = BattleFilm::AimEventAt(volleys, t);
        EXPECT_EQ(event ? event->target : -1, target) << t;
    }
    // A volley coming within the lead wins over one just fired.
    const std::vector<BattleFilm::AimEvent> close{{20, 2, 1}, {24, 3, 0}};
    // At 21 s the first volley is 1 s old and still within its hold, but the next is 3 s off and
    // takes over the aim.
    EXPECT_EQ(BattleFilm::AimEventAt(close, 21)->target, 3);
    EXPECT_EQ(BattleFilm::AimEventAt({}, 21), nullptr);
}

}  // namespace Korvane::Battle::Director
