// The hand-written tables of assets/source: a row to a line, fields between bars, "#" for comments.
#pragma once

#include "bake/recipe.h"

namespace Korvane::Bake {

using Row = std::vector<std::string>;

// Calls `read` with each row's trimmed fields. What it throws is reported with the file and line.
void ForEachRow(const Source& table, const std::function<void(const Row&)>& read);

}  // namespace Korvane::Bake
