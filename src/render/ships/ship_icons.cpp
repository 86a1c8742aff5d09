/*
 * Builds a ship's picture as a list of flat polygons sized from her catalogue entry, then samples
 * that list at each pixel's centre to fill a texture. The hull goes in first and the masts with
 * their sails after it, since the order of the list is the order of painting. The finished texture
 * stays in a map under the name asked for, so the polygons are needed only while it is being
 * painted.
 */
#include "render/ships/ship_icons.h"

#include "engine/render/texture.h"
#include "model/ship_classes.h"
#include "ui/kit/canvas.h"
#include "ui/kit/shapes.h"

#include <map>
#include <ranges>

namespace Korvane::ShipIcons {
namespace {

constexpr Color Spars{0.30f, 0.20f, 0.11f};

// Polygons in pixels with y up, each over those before it. The bow points right.
class Drawing {
public:
    // Length, stern and bow are computed in the order the fields are declared, each from the one
    // before. Without oars, a hold of 100 gives 104 + 64 * 0.25 = 120 pixels, with the stern at 36
    // and the bow at 156.
    explicit Drawing(const ShipClass& shipClass)
        : ship(shipClass),
          length(Max(Lerp(104, 168, ship.hold / 400.0f), ship.oared ? 150 : 0)),
          stern((W - length) / 2),
          bow(stern + length) {
        Hull();
        const int masts = ship.oared || ship.hold < 70 ? 1 : ship.hold < 180 ? 2 : 3;
        if (masts == 1) Mast(W / 2.0f, 112, 24);
        // The masts > 1 test keeps the division by masts - 1 from meeting a zero. Three masts
        // stand at 0.3, 0.54 and 0.78 of the length, the last one 10 pixels shorter.
        for (int mast = 0; masts > 1 && mast < masts; ++mast)
            Mast(stern + length * Lerp(0.3f, 0.78f, mast / (masts - 1.0f)),
                 mast == masts - 1 ? 102 : 112, 20);
    }

    Color At(Vec2 point) const {
        // The last polygon painted lies on top, so the search runs backwards and the first hit
        // decides.
        for (const auto& [corners, color] : polygons | std::views::reverse) {
            if (Shapes::InPolygon(point, corners)) return color;
        }
        return Colors::Clear;
    }

private:
    void Poly(std::vector<Vec2> corners, Color color) {
        polygons.emplace_back(std::move(corners), color);
    }

    void Line(Vec2 from, Vec2 to, float thickness, Color color) {
        const Vec2 aside = Rotated(Normalized(to - from), 90) * (thickness / 2);
        Poly({from + aside, to + aside, to - aside, from - aside}, color);
    }

    void Hull() {
        constexpr Color Gunwale{0.72f, 0.58f, 0.38f};
        const Vec2 taffrail(stern, ship.oared ? 54 : 62);
        const Vec2 quarter(stern + 0.22f * length, 40);
        const Vec2 shoulder(bow - 0.18f * length, 40);
        const Vec2 head(bow + 6, ship.oared ? 64 : 62);
        Poly({taffrail, quarter, shoulder, head, {bow - 8, 30}, {stern + 14, 20}},
             {0.40f, 0.25f, 0.13f});
        Poly({{stern + 14, 20}, {bow - 8, 30}, {bow - 16, 24}, {stern + 24, 14}},
             {0.26f, 0.16f, 0.09f});
        Line(taffrail + Vec2(2, 0), quarter, 3, Gunwale);
        Line(quarter, shoulder, 3, Gunwale);
        Line(shoulder, head - Vec2(1, 0), 3, Gunwale);
        for (int oar = 0; ship.oared && oar < 7; ++oar) {
            // Oars are a tenth of the length apart, so the seventh, at 0.22 + 0.6 = 0.82, meets
            // the shoulder.
            const float x = quarter.x + 0.1f * length * oar;
            Line({x, 36}, {x - 14, 12}, 2, Spars);
        }
    }

    void Mast(float x, float top, float spread) {
        const bool pirate = ship.variant == "p";
        const Color cloth = pirate ? Color(0.22f, 0.22f, 0.25f) : Color(0.94f, 0.91f, 0.82f);
        const auto square = [&](float foot, float head, float below, float above) {
            Poly({{x - below, foot}, {x - above, head}, {x + above, head}, {x + below, foot}},
                 cloth);
        };
        Line({x, 40}, {x, top}, 3.4f, Spars);
        if (ship.lateen) {
            Poly({{x - 26, 48}, {x + 3, top - 2}, {x + 24, 48}}, cloth);
            Line({x - 28, 46}, {x + 4, top}, 2.2f, Spars);
        } else if (ship.oared) {
            Poly({{x - 20, 52}, {x + 3, top - 2}, {x + 20, 52}}, cloth);
        } else {
            // From a hold of 120 the sail is split in two with a gap of 4 pixels, and the upper
            // one's foot is as wide as the lower one's head.
            const bool topsail = ship.hold >= 120;
            square(48, topsail ? 72 : top - 8, spread, 0.8f * spread);
            if (topsail) square(76, top - 4, 0.8f * spread, 0.6f * spread);
        }
        Poly({{x, top}, {x + 14, top - 3}, {x, top - 7}},
             pirate ? Color(0.1f, 0.1f, 0.1f) : Color(0.8f, 0.2f, 0.2f));
    }

    const ShipClass& ship;
    float length;
    float stern;
    float bow;
    std::vector<std::pair<std::vector<Vec2>, Color>> polygons;
};

}  // namespace

const TexturePtr& Get(std::string_view cls) {
    static const ShipClass Unknown{.hold = 60};
    static std::map<std::string, TexturePtr> cache;
    // Later insertions don't move the entries of a std::map, so the reference handed out stays
    // good.
    TexturePtr& icon = cache[std::string(cls)];
    if (!icon) {
        const ShipClass* known = Eco::Ship(cls);
        const Drawing drawing(known ? *known : Unknown);
        // One sample at each pixel's centre, and no mipmaps.
        icon = Texture::Create(
            Canvas(W, H, {0, 0}, {W, H}).Paint([&](Vec2 point) { return drawing.At(point); }, 1),
            Sampling{});
    }
    return icon;
}

}  // namespace Korvane::ShipIcons
