#include "engine/render/rendering.h"

#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/camera_pass.h"
#include "engine/render/draw_queue.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/render_texture.h"

#include <algorithm>
#include <vector>

namespace Korvane::Rendering {
namespace {

constexpr float SmallestScale = 0.1f;
constexpr float VeiledScale = 0.4f;

float renderScale = 1;
bool veiled = false;
RenderTexturePtr scaledSurface;

// Where the screen's cameras draw: null at full scale.
RenderTexturePtr ScaledSurface(float scale) {
    const int width = Max(RoundToInt(Screen::Width() * scale), 1);
    const int height = Max(RoundToInt(Screen::Height() * scale), 1);
    if (width == Screen::Width() && height == Screen::Height()) {
        scaledSurface = nullptr;
    } else if (!scaledSurface || scaledSurface->Width() != width ||
               scaledSurface->Height() != height) {
        scaledSurface = RenderTexture::Create(width, height);
    }
    return scaledSurface;
}

void StretchOverScreen(const RenderTexturePtr& surface) {
    static const MaterialPtr copy = Material::Create("Engine/Copy");
    if (!copy) return;
    copy->SetTexture(surface);
    BindScreen();
    Gpu::Draw(*Primitives::Quad(), 0, *copy, nullptr, Mat4(1));
    copy->SetTexture(nullptr);
}

bool WipesScreen(const Camera* camera) {
    return !camera->target && camera->clear == Clear::ColorAndDepth;
}

// A copy, because the cameras' hooks may switch cameras on and off.
std::span<Camera* const> CamerasToDraw() {
    static std::vector<Camera*> cameras;
    cameras.clear();
    for (Camera* camera : Camera::All()) {
        cameras.insert(std::ranges::upper_bound(cameras, camera->depth, {}, &Camera::depth),
                       camera);
    }
    bool wipedLater = false;
    for (int i = Count(cameras) - 1; i >= 0; --i) {
        if (wipedLater && !cameras[i]->target) {
            cameras.erase(cameras.begin() + i);
        } else if (WipesScreen(cameras[i])) {
            wipedLater = true;
        }
    }
    return cameras;
}

}  // namespace

float RenderScale() {
    return renderScale;
}

void SetRenderScale(float scale) {
    renderScale = Clamp(scale, SmallestScale, 1);
}

void Veil() {
    veiled = true;
}

float ComingScale() {
    return Min(renderScale, veiled ? VeiledScale : 1);
}

void DrawCameras() {
    const std::span<Camera* const> cameras = CamerasToDraw();
    const bool anyOnScreen =
        std::ranges::any_of(cameras, [](const Camera* camera) { return !camera->target; });
    const RenderTexturePtr scaled = anyOnScreen ? ScaledSurface(ComingScale()) : nullptr;
    if (std::ranges::none_of(cameras, WipesScreen)) {
        Gpu::ForgetState();
        scaled ? scaled->BeginDrawing() : BindScreen();
        Gpu::ClearTarget(&Colors::Black);
    }
    for (Camera* camera : cameras) {
        if (camera->Running()) RenderCamera(*camera, camera->target ? camera->target : scaled);
    }
    if (scaled) StretchOverScreen(scaled);
    veiled = false;
}

void BeginOverlay() {
    Gpu::ForgetState();
    BindScreen();
    SetOverlayView();
}

void EndFrame() {
    DrawQueue::Get().Truncate(0);
    Gpu::EndFrame();
}

Image ReadScreen() {
    Image image(Screen::Width(), Screen::Height());
    image.bytes = Window::ReadPixels();
    for (size_t alpha = 3; alpha < image.bytes.size(); alpha += 4)
        image.bytes[alpha] = UINT8_MAX;
    return image;
}

}  // namespace Korvane::Rendering
