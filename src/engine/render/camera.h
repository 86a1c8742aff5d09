// A view of the scene, along its object's Forward() with Up() at the top of the picture.
// Every running camera is drawn each frame, lowest `depth` first. For a picture on demand, disable
// the camera, give it a target and call Render().
#pragma once

#include "core/color.h"
#include "core/hook.h"
#include "engine/render/fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Korvane {

inline constexpr uint32_t AllLayers = ~0u;

constexpr uint32_t LayerBit(int layer) {
    return 1u << layer;
}

// What a camera wipes before it draws. The stencil goes with the depth.
enum class Clear { ColorAndDepth, Depth, Nothing };

class Camera final : public Component {
public:
    // Called around each camera's drawing, Render() included. Before is early enough to move the
    // camera, change globals, hide things, and call DrawMesh for this camera alone.
    static inline Signal<Camera&> BeforeRender;
    static inline Signal<Camera&> AfterRender;

    // The first running camera with `isMain` set, or null.
    static Camera* Main();
    // Those that are running, in the order in which they began to.
    static std::span<Camera* const> All();

    void Render();

    // The size of the target or screen, whatever the render scale.
    Vec2 PixelSize() const;
    float Aspect() const;

    // From the eye-relative world to view space, in which the camera looks along -z.
    Mat4 ViewRotation() const;
    Mat4 Projection() const;

    // x and y in pixels from the bottom left; z is the distance ahead, negative behind the camera.
    Vec3 WorldToScreen(Vec3 point) const;
    // The same with x and y as 0..1.
    Vec3 WorldToViewport(Vec3 point) const;
    // Where a label or a badge for the point goes, in pixels from the top left; none when the point
    // lies behind the eye, where a projection would mirror it into the picture.
    std::optional<Vec2> GuiPointOf(Vec3 point) const;
    Vec3 ScreenToWorld(Vec2 pixel, float distanceAhead) const;
    // Starts on the near plane, and has a direction of unit length.
    Ray ScreenRay(Vec2 pixel) const;

    bool isMain = false;
    float depth = 0;
    uint32_t layerMask = AllLayers;
    Clear clear = Clear::ColorAndDepth;
    Color background = Colors::Black;
    // Null draws to the screen.
    RenderTexturePtr target;

    bool orthographic = false;
    // Half the height of the orthographic view, in world units.
    float orthoHalfHeight = 5;
    // Vertical, in degrees.
    float fieldOfView = 60;
    float nearPlane = 0.3f;
    float farPlane = 1000;
    // Moves the view without turning it, in half pictures: +x shows more of what is to the right.
    Vec2 lensShift{0.0f};
    // Culls with this projection instead, so that what a shader bends into view is still drawn.
    std::optional<Mat4> cullingProjection;

private:
    void OnEnable() override;
    void OnDisable() override;
    Vec3 FromEye(Vec2 pixel, float distanceAhead) const;
};

// Whether all of the points lie beyond one edge of the camera's picture, or behind its eye, so
// that nothing whose corners they are can show. The points are relative to the eye, and an edge is
// moved out by `margin`, a share of the picture's half-width or half-height.
bool BeyondOneEdge(const Camera& camera, std::span<const Vec3> fromEye, float margin = 0);

// A perspective projection as cameras use it, for `cullingProjection`.
Mat4 PerspectiveProjection(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);

}  // namespace Korvane
