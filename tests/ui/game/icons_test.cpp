// The icons painted in code, by the pixels where a picture upside down or a mask turned over would
// show.
#include "ui/game/icons.h"

#include "engine/render/texture.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

// Rows are counted from the bottom, as the masks are described.
Color32 At(const Image& image, int x, int y) {
    const uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

bool Opaque(const Image& image, int x, int y) {
    return At(image, x, y).a == 255;
}

bool Clear(const Image& image, int x, int y) {
    return At(image, x, y).a == 0;
}

TEST(Icons, MasksStandOnTheBottomEdge) {
    OffscreenEngine engine(64, 64);
    const Image castle = IcoCity()->ReadBack();
    ASSERT_EQ(castle.width, 64);
    EXPECT_TRUE(Clear(castle, 32, 15));   // the gate
    EXPECT_TRUE(Opaque(castle, 32, 40));  // the keep above it
    EXPECT_TRUE(Opaque(castle, 12, 20));  // a tower
    EXPECT_TRUE(Clear(castle, 12, 60));   // above its battlements
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 64; ++x)
            ASSERT_TRUE(Clear(castle, x, y)) << x << ", " << y;
    }

    // The dome and the triangle are wide at the foot and clear in the upper corners.
    for (const TexturePtr& mask : {HalfTex(), TriTex()}) {
        const Image image = mask->ReadBack();
        EXPECT_TRUE(Opaque(image, 0, 0));
        EXPECT_TRUE(Opaque(image, 63, 0));
        EXPECT_TRUE(Clear(image, 0, 63));
        EXPECT_TRUE(Clear(image, 63, 63));
    }
    const Image dome = HalfTex()->ReadBack();
    EXPECT_TRUE(Opaque(dome, 32, 63));
    const Image disc = DiscTex()->ReadBack();
    EXPECT_TRUE(Clear(disc, 0, 0));
    EXPECT_TRUE(Opaque(disc, 32, 32));
}

TEST(Icons, ArrowsMirrorEachOtherAndTheDieShowsItsMiddlePip) {
    OffscreenEngine engine(64, 64);
    const Image right = tRight()->ReadBack();
    const Image left = tLeft()->ReadBack();
    ASSERT_EQ(right.width, 64);
    EXPECT_EQ(At(right, 32, 32), Color32(255, 255, 255, 255));
    for (int y = 0; y < 64; ++y) {
        EXPECT_TRUE(Clear(right, 0, y)) << y;
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(At(right, x, y), At(left, 63 - x, y)) << x << ", " << y;
    }
    // The head, wider than the shaft, lies to the right.
    EXPECT_TRUE(Opaque(right, 38, 38));
    EXPECT_TRUE(Clear(right, 16, 38));

    const Image die = tDice()->ReadBack();
    ASSERT_EQ(die.width, 96);
    for (const auto& [x, y] :
         {std::pair(0, 0), std::pair(95, 0), std::pair(0, 95), std::pair(95, 95)})
        EXPECT_TRUE(Clear(die, x, y)) << x << ", " << y;
    const Color32 pip = At(die, 48, 48);
    EXPECT_EQ(pip.a, 255);
    EXPECT_LT(pip.r, 60);
    EXPECT_GT(At(die, 48, 30).r, 240);  // the face between the pips
}

}  // namespace
}  // namespace Korvane::GameUI
