#include "battle/film/battle_fx.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// Ship 1 heads east at the origin, ship 2 lies 200 north of her; ship 1 fires `balls` at t = 10
// with these records (see docs/battles.md).
std::string Battle(int balls, int hits, const std::string& records) {
    return R"({"meta":{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1},
      "ships":[{"id":1,"team":0,"name":"A","type":"brig","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100,"mounts":[[-3,0,2,-90,45,"port"]]},
               {"id":2,"team":1,"name":"B","type":"brig","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100,"mounts":[]}],
      "frames":[[0,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]],
                [400,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]]],
      "volleys":[[10,1,2,)" +
           std::to_string(balls) + "," + std::to_string(hits) + ",0,0,0,0,5,[" + records +
           "],[],[],0,0,1.5]]}";
}

// A hit on her starboard side, which faces the shooter, amidships and two metres up.
std::string Hit(int index, const std::string& part, int outcome) {
    return "[" + std::to_string(index) + ",\"" + part + "\",4,0,2,1,0,0,0,0,30,0,0," +
           std::to_string(outcome) + "]";
}

class FxDamageTest : public testing::Test {
protected:
    void SetUp() override {
        SceneObject& eye = SceneObject::Create("camera");
        camera = &eye.Add<Camera>();
        camera->fieldOfView = 55;
        eye.SetPosition({-80, 150, BattleFx::SeaZ - 25});
        eye.LookAt({0, 200, BattleFx::SeaZ - 3});
    }
    void TearDown() override { Scene::Clear(); }
    std::unique_ptr<BattleFx> Layer(const BattleRecording& rec) {
        std::vector<FxShip> ships{{.id = 1, .hullMax = 100}, {.id = 2, .hullMax = 100}};
        return std::make_unique<BattleFx>(rec, BallsOf(rec), camera, std::move(ships));
    }
    static int CountKind(const BattleFx& fx, int kind) {
        return static_cast<int>(
            std::ranges::count(fx.Chips(), kind, [](const Chip& c) { return c.kind; }));
    }
    Camera* camera = nullptr;
};

TEST_F(FxDamageTest, StrikesThrowTheirPiecesOnceAndTheyFallAndFloat) {
    // Through her hull, off her hull, into her main yard, through her mainsail.
    const BattleRecording rec =
        BattleRecording::Parse(Battle(4, 4,
                                      Hit(0, "hull_port", 1) + "," + Hit(1, "hull_port", 2) + "," +
                                          Hit(2, "main_yard", 0) + "," + Hit(3, "mainsail", 0)));
    auto fx = Layer(rec);
    double landed = 0;
    for (const DBall& b : fx->Balls())
        landed = std::max(landed, b.t0 + b.tf);
    // The frame before they arrive, and the first after: what each strike throws.
    fx->Update(landed - 0.02, 720);
    EXPECT_TRUE(fx->Chips().empty());
    const double now = landed + 0.001;
    fx->Update(now, 720);
    const size_t thrown = fx->Chips().size();
    int most[6] = {};
    for (int kind = 0; kind < 6; ++kind)
        most[kind] = CountKind(*fx, kind);
    const auto inner = std::ranges::count(fx->Chips(), true, &Chip::inner);
    EXPECT_GT(most[0], 10) << "splinters";
    EXPECT_GT(most[1], 1) << "planks from the hole";
    EXPECT_GT(most[2], 10) << "sparks off the glancing ball";
    EXPECT_GT(most[3], 1) << "canvas";
    EXPECT_GT(most[4], 1) << "rope";
    EXPECT_EQ(most[5], 0);
    EXPECT_GT(inner, 0);

    // The same frame again, and later ones: nothing is thrown twice.
    fx->Update(now, 720);
    EXPECT_EQ(fx->Chips().size(), thrown);
    double t = now;
    for (int i = 0; i < 40; ++i)
        fx->Update(t += 0.1, 720);
    EXPECT_LT(fx->Chips().size(), thrown) << "sparks die and splinters on her deck rest there";
    EXPECT_EQ(CountKind(*fx, 2), 0);
    const auto floatingWood = [&] {
        double sum = 0;
        int count = 0;
        for (const Chip& c : fx->Chips()) {
            if (!c.floating || c.kind != 0) continue;
            EXPECT_EQ(c.h, 0.06);
            // Not inside her outline: 40 by 8, and 0.8 more all round.
            const double u = (c.y - 200) / 4.8;
            const double w = c.x / 20.8;
            EXPECT_GE(u * u + w * w, 0.99) << c.x << "," << c.y;
            sum += c.y;
            ++count;
        }
        EXPECT_GT(count, 0);
        return sum / std::max(count, 1);
    };
    // Floating wood drifts south with the wind, then sinks out of sight; cloth sooner.
    const double before = floatingWood();
    for (int i = 0; i < 200; ++i)
        fx->Update(t += 0.2, 720);
    EXPECT_LT(floatingWood(), before - 10);
    EXPECT_EQ(CountKind(*fx, 3), 0);
    for (int i = 0; i < 600; ++i)
        fx->Update(t += 0.2, 720);
    EXPECT_TRUE(fx->Chips().empty());
}

TEST_F(FxDamageTest, PiecesStopAtTheCap) {
    const BattleRecording rec = BattleRecording::Parse(Battle(0, 0, ""));
    auto fx = Layer(rec);
    fx->Update(0, 720);
    // Each pane of glass is 18 pieces at calibre 1: 333 of them leave room for 6 more.
    for (int i = 0; i < 333; ++i)
        fx->Shatter({0, 200, BattleFx::SeaZ - 5}, {0, -1, 0}, 5, 1);
    ASSERT_EQ(fx->Chips().size(), 5994u);
    fx->Shatter({0, 200, BattleFx::SeaZ - 5}, {0, -1, 0}, 5, 1);
    EXPECT_EQ(fx->Chips().size(), static_cast<size_t>(BattleFx::MaxChips));
    // Glass sparkles for two seconds at most.
    for (int i = 1; i <= 12; ++i)
        fx->Update(0.2 * i, 720);
    EXPECT_TRUE(fx->Chips().empty());
}

TEST_F(FxDamageTest, WhatIsRiggingAndHowHardABallStrikes) {
    for (const auto& [part, rig] : {std::pair{"", false},
                                    {"flying jib", false},
                                    {"jib", true},
                                    {"jib sail", true},
                                    {"Main_Yard", true},
                                    {"foremast", true},
                                    {"backstay", true},
                                    {"hull_port", false},
                                    {"bowsprit", true},
                                    {"quarterdeck_rail", false}})
        EXPECT_EQ(BattleFx::IsRigPart(part), rig) << part;

    DBall b;
    b.diam = 0.1294;
    b.dist = 200;
    // 256.5 m/s from the muzzle, falling by e every 520 m.
    EXPECT_NEAR(BattleFx::ImpactSpeed(b), 174.60273, 1e-5);
    // Unknown planking counts as a quarter metre; at grazing angles the path stops at four times
    // its thickness.
    DBall known = b;
    known.thick = 25;
    EXPECT_DOUBLE_EQ(BattleFx::PenMargin(b, 1), BattleFx::PenMargin(known, 1));
    EXPECT_DOUBLE_EQ(BattleFx::PenMargin(b, 0.1), BattleFx::PenMargin(b, 0.25));
    EXPECT_NEAR(BattleFx::PenMargin(b, 0.5), BattleFx::PenMargin(b, 1) / 2, 1e-9);
}

TEST_F(FxDamageTest, BlastsPlayOutByTheirAgeAndLeave) {
    const BattleRecording rec = BattleRecording::Parse(Battle(0, 0, ""));
    auto fx = Layer(rec);
    const Vec3 centre(0, 200, BattleFx::SeaZ - 3);
    const auto quadsAt = [&](double t) {
        fx->Update(t, 720);
        return fx->Quads();
    };
    fx->AddBlast(20, centre, {}, 0.6f, false, 10);
    EXPECT_EQ(quadsAt(19.9), 0) << "not yet";
    const int wreck = quadsAt(20.5);
    EXPECT_GT(wreck, 50);
    EXPECT_EQ(quadsAt(20.5), wreck);
    EXPECT_GT(quadsAt(80), 0) << "its smoke stands for a minute";
    EXPECT_EQ(quadsAt(96), 0);
    EXPECT_EQ(fx->BlastCount(), 0u) << "gone once past 75 s";

    // A magazine, even a small one, goes up bigger, with a fireball and a ring of spray.
    fx->AddBlast(100, centre, {}, 0.2f, true, 10);
    const int epic = quadsAt(100.5);
    BattleFx::MagBlastOn = false;
    fx->AddBlast(200, centre, {}, 0.2f, true, 10);
    BattleFx::MagBlastOn = true;
    EXPECT_GT(epic, quadsAt(200.5) + 72);
    EXPECT_EQ(fx->BlastCount(), 1u);
}

TEST_F(FxDamageTest, FiresAndSinkingSmokeLastTheirFrame) {
    const BattleRecording rec = BattleRecording::Parse(Battle(0, 0, ""));
    auto fx = Layer(rec);
    fx->Update(5, 720);
    const Vec3 deck(0, 200, BattleFx::SeaZ - 4);
    for (int i = 0; i < BattleFx::MaxBurns + 5; ++i)
        fx->BurnAt(deck, Vec3(0), 1);
    fx->Update(5, 720);
    EXPECT_EQ(fx->Quads(), 7 * BattleFx::MaxBurns) << "a flame, its core, five puffs each";
    fx->Update(5, 720);
    EXPECT_EQ(fx->Quads(), 0) << "unless asked for again";

    for (int i = 0; i < BattleFx::MaxSinks + 5; ++i)
        fx->SinkAt(3, deck, 2, 1, 7);
    fx->Update(5, 720);
    EXPECT_EQ(fx->Quads(), 2 * BattleFx::MaxSinks);

    // The same source at the same clock is the same smoke; a puff is born unseen.
    const auto puffs = [&](float clk) {
        fx->SinkAt(0, deck, 2, clk, 11);
        fx->Update(5, 720);
        std::vector<std::pair<Vec3, Vec4>> out;
        for (int q = 0; q < fx->Quads(); ++q)
            out.emplace_back(fx->QuadCentre(q), fx->QuadColour(q));
        return out;
    };
    const auto once = puffs(3.5f);
    EXPECT_EQ(once.size(), 12u);
    EXPECT_EQ(puffs(3.5f), once);
    EXPECT_NE(puffs(4.5f), once);
    const double o = BattleFx::Hr(11, 3.3);
    EXPECT_EQ(puffs(static_cast<float>(11 * (1 - o))).size(), 11u) << "puff 0 at its birth";
}

}  // namespace
}  // namespace Korvane::Battle::Director
