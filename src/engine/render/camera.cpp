/*
 * Lists the enabled cameras and converts points between the world, the viewport, pixels and the
 * GUI. The view matrix only rotates: the eye's position is subtracted first, in doubles, which
 * keeps precision far from the origin. FromEye inverts Projection for the way back from pixels, so
 * a change to one needs the same change in the other.
 */
#include "engine/render/camera.h"

#include "engine/platform/screen.h"
#include "engine/render/camera_pass.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <vector>

namespace Korvane {
namespace {

std::vector<Camera*> running;

}  // namespace

Mat4 PerspectiveProjection(float fieldOfViewDegrees, float aspect, float nearPlane,
                           float farPlane) {
    return glm::perspectiveRH_NO(fieldOfViewDegrees * DegToRad, aspect, nearPlane, farPlane);
}

// True only when all the points lie past the same edge. Points past different edges may still span
// the view, so false does not prove that something is visible. An empty span gives true.
bool BeyondOneEdge(const Camera& camera, std::span<const Vec3> fromEye, float margin) {
    const Mat4 toClip = camera.Projection() * camera.ViewRotation();
    // Left, right, bottom, top, and behind the eye.
    std::array<bool, 5> beyond;
    beyond.fill(true);
    for (const Vec3& point : fromEye) {
        const Vec4 clip = toClip * Vec4(point, 1);
        // Comparing with w saves the division: at w 10 and margin 0.5, x is beyond the right edge
        // above 15.
        const float reach = (1 + margin) * clip.w;
        beyond[0] = beyond[0] && clip.x < -reach;
        beyond[1] = beyond[1] && clip.x > reach;
        beyond[2] = beyond[2] && clip.y < -reach;
        beyond[3] = beyond[3] && clip.y > reach;
        beyond[4] = beyond[4] && clip.w <= 0;
    }
    return std::ranges::any_of(beyond, [](bool side) { return side; });
}

// With several main cameras, the one enabled first wins.
Camera* Camera::Main() {
    for (Camera* camera : running) {
        if (camera->isMain) return camera;
    }
    return nullptr;
}

// A view of the live list, which enabling or disabling a camera may invalidate.
std::span<Camera* const> Camera::All() {
    return running;
}

void Camera::Render() {
    RenderCamera(*this, target);
}

Vec2 Camera::PixelSize() const {
    if (target) return Vec2(target->Width(), target->Height());
    return Vec2(Max(Screen::Width(), 1), Max(Screen::Height(), 1));
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

Mat4 Camera::ViewRotation() const {
    Mat3 axes = glm::mat3_cast(Object().Rotation());
    // The one mirror between our left-handed world and the device's right-handed view space.
    axes[2] = -axes[2];
    // The axes are orthonormal, so the transpose is the inverse and leads from world to view.
    return Mat4(glm::transpose(axes));
}

Mat4 Camera::Projection() const {
    const float halfWidth = orthoHalfHeight * Aspect();
    const Mat4 centered = orthographic
                              ? glm::orthoRH_NO(-halfWidth, halfWidth, -orthoHalfHeight,
                                                orthoHalfHeight, nearPlane, farPlane)
                              : PerspectiveProjection(fieldOfView, Aspect(), nearPlane, farPlane);
    // Applied after the projection, this moves x and y by -lensShift once divided by w: a shift of
    // 0.5 puts the centre at -0.5.
    return glm::translate(Mat4(1), Vec3(-lensShift, 0)) * centered;
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec4 inView = ViewRotation() * Vec4(Vec3d(point) - Object().ExactPosition(), 1);
    const Vec4 clip = Projection() * inView;
    // Such a point has no projection; its zero depth makes GuiPointOf reject it.
    if (clip.w == 0) return Vec3(0);
    // Maps -1 to 1 onto 0 to 1, so -0.5 becomes 0.25. View space looks along negative z, hence the
    // sign of the depth.
    return Vec3(Vec2(clip) / clip.w * 0.5f + 0.5f, -inView.z);
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    return WorldToViewport(point) * Vec3(PixelSize(), 1);
}

std::optional<Vec2> Camera::GuiPointOf(Vec3 point) const {
    const Vec3 projected = WorldToScreen(point);
    if (projected.z <= 0) return std::nullopt;
    // The GUI counts y from the top: in a picture 720 high, 100 becomes 620.
    return Vec2(projected.x, PixelSize().y - projected.y);
}

Vec3 Camera::FromEye(Vec2 pixel, float distanceAhead) const {
    const float halfHeight =
        orthographic ? orthoHalfHeight : distanceAhead * std::tan(fieldOfView * DegToRad / 2);
    // Adds back the shift that Projection took away. Without a shift, pixel 960 of 1280 gives 0.5,
    // halfway from the centre to the right edge.
    const Vec2 share = pixel / PixelSize() * 2.0f - 1.0f + lensShift;
    return Object().Rotation() * Vec3(share * Vec2(Aspect(), 1) * halfHeight, distanceAhead);
}

Vec3 Camera::ScreenToWorld(Vec2 pixel, float distanceAhead) const {
    return Vec3(Object().ExactPosition() + Vec3d(FromEye(pixel, distanceAhead)));
}

Ray Camera::ScreenRay(Vec2 pixel) const {
    // In perspective, FromEye at distance 0 is the eye itself, so the difference runs through the
    // pixel. In an orthographic view both points have the same sideways offset, which cancels and
    // leaves straight ahead.
    return {ScreenToWorld(pixel, nearPlane), Normalized(FromEye(pixel, 1) - FromEye(pixel, 0))};
}

void Camera::OnEnable() {
    running.push_back(this);
}

void Camera::OnDisable() {
    std::erase(running, this);
}

}  // namespace Korvane
