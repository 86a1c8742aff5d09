// The coarse relief and climate of the whole globe, and what they say of a point of the map. Where
// a detail tile is resident it refines the climate and the metres. While Geo::On is false the world
// is flat and mild.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"
#include "geo/geo_grid.h"
#include "map/geo/geo_settings.h"

#include <optional>
#include <span>

namespace Korvane {

struct PortData;

namespace Geo {

// Keeps the relief as it was before the ports were flattened, for RawReliefM.
inline bool KeepRawRelief = true;

// Takes each grid from the content store if it has a good one, else from the package. Only the
// first call does anything, and a failure is logged.
void Load();
void Unload();
bool Loaded();

// "built-in", or "download v3"; empty before the load.
const std::string& Source();

// Null until loaded. With `Zones` off the climate is one mild texel.
TexturePtr ReliefTexture();
TexturePtr ClimateTexture();

// Zone cells as a texture should have them: a class cannot be filtered, so its byte holds only the
// redness of the soil.
std::vector<std::uint8_t> FilterableZones(std::vector<std::uint8_t> cells);

// Levels the land round the towns. It acts once, and only while `On`.
void FlattenPorts(std::span<const PortData> ports);
bool PortsFlat();

// The height of the valleys and of the summits.
struct Relief {
    float base = 0;
    float peak = 0;
};

// In map units, from the coarse grid alone.
Relief CoarseRelief(Vec2 point);

// In metres, as it is without the ports' flattening.
std::optional<Relief> RawReliefM(Vec2 point);

// Summits above 3,000 m are drawn up to a third too high, which this undoes for a `peak`.
float GameToMetres(float height, bool peak);

// 0 where a port has levelled the land, 1 where it is untouched.
float PortK(Vec2 point);

// The shares run from 0 to 1.
struct Climate {
    float dry = 0.15f;
    float cold = 0.3f;
    float forest = 0.5f;
    ZoneClass zone = ZoneClass::Temperate;
};

Climate ClimateAt(Vec2 point);

// In map units.
float SnowLine(float cold);
float TreeLine(float cold);

}  // namespace Geo
}  // namespace Korvane
