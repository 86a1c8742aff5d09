/*
 * Lights the world map at night from one component, late in each frame. It works out Night,
 * switches the town lamps, gathers the ships and hands their hulls to the water; then, if it is
 * dark enough, it fills a batch with glows and draws it. The water set is opened with Begin,
 * filled along the way and applied last, so that it holds the lamps as well as the hulls.
 */
#include "render/sky/night_lights.h"

#include "engine/render/camera.h"
#include "engine/render/shader_values.h"
#include "engine/scene/time.h"
#include "map/camera/earth_curve.h"
#include "map/player_seat.h"
#include "map/sea/sea_quality.h"
#include "navigation/seat.h"
#include "render/sky/day_night.h"
#include "render/sky/ship_lamps.h"
#include "render/sky/town_lamps.h"
#include "render/sky/viewpoint.h"
#include "stage/battle_screen.h"
#include "stage/port_harbor.h"

namespace Korvane::NightLights {
namespace {

constexpr int MaxQuads = 1500;

// Windows go dark between these hours, but for a few.
constexpr float Bedtime = 22;
constexpr float DeadOfNight = 3;

bool WorldShown() {
    const Seat* seat = PlayerSeat();
    return !BattleScreen::Active() && (!seat || !seat->Current || PortInWorld::Active);
}

class Lamplighter final : public Component {
    int UpdateOrder() const override { return SkyUpdateOrder; }

    void LateUpdate() override {
        const Camera* camera = WorldShown() ? Camera::Main() : nullptr;
        Night = On && camera && DayNight::Active ? NightAt(DayNight::SunEl) : 0;
        // Night is tested first, so the shader is not looked for by day.
        const bool lit = Night > 0.001f && Mat();
        LastQuads = 0;
        // Comes before the return below, so that the town lamps also go out when the world is
        // hidden or has no camera.
        SwitchTownLamps(lit);
        if (!camera) return WaterRefl::ClearIfStale();

        water.Begin(PlaceOf(*camera), Night);
        ships.Gather();
        ships.AddHulls(*camera, water);
        if (lit) Light(*camera);
        Apply(water);
    }

    void Light(const Camera& camera) {
        PublishGlow(Night);
        ReflectTownLamps(ships.ModelScale(), water);
        glows.Clear();
        ships.Light(camera, glows, water);
        FarTowns(camera, glows);
        glows.Draw(camera);
        LastQuads = glows.Quads();
    }

    ShipLamps ships;
    GlowBatch glows{"NightGlow", MaxQuads};
    WaterRefl::Set water;
};

Handle<Lamplighter> inst;

}  // namespace

float NightAt(float sunElevation) {
    return SmoothEdge(NightStartEl, NightFullEl, sunElevation);
}

float WindowShare(float hour) {
    // Hours from noon on count as negative, so 22 to 3 becomes an unbroken -2 to 3. At 23 a fifth
    // of that has passed, and the share is 1 - 0.2 * 0.85 = 0.83.
    const float sinceMidnight = hour < 12 ? hour : hour - 24;
    return Lerp(1, WindowsLate, InverseLerp(Bedtime - 24, DeadOfNight, sinceMidnight));
}

void PublishGlow(float night) {
    ShaderGlobals().Set(
        "_NLamp", Vec4(night, Time::Now(), SeaWaves::Quality() > 0, WindowShare(DayNight::Hour)));
    ShaderGlobals().Set("_NLamp2", Vec4(Bright, MaxPx, DpiScale(), 0));
}

float PxWorld(const Camera& camera, Vec3 point) {
    const SceneObject& eye = camera.Object();
    // Depth along the view axis, not distance; the floor keeps the size positive for a point
    // beside or behind the camera.
    const float depth = Max(Dot(point - eye.Position(), eye.Forward()), 0.01f);
    const float halfHeight = camera.orthographic
                                 ? camera.orthoHalfHeight
                                 : depth * std::tan(camera.fieldOfView / 2 * DegToRad);
    return 2 * halfHeight / Max(camera.PixelSize().y, 1);
}

bool InView(const Camera& camera, Vec3 point, float margin) {
    const Vec3 seen = camera.WorldToViewport(FleetCamera::Bent(point));
    // A point behind the camera can still project into the picture, so z is tested too.
    return seen.z > 0 && Min(seen.x, seen.y) > -margin && Max(seen.x, seen.y) < 1 + margin;
}

void Boot() {
    BootOnce(inst, "NightLights");
}

}  // namespace Korvane::NightLights
