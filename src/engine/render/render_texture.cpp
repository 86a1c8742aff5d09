/*
 * Gives a texture its framebuffers, made at the first BeginDrawing and not in the constructor.
 * Without multisampling the drawing lands in the texture itself. With it, drawing goes to a
 * multisampled colour buffer, and EndDrawing resolves that into the texture, so it must run before
 * the new picture is sampled.
 */
#include "engine/render/render_texture.h"

#include "core/log.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Korvane {
namespace {

GlObject BindNewFramebuffer() {
    GlObject framebuffer(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    return framebuffer;
}

// Attaches to whichever framebuffer is bound, so the one meant must be bound last. With 0 samples
// the storage is single-sampled.
GlObject AttachBuffer(GLenum attachment, GLenum format, int samples, int width, int height) {
    GlObject buffer(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    return buffer;
}

// 0 means no multisampling.
int SupportedSamples(int wanted) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // 8 wanted where the device allows 4 gives 4; 1 wanted gives 0.
    return wanted > 1 && most > 1 ? std::min(wanted, most) : 0;
}

}  // namespace

RenderTexturePtr RenderTexture::Create(int width, int height, int samples) {
    return std::make_shared<RenderTexture>(width, height, samples);
}

RenderTexture::RenderTexture(int width, int height, int samples)
    : Texture(std::max(width, 1), std::max(height, 1), {}), samples_(samples) {}

void RenderTexture::Allocate() {
    framebuffer_ = BindNewFramebuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Prepare(), 0);
    const int samples = SupportedSamples(samples_);
    if (samples > 0) {
        sampledFramebuffer_ = BindNewFramebuffer();
        sampledColor_ = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples, Width(), Height());
    }
    // Joins the framebuffer that will be drawn into: the multisampled one if it was just made,
    // else the texture's. Its sample count has to match that of the colour attachment.
    depthStencil_ =
        AttachBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, samples, Width(), Height());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::WarnOnce("[Texture] the device cannot draw into {0} x {1} pixels", Width(), Height());
    }
}

void RenderTexture::BeginDrawing() {
    if (!framebuffer_) Allocate();
    const GlObject& drawn = sampledFramebuffer_ ? sampledFramebuffer_ : framebuffer_;
    glBindFramebuffer(GL_FRAMEBUFFER, drawn.Name());
    glViewport(0, 0, Width(), Height());
}

void RenderTexture::EndDrawing() {
    PixelsChanged();
    if (!sampledFramebuffer_) return;
    // Resolving requires equal source and target rectangles. The read and draw bindings stay
    // different until something binds GL_FRAMEBUFFER, which sets both.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampledFramebuffer_.Name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.Name());
    glBlitFramebuffer(0, 0, Width(), Height(), 0, 0, Width(), Height(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

}  // namespace Korvane
