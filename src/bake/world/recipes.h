// The recipes that make the Earth and its sky. docs/assets.md describes their products.
#pragma once

#include "bake/recipe.h"

namespace Korvane::Bake {

Recipe LandRecipe(const SourceFolders& folders);
Recipe NavGridRecipe(const SourceFolders& folders);
Recipe CoastDetailRecipe();
Recipe PortsRecipe(const SourceFolders& folders);
Recipe RingsRecipe(const SourceFolders& folders);
Recipe LanesRecipe();
Recipe WaveMapsRecipe();
Recipe CoastFieldRecipe();
Recipe GeoGridsRecipe(const SourceFolders& folders);
Recipe ChartRecipe(const SourceFolders& folders);
Recipe ContentRecipe(const SourceFolders& folders);
Recipe StarsRecipe(const SourceFolders& folders);
Recipe RipplesRecipe();

}  // namespace Korvane::Bake
