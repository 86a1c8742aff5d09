/*
 * Keeps one texture of the whole world and paints it through the globe shader or as a flat window.
 * MapTex drives the loading: it starts the background read, hands out a plain sea while that runs,
 * then builds the lasting texture from the packaged chart or, failing that, from the navigation
 * grid. The task and the texture are shared by all the maps, and both ways of painting get their
 * picture from MapTex.
 */
#include "ui/game/sea/map_picture.h"

#include "core/log.h"
#include "core/tasks.h"
#include "engine/gui/paint.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "map/fleets/fog.h"
#include "navigation/chart.h"
#include "simulation/core/world_sim.h"
#include "ui/game/palette.h"
#include "ui/game/view_state.h"

#include <array>

namespace Korvane::GameUI {
namespace {

// Repeating sideways lets the flat window run over the world's east or west edge, where its uv
// leaves the range 0 to 1.
constexpr Sampling RoundTheWorld{.wrapU = Wrap::Repeat, .sixteenBits = true};
// By CellClass.
constexpr std::array CellColors{OpenSeaColor, Color::Hex(0x2c6aa0), Color::Hex(0x589246),
                                Color::Hex(0xe1eef5)};

Task<std::optional<Image>> loading;
TexturePtr mapTex;

// Runs in the task pool and only reads and decodes; the texture itself is made later, in MapTex.
std::optional<Image> LoadBathyMap() {
    const auto file = Resources::Read("Maps/world_map_bathy", Resources::Need::Optional);
    std::optional<Image> chart = file ? Image::Decode(*file) : std::nullopt;
    if (!chart) Log::Warn("[Bathy] Maps/world_map_bathy not found: the procedural map is used");
    return chart;
}

// The chart has half the grid's size each way, so one pixel stands for a block of 2 by 2 cells and
// takes the class found at its middle.
Image MakeProceduralMap(const WorldMap& grid) {
    Image chart(WorldMap::GridW / 2, WorldMap::GridH / 2);
    const Vec2 pixel = WorldSize / Vec2(chart.width, chart.height);
    for (int row = 0; row < chart.height; ++row) {
        for (int column = 0; column < chart.width; ++column) {
            const CellClass cell =
                grid.ClassOf(WorldMap::CellAt((Vec2(column, row) + 0.5f) * pixel));
            // Classes past Impassable share its colour, which keeps the index within the table.
            chart.Set(column, row, CellColors[static_cast<int>(Min(cell, CellClass::Impassable))]);
        }
    }
    return chart;
}

const TexturePtr& OpenSea() {
    static const TexturePtr sea = [] {
        Image pixel(1, 1);
        pixel.Fill(CellColors.front());
        return Texture::Create(std::move(pixel));
    }();
    return sea;
}

const TexturePtr& MapTex() {
    if (mapTex) return mapTex;
    PrepareMapPicture();
    // The placeholder is not stored in mapTex, so the next call asks again whether the read is
    // done.
    if (loading.Active() && !loading.Done()) return OpenSea();
    // No task is active here when BathyMap is off; the empty chart then leads to the painted one.
    std::optional<Image> chart = loading.Active() ? loading.Take() : std::nullopt;
    mapTex = Texture::Create(chart ? std::move(*chart) : MakeProceduralMap(Sim().chart->grid),
                             RoundTheWorld);
    return mapTex;
}

const MaterialPtr& GlobeMat() {
    // The result is kept even when it is null, so a missing shader is tried and logged once, and
    // GlobeLive stays false.
    static const MaterialPtr material = [] {
        MaterialPtr made = Material::Create("Game/Globe");
        if (!made) {
            Log::Warn(
                "[Globe] shader Game/Globe not found or not supported: the old flat map and "
                "minimap are used");
        }
        return made;
    }();
    return material;
}

}  // namespace

bool GlobeLive() {
    return GlobeUi && GlobeMat();
}

void PrepareMapPicture() {
    // The three conditions make repeated calls harmless: a read that is under way or already shown
    // is not begun again.
    if (BathyMap && !mapTex && !loading.Active()) loading = TaskPool::Shared().Run(LoadBathyMap);
}

void RestMapPicture(bool resting) {
    if (!resting) {
        PrepareMapPicture();
    } else if (!mapTex) {
        loading = {};
    }
}

void DrawMapQuad(const MapProj& map, const Rect& quad, const MapQuadLook& look) {
    if (!GlobeMat()) return;
    Material& material = *GlobeMat();
    // One material serves every projected map, so each call sets all its values; one left out
    // would carry over from the map drawn before.
    material.SetKeyword("MERCATOR", !map.globe);
    material.SetKeyword("WAVES", look.waves != nullptr);
    // Half the quad in units of R: 200 px across at R = 400 gives 0.25. The last number tells the
    // shader whether there is a fog texture.
    material.Set("_GView", Vec4(quad.Size() / (2 * map.R), map.maskPx / map.R, Fog::Tex() ? 1 : 0));
    material.Set("_GCen", Vec4(map.sl, map.cl, map.so, map.co));
    material.Set("_GMerc", Vec4(map.lon0 * DegToRad, map.y0, MercCutDeg * DegToRad, 0));
    material.Set("_GData", Vec4(look.shade, look.rimPx, 0, 0));
    material.Set("_GIce", CellColors.back());
    material.Set("_GRim", GlobeRim);
    material.Set("_GlobeWave", look.waves);
    material.Set("_GlobeFog", Fog::Tex());
    Gui::PictureThrough(quad, MapTex(), material);
}

Vec2 FlatMap::ToGui(Vec2 world) const {
    // The height is negated because GUI y runs down: with 100 px for a span of 50 units, a point
    // 10 units north lies 20 px above the centre.
    return area.Center() + GeoMath::Delta(centre, world) / span * Vec2(area.width, -area.height);
}

Vec2 FlatMap::ToWorld(Vec2 point) const {
    const Vec2 world = centre + (point - area.Center()) / Vec2(area.width, -area.height) * span;
    return {GeoMath::WrapX(world.x), world.y};
}

void FlatMap::Draw(const TexturePtr& waves) const {
    const Rect uv = Rect::Centered(centre / WorldSize, span.x / WorldSize.x, span.y / WorldSize.y);
    Gui::PicturePart(area, MapTex(), uv);
    Gui::PicturePart(area, waves, uv);
    // Fog goes last so that it covers both the chart and the waves.
    Fog::DrawOver(area, uv);
}

}  // namespace Korvane::GameUI
