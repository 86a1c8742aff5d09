// A texture that a camera can draw into, with a depth and stencil buffer of its own.
#pragma once

#include "engine/render/texture.h"

namespace Korvane {

class RenderTexture final : public Texture {
public:
    // More than one sample smooths edges (MSAA), as far as the device can.
    static RenderTexturePtr Create(int width, int height, int samples = 1);

    RenderTexture(int width, int height, int samples);

    // Directs drawing here, with the viewport over all of it.
    void BeginDrawing();
    // Makes what was drawn available for sampling and reading.
    void EndDrawing();

private:
    using Texture::Upload;

    void Allocate();

    int samples_;
    GlObject framebuffer_;
    GlObject depthStencil_;
    // Only with MSAA: drawing goes here, and is resolved into the texture.
    GlObject sampledFramebuffer_;
    GlObject sampledColor_;
};

}  // namespace Korvane
