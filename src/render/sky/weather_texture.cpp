/*
 * Keeps a window of cells, taken from the server's grid or made up from a test preset, and uploads
 * it as a texture for the shaders. A new server grid becomes the target, and `Morph` eases the
 * shown cells towards it over the following frames; a preset is shown at once. `presetShown` and
 * `gridVersion` tell which source is in place, and taking up either resets the other, so that a
 * switch always refills the window. Placing comes last, since it needs the window's final origin
 * and size.
 */
#include "render/sky/weather_texture.h"

#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "map/seam.h"
#include "model/weather_net.h"
#include "render/sky/cloud_noise.h"
#include "render/sky/viewpoint.h"
#include "render/sky/weather_view.h"

#include <algorithm>

namespace Korvane::WeatherView {
namespace {

using WeatherGrid::CellBytes;
using WeatherGrid::Columns;

constexpr Vec2 CellSize{WeatherGrid::CellWidth, WeatherGrid::CellHeight};
constexpr int LongestSide = 256;
// Odd, so that the viewer's cell has 11 others on either side.
constexpr int PresetSide = 23;
// One step of a channel of eight bits.
constexpr float OneLevel = 1.0f / 255;

// The short way round the world.
Vec2i CellsBetween(Vec2i from, Vec2i to) {
    // If there were 100 columns, going from 98 to 3 would give 5, and from 3 to 98 would give 95,
    // over half, and so -5. Rows do not wrap.
    const int east = FloorMod(to.x - from.x, Columns);
    return {east > Columns / 2 ? east - Columns : east, to.y - from.y};
}

// The hash goes by the world's cell, so a cell looks the same wherever the window lies.
// Precipitation is scaled and not shifted, which keeps a dry preset dry.
Vec4 PresetCell(const Layers& layers, int column, int row) {
    const float first = Hash(column, row) - 0.5f;
    const float second = Hash(column + 917, row + 31) - 0.5f;
    return glm::clamp(Vec4(layers.low + first * 0.45f, layers.mid + second * 0.4f,
                           layers.high + first * 0.3f, layers.precipitation * (1 + first * 0.6f)),
                      0.0f, 1.0f);
}

}  // namespace

Vec2 WeatherTexture::Size() const {
    return Vec2(cells) * CellSize;
}

void WeatherTexture::Update(Vec2 viewer, float seconds) {
    if (const std::optional<Layers> layers = TestLayers(Test)) {
        ShowPreset(*layers, {WeatherGrid::ColumnOf(viewer.x), WeatherGrid::RowOf(viewer.y)});
    } else {
        // An empty version differs from any number, so the first update, and the first after a
        // preset, takes the grid.
        if (gridVersion != WeatherNet::GridVer) TakeGrid();
        if (morphing) Morph(seconds);
    }
    if (!shown.empty()) Place(viewer);
}

void WeatherTexture::TakeGrid() {
    const Vec2i size(WeatherNet::GridW, WeatherNet::GridH);
    const std::string_view grid = WeatherNet::Grid;
    // Noted before the grid is checked, so an unusable one is not tried again until the version
    // changes.
    gridVersion = WeatherNet::GridVer;
    morphing = Min(size.x, size.y) >= 1 && Max(size.x, size.y) <= LongestSide &&
               Count(grid) >= size.x * size.y * CellBytes;
    // With nothing shown, `MoveWindow` starts at the targets instead of easing from a preset or an
    // unusable grid.
    if (std::exchange(presetShown, 0) != 0 || !morphing) shown.clear();
    hasCloud = false;
    if (!morphing) return;

    target.clear();
    for (int i = 0; i < size.x * size.y; ++i) {
        const auto cell = WeatherGrid::Cell::Decode(grid.substr(i * CellBytes));
        target.emplace_back(cell.low, cell.mid, cell.high, cell.precipitation);
    }
    MoveWindow({WeatherNet::GridI0, WeatherNet::GridJ0}, size);
}

// Cells that stay in the window keep what they show; those that enter it start at their targets.
void WeatherTexture::MoveWindow(Vec2i newOrigin, Vec2i newCells) {
    const std::vector<Vec4> before = std::exchange(shown, target);
    const Vec2i shift = CellsBetween(std::exchange(origin, newOrigin), newOrigin);
    // A window of another size cannot be matched cell by cell, so it too starts at the targets.
    if (std::exchange(cells, newCells) != newCells || before.empty()) return;

    // If a window 10 wide moves 2 columns east, columns 0 to 7 take what columns 2 to 9 showed,
    // and 8 and 9 keep their targets. A move past the whole width copies nothing.
    for (int row = Max(0, -shift.y); row < Min(cells.y, cells.y - shift.y); ++row) {
        for (int column = Max(0, -shift.x); column < Min(cells.x, cells.x - shift.x); ++column) {
            shown[row * cells.x + column] = before[(row + shift.y) * cells.x + column + shift.x];
        }
    }
}

void WeatherTexture::ShowPreset(const Layers& layers, Vec2i viewerCell) {
    const Vec2i first(FloorMod(viewerCell.x - PresetSide / 2, Columns),
                      viewerCell.y - PresetSide / 2);
    const Vec2i moved = glm::abs(CellsBetween(origin, first));
    // A step of one cell is let pass, so a viewer going to and fro over a cell's edge does not
    // cause a rebuild each time.
    if (presetShown == Test && moved.x <= 1 && moved.y <= 1) return;

    presetShown = Test;
    gridVersion.reset();
    origin = first;
    cells = Vec2i(PresetSide);
    shown.clear();
    for (int row = 0; row < PresetSide; ++row) {
        for (int column = 0; column < PresetSide; ++column) {
            shown.push_back(PresetCell(layers, (first.x + column) % Columns, first.y + row));
        }
    }
    // Must precede the test below, because it sets `hasCloud` by a lower bound of its own.
    Upload();
    // A preset's faintest haze is not cloud enough to cast shadows.
    hasCloud =
        std::ranges::any_of(shown, [](Vec4 cell) { return cell.x + cell.y + cell.z > 0.02f; });
}

// Needs `target` to match `shown` cell for cell, which `MoveWindow` ensures. If `CloudMorphSec` is
// 10, a tenth of a second takes a channel from 0 towards 1 by a steady 0.006 and then 2.5% of the
// rest, to about 0.03.
void WeatherTexture::Morph(float seconds) {
    const float elapsed = seconds / Max(CloudMorphSec, 0.5f);
    const float step = 0.6f * elapsed;
    const float easing = 1 - std::exp(-elapsed / 0.4f);
    morphing = false;
    for (size_t i = 0; i < shown.size(); ++i) {
        for (int channel = 0; channel < 4; ++channel) {
            const float goal = target[i][channel];
            const float value = Lerp(MoveTowards(shown[i][channel], goal, step), goal, easing);
            // Half a level is too little to see, so the value snaps to its goal. Once every
            // channel has arrived, the uploads stop.
            const bool arrived = std::abs(value - goal) <= OneLevel / 2;
            shown[i][channel] = arrived ? goal : value;
            morphing |= !arrived;
        }
    }
    Upload();
}

void WeatherTexture::Upload() {
    Image image(cells.x, cells.y);
    hasCloud = false;
    // Cells run row by row: in a window 23 wide, cell 25 is column 2 of row 1.
    for (int i = 0; i < Count(shown); ++i) {
        const Vec4 cell = shown[i];
        image.Set(i % cells.x, i / cells.x, {cell.x, cell.y, cell.z, cell.w});
        hasCloud |= cell.x + cell.y + cell.z > OneLevel;
    }
    // The texture object is kept, so the global has to be set only once.
    if (texture) return texture->Upload(std::move(image));
    texture = Texture::Create(std::move(image));
    texture->name = "WxGrid";
    ShaderGlobals().Set("_WxTex", texture);
}

void WeatherTexture::Place(Vec2 viewer) {
    const Vec2 half = Size() / 2.0f;
    // The copy is chosen by the window's centre; its corner could be nearest on the wrong side of
    // the seam.
    corner = CopyNear(viewer, Vec2(origin) * CellSize + half) - half;
    // With the inverse size a shader can turn a place into 0 to 1 across the grid: (place -
    // corner) * inverse.
    ShaderGlobals().Set("_WxTexP", Vec4(corner, 1.0f / Size()));
}

}  // namespace Korvane::WeatherView
