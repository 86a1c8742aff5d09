/*
 * Draws the sky around one chosen camera and prepares the battle camera's shader globals.
 * Painter::Submit runs in LateUpdate or on demand: it picks the view, then draws the dome, the
 * stars, the sun and the moon. That order matters, since DrawDome sets domeCam, which the stars
 * and the colours of the bodies then read. Apart from this, PreCull and PostRender bracket the
 * battle camera's rendering: the first swaps the map's curve and haze for the battle's, and the
 * second puts them back.
 */
#include "render/sky/sky_bodies.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/sea/sea_quality.h"
#include "render/sky/day_night.h"
#include "render/sky/eye.h"
#include "render/sky/sea_light.h"
#include "render/sky/sky_maths.h"
#include "render/sky/star_field.h"
#include "render/sky/viewpoint.h"
#include "stage/battle_screen.h"
#include "stage/battle_weather.h"
#include "stage/port_harbor.h"

namespace Korvane::SkyBodies {
namespace {

using DayNight::CloudNow;
using DayNight::MoonEl;
using DayNight::SunEl;

constexpr float MoonMargin = 1.08f;
constexpr float LowestBodyEl = -6;
constexpr float WholeCloud = 0.99f;
constexpr float StarLimDay = -1.5f;

constexpr float BattleCullFov = 120;

MeshPtr BuildQuad() {
    MeshData quad;
    for (const Vec2& corner : QuadCorners) {
        quad.positions.emplace_back(corner, 0);
    }
    CloseQuad(quad);
    return BoundlessMesh(std::move(quad), "SkyQuad");
}

// The battle film's camera comes first: as long as it exists no other view is chosen, even if it
// is disabled or the battle's sky is off. Next comes the harbour on its own layer, then the main
// camera while FleetCamera::Cine is set.
std::optional<SkyView> ChooseView() {
    if (const Camera* film = BattleWeather::Cam()) {
        if (DayNight::BattleActive && film->Enabled()) return SkyView{*film};
        return std::nullopt;
    }
    if (!DayNight::Active || BattleScreen::Active()) return std::nullopt;
    if (const Camera* harbour = PortHarbor::LiveSky ? PortHarbor::Cam() : nullptr) {
        return SkyView{*harbour, PortHarbor::Layer};
    }
    if (FleetCamera::Cine && Camera::Main()) return SkyView{*Camera::Main()};
    return std::nullopt;
}

// What is left of the sun or the moon behind a closing sky.
float OvercastK() {
    // Stays 1 up to a cloud of 0.82 and falls towards 0.35 at full cloud. Submit drops the bodies
    // altogether from 0.99.
    return 1 - 0.65f * SmoothEdge(0.82f, 1, CloudNow);
}

Mat3 Heavens() {
    return SkyRotation(DayNight::SkyLst, DayNight::SkyLat);
}

class Painter final : public Component {
public:
    // Works out the frame's sky, and draws it if `draw`.
    void Submit(bool draw) {
        drawing = draw;
        // Cleared before the early returns, so that DomeCam gives null in a frame without a dome,
        // and the stars and bodies do not act on the last frame's.
        domeCam = nullptr;
        const std::optional<SkyView> view = ChooseView();
        if (!view || view->camera.orthographic) {
            DomeState = DayNight::Active || DayNight::BattleActive ? "map" : "day/night off";
            return;
        }
        DomeState = !DayNight::Atmo ? "off" : mAtmo ? "drawn" : "no shader";
        distance = Max(10.0f, view->camera.farPlane * SkyDistK);
        if (DayNight::Atmo && mAtmo) DrawDome(*view);
        // Near-whole cloud hides the stars, the sun and the moon, but the dome above is drawn
        // regardless.
        if (!DayNight::SkyBodies || !mStars || !mSun || CloudNow >= WholeCloud) return;
        DrawStars(*view);
        if (SunEl > LowestBodyEl) DrawSun(*view);
        if (MoonEl > LowestBodyEl) DrawMoon(*view);
    }

    const Camera* domeCam = nullptr;  // only ever compared

    void Draw(const SkyView& view, const MeshPtr& mesh, const MaterialPtr& material) const {
        if (drawing) view.Draw(mesh, material);
    }

private:
    int UpdateOrder() const override { return SkyUpdateOrder; }

    void OnCreate() override {
        if (!mSun) return;
        // The moon uses a copy of the sun's material, one place later in the queue so that it
        // draws after the sun. Without the sun's material there is no moon's either, and Submit
        // returns before it would use one.
        mMoon = mSun->Copy();
        mMoon->SetKeyword("MOON", true);
        ++mMoon->state.queue;
    }

    // With ManualSubmit this still works out the values and domeCam, and just leaves out the
    // drawing.
    void LateUpdate() override { Submit(!ManualSubmit); }

    void DrawDome(const SkyView& view) {
        MilkyVis = MilkyVisibility();
        const bool shown = MilkyVis > 0.002f;
        mAtmo->SetKeyword("MILKY_WAY", shown);
        // The transpose of a rotation is its inverse, so this takes a direction in the scene back
        // to the star sphere and from there to the galaxy's frame.
        mAtmo->Set("_MilkyRot", Mat4(ToGalactic() * glm::transpose(Heavens())));
        mAtmo->Set("_MilkyPar",
                   shown ? Vec4(MilkyVis * MilkyPeak, MilkyBulge, MilkyRift, MilkyPatch) : Vec4(0));
        Draw(view, dome, mAtmo);
        domeCam = &view.camera;
    }

    void DrawStars(const SkyView& view) {
        // Rises as the sun sinks from 4 to -2 degrees, holds until -12 and is gone at -20.
        const float twilight = SmoothEdge(4, -2, SunEl) * (1 - SmoothEdge(-12, -20, SunEl));
        const float shadow = domeCam && TwilightShadowStars ? twilight : 0;
        // Skips the stars when not even the brightest would show. Under a clear, moonless sky with
        // the sun at 10 degrees the limit is -1.5 and nothing is drawn; with the sun at -2 and the
        // dome drawn, the boost lifts it to 0.7 and the stars come out.
        if (StarLimit() + StarShadowBoost * shadow <= -1) return;

        // The star mesh is kept from frame to frame and built again only when one of these two
        // values changes.
        const std::pair wanted(SeaWaves::Quality(), RealStars1650);
        if (!stars || wanted != starsBuiltFor) {
            stars = BoundlessMesh(BuildStars(wanted.first), "SkyStars");
            starsBuiltFor = wanted;
        }
        mStars->Set("_SkyRot", Mat4(Heavens()));
        mStars->Set("_SkyPar",
                    Vec4(distance, DayNight::Dip * DegToRad, StarLimit(), DpiScale() * StarPx));
        mStars->Set("_SkyPar2", Vec4(1 - CloudNow, Time::Now(), StarShadowBoost * shadow,
                                     StarShadowWash * shadow));
        Draw(view, stars, mStars);
    }

    // Under the dome the air itself reddens a low body.
    Vec3 BodyColor(Vec3 low, Vec3 high, float risen) const {
        return domeCam ? high : Lerp(low, high, risen);
    }

    void DrawSun(const SkyView& view) {
        const float risen = SmoothEdge(-1, 14, SunEl);
        const Vec3 color = BodyColor({1, 0.42f, 0.16f}, {1, 0.97f, 0.9f}, risen);
        mSun->Set("_BodyDir", Vec4(DayNight::Visible(DayNight::SunDir, DayNight::Dip), 0));
        // The quad is HaloK times the disc, to leave room for the halo: 8 * 1.6 / 2 = 6.4 degrees
        // from centre to edge, passed in radians. The last value gives the disc's share of that,
        // 1/8.
        mSun->Set("_BodyPar", Vec4(HaloK * SunDeg / 2 * DegToRad, 0, distance, 1 / HaloK));
        // Faded out by -4 degrees, so the cut at LowestBodyEl shows no jump.
        mSun->Set("_BodyCol", Vec4(color, OvercastK() * SmoothEdge(-4, -0.3f, SunEl)));
        mSun->Set("_BodySun", Vec4(0, 0, 0, SunHalo * Lerp(1.5f, 1, risen)));
        Draw(view, quad, mSun);
    }

    void DrawMoon(const SkyView& view) {
        const float risen = SmoothEdge(-1, 14, MoonEl);
        const float day = SmoothEdge(-6, 6, SunEl);
        const Vec3 color = BodyColor({1, 0.78f, 0.55f}, {0.92f, 0.94f, 0.98f}, risen);
        // The factors multiply: under a clear sky by full day a high moon has 0.45, and one at -1
        // degree 0.45 * 0.6 = 0.27.
        const float strength = OvercastK() * Lerp(1, MoonDay, day) * Lerp(0.6f, 1, risen);
        mMoon->Set("_BodyDir", Vec4(DayNight::Visible(DayNight::MoonDir, DayNight::Dip), 0));
        mMoon->Set("_BodyPar",
                   Vec4(MoonMargin * MoonDeg / 2 * DegToRad, 1, distance, 1 / MoonMargin));
        mMoon->Set("_BodyCol", Vec4(color, strength));
        mMoon->Set("_BodySun", Vec4(DayNight::SunDir * Vec3(1, 1, -1), 0));
        mMoon->Set("_BodySky", DayNight::Sky.WithAlpha(day));
        Draw(view, quad, mMoon);
    }

    MaterialPtr mStars = Material::Create("Game/SkyStars");
    MaterialPtr mSun = Material::Create("Game/SkyBodies");
    MaterialPtr mMoon;
    MaterialPtr mAtmo = Material::Create("Game/SkyAtmo");
    MeshPtr dome = BoundlessMesh(BuildDome(DomeLat, DomeLon), "SkyAtmoDome");
    MeshPtr quad = BuildQuad();
    MeshPtr stars;
    std::pair<int, bool> starsBuiltFor;
    float distance = 10;
    bool drawing = true;
};

Handle<Painter> inst;

// The map's curve and haze, put aside while the battle film's camera draws with its own.
std::optional<Vec2> savedCurveAndFog;

void SetCurveAndFog(Vec2 values) {
    ShaderGlobals().Set("_Curve", values.x);
    ShaderGlobals().Set("_SeaFog", values.y);
}

void PutTheMapsCurveAndFogAside(Camera& camera) {
    const float radius = DayNight::BattleCurveR();
    // Without a battle radius the map's curve and haze stay in force, and only a culling
    // projection from an earlier frame is removed.
    if (radius <= 0) return camera.cullingProjection.reset();
    // Saving again before PostRender has run would store the battle's values as the map's, and the
    // map's would be lost.
    if (savedCurveAndFog) return;  // the map's values are already put aside
    const ShaderValues& globals = ShaderGlobals();
    savedCurveAndFog = Vec2(globals.GetFloat("_Curve"), globals.GetFloat("_SeaFog"));
    // A sphere falls away by about d * d / (2 * radius) at distance d, so the shader gets that
    // factor: a radius of 5000 gives 0.0001. The haze goes to 0.
    SetCurveAndFog({1 / (2 * radius), 0});
    camera.cullingProjection =
        PerspectiveProjection(BattleCullFov, camera.Aspect(), camera.nearPlane, camera.farPlane);
}

void PreCull(Camera& camera) {
    if (&camera != BattleWeather::Cam()) return;
    PutTheMapsCurveAndFogAside(camera);
    // Has to follow the swap, because it reads the haze just set to 0 and turns the haze keyword
    // on from it.
    LeaveOutWhatIsOff(true);
}

void PostRender(const Camera& camera) {
    if (&camera != BattleWeather::Cam()) return;
    // Comes before the test for saved values, since PreCull sets the keywords even when it put
    // nothing aside.
    LeaveOutWhatIsOff(false);
    if (!savedCurveAndFog) return;
    SetCurveAndFog(*savedCurveAndFog);
    savedCurveAndFog.reset();
}

}  // namespace

void LeaveOutWhatIsOff(bool asTheValuesStand) {
    static const UniformId shadows = UniformId::Of("_WxSh"), fogOfWar = UniformId::Of("_FogOn"),
                           haze = UniformId::Of("_SeaFog");
    static const UniformId noShadows = UniformId::Of("NO_CLOUD_SHADOW"),
                           noFogOfWar = UniformId::Of("NO_FOG_OF_WAR"),
                           noHaze = UniformId::Of("NO_HAZE");
    ShaderValues& globals = ShaderGlobals();
    globals.SetKeyword(noShadows, asTheValuesStand && globals.GetVector(shadows).x <= 0);
    globals.SetKeyword(noFogOfWar, asTheValuesStand && globals.GetFloat(fogOfWar) <= 0);
    globals.SetKeyword(noHaze, asTheValuesStand && globals.GetFloat(haze) <= 0);
}

MeshData BuildDome(int lat, int lon) {
    lat = Max(lat, 4);
    lon = Max(lon, 8);
    MeshData dome;
    for (int i = 0; i <= lat; ++i) {
        const float theta = Pi * static_cast<float>(i) / static_cast<float>(lat);
        // Runs to lon inclusive, so the first point of a ring is repeated at its end and the
        // indices below need no wrap. With 12 and 24 that makes 13 * 25 = 325 points and 12 * 24 *
        // 6 = 1728 indices. At the poles a whole ring falls on one point, so half of the triangles
        // there have no area.
        for (int j = 0; j <= lon; ++j) {
            const float phi = TwoPi * static_cast<float>(j) / static_cast<float>(lon);
            dome.positions.emplace_back(std::sin(theta) * std::cos(phi),
                                        std::sin(theta) * std::sin(phi), std::cos(theta));
        }
    }
    for (int i = 0; i < lat; ++i) {
        for (int j = 0; j < lon; ++j) {
            const auto v = static_cast<uint32_t>(i * (lon + 1) + j);
            const auto next = static_cast<uint32_t>(lon + 1);
            dome.indices.insert(dome.indices.end(),
                                {v, v + next, v + 1, v + 1, v + next, v + next + 1});
        }
    }
    return dome;
}

const Camera* DomeCam() {
    return inst ? inst->domeCam : nullptr;
}

float StarLimit() {
    const float moon = DayNight::MoonHeight() * DayNight::MoonRel;
    // With the sun below -14 degrees the limit is 6.2. A moon term of 1 takes it to 3.7, and full
    // cloud by a further 3 to 0.7.
    return Lerp(StarLimDay, StarLimDark, SmoothEdge(-4, -14, SunEl)) - moon * StarMoonK -
           CloudNow * StarCloudK;
}

float MilkyVisibility() {
    if (!DayNight::MilkyWay) return 0;
    const float moonless = 1 - Clamp01(DayNight::MoonHeight() * DayNight::MoonRel * 1.3f);
    const float gaps = DayNight::MilkyWayGaps
                           ? 1 - SmoothEdge(DayNight::MilkyOvercastFrom, 1, CloudNow)
                           : Square(1 - CloudNow);
    // A product, so one factor at zero hides the Milky Way. The moon counts by its cube: a
    // moonless of 0.5 leaves 0.125, and it reaches 0 once height times brightness is about 0.77.
    return DayNight::EyeDark() * moonless * Square(moonless) * SmoothEdge(-10, -16, SunEl) * gaps;
}

void Boot() {
    static bool hooked = false;
    // The camera hooks are connected on the first call alone; a second connection would run
    // PreCull and PostRender twice for a camera.
    if (!std::exchange(hooked, true)) {
        Camera::BeforeRender.Connect(PreCull);
        Camera::AfterRender.Connect(PostRender);
    }
    BootOnce(inst, "SkyBodies");
}

void SubmitForCurrentFrame() {
    if (inst) inst->Submit(true);
}

}  // namespace Korvane::SkyBodies
