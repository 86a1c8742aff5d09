/*
 * Paints a vertical gradient once, one pixel wide, and stretches it over the screen at each draw.
 */
#include "ui/kit/sky_sea.h"

#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "ui/kit/canvas.h"

namespace Korvane {
namespace {

constexpr float Horizon = 0.46f;  // from the top
constexpr Color Zenith{0.2f, 0.42f, 0.7f};
constexpr Color Haze{0.8f, 0.86f, 0.9f};
constexpr Color FarSea{0.16f, 0.36f, 0.5f};
constexpr Color NearSea{0.03f, 0.1f, 0.2f};

Color ColorAt(Vec2 p) {
    // The canvas has y upwards, while the horizon is measured from the top.
    const float down = 1 - p.y;
    const Color color = down < Horizon
                            ? Lerp(Zenith, Haze, std::pow(down / Horizon, 2.2f))
                            : Lerp(FarSea, NearSea, std::pow(InverseLerp(Horizon, 1, down), 0.7f));
    // A thin strip on both sides of the horizon is mixed half with haze, softening the seam
    // between sky and sea.
    return std::abs(down - Horizon) < 0.006f ? Lerp(color, Haze, 0.5f) : color;
}

const TexturePtr& SkySea() {
    static const TexturePtr gradient = Texture::Create(Canvas::Unit(1, 256).Paint(ColorAt, 1));
    return gradient;
}

}  // namespace

void DrawSkySea() {
    Gui::Picture(Screen::Bounds(), SkySea());
}

}  // namespace Korvane
