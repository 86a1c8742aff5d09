/*
 * Corrects numbers in place, field by field, and leaves switches alone. Most are clamped to a
 * fixed range and some only raised to a floor. A few fall back on the previous profile, whose
 * values are copied unchecked and so must already be within their limits.
 */
#include "ui/kit/preset_limits.h"

#include "core/maths.h"
#include "ui/kit/ui_preset.h"
#include "ui/kit/visual_profile.h"

namespace Korvane {
namespace {

// The type comes from `value` alone, so whole-number limits such as 4 can be given for a float
// field without a conflict in deduction.
template <class T>
void Within(T& value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    value = Clamp(value, low, high);
}

// Raises each value to the floor and sets no upper bound.
template <class... Floats>
void AtLeast(float low, Floats&... values) {
    ((values = Max(values, low)), ...);
}

// For fields where the limit itself is not allowed, so clamping to it would not help. A value
// equal to `low` is replaced too: a harbour depth of 0.3 gives way to the previous depth, while
// 0.31 stays.
template <class Chapter>
void KeptUnlessAbove(float low, Chapter& chapter, const Chapter& previous, float Chapter::*field) {
    if (chapter.*field <= low) chapter.*field = previous.*field;
}

void LimitReflections(VsSea& sea, const VsSea& previous) {
    Within(sea.fresnelF0, 0, 0.2f);
    Within(sea.fresnelBalance, 0.25f, 4);
    Within(sea.fresnelCap, 0.1f, 1);
    Within(sea.waterLightMax, 0, 12);
    Within(sea.waterLightFacing, 0, 1);
    Within(sea.waterLightSoft, 0, 1);
    AtLeast(0.05f, sea.waterLightCap);
    AtLeast(0, sea.waterLightK, sea.hullReflK, sea.hullShadowK, sea.hullUnderK);
    KeptUnlessAbove(0, sea, previous, &VsSea::waterLightSharp);
    KeptUnlessAbove(0, sea, previous, &VsSea::waterLightReachM);
}

// As an example, a quality of 3 becomes 2, and a warp scale of 10 becomes 50.
void LimitWaves(VsSea& sea) {
    Within(sea.quality, 0, 2);
    Within(sea.seaDeepCrossK, 0, 1);
    Within(sea.seaDeepWarpK, 0, 2);
    Within(sea.seaWarpK, 0, 2);
    Within(sea.seaGroupK, 0, 1);
    Within(sea.seaSlopeFarK, 0, 1);
    Within(sea.seaSlopeK, 0, 3);
    Within(sea.seaSssK, 0, 3);
    AtLeast(50, sea.seaWarpScaleM);
    AtLeast(0, sea.seaDeepNearM, sea.seaWarpNearM, sea.seaWarpFullM, sea.seaSlopeFadeNearM,
            sea.seaSlopeFadeFarM);
}

void LimitHarbor(VsHarbor& harbor, const VsHarbor& previous) {
    KeptUnlessAbove(0.3f, harbor, previous, &VsHarbor::depthM);
    KeptUnlessAbove(0, harbor, previous, &VsHarbor::breakK);
    KeptUnlessAbove(0, harbor, previous, &VsHarbor::fetchM);
    KeptUnlessAbove(0, harbor, previous, &VsHarbor::windMs);
    // Zero is a valid shelter, so only a negative value is replaced, unlike the fields above.
    if (harbor.shelterK < 0) harbor.shelterK = previous.shelterK;
}

void LimitBattle(VsBattle& battle) {
    Within(battle.smokeSplitDepth, 0, 2);
    Within(battle.smokeSplitCap, 2000, 29000);
    Within(battle.smokeSplitAlphaMul, 0.1f, 1);
    Within(battle.magBlastScale, 0.5f, 4);
    Within(battle.magBlastDur, 0.6f, 4);
    Within(battle.magBlastMinK, 0.3f, 3);
    Within(battle.droneMaxSpeed, 5, 200);
    Within(battle.droneBankDeg, 0, 45);
    Within(battle.droneMinAlt, 1, 60);
    Within(battle.droneSmoothT, 0.15f, 5);
}

// The size and the frame rate have floors above zero, so a width of 0 becomes 64 and a rate of 0
// becomes 5.
void LimitAvatar(UiAvatar& avatar) {
    Within(avatar.previewW, 64, 2048);
    Within(avatar.previewH, 64, 2048);
    Within(avatar.previewMaxFps, 5, 120);
    Within(avatar.previewFov, 8, 60);
    Within(avatar.previewFrameM, 1, 6);
    Within(avatar.idleBreath, 0, 3);
    Within(avatar.cloakSway, 0, 3);
}

}  // namespace

void Limit(VisualProfile& profile, const VisualProfile& previous) {
    LimitReflections(profile.sea, previous.sea);
    LimitWaves(profile.sea);
    LimitHarbor(profile.harbor, previous.harbor);
    LimitBattle(profile.battle);
    VsAtmosphere& air = profile.atmosphere;
    // The rig damage gain is a ship setting, but shares the atmosphere's floor of zero.
    AtLeast(0, air.dawnAzHeight, air.cloudEvolve, air.cloudLightK, profile.ships.rigDamageGain);
    Within(air.cloudHorizonFade, 0, 0.98f);
}

void Limit(UiPreset& preset) {
    Within(preset.hudLayout.hudScale, 0.5f, 2);
    Within(preset.audio.sfxVolume, 0, 1);
    Within(preset.audio.musicVolume, 0, 1);
    Within(preset.audio.shantiesVolume, 0, 1);
    Within(preset.caravan.creatorTilesLandscape, 1, 8);
    Within(preset.caravan.creatorTilesPortrait, 1, 4);
    LimitAvatar(preset.avatar);
}

}  // namespace Korvane
