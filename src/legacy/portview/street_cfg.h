// The switches and budgets of the old port view's streets and decorative houses, the street
// material of each surface, and the optional packaged textures of its town shader. The surfaces'
// textures and tile lengths are the towns' own (render/towns/street_textures.h).
#pragma once

#include "engine/render/fwd.h"
#include "render/towns/street_textures.h"

#include <array>
#include <string_view>

namespace Korvane::StreetCfg {

inline bool NoFiller = false;  // the town rows get no filler houses
// Over the old view's buildings the port screen draws badges, or else, with ShowLabels, names.
inline bool ShowLabels = true;
inline bool BldIcons = true;
inline bool DecoHouses = true;     // decorative strips are planned, and houses line them
inline int CityTier = 2;           // the street tier of a middle-sized port, when 2 or more
inline int TriCap = 400000;        // of the four meshes of a city together
inline int DecoTriBudget = 40000;  // that one pass of decorative houses may add
inline std::array<int, 4> DecoMaxHouses{40, 160, 320, 420};  // by street tier
inline std::array<int, 4> LanesWanted{1, 4, 10, 10};
inline std::array<int, 4> ExtraCross{0, 1, 2, 2};
inline bool Enabled = true;     // off, no streets are planned at all
inline float Lift = 0.012f;     // of a street over the ground, in town units
inline float Step = 0.6f;       // between the points of a street's line, in town units
inline int MaxFootpaths = 420;  // from house doors, in one city

// A street tier as the tables above index it.
int TierIndex(int tier);

// The names of the surfaces in the names of their materials and meshes.
inline constexpr std::array<std::string_view, 6> SurfName{"Cobbles",     "Flagstone", "QuayStone",
                                                          "PackedEarth", "DirtPath",  "Sand"};
// A value outside the kinds counts as sand.
std::size_t SurfIndex(StreetSurf surface);

}  // namespace Korvane::StreetCfg

namespace Korvane::TownTex {

inline constexpr std::array<std::string_view, 5> Names{"roof_tile", "wall_plaster", "roof_shingle",
                                                       "wood_planks", "stone_light"};

// Publishes the packaged town textures, found once for the run, as "_TownT1" to "_TownT5", and
// the town's tile size; without all five the town shader draws no texture.
void Setup(float unit);
bool On();
// How many times the textures were looked for: once, however often Setup is called.
int Tries();

}  // namespace Korvane::TownTex
