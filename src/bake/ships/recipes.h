// The recipes for everything under Ships/ and ShipTex/.
#pragma once

#include "bake/recipe.h"

namespace Korvane::Bake {

Recipe ShipsRecipe(const SourceFolders& folders);
Recipe ShipTexturesRecipe();

}  // namespace Korvane::Bake
