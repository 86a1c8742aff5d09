// The chart of the whole world that the minimap and the world map paint, under the fog of war:
// through a projection or, where the shader for that is missing, flat.
#pragma once

#include "core/color.h"
#include "engine/render/fwd.h"
#include "model/geo_math.h"
#include "ui/game/sea/projection.h"

namespace Korvane::GameUI {

inline bool BathyMap = true;  // the packaged chart; else one painted from the navigation grid
inline bool GlobeUi = true;   // the maps may be projected

inline constexpr Vec2 WorldSize{GeoMath::WorldWidth, GeoMath::WorldHeight};
// The chart's open ocean: what the painted chart gives every deep cell, and about what the
// packaged one shows away from the shelves.
inline constexpr Color OpenSeaColor = Color::Hex(0x1a4c8c);
inline constexpr float MapAspect = GeoMath::WorldWidth / GeoMath::WorldHeight;

// The maps are projected, and the minimap is a globe.
bool GlobeLive();

// Begins to read the chart in the background. Until it is there the maps show open sea.
void PrepareMapPicture();
// While the maps rest behind a battle, a chart read but not yet shown is let go, as one for a
// world that a battle of the title screen's arena has not let the player reach; it is read
// again once they wake.
void RestMapPicture(bool resting);

struct MapQuadLook {
    float shade = 0;  // how much a globe darkens towards its edge
    float rimPx = 0;
    TexturePtr waves{};
};
// `quad` is centred on the projection's centre.
void DrawMapQuad(const MapProj& map, const Rect& quad, const MapQuadLook& look);

// A part of the world without projection.
struct FlatMap {
    Rect area;
    Vec2 centre{0};  // in map units
    Vec2 span{0};

    Vec2 ToGui(Vec2 world) const;
    Vec2 ToWorld(Vec2 point) const;
    float PixelsPerUnit() const { return area.height / span.y; }
    void Draw(const TexturePtr& waves = nullptr) const;
};

}  // namespace Korvane::GameUI
