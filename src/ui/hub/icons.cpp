/*
 * Paints small round icons in software and hands them out as shared textures. A shape is a test on
 * a point of the unit square; Cv runs that test at several points per pixel, blends the colour in
 * by how many points hit, and at the end turns its pixels into a texture. Portrait, ShipIcon and
 * TabIcon each build a text key and a drawing callback and pass both to IconBase, which runs the
 * callback only when the key is new to its one cache. Within a callback the order of the Paint
 * calls is the stacking order: what is painted later covers what came before.
 */
#include "ui/hub/icons.h"

#include "core/format.h"
#include "core/maths.h"
#include "engine/render/texture.h"
#include "ui/hub/kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

namespace Korvane::Hub {
namespace {

constexpr int IconSide = 96;

// On a hit neither `draw` nor `background` is looked at, so anything that changes the picture has
// to show in the key. The first letter of the key (p, s or t) keeps the three kinds of icon apart
// in the one map.
TexturePtr IconBase(const std::string& key, const std::function<void(Cv&)>& draw,
                    const Color& background) {
    // Entries are not removed, so each new key holds its texture for the rest of the run.
    static std::map<std::string, TexturePtr, std::less<>> cache;
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    // At 96 pixels a side with 2 x 2 samples, one Paint makes 96 * 96 * 4 = 36864 shape tests
    // whatever the size of the shape. The mask trims whatever a drawing puts outside the disc.
    Cv canvas(IconSide, 2, true);
    canvas.Paint(Circle(0.5f, 0.5f, 0.5f), background);
    draw(canvas);
    return cache[key] = canvas.Done();
}

// The result becomes part of a cache key, as in "p3True" for Portrait(3, true).
std::string_view TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// Scales the point so that the ellipse becomes a unit circle. Both radii divide, so they must not
// be zero.
Shape Ell(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float dx = (x - cx) / rx;
        const float dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    };
}

// The corners must come in rising order; with x0 above x1 or y0 above y1 no point passes.
Shape Box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

Shape Poly(std::vector<float> points) {
    // A trailing x without its y is dropped, so the pairs read below stay within the vector.
    if (points.size() % 2) points.pop_back();
    return [points = std::move(points)](float x, float y) {
        const size_t n = points.size() / 2;
        // With no corners `n - 1` would wrap round, hence the early answer. Two corners get
        // through, but they trace the same edge twice and the two flips cancel out.
        if (n < 2) return false;
        bool inside = false;
        // `j` trails `i` by one and starts at the last corner, which closes the outline without
        // repeating the first.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = points[2 * i], yi = points[2 * i + 1];
            const float xj = points[2 * j], yj = points[2 * j + 1];
            // Counts the edges that cross the point's height to its right. Testing `>` at both
            // ends skips level edges, so the division never meets zero, and counts a shared corner
            // once. For the triangle (0,0), (1,0), (0,1) and the point (0.25, 0.25), only the
            // slanted edge counts, crossing at x = 0.75: one flip, so inside.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

// `w` is half the thickness: the stroke is 2 * w wide, with round ends.
Shape Line(float x0, float y0, float x1, float y1, float w) {
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0;
        const float lengthSq = dx * dx + dy * dy;
        // Where the nearest point lies along the segment, 0 at the start and 1 at the end. Past an
        // end it is clamped, which rounds the caps; a segment of no length stays at 0 and gives a
        // dot of radius `w`.
        const float t =
            lengthSq > 0 ? Clamp(((x - x0) * dx + (y - y0) * dy) / lengthSq, 0.0f, 1.0f) : 0.0f;
        const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
        return ex * ex + ey * ey <= w * w;
    };
}

Cv::Cv(int side, int samples, bool circleMask)
    : side(side),
      samples(samples),
      circleMask(circleMask),
      px(size_t(side * side), Colors::Clear) {}

// Blends the colour over what is there, scaled by the share of sample points inside the shape,
// which is what softens the edges.
void Cv::Paint(const Shape& shape, const Color& color) {
    const float total = float(samples * samples);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at the centres of their sub-cells: with side 96 and 2 samples,
                    // column 0 is tested at x = 0.25 / 96 and 0.75 / 96.
                    const float x =
                        (float(column) + (float(sx) + 0.5f) / float(samples)) / float(side);
                    const float y =
                        (float(row) + (float(sy) + 0.5f) / float(samples)) / float(side);
                    hits += shape(x, y) ? 1 : 0;
                }
            }
            if (hits == 0) continue;
            Color& pixel = px[size_t(row * side + column)];
            const float c = color.a * float(hits) / total;
            const float alpha = c + (1 - c) * pixel.a;
            // A colour without alpha over a clear pixel would make `mix` divide by zero.
            if (alpha <= 0) continue;
            // Colours are stored without their alpha multiplied in, so the weighted sum is divided
            // by the new alpha. White at c = 0.5 over opaque black gives (1 * 0.5 + 0 * 1 * 0.5) /
            // 1 = 0.5.
            const auto mix = [&](float over, float under) {
                return (over * c + under * pixel.a * (1 - c)) / alpha;
            };
            // The whole new colour is worked out before it is assigned, so each `mix` still reads
            // the old pixel.
            pixel = {mix(color.r, pixel.r), mix(color.g, pixel.g), mix(color.b, pixel.b), alpha};
        }
    }
}

// The mask goes on the copy, not on `px`, so painting can go on afterwards and the mask is not
// applied twice.
Image Cv::Pixels() const {
    Image image(side, side);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            Color pixel = At(column, row);
            if (circleMask) {
                const float dx = (float(column) + 0.5f) / float(side) - 0.5f;
                const float dy = (float(row) + 0.5f) / float(side) - 0.5f;
                // Distance inward from the rim, in pixels. One pixel or more inside keeps the full
                // alpha, outside gets none, and the last pixel fades: with side 96, column 0 at
                // row 48 gives about 0.5.
                const float edge = (0.5f - std::sqrt(dx * dx + dy * dy)) * float(side);
                pixel.a *= Clamp(edge, 0.0f, 1.0f);
            }
            image.Set(column, row, pixel);
        }
    }
    return image;
}

TexturePtr Cv::Done() const {
    return Texture::Create(Pixels(), {.filter = Filter::Bilinear, .mipmaps = false});
}

TexturePtr Portrait(int seed, bool female) {
    static constexpr std::array<Color, 3> Skins{
        {{0.93f, 0.76f, 0.62f, 1}, {0.82f, 0.62f, 0.47f, 1}, {0.65f, 0.46f, 0.33f, 1}}};
    static constexpr std::array<Color, 5> Coats{{{0.55f, 0.15f, 0.15f, 1},
                                                 {0.15f, 0.35f, 0.55f, 1},
                                                 {0.2f, 0.45f, 0.3f, 1},
                                                 {0.5f, 0.4f, 0.15f, 1},
                                                 {0.35f, 0.25f, 0.5f, 1}}};
    static constexpr std::array<Color, 4> Hairs{{{0.15f, 0.1f, 0.07f, 1},
                                                 {0.45f, 0.28f, 0.12f, 1},
                                                 {0.75f, 0.6f, 0.3f, 1},
                                                 {0.3f, 0.3f, 0.32f, 1}}};
    // The second `% n` brings negative indices into range: -1 in a table of 3 gives (-1 + 3) % 3 =
    // 2.
    const auto pick = [](const auto& table, int index) {
        const int n = int(table.size());
        return table[size_t(((index % n) + n) % n)];
    };
    // 3 shares no factor with the 5 coats, nor 7 with the 4 hairs, so running seeds reach every
    // entry. Seed 2 takes skin 2, coat 6 % 5 = 1 and hair 14 % 4 = 2.
    const Color skin = pick(Skins, seed), coat = pick(Coats, 3 * seed),
                hair = pick(Hairs, 7 * seed);
    return IconBase(Format("p{0}{1}", seed, TrueFalse(female)),
                    [&](Cv& cv) {
                        cv.Paint(Ell(0.5f, 0.05f, 0.4f, 0.34f), coat);
                        cv.Paint(Box(0.44f, 0.3f, 0.56f, 0.45f), skin);
                        if (female) {
                            // The hair goes on before the face, which then covers its middle and
                            // leaves a border showing.
                            cv.Paint(Ell(0.5f, 0.52f, 0.25f, 0.28f), hair);
                            cv.Paint(Ell(0.5f, 0.2f, 0.27f, 0.18f), hair);
                        }
                        cv.Paint(Circle(0.5f, 0.55f, 0.185f), skin);
                        if (female) {
                            cv.Paint(Ell(0.5f, 0.68f, 0.2f, 0.09f), hair);
                        } else {
                            cv.Paint(Ell(0.5f, 0.7f, 0.31f, 0.055f), {0.2f, 0.14f, 0.1f, 1});
                            cv.Paint(Ell(0.5f, 0.72f, 0.17f, 0.11f), {0.25f, 0.17f, 0.12f, 1});
                            // The parity test also holds for negative seeds, as an even one leaves
                            // 0 either way.
                            if (seed % 2 == 0) cv.Paint(Ell(0.5f, 0.42f, 0.13f, 0.08f), hair);
                        }
                        cv.Paint(Circle(0.44f, 0.56f, 0.018f), Navy);
                        cv.Paint(Circle(0.56f, 0.56f, 0.018f), Navy);
                    },
                    {0.18f, 0.25f, 0.38f, 1});
}

TexturePtr ShipIcon(std::string_view cls, const Color& flag) {
    // `masts` holds x positions and `tops` the heights that go with them; the drawing loop indexes
    // both with one counter, so they must be equally long.
    struct Rig {
        std::vector<float> masts;
        bool lateen = false;
        std::vector<float> tops;
    };
    const bool castles = cls == "carrack" || cls == "galleon";
    // A class named in none of the tests gets the last rig, three masts of equal height. Names are
    // compared exactly, in lower case.
    const Rig rig = cls == "sloop" ? Rig{{0.5f}, false, {0.82f}}
                    : cls == "caravel" || cls == "galleass"
                        ? Rig{{0.36f, 0.64f}, true, {0.82f, 0.82f}}
                    : cls == "fluyt" ? Rig{{0.36f, 0.64f}, false, {0.82f, 0.82f}}
                    : castles        ? Rig{{0.28f, 0.5f, 0.72f}, false, {0.82f, 0.82f, 0.55f}}
                                     : Rig{{0.28f, 0.5f, 0.72f}, false, {0.82f, 0.82f, 0.82f}};
    // Colour channels enter the key as whole bytes, so flags that differ by less than a step share
    // one icon.
    const auto byte = [](float part) { return RoundToInt(Clamp(part, 0.0f, 1.0f) * 255); };
    const std::string key =
        Format("s{0}{1:X2}{2:X2}{3:X2}", cls, byte(flag.r), byte(flag.g), byte(flag.b));
    return IconBase(
        key,
        [&](Cv& cv) {
            cv.Paint(Poly({0.08f, 0.34f, 0.92f, 0.34f, 0.78f, 0.17f, 0.22f, 0.17f}), Wood);
            cv.Paint(Box(0.08f, 0.34f, 0.92f, 0.37f), {0.7f, 0.5f, 0.25f, 1});
            if (castles) {
                cv.Paint(Box(0.7f, 0.37f, 0.9f, 0.5f), Wood);
                cv.Paint(Box(0.1f, 0.37f, 0.22f, 0.45f), Wood);
            }
            for (size_t m = 0; m < rig.masts.size(); ++m) {
                const float d = rig.masts[m], e = rig.tops[m];
                cv.Paint(Box(d - 0.012f, 0.35f, d + 0.012f, e + 0.05f), {0.3f, 0.2f, 0.1f, 1});
                if (rig.lateen) {
                    cv.Paint(Poly({d, e + 0.04f, d, 0.42f, d + 0.2f, 0.42f}), Cream);
                } else {
                    // The sail hangs from 0.44 up to the strip at e - 0.04, so a top must stay
                    // above 0.48. The lowest, 0.55, leaves a sail from 0.44 to 0.51.
                    cv.Paint(Box(d - 0.13f, 0.44f, d + 0.13f, e - 0.04f), Cream);
                    cv.Paint(Box(d - 0.13f, e - 0.04f, d + 0.13f, e - 0.02f),
                             {0.8f, 0.75f, 0.6f, 1});
                }
            }
            cv.Paint(Poly({0.5f, 0.93f, 0.5f, 0.86f, 0.62f, 0.89f}), flag);
            if (cls == "galleass") {
                for (int oar = 0; oar < 5; ++oar) {
                    // Five strokes, 0.14 apart, with upper ends from x = 0.2 to 0.76, each leaning
                    // 0.08 to the left going down.
                    const float x = 0.14f * float(oar);
                    cv.Paint(Line(0.2f + x, 0.26f, 0.12f + x, 0.1f, 0.01f),
                             {0.35f, 0.22f, 0.1f, 1});
                }
            }
        },
        {0.14f, 0.32f, 0.5f, 1});
}

TexturePtr TabIcon(int index, bool active) {
    return IconBase(
        Format("t{0}{1}", index, TrueFalse(active)),
        [&](Cv& cv) {
            // This disc stops 0.05 short of the edge, so the background passed to IconBase shows
            // as a ring about 5 pixels wide.
            cv.Paint(Circle(0.5f, 0.5f, 0.45f), active ? Color{0.2f, 0.32f, 0.5f, 1} : Navy);
            switch (index) {
                case 0:
                    cv.Paint(Circle(0.5f, 0.6f, 0.13f), Cream);
                    cv.Paint(Ell(0.5f, 0.28f, 0.24f, 0.16f), Cream);
                    cv.Paint(Ell(0.5f, 0.72f, 0.2f, 0.04f), Gold);
                    cv.Paint(Ell(0.5f, 0.74f, 0.11f, 0.07f), Gold);
                    break;
                case 1:
                    cv.Paint(Poly({0.2f, 0.4f, 0.8f, 0.4f, 0.7f, 0.28f, 0.3f, 0.28f}), Cream);
                    cv.Paint(Box(0.48f, 0.4f, 0.52f, 0.78f), Cream);
                    cv.Paint(Poly({0.52f, 0.75f, 0.52f, 0.44f, 0.72f, 0.44f}), Gold);
                    cv.Paint(Poly({0.48f, 0.72f, 0.48f, 0.46f, 0.32f, 0.46f}), Cream);
                    break;
                case 2:
                    cv.Paint(Box(0.3f, 0.25f, 0.7f, 0.75f), Cream);
                    cv.Paint(Ell(0.5f, 0.75f, 0.2f, 0.06f), {0.8f, 0.72f, 0.5f, 1});
                    cv.Paint(Ell(0.5f, 0.25f, 0.2f, 0.06f), {0.8f, 0.72f, 0.5f, 1});
                    for (int line = 0; line < 3; ++line) {
                        const float y = 0.35f + 0.12f * float(line);
                        cv.Paint(Box(0.36f, y, 0.64f, y + 0.03f), Navy);
                    }
                    cv.Paint(Circle(0.64f, 0.3f, 0.06f), {0.8f, 0.2f, 0.2f, 1});
                    break;
                case 3:
                    for (int ship = 0; ship < 3; ++ship) {
                        const float a = 0.26f + 0.24f * float(ship);
                        // The middle one of the three stands 0.1 higher than its neighbours.
                        const float b = ship == 1 ? 0.5f : 0.4f;
                        cv.Paint(Poly({a, b + 0.28f, a, b - 0.08f, a + 0.16f, b - 0.08f}), Cream);
                        cv.Paint(Box(a - 0.02f, b - 0.16f, a + 0.18f, b - 0.1f), Gold);
                    }
                    break;
                // Takes every index outside 0 to 3. The key still holds the index, so two such
                // tabs are cached apart though they look alike.
                default:
                    cv.Paint(Poly({0.22f, 0.34f, 0.3f, 0.7f, 0.4f, 0.5f, 0.5f, 0.74f, 0.6f, 0.5f,
                                   0.7f, 0.7f, 0.78f, 0.34f}),
                             Gold);
                    cv.Paint(Box(0.22f, 0.28f, 0.78f, 0.36f), Gold);
                    for (int dot = 0; dot < 3; ++dot) {
                        cv.Paint(Circle(0.34f + 0.16f * float(dot), 0.2f, 0.04f), Cream);
                    }
                    break;
            }
        },
        active ? Gold : Color{0.7f, 0.6f, 0.35f, 1});
}

}  // namespace Korvane::Hub
