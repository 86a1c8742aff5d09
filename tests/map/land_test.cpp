/*
 * Checks the land from its data to the screen: relief and climate grids, downloaded coast tiles,
 * terrain rings, forests and props. Grids and tiles can come from a local content host, which a
 * test fills and starts before it boots the store; the work then goes on over many frames, so
 * tests run frames until a condition holds or the land has settled. Switches that turn parts of
 * the land off are scoped, which lets a test compare the same place with and without them.
 */
#include "core/crypto.h"
#include "core/log.h"
#include "core/scope.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "map/geo/geo_grids.h"
#include "map/geo/geo_tiles.h"
#include "map/geo/globe_shading.h"
#include "map/geo/relief_height.h"
#include "map/geo/tile_atlas.h"
#include "map/terrain/geo_forest.h"
#include "map/terrain/geo_terrain.h"
#include "map/terrain/scenery_props.h"
#include "online/content/content_store.h"
#include "online/content/manifest.h"
#include "stage/battle_screen.h"
#include "support/content_host.h"
#include "support/map_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

class Land : public testing::Test {
protected:
    // Offers one file for download, and starts the store.
    void Serve(const std::string& name, std::string_view bytes) {
        // Size and hash are taken from the bytes themselves, so even a damaged file arrives as a
        // correct download, and only the code that reads it can find the damage.
        const ContentFile file{name, "file.bin", std::ssize(bytes), Sha256Hex(bytes), "geo",
                               true, 1};
        WriteFileAtomic(served / file.file, bytes);
        WriteFileAtomic(
            served / "manifest.json",
            ContentStore::ManifestText({.format = 1, .version = 1, .files = std::vector{file}}));
        // The host starts once file and manifest are in place, and the store boots last, when
        // there is something to ask.
        host.emplace(served.Root());
        ContentStore::Boot();
    }

    // Declared before the host, so the folder outlives the host that serves from it.
    TempFolder served;
    std::optional<ContentHost> host;
    MapScene scene{320, 180};
    Log::Capture log;
};

TEST_F(Land, HasItsRealReliefAndClimateAndIsLevelAtPorts) {
    scene.Frame();
    EXPECT_GT(Geo::Height(AtLatLon(28.5f, 85)), 30);
    EXPECT_EQ(Geo::Height(AtLatLon(30, -40)), -25);
    // The same place named twice, since x = -10 and x = 39990 are one map width of 40000 apart:
    // the relief must have no step at the seam.
    EXPECT_NEAR(Geo::Height({-10, GeoMath::YOfLat(67)}), Geo::Height({39990, GeoMath::YOfLat(67)}),
                1e-3);
    EXPECT_EQ(Geo::ClimateAt(AtLatLon(24, 10)).zone, Geo::ZoneClass::Desert);
    EXPECT_GT(Geo::ClimateAt(AtLatLon(-3, -65)).forest, 0.7);

    const Vec2 genoa = BakedPort("genova").Town();
    // Genoa has peaks above 300 metres around it, yet the ground at the town itself is pressed
    // down to sea level.
    EXPECT_NEAR(Geo::Ground(genoa), 0, 1e-3);
    EXPECT_GT(Geo::RawReliefM(genoa).value().peak, 300);
    EXPECT_NEAR(Geo::GameToMetres(45, true), 5210, 10);
    // The hash is a 24-bit fraction of 2^24, which a float holds exactly.
    EXPECT_FLOAT_EQ(Geo::Hash(0, 1), 11379749.0f / 16777216);
}

TEST_F(Land, TheWorldCameraLooksAtTheGlobeExceptInABattle) {
    scene.Frame();
    ASSERT_TRUE(Geo::On);
    EXPECT_EQ(ShaderGlobals().GetFloat("_GeoWorld"), 1);
    EXPECT_EQ(ShaderGlobals().GetVector("_GeoFog"), Vec4(1, 2.75f, 40000, 18890));
    const int calls = Geo::PipelineN;

    const ScopedValue battle(BattleLive::Active, true);
    scene.Frame();
    EXPECT_EQ(ShaderGlobals().GetFloat("_GeoWorld"), 0);
    // The pipeline keeps being called in a battle; only the shader's switch goes to 0.
    EXPECT_GT(Geo::PipelineN, calls);
}

TEST_F(Land, LiesToStarboardOffPortugalAndRisesAboveTheHorizon) {
    // The bow points north off Portugal's west coast, so land belongs at the right edge of the
    // picture and open sea at the left.
    scene.PutToSea(40.6f, -8.98f, 0);
    scene.ShowDeck();
    scene.Frame(6);
    // Counts the pixels of one column that are clearly greener than blue, which leaves out sea and
    // sky.
    const auto landPixels = [&](int x) {
        int count = 0;
        for (int y = 0; y < 180; ++y)
            count += scene.Pixel(x, y).g > scene.Pixel(x, y).b + 15;
        return count;
    };
    const int raised = landPixels(315);
    EXPECT_EQ(landPixels(5), 0);

    const ScopedValue flat(Geo::Layers, false);
    scene.Frame();
    // Flat land fills less of the same column: the relief must add more than five pixels.
    EXPECT_GT(raised, landPixels(315) + 5);
}

TEST_F(Land, DamagedDownloadOfAGridGivesWayToThePackagedOne) {
    Serve("geo_relief", "GEO1 but nothing else");
    ASSERT_TRUE(RunUntil([&] { scene.Frame(); }, [] { return Geo::On; }));
    EXPECT_EQ(Geo::Source(), "built-in");
    // The store has dropped the bad file too, so it is not offered again.
    EXPECT_FALSE(ContentStore::PathOf("geo_relief"));
}

TEST_F(Land, TilesSharpenTheCoastAndMakeWayForOthers) {
    // Four slots a side make 16, so the tiles of each new port must push out older ones. Lisbon
    // comes twice, to show that tiles which had to go can return.
    const ScopedValue smallAtlas(GeoTiles::AtlasSide, 4);
    host.emplace();
    ContentStore::Boot();
    for (const char* id : {"lisboa", "genova", "londres", "lisboa"}) {
        const Vec2 dock = BakedPort(id).Dock();
        scene.PutToSea(dock, 0);
        ASSERT_TRUE(RunUntil([&] { scene.Frame(); },
                             [&] {
                                 const GeoTiles::TileAtlas* atlas = GeoTiles::Atlas();
                                 // A tile is 250 units wide, so the dock's position divided by 250
                                 // gives its tile.
                                 const auto* tile =
                                     atlas ? atlas->At(int(dock.x / 250), int(dock.y / 250))
                                           : nullptr;
                                 // Being there is not enough: the tile must also have finished
                                 // fading in.
                                 return tile && !tile->fading;
                             }))
            << id;
    }
    ASSERT_TRUE(SettleLand());

    float largestChange = 0;
    for (float step = -40; step < 40; ++step) {
        // Adds the step to both x and y, so the samples run diagonally through the town.
        const Vec2 point = BakedPort("lisboa").Town() + step;
        // Must be read before the next line switches the tiles off for the rest of the pass.
        const float sharp = Geo::CoastKm(point);
        const ScopedValue coarse(GeoTiles::Coast, false);
        largestChange = Max(largestChange, std::abs(sharp - Geo::CoastKm(point)));
    }
    // A change above half a kilometre proves that the tiles were used at all.
    EXPECT_GT(largestChange, 0.5);
    EXPECT_LT(largestChange, 6) << "both show the same coast";

    // The page texture has one texel per tile of the map, and must agree with the atlas
    // everywhere, empty places included.
    const Image page = ShaderGlobals().GetTexture("_GTPage")->ReadBack();
    for (int key = 0; key < page.width * page.height; ++key) {
        const auto* tile = GeoTiles::Atlas()->At(key % page.width, key / page.width);
        const std::uint8_t* texel = page.Pixel(key % page.width, key / page.width);
        ASSERT_EQ(texel[3], tile ? 255 : 0);
        if (!tile) continue;
        // Red is the slot's column and green its row: slot 6 is stored as 2 and 1, as 2 + 4 * 1 =
        // 6.
        EXPECT_EQ(texel[0] + 4 * texel[1], tile->slot);
        // The lowest bit of blue tells whether the western neighbour is there as well.
        EXPECT_EQ(texel[2] & 1, GeoTiles::Atlas()->At(tile->tx - 1, tile->ty) != nullptr);
    }
}

// Sailing off before the tiles have come: those still waiting are never fetched, and those that
// arrive late take no slot.
TEST_F(Land, TilesNoLongerWantedAreForgottenOrDiscarded) {
    host.emplace();
    ContentStore::Boot();
    scene.PutToSea(BakedPort("lisboa").Dock(), 0);
    const auto asked = [] {
        const std::string status = GeoTiles::Status();
        const std::size_t at = status.find("asked ");
        // The number follows the word and its space, six characters on; a status without it counts
        // as 0.
        return at == std::string::npos ? 0 : std::stoi(status.substr(at + 6));
    };
    ASSERT_TRUE(RunUntil([&] { scene.Frame(); }, [&] { return asked() > 4; }));
    const int waiting = asked();
    scene.PutToSea(AtLatLon(-40, -120), 0);
    ASSERT_TRUE(SettleLand());
    // Fewer fetches than were asked for means that some were dropped while they waited.
    EXPECT_LT(host->Requests("tiles/"), waiting);
    EXPECT_TRUE(GeoTiles::Atlas()->Resident().empty());
}

// While it is wanted, a tile that cannot be read is fetched and tried again.
TEST_F(Land, UndecodableTileIsReportedAndTriedAgain) {
    const Vec2i here(scene.seat.fleet.Position() / 250.0f);
    GeoTiles::Index index;
    // The entry is made from the same bytes that are served, so the file matches the index and
    // fails only when it is decoded.
    const auto& entry = index.entries[index.layout.Key(here.x, here.y)] =
        GeoTiles::EntryOf(here.x, here.y, "no tile");
    WriteFileAtomic(served / "tiles" / entry.file, "no tile");
    Serve("geo_tiles", GeoTiles::WriteIndex(index));
    ASSERT_TRUE(RunUntil([&] { scene.Frame(); },
                         [&] { return log.CountContaining("unreadable: header") >= 2; }));
    EXPECT_TRUE(GeoTiles::Atlas()->Resident().empty());
}

TEST_F(Land, TerrainCoversEachPointOnceEvenWhileRingsWaitTheirTurn) {
    scene.Frame();
    GeoTerrain terrain;
    Vec2 eye = AtLatLon(45, 90);
    // Gives the rings a few frames to build before coverage is measured.
    for (int frame = 0; frame < 4; ++frame)
        terrain.Tick(eye);
    for (int frame = 0; frame < 8; ++frame) {
        terrain.Tick(eye += Vec2(3.1f, 1.3f));
        for (float east = -400.37f; east < 400; east += 3.3f) {
            int layers = 0;
            for (const TerrainRing& ring : terrain.Rings()) {
                // A ring's mesh is built around its own centre, so the ray is moved there too.
                const Ray down{{eye + Vec2(east, 0.21f) - ring.Centre(), -100}};
                if (std::abs(down.origin.x) > ring.Reach()) continue;
                layers += ring.GetMesh()->Data().Cast(down, 200).has_value();
            }
            // No layer would be a hole in the land, and two would be rings lying over each other.
            ASSERT_EQ(layers, 1) << east << " east in frame " << frame;
        }
    }
}

TEST_F(Land, TreesFollowTheClimateAndTheBudget) {
    scene.Frame();
    const auto count = [](float lat, float lon, TreeKind kind) {
        std::ptrdiff_t trees = 0;
        // Adds up ten neighbouring chunks in a row to the east, so one sparse chunk does not
        // decide the result.
        for (int step = 0; step < 10; ++step) {
            const Vec2i chunk = Vec2i(AtLatLon(lat, lon) / ForestChunk) + Vec2i(step, 0);
            trees += std::ranges::count(PlantChunk(chunk), kind, &Tree::kind);
        }
        return trees;
    };
    EXPECT_GT(count(-3, -65, TreeKind::Broad), 200);
    EXPECT_GT(count(62, 45, TreeKind::Conifer), 100);
    // Counts cannot be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(count(62, 45, TreeKind::Broad) + count(24, 10, TreeKind::Broad), 0);

    const ScopedValue budget(Geo::TreeMax, 50);
    scene.PutToSea(-2.2f, 100.45f, 70);
    scene.ShowDeck();
    scene.Frame();
    GeoForest* forest = GeoForest::Make();
    ASSERT_TRUE(forest);
    const Vec2 eye(Camera::Main()->Object().Position());
    // Trees are shown over many ticks; after 60 the budget must be full, and not exceeded.
    for (int frame = 0; frame < 60; ++frame)
        forest->Tick(true, scene.seat.fleet.Position(), eye);
    EXPECT_EQ(forest->TreesShown(), 50);
}

TEST_F(Land, PropsStayPutAndStandInForWhatIsSwitchedOff) {
    scene.Frame();
    const Vec2 sahara = AtLatLon(28, 5);
    const SceneryProps here = PlaceProps(sahara, *BakedChart());
    // Seen from 200 units further east, the blocks both views share must have exactly the same
    // corners.
    const SceneryProps later = PlaceProps(sahara + Vec2(200, 0), *BakedChart());
    EXPECT_GT(here.dunes, 100);
    EXPECT_EQ(here.mountains + here.trees, 0);
    for (const auto& [place, block] : here.blocks) {
        // Blocks far out may be missing from the second view, where at() would throw.
        if (Distance(Vec2(block.Data().positions.front()), sahara) > 1000) continue;
        EXPECT_EQ(block.Data().positions, later.blocks.at(place).Data().positions);
    }

    const ScopedValue oldTrees(Geo::OldConifers, true);
    // With either switch off, simple mountains and trees must take over; the smaller of the two
    // counts is tested, so neither may be missing.
    for (bool* setting : {&Geo::Layers, &Geo::Key}) {
        const ScopedValue off(*setting, false);
        scene.Frame();
        const SceneryProps alps = PlaceProps(AtLatLon(47, 9), *BakedChart());
        EXPECT_GT(Min(alps.mountains, alps.trees), 100);
    }
}

}  // namespace
}  // namespace Korvane
