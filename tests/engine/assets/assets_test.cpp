/*
 * Checks that resources are found by name inside one folder and that images keep their pixels
 * through encoding. The resource tests fill a temporary folder or capture the log. The image tests
 * build pixels or file bytes in memory and compare what Decode returns.
 */
#include "core/files.h"
#include "core/log.h"
#include "core/scope.h"
#include "engine/assets/image.h"
#include "engine/assets/resources.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

TEST(Resources, AreFoundWithoutExtensionAndNeverOutsideTheirFolder) {
    const TempFolder folder;
    WriteFileAtomic(folder / "assets/Ships/parts.json", "{}");
    WriteFileAtomic(folder / "secret.txt", "gold");
    Resources::SetOverlay(folder / "assets");
    // Declared after the folder, so it is destroyed first: the overlay is emptied, even after an
    // exception, before the folder object goes.
    const AtScopeExit restore([] { Resources::SetOverlay({}); });

    EXPECT_EQ(Resources::Read("Ships/parts"), "{}");
    EXPECT_FALSE(Resources::Exists("Ships"));
    EXPECT_FALSE(Resources::Exists("../secret.txt"));
    EXPECT_FALSE(Resources::Exists((folder / "secret.txt").string()));
}

TEST(Resources, AMissingOneIsLoggedOnceUnlessOptional) {
    const Log::Capture log;
    EXPECT_FALSE(Resources::Read("Ships/ghost"));
    EXPECT_FALSE(Resources::Read("Ships/ghost"));
    EXPECT_FALSE(Resources::Read("Ships/extra", Resources::Need::Optional));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.CountContaining("Ships/ghost"), 1);
}

TEST(Image, SurvivesPngExactlyAndJpegRoughly) {
    Image image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            image.Set(x, y, Color(y / 15.0f, 0.5f, x / 15.0f, 0.8f));
    }
    EXPECT_EQ(Image::Decode(image.EncodePng())->bytes, image.bytes);
    const Color corner = Image::Decode(image.EncodeJpeg(95))->At(1, 14);
    // At x = 1, y = 14 red is about 0.933 and blue about 0.067; JPEG is lossy, hence the
    // tolerance.
    EXPECT_NEAR(corner.r, 14 / 15.0f, 0.05f);
    EXPECT_NEAR(corner.b, 1 / 15.0f, 0.05f);
    EXPECT_FALSE(Image::Decode(image.EncodePng().substr(0, 60)));
}

TEST(Image, AFilesLastRowIsRowZero) {
    const std::string greyFile = "P5 1 2 255\n\x10\x20";
    // The file stores its top row first, 0x10 then 0x20, so the bytes come out reversed.
    EXPECT_EQ(Image::Decode(greyFile, true)->bytes, (std::vector<uint8_t>{0x20, 0x10}));
    EXPECT_EQ(Image::Decode(greyFile)->format, PixelFormat::Rgba8);
}

}  // namespace
}  // namespace Korvane
