/*
 * Supplies the texture of each street surface and keeps it for the run. Tex looks in its cache,
 * then asks for a packaged picture, and failing that has MakeProc paint a tile, pixel by pixel,
 * through Recipe, which hands each surface's constants to Cells or Earth. Both rest on Hash and
 * VNoise and wrap their lattice coordinates, so the tile's opposite edges fit. The cache is filled
 * without a lock, so calls to Tex have to come one at a time.
 */
#include "render/towns/street_textures.h"

#include "core/maths.h"
#include "engine/render/texture.h"

#include <cmath>
#include <string>

namespace Korvane::StreetCfg {
namespace {

struct Rgb {
    float r, g, b;
};

// Stones of a jittered grid: the nearest feature point picks the stone and its shade, the gap to
// the second nearest draws the joint.
Rgb Cells(float fx, float fy, int cells, int seed, Rgb base, float vary, float joint,
          float mortar) {
    const float px = fx * cells, py = fy * cells;
    const int cx = static_cast<int>(std::floor(px)), cy = static_cast<int>(std::floor(py));
    // 9 is larger than any distance within the three by three cells searched, so the first points
    // met always replace it.
    float f1 = 9, f2 = 9;
    int nearX = 0, nearY = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // Only the hash uses the wrapped cell; the point itself stays at cx + dx. Cell -1 thus
            // takes the last cell's stone but is measured just beyond the edge, which lets stones
            // run across the seam.
            const int rx = FloorMod(cx + dx, cells), ry = FloorMod(cy + dy, cells);
            const float fpx = cx + dx + 0.15f + 0.7f * Hash(rx, ry, seed);
            const float fpy = cy + dy + 0.15f + 0.7f * Hash(ry, rx, seed + 7);
            const float d = std::hypot(px - fpx, py - fpy);
            if (d < f1) {
                f2 = f1;
                f1 = d;
                nearX = rx;
                nearY = ry;
            } else if (d < f2) {
                f2 = d;
            }
        }
    }
    const float e = Clamp01(f2 - f1);
    const float s = 3 * e * e - 2 * e * e * e;
    // Mortar fills the gap where the two nearest points lie within `joint` of each other; the
    // stone shows its full colour beyond it. Scaled by `joint` instead, the edge could never pass
    // it: a cobble would stay at 0.43 of its colour at most, beside mortar at 0.35, and the street
    // would read as one flat grey.
    const float edge = Clamp01(s / joint);
    // For cobbles a gap of 0.1 gives s = 0.028 and edge = 0.23, so the pixel keeps about 0.50 of
    // its colour; from a gap of about 0.22 on, edge is 1.
    const float m = mortar + (1 - mortar) * edge;
    const float k = (1 + vary * (2 * Hash(nearX, nearY, seed + 3) - 1)) * m *
                    (0.93f + 0.14f * VNoise(fx, fy, 16, seed + 11));
    return {base.r * k, base.g * k, base.b * k};
}

Rgb Earth(float fx, float fy, int x, int y, Rgb a, Rgb b, int seed) {
    const float t = Clamp01(0.55f * VNoise(fx, fy, 8, seed) + 0.45f * VNoise(fx, fy, 24, seed + 5));
    const Rgb c{LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t)};
    const float v = Hash(x, y, seed + 9);
    // One hash per pixel scatters the grains: about 15 in 1000 come out darker and 10 in 1000
    // lighter.
    const float k = v > 0.985f ? 0.72f : v < 0.01f ? 1.18f : 1;
    return {c.r * k, c.g * k, c.b * k};
}

Rgb Recipe(StreetSurf surface, float fx, float fy, int x, int y) {
    switch (surface) {
        case StreetSurf::Cobbles:
            return Cells(fx, fy, 9, 1, {0.55f, 0.51f, 0.46f}, 0.16f, 0.12f, 0.35f);
        case StreetSurf::Flagstone:
            return Cells(fx, fy, 4, 2, {0.72f, 0.69f, 0.63f}, 0.07f, 0.06f, 0.55f);
        case StreetSurf::QuayStone:
            return Cells(fx, fy, 6, 3, {0.64f, 0.64f, 0.62f}, 0.08f, 0.08f, 0.5f);
        case StreetSurf::PackedEarth:
            return Earth(fx, fy, x, y, {0.5f, 0.42f, 0.30f}, {0.6f, 0.51f, 0.38f}, 4);
        case StreetSurf::DirtPath:
            return Earth(fx, fy, x, y, {0.42f, 0.34f, 0.24f}, {0.51f, 0.42f, 0.30f}, 5);
        default: return Earth(fx, fy, x, y, {0.83f, 0.75f, 0.55f}, {0.91f, 0.84f, 0.64f}, 6);
    }
}

// The clamp is needed, as a light grain of sand can reach 0.91 times 1.18, about 1.07.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::nearbyint(Clamp01(v) * 255));  // ties to even
}

// Streets are seen at a slant from the water.
constexpr Sampling StreetTiling{Filter::Trilinear, Wrap::Repeat, Wrap::Repeat, true, false, 4};

std::size_t Index(StreetSurf surface) {
    // A negative value turns into a huge unsigned one, so it too ends at the last name, sand, as
    // in Recipe.
    const auto i = static_cast<std::size_t>(surface);
    return i < TexName.size() ? i : TexName.size() - 1;
}

}  // namespace

float Hash(std::int32_t x, std::int32_t y, std::int32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u ^
                      static_cast<std::uint32_t>(y) * 668265263u ^
                      static_cast<std::uint32_t>(seed) * 1442695041u;
    h ^= h >> 13;
    h *= 1274126177u;
    // The masked part has 24 bits and the shifted one 16, so the result stays below 16777216,
    // which a float holds exactly: the quotient can be 0 but never reaches 1.
    return static_cast<float>((h & 0xFFFFFFu) ^ (h >> 16)) / 16777216.0f;
}

float VNoise(float fx, float fy, int cells, int seed) {
    const float x = cells * fx, y = cells * fy;
    const float ix = std::floor(x), iy = std::floor(y);
    const float sx = Smooth01(x - ix), sy = Smooth01(y - iy);
    // The neighbour wraps as well: with 8 cells and fx = 0.99, x is 7.92 and the blend runs from
    // cell 7 to cell 0.
    const int x0 = FloorMod(static_cast<int>(ix), cells), x1 = (x0 + 1) % cells;
    const int y0 = FloorMod(static_cast<int>(iy), cells), y1 = (y0 + 1) % cells;
    return LerpUnclamped(LerpUnclamped(Hash(x0, y0, seed), Hash(x1, y0, seed), sx),
                         LerpUnclamped(Hash(x0, y1, seed), Hash(x1, y1, seed), sx), sy);
}

Image MakeProc(StreetSurf surface) {
    Image tile(TexSide, TexSide);
    for (int j = 0; j < TexSide; ++j) {
        for (int i = 0; i < TexSide; ++i) {
            const Rgb c = Recipe(surface, (i + 0.5f) / TexSide, (j + 0.5f) / TexSide, i, j);
            std::uint8_t* p = tile.Pixel(i, j);
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = 255;
        }
    }
    return tile;
}

TexturePtr Tex(StreetSurf surface) {
    static std::array<TexturePtr, 6> texCache;
    // A reference into the cache, so the assignments below fill it for later calls.
    TexturePtr& texture = texCache[Index(surface)];
    if (texture) return texture;
    const std::string name(TexName[Index(surface)]);
    texture = Texture::Load("Terrain/" + name, StreetTiling, Resources::Need::Optional);
    if (!texture) {
        texture = Texture::Create(MakeProc(surface), StreetTiling);
        texture->name = "proc_" + name;
    } else {
        texture->SetSampling(StreetTiling);
    }
    return texture;
}

}  // namespace Korvane::StreetCfg
