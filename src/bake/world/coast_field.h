// The coast field: distance to the coast over the whole world, as a grey picture.
#pragma once

#include "bake/recipe.h"
#include "bake/world/raster.h"
#include "core/vector.h"

namespace Korvane::Bake {

// The field as it was baked, for the recipes that need "coast_field".
class CoastField {
public:
    explicit CoastField(const Job& job);

    // Map units from the coast, negative at sea; about 79 at the most.
    float Inland(Vec2 point) const;

private:
    Raster<uint8_t> field;
};

}  // namespace Korvane::Bake
