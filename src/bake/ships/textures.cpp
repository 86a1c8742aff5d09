/*
 * Paints the ship's textures from formulas, with no source pictures. ShipTextures lists the files
 * to make, each with a function that paints it when called; nothing is painted while the list is
 * built. Paint then asks a painter for the colour at every pixel. Painters multiply a base colour
 * by a shade made of noise and seam lines, and sails first mix in a device drawn from simple
 * shapes.
 */
#include "bake/ships/textures.h"

#include "core/color.h"
#include "core/format.h"
#include "core/noise.h"
#include "core/random.h"
#include "core/vector.h"

namespace Korvane::Shipwright {
namespace {

constexpr int TextureSize = 256;
constexpr int PlanksToTile = 8;

using Painter = std::function<Color(Vec2 uv)>;

Bake::Picture Paint(const Painter& painter) {
    Bake::Picture picture{TextureSize, TextureSize, 3};
    for (int row = 0; row < TextureSize; ++row) {
        for (int column = 0; column < TextureSize; ++column) {
            const Color32 color =
                ToColor32(painter((Vec2(column, row) + 0.5f) / float{TextureSize}));
            picture.bytes.insert(picture.bytes.end(), {color.r, color.g, color.b});
        }
    }
    return picture;
}

// -0.5..0.5, blended with its shifted copies so that it tiles.
float Mottle(Vec2 uv, Vec2 frequency) {
    const auto at = [&](float u, float v) {
        return FractalNoise((uv.x + u) * frequency.x, (uv.y + v) * frequency.y, 3);
    };
    // At uv.x = 0 the blend is wholly the copy shifted by 1, and at uv.x = 1 wholly the unshifted
    // one. Both read the noise at the same place, so opposite edges match even for a frequency
    // that is not whole. The same holds for uv.y.
    return Lerp(Lerp(at(1, 1), at(0, 1), uv.x), Lerp(at(1, 0), at(0, 0), uv.x), uv.y) - 0.5f;
}

// 1 on every whole `position`, falling to 0 within `width`.
float Line(float position, float width) {
    return 1 - SmoothEdge(0.4f * width, width, std::abs(position - Round(position)));
}

float Grain(Vec2 uv) {
    // Noise sixteen times finer across the planks than along them draws out into streaks.
    return 0.93f + 0.24f * Mottle(uv, {3, 48});
}

// Each plank has its own shade and its butt in its own place.
float Planks(Vec2 uv, float seamDepth) {
    const float across = uv.y * PlanksToTile;
    // Seeded by the plank's number, so all its pixels agree on butt and shade, and so do all
    // textures made with Planks. The order of the two draws below matters: swapping them would
    // change every plank.
    Random plank(FloorToInt(across));
    const float butt = plank.NextFloat();
    const float shade = plank.Range(0.88f, 1.04f);
    // Line measures to the nearest whole number, so a butt beside the tile's edge carries on at
    // the other side. Taking the larger value keeps a crossing of two seams from darkening twice.
    const float seam = Max(Line(across, 0.07f), Line(uv.x - butt, 0.007f));
    return Grain(uv) * shade * (1 - seamDepth * seam) * (1 + 0.18f * Mottle(uv, {5, 4}));
}

float Canvas(Vec2 uv) {
    // The same number as the columns of a sail's grid, so the painted seams fall on the edges of
    // its cloths.
    constexpr int cloths = 10;
    return (0.97f + 0.1f * Mottle(uv, {14, 4})) * (1 - 0.1f * Line(uv.x * cloths, 0.06f));
}

float Carving(Vec2 uv) {
    return 0.93f + 0.3f * Mottle(uv, {24, 10});
}

// Devices for sails. Each tells how far inside it a point is, negative outside; the point runs
// from -1 to 1 with y up.
float Disc(Vec2 point, Vec2 center, float radius) {
    // With such distances Max joins two shapes, Min keeps what they share, and a minus sign turns
    // one inside out. The devices below are put together this way.
    return radius - Distance(point, center);
}

float Stroke(Vec2 point, Vec2 from, Vec2 to, float radius) {
    return Disc(point, ClosestOnSegment(point, from, to), radius);
}

float FlaredCross(Vec2 point) {
    // Folding by size and sign lets one arm stand for all four. Its half width grows from 0.06 at
    // the centre to about 0.25 at the end, 0.62 out.
    const float along = Max(std::abs(point.x), std::abs(point.y));
    const float across = Min(std::abs(point.x), std::abs(point.y));
    return Min(0.62f - along, 0.06f + 0.5f * along * along - across);
}

float SkullAndBones(Vec2 point) {
    // The left half mirrors the right, so one eye and two half bones are enough.
    point.x = std::abs(point.x);
    const float skull =
        Max(Disc(point, {0, 0.28f}, 0.3f), Stroke(point, {0, 0.1f}, {0.05f, -0.02f}, 0.12f));
    const float hollows = Max(Disc(point, {0.12f, 0.24f}, 0.08f), Disc(point, {0, 0.08f}, 0.035f));
    const float bones = Max(Stroke(point, {0, -0.38f}, {0.46f, -0.2f}, 0.05f),
                            Stroke(point, {0, -0.38f}, {0.46f, -0.56f}, 0.05f));
    // The hollows are cut from the skull before the bones are joined on, so they cannot cut the
    // bones.
    return Max(Min(skull, -hollows), bones);
}

float Mildew(Vec2 point) {
    // Patches of noise above a threshold that rises from 0.49 at the foot to 0.63 at the head, so
    // the growth is thickest low down. The lower frequency in y stretches it into upright streaks.
    return FractalNoise(4 * point.x + 9, 1.5f * point.y, 4) - 0.56f - 0.07f * point.y;
}

float Sunburst(Vec2 point) {
    // Goes from 0.5 to 0 and back sixteen times round the circle. The rays therefore reach from
    // 0.3 to 0.66, and a bare ring from 0.22 to 0.27 parts them from the disc.
    const float ray = std::abs(Fraction(HeadingOf(point) * 16 / 360) - 0.5f);
    return Max(Disc(point, {}, 0.22f),
               Min(-Disc(point, {}, 0.27f), Disc(point, {}, 0.3f + 0.72f * ray)));
}

float CrescentAndStar(Vec2 point) {
    // A disc with a smaller one cut out, set 0.16 to the right. On the middle line this leaves
    // cloth from -0.60 to -0.35 on the left and nothing on the right, where the star stands.
    const float crescent = Min(Disc(point, {-0.08f, 0}, 0.52f), -Disc(point, {0.08f, 0}, 0.43f));
    const Vec2 star = point - Vec2(0.28f, 0);
    const float tip = std::abs(Fraction(HeadingOf(star) * 5 / 360) - 0.5f);
    // Five tips, 0.21 from the star's centre, with notches at 0.08.
    return Max(crescent, Disc(star, {}, 0.08f + 0.26f * tip));
}

// The colours and device of one paint scheme. The id becomes part of three file names, so changing
// it renames the files.
struct Skin {
    const char* id;
    Color hull;
    Color stripe;
    Color trim;
    Color cloth;
    Color device;
    float (*shape)(Vec2);
};

constexpr Skin Skins[] = {
    {"royal_armada", Color::Hex(0x213a6b), Color::Hex(0xc9a23e), Color::Hex(0xe3bd52),
     Color::Hex(0xece6d6), Color::Hex(0xa82222), FlaredCross},
    {"black_corsair", Color::Hex(0x26242a), Color::Hex(0x6e1818), Color::Hex(0x9a9ca3),
     Color::Hex(0x232227), Color::Hex(0xdcd8cc), SkullAndBones},
    {"flying_dutchman", Color::Hex(0x35504a), Color::Hex(0x23342f), Color::Hex(0x6fb39c),
     Color::Hex(0x9db8ac), Color::Hex(0x5c7d72), Mildew},
    {"venetian_admiral", Color::Hex(0x7a1c22), Color::Hex(0xd0a43c), Color::Hex(0xebc458),
     Color::Hex(0x96222a), Color::Hex(0xe6bb4e), Sunburst},
    {"ottoman_sultan", Color::Hex(0x1d5438), Color::Hex(0xa3282a), Color::Hex(0xdcb650),
     Color::Hex(0x1f6a45), Color::Hex(0xf0e2b0), CrescentAndStar},
};

Color SkinHull(const Skin& skin, Vec2 uv) {
    // One plank in eight carries the stripe, so the band comes back with each repeat of the
    // texture.
    const bool striped = FloorToInt(uv.y * PlanksToTile) == 0;
    return (striped ? skin.stripe : skin.hull).Shaded(Planks(uv, 0.4f));
}

Color SkinTrim(const Skin& skin, Vec2 uv) {
    return skin.trim.Shaded(Carving(uv));
}

// On a sail v runs down from the head.
Color SkinSail(const Skin& skin, Vec2 uv) {
    const Vec2 point(2 * uv.x - 1, 1 - 2 * uv.y);
    // Positive in a border about nine pixels wide, which is painted in the device's colour.
    const float hem = Max(std::abs(point.x), std::abs(point.y)) - 0.93f;
    // The blend spans 0.012, about one and a half pixels, which smooths the outline.
    const float painted = SmoothEdge(-0.006f, 0.006f, Max(skin.shape(point), hem));
    return Lerp(skin.cloth, skin.device, painted).Shaded(Canvas(uv));
}

}  // namespace

std::vector<TextureOrder> ShipTextures() {
    std::vector<TextureOrder> orders;
    const auto order = [&](std::string name, Painter painter) {
        // The painter is copied into the order, because this one is gone by the time the order is
        // carried out.
        orders.push_back({"ShipTex/" + name + ".png", [painter] { return Paint(painter); }});
    };

    // These names match RoleNames in ship.h. The shades go onto plain white, which leaves the
    // colour to the game.
    const std::pair<const char*, float (*)(Vec2)> roles[] = {
        {"hull_lo", [](Vec2 uv) { return Planks(uv, 0.25f); }},
        {"hull", [](Vec2 uv) { return Planks(uv, 0.45f); }},
        {"deck", [](Vec2 uv) { return Planks(uv, 0.38f); }},
        {"trim", Carving},
        {"mast", Grain},
        {"sail", Canvas},
        {"flag",
         [](Vec2 uv) {
             return 0.88f + 0.16f * Mottle(uv, {9, 9});
         }},
    };
    for (const auto& [role, shade] : roles) {
        order(Format("tex_{0}", role),
              [shade = shade](Vec2 uv) { return Colors::White.Shaded(shade(uv)); });
    }
    for (const Skin& skin : Skins) {
        // Each bound painter holds its own copy of the skin and waits only for the uv.
        order(Format("Skins/{0}_hull", skin.id), std::bind_front(SkinHull, skin));
        order(Format("Skins/{0}_trim", skin.id), std::bind_front(SkinTrim, skin));
        order(Format("Skins/{0}_sail", skin.id), std::bind_front(SkinSail, skin));
    }
    return orders;
}

}  // namespace Korvane::Shipwright
