// The graphics device, for the engine's own use. It remembers the program, render state and
// textures that it has set, so set those through here. Framebuffer, viewport, buffers and vertex
// arrays are not remembered. Whoever turns the scissor test on must turn it off again.
#pragma once

#include "core/color.h"
#include "engine/render/fwd.h"
#include "engine/scene/geometry.h"

#include <span>

namespace Korvane::Gpu {

// The attribute locations that assets/shaders/engine.glsl declares. The instance matrix takes four.
enum Attribute : unsigned { Position, Normal, VertexColor, Uv0, Uv1, InstanceMatrix };

struct FrameStats {
    int draws = 0;
    int triangles = 0;
    // Counted only while CountShadedVertices is on.
    int shadedVertices = 0;
    int uniformUploads = 0;
};

// Call once an OpenGL ES 3 context is current, and before it is destroyed. Meshes, shaders and
// textures outlast a device, and go to the next one when they are used.
void Start();
void Stop();
// Counts up with each Start; 0 while there is no device.
int Device();
// True where the processor does the drawing, for want of a graphics card.
bool InSoftware();

// Sets the material's program, state, uniforms and textures, for a caller with a vertex array of
// its own. False if the shader does not compile.
bool Use(const Material& material, const ShaderValues* overrides = nullptr);
void CountDraw(int triangles, int shadedVertices);
// Whether Stats counts the vertices that the device shades: each mesh works them out once after
// each change, which takes time of its own.
void CountShadedVertices(bool on);

// These draw at once. The matrices lead to the world as seen from the eye.
void Draw(Mesh& mesh, int subMesh, const Material& material, const ShaderValues* overrides,
          const Mat4& model);
void DrawInstances(Mesh& mesh, int subMesh, const Material& material, const ShaderValues* overrides,
                   std::span<const Mat4> models);
// Wipes depth and stencil, and the colour too if one is given.
void ClearTarget(const Color* color);

void BindTexture(int unit, unsigned name);
// Binds it to a unit that no draw uses, and makes that unit the active one.
void BindTextureToChange(unsigned name);
// Call after changing remembered state behind its back.
void ForgetState();

// Of the last finished frame.
const FrameStats& Stats();
// Closes the frame's Stats, and leaves the default RenderState set.
void EndFrame();

}  // namespace Korvane::Gpu
