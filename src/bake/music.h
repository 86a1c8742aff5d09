// The soundtrack that the server offers: the sea's own tunes played on into tracks of each mood.
#pragma once

#include "bake/recipe.h"

namespace Korvane::Bake {

// Writes "music/manifest.json", whose urls name files of the same folder, and the tracks.
Recipe MusicRecipe();

}  // namespace Korvane::Bake
