// The real coast: the GSHHG shorelines, filled into a land mask.
#pragma once

#include "bake/recipe.h"
#include "bake/world/land_mask.h"

namespace Korvane::Bake {

Source ShorelineFile(const SourceFolders& folders);

// Leaves out rocks, rivers and all but the great lakes.
LandMask ReadShoreline(const Source& binnedFile);

}  // namespace Korvane::Bake
