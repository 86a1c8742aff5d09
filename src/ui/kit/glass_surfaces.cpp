/*
 * Draws the panels, pills, bars and hairlines of the glass look. Card and Pill only choose colours
 * and a radius for Panel, which stretches nine-slices over the area: the body first, then one or
 * two rims. The slices are painted on demand and cached by radius and line widths in pixels, so a
 * change of Dp() that alters those widths leads to a new set.
 */
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/render/texture.h"
#include "ui/kit/canvas.h"
#include "ui/kit/glass.h"
#include "ui/kit/shapes.h"

#include <array>
#include <map>
#include <tuple>

namespace Korvane::GlassUi {
namespace {

constexpr int SmallestRadius = 2;
constexpr int LargestRadius = 96;  // which keeps the sets few

// The nine-slices of a panel of any size with one corner radius.
struct RSet {
    TexturePtr body;
    TexturePtr rim1;
    TexturePtr rim2;
    float border = 0;
};

int WholePixels(float dp) {
    return Max(RoundToInt(dp * Dp()), 1);
}

RSet PaintRounded(int radius, int outerWidth, int gap, int innerWidth) {
    // The border must hold the corner and both rims, as only the middle is stretched. Radius 10
    // with widths 1, 2 and 1 gives 11 and a canvas of 24; radius 2 gives 6, because the rims need
    // more than the corner.
    const int border = Max(radius, outerWidth + gap + innerWidth + 1) + 1;
    const Canvas canvas = Canvas::BottomUp(2 * border + 2);
    const Vec2 half(border + 1);
    const auto edge = [&](Vec2 p) { return Shapes::Box(p, half, half, radius); };
    const auto band = [&](float depth, float width) {
        return Texture::Create(canvas.Shape(
            [&](Vec2 p) { return Shapes::Outline(edge(p) + depth + width / 2, width); }));
    };
    return {Texture::Create(canvas.Shape(edge)), band(0, outerWidth),
            band(outerWidth + gap, innerWidth), static_cast<float>(border)};
}

const RSet& Rounded(int radius) {
    static std::map<std::array<int, 4>, RSet> rsets;
    const std::array key{Clamp(radius, SmallestRadius, LargestRadius), WholePixels(1.1f),
                         WholePixels(1.5f), WholePixels(0.6f)};
    RSet& set = rsets[key];
    // A missing body marks a new entry. Map entries stay in place when others are added, so
    // returned references remain valid.
    if (!set.body) set = std::apply(PaintRounded, key);
    return set;
}

}  // namespace

void Panel(const Rect& area, const Color& fill, const Color& rim, float radiusPx, bool inner) {
    const float shortSide = Min(area.width, area.height);
    if (!Gui::Repainting() || shortSide < 2) return;
    // More than half the short side would make opposite corners overlap.
    const RSet& set = Rounded(FloorToInt(Min(radiusPx, shortSide / 2)));
    Gui::NineSlice(area, set.body, set.border, fill);
    if (rim.a <= 0.001f) return;
    Gui::NineSliceRim(area, set.rim1, set.border, rim);
    if (inner && shortSide > 18 * Dp()) {
        Gui::NineSliceRim(area, set.rim2, set.border, rim.Faded(0.55f));
    }
}

void Card(const Rect& area, float alpha) {
    Panel(area, Navy.WithAlpha(alpha), Gold, 10 * Dp());
}

void Pill(const Rect& area, const Color& fill, const Color& rim, bool inner) {
    Panel(area, fill, rim, area.height / 2, inner);
}

void Bar(const Rect& area, float share, const Color& color, float cap) {
    Gui::Fill(area, Colors::Black.WithAlpha(0.45f));
    Gui::Fill(area.Portion(0, 0, Clamp01(share), 1), color);
    // A negative cap draws no mark, nor does one at the very end of the bar.
    if (cap >= 0 && cap < 0.999f) {
        Gui::Fill({area.x + area.width * cap - 1, area.y - 2, 2, area.height + 4}, SelRim);
    }
}

void Hair(const Rect& area, float y) {
    Gui::Fill({area.x, y, area.width, Max(0.8f * Dp(), 1)}, GoldDim);
}

}  // namespace Korvane::GlassUi
