// The effects' texture, made from value noise once a run: four cells of 128 pixels for the smoke
// puff, the flame tongue, the splinter and the water spray.
#include "battle/film/battle_fx.h"

#include "core/maths.h"
#include "engine/assets/image.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Korvane::Battle::Director {
namespace {

constexpr int Cell = 128;
constexpr int Side = 2 * Cell;
// Texels beyond the last with any opacity that a cell's quad still covers: bilinear filtering
// reaches one, and the driver rounds its weights.
constexpr float ReachMargin = 2;

// Hashes a lattice point to a value from 0 up to but not including 1. The unsigned products are
// meant to wrap, and the result has 24 bits, which a float holds exactly.
float H(int ix, int iy, int s) {
    uint32_t w = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u +
                 static_cast<uint32_t>(s) * 1274126177u;
    w ^= w >> 13;
    w *= 1274126177u;
    return static_cast<float>((w & 0xFFFFFFu) ^ (w >> 16)) / 16777216.0f;
}

float VN(float x, float y, int s) {
    // floor, not a cast, so negative coordinates work: -0.3 lies in cell -1 at 0.7, where a cast
    // would fold it into cell 0.
    const float fx0 = std::floor(x);
    const float fy0 = std::floor(y);
    const int ix = static_cast<int>(fx0);
    const int iy = static_cast<int>(fy0);
    const float fx = x - fx0;
    const float fy = y - fy0;
    const float sx = Smooth01(fx);
    const float sy = Smooth01(fy);
    const float a = LerpUnclamped(H(ix, iy, s), H(ix + 1, iy, s), sx);
    const float b = LerpUnclamped(H(ix, iy + 1, s), H(ix + 1, iy + 1, s), sx);
    return LerpUnclamped(a, b, sy);
}

float FB(float x, float y, int s, int oct) {
    float sum = 0;
    float weights = 0;
    float f = 1;
    float w = 0.5f;
    for (int i = 0; i < oct; ++i) {
        sum += w * VN(x * f, y * f, s + 17 * i);
        weights += w;
        f *= 2.03f;
        w *= 0.5f;
    }
    return sum / weights;
}

float FBI(float x, float y, int s, int oct) {
    float sum = 0;
    float weights = 0;
    float w = 0.5f;
    for (int i = 0; i < oct; ++i) {
        sum += w * VN(x, y, s + 31 * i);
        weights += w;
        w *= 0.5f;
        // 0.8 and 0.6 turn the plane by about 37 degrees between octaves, which hides the grid's
        // direction. Both new coordinates need the old x and y, so neither may be stored before
        // the other is computed.
        const float nx = (0.8f * x - 0.6f * y) * 2.02f + 7.31f;
        const float ny = (0.6f * x + 0.8f * y) * 2.02f + 3.17f;
        x = nx;
        y = ny;
    }
    return sum / weights;
}

// The edges may come in falling order, which turns the ramp round: SS(1, 0.78, rho) fades out
// towards the rim. Edges that meet return 0 rather than divide by nothing, as happens at the tip
// of the flame, where the width is 0.
float SS(float e0, float e1, float x) {
    if (std::abs(e1 - e0) < 1e-5f) return 0;
    return Smooth01((x - e0) / (e1 - e0));
}

// The default is white with no opacity, so filtering across a shape's edge does not pull in black.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 0;
};

Rgba Smoke(float u, float v, float rho) {
    if (BattleFx::SmokePuffV2) {
        const float g = std::exp(-rho * rho / 0.2592f);
        // p and q are the same noise a small step apart. Their difference is a slope, which shades
        // the puff as if light fell on it from one side.
        const float p = FBI(2.1f * u + 13.7f, 2.1f * v + 29.3f, 21, 5);
        const float q = FBI(2.1f * (u + 0.07f) + 13.7f, 2.1f * (v + 0.09f) + 29.3f, 21, 5);
        const float body =
            Smooth01(2 * (g * (0.62f + 0.76f * p) + std::sqrt(g) * 0.22f * (p - 0.5f) - 0.16f));
        const float alpha = body * SS(1, 0.78f, rho);
        const float grey = std::clamp(0.84f + 3.2f * (p - q) + 0.08f * v + 0.06f * g, 0.62f, 1.0f);
        return {grey, grey, grey, alpha};
    }
    const float a = FB(1.6f * u + 3, 1.6f * v + 7, 1, 3);
    const float b = FB(1.6f * u + 11, 1.6f * v + 2, 2, 3);
    // The older puff bends its coordinates with two other noises before sampling, which curls its
    // outline.
    const float wu = u + 0.7f * (a - 0.5f);
    const float wv = v + 0.7f * (b - 0.5f);
    const float l = FB(2.2f * wu + 5, 2.2f * wv + 5, 3, 4);
    const float n = FB(2.2f * (wu + 0.14f) + 5, 2.2f * (wv + 0.14f) + 5, 3, 4);
    const float alpha =
        Smooth01((0.85f * rho + 0.85f * (0.5f - l) - 0.78f) / -0.62f) * SS(1, 0.8f, rho);
    const float grey = std::clamp(0.86f + 5.5f * (l - n) + 0.1f * v - 0.06f * u, 0.58f, 1.0f);
    return {grey, grey, grey, alpha};
}

Rgba Flame(float u, float v) {
    const float f = (v + 0.92f) / 1.84f;
    // Needed before the powers below: a negative base with a fractional exponent gives NaN.
    if (f < 0 || f > 1) return {};
    const float w0 = 0.7f * std::pow(1 - std::pow(f, 1.7f), 0.8f) * std::sqrt(Smooth01(f / 0.22f));
    const float top = Smooth01((f - 1) / -0.07f);
    const float sway = FB(3.5f * f + 9, 4.1f, 5, 3);
    const float w = (0.78f + 0.44f * FB(6 * f + 3, 3 * u + 8, 6, 3)) * w0;
    // The sway is multiplied by f, so the foot of the tongue stays put while the tip wanders.
    const float d = std::abs(u - 0.6f * f * (sway - 0.5f));
    const float alpha = SS(w, 0.2f * w, d) * top;
    const float hot = (1 - 0.6f * f) * alpha * alpha;
    return {1, 0.78f + 0.22f * hot, 0.5f + 0.5f * hot, alpha};
}

Rgba Splinter(float u, float v) {
    const float s = (u + 1) / 2;
    const float bend = 0.05f * std::sin(5 * s);
    const float hw = std::pow(Clamp01(1 - s), 0.75f) * 0.26f * (0.78f + 0.44f * VN(9 * s, 3, 12));
    const float core = SS(hw, 0.45f * hw, std::abs(v - bend));
    const float alpha = core * Smooth01((s - 0.03f) / 0.07f) * Smooth01((s - 1) / -0.07f);
    // The bend line splits the splinter into a lit side and one at 0.62 of that brightness.
    const float shade = Clamp01((0.74f + 0.26f * FB(9 * u, 2 * v, 13, 2)) * (bend < v ? 1 : 0.62f));
    return {shade, shade, shade, alpha};
}

Rgba Spray(float u, float v, float rho) {
    const float theta = std::atan2(v, u);
    // Sampling the noise round a circle makes the outline close on itself; using theta directly
    // would leave a seam where it jumps from pi to -pi.
    const float px = 5 + 2.4f * std::cos(theta);
    const float py = 5 + 2.4f * std::sin(theta);
    const float j =
        0.5f + 0.28f * VN(px, py, 9) + 0.14f * std::abs(std::sin(5 * theta + 3 * VN(px, py, 14)));
    const float k = FB(3 * u + 2, 3 * v + 2, 10, 3);
    const float body = SS(j, 0.5f * j, rho) * Clamp01(0.45f + 0.9f * k);
    float alpha = body;
    if (rho > 0.9f * j) {
        const float drops = 0.85f * Smooth01((VN(9 * u + 2, 9 * v + 2, 11) - 0.78f) / 0.15f) *
                            Smooth01((rho - 1) / -0.28f);
        alpha = std::max(body, drops);
    }
    const float c = 0.86f + 0.14f * k;
    return {Clamp01(0.94f * c), Clamp01(0.98f * c), 1, alpha};
}

}  // namespace

Image BattleFx::AtlasImage() {
    Image image(Side, Side);
    // Rounds down to whole 255ths, so an opacity under 1/255 becomes a true 0 here and CellReach
    // does not count that texel.
    const auto byte = [](float x) { return std::floor(Clamp01(x) * 255) / 255; };
    for (int row = 0; row < Side; ++row) {
        for (int col = 0; col < Side; ++col) {
            const int cell = (col / Cell) + 2 * (row / Cell);
            const float u = 2 * ((col % Cell) + 0.5f) / Cell - 1;
            const float v = 2 * ((row % Cell) + 0.5f) / Cell - 1;
            const float rho = std::sqrt(u * u + v * v);
            const Rgba p = cell == 0   ? Smoke(u, v, rho)
                           : cell == 1 ? Flame(u, v)
                           : cell == 2 ? Splinter(u, v)
                                       : Spray(u, v, rho);
            image.Set(col, row, Color(byte(p.r), byte(p.g), byte(p.b), byte(p.a)));
        }
    }
    return image;
}

// Finds, for each cell, how far from its middle anything visible lies, as a fraction of the cell.
// The atlas must be square, two cells by two. If the farthest visible column is 120 of 128, that
// is 0.441, and the margin makes it 0.457; the cap of 0.5 keeps a quad out of the neighbouring
// cells.
std::array<Vec2, 4> BattleFx::CellReach(const Image& atlas) {
    const int cell = atlas.width / 2;
    std::array<Vec2, 4> reach{};
    for (int row = 0; row < atlas.height; ++row) {
        for (int col = 0; col < atlas.width; ++col) {
            if (atlas.At(col, row).a <= 0) continue;
            Vec2& far = reach[col / cell + 2 * (row / cell)];
            const Vec2 fromMiddle((col % cell + 0.5f) / cell - 0.5f,
                                  (row % cell + 0.5f) / cell - 0.5f);
            far = glm::max(far, glm::abs(fromMiddle));
        }
    }
    for (Vec2& far : reach)
        far = glm::min(far + ReachMargin / cell, Vec2(0.5f));
    return reach;
}

TexturePtr BattleFx::BuildAtlas() {
    Image image = AtlasImage();
    // Must come before the image is moved into the texture, which leaves nothing here to measure.
    cellReach = CellReach(image);
    TexturePtr texture = Texture::Create(
        std::move(image), {.filter = Filter::Bilinear, .wrapU = Wrap::Clamp, .wrapV = Wrap::Clamp});
    if (texture) texture->name = "FxAtlasV5";
    return texture;
}

}  // namespace Korvane::Battle::Director
