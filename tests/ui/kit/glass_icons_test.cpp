// The round glass button and the line icons, pixel by pixel where the painting rules show.
#include "ui/kit/glass_icons.h"

#include "engine/render/texture.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// By rows from the top, as the icons are painted.
Color32 At(const Image& image, int x, int yFromTop) {
    const uint8_t* p = image.Pixel(x, image.height - 1 - yFromTop);
    return {p[0], p[1], p[2], p[3]};
}

TEST(GlassIcons, TheGlassIsHalfClearNavyWithAGoldRimAndASheenAtTheTop) {
    OffscreenEngine engine(64, 64);
    const Image glass = LoginScene3D::Glass()->ReadBack();
    ASSERT_EQ(glass.width, 64);
    EXPECT_EQ(At(glass, 0, 0).a, 0);  // 32 or more from the centre
    // Below row 40 there is no sheen: the plain navy, at half of 255 rounded to the even 128.
    EXPECT_EQ(At(glass, 32, 45), Color32(10, 23, 41, 128));
    const Color32 sheen = At(glass, 32, 20);
    EXPECT_GT(sheen.b, 41);
    EXPECT_EQ(sheen.a, 128);
    // The gold rim, 30.2 from the centre, is nearly opaque.
    EXPECT_EQ(At(glass, 2, 32).a, At(glass, 61, 32).a);
    EXPECT_GT(At(glass, 32, 62).r, 220);
    EXPECT_GT(At(glass, 32, 62).a, 220);
}

TEST(GlassIcons, EachIconIsWhiteWithItsCoverageAsAlpha) {
    OffscreenEngine engine(64, 64);
    for (const TexturePtr& icon :
         {LoginScene3D::IcoHelm(), LoginScene3D::IcoAnchor(), LoginScene3D::IcoNo()}) {
        const Image image = icon->ReadBack();
        int covered = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const Color32 c = At(image, x, y);
                if (c.a > 0) {
                    EXPECT_EQ(c.r, 255);
                }
                covered += c.a == 255;
            }
        }
        EXPECT_GT(covered, 100);
    }
    // The anchor's crown is only its lower half: nothing of its ring above the stock's row.
    const Image anchor = LoginScene3D::IcoAnchor()->ReadBack();
    EXPECT_EQ(At(anchor, 16, 30).a, 0);
    EXPECT_EQ(At(anchor, 32 - 12, 36 + 12).a, 255);
}

}  // namespace
}  // namespace Korvane
