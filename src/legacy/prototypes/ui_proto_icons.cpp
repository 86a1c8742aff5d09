// The mock-up's round icons, painted in code: captains' portraits, ships by their class, and the
// five icons of the bar. Each is painted once and kept by a key that holds all it depends on.
#include "core/maths.h"
#include "engine/render/texture.h"
#include "legacy/prototypes/ui_proto.h"
#include "ui/kit/shapes.h"

#include <cmath>

namespace Korvane::UiProto {
namespace {

constexpr Color PortraitGround{0.18f, 0.25f, 0.38f, 1};
constexpr Color ShipGround{0.14f, 0.32f, 0.5f, 1};
constexpr Color IdleTab{0.7f, 0.6f, 0.35f, 1};
constexpr Color ActiveTabDisc{0.2f, 0.32f, 0.5f, 1};

// PaintPortrait indexes these three tables by remainders of 3, 5 and 4, so a table can't change
// its size without a change there.
constexpr std::array<Color, 3> Skins = {Color(0.93f, 0.76f, 0.62f), Color(0.82f, 0.62f, 0.47f),
                                        Color(0.65f, 0.46f, 0.33f)};
constexpr std::array<Color, 5> Coats = {Color(0.55f, 0.15f, 0.15f), Color(0.15f, 0.35f, 0.55f),
                                        Color(0.2f, 0.45f, 0.3f), Color(0.5f, 0.4f, 0.15f),
                                        Color(0.35f, 0.25f, 0.5f)};
constexpr std::array<Color, 4> Hairs = {Color(0.15f, 0.1f, 0.07f), Color(0.45f, 0.28f, 0.12f),
                                        Color(0.75f, 0.6f, 0.3f), Color(0.3f, 0.3f, 0.32f)};

std::string_view TrueFalse(bool flag) {
    return flag ? "True" : "False";
}

// Coordinates run from 0 to 1 with y upwards, and later shapes cover earlier ones, so the long
// hair comes before the face. Seed 4 gives skin 1, coat 12 % 5 = 2 and hair 28 % 4 = 0; sixty
// seeds in a row give sixty different colour sets. The seed must not be negative, as a negative
// remainder would become a huge index.
void PaintPortrait(Cv& cv, int seed, bool female) {
    const Color skin = Skins[static_cast<size_t>(seed % 3)];
    const Color coat = Coats[static_cast<size_t>(seed * 3 % 5)];
    const Color hair = Hairs[static_cast<size_t>(seed * 7 % 4)];
    cv.Paint(Ell(0.5f, 0.05f, 0.4f, 0.34f), coat);
    cv.Paint(Box(0.44f, 0.3f, 0.56f, 0.45f), skin);
    if (female) {
        cv.Paint(Ell(0.5f, 0.52f, 0.25f, 0.28f), hair);
        cv.Paint(Ell(0.5f, 0.2f, 0.27f, 0.18f), hair);
    }
    cv.Paint(Circle(0.5f, 0.55f, 0.185f), skin);
    if (female) {
        cv.Paint(Ell(0.5f, 0.68f, 0.2f, 0.09f), hair);
    } else {
        cv.Paint(Ell(0.5f, 0.7f, 0.31f, 0.055f), {0.2f, 0.14f, 0.1f, 1});
        cv.Paint(Ell(0.5f, 0.72f, 0.17f, 0.11f), {0.25f, 0.17f, 0.12f, 1});
        if (seed % 2 == 0) cv.Paint(Ell(0.5f, 0.42f, 0.13f, 0.08f), hair);
    }
    cv.Paint(Circle(0.44f, 0.56f, 0.018f), Navy);
    cv.Paint(Circle(0.56f, 0.56f, 0.018f), Navy);
}

// Gives the x of each mast. A class not named here gets three, so PaintShip still draws an unknown
// one, with square sails and no castles.
std::vector<float> MastsOf(std::string_view cls) {
    if (cls == "sloop") return {0.5f};
    if (cls == "caravel" || cls == "fluyt" || cls == "galleass") return {0.36f, 0.64f};
    return {0.28f, 0.5f, 0.72f};
}

void PaintShip(Cv& cv, std::string_view cls, const Color& flag) {
    const bool castles = cls == "carrack" || cls == "galleon";
    const bool lateen = cls == "caravel" || cls == "galleass";
    cv.Paint(Poly({0.08f, 0.34f, 0.92f, 0.34f, 0.78f, 0.17f, 0.22f, 0.17f}), Wood);
    cv.Paint(Box(0.08f, 0.34f, 0.92f, 0.37f), {0.7f, 0.5f, 0.25f, 1});
    if (castles) {
        cv.Paint(Box(0.7f, 0.37f, 0.9f, 0.5f), Wood);
        cv.Paint(Box(0.1f, 0.37f, 0.22f, 0.45f), Wood);
    }
    const std::vector<float> masts = MastsOf(cls);
    for (size_t k = 0; k < masts.size(); ++k) {
        const float d = masts[k];
        // The mizzen of a great ship is short.
        const float e = castles && k + 1 == masts.size() ? 0.55f : 0.82f;
        // The mast ends 0.05 above e and the sail a little below it: with e = 0.82 a square sail
        // fills 0.44 to 0.78, with 0.55 only 0.44 to 0.51.
        cv.Paint(Box(d - 0.012f, 0.35f, d + 0.012f, e + 0.05f), {0.3f, 0.2f, 0.1f, 1});
        if (lateen) {
            cv.Paint(Poly({d, e + 0.04f, d, 0.42f, d + 0.2f, 0.42f}), Cream);
        } else {
            cv.Paint(Box(d - 0.13f, 0.44f, d + 0.13f, e - 0.04f), Cream);
            cv.Paint(Box(d - 0.13f, e - 0.04f, d + 0.13f, e - 0.02f), {0.8f, 0.75f, 0.6f, 1});
        }
    }
    cv.Paint(Poly({0.5f, 0.93f, 0.5f, 0.86f, 0.62f, 0.89f}), flag);
    if (cls == "galleass") {
        // Five oars reach from x = 0.2 to 0.76 at their upper ends; they come after the hull so
        // that they show over it.
        for (int k = 0; k < 5; ++k) {
            const float step = 0.14f * static_cast<float>(k);
            cv.Paint(Line(0.2f + step, 0.26f, 0.12f + step, 0.1f, 0.01f), {0.35f, 0.22f, 0.1f, 1});
        }
    }
}

void PaintCaptainTab(Cv& cv) {
    cv.Paint(Circle(0.5f, 0.6f, 0.13f), Cream);
    cv.Paint(Ell(0.5f, 0.28f, 0.24f, 0.16f), Cream);
    cv.Paint(Ell(0.5f, 0.72f, 0.2f, 0.04f), Gold);
    cv.Paint(Ell(0.5f, 0.74f, 0.11f, 0.07f), Gold);
}

void PaintFleetTab(Cv& cv) {
    cv.Paint(Poly({0.2f, 0.4f, 0.8f, 0.4f, 0.7f, 0.28f, 0.3f, 0.28f}), Cream);
    cv.Paint(Box(0.48f, 0.4f, 0.52f, 0.78f), Cream);
    cv.Paint(Poly({0.52f, 0.75f, 0.52f, 0.44f, 0.72f, 0.44f}), Gold);
    cv.Paint(Poly({0.48f, 0.72f, 0.48f, 0.46f, 0.32f, 0.46f}), Cream);
}

void PaintQuestsTab(Cv& cv) {
    cv.Paint(Box(0.3f, 0.25f, 0.7f, 0.75f), Cream);
    cv.Paint(Ell(0.5f, 0.75f, 0.2f, 0.06f), {0.8f, 0.72f, 0.5f, 1});
    cv.Paint(Ell(0.5f, 0.25f, 0.2f, 0.06f), {0.8f, 0.72f, 0.5f, 1});
    for (int k = 0; k < 3; ++k) {
        const float step = 0.12f * static_cast<float>(k);
        cv.Paint(Box(0.36f, 0.35f + step, 0.64f, 0.38f + step), Navy);
    }
    cv.Paint(Circle(0.64f, 0.3f, 0.06f), {0.8f, 0.2f, 0.2f, 1});
}

void PaintCaravansTab(Cv& cv) {
    for (int k = 0; k < 3; ++k) {
        const float a = 0.26f + 0.24f * static_cast<float>(k);
        const float b = k == 1 ? 0.5f : 0.4f;
        cv.Paint(Poly({a, b + 0.28f, a, b - 0.08f, a + 0.16f, b - 0.08f}), Cream);
        cv.Paint(Box(a - 0.02f, b - 0.16f, a + 0.18f, b - 0.1f), Gold);
    }
}

void PaintMoreTab(Cv& cv) {
    // Seven corners make a zigzag with peaks at x = 0.3, 0.5 and 0.7. The band painted next
    // overlaps its foot by 0.02, so no gap shows.
    cv.Paint(Poly({0.22f, 0.34f, 0.3f, 0.7f, 0.4f, 0.5f, 0.5f, 0.74f, 0.6f, 0.5f, 0.7f, 0.7f, 0.78f,
                   0.34f}),
             Gold);
    cv.Paint(Box(0.22f, 0.28f, 0.78f, 0.36f), Gold);
    for (int k = 0; k < 3; ++k)
        cv.Paint(Circle(0.34f + 0.16f * static_cast<float>(k), 0.2f, 0.04f), Cream);
}

}  // namespace

// A shape is a test of whether a point lies inside. It holds its numbers by value, because it is
// called after the function that made it has returned.
Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return Shapes::Disc({x, y}, {cx, cy}, r) <= 0; };
}

Shape Ell(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) { return Shapes::InEllipse({x, y}, {cx, cy}, {rx, ry}); };
}

Shape Box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x0 <= x && x <= x1 && y0 <= y && y <= y1; };
}

// Takes x and y in turn. A last number without a partner is dropped, so five numbers make two
// corners, and an empty list makes a shape that holds no point. The corners are copied because the
// list's own storage doesn't outlast the caller's expression.
Shape Poly(std::initializer_list<float> points) {
    std::vector<Vec2> corners;
    for (auto at = points.begin(); at + 1 < points.end(); at += 2)
        corners.emplace_back(at[0], at[1]);
    if (corners.empty()) return [](float, float) { return false; };
    return [corners = std::move(corners)](float x, float y) {
        return Shapes::InPolygon({x, y}, corners);
    };
}

Shape Line(float x0, float y0, float x1, float y1, float w) {
    return [=](float x, float y) { return Shapes::Stroke({x, y}, {x0, y0}, {x1, y1}, 0) <= w; };
}

// Tests four points in each pixel, at a quarter and three quarters of its width and height, and
// blends the colour by the share that falls inside, which smooths the edges.
void Cv::Paint(const Shape& shape, const Color& c) {
    constexpr float Side = N;
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            int inside = 0;
            for (const float sy : {0.0f, 0.5f})
                for (const float sx : {0.0f, 0.5f})
                    inside += shape((static_cast<float>(j) + 0.25f + sx) / Side,
                                    (static_cast<float>(i) + 0.25f + sy) / Side);
            if (inside == 0) continue;
            Color& d = px[static_cast<size_t>(i * N + j)];
            const float s = c.a * static_cast<float>(inside) / 4;
            // The stored colours are not multiplied by alpha, so the weighted sum is divided by
            // the new alpha. With s = 0.5, an empty pixel takes the colour unchanged at alpha 0.5,
            // and an opaque one becomes an even mix. A zero alpha must skip the division.
            const float o = s + (1 - s) * d.a;
            if (o <= 0) continue;
            d = {(c.r * s + d.r * d.a * (1 - s)) / o, (c.g * s + d.g * d.a * (1 - s)) / o,
                 (c.b * s + d.b * d.a * (1 - s)) / o, o};
        }
    }
}

Image Cv::Pixels() const {
    constexpr float Side = N;
    Image image(N, N);
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            Color pixel = px[static_cast<size_t>(i * N + j)];
            if (circleMask) {
                const float r = std::hypot((static_cast<float>(j) + 0.5f) / Side - 0.5f,
                                           (static_cast<float>(i) + 0.5f) / Side - 0.5f);
                // Alpha fades over the last pixel before the rim: half a pixel inside gives 0.5,
                // the rim and beyond give 0. Only the copy is changed, so px stays as painted.
                pixel.a *= Clamp01((0.5f - r) * Side);
            }
            image.Set(j, i, pixel);
        }
    }
    return image;
}

TexturePtr Cv::Done() const {
    return Texture::Create(Pixels(), {.filter = Filter::Bilinear, .mipmaps = false});
}

// A hit returns before draw, background or mask is looked at, so a caller that changes any of them
// must change the key too. A new icon is drawn within this call and draw isn't kept, which lets
// ShipIcon capture a view. The returned reference leads to the entry in tex and holds only while
// that entry stays in place.
const TexturePtr& Overview::IconBase(const std::string& key, const std::function<void(Cv&)>& draw,
                                     const Color& background, bool mask) {
    if (const TexturePtr* cached = Korvane::Find(tex, key)) return *cached;
    Cv cv;
    cv.circleMask = mask;
    cv.Paint(Circle(0.5f, 0.5f, 0.5f), background);
    draw(cv);
    return tex[key] = cv.Done();
}

// The first letter of the key keeps portraits, ships and tabs apart in one map; seed 7 with female
// set gives "p7True".
const TexturePtr& Overview::Portrait(int seed, bool female) {
    return IconBase(
        "p" + std::to_string(seed) + std::string(TrueFalse(female)),
        [=](Cv& cv) { PaintPortrait(cv, seed, female); }, PortraitGround);
}

const TexturePtr& Overview::ShipIcon(std::string_view cls, const Color& flag) {
    return IconBase(
        "s" + std::string(cls) + ToHexRgb(flag), [=](Cv& cv) { PaintShip(cv, cls, flag); },
        ShipGround);
}

const TexturePtr& Overview::TabIcon(int index, bool active) {
    using Figure = void (*)(Cv&);
    static constexpr std::array<Figure, 5> Figures = {
        PaintCaptainTab, PaintFleetTab, PaintQuestsTab, PaintCaravansTab, PaintMoreTab};
    // An index outside 0 to 4 gets the same figure as 4, but under its own key and so as a
    // separate texture.
    const Figure figure =
        index >= 0 && index < 4 ? Figures[static_cast<size_t>(index)] : PaintMoreTab;
    return IconBase(
        "t" + std::to_string(index) + std::string(TrueFalse(active)),
        [=](Cv& cv) {
            // The disc's radius of 0.45 leaves a ring of 0.05 of the background uncovered, which
            // forms the rim in the colour chosen below.
            cv.Paint(Circle(0.5f, 0.5f, 0.45f), active ? ActiveTabDisc : Navy);
            figure(cv);
        },
        active ? Gold : IdleTab);
}

}  // namespace Korvane::UiProto
