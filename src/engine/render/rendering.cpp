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
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <vector>

namespace Korvane::Rendering {
namespace {

constexpr float SmallestScale = 0.1f;
constexpr float VeiledScale = 0.4f;

// A camera whose picture moves less than this, and whose eye less than this, stands still.
constexpr float StillPixels = 0.5f;
constexpr double StillDistance = 0.02;

float renderScale = 1;
bool veiled = false;
RenderTexturePtr scaledSurface;

// How a camera that draws to the screen stood when it drew the kept picture.
struct Stance {
    Handle<Camera> camera;  // null once it is gone, even if another takes its place
    uint32_t layerMask = 0;
    Mat4 turn{1};  // its projection times its view's rotation
    Vec3d eye{0};
};

// The veiled picture in the scaled surface, as its cameras drew it `age` frames ago.
struct KeptPicture {
    RenderTexturePtr surface;
    std::vector<Stance> stances;
    int age = 0;
} kept;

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

std::vector<Stance> StancesOf(std::span<Camera* const> cameras) {
    std::vector<Stance> stances;
    for (Camera* camera : cameras) {
        if (camera->target || !camera->Running()) continue;
        stances.push_back({camera, camera->layerMask, camera->Projection() * camera->ViewRotation(),
                           camera->Object().ExactPosition()});
    }
    return stances;
}

// How far a corner of the picture moves, in its pixels, between two of a camera's turns.
float PixelsMoved(const Mat4& before, const Mat4& now, float picturePixels) {
    const Mat4 back = glm::inverse(before);
    float largest = 0;
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
        const Vec4 moved = now * (back * Vec4(corner, 0, 1));
        largest = Max(largest, Length(Vec2(moved) / moved.w - corner));
    }
    return largest * picturePixels / 2;
}

bool StandsAsBefore(const Stance& now, const Stance& before, float picturePixels) {
    return now.camera.Get() == before.camera.Get() && now.layerMask == before.layerMask &&
           glm::distance(now.eye, before.eye) < StillDistance &&
           PixelsMoved(before.turn, now.turn, picturePixels) < StillPixels;
}

// Whether the kept picture may stand for this frame's, drawn into `surface` by `stances`.
bool KeepsPicture(const RenderTexturePtr& surface, std::span<const Stance> stances) {
    if (!veiled || !surface || surface != kept.surface || kept.age >= VeilKeptFrames ||
        stances.size() != kept.stances.size()) {
        return false;
    }
    const auto pixels = static_cast<float>(Max(surface->Width(), surface->Height()));
    for (size_t i = 0; i < stances.size(); ++i) {
        if (!StandsAsBefore(stances[i], kept.stances[i], pixels)) return false;
    }
    return true;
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
    std::vector<Stance> stances = StancesOf(cameras);
    const bool keep = KeepsPicture(scaled, stances);
    if (!keep && std::ranges::none_of(cameras, WipesScreen)) {
        Gpu::ForgetState();
        scaled ? scaled->BeginDrawing() : BindScreen();
        Gpu::ClearTarget(&Colors::Black);
    }
    for (Camera* camera : cameras) {
        if (!camera->Running() || (keep && !camera->target)) continue;
        RenderCamera(*camera, camera->target ? camera->target : scaled);
    }
    if (scaled) StretchOverScreen(scaled);
    if (keep) {
        ++kept.age;
    } else if (veiled && scaled) {
        kept = {scaled, std::move(stances), 0};
    } else {
        kept = {};
    }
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
