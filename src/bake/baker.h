// Brings an assets folder up to date, running only the recipes whose products are neither there
// nor in the cache. A recipe's key covers its version, its sources and the keys of what it needs.
#pragma once

#include "bake/cache.h"
#include "bake/recipe.h"

#include <iosfwd>

namespace Korvane::Bake {

// Throws at the first failure. What was finished before it is kept; nothing is left half written.
void BakeAll(const std::vector<Recipe>& recipes, const Cache& cache,
             const std::filesystem::path& assetsFolder, std::ostream& progress);

}  // namespace Korvane::Bake
