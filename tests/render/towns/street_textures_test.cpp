/*
 * Checks the generated street tiles, from raw pixels up to the textures the engine draws with. The
 * first two tests call MakeProc directly and judge the bytes through Brightness, so they need no
 * graphics. The third asks Tex for the same surfaces and therefore needs an engine alive around
 * it. The last test is disabled in normal runs and writes a picture sheet for the eye instead of
 * asserting.
 */
#include "render/towns/street_textures.h"

#include "core/files.h"
#include "engine/render/texture.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Korvane::StreetCfg {
namespace {

constexpr StreetSurf Surfaces[] = {StreetSurf::Cobbles,   StreetSurf::Flagstone,
                                   StreetSurf::QuayStone, StreetSurf::PackedEarth,
                                   StreetSurf::DirtPath,  StreetSurf::Sand};

// Averages the first three bytes of a pixel and scales them to 0..1, so 255, 255, 255 gives 1. The
// fourth byte is left out.
float Brightness(const Image& tile, int x, int y) {
    const std::uint8_t* p = tile.Pixel(x, y);
    return (p[0] + p[1] + p[2]) / (3 * 255.0f);
}

TEST(StreetTextures, TilesRepeatWithoutASeam) {
    for (const StreetSurf surface : Surfaces) {
        const Image tile = MakeProc(surface);
        // The loops below run up to TexSide, so a narrower tile would be read past its edge; the
        // fatal check stops the test first.
        ASSERT_EQ(tile.width, TexSide);
        // Across the seam the tile changes no more than it does between some two neighbouring
        // columns (or rows) inside it.
        const auto step = [&](int a, int b, bool columns) {
            float sum = 0;
            for (int k = 0; k < TexSide; ++k) {
                sum += columns ? std::abs(Brightness(tile, a, k) - Brightness(tile, b, k))
                               : std::abs(Brightness(tile, k, a) - Brightness(tile, k, b));
            }
            return sum;
        };
        for (const bool columns : {true, false}) {
            float widest = 0;
            // Stops at the pair TexSide - 2 and TexSide - 1. The pair that wraps round is kept out
            // of the maximum, since it is what gets compared with it.
            for (int a = 0; a + 1 < TexSide; ++a)
                widest = std::max(widest, step(a, a + 1, columns));
            EXPECT_LE(step(TexSide - 1, 0, columns), widest)
                << TexName[static_cast<int>(surface)] << (columns ? " across" : " down");
        }
    }
    // The noise itself wraps at its period.
    EXPECT_NEAR(VNoise(0.999999f, 0.3f, 8, 4), VNoise(0, 0.3f, 8, 4), 1e-3f);
}

TEST(StreetTextures, EachSurfaceHasItsOwnLook) {
    const auto mean = [](const Image& tile) {
        float sum = 0;
        for (int y = 0; y < TexSide; ++y)
            for (int x = 0; x < TexSide; ++x)
                sum += Brightness(tile, x, y);
        return sum / (TexSide * TexSide);
    };
    // Sand is the palest, the dirt path the darkest; stones show dark joints.
    EXPECT_GT(mean(MakeProc(StreetSurf::Sand)), mean(MakeProc(StreetSurf::Flagstone)));
    EXPECT_LT(mean(MakeProc(StreetSurf::DirtPath)), mean(MakeProc(StreetSurf::PackedEarth)));
    const Image cobbles = MakeProc(StreetSurf::Cobbles);
    float darkest = 1, lightest = 0;
    // One row is enough here, as row 40 crosses both stones and joints. With a lightest pixel of
    // 0.8 the darkest must lie below 0.48.
    for (int x = 0; x < TexSide; ++x) {
        darkest = std::min(darkest, Brightness(cobbles, x, 40));
        lightest = std::max(lightest, Brightness(cobbles, x, 40));
    }
    EXPECT_LT(darkest, 0.6f * lightest);
    // A value outside the enum must still yield a tile, and it is the one for sand.
    EXPECT_EQ(MakeProc(static_cast<StreetSurf>(9)).bytes, MakeProc(StreetSurf::Sand).bytes);
    EXPECT_EQ(MakeProc(StreetSurf::Cobbles).bytes, cobbles.bytes);
    EXPECT_NE(Hash(1, 2, 3), Hash(2, 1, 3));
    EXPECT_GE(Hash(-5, 7, 1), 0);
    EXPECT_LT(Hash(-5, 7, 1), 1);
}

TEST(StreetTextures, OneRepeatingTexturePerSurfaceForTheRun) {
    // Declared before the textures, so it is destroyed after them.
    OffscreenEngine engine(32, 32);
    const TexturePtr cobbles = Tex(StreetSurf::Cobbles);
    ASSERT_TRUE(cobbles);
    EXPECT_EQ(Tex(StreetSurf::Cobbles), cobbles);
    EXPECT_NE(Tex(StreetSurf::Sand), cobbles);
    EXPECT_EQ(cobbles->GetSampling().wrapU, Wrap::Repeat);
    EXPECT_TRUE(cobbles->GetSampling().mipmaps);
    EXPECT_EQ(cobbles->GetSampling().anisotropy, 4);  // seen at a slant from the water
}

// In the build folder's pictures/, each tile twice across to show the seams:
//     test_render_towns --gtest_also_run_disabled_tests --gtest_filter='*StreetTexturePictures*'
TEST(DISABLED_StreetTexturePictures, EverySurface) {
    Image sheet(6 * 2 * TexSide, 2 * TexSide);
    for (int s = 0; s < 6; ++s) {
        const Image tile = MakeProc(Surfaces[s]);
        // Each tile fills a square of two by two copies; the modulo starts it again at TexSide.
        // Surface 2 begins at column 4 * TexSide.
        for (int y = 0; y < 2 * TexSide; ++y)
            for (int x = 0; x < 2 * TexSide; ++x)
                std::copy_n(tile.Pixel(x % TexSide, y % TexSide), 4,
                            sheet.Pixel(s * 2 * TexSide + x, y));
    }
    const Path file = ProgramFolder().parent_path() / "pictures" / "street_textures.png";
    std::filesystem::create_directories(file.parent_path());
    WriteFileAtomic(file, sheet.EncodePng());
}

}  // namespace
}  // namespace Korvane::StreetCfg
