/*
 * Gathers the recipes, each built by a function of its own, into the list that the baker walks in
 * order; it throws if one stands before another that it needs.
 */
#include "bake/cookbook.h"

#include "bake/logo.h"
#include "bake/music.h"
#include "bake/ships/recipes.h"
#include "bake/world/recipes.h"

namespace Korvane::Bake {

std::vector<Recipe> Cookbook(const SourceFolders& folders) {
    return {
        LandRecipe(folders),  NavGridRecipe(folders), CoastDetailRecipe(),
        PortsRecipe(folders), RingsRecipe(folders),   LanesRecipe(),
        WaveMapsRecipe(),     CoastFieldRecipe(),     GeoGridsRecipe(folders),
        ChartRecipe(folders), ContentRecipe(folders), StarsRecipe(folders),
        ShipsRecipe(folders), ShipTexturesRecipe(),   RipplesRecipe(),
        MusicRecipe(),        LogoRecipe(),
    };
}

}  // namespace Korvane::Bake
