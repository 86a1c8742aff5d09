// Drawing one camera's picture, and the uniforms of engine.glsl that describe the view.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"

namespace Korvane {

// Draws into `surface`, or to the screen when that is null, with the camera's hooks around it.
// Afterwards the screen is the target again.
void RenderCamera(Camera& camera, RenderTexturePtr surface);

void BindScreen();
// Positions are then pixels from the screen's top left.
void SetOverlayView();

}  // namespace Korvane
