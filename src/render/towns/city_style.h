// The building palette of one culture: its wall colours, roofs and trims, the families of its
// roofs and towers, and how tall it builds. Colours are in gamma space; builders linearise them
// where they draw.
#pragma once

#include "core/color.h"

#include <array>
#include <string>

namespace Korvane {

struct CityTemplate;

struct CityStyle {
    std::string culture = "default";
    std::array<Color, 5> walls{};  // the first is the template's own
    Color roof;
    Color roof2;  // the darker row of tiles
    Color trim;
    Color stone;
    Color door;
    Color shutter;
    Color accent;
    int roofKind = 0;      // read by the building generators
    int towerKind = 0;     // likewise
    bool azulejo = false;  // tiled fronts
    float tall = 1;

    static constexpr Color C(float r, float g, float b) { return {r, g, b, 1}; }

    // Without a template, the "default" culture's colours.
    static CityStyle For(const CityTemplate* style);

    // Any index, negative ones too, picks a wall colour in turn.
    const Color& Wall(int index) const;

    // Rich ports are brighter and grander; poor ones weathered. 0.4 at grade 1 changes nothing.
    void Prosper(float prosperity, int grade);
};

}  // namespace Korvane
