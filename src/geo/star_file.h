// The real stars as they stood in 1650, and their file ("S165"): eight bytes to a star.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

// Radians.
struct SkyPlace {
    double ra = 0;
    double dec = 0;
};

struct CatalogueStar {
    SkyPlace place;
    float magnitude = 0;
    float bv = 0;  // colour index
};

struct StarFile {
    float epoch = 0;                   // a year
    std::vector<CatalogueStar> stars;  // brightest first
};

// From the equator of 2000 to that of 1650.
SkyPlace Precess1650(SkyPlace j2000);

// Throws ParseError: "bad header" or "bad size".
StarFile ReadStarFile(std::string_view file);

std::string WriteStarFile(const StarFile& catalogue);

}  // namespace Korvane
