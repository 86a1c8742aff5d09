/*
 * Draws townhouses and named buildings into a brush, in the cell coordinates the header sets.
 * Houses lays three Townhouse calls side by side, while Building finds a drawing function by name
 * and then adds a flag. Forms and colours follow from the style and the seed alone, so equal
 * arguments draw the same house. The brush's roof tag is shared state: Townhouse sets it before
 * its roof and puts it back afterwards.
 */
#include "render/towns/port_city.h"

#include "core/maths.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Korvane::PortCity {

void Plinth(Br& b, float x0, float y0, float x1, float y1, float depth, const CityStyle& st) {
    const Color stone = Br::Mul(st.stone, 0.8f);
    b.BoxM(Br::TagStone, x0, y0, -depth, x1, y1, 0.01f, stone, stone);
}

void Townhouse(Br& b, float x0, float x1, float y0, float y1, int floors, float fh, Color wall,
               Color roof, const CityStyle& st, int kind, bool detail, int seed) {
    const float H = floors * fh;
    b.BoxM(Br::TagWall, x0, y0, 0, x1, y1, H, wall, wall);
    if (detail) {
        // About one window column per 0.17 of width, and at least one: a front of 0.32 gives 1.88,
        // rounded to 2.
        const int found = RoundToInt((x1 - x0) / 0.17f);
        const int cols = found < 2 ? 1 : found;
        b.Facade(x0 + 0.03f, x1 - 0.03f, y0, 0, floors, fh, cols, st, true, false, true);
        if (floors > 1 && st.azulejo)
            b.FrontQ(x0, x1, y0 - 0.004f, fh - 0.03f, fh + 0.02f, st.accent);
    }
    const float d = y1 - y0, w = x1 - x0;
    // Deeper houses get higher roofs up to a cap: a depth of 0.5 gives 0.35, and from 0.8 on it
    // stays 0.5.
    const float rh = Min(0.5f, d * 0.5f + 0.1f);
    const float cy = (y0 + y1) / 2;
    b.roofTag = kind == 4 ? Br::TagShingle : Br::TagRoof;
    switch (kind) {
        case 1: b.Hip(x0, y0, x1, y1, H, 0.9f * rh, roof, 0.04f); break;
        case 2: b.Flat(x0, y0, x1, y1, H, Br::Mul(wall, 0.9f), wall); break;
        case 3:
            b.Flat(x0, y0, x1, y1, H, Br::Mul(wall, 0.9f), wall);
            b.Dome((x0 + x1) / 2, cy, 0.32f * Min(w, d), H + 0.045f,
                   seed % 2 != 0 ? st.accent : roof, 8);
            break;
        case 4: b.GableX(x0, y0, x1, y1, H, 1.5f * rh, roof, st.roof2, wall, 0.08f); break;
        case 5:
            // Two tiers of half the height each; the upper starts where the lower ends, inset by a
            // fifth on every side.
            b.Hip(x0, y0, x1, y1, H, rh / 2, roof, 0.1f);
            b.Hip(x0 + 0.2f * w, y0 + 0.2f * d, x1 - 0.2f * w, y1 - 0.2f * d, H + rh / 2, rh / 2,
                  roof, 0.08f);
            break;
        default:
            if (seed % 3 != 0) {
                b.GableX(x0, y0, x1, y1, H, rh, roof, st.roof2, wall, 0.04f);
            } else {
                b.GableY(x0, y0, x1, y1, H, 0.9f * rh, roof, wall, 0.03f);
            }
    }
    b.roofTag = Br::TagRoof;
    // Seeds 1, 5, 9 and so on get a chimney. It starts inside the roof, at 0.4 of its height, so
    // that no gap shows under it on the slope.
    if (kind == 0 && seed % 4 == 1 && detail) {
        const float cx = x0 + 0.7f * w;
        b.Box(cx - 0.035f, cy, H + 0.4f * rh, cx + 0.035f, cy + 0.07f, H + rh + 0.12f, StoneW,
              StoneW);
    }
}

void Houses(Br& b, const CityStyle& st, int seed) {
    // The widths add up to 1, the whole cell; each house gives up 0.02 of its own as a gap.
    constexpr float Widths[] = {0.34f, 0.30f, 0.36f};
    float x = -0.5f;
    for (int i = 0; i < 3; ++i) {
        const int si = seed + i;
        // With a tall of 1, even seeds give 2 floors and odd ones 3; a small tall still leaves
        // one.
        const int floors = Max(1, RoundToInt(st.tall * static_cast<float>(2 + si % 2)));
        const float y0 = -0.4f + 0.05f * static_cast<float>(i % 2);
        const float y1 = 0.1f + 0.1f * static_cast<float>((seed + 3 * i) % 3);
        Townhouse(b, x, x + Widths[i] - 0.02f, y0, y1, floors, 0.26f, st.Wall(si),
                  i == 1 ? st.roof2 : st.roof, st, st.roofKind, true, si);
        x += Widths[i];
    }
}

namespace {

using Maker = void (*)(Br&, const CityStyle&);

// By building look; any other look is a shop.
constexpr std::pair<std::string_view, Maker> Makers[] = {
    {"market", Market},   {"pier", Pier},     {"tavern", Tavern},     {"coffee", Coffee},
    {"yard", Yard},       {"bank", Bank},     {"guild", Guild},       {"palace", Palace},
    {"mansion", Mansion}, {"estate", Estate}, {"carriage", Carriage}, {"magistrate", Magistrate}};

}  // namespace

void Building(Br& b, std::string_view look, const CityStyle& st, int variant, int /*seed*/) {
    const auto found = std::ranges::find(Makers, look, &std::pair<std::string_view, Maker>::first);
    (found == std::end(Makers) ? Shop : found->second)(b, st);
    if (variant < 1) return;
    b.Cyl(0.46f, -0.3f, 0.012f, 0, 1.5f, WoodD, 4);
    const Color flag = variant == 1 ? Red : variant == 2 ? Blue : Gold;
    // The flag narrows from 0.2 at the pole to 0.1 at its free end, which reaches 0.16 beyond the
    // cell's edge.
    b.Q(b.V(0.46f, -0.3f, 1.5f), b.V(0.66f, -0.3f, 1.44f), b.V(0.66f, -0.3f, 1.34f),
        b.V(0.46f, -0.3f, 1.3f), flag);
}

}  // namespace Korvane::PortCity
