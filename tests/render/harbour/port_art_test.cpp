#include "render/harbour/port_art.h"

#include "core/files.h"
#include "engine/render/texture.h"
#include "model/access.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Korvane::PortArt {
namespace {

int CountOf(const Image& picture, Rgb c) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.Pixel(x, y);
            count += p[0] == c.r && p[1] == c.g && p[2] == c.b;
        }
    }
    return count;
}

TEST(PortArt, ShapesAreClippedToTheCanvasAndNeverWrap) {
    Canvas canvas;
    const Rgb red{200, 0, 0};
    canvas.Rect(-10, 5, 3, 8, red);
    canvas.Tri(-50, -50, 60, -50, -50, 60, red);
    canvas.Ellipse(W - 1, H - 1, 6, 6, red, false);
    EXPECT_EQ(canvas.At(0, 5), red);
    EXPECT_EQ(canvas.At(2, 7), red);
    EXPECT_NE(canvas.At(5, 7), red);
    EXPECT_NE(canvas.At(W - 1, 5), red);  // nothing wrapped round to the far edge
    EXPECT_EQ(canvas.At(0, 0), red);
    EXPECT_EQ(canvas.At(W - 3, H - 3), red);
    EXPECT_NE(canvas.At(0, H - 1), red);
    EXPECT_NE(canvas.At(W - 1, 0), red);
    // Half an ellipse keeps only the rows from its centre up.
    Canvas dome;
    dome.Ellipse(100, 100, 10, 5, red, true);
    EXPECT_EQ(dome.At(100, 105), red);
    EXPECT_EQ(dome.At(110, 100), red);
    EXPECT_NE(dome.At(100, 99), red);
    // A sliver of no area draws nothing.
    Canvas sliver;
    sliver.Tri(10, 10, 20, 20, 30, 30, red);
    EXPECT_NE(sliver.At(20, 20), red);
}

TEST(PortArt, TheKindOfPortDecidesItsLandmarkAndShips) {
    constexpr Rgb Church{216, 209, 193}, Spire{114, 76, 71}, Palm{114, 76, 38};
    const Image village = Paint("english", "village");
    const Image city = Paint("english", "city");
    const Image capital = Paint("english", "capital");
    EXPECT_EQ(CountOf(village, Church), 0);  // no landmark
    EXPECT_GT(CountOf(city, Spire), 0);
    // The capital's is scaled up by half, near enough, and flies the nation's flag.
    EXPECT_GT(CountOf(capital, Church), 1.5f * CountOf(city, Church));
    const Color flag = Access::CultureColor("english");
    const Rgb flagRgb{static_cast<std::uint8_t>(flag.r * 255),
                      static_cast<std::uint8_t>(flag.g * 255),
                      static_cast<std::uint8_t>(flag.b * 255)};
    EXPECT_GE(CountOf(capital, flagRgb), 20 * 14);
    EXPECT_LT(CountOf(city, flagRgb), CountOf(capital, flagRgb));
    EXPECT_EQ(CountOf(city, Palm), 0);

    // A culture of no known manner builds on stilts, under a red tower of five tiers, in palms.
    const Image far = Paint("polynesian", "city");
    EXPECT_GT(CountOf(far, {140, 96, 51}), 0);
    EXPECT_GT(CountOf(far, {153, 51, 38}), 0);
    EXPECT_GT(CountOf(far, Palm), 0);
    // Muslim ports have a sandy quay.
    EXPECT_GT(CountOf(Paint("ottoman", "city"), {191, 165, 122}), 0);
    EXPECT_EQ(CountOf(city, {191, 165, 122}), 0);
}

TEST(PortArt, OnePictureForEachCultureAndKindForTheRun) {
    EXPECT_EQ(Paint("dutch", "city").bytes, Paint("dutch", "city").bytes);
    EXPECT_NE(Paint("dutch", "city").bytes, Paint("dutch", "capital").bytes);
    EXPECT_NE(Paint("dutch", "city").bytes, Paint("french", "city").bytes);
    OffscreenEngine engine(32, 32);
    const TexturePtr texture = Get("dutch", "city");
    EXPECT_EQ(Get("dutch", "city"), texture);
    EXPECT_NE(Get("dutch", "village"), texture);
    EXPECT_EQ(texture->Width(), W);
}

// The pictures to judge by eye, in the build folder's pictures/:
//     test_render_harbour --gtest_also_run_disabled_tests --gtest_filter='*PortArtPictures*'
TEST(DISABLED_PortArtPictures, ThreeKindsOfThreeCultures) {
    const Path folder = ProgramFolder().parent_path() / "pictures";
    std::filesystem::create_directories(folder);
    for (const char* culture : {"spanish", "ottoman", "japanese", "indian", "chinese", "dutch"}) {
        for (const char* type : {"village", "city", "capital"}) {
            const Image picture = Paint(culture, type);
            WriteFileAtomic(folder / (std::string("port_art_") + culture + "_" + type + ".png"),
                            picture.EncodePng());
        }
    }
}

}  // namespace
}  // namespace Korvane::PortArt
