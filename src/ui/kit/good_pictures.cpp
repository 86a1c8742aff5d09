/*
 * Paints the fallback icons of the trade goods pixel by pixel. Draw finds the look of a good,
 * which pairs a painter with its colours, and runs that painter over a square canvas. Painters
 * return at the first layer that covers the point and clear colour where none does, so the order
 * of their tests is the stacking order. Goods that differ only in colour share a painter, and an
 * id missing from the table gets the crate.
 */
#include "ui/kit/canvas.h"
#include "ui/kit/good_icons.h"
#include "ui/kit/shapes.h"

#include <algorithm>
#include <vector>

namespace Korvane::GoodIcons {
namespace {

using Shapes::InEllipse;

// Each painter gives the colour at a point of -1 to 1, y up, and tests its topmost layer first.

struct Paints {
    Color body{};
    Color trim{};
};

constexpr Color Rgb(int red, int green, int blue) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f};
}

// Painters pass factors above 1 for lit parts, up to 1.25 on the back of the fish, so each channel
// is held within 0 to 1.
Color Shade(const Color& color, float factor) {
    const Color shaded = color.Shaded(factor);
    return {Clamp01(shaded.r), Clamp01(shaded.g), Clamp01(shaded.b)};
}

bool Within(float offset, float reach) {
    // A reach of zero or less contains nothing, which lets painters pass widths that taper away.
    return std::abs(offset) < reach;
}

bool InBox(Vec2 p, float halfWidth, float halfHeight) {
    return Within(p.x, halfWidth) && Within(p.y, halfHeight);
}

Color Sack(Vec2 p, const Paints& paints) {
    // The gathered top narrows upwards, from a half width of 0.34 at y 0.6 to about 0.15 at 0.76.
    if (Within(p.y - 0.68f, 0.08f) && Within(p.x, 0.34f - 1.2f * (p.y - 0.6f))) {
        return Shade(paints.body, 0.85f);
    }
    // The tie is tested before the neck and the belly, which both lie behind it.
    if (InBox(p - Vec2(0, 0.24f), 0.34f, 0.06f)) return paints.trim;
    const bool neck = p.y > 0.25f && p.y < 0.62f && Within(p.x, 0.3f - 0.1f * (p.y - 0.25f));
    if (!neck && !InEllipse(p, {0, -0.2f}, Vec2(0.62f))) return Colors::Clear;
    // Darkens to the right and, more weakly, upwards: the factor is 0.85 at the centre.
    return Shade(paints.body, 1.1f - 0.175f * (p.x + 1) - 0.075f * (p.y + 1));
}

Color Barrel(Vec2 p, const Paints& paints) {
    // The sides bulge: the half width is 0.66 at the middle and, as 0.72 squared is about 0.52,
    // almost exactly 0.5 at the top and bottom.
    if (!InBox(p, 0.5f + 0.16f * (1 - p.y * p.y / 0.52f), 0.72f)) return Colors::Clear;
    // One hoop runs round the middle, and the absolute value gives a matching pair centred at 0.45
    // above and below. Hoops have a fixed colour, so barrels need no trim.
    const bool hoop = Within(p.y, 0.05f) || Within(std::abs(p.y) - 0.45f, 0.06f);
    return hoop ? Rgb(63, 56, 51) : Shade(paints.body, 1.15f - 0.2f * (p.x + 1));
}

Color Fish(Vec2 p, const Paints& paints) {
    if (InEllipse(p, {-0.42f, 0.06f}, Vec2(0.06f))) return Rgb(12, 12, 25);
    // The tail widens from the body outwards, from a half height of 0.045 at x 0.45 to 0.47 at
    // 0.92. The body reaches x 0.52, so the two overlap without a gap.
    const bool tail = p.x > 0.45f && p.x < 0.92f && Within(p.y, 0.9f * (p.x - 0.4f));
    if (!tail && !InEllipse(p, {-0.1f, 0}, {0.62f, 0.32f})) return Colors::Clear;
    return Shade(paints.body, p.y > 0.05f ? 1.25f : 0.9f);
}

Color Logs(Vec2 p, const Paints& paints) {
    // The lower logs just touch, as their centres are 0.76 apart and the radius is 0.38. The upper
    // one overlaps both and is listed first to lie in front.
    for (const Vec2& center : {Vec2(0, 0.3f), Vec2(0.38f, -0.3f), Vec2(-0.38f, -0.3f)}) {
        const float radius = Distance(p, center);
        if (radius <= 0.14f) return Shade(paints.body, 0.8f);
        // From the centre outwards: a darker core to 0.14, wood to 0.28, then bark in the trim
        // colour.
        if (radius <= 0.38f) return radius <= 0.28f ? paints.body : paints.trim;
    }
    return Colors::Clear;
}

Color Bolt(Vec2 p, const Paints& paints) {
    // The rolled end sits on the right edge of the cloth, so it must be tested before the box that
    // it half covers.
    if (InEllipse(p, {0.7f, 0}, {0.14f, 0.4f})) return Shade(paints.body, 0.7f);
    if (!InBox(p, 0.7f, 0.4f)) return Colors::Clear;
    const bool stripe = Within(std::abs(p.x) - 0.3f, 0.1f);
    return stripe ? paints.trim : Shade(paints.body, 1.1f - 0.3f * (p.y + 0.4f));
}

Color Ingots(Vec2 p, const Paints& paints) {
    for (const Vec2& center : {Vec2(0, 0.25f), Vec2(0.4f, -0.35f), Vec2(-0.4f, -0.35f)}) {
        // The height above the ingot's bottom, 0 to 0.56. It widens the half width from 0.4 to
        // 0.51 and dims the factor from 1.2 to 0.92.
        const float rise = p.y - center.y + 0.28f;
        if (InBox(p - center, 0.4f + 0.2f * rise, 0.28f)) {
            return Shade(paints.body, 1.2f - 0.5f * rise);
        }
    }
    return Colors::Clear;
}

Color Swords(Vec2 p, const Paints& paints) {
    for (const float side : {1.0f, -1.0f}) {
        // Zero along the line x = y for one sword and x = -y for the other, so one test serves
        // both.
        const float across = side * p.x - p.y;
        if (Within(across, 0.12f) && -side * p.y > 0.62f && Within(p.y, 0.86f)) return paints.trim;
        if (Within(across, 0.09f) && Within(p.y, 0.7f)) return paints.body;
    }
    return Colors::Clear;
}

Color Vase(Vec2 p, const Paints& paints) {
    // The neck flares towards the mouth, from a half width of 0.17 to 0.22.
    const bool neck = p.y > 0.35f && p.y < 0.8f && Within(p.x, 0.17f + 0.12f * (p.y - 0.35f));
    if (!neck && !InEllipse(p, {0, -0.15f}, {0.5f, 0.58f})) return Colors::Clear;
    // Only points on the vase get this far, so the band needs no limit in x.
    const bool glazed = Within(p.y + 0.1f, 0.06f) || InEllipse(p, {0, -0.35f}, {0.22f, 0.1f});
    return glazed ? paints.trim : Shade(paints.body, 1.05f - 0.125f * (p.x + 1));
}

Color Rolls(Vec2 p, const Paints& paints) {
    for (const float middle : {-0.5f, -0.05f, 0.4f}) {
        // The rolls are 0.34 high and 0.45 apart, so a point lies in one at most and the gaps stay
        // clear.
        if (!InBox(p - Vec2(0, middle), 0.7f, 0.17f)) continue;
        return Shade(paints.body, Within(p.x, 0.06f) ? 0.6f : 1.2f - 0.5f * (p.y - middle + 0.17f));
    }
    return Colors::Clear;
}

Color Crate(Vec2 p, const Paints& paints) {
    if (!InBox(p, 0.7f, 0.6f)) return Colors::Clear;
    const bool batten = Within(std::abs(p.x) - 0.55f, 0.06f) || Within(p.y, 0.05f);
    return Shade(paints.body, batten ? 0.6f : 1.1f - 0.3f * (p.y + 0.6f));
}

// The painter reads only the colours it needs, so a look may leave out the trim. The goods are
// views of string literals, which outlive the table.
struct Look {
    Color (*painter)(Vec2, const Paints&);
    Paints paints;
    std::vector<std::string_view> goods;
};

const Look& LookOf(std::string_view id) {
    static const Look crate{Crate, {Rgb(165, 122, 66)}, {}};
    static const Look looks[] = {
        {Sack, {Rgb(204, 173, 96), Rgb(242, 209, 89)}, {"grain"}},
        {Sack, {Rgb(237, 234, 216), Rgb(178, 140, 76)}, {"rice"}},
        {Sack, {Rgb(158, 127, 76), Rgb(102, 76, 38)}, {"pulses"}},
        {Sack, {Rgb(153, 89, 102), Rgb(229, 178, 76)}, {"dried_fruit"}},
        {Sack, {Rgb(242, 178, 38), Rgb(102, 165, 51)}, {"citrus"}},
        {Sack, {Rgb(114, 71, 38), Rgb(229, 191, 102)}, {"dates"}},
        {Sack, {Rgb(204, 191, 165), Rgb(102, 71, 38)}, {"copra"}},
        {Sack, {Rgb(183, 147, 96), Rgb(127, 89, 51)}, {"almonds"}},
        {Sack, {Rgb(242, 153, 25), Rgb(102, 165, 51)}, {"mango"}},
        {Sack, {Rgb(216, 178, 51), Rgb(63, 140, 51)}, {"pineapple"}},
        {Sack, {Rgb(127, 153, 76), Rgb(216, 204, 127)}, {"tea"}},
        {Sack, {Rgb(102, 63, 38), Rgb(178, 127, 76)}, {"cocoa"}},
        {Sack, {Rgb(76, 51, 30), Rgb(191, 153, 102)}, {"coffee"}},
        {Sack, {Rgb(219, 219, 224), Rgb(153, 165, 204)}, {"salt"}},
        {Sack, {Rgb(237, 229, 209), Rgb(216, 102, 102)}, {"sugar"}},
        {Sack, {Rgb(178, 71, 35), Rgb(242, 165, 38)}, {"spices"}},
        {Sack, {Rgb(89, 51, 30), Rgb(229, 153, 51)}, {"pepper", "cloves", "nutmeg", "cinnamon"}},
        {Sack, {Rgb(237, 224, 198), Rgb(204, 153, 127)}, {"cowries"}},
        {Barrel, {Rgb(140, 140, 45)}, {"oil"}},
        {Barrel, {Rgb(140, 51, 63)}, {"wine"}},
        {Barrel, {Rgb(63, 63, 71)}, {"gunpowder"}},
        {Barrel,
         {Rgb(127, 89, 45)},
         {"pork", "olives", "beer", "arak", "sake", "honey", "tar", "wax", "whale_oil"}},
        {Rolls, {Rgb(114, 76, 35)}, {"tobacco"}},
        {Rolls, {Rgb(140, 102, 56)}, {"hemp", "rope", "hides"}},
        {Bolt, {Rgb(191, 51, 114), Rgb(242, 204, 102)}, {"silk"}},
        {Bolt, {Rgb(63, 89, 178), Rgb(216, 216, 229)}, {"cloth"}},
        {Bolt, {Rgb(204, 76, 63), Rgb(242, 229, 178)}, {"calico"}},
        {Bolt, {Rgb(234, 229, 209), Rgb(178, 178, 191)}, {"cotton", "linen", "sailcloth"}},
        {Bolt, {Rgb(140, 102, 71), Rgb(216, 204, 178)}, {"merino", "furs"}},
        {Bolt, {Rgb(153, 38, 38), Rgb(229, 191, 76)}, {"carpets", "tapestry"}},
        {Ingots, {Rgb(127, 132, 142)}, {"iron"}},
        {Ingots, {Rgb(216, 221, 234)}, {"silver"}},
        {Ingots, {Rgb(242, 198, 51)}, {"gold"}},
        {Ingots, {Rgb(198, 102, 51)}, {"copper"}},
        {Ingots, {Rgb(178, 183, 191)}, {"tin"}},
        {Logs, {Rgb(216, 168, 96), Rgb(114, 71, 35)}, {"timber", "sandal", "cork", "amber"}},
        {Fish, {Rgb(114, 165, 216)}, {"fish"}},
        {Swords, {Rgb(209, 216, 229), Rgb(140, 89, 30)}, {"weapons"}},
        {Vase, {Rgb(237, 242, 249), Rgb(51, 89, 178)}, {"porcelain", "pearls", "glass", "lacquer"}},
    };
    // The first look that lists the id wins: "cloves" gets the sack of "pepper". The search is
    // linear, which is cheap enough because Get keeps the resulting texture.
    for (const Look& look : looks) {
        if (std::ranges::count(look.goods, id) > 0) return look;
    }
    return crate;
}

}  // namespace

Image Draw(std::string_view id) {
    const Look& look = LookOf(id);
    // Each pixel is the colour at its centre.
    return Canvas::Centered(64).Paint([&](Vec2 p) { return look.painter(p, look.paints); }, 1);
}

}  // namespace Korvane::GoodIcons
