/*
 * Paints the small HUD icons from distance functions and draws them tinted. Each outline function
 * gives a value that is zero or less inside its shape, so shapes combine by Union, Intersect and
 * Subtract. IconTex turns an outline into a white mask on first use and keeps it, and Trend reuses
 * the triangle for rising and falling values.
 */
#include "ui/kit/hud_icons.h"

#include "engine/gui/paint.h"
#include "engine/render/texture.h"
#include "ui/kit/canvas.h"
#include "ui/kit/shapes.h"

#include <array>

namespace Korvane::HudStyle {
namespace {

using namespace Shapes;

// The icons span -1 to 1, y up.

float CompassCard(Vec2 p) {
    // Folding all four quadrants onto one makes each box below count twice and the disc four
    // times.
    const Vec2 quarter = glm::abs(p);
    return Union(Ring(p, {0, 0}, 0.81f, 0.14f), Box(quarter, {0, 0.6f}, {0.07f, 0.2f}),
                 Box(quarter, {0.6f, 0}, {0.2f, 0.07f}), Disc(quarter, {0.36f, 0.36f}, 0.08f),
                 Polygon(p, {{0.3f, 0}, {0, 0.3f}, {-0.3f, 0}, {0, -0.3f}}));
}

float Funnel(Vec2 p) {
    return Polygon(p, {{-0.86f, 0.8f},
                       {0.86f, 0.8f},
                       {0.14f, 0.05f},
                       {0.15f, 0.05f},
                       {0.15f, -0.8f},
                       {-0.15f, -0.8f},
                       {-0.15f, 0.05f},
                       {-0.14f, 0.05f}});
}

float SpeechBubble(Vec2 p) {
    const float tail = Polygon(p, {{-0.54f, -0.3f}, {-0.1f, -0.3f}, {-0.58f, -0.86f}});
    const float dots =
        Union(Disc(p, {0, 0.14f}, 0.105f), Disc({std::abs(p.x), p.y}, {0.38f, 0.14f}, 0.105f));
    // The dots are cut out last, as holes that show what lies behind the bubble.
    return Subtract(Union(Box(p, {0, 0.14f}, {0.86f, 0.5f}, 0.3f), tail), dots);
}

float Pointer(Vec2 p) {
    return Polygon(p, {{-0.9f, -0.7f}, {0.9f, -0.7f}, {0, 0.85f}});
}

// A line that ends in three quarters of a circle: upwards for a `turn` of 1, downwards for -1.
float Gust(Vec2 p, float from, Vec2 end, float turn) {
    constexpr float Width = 0.18f;
    constexpr float Radius = 0.2f;
    const Vec2 center = end + Vec2(0, turn * Radius);
    // Negative in the quarter left of the centre on the line's side. Cutting it out opens the ring
    // where the line comes in, so the two join as one stroke.
    const float openQuarter = Intersect(p.x - center.x, turn * (p.y - center.y));
    return Union(Stroke(p, {from + Width / 2, end.y}, end, Width),
                 Subtract(Ring(p, center, Radius, Width), openQuarter));
}

float Wind(Vec2 p) {
    return Union(Gust(p, -0.9f, {0.4f, 0.45f}, 1), Gust(p, -0.9f, {0.65f, 0}, 1),
                 Gust(p, -0.55f, {0.15f, -0.45f}, -1));
}

float Wave(Vec2 p) {
    const float curl = Subtract(Disc(p, {-0.05f, -0.05f}, 0.75f), Disc(p, {0.2f, -0.1f}, 0.6f));
    // The sine makes heights differ from true distances, but the mask tests only the sign. Water
    // is what lies below this line within the box.
    const float surface = 0.07f * std::sin(8 * p.x) - 0.28f;
    const float water = Intersect(Box(p, {0, 0}, {0.92f, 0.62f}), p.y - surface);
    const float ripple = Outline(p.y + 0.82f - 0.05f * std::sin(8 * p.x + 1), 0.1f);
    const float spray = Union(Disc(p, {0.74f, 0.22f}, 0.07f), Disc(p, {0.84f, 0.02f}, 0.06f));
    // The crescent is kept above y -0.3 only, where the water takes over, and the ripple is
    // trimmed to 0.9 on either side.
    return Union(Intersect(curl, -0.3f - p.y), water, Intersect(ripple, std::abs(p.x) - 0.9f),
                 spray);
}

// Indexed by IconKind, so the order must follow that enum. The assertion checks only the count and
// would not notice two swapped entries.
constexpr std::array Outlines{CompassCard, Funnel, SpeechBubble, Pointer, Wind, Wave};
static_assert(Outlines.size() == IconKindCount);

}  // namespace

const TexturePtr& IconTex(IconKind kind) {
    static std::array<TexturePtr, IconKindCount> icons;
    // The checked access throws for a kind out of range before Outlines is indexed with it.
    TexturePtr& icon = icons.at(kind);
    // Small and sampled finely once: each pixel is the share of 3 x 3 points inside the shape.
    const auto inside = [kind](Vec2 p) { return Outlines[kind](p) <= 0; };
    if (!icon) icon = Texture::Create(Canvas::Centered(64).Mask(inside));
    return icon;
}

void DrawIcon(const Rect& area, IconKind kind, const Color& color) {
    Gui::Picture(area, IconTex(kind), color);
}

void Trend(const Rect& area, int direction, const Color& color) {
    if (direction > 0) {
        DrawIcon(area, IconTri, color);
    } else if (direction < 0) {
        // A negative source height flips the triangle to point down, which saves a second texture.
        Gui::PicturePart(area, IconTex(IconTri), {0, 1, 1, -1}, color);
    } else {
        // No change shows as a flat bar, centred because 0.37 is left above and below its 0.26.
        Gui::Fill(area.Portion(0, 0.37f, 1, 0.26f), color);
    }
}

}  // namespace Korvane::HudStyle
