// Creating a captain on two flat pages, for when the 3D view of creation is switched off.
#pragma once

namespace Korvane::GameUI {

void DrawCreationSteps();

}  // namespace Korvane::GameUI
