// The height of the land and the depth of the sea, from ETOPO5 (a sample every nine kilometres).
#pragma once

#include "bake/recipe.h"
#include "bake/world/raster.h"
#include "core/vector.h"

namespace Korvane::Bake {

class Elevation {
public:
    static Source File(const SourceFolders& folders);

    explicit Elevation(const Source& file);

    // Negative below the sea. Its coast is rough: the land mask has the last word on that.
    float Metres(Vec2 point) const;

    // Metres between the highest and the lowest land within some twenty kilometres.
    float Ruggedness(Vec2 point) const;

private:
    Raster<float> metres;
    Raster<float> ruggedness;
};

}  // namespace Korvane::Bake
