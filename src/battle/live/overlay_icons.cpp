/*
 * Turns lists of simple shapes in the unit square into small white textures and keeps them for the
 * rest of the run. The composing functions fill an Ib with primitives, MakeIcon64 samples those
 * through EvalPr, and Upload makes a texture of the result. The status glyphs take another path: a
 * function of a point goes to MakeIcon, which also bakes a dark shadow into the pixels. The
 * results sit in one shared cache that the accessors at the end read. Icons64 and Icons have to
 * run before their accessors give a texture, while Arrow paints its own on first use.
 */
#include "battle/live/overlay_icons.h"

#include "battle/live/battle_overlay.h"
#include "core/maths.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvane::Battle::Director::HudIcons {
namespace {

// Side in texels of the order icons and of the wind arrow. ArrowImage has its own numbers (32, 30,
// 62, 24) written for 64, so a change here needs those changed too.
constexpr int Big = 64;
// Used by Shield. The default fill of Ship is a separate 0.38 in the header, so the two have to
// change together for hulls and shields to match.
constexpr float OwnFill = 0.38f;
constexpr float HullInset = 0.03f;  // between a hull's outline and its inside

// The box decides which texels look at the primitive at all, so it must hold the whole shape: a
// part outside it could be cut off.
void Grow(Pr& p, float margin) {
    p.x0 -= margin;
    p.y0 -= margin;
    p.x1 += margin;
    p.y1 += margin;
}

// Here (bx, by) must be a unit vector, the heading. The offset from the centre is split into
// `along`, from -1 at the stern to 1 at the bow, and `across`, the distance from the centre line.
bool InHull(const Pr& p, float halfLen, float halfBeam, float x, float y) {
    // The inner hull of a very small ship can shrink to nothing. It then contains no point, which
    // also avoids dividing by zero.
    if (halfLen <= 0 || halfBeam <= 0) return false;
    const float dx = x - p.ax;
    const float dy = y - p.ay;
    const float along = (dx * p.bx + dy * p.by) / halfLen;
    if (std::abs(along) > 1) return false;
    const float across = std::abs(dx * p.by - dy * p.bx);
    const float k = 1 - along * along;
    // The bow closes to a point, as k is 0 at along = 1, while the stern keeps 0.6 of the beam.
    // Both halves give the full beam at along = 0, so they meet without a step. With halfBeam 0.1
    // the half width is 0.06 at the stern and about 0.081 halfway to the bow.
    const float half = along >= 0 ? halfBeam * std::pow(k, 0.75f) : halfBeam * (0.6f + 0.4f * k);
    return across <= half;
}

// The shield's outline: flat above 0.1 of its half height, coming to a rounded point below.
bool InShieldN(float xn, float yn) {
    if (yn < -1 || yn > 1) return false;
    if (yn >= 0.1f) return std::abs(xn) <= 1;
    // The root runs from 0 at yn = -1 to 1 at yn = 0.1, where it meets the straight sides. At yn =
    // -0.45 it is sqrt(0.5), about 0.71.
    return std::abs(xn) <= std::sqrt(std::clamp((yn + 1) / 1.1f, 0.0f, 1.0f));
}

// The hull glyph's shield, `inset` in from its edge.
bool InShield(float x, float y, float inset) {
    // The bottom moves in by 1.6 times the inset, as the sides close quickly there. An inset of
    // 0.08 gives a bottom of 0.228, a top of 0.78 and a half width of 0.23.
    const float bottom = 0.1f + 1.6f * inset;
    const float top = 0.86f - inset;
    if (y < bottom || y > top) return false;
    const float full = 0.31f - inset;
    const float w =
        y >= 0.52f ? full : full * std::sqrt(std::clamp((y - bottom) / (0.52f - bottom), 0.f, 1.f));
    return std::abs(x - 0.5f) <= w;
}

// The clamp comes before the narrowing cast, so a sum that rounding pushed slightly past 1 becomes
// 255 and cannot wrap round.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(RoundToInt(std::clamp(v, 0.0f, 1.0f) * 255));
}

TexturePtr Upload(Image image, bool mipmaps) {
    return Texture::Create(std::move(image), {.filter = Filter::Bilinear, .mipmaps = mipmaps});
}

// A null entry means not painted yet. The index in each array is the one its composing function
// switches on, and icE has three entries where the others have four.
struct Painted {
    std::array<TexturePtr, 4> icR;  // range
    std::array<TexturePtr, 4> icT;  // standing orders
    std::array<TexturePtr, 4> icM;  // maneuvers
    std::array<TexturePtr, 3> icE;  // executions
    std::array<TexturePtr, 4> icRole;
    TexturePtr icDisc;
    TexturePtr icCrew;
    TexturePtr icHull;
    TexturePtr icRig;
    TexturePtr arrowTex;
};

// Built at the first call and kept until the program ends, so the references the accessors return
// stay valid. A repaint changes the texture they refer to.
Painted& Cache() {
    static Painted painted;
    return painted;
}

}  // namespace

// ---- The builder ----

void Ib::Seg(float ax, float ay, float bx, float by, float w) {
    // The shape is everything within r of the line, which gives it round ends reaching w / 2 past
    // both points. The box is grown by the same r.
    Pr p{.k = Pr::Segment, .ax = ax, .ay = ay, .bx = bx, .by = by, .r = w / 2};
    p.x0 = std::min(ax, bx), p.y0 = std::min(ay, by), p.x1 = std::max(ax, bx),
    p.y1 = std::max(ay, by);
    Grow(p, p.r + 0.01f);
    L.push_back(p);
}

void Ib::Disc(float cx, float cy, float r) {
    Pr p{.k = Pr::Disc, .ax = cx, .ay = cy, .r = r};
    p.x0 = p.x1 = cx, p.y0 = p.y1 = cy;
    Grow(p, r + 0.01f);
    L.push_back(p);
}

void Ib::Tri(float ax, float ay, float bx, float by, float cx, float cy) {
    Pr p{.k = Pr::Triangle, .ax = ax, .ay = ay, .bx = bx, .by = by, .cx = cx, .cy = cy};
    p.x0 = std::min({ax, bx, cx}), p.y0 = std::min({ay, by, cy});
    p.x1 = std::max({ax, bx, cx}), p.y1 = std::max({ay, by, cy});
    Grow(p, 0.01f);
    L.push_back(p);
}

// The general fields are reused: (ax, ay) is the centre, (bx, by) the unit heading, cx half the
// beam and r half the length. InHull and EvalPr depend on this layout.
void Ib::Ship(float cx, float cy, float deg, float len, float beam, float fill) {
    Pr p{.k = Pr::Hull,
         .ax = cx,
         .ay = cy,
         .bx = std::cos(deg * DegToRad),
         .by = std::sin(deg * DegToRad),
         .cx = beam / 2,
         .r = len / 2,
         .fill = fill};
    p.x0 = p.x1 = cx, p.y0 = p.y1 = cy;
    // A square of half the length each way serves for any heading. The stern's corners reach a
    // little further than that, which the 0.02 takes up: a hull of 0.62 by 0.2 reaches about 0.316
    // and the box 0.33.
    Grow(p, p.r + 0.02f);
    L.push_back(p);
}

// The half sizes go into (bx, by), and EvalPr divides by them, so neither may be zero.
void Ib::Shield(float cx, float cy, float hw, float hh) {
    Pr p{.k = Pr::Shield, .ax = cx, .ay = cy, .bx = hw, .by = hh, .fill = OwnFill};
    p.x0 = cx - hw, p.x1 = cx + hw, p.y0 = cy - hh, p.y1 = cy + hh;
    Grow(p, 0.02f);
    L.push_back(p);
}

// The direction may have any length, as it is scaled to 1 here. One of no length draws nothing.
void Ib::Head(float x, float y, float dx, float dy, float hl, float hw) {
    const float n = std::hypot(dx, dy);
    if (n <= 1e-6f) return;
    dx /= n, dy /= n;
    const float bx = x - dx * hl;
    const float by = y - dy * hl;
    // The base corners lie hw / 2 to either side along the perpendicular (-dy, dx). A tip at
    // (0.09, 0.42) pointing down with hl 0.13 and hw 0.17 has its base at y = 0.55, from x = 0.005
    // to 0.175.
    Tri(x, y, bx - dy * hw / 2, by + dx * hw / 2, bx + dy * hw / 2, by - dx * hw / 2);
}

void Ib::Arrow(float ax, float ay, float bx, float by, float w, float hl, float hw) {
    // The floor keeps the division finite when both ends coincide. The direction is then zero, so
    // Head draws nothing and the stroke shrinks to a dot.
    const float n = std::max(std::hypot(bx - ax, by - ay), 1e-6f);
    const float dx = (bx - ax) / n;
    const float dy = (by - ay) / n;
    // The shaft stops 0.6 of the head's length short of the tip, inside the head, so that its
    // blunt end doesn't show beside the point.
    Seg(ax, ay, bx - dx * 0.6f * hl, by - dy * 0.6f * hl, w);
    Head(bx, by, dx, dy, hl, hw);
}

void Ib::Dbl(float ax, float ay, float bx, float by, float w, float hl, float hw) {
    const float n = std::max(std::hypot(bx - ax, by - ay), 1e-6f);
    const float dx = (bx - ax) / n;
    const float dy = (by - ay) / n;
    // Both ends are shortened as in Arrow. From x = 0.33 to 0.67 with heads of 0.1, the shaft runs
    // from 0.39 to 0.61 and the heads' bases are at 0.43 and 0.57.
    Seg(ax + dx * 0.6f * hl, ay + dy * 0.6f * hl, bx - dx * 0.6f * hl, by - dy * 0.6f * hl, w);
    Head(bx, by, dx, dy, hl, hw);
    Head(ax, ay, -dx, -dy, hl, hw);
}

// The numbers are x, y pairs in one flat list. An odd one at the end is ignored, and fewer than
// two points draw nothing.
void Ib::Path(const std::vector<float>& xy, float w, float hl, float hw) {
    const size_t n = xy.size() / 2;
    if (n < 2) return;
    for (size_t i = 0; i + 1 < n; ++i) {
        const float ax = xy[2 * i], ay = xy[2 * i + 1];
        float bx = xy[2 * i + 2], by = xy[2 * i + 3];
        const bool last = i + 2 == n;
        // The head takes its direction from the last stretch alone, and that stretch gives up the
        // room for it.
        if (last && hl > 0) {
            const float len = std::max(std::hypot(bx - ax, by - ay), 1e-6f);
            const float dx = (bx - ax) / len;
            const float dy = (by - ay) / len;
            Seg(ax, ay, bx - dx * 0.6f * hl, by - dy * 0.6f * hl, w);
            Head(bx, by, dx, dy, hl, hw);
        } else {
            Seg(ax, ay, bx, by, w);
        }
        if (!last) Disc(bx, by, w / 2);
    }
}

void Ib::Curve(const std::vector<float>& xy, float w, float hl, float hw) {
    std::vector<Vec2> points;
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        points.emplace_back(xy[i], xy[i + 1]);
    std::vector<float> smooth;
    for (const Vec2& p : BattleOverlay::Spline(points, 6)) {
        smooth.push_back(p.x);
        smooth.push_back(p.y);
    }
    // The head therefore follows the end of the smoothed line, not the straight line between the
    // last two points given.
    Path(smooth, w, hl, hw);
}

void Ib::Dashes(float ax, float ay, float bx, float by, float w, float dash, float gap) {
    const float len = std::hypot(bx - ax, by - ay);
    // A line of no length would divide by zero, and a dash of zero with no gap would never advance
    // the loop.
    if (len <= 1e-6f || dash <= 0) return;
    const float dx = (bx - ax) / len;
    const float dy = (by - ay) / len;
    for (float s = 0; s < len; s += dash + gap) {
        // The last dash is cut at the end of the line. From 0.02 to 0.2 with dash 0.07 and gap
        // 0.04, the strokes run from 0.02 to 0.09 and from 0.13 to 0.2.
        const float e = std::min(s + dash, len);
        Seg(ax + dx * s, ay + dy * s, ax + dx * e, ay + dy * e, w);
    }
}

// ---- Values and rasters ----

float SegD(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    // The nearest point on the line, held between the two ends, so beyond an end the distance is
    // to that end. The 1e-9 makes a segment of no length behave as a point.
    const float t =
        std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy + 1e-9f), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Not a distance but a squared ratio: below 1 inside the ellipse, 1 on its edge, above 1 outside.
// The radii must not be zero.
float Ell(float x, float y, float cx, float cy, float rx, float ry) {
    const float a = (x - cx) / rx;
    const float b = (y - cy) / ry;
    return a * a + b * b;
}

float EvalPr(const Pr& p, float x, float y) {
    switch (p.k) {
        case Pr::Segment: return SegD(x, y, p.ax, p.ay, p.bx, p.by) <= p.r ? 1.0f : 0.0f;
        case Pr::Disc: return std::hypot(x - p.ax, y - p.ay) <= p.r ? 1.0f : 0.0f;
        case Pr::Triangle: {
            // Each value tells by its sign on which side of an edge the point lies. Inside, the
            // three agree, and either sign is accepted, so the corners may come in either order.
            const float e0 = (p.bx - p.ax) * (y - p.ay) - (p.by - p.ay) * (x - p.ax);
            const float e1 = (p.cx - p.bx) * (y - p.by) - (p.cy - p.by) * (x - p.bx);
            const float e2 = (p.ax - p.cx) * (y - p.cy) - (p.ay - p.cy) * (x - p.cx);
            const bool in = (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
            return in ? 1.0f : 0.0f;
        }
        case Pr::Hull:
            if (!InHull(p, p.r, p.cx, x, y)) return 0;
            // The outline is the strip between the hull and a smaller one on the same centre. A
            // hull with a beam of 0.06 or less has no inside and comes out solid.
            return InHull(p, p.r - HullInset, p.cx - HullInset, x, y) ? p.fill : 1.0f;
        case Pr::Shield: {
            const float xn = (x - p.ax) / p.bx;
            const float yn = (y - p.ay) / p.by;
            if (!InShieldN(xn, yn)) return 0;
            if (std::abs(yn / 0.8f) > 1) return 1;
            // The point is scaled up instead of the shield down, so the rim grows with the shield,
            // unlike a hull's. A half width of 0.15 gives sides 0.033 thick, and 0.19 about 0.042.
            return InShieldN(xn / 0.78f, yn / 0.8f) ? p.fill : 1.0f;
        }
    }
    return 0;
}

Image MakeIcon64(const std::vector<Pr>& primitives) {
    Image image(Big, Big);
    // Kept outside the loops so its storage is reused from texel to texel. It points into
    // `primitives`, which doesn't change meanwhile.
    std::vector<const Pr*> near;
    for (int j = 0; j < Big; ++j) {
        for (int i = 0; i < Big; ++i) {
            const float x0 = static_cast<float>(i) / Big;
            const float y0 = static_cast<float>(j) / Big;
            const float x1 = static_cast<float>(i + 1) / Big;
            const float y1 = static_cast<float>(j + 1) / Big;
            near.clear();
            for (const Pr& p : primitives) {
                if (p.x1 >= x0 && p.x0 <= x1 && p.y1 >= y0 && p.y0 <= y1) near.push_back(&p);
            }
            uint8_t* texel = image.Pixel(i, j);
            // Empty texels are white as well, so that bilinear filtering and the mipmaps don't
            // blend dark colour into the edges.
            texel[0] = texel[1] = texel[2] = 255;
            if (near.empty()) {
                texel[3] = 0;
                continue;
            }
            float sum = 0;
            for (int a = 0; a < 3; ++a) {
                for (int b = 0; b < 3; ++b) {
                    const float x =
                        (static_cast<float>(i) + (static_cast<float>(a) + 0.5f) / 3) / Big;
                    const float y =
                        (static_cast<float>(j) + (static_cast<float>(b) + 0.5f) / 3) / Big;
                    // The strongest shape wins at each sample, so overlaps don't add up and the
                    // order of the primitives doesn't matter. It also means that a hollow hull
                    // doesn't erase what lies under it.
                    float best = 0;
                    for (const Pr* p : near)
                        best = std::max(best, EvalPr(*p, x, y));
                    sum += best;
                }
            }
            // The mean of nine samples. Three on an outline and six in a 0.38 fill give 5.28 / 9,
            // about 0.587, which is stored as 150.
            texel[3] = Byte(sum / 9);
        }
    }
    return image;
}

// Works in two passes, because the shadow of a texel needs the finished coverage of its
// neighbours. The shape is asked 16 times for each texel and returns a strength from 0 to 1.
Image MakeIcon(const std::function<float(float, float)>& shape) {
    std::array<float, IconN * IconN> cover{};
    for (int i = 0; i < IconN; ++i) {
        for (int j = 0; j < IconN; ++j) {
            float sum = 0;
            for (int a = 0; a < 4; ++a) {
                for (int b = 0; b < 4; ++b) {
                    sum +=
                        shape((static_cast<float>(j) + (static_cast<float>(b) + 0.5f) / 4) / IconN,
                              (static_cast<float>(i) + (static_cast<float>(a) + 0.5f) / 4) / IconN);
                }
            }
            cover[i * IconN + j] = sum / 16;
        }
    }
    // Outside the image counts as empty, so the shadow can be taken right up to the border.
    const auto at = [&](int j, int i) {
        return j < 0 || i < 0 || j >= IconN || i >= IconN ? 0.0f : cover[i * IconN + j];
    };
    Image image(IconN, IconN);
    for (int i = 0; i < IconN; ++i) {
        for (int j = 0; j < IconN; ++j) {
            // The glyph blurred and moved a texel right and a texel down: rows count upward.
            float shadow = 0;
            // The window is centred one texel to the left and one up, and reading from there is
            // what moves the shadow the other way.
            for (int dj = -2; dj <= 0; ++dj) {
                for (int di = 0; di <= 2; ++di)
                    shadow += at(j + dj, i + di);
            }
            shadow = std::clamp(shadow / 9, 0.0f, 1.0f);
            const float c = at(j, i);
            // The glyph in white laid over a black shadow of 0.7 strength. The colour is divided
            // by the alpha again because blending will multiply by it: c = 0.5 on full shadow
            // gives alpha 0.85 and grey 0.59.
            const float alpha = c + 0.7f * shadow * (1 - c);
            const float grey = alpha > 0.001f ? c / alpha : 0;
            uint8_t* texel = image.Pixel(j, i);
            texel[0] = texel[1] = texel[2] = Byte(grey);
            texel[3] = Byte(alpha);
        }
    }
    return image;
}

Image ArrowImage() {
    Image image(Big, Big);
    for (int row = 0; row < Big; ++row) {
        const float d = static_cast<float>(row) + 0.5f;  // from the top
        for (int col = 0; col < Big; ++col) {
            const float c = std::abs(static_cast<float>(col) + 0.5f - 32);
            // The head widens evenly over 30 rows to 24 on either side, then a shaft 12 wide runs
            // down to row 61. At d = 14.5 the limit is 11.6, which makes 24 columns. Each texel is
            // fully in or out, with no soft edge.
            const bool in = (d < 30 && c <= 24 * d / 30) || (d >= 30 && d < 62 && c <= 6);
            // `row` counts from the top but the image's rows count upward, hence the flip.
            uint8_t* texel = image.Pixel(col, Big - 1 - row);
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = in ? 255 : 0;
        }
    }
    return image;
}

float ShapeCrew(float x, float y) {
    if (Ell(x, y, 0.5f, 0.71f, 0.17f, 0.17f) <= 1) return 1;
    // The shoulders are the upper half of an ellipse, cut at its centre. They end at y = 0.5 and
    // the head begins at 0.54, a gap of about one texel at 24.
    if (y >= 0.1f && Ell(x, y, 0.5f, 0.1f, 0.35f, 0.4f) <= 1) return 1;
    return 0;
}

float ShapeHull(float x, float y) {
    if (!InShield(x, y, 0)) return 0;
    // The inside at 0.4 lets the baked shadow darken it, which sets it off from the full white
    // rim.
    return InShield(x, y, 0.08f) ? 0.4f : 1.0f;
}

float ShapeRig(float x, float y) {
    // The mast and the yard are tested before the sail, so they stay at full strength where they
    // cross its 0.85.
    if (SegD(x, y, 0.5f, 0.08f, 0.5f, 0.93f) <= 0.04f) return 1;
    if (SegD(x, y, 0.16f, 0.8f, 0.84f, 0.8f) <= 0.035f) return 1;
    const float k = (x - 0.5f) / 0.27f;
    // The foot of the sail is curved: k runs from -1 to 1 across it, so the lower edge is at 0.28
    // in the middle and 0.36 at the sides.
    if (y < 0.77f && std::abs(x - 0.5f) <= 0.27f && y > 0.28f + 0.08f * k * k) return 0.85f;
    return 0;
}

// ---- The compositions ----

std::vector<Pr> RangeIcon(int i) {
    Ib b;
    switch (i) {
        case 0:  // Safe / Far: a long arc of shot between two ships
            b.Ship(0.10f, 0.5f, 90, 0.6f, 0.15f);
            b.Ship(0.90f, 0.5f, 90, 0.6f, 0.15f);
            for (int k = 0; k < 8; ++k) {
                const float t = 0.125f * static_cast<float>(k);
                b.Disc(0.22f + 0.56f * t, 0.56f + 1.2f * t * (1 - t), 0.025f);
            }
            // The eight balls follow 1.2 * t * (1 - t), highest at y = 0.86, and stop at t =
            // 0.875. The head's tip is the point for t = 1, and (0.56, -1.2) is the arc's slope
            // there, so a change to the arc needs both changed.
            b.Head(0.78f, 0.56f, 0.56f, -1.2f, 0.1f, 0.11f);
            break;
        case 1:
            b.Ship(0.17f, 0.5f, 90, 0.62f, 0.2f);
            b.Ship(0.83f, 0.5f, 90, 0.62f, 0.2f);
            b.Dbl(0.33f, 0.5f, 0.67f, 0.5f, 0.045f, 0.1f, 0.12f);
            break;
        case 2:
            b.Ship(0.25f, 0.5f, 90, 0.66f, 0.2f);
            b.Ship(0.75f, 0.5f, 90, 0.66f, 0.2f);
            b.Dbl(0.4f, 0.5f, 0.6f, 0.5f, 0.045f, 0.085f, 0.11f);
            break;
        default:  // Boarding: crossed blades between the hulls
            b.Ship(0.27f, 0.5f, 90, 0.66f, 0.21f);
            b.Ship(0.73f, 0.5f, 90, 0.66f, 0.21f);
            b.Seg(0.41f, 0.33f, 0.59f, 0.67f, 0.05f);
            b.Seg(0.41f, 0.67f, 0.59f, 0.33f, 0.05f);
            // Short strokes across the lower ends of the blades, as hilts.
            b.Seg(0.36f, 0.31f, 0.46f, 0.38f, 0.04f);
            b.Seg(0.54f, 0.38f, 0.64f, 0.31f, 0.04f);
            break;
    }
    return b.L;
}

std::vector<Pr> TacticIcon(int i) {
    Ib b;
    switch (i) {
        case 0:  // Line of Battle
            for (const float y : {0.18f, 0.50f, 0.82f}) {
                b.Ship(0.27f, y, 90, 0.22f, 0.11f);
                b.Ship(0.73f, y, 90, 0.22f, 0.11f);
                // Two strokes from each ship towards its opposite number, 0.03 above and below its
                // middle, with 0.1 left between their ends.
                for (const float s : {-0.03f, 0.03f}) {
                    b.Seg(0.355f, y + s, 0.45f, y + s, 0.028f);
                    b.Seg(0.645f, y + s, 0.55f, y + s, 0.028f);
                }
            }
            break;
        case 1:  // Press & Attack
            b.Ship(0.5f, 0.82f, -90, 0.34f, 0.17f, 0);
            for (const float x : {0.17f, 0.5f, 0.83f})
                b.Ship(x, 0.17f, 90, 0.26f, 0.12f);
            b.Arrow(0.19f, 0.33f, 0.41f, 0.6f, 0.04f, 0.1f, 0.11f);
            b.Arrow(0.5f, 0.33f, 0.5f, 0.57f, 0.04f, 0.1f, 0.11f);
            b.Arrow(0.81f, 0.33f, 0.59f, 0.6f, 0.04f, 0.1f, 0.11f);
            break;
        case 2:  // Screen & Escort
            b.Ship(0.5f, 0.2f, 90, 0.34f, 0.17f);
            b.Ship(0.15f, 0.42f, 90, 0.28f, 0.13f);
            b.Ship(0.85f, 0.42f, 90, 0.28f, 0.13f);
            b.Shield(0.5f, 0.68f, 0.19f, 0.2f);
            break;
        default:  // Fighting Retreat
            b.Ship(0.5f, 0.09f, 90, 0.22f, 0.1f, 0);
            // Draws the left ship and then its mirror image, at x = 0.28 and 0.72. The shots go
            // down towards the enemy, and the curves leave upward, bending outward by the sign of
            // s.
            for (const float s : {-1.0f, 1.0f}) {
                const float c = 0.5f + 0.22f * s;
                b.Ship(c, 0.58f, 90, 0.3f, 0.14f);
                b.Seg(c, 0.40f, c, 0.29f, 0.035f);
                b.Seg(c - 0.06f, 0.41f, c - 0.10f, 0.30f, 0.035f);
                b.Seg(c + 0.06f, 0.41f, c + 0.10f, 0.30f, 0.035f);
                b.Curve({c, 0.77f, c + 0.02f * s, 0.86f, c + 0.17f * s, 0.92f}, 0.045f, 0.12f,
                        0.14f);
            }
            break;
    }
    return b.L;
}

std::vector<Pr> ManeuverIcon(int i) {
    Ib b;
    switch (i) {
        case 0:  // Weather Gage: the wind down the left, a sweep round the enemy to windward
            b.Dashes(0.09f, 0.95f, 0.09f, 0.52f, 0.04f, 0.07f, 0.05f);
            b.Head(0.09f, 0.42f, 0, -1, 0.13f, 0.17f);
            b.Ship(0.55f, 0.5f, 0, 0.34f, 0.17f, 0);
            b.Ship(0.4f, 0.1f, 0, 0.22f, 0.11f);
            b.Curve({0.54f, 0.10f, 0.84f, 0.20f, 0.90f, 0.50f, 0.78f, 0.80f, 0.52f, 0.87f}, 0.05f,
                    0.13f, 0.17f);
            break;
        case 1: {  // Reverse 180
            b.Ship(0.28f, 0.2f, 90, 0.3f, 0.14f);
            std::vector<float> path{0.28f, 0.38f, 0.28f, 0.60f};
            // Eleven points over the top of a circle of radius 0.22. The angles 180 and 0 are left
            // out because the straight legs already end there, at (0.28, 0.6) and (0.72, 0.6).
            for (int a = 165; a >= 15; a -= 15) {
                path.push_back(0.5f + 0.22f * std::cos(static_cast<float>(a) * DegToRad));
                path.push_back(0.6f + 0.22f * std::sin(static_cast<float>(a) * DegToRad));
            }
            path.insert(path.end(), {0.72f, 0.6f, 0.72f, 0.14f});
            b.Path(path, 0.07f, 0.17f, 0.22f);
            break;
        }
        case 2:  // Break / Rake: through the enemy's line of shot and round its end
            // Eleven balls from x = 0.08 to 0.78, each placed from k so that rounding doesn't
            // build up. The curve below crosses their line at (0.43, 0.55).
            for (int k = 0;; ++k) {
                const float x = 0.08f + 0.07f * static_cast<float>(k);
                if (x > 0.8f + 1e-4f) break;
                b.Disc(x, 0.55f, 0.026f);
            }
            b.Ship(0.13f, 0.12f, 55, 0.22f, 0.1f);
            b.Curve({0.2f, 0.21f, 0.31f, 0.35f, 0.43f, 0.55f, 0.53f, 0.75f, 0.7f, 0.89f, 0.88f,
                     0.79f, 0.9f, 0.52f, 0.9f, 0.36f},
                    0.05f, 0.13f, 0.17f);
            break;
        default:  // Heave-To
            b.Dashes(0.87f, 0.94f, 0.87f, 0.5f, 0.04f, 0.07f, 0.05f);
            b.Head(0.87f, 0.4f, 0, -1, 0.13f, 0.17f);
            b.Ship(0.1f, 0.1f, 60, 0.2f, 0.09f);
            // Path rather than Curve, so the zigzag keeps its sharp corners.
            b.Path({0.14f, 0.22f, 0.5f, 0.42f, 0.14f, 0.6f, 0.52f, 0.78f, 0.34f, 0.93f}, 0.05f,
                   0.12f, 0.15f);
            break;
    }
    return b.L;
}

std::vector<Pr> ExecutionIcon(int i) {
    Ib b;
    b.Ship(0.5f, 0.9f, 0, 0.62f, 0.14f, 0);  // the enemy's line
    switch (i) {
        case 0:  // Broadside Drift
            // The ships climb 0.1 for each 0.3 across, a slope of about 18 degrees, which is also
            // their heading.
            for (const auto& [x, y] : {std::pair{0.2f, 0.2f}, {0.5f, 0.3f}, {0.8f, 0.4f}}) {
                b.Ship(x, y, 18, 0.24f, 0.11f);
                b.Seg(x - 0.035f, y + 0.09f, x - 0.035f, y + 0.2f, 0.03f);
                b.Seg(x + 0.035f, y + 0.09f, x + 0.035f, y + 0.2f, 0.03f);
            }
            b.Arrow(0.12f, 0.07f, 0.9f, 0.3f, 0.035f, 0.1f, 0.11f);
            break;
        case 1:  // Line Abreast Charge
            for (const float x : {0.17f, 0.5f, 0.83f}) {
                b.Ship(x, 0.14f, 90, 0.26f, 0.12f);
                b.Arrow(x, 0.32f, x, 0.66f, 0.04f, 0.11f, 0.12f);
            }
            break;
        default:  // Strict Column
            // The three hulls below sit close to this curve, each turned to its direction there,
            // so they have to move with it.
            b.Curve({0.14f, 0.05f, 0.14f, 0.30f, 0.28f, 0.52f, 0.54f, 0.62f, 0.95f, 0.62f}, 0.035f,
                    0.11f, 0.12f);
            b.Ship(0.14f, 0.12f, 90, 0.2f, 0.1f);
            b.Ship(0.18f, 0.36f, 68, 0.2f, 0.1f);
            b.Ship(0.46f, 0.61f, 10, 0.2f, 0.1f);
            break;
    }
    return b.L;
}

std::vector<Pr> RoleIcon(int i) {
    Ib b;
    switch (i) {
        case 0:  // Line
            for (const float x : {0.17f, 0.5f, 0.83f})
                b.Ship(x, 0.5f, 0, 0.3f, 0.17f);
            break;
        case 1:  // Escort
            b.Ship(0.64f, 0.5f, 0, 0.56f, 0.26f);
            // The shield ends at x = 0.35 and the hull's stern is at 0.36, so the two just clear
            // each other.
            b.Shield(0.2f, 0.5f, 0.15f, 0.3f);
            break;
        case 2:  // Raider
            b.Ship(0.5f, 0.5f, 0, 0.5f, 0.22f);
            b.Dashes(0.02f, 0.36f, 0.2f, 0.36f, 0.04f, 0.07f, 0.04f);
            b.Dashes(0.02f, 0.64f, 0.2f, 0.64f, 0.04f, 0.07f, 0.04f);
            b.Head(0.99f, 0.5f, 1, 0, 0.14f, 0.2f);
            break;
        default:  // Convoy
            for (const float x : {0.27f, 0.73f}) {
                for (const float y : {0.27f, 0.73f})
                    b.Ship(x, y, 0, 0.4f, 0.2f);
            }
            break;
    }
    return b.L;
}

// ---- Textures ----

void Icons64() {
    Painted& p = Cache();
    // A quick way out for repeated calls: it looks at one texture of each set, as the loop below
    // fills the sets together. A full painting makes twenty icons, too much work to repeat each
    // frame.
    if (p.icDisc && p.icR[0] && p.icT[3] && p.icM[3] && p.icRole[3] && p.icE[2]) return;
    if (!p.icDisc) {
        Ib disc;
        disc.Disc(0.5f, 0.5f, 0.47f);
        p.icDisc = Upload(MakeIcon64(disc.L), true);
    }
    for (int i = 0; i < 4; ++i) {
        if (!p.icR[i]) p.icR[i] = Upload(MakeIcon64(RangeIcon(i)), true);
        if (!p.icT[i]) p.icT[i] = Upload(MakeIcon64(TacticIcon(i)), true);
        if (!p.icM[i]) p.icM[i] = Upload(MakeIcon64(ManeuverIcon(i)), true);
        if (!p.icRole[i]) p.icRole[i] = Upload(MakeIcon64(RoleIcon(i)), true);
        // The test of i has to come first, as icE has no fourth entry.
        if (i < 3 && !p.icE[i]) p.icE[i] = Upload(MakeIcon64(ExecutionIcon(i)), true);
    }
}

// Must run before Crew, HullGlyph or Rig, which otherwise return a null texture. Entries already
// painted are kept.
void Icons() {
    Painted& p = Cache();
    if (!p.icCrew) p.icCrew = Upload(MakeIcon(ShapeCrew), false);
    if (!p.icHull) p.icHull = Upload(MakeIcon(ShapeHull), false);
    if (!p.icRig) p.icRig = Upload(MakeIcon(ShapeRig), false);
}

// Gives a null texture until Icons64 has run. An index outside the array throws, a negative one
// too, so callers check values that may be out of range.
const TexturePtr& Range(int i) {
    return Cache().icR.at(i);
}
const TexturePtr& Tactic(int i) {
    return Cache().icT.at(i);
}
const TexturePtr& Maneuver(int i) {
    return Cache().icM.at(i);
}
const TexturePtr& Execution(int i) {
    return Cache().icE.at(i);
}
const TexturePtr& Role(int i) {
    return Cache().icRole.at(i);
}
const TexturePtr& DiscTex() {
    return Cache().icDisc;
}
const TexturePtr& Crew() {
    return Cache().icCrew;
}
const TexturePtr& HullGlyph() {
    return Cache().icHull;
}
const TexturePtr& Rig() {
    return Cache().icRig;
}
// Needs no call beforehand, unlike the other accessors.
const TexturePtr& Arrow() {
    Painted& p = Cache();
    if (!p.arrowTex) p.arrowTex = Upload(ArrowImage(), false);
    return p.arrowTex;
}

}  // namespace Korvane::Battle::Director::HudIcons
