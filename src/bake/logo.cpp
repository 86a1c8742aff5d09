// Paints the studio's logo: a gold quill laid across a round field of deep blue, in a gold ring.
#include "bake/logo.h"

#include "bake/picture.h"
#include "core/maths.h"
#include "core/vector.h"

#include <cmath>

namespace Korvane::Bake {
namespace {

constexpr int Side = 512;
constexpr Vec3 Field{0.05f, 0.09f, 0.17f};
constexpr Vec3 Rim{0.93f, 0.78f, 0.40f};
constexpr Vec3 Vane{0.97f, 0.90f, 0.70f};
constexpr Vec3 Shaft{0.70f, 0.52f, 0.22f};

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = Clamp01(Dot(p - a, ab) / Dot(ab, ab));
    return Length(p - (a + ab * t));
}

// Coverage of a shape whose edge lies `distance` away, over about a pixel.
float Cover(float distance) {
    return Clamp01(0.5f - distance * Side / 2);
}

// In -1..1 with y up: the vane is a leaf about the quill's line, widest two thirds up.
Vec3 ColourAt(Vec2 p, float& alpha) {
    const float r = Length(p);
    alpha = Cover(r - 0.98f);
    Vec3 colour = Field * (1 - 0.35f * r);
    colour = Lerp(colour, Rim, Cover(std::abs(r - 0.9f) - 0.025f));

    const Vec2 nib{-0.42f, -0.55f}, tip{0.5f, 0.62f};
    const Vec2 along = Normalized(tip - nib), across{-along.y, along.x};
    const float s = Dot(p - nib, along) / Length(tip - nib), side = Dot(p - nib, across);
    const float half = s > 0.18f && s < 1 ? 0.2f * std::sin(Pi * (s - 0.18f) / 0.82f) *
                                                (s < 0.66f ? 1.0f : 0.6f + 0.4f * (1 - s) / 0.34f)
                                          : 0;
    const float barbs = 0.92f + 0.08f * std::sin(140 * s + 60 * std::abs(side));
    if (half > 0) colour = Lerp(colour, Vane * barbs, Cover(std::abs(side) - half));
    colour = Lerp(colour, Shaft, Cover(SegmentDistance(p, nib, tip) - 0.012f));
    colour = Lerp(colour, Rim, Cover(SegmentDistance(p, nib, nib + along * 0.16f) - 0.02f));
    return colour;
}

void MakeLogo(const Job& job) {
    Picture picture{Side, Side, 4, std::vector<uint8_t>(size_t(Side) * Side * 4)};
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const Vec2 p{(x + 0.5f) / Side * 2 - 1, (y + 0.5f) / Side * 2 - 1};
            float alpha = 0;
            const Vec3 colour = ColourAt(p, alpha);
            uint8_t* pixel = &picture.bytes[(size_t(y) * Side + x) * 4];
            for (int c = 0; c < 3; ++c)
                pixel[c] = uint8_t(RoundToInt(255 * Clamp01(colour[c])));
            pixel[3] = uint8_t(RoundToInt(255 * alpha));
        }
    }
    job.Write("UI/logo_quillon.png", EncodePng(picture));
}

}  // namespace

Recipe LogoRecipe() {
    return {.name = "logo", .version = 1, .make = MakeLogo};
}

}  // namespace Korvane::Bake
