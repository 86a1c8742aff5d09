#include "battle/film/battle_fx.h"

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace Korvane::Battle::Director {
namespace {

// Two ships 200 apart on a north-south line, the first firing a broadside of four at t = 10.
// The wind blows from the north, so smoke drifts south (y falls).
std::string Segment(int volleys) {
    std::string text = R"({"meta":{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1},
      "ships":[{"id":1,"team":0,"name":"A","type":"brig","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100,"mounts":[]},
               {"id":2,"team":1,"name":"B","type":"brig","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100,"mounts":[]}],
      "frames":[[0,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]],
                [400,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]]],
      "volleys":[)";
    for (int v = 0; v < volleys; ++v) {
        if (v > 0) text += ",";
        text += "[" + std::to_string(10 + v) + ",1,2,4,0,0,0,0,5,4,[],[],[],0,0,1.5]";
    }
    return text + "]}";
}

class BattleFxTest : public testing::Test {
protected:
    void SetUp() override {
        SceneObject& eye = SceneObject::Create("camera");
        camera = &eye.Add<Camera>();
        camera->fieldOfView = 55;
        // Abeam of the broadside, looking north over the firing ship.
        eye.SetPosition({-120, -60, BattleFx::SeaZ - 25});
        eye.LookAt({0, 60, BattleFx::SeaZ - 4});
    }
    // The splash log outlives its layer, and a film that makes none would write it.
    void TearDown() override {
        Scene::Clear();
        BattleFx::SplashLog.clear();
    }

    std::unique_ptr<BattleFx> Layer(const BattleRecording& rec) {
        std::vector<FxShip> ships{{.id = 1, .hullMax = 100}, {.id = 2, .hullMax = 100}};
        return std::make_unique<BattleFx>(rec, BallsOf(rec), camera, std::move(ships));
    }

    // Quads of the last frame, as (centre, colour, kind).
    static std::vector<std::tuple<Vec3, Vec4, int>> Written(const BattleFx& fx) {
        std::vector<std::tuple<Vec3, Vec4, int>> quads;
        for (int q = 0; q < fx.Quads(); ++q)
            quads.emplace_back(fx.QuadCentre(q), fx.QuadColour(q), fx.QuadKind(q));
        return quads;
    }

    Camera* camera = nullptr;
};

TEST_F(BattleFxTest, EffectsLiveByTheBattleClock) {
    const BattleRecording rec = BattleRecording::Parse(Segment(1));
    auto fx = Layer(rec);
    fx->Update(9.9, 720);
    EXPECT_EQ(fx->Quads(), 0) << "nothing before the shot";
    EXPECT_TRUE(fx->ParticleMesh()->Data().indices.empty());

    fx->Update(10.02, 720);
    const auto flash = Written(*fx);
    ASSERT_GT(flash.size(), 0u);
    EXPECT_TRUE(std::ranges::any_of(flash, [](const auto& q) { return std::get<2>(q) == 2; }))
        << "the flash has flame quads";

    // The same battle time draws the same frame, whatever the real time between: a paused drill
    // holds still, and a faster clock only reaches later times sooner.
    fx->Update(30, 720);
    fx->Update(10.02, 720);
    EXPECT_EQ(Written(*fx), flash);

    // Wind 0.5: smoke lasts 60 + 55 s. Then all of it is gone.
    EXPECT_DOUBLE_EQ(fx->SmokeLife(), 115);
    camera->Object().SetPosition({0, -2500, BattleFx::SeaZ - 300});  // far enough to see the drift
    camera->Object().LookAt({0, 0, BattleFx::SeaZ});
    fx->Update(10 + 100, 720);
    EXPECT_GT(fx->Quads(), 0) << "the bank still hangs";
    fx->Update(10 + 116, 720);
    EXPECT_EQ(fx->Quads(), 0);
    EXPECT_TRUE(fx->ParticleMesh()->Data().indices.empty());
}

TEST_F(BattleFxTest, SmokeDriftsDownwindAndHugsTheSea) {
    const BattleRecording rec = BattleRecording::Parse(Segment(1));
    auto fx = Layer(rec);
    const auto meanSmoke = [&](double t) {
        fx->Update(t, 720);
        Vec3 sum(0);
        int count = 0;
        for (const auto& [centre, colour, kind] : Written(*fx)) {
            if (kind != 1) continue;
            sum += centre;
            ++count;
        }
        EXPECT_GT(count, 0) << t;
        return sum / static_cast<float>(std::max(count, 1));
    };
    const Vec3 early = meanSmoke(12);
    const Vec3 late = meanSmoke(40);
    EXPECT_LT(late.y, early.y - 60) << "south, with the wind";
    EXPECT_NEAR(late.x, early.x, 25) << "hardly across it";
    EXPECT_LE(late.z, BattleFx::SeaZ - 0.5f + 1e-3f) << "never below half a unit over the sea";
}

TEST_F(BattleFxTest, OneSortedMeshDrawsEveryQuad) {
    const BattleRecording rec = BattleRecording::Parse(Segment(12));
    auto fx = Layer(rec);
    fx->Update(15, 720);
    const int n = fx->Quads();
    ASSERT_GT(n, 200);
    int renderers = 0;
    for (Component* component : Scene::Components())
        renderers += dynamic_cast<MeshRenderer*>(component) != nullptr;
    EXPECT_EQ(renderers, 1) << "one draw for all the particles";
    const MeshData& data = fx->ParticleMesh()->Data();
    ASSERT_EQ(data.indices.size(), 6u * n);
    ASSERT_EQ(data.uv1.size(), 4u * n) << "the kinds go with the quads";
    // Farthest first.
    const Vec3 eye = camera->Object().Position();
    const Vec3 forward = camera->Object().Forward();
    float last = 1e9f;
    for (int i = 0; i < n; ++i) {
        const uint32_t first = data.indices[6 * i];
        const Vec3 centre = (data.positions[first] + data.positions[first + 2]) * 0.5f;
        const float depth = Dot(forward, centre - eye);
        EXPECT_LE(depth, last + 1e-3f);
        last = depth;
    }
}

TEST_F(BattleFxTest, ASecondBattleStartsClean) {
    const BattleRecording first = BattleRecording::Parse(Segment(12));
    auto fx = Layer(first);
    fx->Update(15, 720);
    ASSERT_GT(fx->Quads(), 0);
    BattleFx::SplashLog.push_back({1, 2, 3, 4});
    fx->AddBlast(15, {0, 200, BattleFx::SeaZ - 3}, {}, 1, true, 10);
    fx->Shatter({0, 200, BattleFx::SeaZ - 5}, {0, -1, 0}, 0, 1);
    fx->BurnAt({0, 200, BattleFx::SeaZ - 4}, Vec3(0), 1);
    fx->SinkAt(0, {0, 200, BattleFx::SeaZ - 4}, 2, 3, 5);
    fx->Update(15.5, 720);
    ASSERT_GT(fx->Chips().size(), 0u);
    fx.reset();
    Scene::EndFrame();
    EXPECT_EQ(Scene::Find("fx particles"), nullptr) << "the first battle's layer is gone";

    const BattleRecording second = BattleRecording::Parse(Segment(0));
    fx = Layer(second);
    EXPECT_TRUE(BattleFx::SplashLog.empty());
    fx->Update(15, 720);
    EXPECT_EQ(fx->Quads(), 0) << "no smoke, blast, fire or piece of the first";
    EXPECT_TRUE(fx->Chips().empty());
    EXPECT_EQ(fx->BlastCount(), 0u);
    EXPECT_TRUE(fx->ParticleMesh()->Data().positions.empty());
}

TEST_F(BattleFxTest, QuadsOutOfSightOrFaintAreNotWritten) {
    const BattleRecording rec = BattleRecording::Parse(Segment(0));
    auto fx = Layer(rec);
    fx->Update(0, 720);
    const Vec3 eye = camera->Object().Position();
    const Vec3 ahead = eye + camera->Object().Forward() * 50.0f;
    const Vec3 behind = eye - camera->Object().Forward() * 50.0f;
    const auto at = [&](Vec3 p, double alpha) {
        fx->E(p.x, BattleFx::SeaZ - p.z, -p.y, 3, 1, 1, 1, alpha);
    };
    at(ahead, 0.003);
    at(behind, 1);
    EXPECT_EQ(fx->Quads(), 0);
    at(ahead, 0.5);
    EXPECT_EQ(fx->Quads(), 1);
    // A streak with no speed is a square of its width.
    fx->Streak(ahead.x, ahead.y, BattleFx::SeaZ - ahead.z, 0, 0, 1e-4, 5, 0.5, 1, 1, 1, 1);
    EXPECT_EQ(fx->Quads(), 2);
}

TEST_F(BattleFxTest, SmokeIsPushedOutOfAHullDownwind) {
    // Ship 1 lies at the origin heading east; the wind blows from the north, so to the south,
    // which is her starboard side.
    const BattleRecording rec = BattleRecording::Parse(Segment(0));
    auto fx = Layer(rec);
    fx->Update(0, 720);
    camera->Object().SetPosition({0, -400, BattleFx::SeaZ - 200});
    camera->Object().LookAt({0, 0, BattleFx::SeaZ});
    fx->Update(0, 720);
    // Sea hugging eases a young puff on her centre line out past her half beam, downwind.
    fx->smokeAge = 0;
    fx->SmokeEmit(0, 2, 0, 4, 0.8, 0.8, 0.8, 0.5);
    ASSERT_EQ(fx->Quads(), 1);
    EXPECT_NEAR(fx->QuadCentre(0).y, -5, 1e-3) << "half beam 4, plus 0.8, plus a twentieth of 4";
    EXPECT_NEAR(fx->QuadCentre(0).x, 0, 1e-3);

    // Without it, the push out of the hull doubles the puff, lifts it towards her deck and thins
    // it.
    BattleFx::SmokeHugSea = false;
    fx->SmokeEmit(0, 2, 0, 4, 0.8, 0.8, 0.8, 0.5);
    BattleFx::SmokeHugSea = true;
    ASSERT_EQ(fx->Quads(), 2);
    EXPECT_NEAR(fx->QuadCentre(1).y, -(0.05 * 8 + 4 + 0.9), 1e-3);
    EXPECT_NEAR(BattleFx::SeaZ - fx->QuadCentre(1).z, 2 + 0.35 * (0.08 * 4 + 6 + 4.5 - 2) + 0.5,
                1e-3);
    EXPECT_FLOAT_EQ(fx->QuadColour(1).w, 0.25f);

    fx->smokeAge = 0;
    fx->SmokeEmit(0, 2, 60, 4, 0.8, 0.8, 0.8, 0.5);  // 60 south of her, clear of any hull
    ASSERT_EQ(fx->Quads(), 3);
    EXPECT_NEAR(fx->QuadCentre(2).y, -60, 1e-3);
}

// A damaged ship trails smoke from below 45 % of her hull, flames in it from below 22 %, and
// neither once she has sunk out of sight.
TEST_F(BattleFxTest, DamagedShipsSmokeAndBurnByTheirHull) {
    struct Case {
        double hull;
        bool smoke;
        bool flame;
    };
    for (const auto [hull, smoke, flame] :
         {Case{45, false, false}, Case{44, true, false}, Case{23, true, false},
          Case{21, true, true}, Case{0, false, false}}) {
        const std::string second = "[0,200,90,0,1," + std::to_string(hull) + ",100,100]";
        const std::string text =
            R"({"meta":{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1},
              "ships":[{"id":1,"team":0,"name":"A","type":"brig","gun":"culverin","hullMax":100,
                        "crewMax":100,"rigMax":100,"mounts":[]},
                       {"id":2,"team":1,"name":"B","type":"brig","gun":"culverin","hullMax":100,
                        "crewMax":100,"rigMax":100,"mounts":[]}],
              "frames":[[0,[[0,0,90,0,1,100,100,100],)" +
            second + "]],[400,[[0,0,90,0,1,100,100,100]," + second + "]]],\"volleys\":[]}";
        const BattleRecording rec = BattleRecording::Parse(text);
        auto fx = Layer(rec);
        fx->Update(40, 720);  // a ship lost at 0 has gone under by 32
        const auto quads = Written(*fx);
        const auto of = [&](int kind) {
            return std::ranges::count_if(quads,
                                         [&](const auto& q) { return std::get<2>(q) == kind; });
        };
        EXPECT_EQ(of(1) > 0, smoke) << hull;
        EXPECT_EQ(of(2) > 0, flame) << hull;
    }
}

TEST_F(BattleFxTest, PuffsOfTheAtlasAreCutToWhatTheirCellShows) {
    const BattleRecording rec = BattleRecording::Parse(Segment(12));
    auto fx = Layer(rec);
    fx->Update(15, 720);
    int cut = 0;
    int whole = 0;
    for (int q = 0; q < fx->Quads(); ++q) {
        const float half = fx->QuadHalfSize(q);
        if (fx->QuadKind(q) != 1 || half <= 0) continue;
        // The corners' uvs map back to where the whole quad would have had its own.
        const Vec2 uv0 = fx->QuadUv(q, 0);
        const Vec2 uv2 = fx->QuadUv(q, 2);
        const Vec3 across = (fx->QuadCorner(q, 1) - fx->QuadCorner(q, 0)) / (uv2.x - uv0.x);
        const Vec3 along = (fx->QuadCorner(q, 3) - fx->QuadCorner(q, 0)) / (uv2.y - uv0.y);
        const Vec3 origin = fx->QuadCorner(q, 0) - across * uv0.x - along * uv0.y;
        const Vec3 middle = origin + (across + along) * 0.5f;
        EXPECT_NEAR(Length(middle - fx->QuadCentre(q)), 0, 1e-3f * half);
        EXPECT_NEAR(Length(across), 2 * half, 1e-3f * half);
        EXPECT_NEAR(Length(along), 2 * half, 1e-3f * half);
        EXPECT_NEAR(Dot(across, along), 0, 1e-3f * half * half);
        const float pixels =
            2 * half * 720 / (2 * std::tan(55.0f * Pi / 360)) /
            Dot(camera->Object().Forward(), fx->QuadCentre(q) - camera->Object().Position());
        if (pixels > 17) {
            EXPECT_LT(uv2.x - uv0.x, 0.8f) << "a puff this large is cut";
            ++cut;
        } else if (pixels < 15) {
            EXPECT_EQ(uv2 - uv0, Vec2(1)) << "a small one is drawn whole";
            ++whole;
        }
    }
    EXPECT_GT(cut, 20);
    EXPECT_GT(whole, 0);
}

TEST(BattleFxAtlas, ACellReachesAsFarAsItsFarthestOpaqueTexel) {
    Image atlas(256, 256);
    atlas.Fill(Color(1, 1, 1, 0));
    atlas.Set(40, 70, Colors::White);        // smoke: left of the middle and a little below it
    atlas.Set(128 + 90, 64, Colors::White);  // flame: right of the middle, on it
    atlas.Set(255, 255, Colors::White);      // spray: its far corner; splinter: none
    const float margin = 2.0f / 128;
    const std::array<Vec2, 4> reach = BattleFx::CellReach(atlas);
    const struct {
        Vec2 expected;
    } cases[] = {{{0.5f - 40.5f / 128 + margin, 70.5f / 128 - 0.5f + margin}},
                 {{90.5f / 128 - 0.5f + margin, 0.5f / 128 + margin}},
                 {{margin, margin}},
                 {{0.5f, 0.5f}}};
    for (int cell = 0; cell < 4; ++cell) {
        EXPECT_NEAR(reach[cell].x, cases[cell].expected.x, 1e-6f) << cell;
        EXPECT_NEAR(reach[cell].y, cases[cell].expected.y, 1e-6f) << cell;
    }
}

TEST(BattleFxAtlas, CellsFadeBeforeTheirEdgesAndNeverChange) {
    const Image atlas = BattleFx::AtlasImage();
    ASSERT_EQ(atlas.width, 256);
    // Smoke (bottom left) and spray (top right) are clear at and beyond the inscribed circle.
    for (const auto& [cx, cy] : {std::pair{0, 0}, std::pair{128, 128}}) {
        for (int r = 0; r < 128; ++r) {
            for (int c = 0; c < 128; ++c) {
                const float u = 2 * (c + 0.5f) / 128 - 1;
                const float v = 2 * (r + 0.5f) / 128 - 1;
                if (u * u + v * v >= 1) {
                    ASSERT_EQ(atlas.At(cx + c, cy + r).a, 0) << c << "," << r;
                }
            }
        }
    }
    // Flame rows below 4 % and above 96 % of the cell are clear.
    for (int c = 128; c < 256; ++c) {
        EXPECT_EQ(atlas.At(c, 1).a, 0);
        EXPECT_EQ(atlas.At(c, 126).a, 0);
    }
    // The cells hold something: the centre of the smoke puff is dense.
    EXPECT_GT(atlas.At(64, 64).a, 0.5f);
    const Image again = BattleFx::AtlasImage();
    for (int y = 0; y < 256; y += 7)
        for (int x = 0; x < 256; x += 5)
            ASSERT_EQ(std::memcmp(atlas.Pixel(x, y), again.Pixel(x, y), 4), 0);
}

}  // namespace
}  // namespace Korvane::Battle::Director
