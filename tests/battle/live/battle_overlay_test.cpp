/*
 * Plays scripted battles through the live battle HUD and checks the order lines it sends, the
 * figures it works out and what it draws. The Hud fixture installs a global session whose send
 * callback collects lines in sent, then attaches the overlay to a camera with pointers to one
 * recording and a clock read from t. Tests change that recording or clock in place and then run
 * the upkeep, call the HUD directly, or render frames. HudOnScreen adds an offscreen engine, so
 * taps go through the drawn texts and at least one frame must be drawn before a text can be found.
 * Several settings are static and outlive a test, so tests that change them put them back.
 */
#include "battle/live/battle_overlay.h"
#include "battle/film/battle_film.h"
#include "battle/live/battle_compass.h"
#include "battle/live/battle_live.h"
#include "battle/live/live_install.h"
#include "battle/live/overlay_icons.h"
#include "battle/live/session_screens.h"
#include "core/files.h"
#include "core/format.h"
#include "engine/assets/resources.h"
#include "engine/gui/drawn_texts.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "stage/battle_overlay.h"
#include "support/offscreen_engine.h"
#include "support/temp_profile.h"
#include "ui/kit/preset_files.h"
#include "ui/kit/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Korvane::Battle::Director {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One ship of ours (1, fleet 0) and the enemy's fleets 2 (ships 5 and 6) and 3 (ship 7), 300 m
// to the north. Ship 5 sinks at t = 50; ship 6 at t = 80, which leaves fleet 2 without a ship.
std::string Battle(std::string_view extra = "") {
    // A pose is a row of thirteen numbers in which x, y and hull vary; the rest are the same for
    // each ship.
    const auto pose = [](double x, double y, double hull) {
        return Format("[{0}, {1}, 90, 0, 1, {2}, 80, 50, 4, 4, 2, 2, 0]", x, y, hull);
    };
    std::string frames;
    // The frames come in pairs one second apart around each sinking, 49 and 50, 79 and 80, so a
    // hull drops from 100 to 0 within that second and a test at 50.5 finds ship 5 already gone.
    for (const int t : {0, 49, 50, 79, 80, 120}) {
        if (!frames.empty()) frames += ",";
        frames += Format("[{0}, [{1}, {2}, {3}, {4}]]", t, pose(0, 0, 100),
                         pose(0, 300, t < 50 ? 100 : 0), pose(60, 300, t < 80 ? 100 : 0),
                         pose(-200, 320, 100));
    }
    // Doubled braces are literal braces to Format. The extra text lands after the frames array and
    // inside the outer object, so it has to start with a comma to add a key; left empty, the JSON
    // is still valid.
    return Format(R"({{"meta": {{"windFrom": 90, "wind": 0.4, "turnSeconds": 30}},
        "ships": [{{"id": 1, "team": 0, "fleet": 0, "hullMax": 100, "crewMax": 80}},
                  {{"id": 5, "team": 1, "fleet": 2, "hullMax": 100, "crewMax": 80}},
                  {{"id": 6, "team": 1, "fleet": 2, "hullMax": 100, "crewMax": 80}},
                  {{"id": 7, "team": 1, "fleet": 3, "hullMax": 100, "crewMax": 80}}],
        "frames": [{0}] {1}}})",
                  frames, extra);
}

// A live session that can take orders and writes down what it sends, and a HUD over a battle
// whose clock the test sets.
class Hud : public testing::Test {
protected:
    void SetUp() override {
        BattleLive::I = std::make_unique<BattleLive>();
        BattleLive::I->contact = true;
        BattleLive::I->built = true;
        // The callback holds the fixture's address, which is sound because TearDown destroys the
        // session before the fixture goes.
        BattleLive::I->send = [this](std::string line) { sent.push_back(std::move(line)); };
        // The overlay is given the address of rec, so a test may append to it or assign a new
        // recording to it later and the HUD sees the change without being attached again.
        rec = BattleRecording::Parse(Battle());
        Attach();
    }
    // The session, the scene, the hit rectangles and the UI state are global, so whatever one test
    // leaves there would show up in the next.
    void TearDown() override {
        BattleLive::I.reset();
        Scene::Clear();
        ::Korvane::BattleOverlay::hitRects.clear();
        ::Korvane::BattleOverlay::UiState = 0;
    }
    void Attach() {
        SceneObject& eye = SceneObject::Create("camera");
        camera = &eye.Add<Camera>();
        camera->fieldOfView = 55;
        eye.SetPosition({0, -250, BattleFilm::SeaZ - 160});
        eye.LookAt({0, 300, BattleFilm::SeaZ});
        hud = BattleOverlay::AttachTo(eye, &rec, camera, [this] { return t; });
    }
    // Sets the clock first, because the upkeep works from the time it reads through the lambda. It
    // runs the upkeep once and draws nothing, so a test picks exactly the moments at which the HUD
    // looks at the battle.
    void At(double time) {
        t = time;
        hud->OrderUpkeep();
    }

    TempProfile profile;
    BattleRecording rec;
    Camera* camera = nullptr;
    BattleOverlay* hud = nullptr;
    // Ten seconds in, all the ships are still afloat.
    double t = 10;
    std::vector<std::string> sent;
};

// The fourth number of the line is the target: a ship goes out as her id, a fleet as -10 minus its
// number, so fleet 2 is -12 and fleet 3 is -13. The second tap lands on another ship of the fleet
// already targeted and narrows the target to her; the third, on the same ship, goes to Auto. Six
// taps give five lines because the unknown id 99 sends nothing.
TEST_F(Hud, TapsCycleTheTargetFromFleetToShipToAuto) {
    hud->TapEnemy(5);  // fleet 2
    hud->TapEnemy(6);  // a ship of it
    hud->TapEnemy(6);  // the focused ship again
    hud->TapEnemy(6);
    hud->TapEnemy(7);   // another fleet while ship 6 is focused
    hud->TapEnemy(99);  // no such ship
    EXPECT_THAT(sent, ElementsAre("bc_cmd|-1|-1|-1|-12|0|0|-1", "bc_cmd|-1|-1|-1|6|0|0|-1",
                                  "bc_cmd|-1|-1|-1|-1|0|0|-1", "bc_cmd|-1|-1|-1|-12|0|0|-1",
                                  "bc_cmd|-1|-1|-1|-13|0|0|-1"));
    // The HUD keeps the plain fleet number, not the -13 that was sent.
    EXPECT_EQ(hud->pTargetFleet, 3);
}

TEST_F(Hud, ASunkTargetFallsBackToItsFleetThenToAuto) {
    // Two taps on the same ship leave her focused: the first takes her fleet, the second takes
    // her. The lines of both are then cleared, so what follows comes from the upkeep.
    hud->TapEnemy(5);
    hud->TapEnemy(5);
    sent.clear();
    At(40);
    EXPECT_THAT(sent, IsEmpty()) << "nothing to mend while she floats";
    // Ship 6 still floats, so fleet 2 remains a valid target and is sent as -12. The second look,
    // at 60, must not send it again.
    At(50.5);
    At(60);
    EXPECT_THAT(sent, ElementsAre("bc_cmd|-1|-1|-1|-12|0|0|-1")) << "once, when she sinks";
    // With ship 6 gone too, fleet 2 has no ship left and the target drops to Auto.
    At(80.5);
    EXPECT_THAT(sent, ElementsAre("bc_cmd|-1|-1|-1|-12|0|0|-1", "bc_cmd|-1|-1|-1|-1|0|0|-1"));
    EXPECT_EQ(hud->pTargetFleet, -1);
}

// The wire's codes: standing orders 111-114, maneuvers 101-104, executions 201-203, -1 Auto.
TEST_F(Hud, OrdersGoOutInTheWireCodes) {
    // The first three are the HUD's own choices, which are numbered differently from the wire;
    // line is what must go out for them.
    struct Case {
        int prim, exe, range;
        std::string line;
    };
    // Choices from 101 to 104 gain 10 on the wire, so 104 becomes 114, while those in the two
    // hundreds lose 100, so 203 becomes 103. Execution 3 becomes 203, and the range goes unchanged
    // in the last field. A choice of -1 stays -1 in its field.
    const std::vector<Case> cases{
        {104, -1, -1, "bc_cmd|114|-1|-1|-1|0|0|-1"},  // Fighting Retreat
        {203, -1, -1, "bc_cmd|103|-1|-1|-1|0|0|-1"},  // Break / Rake
        {101, 3, 4, "bc_cmd|111|203|-1|-1|0|0|4"},    // Line of Battle, Strict Column, Boarding
        {-1, -1, -1, "bc_cmd|-1|-1|-1|-1|0|0|-1"},
    };
    for (const Case& c : cases) {
        sent.clear();
        hud->pPrim = c.prim;
        hud->pExe = c.exe;
        hud->pRange = c.range;
        hud->Send();
        EXPECT_THAT(sent, ElementsAre(c.line)) << c.prim;
    }
    BattleLive::I->ended = true;
    sent.clear();
    hud->Send();
    EXPECT_THAT(sent, IsEmpty()) << "an ended battle takes no orders";
}

TEST_F(Hud, RecordedOrdersAreShownUntilThePlayerGivesHisOwn) {
    // The focus uses the same code as the wire, so -12 gives fleet 2 in pTargetFleet, while pFocus
    // keeps the raw number.
    rec.Append(R"({"ctl": {"t": 0, "tactic": 103, "exec": 9, "range": 2, "focus": -12}})");
    At(10);
    EXPECT_EQ(hud->pPrim, 103);
    EXPECT_EQ(hud->pExe, -1) << "an unknown execution is Auto";
    EXPECT_EQ(hud->pRange, 2);
    EXPECT_EQ(hud->pTargetFleet, 2);
    EXPECT_EQ(hud->pFocus, -12);

    // A man4 of 102 turns into the HUD's own number 202, the reverse of the change made on
    // sending. The focus is now a ship's id, and the fleet is looked up from her: ship 6 belongs
    // to fleet 2.
    rec.Append(R"({"ctl": {"t": 20, "man4": 102, "focus": 6}})");
    At(21);
    EXPECT_EQ(hud->pPrim, 202) << "a running maneuver";
    EXPECT_EQ(hud->pTargetFleet, 2) << "the focused ship's fleet";

    // Sending is what makes the choice the player's; the range of 1 recorded afterwards must not
    // replace his 3.
    hud->pRange = 3;
    hud->Send();
    rec.Append(R"({"ctl": {"t": 30, "range": 1}})");
    At(31);
    EXPECT_EQ(hud->pRange, 3) << "the player's own order stands";
}

TEST_F(Hud, AFinishedOneOffManeuverReturnsToTheLine) {
    // Our fleet runs a maneuver from t = 30 to 60.
    BattleRecording running = BattleRecording::Parse(Battle(R"(, "finfo": [{"t": 0, "f": 0}])"));
    // The second entry lists the same fleet with no maneuver, and that is how the recording says
    // it has finished.
    running.finfo.push_back({.t0 = 30, .list = {{.team = 0, .fleet = 0, .man = 101, .ma = 1}}});
    running.finfo.push_back({.t0 = 60, .list = {{.team = 0, .fleet = 0}}});
    for (const int chosen : {201, 204}) {
        rec = running;
        // Marks the choice as one the player has sent, since pPrim is set here without going
        // through Send.
        hud->sentAny = true;
        hud->pPrim = chosen;
        sent.clear();
        // The three looks fall before, during and after the maneuver, so the upkeep can notice it
        // running and then over. After 201 the HUD sends 111, Line of Battle; after 204 it must
        // stay silent.
        At(10);
        At(40);
        At(70);
        if (chosen == 201) {
            EXPECT_THAT(sent, ElementsAre("bc_cmd|111|-1|-1|-1|0|0|-1"));
        } else {
            EXPECT_THAT(sent, IsEmpty()) << "Heave-To holds until cancelled";
        }
    }
}

// Each doctrine line fills one slot and leaves -1 in the others: the stance goes first and the
// fire style last. The first argument picks the kind: 0 formation, 1 fire style, 2 stance.
TEST_F(Hud, DoctrineGoesInItsOwnSlotAndStandsUntilTheServerAnswers) {
    hud->SendDoc(1, 1);  // Concentrate
    hud->SendDoc(2, 2);  // Aggressive
    EXPECT_THAT(sent, ElementsAre("bc_cmd|doc|-1|-1|1", "bc_cmd|doc|2|-1|-1"));
    EXPECT_TRUE(hud->sentAny);

    RecFleetSet set{.t0 = 0};
    // The recorded fire style of 2 differs from the 1 just sent, so the result tells which of the
    // two is shown.
    RecFleetInfo own{.dvForm = 0, .dvFire = 2, .dvStance = 5};
    EXPECT_EQ(hud->DocCur(0, &own, &set), 0) << "recorded, with no choice of ours";
    EXPECT_EQ(hud->DocCur(1, &own, &set), 1) << "ours, the server has not reported since";
    // Our choice was made at t = 10. A set that starts at 30 is newer and wins, whereas the one
    // from 0 was older and lost.
    set.t0 = 30;
    EXPECT_EQ(hud->DocCur(1, &own, &set), 2) << "a later turn shows what the server took";
    // The invalid stance is passed over and our own 2 remains; had the choice been lost as well,
    // the default of 1 would show.
    EXPECT_EQ(hud->DocCur(2, &own, &set), 2) << "a stance of 5 is no value";
    hud->pForm = hud->pFire = hud->pStance = -1;
    EXPECT_EQ(hud->DocCur(0, nullptr, nullptr), 2) << "the defaults";
    EXPECT_EQ(hud->DocCur(1, nullptr, nullptr), 0);
    EXPECT_EQ(hud->DocCur(2, nullptr, nullptr), 1);
}

TEST_F(Hud, RetreatIsAStanceShownAsDefensive) {
    hud->SendDoc(2, BattleOverlay::Retreat);
    EXPECT_TRUE(hud->RetreatNow(nullptr, nullptr));
    EXPECT_EQ(hud->DocCur(2, nullptr, nullptr), 1);
    // The out-of-range 7 and the -1 each still give a word, Trn and Fre, rather than a gap.
    EXPECT_EQ(BattleOverlay::EnemyFlags({3, 7, -1}), "Enemy flags: Ret • Trn • Fre");
}

// The turn's orders lock 5 s before it closes; the lock eases in over 0.35 s.
TEST_F(Hud, OrdersLockFiveSecondsBeforeTheTurnEnds) {
    double clock = 0;
    // The easing is timed by this replaceable clock, so the test can advance it in exact steps. It
    // refers to a local variable and has to be taken out again before the test returns.
    BattleOverlay::Clock = [&clock] { return clock; };
    BattleLive::I->playing = true;
    BattleLive::I->segSec = 30;
    struct Case {
        double played;
        bool locked;
    };
    // With turns of 30 s the lock starts 25 s into each. At 24.9 there are 5.1 s left and orders
    // are open; at 25.1 there are 4.9 s left and they are locked; 54.9 is 24.9 s into the second
    // turn, so they are open again.
    for (const Case c : {Case{24.9, false}, Case{25.1, true}, Case{54.9, false}}) {
        BattleLive::I->tPlay = c.played;
        hud->openDd = 1;
        hud->lockAnim = 0;
        hud->Step();
        // Four steps of 0.1 s make 0.4 s, past the 0.35 s of the easing, so the value must have
        // stopped at exactly 1.
        for (int i = 0; i < 4; ++i) {
            clock += 0.1;
            hud->Step();
        }
        EXPECT_EQ(hud->openDd, c.locked ? -1 : 1) << c.played;
        EXPECT_EQ(hud->lockAnim, c.locked ? 1 : 0) << c.played;
    }
    // The last case ended unlocked with lockAnim at 0, so the easing starts afresh here and 0.2 s
    // brings it to about 0.57.
    BattleLive::I->tPlay = 25.1;
    hud->Step();
    clock += 0.2;
    hud->Step();
    EXPECT_NEAR(hud->lockAnim, 0.2f / 0.35f, 1e-4) << "part way in";
    BattleOverlay::Clock = nullptr;
}

TEST(HudFigures, FuseBurnsDownToTheLock) {
    // The first figure is the time left in the turn and the second the time orders stay open. The
    // share is the time left less the 5 s of the lock, over 25: 17.5 gives 12.5 / 25, or a half.
    // Inside the lock it stays at 0 instead of going negative.
    EXPECT_FLOAT_EQ(BattleOverlay::FuseShare(30, 25), 1);
    EXPECT_FLOAT_EQ(BattleOverlay::FuseShare(17.5, 25), 0.5f);
    EXPECT_FLOAT_EQ(BattleOverlay::FuseShare(5, 25), 0);
    EXPECT_FLOAT_EQ(BattleOverlay::FuseShare(2, 25), 0);
}

TEST(HudFigures, Badges) {
    constexpr float dp = 1;
    const Vec2 size{80, 30};
    // Two at one point: the second sits right above the first, 2 dp apart.
    std::vector<Rect> placed;
    // The badge is centred on the point and ends 10 above it: x is 500 - 40 and y is 400 - 10 -
    // 30. The call adds the badge to placed itself, which is why the second one moves up by 30 + 2
    // to 328.
    const Rect first = BattleOverlay::PlaceBadge({500, 400}, size, placed, dp, 0, 1280, 0);
    const Rect second = BattleOverlay::PlaceBadge({500, 400}, size, placed, dp, 0, 1280, 0);
    EXPECT_EQ(first, (Rect{460, 360, 80, 30}));
    EXPECT_EQ(second, (Rect{460, 328, 80, 30}));
    // Ten: the tenth gives up after eight moves and covers the ninth.
    placed.clear();
    std::vector<Rect> boxes;
    // The first box sits at y 660 and each move lifts a box by 32, so the ninth, after eight
    // moves, is at 404. The tenth runs out of moves at the same place.
    for (int i = 0; i < 10; ++i)
        boxes.push_back(BattleOverlay::PlaceBadge({500, 700}, size, placed, dp, 0, 1280, 0));
    for (int i = 1; i < 9; ++i)
        EXPECT_FLOAT_EQ(boxes[i].Bottom(), boxes[i - 1].y - 2) << i;
    EXPECT_EQ(boxes[9], boxes[8]);
    // Near the right edge it keeps its whole width 2 pixels inside.
    placed.clear();
    // Centred on 1275 the badge would reach 1315, so it is pushed back to 1280 - 2. In the last
    // check the top limit is 10, and the badge stops 2 below it, at 12.
    EXPECT_FLOAT_EQ(BattleOverlay::PlaceBadge({1275, 400}, size, placed, dp, 0, 1280, 0).Right(),
                    1278);
    // And never above the top.
    EXPECT_FLOAT_EQ(BattleOverlay::PlaceBadge({600, 5}, size, placed, dp, 0, 1280, 10).y, 12);
}

TEST(HudFigures, DrillBarFigures) {
    struct Point {
        double from;
        std::string_view shown;
    };
    // Bearings 22.5 degrees either side of north both read N, and a negative bearing wraps round,
    // so -90 is 270, west.
    for (const Point p : {Point{22.5, "N"}, {67.5, "E"}, {337.5, "N"}, {-90, "W"}, {200, "S"}})
        EXPECT_EQ(BattleOverlay::CompassPoint(p.from), p.shown) << p.from;
    // At 95 s the fourth turn is running, more than the given 2, so the total shown is 4. In the
    // next line the given total of 5 stands although 60 s hold just two turns.
    EXPECT_EQ(BattleOverlay::TurnText(95, 95, 30, 2, true), "Turn 4 / 4");
    EXPECT_EQ(BattleOverlay::TurnText(45, 60, 30, 5, false), "Turn 2 / 5");
    // Seventeen turns close on a frame a step past the last: the count stays, to that frame too.
    EXPECT_EQ(BattleOverlay::TurnText(505, 511, 30, 17, true), "Turn 17 / 17");
    // Seventeen turns of 30 s end at 510, so plain division would call 510.5 turn 18; the number
    // is held at the total.
    EXPECT_EQ(BattleOverlay::TurnText(510.5, 511, 30, 17, true), "Turn 17 / 17");
    EXPECT_EQ(BattleOverlay::MS(247), "4:07");
    EXPECT_EQ(BattleOverlay::Pct(-0.1), "-");
    EXPECT_EQ(BattleOverlay::Hex(BattleOverlay::Heat(0.5)), "#FFDB19");
}

TEST(HudIcons, PaintedShapes) {
    using namespace HudIcons;
    // The wind arrow: the head's base row is 48 texels wide, the shaft 12, the last rows empty.
    const Image arrow = ArrowImage();
    // Counts the fully opaque texels of a row. Image rows count up from the bottom, hence the 63
    // minus the row.
    const auto width = [&](int rowFromTop) {
        int n = 0;
        for (int x = 0; x < 64; ++x)
            n += arrow.Pixel(x, 63 - rowFromTop)[3] == 255;
        return n;
    };
    // These rows lie on both sides of each change of width, so a shape shifted by a single row
    // fails.
    EXPECT_EQ(width(29), 48);
    EXPECT_EQ(width(30), 12);
    EXPECT_EQ(width(61), 12);
    EXPECT_EQ(width(62), 0);
    EXPECT_EQ(width(63), 0);

    // A half-filled hull is drawn faint inside and solid on its outline; a hollow one only there.
    Ib own;
    own.Ship(0.5f, 0.5f, 0, 0.8f, 0.4f);
    Ib hollow;
    hollow.Ship(0.5f, 0.5f, 0, 0.8f, 0.4f, 0);
    EXPECT_EQ(MakeIcon64(own.L).Pixel(32, 32)[3], 97);
    EXPECT_EQ(MakeIcon64(hollow.L).Pixel(32, 32)[3], 0);
    EXPECT_EQ(MakeIcon64(own.L).Pixel(2, 2)[3], 0) << "outside every box";

    // The crew glyph's shadow falls below and to the right of the bust.
    const Image crew = MakeIcon(ShapeCrew);
    Vec2 glyph{0};
    Vec2 shade{0};
    float glyphN = 0;
    float shadeN = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const uint8_t* texel = crew.Pixel(x, y);
            if (texel[3] == 0) continue;
            // The glyph is light and its shadow dark, so the red channel tells them apart.
            // Comparing the mean position of the two groups gives the direction of the shadow
            // without relying on exact texels.
            const bool lit = texel[0] > 128;
            (lit ? glyph : shade) += Vec2(x, y);
            (lit ? glyphN : shadeN) += 1;
        }
    }
    ASSERT_GT(shadeN, 0);
    EXPECT_GT(shade.x / shadeN, glyph.x / glyphN) << "to the right";
    EXPECT_LT(shade.y / shadeN, glyph.y / glyphN) << "and lower, rows counting up";
}

TEST(HudIcons, OrderIcons) {
    HudIcons::Icons64();
    // The HUD's choices count from one and the icon tables from zero: 204 is maneuver 3 and range
    // 4 is range 3. The ids tried in the loop below fall just outside their tables and must give
    // no icon.
    EXPECT_EQ(BattleOverlay::IconFor(1, 204), HudIcons::Maneuver(3));
    EXPECT_EQ(BattleOverlay::IconFor(1, 101), HudIcons::Tactic(0));
    EXPECT_EQ(BattleOverlay::IconFor(0, 4), HudIcons::Range(3));
    EXPECT_EQ(BattleOverlay::IconFor(2, 3), HudIcons::Execution(2));
    for (const auto& [kind, id] : {std::pair{1, 105}, {2, 4}, {0, -1}})
        EXPECT_EQ(BattleOverlay::IconFor(kind, id), nullptr) << kind << " " << id;
}

// ---- On the screen ----

class HudOnScreen : public Hud {
protected:
    void SetUp() override {
        // The engine is built before the scene and destroyed after it. The two frames let the HUD
        // lay itself out, so texts and hit areas exist when a test begins.
        engine = std::make_unique<OffscreenEngine>(int(size.x), int(size.y));
        Hud::SetUp();
        engine->Frame(2);
    }
    void TearDown() override {
        Hud::TearDown();
        engine.reset();
    }
    // Uses the HUD's own projection, so a tap lands where the HUD itself places the ship at the
    // present t. A ship out of view fails the test.
    Vec2 ShipAt(int id) {
        const BattleOverlay::Projected p = hud->Proj(*camera, rec.PoseAt(id, t), 0, 0, 8);
        EXPECT_TRUE(p.visible);
        return p.point;
    }
    std::unique_ptr<OffscreenEngine> engine;
    Vec2 size{1280, 720};
};

class HudUpright : public HudOnScreen {
protected:
    // The constructor runs before SetUp, which builds the engine from size, so the screen is
    // upright from the first frame.
    HudUpright() { size = {720, 1280}; }
};

// While the orders are locked, the strip that says so covers no part of the doctrine, and the
// wind compass lies clear of "Retreat".
void ExpectLegibleWhileLocked(OffscreenEngine& engine, Vec2 size) {
    BattleLive::I->playing = true;
    BattleLive::I->tPlay = 25.1;
    // Enough frames for the lock to ease in and the strip to be drawn.
    engine.Frame(40);
    // The HUD's unit follows the shorter side, so it is 1 for both 1280 by 720 and 720 by 1280.
    const float u = std::clamp(std::min(size.x, size.y) / 720, 1.0f, 3.0f);
    const auto words = Gui::FindText("ORDERS LOCKED • CALCULATING");
    ASSERT_TRUE(words);
    // A found text gives the area of its words alone, so the strip behind them is rebuilt around
    // their centre from its size. The Retreat button below is handled the same way.
    const Rect strip = Rect::Centered(words->area.Center(), 300 * u, 26 * u);
    for (const std::string_view text :
         {"FORMATION", "Line / Turn Together", "FIRE STYLE", "Free", "Every ship its best target",
          "STANCE", "Defensive", "Holds the piercing range", "Retreat"}) {
        const auto drawn = Gui::FindText(text);
        ASSERT_TRUE(drawn) << text;
        EXPECT_FALSE(drawn->area.Overlaps(strip)) << text;
    }

    const Rect retreat = Rect::Centered(Gui::FindText("Retreat")->area.Center(), 128 * u, 38 * u);
    const auto compass = BattleCompass3D::PlaceOn(size.x, size.y, 0);
    EXPECT_FALSE(
        Rect::Centered(compass.anchor, 2.4f * compass.d, 1.1f * compass.d).Overlaps(retreat));
}

// Once the enemy has fled, the wind compass rises over the button that ends the pursuit.
void ExpectTheCompassClearOfStopPursuit(OffscreenEngine& engine, BattleRecording& rec, Vec2 size) {
    rec = BattleRecording::Parse(Battle(R"(, "ctl": {"t": 0, "canStop": 1})"));
    engine.Frame(2);
    const auto stop = Gui::FindText("Stop Pursuit — Victory (Enemy Fled)");
    ASSERT_TRUE(stop);
    const float u = std::clamp(std::min(size.x, size.y) / 720, 1.0f, 3.0f);
    // The button spans the panel and is one button high.
    const Rect button = Rect::Centered(stop->area.Center(), 0.9f * size.x, 60 * u);
    // The last argument passes the top of the controls as they were drawn, so the compass is
    // placed above them; this needs the frames rendered just before.
    const auto compass = BattleCompass3D::PlaceOn(size.x, size.y, 0, BattleOverlay::controlsTop);
    EXPECT_FALSE(
        Rect::Centered(compass.anchor, 2.4f * compass.d, 1.1f * compass.d).Overlaps(button));
}

TEST_F(HudOnScreen, TheCompassKeepsClearOfStopPursuit) {
    ExpectTheCompassClearOfStopPursuit(*engine, rec, size);
}

TEST_F(HudUpright, TheCompassKeepsClearOfStopPursuit) {
    ExpectTheCompassClearOfStopPursuit(*engine, rec, size);
}

// The banner that gives the result at the end lies over none of the buttons at the top.
void ExpectTheBannerClearOfTheButtons(Vec2 size) {
    // This unit follows the height alone, so the upright screen gives 1280 / 720, about 1.78,
    // where the HUD's own unit stays 1.
    const float a = std::clamp(size.y / 720, 1.0f, 3.0f);  // the live session's unit
    const Rect banner = ResultBanner(size.x, size.y, a, BattleOverlay::modeColumns);
    for (const std::string_view text : {"Off", "Bars", "Numbers", "Ship", "Director", "My Fleet",
                                        "My Flagship", "Enemy Fleet", "Enemy Flagship"}) {
        const auto drawn = Gui::FindText(text);
        ASSERT_TRUE(drawn) << text;
        EXPECT_FALSE(drawn->area.Overlaps(banner)) << text;
    }
    EXPECT_LT(banner.Bottom(), 0.5f * size.y) << "still high over the battle";
}

TEST_F(HudOnScreen, TheResultBannerLeavesTheButtonsClear) {
    ExpectTheBannerClearOfTheButtons(size);
    // On the wide screen the columns leave room between them, so the banner keeps its usual height
    // of 0.12 * 720, or 86.4.
    EXPECT_EQ(ResultBanner(size.x, size.y, 1, BattleOverlay::modeColumns).y, 0.12f * size.y)
        << "between the columns, where it always stood";
}

TEST_F(HudUpright, TheResultBannerLeavesTheButtonsClear) {
    ExpectTheBannerClearOfTheButtons(size);
}

// The ships' boxes of figures give way to the buttons: none lies over a column of them.
TEST_F(HudUpright, TheShipsFiguresLieUnderNoButton) {
    // Mode 2 is Numbers, the one that writes figures beside the ships.
    BattleOverlay::SetOverlayMode(2);
    camera->Object().LookAt({0, 0, BattleFilm::SeaZ});
    engine->Frame(2);
    int boxes = 0;
    for (const DrawnText& drawn : Gui::DrawnTexts()) {
        if (!drawn.text.starts_with("Crew ")) continue;
        ++boxes;
        for (const Rect& column : BattleOverlay::modeColumns)
            EXPECT_FALSE(drawn.area.Overlaps(column)) << drawn.area.x << " " << drawn.area.y;
    }
    // Without this count the loop would also pass if no box were drawn at all.
    EXPECT_GE(boxes, 2) << "the others are still drawn";
    BattleOverlay::SetOverlayMode(0);
}

TEST_F(HudOnScreen, DoctrineCardsSendTheChoice) {
    ASSERT_TRUE(engine->Tap("STANCE"));
    ASSERT_TRUE(engine->Tap("Aggressive"));
    ASSERT_TRUE(engine->Tap("FIRE STYLE"));
    ASSERT_TRUE(engine->Tap("Concentrate"));
    EXPECT_THAT(sent, ElementsAre("bc_cmd|doc|2|-1|-1", "bc_cmd|doc|-1|-1|1"));
    ASSERT_TRUE(engine->Tap("Retreat"));
    EXPECT_EQ(sent.back(), "bc_cmd|doc|3|-1|-1");
    // A second tap takes the retreat back and sends 1, Defensive, not the Aggressive chosen
    // earlier.
    ASSERT_TRUE(engine->Tap("Retreat"));
    EXPECT_EQ(sent.back(), "bc_cmd|doc|1|-1|-1");
}

TEST_F(HudOnScreen, ALockedPanelIgnoresTapsAndSaysSo) {
    BattleLive::I->playing = true;
    BattleLive::I->tPlay = 25.1;
    engine->Frame(40);
    EXPECT_TRUE(Gui::FindText("ORDERS LOCKED • CALCULATING"));
    // The tap itself succeeds, because the label is still drawn; it is the panel that must not
    // react.
    ASSERT_TRUE(engine->Tap("STANCE"));
    EXPECT_FALSE(Gui::FindText("Aggressive")) << "no card opens";
    ASSERT_TRUE(engine->Tap("Retreat"));
    EXPECT_THAT(sent, IsEmpty());
}

TEST_F(HudOnScreen, LockedOrdersStayLegible) {
    ExpectLegibleWhileLocked(*engine, size);
}

TEST_F(HudUpright, LockedOrdersStayLegible) {
    ExpectLegibleWhileLocked(*engine, size);
}

TEST_F(HudOnScreen, ATapOnAnEnemyShipTargetsHerFleet) {
    engine->Tap(ShipAt(5));
    EXPECT_THAT(sent, ElementsAre("bc_cmd|-1|-1|-1|-12|0|0|-1"));
    engine->Tap(ShipAt(7));
    EXPECT_EQ(sent.back(), "bc_cmd|-1|-1|-1|-13|0|0|-1");
    // Our own ship, and open water, are no targets.
    engine->Tap(ShipAt(1));
    engine->Tap({640, 150});
    EXPECT_EQ(sent.size(), 2u);
    // A drag across a ship is no tap.
    engine->Drag(ShipAt(5) - Vec2(40, 0), ShipAt(5));
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(HudOnScreen, ControlsAreTheHudsAndTheRestIsTheFilms) {
    // HitUi takes y counted up from the bottom, while drawn texts count down from the top. The 720
    // is the height of the wide screen this fixture uses.
    const auto up = [](Vec2 p) { return Vec2{p.x, 720 - p.y}; };
    const auto centre = [](std::string_view text) { return Gui::FindText(text)->area.Center(); };
    EXPECT_TRUE(BattleOverlay::HitUi(up(centre("Director"))));
    EXPECT_TRUE(BattleOverlay::HitUi(up(centre("STANCE"))));
    EXPECT_TRUE(BattleOverlay::HitUi(up({1270, 10}))) << "the session's Exit";
    EXPECT_FALSE(BattleOverlay::HitUi(up({640, 300})));

    // A press that starts on a button is no target tap, even when it ends on a ship.
    engine->Drag(centre("FORMATION"), ShipAt(5));
    EXPECT_THAT(sent, IsEmpty());

    // Hidden: the UI button and the corner alone are left.
    ASSERT_TRUE(engine->Tap("UI"));
    // The button's label changes with the state, so each tap has to look for the label the last
    // one left: UI, then UI·Cam, then UI·Off, and back to state 0.
    ASSERT_TRUE(engine->Tap("UI·Cam"));
    EXPECT_EQ(BattleOverlay::UiState(), 2);
    EXPECT_EQ(::Korvane::BattleOverlay::hitRects.size(), 2u);
    EXPECT_FALSE(Gui::FindText("STANCE"));
    ASSERT_TRUE(engine->Tap("UI·Off"));
    EXPECT_EQ(BattleOverlay::UiState(), 0);
}

TEST_F(HudOnScreen, ModeButtonsStoreTheirChoice) {
    int resets = 0;
    ::Korvane::BattleOverlay::ResetUserCam.Connect([&resets] { ++resets; });
    // Switched on first, so the check below shows that choosing a camera mode leaves the top view.
    BattleFilm::TopView = true;
    ASSERT_TRUE(engine->Tap("My Fleet"));
    EXPECT_EQ(BattleOverlay::CamMode(), 1);
    EXPECT_FALSE(BattleFilm::TopView);
    ASSERT_TRUE(engine->Tap("My Fleet"));
    EXPECT_EQ(resets, 1) << "the mode in use again puts the user's camera back";
    ASSERT_TRUE(engine->Tap("Director"));
    // The second tap repeats the mode in use, yet Director asks for no camera reset, so the count
    // stays at 1.
    ASSERT_TRUE(engine->Tap("Director"));
    EXPECT_EQ(resets, 1);
    ASSERT_TRUE(engine->Tap("Numbers"));
    EXPECT_EQ(Preferences::GetInt(BattleOverlay::KeyOverlay), 2);
    ::Korvane::BattleOverlay::ResetUserCam.Disconnect();
    // Modes outside 0 to 3 are pulled to the nearer end: 7 becomes 3 and -2 becomes 0.
    BattleOverlay::SetOverlayMode(7);
    EXPECT_EQ(BattleOverlay::OverlayMode(), 3);
    BattleOverlay::SetOverlayMode(-2);
    EXPECT_EQ(BattleOverlay::OverlayMode(), 0);
}

// Behind the doctrine panel, the game keeps the panel of range, maneuver and execution.
TEST_F(HudOnScreen, TheThreeOrderPanelSendsItsOrders) {
    BattleOverlay::DirectOrderV3 = false;
    BattleOverlay::SetOverlayMode(0);
    // An entry of opts gives a maneuver, whether it is open, and the reason if it is not. The
    // reason is drawn in the maneuver's row, which is how the test finds the locked one to tap.
    rec.Append(
        R"({"ctl": {"t": 0, "aiRange": 3, "opts": [[102, 0, "Wind too light"], [103, 1]]}})");
    engine->Frame(2);
    EXPECT_TRUE(Gui::FindText("AI: Close")) << "what the captains chose, on Auto";
    ASSERT_TRUE(engine->Tap("MANEUVER"));
    // Nine rows in two columns, five and four.
    const Rect top = Gui::FindText("Auto")->area;
    const Rect last = Gui::FindText("Heave-To")->area;
    EXPECT_GT(last.x, top.x + 100);
    EXPECT_NEAR(Gui::FindText("Weather Gage")->area.y, top.y, 2) << "the second column's top";
    ASSERT_TRUE(engine->Tap("Wind too light")) << "a locked maneuver";
    EXPECT_THAT(sent, IsEmpty());
    // This tap needs the list to be still open, so the tap on the locked row must not have closed
    // it.
    ASSERT_TRUE(engine->Tap("Fighting Retreat"));
    ASSERT_TRUE(engine->Tap("EXECUTION"));
    ASSERT_TRUE(engine->Tap("Strict Column"));
    // Each line carries the whole order, so the second repeats 114 beside the new execution.
    EXPECT_THAT(sent, ElementsAre("bc_cmd|114|-1|-1|-1|0|0|-1", "bc_cmd|114|203|-1|-1|0|0|-1"));

    ASSERT_TRUE(engine->Tap("?"));
    EXPECT_TRUE(Gui::FindText("Fleet Command — Legend"));
    EXPECT_FALSE(Gui::FindText("AI: Close")) << "the legend covers the panel";
    engine->Tap({1210, 33});  // "Close", at the title's end; the legend has a "Close" of its own
    EXPECT_TRUE(Gui::FindText("AI: Close"));
    BattleOverlay::DirectOrderV3 = true;
}

// The interface preset's direct orders choose the order panel.
TEST_F(HudOnScreen, ThePresetChoosesTheOrderPanel) {
    TempFolder overlay;
    WriteFileAtomic(overlay / "ui_settings.json",
                    R"({"presets": [{"name": "classic", "battleHud": {"directOrderV3": false}}]})");
    // The overlay folder has to be in place before the settings are installed, since they are to
    // find the preset in it.
    Resources::SetOverlay(overlay.Root());
    GameSettings::Install();
    FollowSettings();
    GameSettings::ApplyUI("classic");
    engine->Frame(2);
    EXPECT_TRUE(Gui::FindText("MANEUVER"));
    EXPECT_FALSE(Gui::FindText("STANCE"));

    // The overlay is removed before the reload, so the settings are read without the classic
    // preset and the doctrine panel returns.
    Resources::SetOverlay({});
    GameSettings::Reload();
    GameSettings::ApplyUI("");
    engine->Frame(2);
    EXPECT_TRUE(Gui::FindText("STANCE"));
    EXPECT_FALSE(Gui::FindText("MANEUVER"));
    GameSettings::Install();
}

TEST_F(HudOnScreen, TheDrillBarRunsThePlayback) {
    // The drill bar is tested with an arena session, the drill's scenario and a film reported as
    // up. FilmUp is static, so it is cleared at the end along with the rate and the top view.
    BattleLive::I->arena = true;
    BattleLive::I->arenaSid = BattleLive::DrillScenario;
    BattleLive::FilmUp = [] { return true; };
    engine->Frame(2);
    ASSERT_TRUE(engine->Tap("x10"));
    EXPECT_EQ(BattleLive::DrillRate, 10);
    ASSERT_TRUE(engine->Tap("||"));
    EXPECT_EQ(BattleLive::DrillRate, 0);
    EXPECT_TRUE(Gui::FindText("paused"));
    ASSERT_TRUE(engine->Tap(">"));
    EXPECT_EQ(BattleLive::DrillRate, 10) << "resumes at the speed it left";
    ASSERT_TRUE(engine->Tap("Top View"));
    EXPECT_TRUE(BattleFilm::TopView);
    EXPECT_FALSE(Gui::FindText("STANCE")) << "the drill takes no orders";
    BattleFilm::TopView = false;
    BattleLive::DrillRate = 1;
    BattleLive::FilmUp = nullptr;
}

}  // namespace
}  // namespace Korvane::Battle::Director
