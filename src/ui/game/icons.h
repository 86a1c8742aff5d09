// The small pictures of the game's screens, painted in code when they are first asked for. Paint
// others with ui/kit/canvas.h, and draw them with DrawIcon or Gui::Picture.
#pragma once

#include "engine/render/fwd.h"

namespace Korvane::GameUI {

// In colours of their own.
const TexturePtr& tMale();
const TexturePtr& tFemale();
const TexturePtr& tDice();

// White, to be tinted.
const TexturePtr& tLeft();
const TexturePtr& tRight();
const TexturePtr& IcoCity();  // a castle
const TexturePtr& DiscTex();
const TexturePtr& HalfTex();  // a dome that stands on the bottom edge
const TexturePtr& TriTex();   // pointing up

}  // namespace Korvane::GameUI
