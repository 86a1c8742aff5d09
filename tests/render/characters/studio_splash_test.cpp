// The studio's splash: its clock, its sizes and its painted pictures.
#include "render/characters/studio_splash.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// The fourth byte of a pixel is its alpha, from 0 for clear to 255 for solid.
int AlphaAt(const Image& image, int x, int y) {
    return image.Pixel(x, y)[3];
}

TEST(StudioSplash, ATapSkipsToTheFadeOnlyAfterAQuarterSecond) {
    struct Case {
        float t;
        float after;
        bool taken;
    };
    // A tap at 0.2 s is refused and leaves the clock alone, one at 0.3 s jumps it to 1.85 s, and
    // one at 2.0 s is taken without turning the clock back to 1.85.
    for (const Case& c :
         {Case{0.2f, 0.2f, false}, Case{0.3f, 1.85f, true}, Case{2.0f, 2.0f, true}}) {
        const StudioSplash::Press press = StudioSplash::OnPress(c.t);
        EXPECT_FLOAT_EQ(press.t, c.after) << c.t;
        EXPECT_EQ(press.taken, c.taken) << c.t;
    }
}

TEST(StudioSplash, HoldsThenFadesOutByTheEnd) {
    EXPECT_FLOAT_EQ(StudioSplash::Opacity(1.7f), 1);
    EXPECT_GT(StudioSplash::Opacity(2.0f), 0.3f);
    EXPECT_LT(StudioSplash::Opacity(2.0f), 0.9f);
    EXPECT_FLOAT_EQ(StudioSplash::Opacity(2.4f), 0);
}

TEST(StudioSplash, CaptionsFollowTheShortSideOfTheScreen) {
    EXPECT_EQ(StudioSplash::CaptionSizes(1080, 1920), std::pair(77, 37));
    EXPECT_EQ(StudioSplash::CaptionSizes(1920, 1080), std::pair(77, 37));
    // In proportion to 1080, a side of 100 would give about 7 and 3, so 14 and 10 show that each
    // size has a floor.
    EXPECT_EQ(StudioSplash::CaptionSizes(100, 100), std::pair(14, 10));
}

TEST(StudioSplash, TheBadgeIsCutFromTheLogoAtABoundedSize) {
    struct Case {
        int logo, badge;
    };
    // The side is held between 64 and 512, so a small logo is enlarged and a middling one keeps
    // its size.
    for (const Case& c : {Case{1024, 512}, Case{300, 300}, Case{40, 64}}) {
        Image logo(c.logo, c.logo);
        logo.Fill(Color(0.2f, 0.4f, 0.6f, 1));
        const Image badge = *StudioSplash::MakeBadge(logo);
        EXPECT_EQ(badge.width, c.badge) << c.logo;
        // Solid within the disc, gone in a corner, kept along the cross out to the edge.
        const int n = badge.width;
        EXPECT_EQ(AlphaAt(badge, n / 2, n / 2), 255);
        EXPECT_EQ(AlphaAt(badge, 0, 0), 0);
        EXPECT_GE(AlphaAt(badge, n / 2, n / 40), 250);
        EXPECT_NEAR(badge.At(n / 2, n / 2).b, 0.6f, 0.01f);
    }
    EXPECT_FALSE(StudioSplash::MakeBadge(Image()));
}

TEST(StudioSplash, RingAndGlowArePaintedAboutTheCentre) {
    const Image glow = StudioSplash::MakeGlow(64);
    EXPECT_GT(AlphaAt(glow, 32, 32), 240);
    EXPECT_EQ(AlphaAt(glow, 0, 32), 0);
    const Image ring = StudioSplash::MakeRing(128);
    EXPECT_EQ(AlphaAt(ring, 64, 64), 0);
    EXPECT_EQ(AlphaAt(ring, 64 + 61, 64), 255);  // on the outer circle, r = 0.955
    EXPECT_EQ(AlphaAt(ring, 0, 0), 0);
    // A spoke lies along each 45 degrees, and none halfway between.
    EXPECT_GT(AlphaAt(ring, 64 + 55, 64), 200);
    // The offset (51, 21) lies about 22.4 degrees round and 55 pixels out, as far from the centre
    // as the spoke sampled above, so the angle alone makes the difference.
    EXPECT_EQ(AlphaAt(ring, 64 + 51, 64 + 21), 0);
}

}  // namespace
}  // namespace Korvane
