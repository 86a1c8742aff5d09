/*
 * Draws a centred row of turning coins above an anchor, one for each gauge that the mask shows. A
 * coin is stacked from shape textures that are painted on first use, kept in static tables and
 * tinted as they are drawn. The row works out the layout and each coin's apparent width, and
 * returns the area it covers.
 */
#include "ui/kit/status_coins.h"

#include "core/format.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/time.h"
#include "online/coin_table.h"
#include "online/remote.h"
#include "ui/kit/canvas.h"
#include "ui/kit/shapes.h"

#include <array>
#include <bit>
#include <functional>

namespace Korvane::StatusCoins {
namespace {

using namespace Shapes;
using Wire::FleetGauges;

// A coin spans -1 to 1, y up. The band is the ring that fills.
constexpr float BandInner = 0.76f;
constexpr float BandOuter = 0.95f;
// Ring wants the middle of its line and a thickness: here 0.855 and 0.19.
constexpr float BandMiddle = (BandInner + BandOuter) / 2;
constexpr int RingSteps = 32;
// From centre to centre, in coin sizes, which leaves a gap of 0.14 of a coin.
constexpr float CoinPitch = 1.14f;

Canvas Face() {
    return Canvas::Centered(64);
}

// Every picture of a coin is one of these, drawn no larger than a coin.
TexturePtr CoinTexture(const std::function<float(Vec2)>& shapeAt) {
    return Texture::Create(Face().Shape(shapeAt));
}

float Band(Vec2 p) {
    return Ring(p, {0, 0}, BandMiddle, BandOuter - BandInner);
}

float Slash(Vec2 p, float width) {
    return Stroke(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, width);
}

// Folding both axes lets one stroke draw all four arms of the cross. The guards and pommels are
// mirrored only from left to right, so they appear at the lower ends alone.
float Swords(Vec2 p) {
    const Vec2 right(std::abs(p.x), p.y);
    return Union(Stroke(glm::abs(p), {0, 0}, {0.52f, 0.52f}, 0.15f),
                 Stroke(right, {0.48f, -0.14f}, {0.14f, -0.48f}, 0.12f),
                 Disc(right, {0.58f, -0.58f}, 0.1f));
}

float Shield(Vec2 p) {
    const float shield =
        Polygon(p, {{-0.45f, 0.55f}, {-0.45f, -0.1f}, {0, -0.62f}, {0.45f, -0.1f}, {0.45f, 0.55f}});
    return Subtract(shield,
                    Union(Box(p, {0, 0.1f}, {0.06f, 0.36f}), Box(p, {0, 0.22f}, {0.26f, 0.06f})));
}

float MoneyBag(Vec2 p) {
    const float neck =
        Polygon(p, {{-0.22f, 0.45f}, {-0.12f, 0.16f}, {0.12f, 0.16f}, {0.22f, 0.45f}});
    const float bag =
        Subtract(Union(Disc(p, {0, -0.12f}, 0.42f), neck), Disc(p, {0, -0.14f}, 0.15f));
    return Union(bag, Box(p, {0, 0.2f}, {0.2f, 0.045f}));
}

// Two hollow boxes: the body reaches from -0.54 to 0 and the lid starts at 0.14, so a gap shows
// between them.
float Chest(Vec2 p) {
    return Union(Subtract(Box(p, {0, -0.27f}, {0.52f, 0.27f}), Box(p, {0, -0.06f}, {0.4f, 0.07f})),
                 Subtract(Box(p, {0, 0.36f}, {0.44f, 0.22f}), Box(p, {0, 0.36f}, {0.32f, 0.11f})));
}

float Skull(Vec2 p) {
    const Vec2 right(std::abs(p.x), p.y);
    const float holes = Union(Disc(right, {0.17f, 0.1f}, 0.11f), Disc(p, {0, -0.08f}, 0.055f),
                              Box(right, {0.09f, -0.34f}, {0.022f, 0.1f}));
    return Subtract(Union(Disc(p, {0, 0.12f}, 0.42f), Box(p, {0, -0.3f}, {0.24f, 0.17f})), holes);
}

// The arms are the lower half of a ring: `p.y + 0.14` is negative, hence inside, only below the
// ring's centre.
float ShipAnchor(Vec2 p) {
    return Union(Ring(p, {0, 0.46f}, 0.105f, 0.07f), Stroke(p, {0, 0.34f}, {0, -0.46f}, 0.12f),
                 Stroke(p, {-0.2f, 0.24f}, {0.2f, 0.24f}, 0.1f),
                 Intersect(Ring(p, {0, -0.14f}, 0.46f, 0.12f), p.y + 0.14f),
                 Disc({std::abs(p.x), p.y}, {0.46f, -0.14f}, 0.09f));
}

float Target(Vec2 p) {
    return Union(Ring(p, {0, 0}, 0.52f, 0.14f), Ring(p, {0, 0}, 0.28f, 0.12f),
                 Disc(p, {0, 0}, 0.1f));
}

struct Gauge {
    float (*symbol)(Vec2);
    Color rim;
    bool banned = false;  // struck through in red
};

// Indexed by the gauge's bit, so the order must follow the mask. The swords appear twice, told
// apart by the rim and by the ban.
constexpr std::array<Gauge, FleetGauges::Bits> Gauges{{
    {Swords, {0.88f, 0.18f, 0.22f}, true},
    {Shield, {0.25f, 0.58f, 0.98f}},
    {MoneyBag, {0.95f, 0.78f, 0.2f}},
    {Chest, {0.7f, 0.46f, 0.22f}},
    {Skull, {0.7f, 0.3f, 0.85f}},
    {ShipAnchor, {0.62f, 0.7f, 0.78f}, true},
    {Swords, {1, 0.52f, 0.08f}},
    {Target, {0.95f, 0.25f, 0.6f}},
}};

const TexturePtr& Glyph(int gauge) {
    static std::array<TexturePtr, Gauges.size()> glyphs;
    const auto shapeAt = [&look = Gauges[gauge]](Vec2 p) {
        // The cut is wider than the red slash drawn over it, 0.34 against 0.17, which leaves a
        // clear margin of 0.085 on each side.
        return look.banned ? Subtract(look.symbol(p), Slash(p, 0.34f)) : look.symbol(p);
    };
    if (!glyphs[gauge]) glyphs[gauge] = CoinTexture(shapeAt);
    return glyphs[gauge];
}

// So many steps of the band, clockwise from the top.
const TexturePtr& Arc(int steps) {
    // One more than the steps, since both 0 and the full ring are valid; `steps` must stay within
    // that range.
    static std::array<TexturePtr, RingSteps + 1> arcs;
    const auto shapeAt = [steps](Vec2 p) {
        // The angle past the end is turned into a length along the band, the unit of the other
        // distances. For 8 steps the end is at 90 degrees: a heading of 100 gives about 0.15,
        // outside, and 80 is inside.
        const float beyondEnd = (HeadingOf(p) - 360.0f * steps / RingSteps) * DegToRad * BandMiddle;
        // A full ring is not cut, as its start and end would leave an edge at the top.
        return steps == RingSteps ? Band(p) : Intersect(Band(p), beyondEnd);
    };
    if (!arcs[steps]) arcs[steps] = CoinTexture(shapeAt);
    return arcs[steps];
}

void DrawCoin(const Rect& area, int gauge, int value) {
    static const TexturePtr body = CoinTexture([](Vec2 p) { return Disc(p, {0, 0}, 0.97f); });
    static const TexturePtr ban = CoinTexture([](Vec2 p) { return Slash(p, 0.17f); });

    const Gauge& look = Gauges[gauge];
    // Rounded to the nearest step: half of Full gives 16, and less than a 64th gives 0, which
    // draws no arc.
    const int steps = RoundToInt(InverseLerp(0, FleetGauges::Full, value) * RingSteps);
    // Drawn from back to front: the body, the faint whole ring, the filled part, the symbol and
    // then the ban.
    Gui::Picture(area, body, look.rim.Shaded(0.28f).WithAlpha(0.92f));
    Gui::Picture(area, Arc(RingSteps), look.rim.WithAlpha(0.3f));
    if (steps > 0) Gui::Picture(area, Arc(steps), look.rim);
    Gui::Picture(area, Glyph(gauge));
    if (look.banned) Gui::Picture(area, ban, {1, 0.25f, 0.25f});
}

// The share of its width that a turning coin shows.
float SpinWidth(int fleet, int place, bool mapView) {
    // The offsets for fleet and place keep neighbouring coins from turning in step.
    const double angle = 0.37 * fleet + 0.9 * place + TwoPi * SpinTurnsPerSec * Time::UnscaledNow();
    // The lower bound keeps a coin visible when it is edge-on, where the cosine is 0.
    return Lerp(mapView ? MapSquash : 0.14f, 1, static_cast<float>(std::abs(std::cos(angle))));
}

}  // namespace

Rect DrawRow(const FleetGauges& gauges, Vec2 anchor, float coinPixels, bool mapView) {
    // Relative to a screen 800 high: 1600 gives 2, while 600 would give 0.75 and is raised to 0.8.
    const float scale = Clamp(Screen::Height() / 800.0f, 0.8f, 2.2f);
    const float size = Clamp(coinPixels, MinPx * scale, MaxPx * scale);
    // At a scale of 1 the player's own row floats 15.6 pixels above the anchor, and others 63.7.
    const float lift = (gauges.fleet == CoinTable::OwnFleet ? 12 : 49) * 1.3f * scale;
    const int count = std::popcount(static_cast<std::uint8_t>(gauges.mask));
    // Half the row's span to the left, so that the row is centred: with three coins the first is
    // 1.14 sizes from the anchor.
    const Vec2 first = anchor - Vec2((count - 1) * CoinPitch * size / 2, lift + size / 2);

    int place = 0;
    for (int gauge = 0; gauge < FleetGauges::Bits; ++gauge) {
        if (!gauges.Shows(gauge)) continue;
        const Vec2 center = first + Vec2(place * CoinPitch * size, 0);
        // `place` counts only the coins shown, so a hidden gauge leaves no gap. Turning narrows
        // the picture but not the spacing.
        const float width = size * SpinWidth(gauges.fleet, place++, mapView);
        DrawCoin(Rect::Centered(center, width, size), gauge, gauges.p[gauge]);
    }
    // Uses the full coin size, so the returned area does not pulse as the coins turn.
    const float across = size + (count - 1) * CoinPitch * size;
    return Rect::Centered(first + Vec2((count - 1) * CoinPitch * size / 2, 0), across, size);
}

FleetGauges DemoGauges() {
    constexpr double CycleSeconds = 70;
    FleetGauges gauges{.fleet = CoinTable::OwnFleet, .mask = (1 << FleetGauges::Bits) - 1};
    for (int gauge = 0; gauge < FleetGauges::Bits; ++gauge) {
        // Each gauge runs down from full to empty in 70 seconds and starts again, 7.7 seconds
        // after the one before it.
        const double left = Fraction(0.11 * gauge - Time::UnscaledNow() / CycleSeconds);
        gauges.p[gauge] = RoundToInt(FleetGauges::Full * left);
    }
    return gauges;
}

std::string Diag() {
    return Format("fleets {0}{1}", Remote::State().coins.size(), Demo ? ", demo" : "");
}

}  // namespace Korvane::StatusCoins
