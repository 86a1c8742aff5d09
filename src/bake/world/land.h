// The world's land mask, for the recipes that need "land".
#pragma once

#include "bake/recipe.h"
#include "bake/world/land_mask.h"

namespace Korvane::Bake {

LandMask LoadLand(const Job& job);

// The straits and approaches that are dug into it.
Source StraitsTable(const SourceFolders& folders);

}  // namespace Korvane::Bake
