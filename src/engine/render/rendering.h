// The calls by which the frame loop draws a frame.
#pragma once

#include "engine/assets/image.h"

namespace Korvane::Rendering {

// Below 1 the cameras draw a smaller picture that is stretched over the screen. The GUI stays
// sharp.
float RenderScale();
void SetRenderScale(float scale);
// Call in each frame in which a window dims the whole picture. What little shows through is then
// drawn coarsely, from the next frame on, and kept: it is drawn again only when it is
// `VeilKeptFrames` frames old, or at once when a camera that draws to the screen moves, turns or
// changes what it sees. Cameras with a target of their own draw every frame.
void Veil();
inline int VeilKeptFrames = 3;  // 0 draws the veiled picture in every frame
// The scale at which the cameras will next draw, a veil included.
float ComingScale();

// Draws the running cameras. One whose picture a later camera would wipe is skipped, and if
// none wipes the screen it starts black.
void DrawCameras();
// Directs drawing to the screen, with positions in pixels from its top left.
void BeginOverlay();
// Forgets this frame's DrawMesh calls, and closes the frame's Gpu::Stats.
void EndFrame();

// What has been drawn to the screen so far, opaque.
Image ReadScreen();

}  // namespace Korvane::Rendering
