#include "render/towns/signatures.h"

#include "engine/assets/image.h"
#include "map/geo/tiled_bytes.h"
#include "map/terrain/biome.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Korvane::Towns {
namespace {

constexpr float CoastY = 9000;  // land lies north of it

// A straight coast across the world, the sea to the south, and a kit whose frame runs along it.
class CityLandmarks : public ::testing::Test {
protected:
    void SetUp() override {
        constexpr int Columns = 400, Rows = 1889;  // ten units a row
        Image field(Columns, Rows, PixelFormat::R8);
        for (int y = 0; y < Rows; ++y) {
            const float value = Clamp01(0.5f + ((y + 0.5f) * 10 - CoastY) / 20);
            for (int x = 0; x < Columns; ++x)
                *field.Pixel(x, y) = ToByte(value);
        }
        coast = TiledBytes(field);
        Biome::LoadSdf(coast);
    }
    void TearDown() override { Biome::Unload(); }

    // Local y is inland from the coast line; `s` world units to a local unit.
    static Sk Kit(float s = 1) {
        Sk k;
        k.o = {20000, CoastY};
        k.s = s;
        k.Flat();
        k.stone = k.roof = k.roof2 = MB::Col(0.6f, 0.6f, 0.6f);
        k.walls.fill(k.stone);
        k.lamps.emplace();
        k.tops.emplace();
        return k;
    }
    // Every site well inland, the waterfront ones on the shore.
    static SigSites Inland() {
        return {.shrine = {0, 6},
                .crest = {3, 9},
                .pc = {-3, 5},
                .bastion = {5, 0},
                .front = {-6, 3},
                .flankR = {4, 4},
                .torii = {-2, 8}};
    }
    static SigSites AtSea() {
        SigSites sites = Inland();
        sites.shrine = sites.crest = {0, -20};
        return sites;
    }

    TiledBytes coast;
};

TEST_F(CityLandmarks, EachSetSaysWhetherItDrewTheTownsPlaceOfWorship) {
    struct Case {
        Sig sig;
        bool shrine;      // with its shrine site on land
        bool drawsAtSea;  // something still stands with the shrine and crest sites at sea
    };
    for (const Case& c : {Case{Sig::Lisbon, true, true}, Case{Sig::Seville, true, true},
                          Case{Sig::London, true, false}, Case{Sig::Amsterdam, true, true},
                          Case{Sig::Antwerp, true, true}, Case{Sig::Venice, true, true},
                          Case{Sig::Genoa, true, true}, Case{Sig::Istanbul, true, true},
                          Case{Sig::Alexandria, false, true}, Case{Sig::Goa, true, false},
                          Case{Sig::Calicut, true, false}, Case{Sig::Malacca, true, false},
                          Case{Sig::Japan, false, true}, Case{Sig::None, false, false}}) {
        const int sig = static_cast<int>(c.sig);
        std::vector<Reserved> res;
        Sk k = Kit();
        EXPECT_EQ(Signature(k, c.sig, false, Inland(), res), c.shrine) << sig;
        EXPECT_EQ(k.mb.Empty(), c.sig == Sig::None) << sig;

        Sk wet = Kit();
        EXPECT_FALSE(Signature(wet, c.sig, false, AtSea(), res)) << sig;
        EXPECT_EQ(!wet.mb.Empty(), c.drawsAtSea) << sig;
    }
}

TEST_F(CityLandmarks, PalaceFrontsKeepTheirLengthFreeOfHouses) {
    SigSites sites = Inland();
    sites.g = 2;
    const auto radius = [&](Sig sig) {
        std::vector<Reserved> res;
        Sk k = Kit();
        Signature(k, sig, false, sites, res);
        const auto front = std::ranges::find(res, sites.front, &Reserved::c);
        return front == res.end() ? 0.0f : front->r;
    };
    EXPECT_FLOAT_EQ(radius(Sig::Lisbon), 3.8f);
    EXPECT_FLOAT_EQ(radius(Sig::Venice), 2.9f);
}

TEST_F(CityLandmarks, SevillesGardenAndRiverTowerNeedOnlyTheirOwnGround) {
    // The cathedral's site just off the shore, its garden a little inland.
    SigSites sites = Inland();
    sites.shrine = {0, -0.1f};
    std::vector<Reserved> res;
    Sk k = Kit(2);
    EXPECT_FALSE(Signature(k, Sig::Seville, false, sites, res));
    ASSERT_EQ(res.size(), 1u);
    EXPECT_FLOAT_EQ(res[0].r, 1.3f);
    const auto tower = [](const Sk& kit) {
        return std::ranges::count_if(*kit.tops, [](Vec3 top) { return top.z == 1.78f; });
    };
    EXPECT_EQ(tower(k), 1);

    // A continental Seville has its river tower by the pier instead.
    Sk inland = Kit(2);
    Signature(inland, Sig::Seville, true, sites, res);
    EXPECT_EQ(tower(inland), 0);
    // And the tower wants land within reach of its site.
    Sk far = Kit(2);
    TorreDelOro(far, far.W(0, -30));
    EXPECT_TRUE(far.mb.Empty());
}

TEST_F(CityLandmarks, GenoasLighthouseIsTheTownsOnlyOne) {
    Sk k = Kit();
    k.lighthouse = true;
    std::vector<Reserved> res;
    Signature(k, Sig::Genoa, false, AtSea(), res);
    EXPECT_TRUE(k.lighthouseDone);
    ASSERT_EQ(k.lamps->size(), 1u);
    const auto radius = [](NightLights::Kind kind) {
        return NightLights::Make(kind, Vec3(0), 1, 0).r;
    };
    ASSERT_NE(radius(NightLights::Kind::Lighthouse), radius(NightLights::Kind::TowerFire));
    EXPECT_EQ(k.lamps->front().r, radius(NightLights::Kind::Lighthouse));
    k.Tower(0, 4);
    EXPECT_EQ(k.lamps->size(), 1u);  // an inland tower lights no fire
    k.Tower(0, 0.5f);
    ASSERT_EQ(k.lamps->size(), 2u);
    EXPECT_EQ(k.lamps->back().r, radius(NightLights::Kind::TowerFire));
}

TEST_F(CityLandmarks, BattlementsRoundTheirMerlonCountsHalfToEven) {
    Sk one = Kit();
    one.BoxAt(one.W(0, 5), 0.07f, 0.06f, 0.08f, one.stone, one.stone, MB::Roof::Flat, 0, 1);
    const std::size_t perMerlon = one.mb.Data().indices.size();
    struct Case {
        float w, d;
        std::size_t merlons;
    };
    // 0.5 / 0.2 = 2.5 goes down to 2, 0.9 / 0.2 = 4.5 to 4, 0.7 / 0.2 = 3.5 up to 4.
    for (const Case& c :
         {Case{0.5f, 0.5f, 8}, Case{0.9f, 0.5f, 12}, Case{0.7f, 0.5f, 12}, Case{0.1f, 0.1f, 8}}) {
        Sk k = Kit();
        k.Battl(k.W(0, 5), c.w, c.d, 1, k.stone);
        EXPECT_EQ(k.mb.Data().indices.size(), c.merlons * perMerlon) << c.w;
    }
}

TEST_F(CityLandmarks, AWallBetweenOnePointTwiceDrawsNothingAndKeepsTheTownsDraws) {
    Sk k = Kit();
    const Vec2 at = k.W(0, 5);
    k.SegWall(at, at, 0.2f, 1);
    EXPECT_TRUE(k.mb.Empty());
    Random fresh(0);
    EXPECT_EQ(k.R.Next(), fresh.Next());
}

}  // namespace
}  // namespace Korvane::Towns
