#include "battle/engine/ballistics/geo_ship.h"
#include "battle/film/battle_film.h"
#include "core/files.h"
#include "core/format.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "render/ships/ship_paint.h"
#include "render/ships/ship_visual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Korvane::Battle::Director {
namespace {

// Two galleons heading east: ship 1 at the origin, ship 2 200 m north of her, on her port beam,
// where her port gun bears. Poses are [x, y, heading, speed, sail, hull, crew, rig, port,
// starboard, bow, stern, masts].
std::string Battle(const std::string& volleys, const std::string& frames = "",
                   double windFrom = 0) {
    const std::string whole = "[0,0,90,0,1,100,100,100,100,100,100,100,0]";
    const std::string north = "[0,200,90,0,1,100,100,100,100,100,100,100,0]";
    return Format(R"({{"meta":{{"windFrom":{0},"wind":0.3,"turnSeconds":30,"step":1}},
      "ships":[{{"id":1,"team":0,"name":"A","type":"galleon","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100,"armMax":[100,100,100,100],
                "mounts":[[3,-6,2,90,45,"starboard"],[-3,6,2,-90,45,"port"]]}},
               {{"id":2,"team":1,"name":"B","type":"galleon","gun":"demicannon","hullMax":100,
                "crewMax":100,"rigMax":100,"armMax":[100,100,100,100],
                "mounts":[[3,-6,2,90,45,"starboard"],[-3,6,2,-90,45,"port"]]}}],
      "frames":[[0,[{1},{2}]]{3},[600,[{1},{2}]]],
      "volleys":[{4}]}})",
                  windFrom, whole, north, frames.empty() ? "" : "," + frames, volleys);
}

class FilmWreckTest : public testing::Test {
protected:
    void SetUp() override { BattleFilm::EffectsOn = true; }
    void TearDown() override {
        Scene::Clear();
        BattleFilm::EffectsOn = true;
    }

    BattleFilm& Film(const BattleRecording& rec) {
        SceneObject& go = SceneObject::Create("film");
        film = &go.Add<BattleFilm>();
        film->PlayFor(rec, [this] { return now; });
        Step(0.1);
        return *film;
    }
    // Runs the film on to battle time t, a fiftieth of a second a frame.
    void To(double t) {
        while (now < t - 1e-9) {
            now = std::min(t, now + 0.02);
            Scene::Update(0.02);
            Scene::EndFrame();
        }
    }
    void Step(double seconds) { To(now + seconds); }
    ShipObj& Ship(int id) { return *film->ById(id); }

    BattleFilm* film = nullptr;
    double now = 0;
};

TEST_F(FilmWreckTest, HullMarksLieWhereTheServerSaysBallsStruck) {
    // Where the battle engine's own hit geometry of a galleon is met by balls from ship 1's port
    // gun, in ship 2's frame (starboard, forward, up): she lies to the gun's north, on her
    // starboard side.
    const ShipShape shape(ReadShipGeoData(ReadFile(AssetsFolder() / "Ships/ShipGeo_galleon.json")));
    const GeoShip geo(std::shared_ptr<const ShipShape>(&shape, [](const ShipShape*) {}));
    std::string perBall;
    std::vector<Vec3d> struck;
    std::vector<Vec3d> normals;
    for (const auto& [forward, up, outcome] :
         {std::tuple{-9.0, 2.2, 1}, {-3.0, 2.4, 0}, {5.0, 1.6, 1}, {11.0, 2.6, 0}}) {
        const Vec3d from(200, forward, up);
        const auto hit = geo.CastN({from, {-1, 0, 0}}, 400);
        ASSERT_TRUE(hit) << forward;
        const Vec3d at = from + Vec3d(-1, 0, 0) * hit->distance;
        struck.push_back(at);
        normals.push_back(hit->normal);
        perBall += Format("{0}[{1},\"{2}\",{3},{4},{5},{6},{7},{8},1,0,40,60,0,{9}]",
                          perBall.empty() ? "" : ",", static_cast<int>(struck.size()) - 1,
                          geo.PartOf(hit->index), at.x, at.y, at.z, hit->normal.x, hit->normal.y,
                          hit->normal.z, outcome);
    }
    const std::string volley = Format("[10,1,2,4,4,2,0,0,0,5,[{0}],[1,1,1,1],[],0,0,1.2]", perBall);
    const BattleRecording rec = BattleRecording::Parse(Battle(volley));
    BattleFilm& shown = Film(rec);
    ASSERT_TRUE(shown.Effects()) << "the film needs the ship models and the effects";
    To(12);

    // An entry mark for each, and the pierced ones mark where they went out of her port side.
    size_t through = 0;
    for (const DBall& b : shown.Balls()) {
        if (!b.pierce) {
            EXPECT_TRUE(b.extra.empty());
            continue;
        }
        ASSERT_FALSE(b.extra.empty());
        EXPECT_EQ(b.extra.back()[6], 1) << "the last surface is the exit";
        EXPECT_GT(b.extra.back()[3], 0) << "passed after the impact";
        through += b.extra.size();
    }
    EXPECT_EQ(shown.Effects()->Decals, static_cast<int>(4 + through));
    const SceneObject* holes = Ship(2).model->FindBelow("holes");
    ASSERT_TRUE(holes);
    const MeshData& marks = holes->Get<MeshRenderer>()->mesh->Data();
    ASSERT_EQ(marks.subMeshes.size(), 4u);
    EXPECT_GT(marks.subMeshes[0].indexCount, 0u) << "rings of the pierced";
    EXPECT_GT(marks.subMeshes[1].indexCount, 0u) << "scuffs of the stopped";
    EXPECT_GT(marks.subMeshes[2].indexCount, 0u) << "cores of the pierced";

    // Every ball ends where the server's geometry was struck, the film's own model has its
    // planking there, and the normal the film finds is the server's. The model's wales and
    // planking stand up to some 60 cm outside the engine's coarser hull.
    const RecPose target = rec.PoseAt(2, 11.2);
    const double h = target.hdg * DegToRadDouble;
    for (const DBall& b : shown.Balls()) {
        ASSERT_TRUE(b.hit);
        const Vec3d& at = struck[static_cast<size_t>(&b - shown.Balls().data())];
        EXPECT_NEAR(b.lx, at.x, 1e-6);
        const Vec3 end(b.p1);
        const Vec3 dir = Normalized(Vec3(b.p1 - b.p0));
        const auto met = Physics::RayCastAll({end - 10.0f * dir, dir}, 55);
        ASSERT_FALSE(met.empty());
        EXPECT_LT(Distance(met[0].hit.point, end), 0.75f) << "ball at " << at.y << " forward";
        ASSERT_TRUE(b.hasHn);
        const Vec3d& n = normals[static_cast<size_t>(&b - shown.Balls().data())];
        const Vec3d server(n.x * std::cos(h) + n.y * std::sin(h),
                           n.y * std::cos(h) - n.x * std::sin(h), n.z);
        EXPECT_GT(Dot(server, Vec3d(b.hnx, b.hny, b.hnz)), 0.8) << "ball at " << at.y;
    }
}

TEST_F(FilmWreckTest, ABallAtHerWaistMarksTheBulwarkItStruck) {
    // Amidships, between her castles, a ball from ship 1's port gun that the engine finds on the
    // bulwark above her deck. Her model has planking there too, and her deck 4 m inboard.
    const ShipShape shape(ReadShipGeoData(ReadFile(AssetsFolder() / "Ships/ShipGeo_galleon.json")));
    const GeoShip geo(std::shared_ptr<const ShipShape>(&shape, [](const ShipShape*) {}));
    std::optional<Vec3d> struck;
    std::string part;
    for (double up = geo.DeckZ() + 0.5; up < geo.DeckZ() + 1.5 && !struck; up += 0.1) {
        const Vec3d from(200, 1, up);
        const auto hit = geo.CastN({from, {-1, 0, 0}}, 400);
        if (!hit || geo.PartOf(hit->index) != "bulwark") continue;
        struck = from + Vec3d(-1, 0, 0) * hit->distance;
        part = Format("{0},{1},{2},{3},{4},{5}", struck->x, struck->y, struck->z, hit->normal.x,
                      hit->normal.y, hit->normal.z);
    }
    ASSERT_TRUE(struck) << "no bulwark amidships";
    const std::string volley =
        Format("[10,1,2,1,1,1,0,0,0,5,[[0,\"bulwark\",{0},1,0,40,60,0,1]],[1],[],0,0,1.2]", part);
    const BattleRecording rec = BattleRecording::Parse(Battle(volley));
    BattleFilm& shown = Film(rec);
    ASSERT_TRUE(shown.Effects());
    To(12);

    const DBall& b = shown.Balls().front();
    EXPECT_TRUE(b.skin) << "the bulwark is her side";
    // Her entry hole, the first mark of her batch (a ragged ring of 22 corners about its centre),
    // lies on the bulwark, though she heels with the sea and her model stands a little apart from
    // the engine's hull.
    const SceneObject* holes = Ship(2).model->FindBelow("holes");
    ASSERT_TRUE(holes);
    const MeshData& marks = holes->Get<MeshRenderer>()->mesh->Data();
    ASSERT_GT(marks.positions.size(), 22u);
    const Vec3 entry = holes->PointToWorld(marks.positions[22]);
    EXPECT_LT(Distance(entry, Vec3(b.p1)), 1.0f) << "not inboard of where she was struck";
    const Vec3 dir = Normalized(Vec3(b.p1 - b.p0));
    const auto met = Physics::RayCastAll({entry - dir, dir}, 2);
    ASSERT_FALSE(met.empty());
    EXPECT_NE(met[0].collider->Object().name.find("bulwark"), std::string::npos)
        << met[0].collider->Object().name;
}

// What the film tells the battle's sound of blasts and sinkings.
struct HeardSinking : FilmSounds {
    void Shot(Vec3, int, int) override {}
    void BallStart(Handle<SceneObject>, int, int) override {}
    void ImpactEx(Vec3, int kind, bool, int, int, double) override { impacts += kind == 3; }
    void Explosion(Vec3, double scale, int barrels) override { blasts.push_back({scale, barrels}); }
    void SinkStart(Vec3, int kind, double hullLength) override {
        sinkings.push_back({kind, hullLength});
    }
    int impacts = 0;
    std::vector<std::pair<double, int>> blasts;
    std::vector<std::pair<int, double>> sinkings;
};

// Ship 2's pose from t on: hull, crew and the armour of her four sides in percent, her masts.
std::string From(double t, int hull, int crew, std::array<int, 4> sides, int masts = 0) {
    return Format(
        "[{0},[[0,0,90,0,1,100,100,100,100,100,100,100,0],"
        "[0,200,90,0,1,{1},{2},100,{3},{4},{5},{6},{7}]]]",
        t, hull, crew, sides[0], sides[1], sides[2], sides[3], masts);
}

TEST_F(FilmWreckTest, ADamagedShipListsToHerWeakerSideAndTrimsByHerWeakerEnd) {
    // Hull 60 of 100: a loss of 0.4, which lists her 11 * 0.4^1.15 degrees at full weight.
    const float full = 11 * std::pow(0.4f, 1.15f);
    const float hashed = H01(2, 11) < 0.5 ? 1.0f : -1.0f;
    struct Case {
        const char* what;
        std::array<int, 4> sides;  // port, starboard, bow, stern
        float heel;                // starboard down
        float pitch;               // bow down
    };
    const Case cases[] = {
        {"starboard shot away", {90, 30, 100, 100}, full, 0},
        {"port shot away", {30, 90, 100, 100}, -full, 0},
        {"both sides alike: her own side, at less weight",
         {60, 62, 100, 100},
         hashed * 0.6425f * full,
         0},
        {"bow shot away", {100, 100, 40, 100}, hashed * 0.6425f * full, 4.5f * 0.4f},
        {"stern shot away", {100, 100, 100, 40}, hashed * 0.6425f * full, -4.5f * 0.4f},
    };
    for (const Case& c : cases) {
        now = 0;
        const BattleRecording rec = BattleRecording::Parse(Battle("", From(5, 60, 100, c.sides)));
        Film(rec);
        To(4.9);
        EXPECT_EQ(Ship(2).sk.heel, 0) << c.what << ": whole before the battle's clock says";
        To(20);
        const SinkSt& sk = Ship(2).sk;
        EXPECT_NEAR(sk.loss, 0.4f, 1e-3) << c.what;
        EXPECT_NEAR(sk.heel, c.heel, 0.02) << c.what;
        EXPECT_NEAR(sk.pitch, c.pitch, 0.02) << c.what;
        EXPECT_GT(sk.draft, 0.1f) << c.what << ": she settles";
        // Her starboard side is down when her starboard axis points down (+z).
        const Vec3 starboard = Ship(2).model->Rotation() * Vec3(1, 0, 0);
        if (std::abs(c.heel) > 1) {
            EXPECT_GT(starboard.z * c.heel, 0) << c.what;
        }
        // Back before the damage on the battle's clock, she rights herself.
        now = 0;
        To(4.9);
        EXPECT_LT(std::abs(Ship(2).sk.heel), 0.15f * std::abs(c.heel)) << c.what;
        Scene::Clear();
    }
}

TEST(SinkingChoice, ShipsSinkTheirOwnWayEveryRun) {
    EXPECT_EQ(H01(0, 0), 0);
    EXPECT_EQ(H01(7, 3), H01(7, 3));
    EXPECT_NE(H01(7, 3), H01(8, 3));
    struct Case {
        SinkKind kind;
        float len;
        float seconds;
    };
    const Case cases[] =
        {
            {SinkKind::Founders, 40, 27},   {SinkKind::Burns, 40, 29.7f},
            {SinkKind::BlownUp, 40, 10.8f}, {SinkKind::BlownUp, 12, 7},
            {SinkKind::Burns, 80, 36},  // a long hulk burns no longer than 36 s
        };
    for (const Case& c : cases)
        EXPECT_NEAR(SinkDuration(c.kind, c.len, 0.5), c.seconds, 1e-4) << c.len;
}

TEST(Blasts, PowderAndClassSetTheBlast) {
    ShipObj galleon;
    galleon.s.type = "galleon";
    galleon.s.gun = "DemiCannon";
    galleon.s.mounts.resize(40);
    EXPECT_EQ(BattleFilm::PowderLb(galleon), 1280);
    EXPECT_NEAR(BattleFilm::PowderBlastK(1280, "galleon"), 1.65 * 1.15, 1e-9);
    EXPECT_NEAR(BattleFilm::PowderBlastK(72, "Spanish Galleon"), 1.65 * 0.62375, 1e-9);
    EXPECT_NEAR(BattleFilm::PowderBlastK(0, "cog"), 0.225, 1e-9);
    EXPECT_NEAR(BattleFilm::PowderBlastK(100, "brig"), 1.05 * 1.15, 1e-9) << "any other class";
    galleon.s.mounts.clear();
    EXPECT_EQ(BattleFilm::PowderLb(galleon), 0) << "no mounts, no powder";
    EXPECT_NEAR(BattleFilm::PowderBlastK(74), 0.75, 1e-9);
    EXPECT_NEAR(BattleFilm::PowderBlastK(-5), 0.35, 1e-9);
    EXPECT_NEAR(BattleFilm::PowderBlastK(900), 1.7, 1e-9);
    for (const auto& [length, barrels] :
         {std::pair{17.0f, 2}, {18.0f, 3}, {23.0f, 4}, {28.5f, 8}, {50.0f, 12}, {90.0f, 12}})
        EXPECT_EQ(BattleFilm::PowderBarrels(length), barrels) << length;
}

TEST_F(FilmWreckTest, EnemySailsGoBlackOnlyWhilePiratesWearBlackSails) {
    // Ship 2 is an undecorated enemy: she counts as a pirate for her sails, unless the player
    // has pirates' black sails off.
    const BattleRecording rec = BattleRecording::Parse(Battle(""));
    for (const bool blackSails : {true, false}) {
        ShipVisual::PirateBlackSails = blackSails;
        Film(rec);
        ASSERT_TRUE(Ship(2).visual) << "the film needs the ship models";
        EXPECT_EQ(static_cast<bool>(Ship(2).visual->SailColorOverride), blackSails);
        EXPECT_FALSE(Ship(1).visual->SailColorOverride) << "her own side wears the navy's gold";
        Scene::Clear();
    }
    ShipVisual::PirateBlackSails = true;
}

TEST_F(FilmWreckTest, AMagazineBlastWrecksHerAndASecondBattleStartsClean) {
    HeardSinking heard;
    BattleFilm::Sounds = &heard;
    // Lost at 20 with no piercing shots, her magazine goes at 26.
    const BattleRecording rec = BattleRecording::Parse(Battle(
        "", From(20, 0, 60, {50, 50, 50, 50}) + "," + From(26, 0, 50, {40, 40, 40, 40}, 16)));
    Film(rec);
    To(20.5);
    ShipObj& ship = Ship(2);
    ASSERT_NE(ship.sk.kind, SinkKind::Afloat);
    ASSERT_NE(ship.sk.kind, SinkKind::BlownUp);
    ASSERT_EQ(heard.sinkings.size(), 1u);
    EXPECT_EQ(heard.sinkings[0].first, static_cast<int>(ship.sk.kind));
    EXPECT_NEAR(heard.sinkings[0].second, 2 * ship.halfL, 1e-3);
    To(25.98);
    const float before = (film->SinkNow() - ship.lostReal) / ship.sk.dur;
    const auto parts = ship.model->AllInTree<MeshRenderer>();
    const size_t fittings = std::ranges::count_if(parts, [&](const MeshRenderer* r) {
        return BattleFilm::NameHas(
            &r->Object(), ship.model.Get(),
            std::array<std::string_view, 3>{"capstan", "ship_boat", "helm_wheel"});
    });
    To(26.02);
    EXPECT_EQ(ship.sk.kind, SinkKind::BlownUp);
    const float after = (film->SinkNow() - ship.lostReal) / ship.sk.dur;
    EXPECT_NEAR(after, before, 0.01) << "the sinking goes on from where it was, only faster";
    EXPECT_NEAR(ship.sk.dur, SinkDuration(SinkKind::BlownUp, ship.sk.len, H01(2, 3)), 1e-4);

    // 16 planks, 6 barrels and 3 spars in the air with her deck fittings; 22 planks and 5
    // barrels on the water; all three of a galleon's masts falling.
    ASSERT_EQ(heard.blasts.size(), 1u);
    EXPECT_NEAR(heard.blasts[0].first, 1.65 * (0.5 + 0.55 * 64 / 320), 1e-4);
    EXPECT_EQ(heard.blasts[0].second, BattleFilm::PowderBarrels(2 * ship.halfL));
    EXPECT_GE(film->DebrisCount(), 25 + fittings);
    EXPECT_GE(fittings, 3u);
    EXPECT_EQ(film->FloatCount(), 27u);
    EXPECT_EQ(film->MastFallCount(), 3u);
    EXPECT_EQ(ship.shownMast & 0xF, 0xF);
    EXPECT_EQ(heard.sinkings.size(), 1u) << "a blown-up ship has no sinking sound of her own";

    // Wreckage falls into the sea and floats there.
    To(32);
    EXPECT_GT(film->FloatCount(), 27u);
    EXPECT_EQ(film->MastFallCount(), 0u) << "the masts have gone under";
    bool afloat = false;
    for (SceneObject* root : Scene::Roots()) {
        if (root->name == "fragment" && !root->Doomed())
            afloat |= std::abs(root->Position().z - 9.94f) < 0.2f;
    }
    EXPECT_TRUE(afloat);

    film->Object().Destroy();
    Scene::Update(0.02);
    Scene::EndFrame();
    for (SceneObject* root : Scene::Roots())
        EXPECT_TRUE(root->persistent) << root->name << " outlived its battle";
    BattleFilm::Sounds = nullptr;

    now = 0;
    heard = {};
    const BattleRecording calm = BattleRecording::Parse(Battle(""));
    Film(calm);
    To(5);
    EXPECT_EQ(film->DebrisCount(), 0u);
    EXPECT_EQ(film->FloatCount(), 0u);
    EXPECT_EQ(film->MastFallCount(), 0u);
    EXPECT_EQ(Ship(2).sk.kind, SinkKind::Afloat);
    EXPECT_FALSE(Ship(2).model->FindBelow("holes"));
}

TEST_F(FilmWreckTest, AMastShotAwayFallsToLeeAndSinks) {
    HeardSinking heard;
    BattleFilm::Sounds = &heard;
    // The wind from the north blows across her, heading east, to her starboard.
    const BattleRecording rec =
        BattleRecording::Parse(Battle("", From(15, 90, 90, {100, 100, 100, 100}, 2)));
    // The camera so near that her sails and spars are faded when the mast goes.
    BattleFilm::CloseSailM = 10000;
    Film(rec);
    To(15.02);
    BattleFilm::CloseSailM = 50;
    ShipObj& ship = Ship(2);
    ASSERT_EQ(film->MastFallCount(), 1u);
    EXPECT_EQ(heard.impacts, 1) << "the mast breaks with a sound";
    for (const Handle<MeshRenderer>& r : ship.rends) {
        if (r && BattleFilm::MastOf(&r->Object(), ship.model.Get()) == 1) {
            EXPECT_TRUE(r->hidden) << r->Object().name;
        }
    }
    SceneObject* pivot = ship.root->FindBelow("mast down 1");
    ASSERT_TRUE(pivot);
    SceneObject* stump = ship.model->FindBelow("mast stump 1");
    ASSERT_TRUE(stump);
    // What falls is the mast itself, and what stands is its stump, not see-through ghosts.
    auto pieces = pivot->AllInTree<MeshRenderer>();
    ASSERT_FALSE(pieces.empty());
    pieces.push_back(stump->Get<MeshRenderer>());
    for (const MeshRenderer* piece : pieces) {
        EXPECT_EQ(piece->material, ShipPaint::OpaqueOf(piece->material)) << piece->Object().name;
        const float alpha =
            piece->overrides.Has("_Alpha") ? piece->overrides.GetFloat("_Alpha") : 1;
        EXPECT_EQ(alpha, 1) << piece->Object().name;
    }
    To(16.5);
    const Vec3 top = pivot->Rotation() * BattleFilm::UpW;
    EXPECT_GT(Dot(top, ship.root->Right()), 0.5f) << "to starboard";
    EXPECT_LT(Dot(top, ship.root->Up()), 0) << "and a little aft";
    To(19);
    EXPECT_EQ(film->MastFallCount(), 0u);
    EXPECT_FALSE(ship.root->FindBelow("mast down 1"));
    EXPECT_TRUE(ship.model->FindBelow("mast stump 1")) << "the stump stays";
    BattleFilm::Sounds = nullptr;
}

TEST_F(FilmWreckTest, AStruckShipFliesAWhiteFlagDownwindUntilSheIsLost) {
    // The wind from the south blows north, across her heading east. Her crew gives out at 15;
    // she is lost at 30.
    const BattleRecording rec = BattleRecording::Parse(Battle(
        "", From(15, 90, 8, {100, 100, 100, 100}) + "," + From(30, 0, 8, {50, 50, 50, 50}), 180));
    Film(rec);
    To(14);
    ShipObj& ship = Ship(2);
    EXPECT_FALSE(film->SurrenderFlagOf(ship));
    To(16);
    const SceneObject* flag = film->SurrenderFlagOf(ship);
    ASSERT_TRUE(flag);
    const SceneObject* cloth = flag->FindBelow("cloth");
    ASSERT_TRUE(cloth);
    const Vec3 streams = Normalized(Vec3(Vec2(flag->Up()), 0));
    EXPECT_GT(Dot(streams, Vec3(0, 1, 0)), std::cos(10 * DegToRadDouble))
        << "north, within the flutter";
    EXPECT_LT(flag->Position().z, 10 - 20.0f) << "high over the sea";
    ASSERT_FALSE(ship.origFlagMats.empty());
    for (const auto& look : ship.origFlagMats)
        EXPECT_EQ(look.renderer->material, cloth->Get<MeshRenderer>()->material);
    // She carries it as she rolls and bobs: its foot keeps its place on her model, and its staff
    // stands square to her deck.
    const SceneObject* model = ship.visual->ModelRoot();
    ASSERT_TRUE(model);
    const Vec3 foot = model->PointToLocal(flag->Position());
    for (double t : {18.0, 21.0, 24.0, 27.0}) {
        To(t);
        ASSERT_EQ(film->SurrenderFlagOf(ship), flag);
        EXPECT_LT(Distance(model->PointToLocal(flag->Position()), foot), 0.01f) << t;
        EXPECT_GT(Dot(flag->Rotation() * Vec3(0, 0, 1), model->Rotation() * Vec3(0, 0, 1)),
                  std::cos(0.1 * DegToRadDouble))
            << t;
    }

    To(30.5);
    EXPECT_FALSE(film->SurrenderFlagOf(ship)) << "lost, she is no longer struck";
    EXPECT_TRUE(ship.origFlagMats.empty());
    for (MeshRenderer* r : ship.model->AllInTree<MeshRenderer>()) {
        if (r->Object().name == "flags") {
            EXPECT_NE(r->material, nullptr);
        }
    }
}

// A plain ship: a carrier holding a model with a 1 m cube of hull at the origin, and a sail.
class HullMarksTest : public testing::Test {
protected:
    void SetUp() override {
        SceneObject& carrier = SceneObject::Create("rig");
        SceneObject& model = SceneObject::Create("model", &carrier);
        SceneObject::Create("ship_hull_port", &model).Add<MeshRenderer>(Primitives::Cube());
        SceneObject& sail = SceneObject::Create("ship_main_sail", &model);
        sail.SetLocalPosition({0, 0, -5});
        sail.Add<MeshRenderer>(Primitives::Cube());
        rig = &carrier;
        holes = &model;
        fx = std::make_unique<BattleFx>(rec, std::vector<DBall>{}, nullptr, std::vector<FxShip>{});
    }
    void TearDown() override { Scene::Clear(); }

    // A stopped round shot arriving along `dir` at the cube's east face.
    static DBall Stopped() {
        DBall b;
        b.hit = true;
        b.t0 = 3;
        b.tgt = 2;
        return b;
    }
    // The area of the scuffs laid so far.
    float ScuffArea() const {
        const MeshData& data = holes->FindBelow("holes")->Get<MeshRenderer>()->mesh->Data();
        const SubMesh sub = data.subMeshes[1];
        float area = 0;
        for (uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; i += 3) {
            const Vec3 a = data.positions[data.indices[i]];
            area += Length(Cross(data.positions[data.indices[i + 1]] - a,
                                 data.positions[data.indices[i + 2]] - a)) /
                    2;
        }
        return area;
    }

    BattleRecording rec;
    SceneObject* rig = nullptr;
    SceneObject* holes = nullptr;
    std::unique_ptr<BattleFx> fx;
};

TEST_F(HullMarksTest, MarksStretchAlongGrazingShotsUpToACap) {
    DBall sail = Stopped();
    sail.sail = true;
    fx->AddDecal(sail, {0.5f, 0, 0}, {-1, 0, 0}, rig);
    EXPECT_EQ(fx->Decals, 0) << "a ball in the sails marks no hull";
    EXPECT_FALSE(sail.hasHn);

    DBall square = Stopped();
    fx->AddDecal(square, {0.5f, 0, 0}, {-3, 0, 0}, rig);
    ASSERT_EQ(fx->Decals, 1);
    ASSERT_TRUE(square.hasHn);
    EXPECT_NEAR(square.hnx, 1, 1e-5) << "facing the shot";
    const float flat = ScuffArea();

    // At 10 degrees to the planking the same mark is stretched by 1 / 0.35 along the path.
    DBall grazing = Stopped();
    const float a = 10 * static_cast<float>(DegToRadDouble);
    fx->AddDecal(grazing, {0.5f, 0, 0}, {-std::sin(a), std::cos(a), 0}, rig);
    ASSERT_EQ(fx->Decals, 2);
    EXPECT_NEAR((ScuffArea() - flat) / flat, 1 / 0.35f, 1e-3);

    DBall skinless = Stopped();
    skinless.skin = false;
    fx->AddDecal(skinless, {0.5f, 0, 0}, {-1, 0, 0}, rig);
    EXPECT_EQ(fx->Decals, 2) << "a ball that struck no outer part leaves no entry mark";
    EXPECT_TRUE(skinless.hasHn) << "but learns the hull's normal";

    for (int i = 0; i < 500; ++i) {
        DBall b = Stopped();
        fx->AddDecal(b, {0.5f, 0, 0}, {-1, 0, 0}, rig);
    }
    EXPECT_EQ(fx->Decals, BattleFx::MaxHolesPerShip) << "no more once a ship has 400";
}

}  // namespace
}  // namespace Korvane::Battle::Director
