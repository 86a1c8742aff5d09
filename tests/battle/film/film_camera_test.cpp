/*
 * Runs the film's camera in an engine that draws off screen, a frame at a time, and checks what
 * the player can do with it and what the picture shows. Synthetic mouse and finger events go in,
 * frames are run, and the result is read from the orders sent, the arrow's mesh or the camera's
 * position. The film reaches the battle through static hooks in BattleFilm and FilmCamera::Link,
 * which the fixture fills before a film is made and empties after the scene is cleared. Some
 * recordings are written out by hand and longer ones are built by loops.
 */
#include "battle/film/film_camera.h"

#include "battle/film/battle_film.h"
#include "battle/film/water_arrow.h"
#include "core/format.h"
#include "engine/input/synthetic.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "render/ships/screen_size.h"
#include "render/ships/ship_visual.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// Ours (1) at the origin and theirs (2) 300 north, both heading east; the wind from the north.
// `finfo` may add the fleets' standing orders.
std::string Battle(const std::string& finfo = "") {
    // `finfo` follows the closing bracket of the frames, so it must begin with a comma. The
    // recording runs to 400 s, far beyond what the tests that use it play, so the clock stays
    // inside it.
    return R"({"meta":{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1},
      "ships":[{"id":1,"team":0,"name":"A","type":"brig","hullMax":100,"crewMax":100,"rigMax":100},
               {"id":2,"team":1,"name":"B","type":"brig","hullMax":100,"crewMax":100,"rigMax":100}],
      "frames":[[0,[[0,0,90,0,1,100,100,100],[0,300,90,0,1,100,100,100]]],
                [400,[[0,0,90,0,1,100,100,100],[0,300,90,0,1,100,100,100]]]])" +
           finfo + "}";
}

// What one call of Link.sendGoto was given; a heading of -1 means that the order names a point but
// no heading.
struct Sent {
    double x, y, hdg;
};

class FilmCameraTest : public testing::Test {
protected:
    void SetUp() override {
        BattleFilm::EffectsOn = false;
        BattleFilm::WaterOrderArrow = true;
        FilmCamera::Link.canOrder = [] { return true; };
        FilmCamera::Link.camMode = [this] { return mode; };
        // The point comes in with y counted from the bottom, so the HUD's band of 60 pixels along
        // the top is where y is above 660.
        FilmCamera::Link.hitUi = [this](Vec2 p) { return p.y > 720 - hudBandPx; };
        FilmCamera::Link.drillOn = [this] { return drill; };
        FilmCamera::Link.sendGoto = [this](double x, double y, double h) {
            sent.push_back({x, y, h});
        };
    }
    void TearDown() override {
        // The scene goes first, because its film still holds hooks that point into this fixture.
        // Emptying them afterwards keeps the next test from calling into a fixture that no longer
        // exists.
        Scene::Clear();
        FilmCamera::Link = {};
        BattleFilm::LiveRec = nullptr;
        BattleFilm::LiveClock = nullptr;
        BattleFilm::WaterOrderArrow = false;
        BattleFilm::TopView = false;
        BattleFilm::EffectsOn = true;
    }

    // The film reads `rec` through a pointer, so a second call in the same test has to come after
    // Scene::Clear, or the old film would find its recording replaced. The scene owns the film
    // that is returned.
    BattleFilm& Live(const std::string& text = Battle()) {
        rec = BattleRecording::Parse(text);
        BattleFilm::LiveRec = &rec;
        BattleFilm::LiveClock = [this] { return now; };
        BattleFilm& film = SceneObject::Create("BattleFilm").Add<BattleFilm>();
        Frames(2);
        return film;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The battle's clock and the engine's advance by the same step, so a count of frames
            // measures both how long a button is held and how far the battle has gone.
            now += OffscreenEngine::FrameSeconds;
            engine.Frame();
        }
    }
    // In Input's frame, from the bottom left.
    static Vec2 Up(Vec2 fromTop) { return {fromTop.x, 720 - fromTop.y}; }

    OffscreenEngine engine{1280, 720};
    BattleRecording rec;
    double now = 10;
    // 0 is the director; 1 and 2 follow our fleet and our flagship, 3 and 4 follow theirs.
    int mode = 0;
    bool drill = false;
    float hudBandPx = 60;  // the HUD claims the top of the screen
    std::vector<Sent> sent;
};

TEST_F(FilmCameraTest, APressHeldOnTheSeaSendsTheFleetThere) {
    BattleFilm& film = Live();
    FilmCamera& cams = *film.Cameras();
    const Vec2 press{640, 520};  // below the horizon: the sea
    Synthetic::PressMouse(press);
    Frames(17);
    ASSERT_TRUE(cams.OrderOn()) << "held 0.27 s";
    // Synthetic counts pixels from the top and PickSea from the bottom, so the same point has to
    // be turned over before the two can be compared.
    const std::optional<Vec2> point = cams.PickSea(Up(press));
    ASSERT_TRUE(point);
    const float stamp = BattleFilm::WaterOrderStamp;
    EXPECT_GT(stamp, 0);
    EXPECT_TRUE(cams.Arrow() && cams.Arrow()->Shown());

    // Dragged down the screen, toward the camera: the heading points back at it.
    const Vec2 to{640, 700};
    Synthetic::MoveMouse(to);
    Frames(1);
    const std::optional<Vec2> there = cams.PickSea(Up(to));
    ASSERT_TRUE(there);
    Synthetic::ReleaseMouse(to);
    Frames(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NEAR(sent[0].x, point->x, 0.5);
    EXPECT_NEAR(sent[0].y, point->y, 0.5);
    // The order goes to the point first pressed, and the drag gives only the heading, from that
    // point to the one under the release.
    EXPECT_NEAR(sent[0].hdg, FilmCamera::HeadingTo(*point, *there), 1);
    EXPECT_GE(sent[0].hdg, 0);
    EXPECT_FALSE(cams.OrderOn());
    EXPECT_TRUE(cams.Arrow()->Shown()) << "fading";
    Frames(80);
    EXPECT_FALSE(cams.Arrow()->Shown()) << "gone 1.2 s after sending, with no standing order";
}

// The two timed cases put the threshold of a held press between 0.23 and 0.27 s, and the two that
// move put the start of a drag between 10 and 20 pixels. "Orders off" must stay the last case: it
// leaves WaterOrderArrow false, which the check after the loop relies on.
TEST_F(FilmCameraTest, ShortPressesDragsAndTheHudGiveNoOrder) {
    BattleFilm& film = Live();
    const struct {
        const char* what;
        Vec2 at;
        int held;
        float moveFirst;
        bool allowed;
        bool sends;
    } cases[] = {
        {"held 0.27 s", {640, 600}, 17, 0, true, true},
        {"released after 0.23 s", {640, 600}, 14, 0, true, false},
        {"moved 20 px first: a drag", {640, 600}, 17, 20, true, false},
        {"moved 10 px: still a press", {640, 600}, 17, 10, true, true},
        {"on the HUD", {640, 30}, 17, 0, true, false},
        {"orders off", {640, 600}, 17, 0, false, false},
    };
    for (const auto& c : cases) {
        sent.clear();
        BattleFilm::WaterOrderArrow = c.allowed;
        Synthetic::PressMouse(c.at);
        Frames(1);
        if (c.moveFirst > 0) {
            Synthetic::MoveMouse(c.at + Vec2(c.moveFirst, 0));
            Frames(1);
        }
        // `held` counts the frames of the whole press, so the frame of the press and the one of
        // the move are taken off: 17 with a move leaves 15 here.
        Frames(c.held - 1 - (c.moveFirst > 0));
        Synthetic::ReleaseMouse(c.at + Vec2(c.moveFirst, 0));
        Frames(2);
        EXPECT_EQ(sent.size(), c.sends ? 1u : 0u) << c.what;
        if (c.sends && !sent.empty()) {
            // The release lies too close to the press to name a heading, even after 10 pixels, so
            // the order carries -1.
            EXPECT_EQ(sent[0].hdg, -1) << c.what;
        }
    }
    EXPECT_FALSE(film.Cameras()->Arrow()->Shown()) << "off, the arrow is hidden";
}

TEST_F(FilmCameraTest, TheSeaIsPickedOnlyBelowTheHorizon) {
    BattleFilm& film = Live();
    Camera& cam = *film.Cam();
    // 50 m over the sea, looking north and 10 degrees down: the horizon is in the picture.
    cam.Object().SetPosition({0, -50, BattleFilm::SeaZ - 50});
    // Looking 10 degrees down from 50 m up meets the sea 50 / tan 10, about 283.6 m, ahead; from y
    // = -50 that is 233.6. World z runs downward, so the up vector is negative. No frame may run
    // after this, or the film would place the camera anew.
    cam.Object().LookAt({0, 50 / std::tan(10 * DegToRad) - 50, BattleFilm::SeaZ}, {0, 0, -1});
    const std::optional<Vec2> centre = film.Cameras()->PickSea(cam.PixelSize() * 0.5f);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 0, 0.1);
    EXPECT_NEAR(centre->y, 50 / std::tan(10 * DegToRad) - 50, 0.5);
    EXPECT_FALSE(film.Cameras()->PickSea({640, 719})) << "the sky";
}

TEST_F(FilmCameraTest, HeadingWindAndSizeThresholds) {
    // Below 20 m the two points are too close to give a heading and the answer is -1. From there
    // on, headings run clockwise from north: west is 270 and south-east is 135.
    EXPECT_EQ(FilmCamera::HeadingTo({0, 0}, {0, 19.9f}), -1);
    EXPECT_NEAR(FilmCamera::HeadingTo({0, 0}, {0, 20}), 0, 1e-4);
    EXPECT_NEAR(FilmCamera::HeadingTo({0, 0}, {-30, 0}), 270, 1e-4);
    EXPECT_NEAR(FilmCamera::HeadingTo({5, 5}, {5 + 20, 5 - 20}), 135, 1e-4);
    const struct {
        float hdg;
        double windFrom;
        bool amber;
    } winds[] = {{45, 0, false}, {44.9f, 0, true}, {315.1f, 0, true},
                 {-1, 0, false}, {170, 200, true}, {90, 270, false}};
    // Amber means less than 45 degrees off the wind, measured the short way round: 315.1 is 44.9
    // from a wind of 0, while 45 itself is not amber. The -1 of an order without a heading stays
    // out of it, though it is just 1 away from 0.
    for (const auto& w : winds)
        EXPECT_EQ(FilmCamera::IntoWind(w.hdg, w.windFrom), w.amber) << w.hdg << " " << w.windFrom;
    // The three values fit 4.5% of the argument held between 5 and 80: 2000 would give 90 and is
    // cut to 80, 110 would give 4.95 and is raised to 5.
    EXPECT_EQ(FilmCamera::ArrowSize(2000), 80);
    EXPECT_EQ(FilmCamera::ArrowSize(110), 5);
    EXPECT_NEAR(FilmCamera::ArrowSize(1000), 45, 1e-4);
}

TEST_F(FilmCameraTest, TheArrowIsARingADotAndAShaft) {
    MeshData mesh;
    BattleWaterArrow::Build(mesh, 100, 50, -1, 10, 1, false);
    // The ring has 28 segments with its first pair of points repeated to close it, 29 * 2 in all;
    // the dot is a centre and 13 rim points for 12 triangles. That makes 72 points and 204
    // indices.
    EXPECT_EQ(mesh.positions.size(), 29u * 2 + 1 + 13);
    EXPECT_EQ(mesh.indices.size(), 3u * (28 * 2 + 12));
    EXPECT_TRUE(mesh.Valid());
    for (const Vec3& p : mesh.positions) {
        EXPECT_EQ(p.z, 9) << "a metre over the sea";
        EXPECT_LE(std::hypot(p.x - 100, p.y - 50), 6.4f + 1e-4f);
    }
    // The same mesh is built again and must start afresh: it holds 79 points, not 72 more. The
    // heading adds four for the shaft and three for the head, whose tip comes last.
    BattleWaterArrow::Build(mesh, 100, 50, 90, 10, 0.5f, true);
    EXPECT_EQ(mesh.positions.size(), 29u * 2 + 1 + 13 + 4 + 3);
    const Vec3 tip = mesh.positions.back();
    EXPECT_NEAR(tip.x, 100 + 27.5f, 1e-3) << "east, 2.75 sizes out";
    EXPECT_NEAR(tip.y, 50, 1e-3);
    EXPECT_EQ(mesh.colors.back(), BattleWaterArrow::Amber.WithAlpha(0.5f));
}

TEST_F(FilmCameraTest, TheStandingOrderPulsesUntilTheHudClearsIt) {
    // Theirs first: the arrow is our fleet's.
    const std::string finfo =
        R"(,"finfo":[{"t":1,"f":0,"go":[-50,-60,-1,0]},{"t":0,"f":0,"go":[120,80,-1,0]}])";
    BattleFilm& film = Live(Battle(finfo));
    BattleWaterArrow* arrow = film.Cameras()->Arrow();
    ASSERT_TRUE(arrow && arrow->Shown());
    // The ring's 58 points come first, so index 58 is the centre of the dot. It must match our
    // order's 120, not the -50 of theirs, which stands first in the list.
    EXPECT_NEAR(arrow->Built().positions[58].x, 120, 1e-3) << "the dot at the point";
    FilmCamera::Link.goClearedT = [] { return 0.5; };
    Frames(1);
    EXPECT_FALSE(arrow->Shown());
}

TEST_F(FilmCameraTest, ThePlayerTurnsTiltsAndZoomsAnOrbitAndGivesItBack) {
    BattleFilm::WaterOrderArrow = false;
    mode = 1;
    BattleFilm& film = Live();
    FilmCamera& cams = *film.Cameras();
    Synthetic::PressMouse({600, 400});
    Frames(1);
    Synthetic::MoveMouse({680, 400});
    Frames(1);
    Synthetic::MoveMouse({680, 100});  // dragging up the screen tilts down: y runs up
    Frames(1);
    Synthetic::ReleaseMouse({680, 100});
    Synthetic::TurnWheel(1);
    // The camera eases toward what the player asks for, so the values are read after 90 frames,
    // when they have settled.
    Frames(90);
    // The drag goes 80 pixels to the right in its first move and only upward in the second, so the
    // yaw is -0.25 * 80 = -20 degrees.
    EXPECT_NEAR(cams.UserYaw(), -0.25f * 80, 0.01f);
    EXPECT_NEAR(cams.UserPitch(), 70 - 30, 0.01f) << "stops where base plus tilt is 70";
    EXPECT_NEAR(cams.UserZoom(), 1.12f, 1e-3);

    cams.ResetUserCam();
    Frames(90);
    EXPECT_NEAR(cams.UserYaw(), 0, 0.01f);
    EXPECT_NEAR(cams.UserZoom(), 1, 1e-3);

    // Two fingers spread from 100 to 180 pixels apart: 1.8 times closer, and no turn.
    Synthetic::PressFinger(1, {590, 400});
    Synthetic::PressFinger(2, {690, 400});
    Frames(1);
    Synthetic::MoveFinger(1, {550, 400});
    Synthetic::MoveFinger(2, {730, 400});
    Frames(1);
    Synthetic::ReleaseFinger(1, {550, 400});
    Synthetic::ReleaseFinger(2, {730, 400});
    Frames(90);
    EXPECT_NEAR(cams.UserZoom(), 1.8f, 1e-3);
    EXPECT_NEAR(cams.UserYaw(), 0, 0.01f);
    cams.ResetUserCam();
    Frames(90);

    // A press that begins on the HUD moves nothing.
    Synthetic::PressMouse({600, 20});
    Frames(1);
    Synthetic::MoveMouse({700, 20});
    Frames(1);
    Synthetic::ReleaseMouse({700, 20});
    Frames(30);
    EXPECT_NEAR(cams.UserYaw(), 0, 0.01f);

    // Back to the director, which has the camera again after its blend.
    const Vec3 orbit = film.Cam()->Object().Position();
    mode = 0;
    Frames(1);
    EXPECT_LT(Length(film.Cam()->Object().Position() - orbit), 20) << "no cut back";
    Frames(90);
    BattleCamDirector& director = *cams.Director();
    const DCam c = director.Update(now);
    // The director's x, y up and z south become the world's x, y north and z down, which is why z
    // changes sign and the height is taken from SeaZ.
    EXPECT_LT(Length(film.Cam()->Object().Position() - Vec3(c.px, -c.pz, BattleFilm::SeaZ - c.py)),
              1);
}

// Two ships a side, in line ahead 120 m apart, the fleets `apart` metres apart across the north.
std::string Fleets(int apart) {
    const auto pose = [](int x, int y) { return Format("[{0},{1},90,0,1,100,100,100]", x, y); };
    const std::string poses =
        Format("[{0},{1},{2},{3}]", pose(0, 0), pose(-120, 0), pose(0, apart), pose(-120, apart));
    // Doubled braces come out of Format as single ones. {0} stands in both frames, so the ships
    // hold the same places from 0 to 400 s.
    return Format(R"({{"meta":{{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1}},
      "ships":[{{"id":1,"team":0,"name":"A","type":"brig","hullMax":100,"crewMax":100,"rigMax":100}},
               {{"id":2,"team":0,"name":"B","type":"brig","hullMax":100,"crewMax":100,"rigMax":100}},
               {{"id":3,"team":1,"name":"C","type":"brig","hullMax":100,"crewMax":100,"rigMax":100}},
               {{"id":4,"team":1,"name":"D","type":"brig","hullMax":100,"crewMax":100,"rigMax":100}}],
      "frames":[[0,{0}],[400,{0}]]}})",
                  poses);
}

TEST_F(FilmCameraTest, TheFleetAndFlagshipCamerasShowTheSideTheyFollow) {
    // Each orbit stands behind its side and looks on toward the other; the side it follows,
    // flagship or whole line, is in the picture however far apart the fleets lie.
    struct Case {
        int mode;
        std::vector<Vec2> shown;  // the ships of the side followed
    };
    for (const int apart : {300, 1000}) {
        const float y = static_cast<float>(apart);
        for (const Case& c : {Case{1, {{0, 0}, {-120, 0}}}, Case{2, {{0, 0}}},
                              Case{3, {{0, y}, {-120, y}}}, Case{4, {{0, y}}}}) {
            mode = c.mode;
            // The clock starts again for every case, so that each one is judged at the same moment
            // of the battle.
            now = 10;
            BattleFilm& film = Live(Fleets(apart));
            Frames(100);
            const Camera& cam = *film.Cam();
            for (const Vec2& ship : c.shown) {
                // In the viewport x and y run from 0 to 1 and z is the depth, which must be
                // positive or the ship would be behind the camera. The bounds of 0.1 and 0.9 keep
                // her off the picture's edges too.
                const Vec3 at = cam.WorldToViewport({ship, BattleFilm::SeaZ});
                EXPECT_GT(at.z, 0) << "mode " << c.mode << ", " << apart << " m apart";
                EXPECT_TRUE(at.x > 0.1f && at.x < 0.9f && at.y > 0.1f && at.y < 0.9f)
                    << "mode " << c.mode << ", " << apart << " m apart: " << at.x << ", " << at.y;
            }
            // The next call of Live replaces `rec`, which this film still reads.
            Scene::Clear();
        }
    }
}

TEST_F(FilmCameraTest, TheSideFollowedStandsAboveTheHudAlongTheFoot) {
    // The order panel, with "Stop Pursuit" over it, covers the lowest 30% of the screen.
    FilmCamera::Link.controlsTop = [] { return 0.7f * 720; };
    for (const int apart : {300, 1000}) {
        for (const int followed : {1, 2, 3, 4}) {
            mode = followed;
            now = 10;
            BattleFilm& film = Live(Fleets(apart));
            Frames(100);
            const Vec2 flagship{0, followed > 2 ? static_cast<float>(apart) : 0};
            const Vec3 at = film.Cam()->WorldToViewport({flagship, BattleFilm::SeaZ});
            EXPECT_GT(at.y, 0.3f) << "mode " << followed << ", " << apart << " m apart";
            Scene::Clear();
        }
    }
}

TEST_F(FilmCameraTest, ARecordingPlayedOutsideABattleIsTheDirectorsAndLogsItsPath) {
    rec = BattleRecording::Parse(Battle());
    BattleFilm& film = SceneObject::Create("film").Add<BattleFilm>();
    film.PlayFor(rec, [this] { return now; });
    Frames(30);
    FilmCamera& cams = *film.Cameras();
    const DCam c = cams.Director()->Update(now);
    const Vec3 eye = film.Cam()->Object().Position();
    EXPECT_LT(Length(eye - Vec3(c.px, -c.pz, BattleFilm::SeaZ - c.py)), 0.01f);
    EXPECT_NEAR(film.Cam()->fieldOfView, c.fov, 0.01);
    const Vec3 ahead = film.Cam()->Object().Forward();
    const Vec3 toLook = Normalized(Vec3(c.tx, -c.tz, BattleFilm::SeaZ - c.ty) - eye);
    // A cosine of 0.9999 allows less than one degree between the camera's direction and the point
    // the director looks at.
    EXPECT_GT(Dot(ahead, toLook), 0.9999f);
    const std::string& log = cams.CamLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), '[');
    // An entry has one opening bracket, so counting brackets counts entries. An extra one would
    // mean that placing the camera at the start was logged as well.
    EXPECT_EQ(std::ranges::count(log, '['), 30)
        << "one entry a frame, none for the placing at boot";
}

// Our galleon sails east past their caravel, 150 m to port, firing broadsides every four seconds
// from 10 s; the caravel is lost at 40 s and goes down.
std::string Sinking() {
    std::string volleys;
    for (int t = 10; t <= 38; t += 4) {
        if (!volleys.empty()) volleys += ",";
        volleys += "[" + std::to_string(t) +
                   R"(,1,2,4,3,1,0,0,0,3,[[0,"hull",0,2,1.5,0,0,1,1,0,8,9,0,1],)"
                   R"([1,"hull",0,-3,1.6,0,0,1,1,0,8,9,0,1],[2,"hull",0,6,1.2,0,0,1,1,0,8,9,0,1],)"
                   R"([3,"miss",4,10]],[0,1,2,3],[],0,0,1.2])";
    }
    std::string frames;
    for (int t = 0; t <= 80; t += 2) {
        // The hull falls by 4 points a second, from 221 to 69 at 38 s, and drops to 0.4 in the
        // frame at 40. Our ship starts 80 m astern of theirs and gains 1 m/s, so at the loss she
        // is still 40 m behind.
        const double hull = t >= 40 ? 0.4 : 221 - 4 * t;
        frames += (t ? "," : "") + std::string("[") + std::to_string(t) + ",[[" +
                  std::to_string(-200 + 4 * t) + ",0,90,4,1,990,300,100],[" +
                  std::to_string(-120 + 3 * t) + ",150,90,3,1," + std::to_string(hull) +
                  ",80,60]]]";
    }
    return R"({"meta":{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1},
      "ships":[{"id":1,"team":0,"name":"A","type":"galleon_w","gun":"demicannon","hullMax":990,
                "crewMax":300,"rigMax":100,"mounts":[[-5,10,2.4,-80,10,"port"],
                [-5.5,4,2.3,-85,10,"port"],[-5.5,-2,2.3,-90,10,"port"],[-5,-8,2.4,-95,10,"port"]]},
               {"id":2,"team":1,"name":"B","type":"caravel_p","gun":"demiculverin",
                "hullMax":221,"crewMax":80,"rigMax":60}],
      "frames":[)" +
           frames + "],\"volleys\":[" + volleys + "]}";
}

TEST_F(FilmCameraTest, TheDirectorFramesTheSinkingAndNeverStandsInAHull) {
    rec = BattleRecording::Parse(Sinking());
    ASSERT_EQ(rec.LostTime(2), 40);
    now = 0;
    BattleFilm& film = SceneObject::Create("film").Add<BattleFilm>();
    film.PlayFor(rec, [this] { return now; });
    const BattleCamDirector& director = *film.Cameras()->Director();
    const auto sink = std::ranges::find(director.Shots(), "sink", &DShot::type);
    ASSERT_NE(sink, director.Shots().end());
    Camera& cam = *film.Cam();
    int framed = 0, sinkFrames = 0;
    // A fifth of a second of the battle a frame.
    for (int frame = 0; frame <= 300; ++frame) {
        now = frame / 5.0;
        // The engine is called directly and not through Frames, which would add its own step to
        // the clock set just above.
        engine.Frame();
        const Vec3 eye = cam.Object().Position();
        for (const int id : {1, 2}) {
            const RecPose p = rec.PoseAt(id, now);
            const float plane =
                std::hypot(eye.x - static_cast<float>(p.x), eye.y - static_cast<float>(p.y));
            // Out of the hull: clear of her sides, or above her decks and castles.
            EXPECT_TRUE(plane > 20 || BattleFilm::SeaZ - eye.z > 9)
                << "inside ship " << id << " at " << now << ": " << plane;
        }
        // The first three seconds after the cut are left out, while the camera is still on its way
        // to the sinking ship.
        if (now > sink->t0 + 3 && now < sink->t1) {
            const RecPose p = rec.PoseAt(2, now);
            const Vec3 on = cam.WorldToScreen({p.x, p.y, BattleFilm::SeaZ - 3});
            ++sinkFrames;
            framed += on.z > 0 && on.x > 0 && on.x < 1280 && on.y > 0 && on.y < 720;
        }
    }
    // Without enough frames inside the shot, the comparison below could hold with next to nothing
    // checked.
    ASSERT_GT(sinkFrames, 25);
    EXPECT_EQ(framed, sinkFrames) << "the sinking ship stays in the picture";
}

// Two lines of ten sailing east side by side, 220 m apart and closing, trading broadsides every
// three seconds: the director cuts from ship to ship and across the lines.
std::string Lines() {
    const char* types[] = {"galleon_w", "carrack", "caravel", "brig", "xebec"};
    std::string ships, frames, volleys;
    for (int i = 0; i < 20; ++i) {
        ships += Format(R"({0}{{"id":{1},"team":{2},"name":"S{1}","type":"{3}","hullMax":500,)"
                        R"("crewMax":100,"rigMax":100}})",
                        i ? "," : "", i + 1, i / 10, types[i % 5]);
    }
    for (int t = 0; t <= 60; t += 2) {
        std::string poses;
        for (int i = 0; i < 20; ++i) {
            // Ships sail 70 m apart in their line, and the second line is 40 m further on than the
            // first. It starts 220 m north and comes half a metre nearer each second, to 190 m at
            // 60 s.
            const int x = -300 + 3 * t - 70 * (i % 10) + 40 * (i / 10);
            poses += Format("{0}[{1},{2},90,3,1,500,100,100]", i ? "," : "", x,
                            i < 10 ? 0 : 220 - t / 2);
        }
        frames += Format("{0}[{1},[{2}]]", t ? "," : "", t, poses);
    }
    for (int k = 0, t = 6; t <= 50; t += 3, ++k) {
        // Steps of 3 and 7 share no factor with 10, so ten volleys bring in every ship of both
        // lines once. The sides take turns: at 6 s ship 11 fires at ship 1, at 9 s ship 4 fires at
        // ship 18.
        const int ours = 1 + (k * 3) % 10, theirs = 11 + (k * 7) % 10;
        volleys +=
            Format(R"({0}[{1},{2},{3},4,3,1,0,0,0,3,[[0,"hull",0,2,1.5,0,0,1,1,0,8,9,0,1],)"
                   R"([1,"hull",0,-3,1.6,0,0,1,1,0,8,9,0,1],[2,"miss",4,10]],[0,1,2],[],0,0,)"
                   R"(1.2])",
                   k ? "," : "", t, k % 2 ? ours : theirs, k % 2 ? theirs : ours);
    }
    return Format(R"({{"meta":{{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1}},)"
                  R"("ships":[{0}],"frames":[{1}],"volleys":[{2}]}})",
                  ships, frames, volleys);
}

TEST(FilmPartsTest, AShipTheCameraCutsOrTurnsToIsDrawnInPartsInTheFrameThatShowsHer) {
    // Only a ship drawn in parts can fade her sails as the camera comes close; one that the
    // picture shows near but that is drawn whole keeps them opaque, however close it stands.
    for (const Vec2i& size : {Vec2i{720, 1280}, Vec2i{1280, 720}}) {
        OffscreenEngine engine{size.x, size.y};
        const BattleRecording rec = BattleRecording::Parse(Lines());
        double now = 20;
        BattleFilm& film = SceneObject::Create("film").Add<BattleFilm>();
        film.PlayFor(rec, [&now] { return now; });
        const Camera& cam = *film.Cam();
        Vec3 was = cam.Object().Position();
        int cuts = 0, shown = 0, whole = 0;
        std::string first;
        for (; now < 32; now += 0.04) {
            engine.Frame();
            const Vec3 eye = cam.Object().Position();
            // The step is 0.04 s, so moving more than 15 m in a frame would take over 375 m/s; it
            // is counted as a cut.
            cuts += Length(eye - was) > 15;
            was = eye;
            for (const auto& ship : film.Ships()) {
                const Vec3 at = ship->root->Position();
                // A ship counts only if she is close enough to need parts and near the picture;
                // for the rest it does not matter how they are drawn.
                if (!ship->visual || Length(eye - at) >= BattleFilm::NearPartsM ||
                    !NearPicture(Vec2(at), BattleFilm::NearPictureM))
                    continue;
                ++shown;
                if (ship->visual->SeparateParts) continue;
                if (!whole++) first = Format("{0} at t {1:0.00}", ship->s.name, now);
            }
        }
        ASSERT_GT(cuts, 0) << size.x << "x" << size.y;
        // Together with the count of cuts, this makes sure that the run really met the situation,
        // since no ship at all would also give no ship drawn whole.
        ASSERT_GT(shown, 500);
        EXPECT_EQ(whole, 0) << size.x << "x" << size.y << ": first " << first;
        // The film holds references to `rec` and `now`, so it has to go before they and the engine
        // leave scope.
        Scene::Clear();
    }
}

TEST_F(FilmCameraTest, InTheDrillShipsSinkAtTheDrillsPace) {
    // Thrice the pace: the sinking clock runs three times as fast as the frames, and outside
    // the drill it is the program's own again.
    drill = true;
    BattleFilm::LiveScale = [] { return 3.0; };
    BattleFilm& film = Live();
    const float before = film.SinkNow();
    Frames(30);
    EXPECT_NEAR(film.SinkNow() - before, 30 * 3 * OffscreenEngine::FrameSeconds, 1e-3);
    drill = false;
    // No frame is run after the drill ends: the sinking clock follows the hook at once.
    EXPECT_NEAR(film.SinkNow(), Time::UnscaledNow(), 1e-3);
    // TearDown does not empty this hook, so the test has to do it.
    BattleFilm::LiveScale = nullptr;
}

TEST_F(FilmCameraTest, TheDrillsTopViewLooksDownOnEveryShipClearOfTheHud) {
    drill = true;
    // The drill's bar, or the order panel, covers the lowest 30% of the screen.
    FilmCamera::Link.controlsTop = [] { return 0.7f * 720; };
    BattleFilm& film = Live();
    BattleFilm::TopView = true;
    // The top view eases into place, and 400 frames let it settle before its position is read.
    Frames(400);
    Camera& cam = *film.Cam();
    EXPECT_GT(cam.Object().Forward().z, 0.999f) << "straight down";
    // Our ship lies at y = 0 and theirs at 300, so the camera stands over the middle.
    EXPECT_NEAR(cam.Object().Position().y, 150, 1);
    EXPECT_NEAR(cam.fieldOfView, 40, 0.01f);
    for (const RecShip& ship : rec.ships) {
        const RecPose pose = rec.PoseAt(ship.id, film.NowT());
        const Vec3 at = cam.WorldToViewport(
            {static_cast<float>(pose.x), static_cast<float>(pose.y), BattleFilm::SeaZ});
        EXPECT_GT(at.y, 0.3f) << "ship " << ship.id << " under the HUD";
        EXPECT_TRUE(at.x > 0 && at.x < 1 && at.y < 1) << "ship " << ship.id;
    }
}

// However far apart the ships are, the top view climbs no higher than 3200 m.
TEST_F(FilmCameraTest, TheTopViewClimbsNoHigherThanItsCeiling) {
    drill = true;
    std::string farApart = Battle();
    // Replaces the position in both frames. The loop ends because "[0,3000," no longer contains
    // "[0,300,": a 0 stands where the comma was.
    for (size_t at; (at = farApart.find("[0,300,")) != std::string::npos;)
        farApart.replace(at, 7, "[0,3000,");
    BattleFilm& film = Live(farApart);
    BattleFilm::TopView = true;
    Frames(400);
    EXPECT_NEAR(BattleFilm::SeaZ - film.Cam()->Object().Position().z, 3200, 2);
}

}  // namespace
}  // namespace Korvane::Battle::Director
