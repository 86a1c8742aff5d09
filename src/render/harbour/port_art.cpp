/*
 * Paints a harbour scene in code for a culture and port type, and hands it out as a cached
 * texture. Draw asks Get for the texture, and Get runs Paint only when the cache holds none for
 * that pair. Paint hashes the pair into a seed, then a Painter lays the scene on a Canvas from
 * back to front, later shapes covering earlier ones. The random choices all come from one
 * generator, so the order of the draws is part of the picture. In scene coordinates y grows upward
 * from the water at row 0.
 */
#include "render/harbour/port_art.h"

#include "core/ordered_map.h"
#include "core/random.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/render/texture.h"
#include "model/access.h"
#include "render/harbour/port_tier.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Korvane::PortArt {
namespace {

constexpr Rgb Distance{204, 216, 229};
constexpr Rgb WindowDark{38, 30, 25};
constexpr Rgb Trunk{89, 56, 25};
constexpr Rgb GoldLeaf{229, 204, 51};

// The port's kind as the painter reads it.
struct Kind {
    bool village = false;
    bool capital = false;
    // These defaults are the city's numbers, since KindOf returns an untouched Kind for "city".
    int houses = 14;
    int ships = 3;
};

// A type that matches none of the three names still gets a port: 14 houses and 4 ships, with
// neither flag set, so it has a landmark at normal size.
Kind KindOf(std::string_view type) {
    if (type == "village") return {.village = true, .houses = 7, .ships = 2};
    if (type == "capital") return {.capital = true, .houses = 22, .ships = 4};
    if (type == "city") return {};
    return {.ships = 4};
}

Rgb FromColor(Color c) {
    const auto channel = [](float v) {
        // Clamping comes first because converting a float outside the byte's range is undefined.
        // The product is cut, not rounded, so 0.5 gives 127.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255);
    };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// Drops the fraction toward zero, so 3.7 gives 3 and -3.7 gives -3. Sizes and wave offsets below
// depend on this, and rounding instead would shift shapes by a pixel.
int Trunc(float v) {
    return static_cast<int>(v);
}

// FNV-1a over the bytes of the key. The cast to unsigned char keeps bytes above 127 from being
// sign-extended into the hash, and the final mask clears the top bit so the seed also fits a
// non-negative signed int.
std::uint32_t KeyHash(std::string_view key) {
    std::uint32_t hash = 2166136261u;
    for (const char c : key)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash & 0x7fffffffu;
}

// One picture being painted, and the generator all its choices come from.
class Painter {
public:
    // The culture is copied into a string, so the painter does not depend on the caller's view
    // staying alive.
    Painter(std::string_view culture, Kind kind, std::uint32_t seed)
        : culture_(culture), kind_(kind), random_(seed) {}

    // Call this once per Painter, because the canvas is moved out at the end. The order matters
    // twice: each step paints over the ones before it, and each takes its random numbers from
    // where the previous step left the generator.
    Canvas Paint() {
        Sky();
        Hills();
        Sea();
        Quay();
        City();
        Ships();
        return std::move(px_);
    }

private:
    // Adding, removing or reordering a draw changes everything painted after it. Keep at most one
    // draw in a call's argument list, since C++ does not fix the order in which arguments are
    // evaluated.
    double Rnd() { return random_.NextDouble(); }
    int Ri(int a, int b) { return random_.Next(a, b); }
    template <std::size_t N>
    Rgb OneOf(const Rgb (&colours)[N]) {
        // The index has to stay below N, so this relies on Random::Next leaving out its upper
        // bound.
        return colours[Ri(0, N)];
    }

    bool European() const { return Access::IsEuropean(culture_); }
    bool Muslim() const { return Access::IsMuslim(culture_); }
    bool Japanese() const { return culture_ == "japanese"; }
    bool Indian() const { return culture_ == "indian"; }

    void Sky() {
        for (int y = 0; y < H; ++y) {
            // The blend stays at the warm horizon colour up to row 190, is halfway at row 335 and
            // reaches full blue at row 480.
            const float t = std::clamp((y - 190) / 290.0f, 0.0f, 1.0f);
            px_.Rect(0, y, W, y + 1, Lerp({242, 216, 165}, {89, 140, 216}, t));
        }
        const int sunX = Ri(120, 840), sunY = Ri(330, 420);
        px_.Ellipse(sunX, sunY, 26, 26, {255, 242, 191}, false);
        for (int i = 0; i < 5; ++i) {
            const int x = Ri(0, W), y = Ri(340, 450);
            px_.Ellipse(x, y, 70, 12, {255, 255, 255}, false);
            px_.Ellipse(x + 30, y + 8, 40, 10, {255, 255, 255}, false);
        }
    }

    // Draws two ridges column by column, each a sum of two sine waves. The far one swings up to 42
    // rows around 214 and the near one up to 24 around 189, and the near one goes second so that
    // it covers the far one. A column whose height does not exceed QuayTop gives Rect an empty
    // span and draws nothing.
    void Hills() {
        const double p = Rnd(), q = Rnd();
        for (int x = 0; x < W; ++x) {
            const int far = 214 + Trunc(static_cast<float>(28 * std::sin(6 * p + x / 130.0) +
                                                           14 * std::sin(6 * q + x / 47.0)));
            px_.Rect(x, QuayTop, x + 1, far, {114, 147, 178});
            const int near =
                189 +
                Trunc(static_cast<float>(8 * std::sin(x / 33.0) + 16 * std::sin(6 * q + x / 90.0)));
            px_.Rect(x, QuayTop, x + 1, near, {89, 127, 114});
        }
    }

    void Sea() {
        for (int y = 0; y < QuayTop; ++y)
            px_.Rect(0, y, W, y + 1, Lerp({17, 56, 102}, {35, 102, 153}, y / 172.0f));
        for (int i = 0; i < 160; ++i) {
            const int x = Ri(0, W), y = Ri(8, 162);
            // A glint may start near the right edge and run past it; Rect cuts it off there.
            px_.Rect(x, y, x + Ri(10, 40), y + 1, {102, 165, 204});
        }
    }

    void Quay() {
        px_.Rect(0, 150, W, 174, Muslim() ? Rgb{191, 165, 122} : Rgb{132, 127, 119});
        for (int x = 0; x <= 936; x += 26)
            px_.Rect(x, 150, x + 1, 174, {76, 76, 76});
        px_.Rect(0, 149, W, 151, {63, 63, 68});
        // The step is drawn anew after each post, so the number of posts varies and so does the
        // number of draws used here.
        for (int x = 20; x < W; x += Ri(120, 220))
            px_.Rect(x, 175, x + 6, 184, {63, 40, 20});
    }

    void City() {
        struct Band {
            int houses, base;
            float scale, haze;
        };
        const int n = kind_.houses;
        // The back row comes first, smaller, higher up and tinted toward the distance colour, so
        // the front row overlaps it. The front row takes the odd house: a village's 7 split into 3
        // behind and 4 in front.
        for (const Band& band : {Band{n / 2, 197, 0.75f, 0.25f}, Band{n - n / 2, 175, 1, 0}}) {
            int x = Ri(-20, 20);
            for (int i = 0; i < band.houses; ++i) {
                const int w = Trunc(Ri(50, 95) * band.scale);
                const int h = Trunc(Ri(40, 90) * band.scale * (kind_.capital ? 1.25f : 1));
                House(x, band.base, w, h, band.haze);
                const int gap = Ri(-6, 14);
                // x + gap + w is where the next house would start, so the row ends early once that
                // passes 930 and may hold fewer houses than planned. With x 800, w 80 and gap 10
                // the next one starts at 890 and the row goes on. A negative gap makes neighbours
                // overlap.
                if (x + gap + w > 930) break;
                x += gap + w;
            }
        }
        Landmark();
        Trees();
    }

    // Builds one house upward from base in the style of the culture, passing every colour through
    // hz so that the whole house fades equally. The branches use different numbers of random
    // draws, so changing one also moves whatever is painted after it for that culture.
    void House(int x, int base, int w, int h, float haze) {
        const auto hz = [&](Rgb c) { return Haze(c, haze); };
        const Rgb windows = hz(WindowDark);
        const float mid = x + w / 2.0f;
        int top = base + h;
        if (European()) {
            const Rgb wall =
                hz(OneOf({Rgb{237, 216, 178}, {229, 191, 153}, {216, 204, 183}, {242, 229, 204}}));
            px_.Rect(x, base, x + w, top, wall);
            px_.Windows(x, base, x + w, top, windows);
            if (culture_ == "dutch") {
                px_.Tri(x - 2, top, mid, top + 34, x + w + 2, top, hz({140, 63, 51}));
                // Painted in the wall colour over the foot of the roof, so the wall seems to rise
                // 12 rows into the gable.
                px_.Rect(mid - 6, top, mid + 6, top + 12, wall);
            } else {
                const Rgb roof = culture_ == "english" ? Rgb{89, 76, 76} : Rgb{191, 81, 51};
                px_.Tri(x - 4, top, mid, top + Ri(22, 40), x + w + 4, top, hz(roof));
            }
        } else if (Indian()) {
            px_.Rect(
                x, base, x + w, top,
                hz(OneOf({Rgb{242, 204, 127}, {229, 140, 102}, {216, 178, 153}, {242, 165, 178}})));
            px_.Rect(x - 2, top, x + w + 2, top + 5, hz({127, 76, 51}));
            px_.Windows(x, base, x + w, top, windows);
        } else if (Japanese()) {
            // Walls are two thirds of the drawn height, so h 60 gives 40 rows under a roof that
            // overhangs by 10 on each side.
            top = base + 2 * h / 3;
            px_.Rect(x, base, x + w, top, hz({237, 234, 224}));
            px_.Windows(x, base, x + w, top, windows);
            // This is the fallback for a culture that none of the other tests accept.
            px_.Tri(x - 10, top, mid, top + 30, x + w + 10, top, hz({71, 71, 81}));
        } else if (!Muslim()) {
            // On stilts over the shore, under thatch.
            const Rgb wood = hz({140, 96, 51});
            // The limit keeps the last post, 4 wide, inside the right wall. The posts end at base
            // + 16, where the raised floor begins.
            for (int post = x + 4; post < x + w - 3; post += 16)
                px_.Rect(post, base - 14, post + 4, base + 16, wood);
            top = base + 16 + h / 2;
            px_.Rect(x, base + 16, x + w, top, wood);
            px_.Windows(x, base + 16, x + w, top, windows);
            px_.Tri(x - 8, top, mid, top + 34, x + w + 8, top, hz({183, 153, 71}));
        } else {
            const Rgb wall =
                culture_ == "ottoman"
                    ? hz(OneOf({Rgb{242, 237, 224}, {229, 216, 191}}))
                    : hz(OneOf({Rgb{219, 188, 132}, {204, 168, 114}, {229, 204, 153}}));
            px_.Rect(x, base, x + w, top, wall);
            px_.Rect(x - 2, top, x + w + 2, top + 4, hz({153, 127, 96}));
            for (int row = base + 8; row < top - 8; row += 18) {
                for (int col = x + 8; col < x + w - 8; col += 16) {
                    px_.Rect(col, row, col + 5, row + 9, windows);
                    // A half ellipse on top of the pane turns it into a round-headed window.
                    px_.Ellipse(col + 2, row + 9, 3, 3, windows, true);
                }
            }
            if (Rnd() < 0.4)
                px_.Ellipse(mid, top + 4, w / 4.0f, w / 5.0f, hz({229, 229, 224}), true);
        }
    }

    void Landmark() {
        // Drawn before the village test, so a village uses up this number too. Moving it below the
        // return would shift the trees and ships of every village.
        const int a = Ri(320, 640);
        if (kind_.village) return;
        const float k = kind_.capital ? 1.45f : 1;
        if (European()) {
            // Heights build on f: at normal size f is 110, the body ends at row 285, the roof peak
            // and the tower tops meet at 325, and the spires reach 385.
            const int d = Trunc(120 * k) / 2, f = Trunc(110 * k);
            const Rgb body{216, 209, 193}, roof{114, 76, 71};
            px_.Rect(a - d, 175, a + d, 175 + f, body);
            px_.Windows(a - d, 175, a + d, 175 + f, {51, 45, 40});
            px_.Tri(a - d - 6, 175 + f, a, f + 215, a + d + 6, 175 + f, roof);
            for (const int tx : {a - d - 28, a + d}) {
                px_.Rect(tx, 175, tx + 28, f + 215, body);
                px_.Tri(tx, f + 215, tx + 14, f + 275, tx + 28, f + 215, roof);
            }
            if (kind_.capital) {
                px_.Rect(a - 2, f + 213, a + 2, f + 255, {76, 76, 76});
                px_.Rect(a + 2, f + 241, a + 22, f + 255,
                         FromColor(Access::CultureColor(culture_)));
            }
        } else if (Muslim()) {
            const bool ottoman = culture_ == "ottoman";
            const int d = Trunc(150 * k) / 2, e = Trunc(70 * k);
            const Rgb dome = ottoman ? Rgb{140, 153, 165} : Rgb{51, 153, 153};
            const int roofRow = 175 + e;
            px_.Rect(a - d, 175, a + d, roofRow, ottoman ? Rgb{237, 234, 224} : Rgb{229, 204, 147});
            const int domeH = Trunc(60 * k);
            px_.Ellipse(a, roofRow, d - 8, domeH, dome, true);
            px_.Rect(a - 1, roofRow + domeH, a + 1, roofRow + domeH + 14, GoldLeaf);
            // The two positions leave a gap of 6 on each side between the 12-wide tower and the
            // hall.
            for (const int mx : {a - d - 18, a + d + 6}) {
                const int shaftTop = roofRow + Trunc(95 * k);
                px_.Rect(mx, 175, mx + 12, shaftTop,
                         ottoman ? Rgb{237, 234, 224} : Rgb{229, 204, 147});
                px_.Tri(mx - 3, shaftTop, mx + 6, roofRow + Trunc(135 * k), mx + 15, shaftTop,
                        dome);
                px_.Rect(mx - 2, roofRow + Trunc(70 * k), mx + 14, roofRow + Trunc(74 * k),
                         {127, 114, 102});
            }
        } else if (Indian()) {
            const int tier = Trunc(18 * k), half = Trunc(130 * k) / 2;
            int y = 175;
            // y climbs with the tiers and is used after the loop: at normal size it ends at 175 +
            // 6 * 18 = 283, where the half ellipse sits on the top tier.
            for (int i = 0; i < 6; ++i, y += tier) {
                const float hw = (1 - 0.8f * i / 6) * half;
                px_.Rect(a - hw, y, a + hw, y + tier,
                         Lerp({229, 183, 127}, {191, 127, 89}, i / 6.0f));
                px_.Windows(a - hw, y, a + hw, y + tier, {76, 51, 38});
            }
            px_.Ellipse(a, y, 12, 14, {242, 204, 51}, true);
        } else if (Japanese()) {
            const int d = Trunc(120 * k);
            px_.Rect(a - d / 2 - 10, 175, a + d / 2 + 10, 197, {127, 127, 127});
            const int storey = Trunc(24 * k), step = Trunc(36 * k);
            // Storeys go from the bottom up because each roof is taller than the space left for
            // it. At normal size walls take 24 rows and the roof 22, but the next storey starts
            // after 36, so its wall covers the middle of the roof's upper 10 rows.
            for (int i = 0; i < 4; ++i) {
                const float hw = (1 - 0.2f * i) * d / 2;
                const int y = 197 + i * step;
                px_.Rect(a - hw, y, a + hw, y + storey, {242, 242, 234});
                px_.Tri(a - hw - 16, y + storey, a, y + storey + 22, a + hw + 16, y + storey,
                        {63, 68, 81});
            }
        } else {
            const int half = Trunc(110 * k) / 2, tier = Trunc(18 * k), step = Trunc(34 * k);
            for (int i = 0; i < 5; ++i) {
                const float hw = (1 - 0.17f * i) * half;
                const int y = 175 + i * step;
                px_.Rect(a - hw, y, a + hw, y + tier, {153, 51, 38});
                px_.Tri(a - hw - 10, y + tier, a, y + tier + 20, a + hw + 10, y + tier,
                        {216, 165, 51});
            }
        }
    }

    void Trees() {
        const int count = kind_.village ? 8 : 5;
        for (int i = 0; i < count; ++i) {
            const int x = Ri(10, 950);
            if (European()) {
                px_.Rect(x, 175, x + 4, 195, Trunk);
                px_.Ellipse(x + 2, 205, 14, 16, {56, 127, 51}, false);
            } else if (Japanese()) {
                px_.Rect(x, 175, x + 4, 199, Trunk);
                px_.Tri(x - 14, 189, x + 2, 227, x + 18, 189, {30, 102, 51});
            } else {
                px_.Rect(x, 175, x + 4, 225, {114, 76, 38});
                for (const auto& [dx, dy] : {std::pair{-12, 221}, {2, 227}, {16, 221}})
                    px_.Ellipse(x + dx, dy, 15, 5, {38, 127, 38}, false);
            }
        }
    }

    void Ships() {
        constexpr Rgb Hull{56, 30, 15}, Wale{140, 102, 38}, Mast{63, 38, 20};
        for (int i = 0; i < kind_.ships; ++i) {
            // One scale sizes the whole ship: at s = 1 the hull is 26 rows deep and 120 long, and
            // the masts are 100, 86 and 72 high.
            const float s = static_cast<float>(0.7 + 0.7 * Rnd());
            const int x = Ri(60, 800);
            const int y2 = Ri(18, 105);
            const int y0 = y2 + Trunc(26 * s);
            const int length = Trunc(120 * s);
            // Two triangles sharing a diagonal form the hull, full length at deck row y0 and 10
            // shorter at each end at the waterline row y2.
            px_.Tri(x, y0, x + 10, y2, x + length - 10, y2, Hull);
            px_.Tri(x, y0, x + length, y0, x + length - 10, y2, Hull);
            px_.Rect(x + 4, y0 - 2, x + length - 4, y0 + 2, Wale);
            for (int j = 0; j < 3; ++j) {
                const int xm = x + Trunc((0.2f + 0.3f * j) * length);
                const int hm = Trunc(s * (100 - 14 * j));
                const float d = 0.12f * length;
                px_.Rect(xm - 1, y0, xm + 2, y0 + hm, Mast);
                // This holds when hm is above 14, which also keeps the divisor hm - 14 positive in
                // the loop.
                if (y0 + 8 < y0 + hm - 6) {
                    for (int row = y0 + 8; row <= y0 + hm - 7; ++row) {
                        const float t = static_cast<float>(row - (y0 + 8)) / (hm - 14);
                        // The sail narrows by up to a quarter toward the top, while the sine term
                        // adds a belly of up to 3 pixels on each side at mid-height.
                        const float hw = (1 - 0.25f * t) * d + 3 * std::sin(3.14f * t);
                        px_.Rect(xm - hw, row, xm + hw, row + 1, {242, 234, 209});
                    }
                }
                px_.Rect(xm - d, y0 + hm - 7, xm + d, y0 + hm - 4, Mast);
                const int reef = y0 + (hm - 14) / 2 + 8;
                px_.Rect(xm - d + 2, reef, xm + d - 2, reef + 1, {216, 204, 173});
            }
        }
    }

    std::string culture_;
    Kind kind_;
    Random random_;
    Canvas px_;
};

}  // namespace

Canvas::Canvas() : image_(W, H) {
    image_.Fill({0, 0, 0, 1});
}

// Pixels off the canvas are dropped silently. Ellipse depends on this test because it does no
// clipping of its own, unlike Rect and Tri.
void Canvas::Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    std::uint8_t* p = image_.Pixel(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = 255;
}

// Fills the pixels with x0 <= x < x1, and the same for y. Rounding both ends up means that
// rectangles sharing a fractional edge neither overlap nor leave a gap: 10.3 to 12.3 fills columns
// 11 and 12. A reversed or empty span draws nothing.
void Canvas::Rect(float x0, float y0, float x1, float y1, Rgb c) {
    const int xa = std::max(0, static_cast<int>(std::ceil(x0)));
    const int ya = std::max(0, static_cast<int>(std::ceil(y0)));
    const int xb = std::min(W, static_cast<int>(std::ceil(x1)));
    const int yb = std::min(H, static_cast<int>(std::ceil(y1)));
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x)
            Set(x, y, c);
}

// Tests each pixel of the clipped bounding box by its weights against the corners. Dividing by the
// signed area lets the corners come in either winding order, and a triangle with almost no area is
// skipped to avoid dividing by zero. Pixels on the edges are included, and the small tolerance on
// the third weight absorbs rounding there.
void Canvas::Tri(float ax, float ay, float bx, float by, float cx, float cy, Rgb c) {
    const float area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    if (std::abs(area) < 0.0001f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
    const int x1 = std::min(W - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
    const int y1 = std::min(H - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float wa = ((bx - x) * (cy - y) - (cx - x) * (by - y)) / area;
            const float wb = ((cx - x) * (ay - y) - (ax - x) * (cy - y)) / area;
            if (wa >= 0 && wb >= 0 && 1 - wa - wb >= -1e-6f) Set(x, y, c);
        }
    }
}

// The centre is cut to whole pixels, and the centre row is included, so ry 12 spans up to 25 rows.
// With upperOnly the rows start at the centre and go up, giving a dome with a flat base. A radius
// of zero or less draws nothing, which also protects the divisions.
void Canvas::Ellipse(float cx, float cy, float rx, float ry, Rgb c, bool upperOnly) {
    if (rx <= 0 || ry <= 0) return;
    const int ox = static_cast<int>(cx), oy = static_cast<int>(cy);
    for (int i = upperOnly ? 0 : -static_cast<int>(ry); i <= static_cast<int>(ry); ++i) {
        for (int j = -static_cast<int>(rx); j <= static_cast<int>(rx); ++j) {
            if (i * i / (ry * ry) + j * j / (rx * rx) <= 1) Set(ox + j, oy + i, c);
        }
    }
}

// Lays out panes 4 wide and 6 high with a margin, so none reaches the wall's edge. A wall of 50 by
// 40 gets columns at 5, 16, 27 and 38 and rows at 6, 18 and 30, so 12 panes; a wall that is too
// small gets none.
void Canvas::Windows(float x0, float y0, float x1, float y1, Rgb c) {
    for (float row = y0 + 6; row < y1 - 6; row += 12)
        for (float col = x0 + 5; col < x1 - 6; col += 11)
            Rect(col, row, col + 4, row + 6, c);
}

// x and y must lie on the canvas, as the bounds test in Set is not repeated here.
Rgb Canvas::At(int x, int y) const {
    const std::uint8_t* p = image_.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

Image Canvas::ToImage() const {
    return image_;
}

// t must stay within 0 to 1, or a channel can leave the byte range and wrap. Channels are taken as
// int so that a falling one works: 200 to 100 at 0.25 gives 175.
Rgb Lerp(Rgb a, Rgb b, float t) {
    const auto channel = [t](int from, int to) {
        return static_cast<std::uint8_t>(from + static_cast<int>((to - from) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Rgb Haze(Rgb c, float h) {
    return Lerp(c, Distance, h);
}

// The separator keeps pairs whose joined text would be equal, such as "ab" with "c" and "a" with
// "bc", from sharing a seed.
Image Paint(std::string_view culture, std::string_view type) {
    const std::string key = std::string(culture) + "|" + std::string(type);
    return Painter(culture, KindOf(type), KeyHash(key)).Paint().ToImage();
}

std::string_view TypeOf(const PortData& port) {
    switch (PortTier::Tier(port)) {
        case PortTier::Kind::Village: return "village";
        case PortTier::Kind::City: return "city";
        // Any tier other than Village and City is painted as a capital.
        default: return "capital";
    }
}

TexturePtr Get(std::string_view culture, std::string_view type) {
    static TextMap<TexturePtr> cache;
    // The reference points into the cache, so assigning to it below stores the texture for later
    // calls. An entry left empty by a failed attempt is tried again on the next call.
    TexturePtr& texture = cache[std::string(culture) + "|" + std::string(type)];
    if (!texture) {
        texture = Texture::Create(Paint(culture, type));
        texture->name = "PortArt";
    }
    return texture;
}

void Draw(std::string_view culture, std::string_view type, float x, float y, float w, float h) {
    // Returning before Get also puts off painting the picture until a repaint needs it.
    if (!Gui::Repainting()) return;
    Gui::PictureCropped({x, y, w, h}, Get(culture, type));
}

}  // namespace Korvane::PortArt
