/*
 * Makes the flat map look round by lowering what lies far from the camera. CurveApply takes the
 * chosen radius, stores the eye's place and height, and hands the curve and haze to the shaders.
 * Bent and BelowHorizon repeat the same bend for code outside the shaders, using that stored eye,
 * so they are only as fresh as the last CurveApply. When the curve is off, a battle is on or there
 * is no camera, EndCurve undoes the changes.
 */
#include "map/camera/earth_curve.h"

#include "core/format.h"
#include "engine/render/camera.h"
#include "engine/render/shader_values.h"
#include "engine/scene/scene_object.h"
#include "map/map_plane.h"
#include "model/geo_math.h"
#include "stage/battle_screen.h"
#include "stage/weather_view.h"

namespace Korvane::FleetCamera {
namespace {

// The leading 0 is the step with the curve off; the rest are radii.
constexpr std::array<float, 4> CurveSteps43{0, 600, 900, 1200};
constexpr std::array<float, 4> CurveSteps40{0, 370, 900, 2000};

constexpr float CurveNear = 1;
// What a camera gets back when the curve lets it go, if nothing else has moved its near plane.
constexpr float FlatMapNear = 0.3f;
constexpr float FlatDeckNear = 0.5f;
// Wider than any view, so that what the curve bends into the picture is not culled.
constexpr float CurveCullFov = 120;

constexpr float HazeHorizon = 0.6f;
constexpr float HazeFarA = 310;
// The far haze closes in from the first to the second as the eye climbs.
constexpr float HazeFarB = 900;
constexpr float HazeFarBHigh = 620;
constexpr float HazeLowEye = 20;
constexpr float HazeHighEye = 180;
constexpr float LeastVisibility = 0.2f;

Handle<Camera> curveCam;
Vec2 eyeXY{0};
float eyeH = 1;

bool CurveOn() {
    return CurveKey && CurveStep >= 1 && CurveStep < Count(CurveSteps());
}

// The distance at which the drop equals the height: with a radius of 900, a height of 8 sees 120
// far.
float SightOver(float height) {
    return std::sqrt(2 * CurveR * Max(height, 0));
}

Vec4 HazeAtEye() {
    const bool weatherCounts = WeatherView::On && WeatherView::Visibility;
    const float visibility = weatherCounts ? Clamp(WeatherView::VisNow, LeastVisibility, 1) : 1;
    const float far = Lerp(HazeFarB, HazeFarBHigh, InverseLerp(HazeLowEye, HazeHighEye, eyeH));
    return {eyeH, HazeHorizon, visibility * HazeFarA, visibility * far};
}

// Can be called on every pass: the exchange empties curveCam, so the camera is restored only once.
// A near plane that something else has changed since is left alone.
void EndCurve() {
    ShaderGlobals().Set("_Curve", 0.0f);
    if (Camera* camera = std::exchange(curveCam, {})) {
        camera->cullingProjection.reset();
        if (camera->nearPlane == CurveNear)
            camera->nearPlane = camera->orthographic ? FlatMapNear : FlatDeckNear;
    }
}

}  // namespace

std::span<const float> CurveSteps() {
    return CurveModes43 ? CurveSteps43 : CurveSteps40;
}

std::string CurveLabel() {
    return CurveOn() ? Format("Curve R {0:0}", CurveSteps()[CurveStep]) : "Curve Off";
}

void CurveNext() {
    CurveStep = FloorMod(CurveStep + 1, Count(CurveSteps()));
}

bool CurveLive() {
    return curveCam != nullptr;
}

// Greater z is lower. With a radius of 900, a point 120 away sinks by 14400 / 1800 = 8.
Vec3 Bent(Vec3 point) {
    if (CurveLive()) point.z += LengthSquared(Vec2(point) - eyeXY) / (2 * CurveR);
    return point;
}

// The two sights add up: an eye at 8 and a top at 2 see each other up to 120 + 60 = 180.
bool BelowHorizon(Vec2 point, float height) {
    return CurveLive() &&
           Length(GeoMath::Delta(eyeXY, point)) > SightOver(eyeH) + SightOver(height);
}

void CurveApply(Camera* deckCamera) {
    if (CurveOn()) CurveR = CurveSteps()[CurveStep];
    if (!deckCamera || !CurveOn() || BattleScreen::Active()) return EndCurve();

    curveCam = deckCamera;
    const Vec3 eye = deckCamera->Object().Position();
    eyeXY = Vec2(eye);
    eyeH = Max(SeaLevelZ - eye.z, 1);
    ShaderGlobals().Set("_Curve", 1 / (2 * CurveR));
    ShaderGlobals().Set("_CurveHz", HazeAtEye());
    deckCamera->nearPlane = CurveNear;
    deckCamera->cullingProjection =
        PerspectiveProjection(CurveCullFov, deckCamera->Aspect(), CurveNear, deckCamera->farPlane);
}

}  // namespace Korvane::FleetCamera
