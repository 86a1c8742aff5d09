// Choosing whose fleets the map shows. The choice is kept in the preferences.
#pragma once

namespace Korvane::GameUI {

// At start-up.
void FilterLoad();

void DrawFilter();

}  // namespace Korvane::GameUI
