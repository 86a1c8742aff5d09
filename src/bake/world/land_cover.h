// What covers the land, judged from its colour in a true-colour picture of the Earth in summer.
#pragma once

#include "bake/recipe.h"
#include "bake/world/raster.h"
#include "core/vector.h"

namespace Korvane::Bake {

class CoastField;

// Each from 0 to 1.
struct Cover {
    float dry = 0;
    float forest = 0;
    float snow = 0;
    float redness = 0;  // of the soil
};

class LandCover {
public:
    static Source File(const SourceFolders& folders);

    LandCover(const Source& file, const CoastField& coast);

    // Near the shore the sea has that shore's cover, so that blending never stains the land.
    Cover At(Vec2 point) const;

private:
    Raster<Vec4> covers;
};

}  // namespace Korvane::Bake
