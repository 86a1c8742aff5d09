/*
 * Runs one sky model for two views and passes its results to the shaders. Tick places it at the
 * main camera, or at the port's anchor, and TickBattle at the player, the film's place or the last
 * point that Tick used. Both leave their results in the same globals, so whichever ran last owns
 * them. The flags bgSet and batSet record which camera backgrounds were changed here, so that only
 * those are put back.
 */
#include "render/sky/day_night.h"

#include "core/format.h"
#include "engine/render/camera.h"
#include "engine/render/shader_values.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "map/geo/geo_settings.h"
#include "map/map_plane.h"
#include "model/geo_math.h"
#include "render/sky/atmosphere.h"
#include "render/sky/cloud_shadows.h"
#include "render/sky/daylight.h"
#include "render/sky/eye.h"
#include "render/sky/sea_light.h"
#include "render/sky/sky_bodies.h"
#include "render/sky/sky_clock.h"
#include "render/sky/sky_maths.h"
#include "render/sky/viewpoint.h"
#include "stage/battle_screen.h"
#include "stage/port_harbor.h"

namespace Korvane::DayNight {
namespace {

constexpr float HighestLatitude = 89.9f;
constexpr Vec4 Unlit{1, 1, 1, 0};

bool bgSet = false;   // the main camera's background is ours
bool batSet = false;  // so is the battle camera's
std::optional<Vec2> lastSkyPoint;
std::optional<Vec2> eyeCamPos;

void ModelAt(Vec2 point, float dip) {
    // Wrapping x first gives a camera that has crossed the map's seam the longitude of the place
    // it shows.
    Model(Clamp(GeoMath::LatOfY(point.y), -HighestLatitude, HighestLatitude),
          GeoMath::LonOfX(GeoMath::WrapX(point.x)), dip);
}

// The camera may be null. The flag is cleared even then, so a later camera is not reset on its
// behalf.
void RestoreBg(Camera* camera) {
    ShaderGlobals().Set("_GeoDay", Unlit);
    ShaderGlobals().Set("_SeaLitT", Unlit);
    if (bgSet && camera && FleetCamera::Cine) camera->background = DaySky;
    bgSet = false;
}

// The dome adds its light to what lies behind it.
Color BackgroundFor(const Camera& camera) {
    return Atmo && SkyBodies::DomeCam() == &camera ? Colors::Black : Sky;
}

Vec2 SkyPoint(Vec2 eye) {
    const bool overDock = PortHarbor::Active && PortHarbor::SkyAtPort;
    return overDock ? PortHarbor::SkyAnchor().value_or(eye) : eye;
}

}  // namespace

void Model(float lat, float lon, float dip) {
    Dip = dip;
    PlaceSunAndMoon(lat, lon);
    MixLight();
}

// The angle from the level down to the horizon of a globe, whose cosine is radius / (radius +
// height). At radius 16000 and height 100 it is about 6.4 degrees. Height grows as z falls, and
// its floor of 1 keeps the camera above the surface.
float DipAt(const Camera& camera, float radius) {
    if (radius <= 0) return 0;
    const float height = Max(SeaLevelZ - camera.Object().Position().z, 1);
    return std::acos(radius / (radius + height)) * RadToDeg;
}

float HorizonDip(const Camera& camera) {
    return FleetCamera::Cine && FleetCamera::CurveLive() ? DipAt(camera, FleetCamera::CurveR) : 0;
}

void Tick() {
    Camera* camera = Camera::Main();
    Active = Key && camera && !BattleScreen::Active();
    if (!Active) return RestoreBg(camera);
    BatOff();

    const Vec2 eye = PlaceOf(*camera);
    // Across the map's seam the camera has not moved far, though its x has.
    if (eyeCamPos && Length(GeoMath::Delta(*eyeCamPos, eye)) > EyeJumpDist) EyeSnap();
    eyeCamPos = eye;
    lastSkyPoint = SkyPoint(eye);
    modelCtx = WorldSky;
    ModelAt(*lastSkyPoint, PortHarbor::Active ? 0 : HorizonDip(*camera));
    // Reads the elevation and cloud that ModelAt has just set, and has to change Sky before the
    // shaders and the background take it. A high sun gives 0.45 in clear air and 0.18 under full
    // cloud.
    const float paler = AirDayK * SmoothEdge(14, 32, SkyEl) * (1 - 0.6f * CloudNow);
    if (AirDay && paler > 0) Sky = Lerp(Sky, AirDayCol, paler).WithAlpha(1);

    ShaderGlobals().Set("_GeoDay", Light);
    // The alpha is free to carry the glint, as the sky itself is opaque.
    ShaderGlobals().Set("_GeoSky", Sky.WithAlpha(Glint));
    SetSeaTint();
    SetAtmo();
    SetNightPar(true);

    bgSet = FleetCamera::Cine;
    if (bgSet) camera->background = BackgroundFor(*camera);
}

void Off() {
    Active = false;
    SetNightPar(false);
    AtmosphereDefaults();
    ShaderGlobals().Set("_GeoSky", DaySky);
    RestoreBg(Camera::Main());
}

void Defaults() {
    Off();
    BatOff();
    // Written outright, since BatOff touches this global only if a battle had set it.
    ShaderGlobals().Set("_BatDay", Unlit);
    SeaLightDefaults();
    WeatherView::ShadowDefaults();
    eyeCamPos.reset();
}

std::string Label() {
    if (!Active) return "off";
    std::string text = Format("{0:00}:{1:00} sun {2:0} moon {3:0} lit {4:0.00}", FloorToInt(Hour),
                              FloorToInt(Fraction(Hour) * 60), SunEl, MoonEl, MoonLit);
    if (RealNight) {
        text += Format(" lux {0:0.0000} eye {1:0.00} cloud {2:0.0}", LastLux, LastEye, CloudNow);
    }
    if (Atmo && HazeByLight) text += Format(" haze {0:0.00}", HazeNow);
    return text;
}

// The map's step decides first whether there is a globe at all: step 0, or a radius of 0, stays
// flat even when the battle has its own radius. Without one, a map radius of 4000 at WorldRefK
// becomes 8000.
float BattleCurveR() {
    const std::span<const float> steps = FleetCamera::CurveSteps();
    const int step = FleetCamera::CurveStep;
    if (!BattleCurve || !FleetCamera::CurveKey) return 0;
    if (step < 1 || step >= Count(steps) || steps[step] <= 0) return 0;
    if (BattleCurveOwnR > 0) return BattleCurveOwnR;
    return steps[step] / (BattleCurveWorld ? Max(ShipScale::WorldModelK, 0.01f) : WorldRefK);
}

void TickBattle(Camera* camera) {
    BattleActive = Key && Battle && camera;
    const std::optional<Vec2> place = PlayerPlace() ? PlayerPlace()
                                      : FilmPlace   ? FilmPlace
                                                    : lastSkyPoint;
    if (!BattleActive || !place) {
        // Has to come before BatOff, which clears the flag tested here.
        if (batSet && camera) camera->background = DaySky;
        return BatOff();
    }
    modelCtx = BattleSky;
    ModelAt(*place, DipAt(*camera, BattleCurveR()));

    ShaderGlobals().Set("_BatDay", Light);
    SetSeaTint();
    SetAtmo();
    camera->background = BackgroundFor(*camera);
    batSet = true;
}

void BatOff() {
    BattleActive = false;
    // The exchange resets the global once per battle, so Tick can call this every frame without
    // writing it again.
    if (std::exchange(batSet, false)) ShaderGlobals().Set("_BatDay", Unlit);
}

}  // namespace Korvane::DayNight
