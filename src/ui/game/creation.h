// Choosing a new captain's nation, name, sex and dress, over the view of that nation's capital.
#pragma once

namespace Korvane::GameUI {

void DrawNationPick3D();

// Over the same view, while the server places him.
void DrawSettingSail3D();

}  // namespace Korvane::GameUI
