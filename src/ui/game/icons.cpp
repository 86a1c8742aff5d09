/*
 * Paints the icons from formulas instead of loading them. Each shape is a function that takes a
 * point in the unit square and gives a colour, or for a mask just inside or outside; Proc and
 * MakeTex sample it into a bilinear texture. Each accessor keeps its texture in a local static, so
 * the painting happens at the first call and later calls return a reference to the same one.
 */
#include "ui/game/icons.h"

#include "core/color.h"
#include "core/rect.h"
#include "engine/render/texture.h"
#include "ui/kit/canvas.h"
#include "ui/kit/shapes.h"

#include <algorithm>
#include <functional>

namespace Korvane::GameUI {
namespace {

constexpr int PictureSide = 96;
constexpr int ArrowSide = 64;
constexpr int MaskSide = 64;

constexpr Color Hair{0.28f, 0.17f, 0.10f};
constexpr Color Skin{0.96f, 0.78f, 0.62f};
constexpr float Hairline = 0.26f;

TexturePtr Smooth(Image image) {
    return Texture::Create(std::move(image), {.filter = Filter::Bilinear});
}

// Pictures are described with y running down, masks with y running up; both from 0 to 1. A
// picture takes the mean of nine samples in each pixel, so its edges are smooth.
TexturePtr Proc(int side, const std::function<Color(Vec2)>& colorAt) {
    return Smooth(Canvas::UnitTopDown(side).Paint(colorAt, 3));
}

// Sampled once, at the pixel's centre: the port screens tint these hard-edged.
TexturePtr MakeTex(bool (*inside)(Vec2)) {
    return Smooth(Canvas::Unit(MaskSide, MaskSide).Mask(inside, 1));
}

bool InFace(Vec2 p) {
    return Shapes::Disc(p, {0.5f, 0.35f}, 0.17f) < 0;
}

bool InShoulders(Vec2 p) {
    return Shapes::InEllipse(p, {0.5f, 1}, {0.38f, 0.42f});
}

// The order of the tests is the order of the layers. Hair comes first, so it covers the face from
// its top at 0.18 down to the hairline at 0.26.
Color Man(Vec2 p) {
    if (p.y < Hairline && Shapes::Disc(p, {0.5f, 0.31f}, 0.2f) < 0) return Hair;
    if (InFace(p)) return Skin;
    return InShoulders(p) ? Color{0.22f, 0.45f, 0.85f} : Colors::Clear;
}

Color Woman(Vec2 p) {
    if (InFace(p)) return p.y < Hairline ? Hair : Skin;
    // Below 0.4 the hair leaves a gap 0.3 wide in the middle. Without it the point (0.5, 0.6)
    // would be hair, as that test comes before the shoulders.
    const bool besideNeck = p.y < 0.4f || std::abs(p.x - 0.5f) > 0.15f;
    if (besideNeck && Shapes::InEllipse(p, {0.5f, 0.5f}, {0.27f, 0.34f})) return Hair;
    return InShoulders(p) ? Color{0.88f, 0.32f, 0.50f} : Colors::Clear;
}

Color Die(Vec2 p) {
    static const Vec2 pips[] = {
        {0.3f, 0.3f}, {0.7f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}, {0.5f, 0.5f}};
    if (Shapes::Box(p, Vec2(0.5f), Vec2(0.44f), 0.14f) > 0) return Colors::Clear;
    const bool onPip =
        std::ranges::any_of(pips, [&](Vec2 pip) { return Distance(p, pip) < 0.075f; });
    return onPip ? Color{0.15f, 0.18f, 0.25f} : Color{0.96f, 0.96f, 0.98f};
}

bool InRightArrow(Vec2 p) {
    const float offAxis = std::abs(p.y - 0.5f);
    const bool shaft = offAxis < 0.09f && p.x > 0.12f && p.x < 0.58f;
    // The head is 0.32 to either side of the axis at x = 0.5 and shrinks to nothing at 0.9. The
    // shaft runs on to 0.58, inside the head, so no seam shows between them.
    return shaft || (p.x >= 0.5f && offAxis < (0.9f - p.x) * 0.8f);
}

Color Arrow(Vec2 p) {
    return InRightArrow(p) ? Colors::White : Colors::Clear;
}

bool InCastle(Vec2 p) {
    // On a grid of 64.
    static constexpr Rect gate{27, 8, 10, 14};
    // Masks have y running up, so 8 is the foot of the walls and the small blocks at 44 and 54 are
    // battlements on top.
    static constexpr Rect masonry[] = {
        {8, 8, 48, 22},                                    // the wall
        {6, 8, 14, 36},  {6, 44, 4, 5},  {15, 44, 5, 5},   // a tower
        {44, 8, 14, 36}, {44, 44, 4, 5}, {53, 44, 5, 5},   // the other
        {25, 8, 14, 46}, {25, 54, 4, 5}, {35, 54, 4, 5}};  // the keep
    // Scales the unit square to the grid; `p` is a copy. The gate is tested against all the
    // masonry, since it cuts through both the wall and the keep.
    p *= 64.0f;
    return !gate.Contains(p) &&
           std::ranges::any_of(masonry, [&](const Rect& block) { return block.Contains(p); });
}

}  // namespace

const TexturePtr& tMale() {
    static const TexturePtr icon = Proc(PictureSide, Man);
    return icon;
}

const TexturePtr& tFemale() {
    static const TexturePtr icon = Proc(PictureSide, Woman);
    return icon;
}

const TexturePtr& tDice() {
    static const TexturePtr icon = Proc(PictureSide, Die);
    return icon;
}

const TexturePtr& tLeft() {
    // Mirrors x only; the arrow is the same above and below its axis.
    static const TexturePtr icon = Proc(ArrowSide, [](Vec2 p) { return Arrow({1 - p.x, p.y}); });
    return icon;
}

const TexturePtr& tRight() {
    static const TexturePtr icon = Proc(ArrowSide, Arrow);
    return icon;
}

const TexturePtr& IcoCity() {
    static const TexturePtr icon = MakeTex(InCastle);
    return icon;
}

const TexturePtr& DiscTex() {
    static const TexturePtr icon = MakeTex([](Vec2 p) { return Distance(p, Vec2(0.5f)) <= 0.5f; });
    return icon;
}

const TexturePtr& HalfTex() {
    static const TexturePtr icon = MakeTex([](Vec2 p) {
        return Shapes::InEllipse(p, {0.5f, 0}, {0.5f, 1});
    });
    return icon;
}

const TexturePtr& TriTex() {
    // The height allowed rises from 0 at either side to 1 in the middle: at x = 0.25 it is 0.5.
    static const TexturePtr icon = MakeTex([](Vec2 p) { return p.y <= 1 - std::abs(2 * p.x - 1); });
    return icon;
}

}  // namespace Korvane::GameUI
