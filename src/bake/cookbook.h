// The one list of what the baker makes.
#pragma once

#include "bake/recipe.h"

namespace Korvane::Bake {

// Each recipe comes after those that it needs.
std::vector<Recipe> Cookbook(const SourceFolders& folders);

}  // namespace Korvane::Bake
