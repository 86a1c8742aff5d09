// The lines of a hull as they are measured from its model, in the model's frame: x to starboard,
// y to the bow, z DOWN, in metres.
#pragma once

#include <array>
#include <optional>
#include <span>

namespace Korvane {

struct MeshData;

// The outline of the waterline.
struct HullShape {
    static constexpr int Stations = 24;
    static inline bool HullFineBins = true;  // 96 bins, or 24
    // The half-height of the band about the waterline that is measured first; the wider one is
    // tried when it finds too little.
    static inline float HullWlBandM = 0.35f;

    // None when too little of the hull comes near the height `cut`.
    static std::optional<HullShape> Measure(std::span<const MeshData* const> hull, float cut);

    // The half breadth as a share of `halfBeam`, from u = -1 at the stern to 1 at the bow.
    float HullU(float u) const;

    float bow = 0;  // the y of each end
    float stern = 0;
    float halfBeam = 0;
    float bowFullness = 2;  // exponents, which give the outline when there is no profile
    float sternFullness = 3;
    std::optional<std::array<float, Stations>> profile;
};

// How far forward the stem reaches at six depths, from above the water down to the keel.
struct StemProfile {
    static constexpr int Levels = 6;

    static std::optional<StemProfile> Measure(std::span<const MeshData* const> hull, float cut,
                                              float keel);

    float At(float depth) const;

    std::array<float, Levels> stemY{};
    float stemZ0 = 0;
    float stemDz = 0;
};

}  // namespace Korvane
