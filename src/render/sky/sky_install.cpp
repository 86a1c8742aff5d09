/*
 * Joins the sky to the settings, the map and the frame loop. InstallSky sets the defaults,
 * subscribes to the visual profile, connects the hooks through which the map asks for daylight,
 * wind and sea, and then boots the painters. The two Follow functions copy a profile into the
 * variables that the sky's code reads.
 */
#include "render/sky/sky_install.h"

#include "map/geo/globe_shading.h"
#include "render/sky/atmosphere.h"
#include "render/sky/cloud_dome.h"
#include "render/sky/day_night.h"
#include "render/sky/night_lights.h"
#include "render/sky/sea_light.h"
#include "render/sky/sky_bodies.h"
#include "render/sky/thunder.h"
#include "render/sky/water_reflections.h"
#include "render/sky/weather_painter.h"
#include "render/sky/weather_view.h"
#include "ui/kit/settings.h"

namespace Korvane {
namespace {

// A plain copy, field by field: a new setting has no effect on the sky until it gets a line here
// or in FollowSea.
void FollowAtmosphere(const VsAtmosphere& atmosphere) {
    DayNight::Atmo = atmosphere.dayNightAtmo;
    DayNight::SeaLightTint = atmosphere.seaLightTint;
    DayNight::SeaNightMul = atmosphere.seaNightMul;
    DayNight::SeaStormMul = atmosphere.seaStormMul;
    DayNight::SkyZoomFix = atmosphere.skyZoomFix;
    DayNight::DawnAzHeight = atmosphere.dawnAzHeight;
    WeatherView::CloudsV2 = atmosphere.cloudsV2;
    WeatherView::CloudEvolve = atmosphere.cloudEvolve;
    WeatherView::CloudLightK = atmosphere.cloudLightK;
    WeatherView::CloudHorizonFade = atmosphere.cloudHorizonFade;
}

void FollowSea(const VsSea& sea) {
    DayNight::SeaLightV2 = sea.seaLightV2;
    DayNight::SeaSlopeK = sea.seaSlopeK;
    DayNight::SeaSssK = sea.seaSssK;

    WaterRefl::FresnelPhys = sea.fresnelPhys;
    WaterRefl::FresnelF0 = sea.fresnelF0;
    WaterRefl::FresnelBalance = sea.fresnelBalance;
    WaterRefl::FresnelCap = sea.fresnelCap;

    WaterRefl::LightRefl = sea.waterLightRefl;
    WaterRefl::LightK = sea.waterLightK;
    WaterRefl::LightMax = sea.waterLightMax;
    WaterRefl::LightSharp = sea.waterLightSharp;
    WaterRefl::LightReachM = sea.waterLightReachM;
    WaterRefl::LightCap = sea.waterLightCap;
    WaterRefl::LightFacing = sea.waterLightFacing;
    WaterRefl::LightOcclude = sea.waterLightOcclude;
    WaterRefl::LightSoft = sea.waterLightSoft;
    WaterRefl::MergeShipLamps = sea.mergeShipLamps;

    WaterRefl::HullRefl = sea.hullWaterRefl;
    WaterRefl::HullReflK = sea.hullReflK;
    WaterRefl::HullShadowK = sea.hullShadowK;
    WaterRefl::HullUnderK = sea.hullUnderK;
}

std::optional<Geo::Sunlight> AdvanceDaylight() {
    // Tick comes first, so that the state and the light read below belong to this frame. While day
    // and night are off, the map is given no sunlight at all.
    DayNight::Tick();
    if (!DayNight::Active) return std::nullopt;
    return Geo::Sunlight{DayNight::LightDir, DayNight::Direct};
}

}  // namespace

void InstallSky() {
    // The defaults must come before the subscription, or they would overwrite what the profile has
    // set.
    WeatherView::Reset();
    DayNight::Defaults();
    GameSettings::FollowVisual([](const VisualProfile& profile) {
        // Both parts are copied whenever the callback runs, so a value changed elsewhere in the
        // code lasts until then at most.
        FollowAtmosphere(profile.atmosphere);
        FollowSea(profile.sea);
    });

    Geo::AdvanceDaylight.Connect(AdvanceDaylight);
    Geo::StopDaylight.Connect(DayNight::Off);
    WeatherView::ShownWind.Connect(WeatherView::WindAt);
    WeatherView::ShownSea.Connect(WeatherView::SeaAt);

    // The painters start last, when the defaults and hooks they may depend on are in place.
    SkyBodies::Boot();
    WeatherView::Boot();
    NightLights::Boot();
    Thunder::Boot();
}

}  // namespace Korvane
