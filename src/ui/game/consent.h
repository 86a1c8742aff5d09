// The first screen after signing in, which stays until the player has accepted the terms.
#pragma once

namespace Korvane::GameUI {

// In Russian for those who are likely to read it, else in English.
void DrawConsent();

}  // namespace Korvane::GameUI
