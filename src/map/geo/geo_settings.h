// The switches of the globe's relief and climate, and the figures that several of its parts share.
#pragma once

namespace Korvane::Geo {

inline bool Key = true;       // the master switch
inline bool Layers = true;    // the relief is built in 3D
inline bool Solid = true;     // peaks and ridges are part of the ground, not props upon it
inline bool Zones = true;     // the climate grids answer
inline bool Forests = false;  // trees stand round the fleet (the ground paints woods either way)
inline float LiftK = 1;       // scales the land's height

inline bool FogBlanket = true;     // the fog of war lies over the land
inline bool FogHideLabels = true;  // and hides the ports' labels

inline constexpr float Diffuse = 0.75f;  // the strength of full sunlight

// The snow line in map units, in the coldest and in the warmest climate.
inline constexpr float SnowLow = 14;
inline constexpr float SnowHigh = 48;

// The coast field's values between which the land rises to its full height.
inline constexpr float CoastA = 0.52f;
inline constexpr float CoastB = 0.72f;

inline constexpr float TreeR = 150;       // trees stand within this distance of the fleet
inline constexpr float GroveScale = 26;   // the size of a grove
inline constexpr float TreeCold = 0.86f;  // the coldness above which none grows

// `Key` is on and the grids are loaded. Geo::Tick keeps it current.
inline bool On = false;

inline bool LiftOn() {
    return On && LiftK > 0;
}
inline bool LayersOn() {
    return LiftOn() && Layers;
}
inline bool SolidOn() {
    return LayersOn() && Solid;
}
inline bool ForestsOn() {
    return LayersOn() && Forests;
}
inline bool ZonesOn() {
    return On && Zones;
}

}  // namespace Korvane::Geo
