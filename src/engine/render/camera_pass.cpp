/*
 * Draws one camera's picture and hands the view to shaders as global uniforms. RenderCamera runs
 * the hooks around DrawView, which culls, binds the target, clears it, sets the uniforms and
 * draws, in that order. The view matrix only turns the world, because DrawList has already made
 * the models relative to the eye; the position travels apart, in uEye.
 */
#include "engine/render/camera_pass.h"

#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_queue.h"
#include "engine/render/gpu.h"
#include "engine/render/render_texture.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

namespace Korvane {
namespace {

Vec2 ScreenSize() {
    return Vec2(Screen::Width(), Screen::Height());
}

void SetView(const Mat4& view, const Mat4& projection, Vec2 pixels) {
    ShaderValues& globals = ShaderGlobals();
    globals.Set("uView", view);
    globals.Set("uProjection", projection);
    globals.Set("uViewProjection", projection * view);
    globals.Set("uViewport", Vec4(pixels, 1.0f / pixels));
    globals.Set("uTime", Vec4(Time::Now(), Time::UnscaledNow(), 0, 0));
}

void SetCameraView(const Camera& camera, Vec2 pixels) {
    SetView(camera.ViewRotation(), camera.Projection(), pixels);
    const SceneObject& eye = camera.Object();
    ShaderValues& globals = ShaderGlobals();
    globals.Set("uEye", Vec4(eye.Position(), 0));
    // What the float position in uEye leaves out. If the exact x is 16777217, a float holds
    // 16777216 and this carries the 1.
    globals.Set("uEyeRemainder", Vec4(eye.ExactPosition() - Vec3d(eye.Position()), 0));
    globals.Set("uCameraRight", Vec4(eye.Right(), 0));
    globals.Set("uCameraUp", Vec4(eye.Up(), 0));
    globals.Set("uCameraForward", Vec4(eye.Forward(), 0));
    globals.Set("uLens", Vec4(camera.nearPlane, camera.farPlane, camera.orthographic, 0));
}

void DrawView(const Camera& camera, RenderTexture* surface) {
    // Static so that its vectors keep their memory between pictures. The hooks run outside this
    // function, so a camera drawn from within one does not disturb a list in use.
    static DrawList visible;
    visible.Gather(camera);
    if (visible.Empty() && camera.clear == Clear::Nothing) return;

    Gpu::ForgetState();
    surface ? surface->BeginDrawing() : BindScreen();
    if (camera.clear != Clear::Nothing) {
        Gpu::ClearTarget(camera.clear == Clear::ColorAndDepth ? &camera.background : nullptr);
    }
    SetCameraView(camera, surface ? Vec2(surface->Width(), surface->Height()) : ScreenSize());
    visible.Draw();
    if (surface) {
        surface->EndDrawing();
        BindScreen();
    }
}

}  // namespace

void RenderCamera(Camera& camera, RenderTexturePtr surface) {
    const size_t queuedBefore = DrawQueue::Get().Draws().size();
    GuardedCall([&] { Camera::BeforeRender(camera); });
    DrawView(camera, surface.get());
    // Draws queued by BeforeRender last for this camera only: with 5 queued before and 2 added by
    // the hook, 5 remain. What AfterRender queues is kept.
    DrawQueue::Get().Truncate(queuedBefore);
    GuardedCall([&] { Camera::AfterRender(camera); });
}

void BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, Window::Framebuffer());
    glViewport(0, 0, Screen::Width(), Screen::Height());
}

void SetOverlayView() {
    const Vec2 size = ScreenSize();
    // Bottom is size.y and top is 0, which makes y grow downwards.
    SetView(Mat4(1), glm::orthoRH_NO(0.0f, size.x, size.y, 0.0f, -1.0f, 1.0f), size);
}

}  // namespace Korvane
