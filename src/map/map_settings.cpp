/*
 * Hands the player's settings to the sea and the map labels. FollowMapSettings registers one
 * callback for the visual profile and one for the interface preset, and each copies its values
 * into the variables that the sea and the labels read.
 */
#include "map/map_settings.h"

#include "map/ports/map_names.h"
#include "map/sea/sea_quality.h"
#include "map/sea/sea_shading.h"
#include "map/sea/sea_waves.h"
#include "ui/kit/settings.h"

namespace Korvane {
namespace {

void ApplySea(const VisualProfile& profile) {
    using namespace SeaWaves;
    const VsSea& sea = profile.sea;
    SetQuality(sea.quality);
    AutoDowngrade = sea.autoDowngrade;
    ResScaleOn = sea.resScaleOn;
    RealSurface = sea.realSurface;
    DepthShoaling = sea.depthShoaling;

    ShoreWavesV2 = sea.shoreWavesV2;
    ShoreSlope = sea.shoreSlope;
    ShoreRefrW = sea.shoreRefrW;
    ShoreGamma = sea.shoreGamma;
    ShoreFoamK = sea.shoreFoamK;
    ShoreTrail = sea.shoreTrail;
    ShoreNoise = sea.shoreNoise;
    ShoreSwashK = sea.shoreSwashK;

    DeepOrganic = sea.seaDeepOrganic;
    DeepNearM = sea.seaDeepNearM;
    DeepCrossK = sea.seaDeepCrossK;
    DeepWarpK = sea.seaDeepWarpK;

    AntiWaffle = sea.seaAntiWaffle;
    WarpK = sea.seaWarpK;
    GroupK = sea.seaGroupK;
    WarpScaleM = sea.seaWarpScaleM;
    WarpNearM = sea.seaWarpNearM;
    WarpFullM = sea.seaWarpFullM;
    SlopeFadeNearM = sea.seaSlopeFadeNearM;
    SlopeFadeFarM = sea.seaSlopeFadeFarM;
    SlopeFarK = sea.seaSlopeFarK;
    // This stays behind the assignments, so that it runs with the whole new set of warp and slope
    // values in place.
    ApplyWarp();
}

void ApplyLabels(const UiPreset& preset) {
    // Enabled does not hold back the two choices below. They are set either way, and
    // HideFleetNames and HidePortNames consult it when asked.
    MapLabelPrefs::Enabled = preset.mapLabels.enabled;
    MapLabelPrefs::SetFleetNames(preset.mapLabels.fleetNamesDefault);
    MapLabelPrefs::SetPortNames(preset.mapLabels.portNamesDefault);
}

}  // namespace

void FollowMapSettings() {
    GameSettings::FollowVisual(ApplySea);
    GameSettings::FollowUi(ApplyLabels);
}

}  // namespace Korvane
