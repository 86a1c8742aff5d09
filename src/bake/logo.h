// The studio's logo, which the splash at start shows.
#pragma once

#include "bake/recipe.h"

namespace Korvane::Bake {

Recipe LogoRecipe();

}  // namespace Korvane::Bake
