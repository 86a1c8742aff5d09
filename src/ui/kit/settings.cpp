/*
 * Keeps the profile and the preset in force, and passes them to the followers with the player's
 * stored choices laid over a copy. Applying brings the values within limits, replaces the kept
 * ones, sets the switches that are written directly, tells the followers and last records the
 * name. Followers that connect later are told at once. Restoring a snapshot takes the same path,
 * then writes the stored choices back.
 */
#include "ui/kit/settings.h"

#include "core/hook.h"
#include "core/log.h"
#include "core/maths.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "model/avatar_catalog.h"
#include "stage/hub.h"
#include "stage/port_harbor.h"
#include "ui/kit/preset_files.h"
#include "ui/kit/preset_limits.h"

#include <optional>

namespace Korvane::GameSettings {
namespace {

// Holds the limited values without the player's choices, which are read afresh each time followers
// are told. The stored choices in it stay unset; CaptureSnapshot fills them in on its copy.
Snapshot inForce;
Signal<const VisualProfile&> visualFollowers;
Signal<const UiPreset&> uiFollowers;

// Tells a choice that was never made from a stored 0, which GetInt alone could not.
std::optional<int> Stored(std::string_view key) {
    if (!Preferences::Has(key)) return std::nullopt;
    return Preferences::GetInt(key);
}

// No value deletes the key, so that the preset's own value counts again.
void Store(std::string_view key, std::optional<int> value) {
    if (value) {
        Preferences::SetInt(key, *value);
    } else {
        Preferences::Delete(key);
    }
}

// Puts a stored choice, or the lack of one, back as it was: a preset's value is for this run only.
class KeptChoice {
public:
    // Must be constructed before the followers run, while the player's choice is still untouched.
    explicit KeptChoice(std::string_view key) : key_(key), stored_(Stored(key)) {}
    ~KeptChoice() {
        Store(key_, stored_);
        Preferences::Save();  // as a follower's setter may have done
    }

private:
    std::string_view key_;
    std::optional<int> stored_;
};

// Takes either the whole signal or a single callback, so a late follower gets exactly what the
// others got.
template <class Followers>
void TellVisual(const Followers& followers) {
    VisualProfile profile = inForce.visual;
    VsSea& sea = profile.sea;
    // A video takes the profile's quality as it stands and switches off what could lower it
    // midway.
    if (inForce.visualForVideo) {
        sea.autoDowngrade = false;
        sea.resScaleOn = false;
    } else {
        // The profile's quality serves where nothing is stored. The result is clamped again
        // because a stored number has not been through Limit: 5 becomes 2.
        sea.quality = Clamp(Preferences::GetInt(PrefSeaQ, sea.quality), 0, 2);
        sea.autoDowngrade = sea.autoDowngrade && Device::IsMobile();
    }
    // Has to be a named local: it lives until the followers have returned, and puts the choice
    // back even if one throws.
    const KeptChoice quality(PrefSeaQ);
    followers(profile);
}

template <class Followers>
void TellUi(const Followers& followers) {
    UiPreset preset = inForce.ui;
    if (!inForce.uiForVideo) {
        UiMapLabels& labels = preset.mapLabels;
        // The preset's switch serves as a default of 0 or 1, and any stored number but 0 means on.
        labels.fleetNamesDefault = Preferences::GetInt(PrefFleet, labels.fleetNamesDefault) != 0;
        labels.portNamesDefault = Preferences::GetInt(PrefPort, labels.portNamesDefault) != 0;
    }
    const KeptChoice fleetNames(PrefFleet);
    const KeptChoice portNames(PrefPort);
    followers(preset);
}

// Runs before the followers are told, so one that reads these switches finds the new values.
void CopyOwnSwitches(const UiPreset& preset) {
    HudScale = preset.hudLayout.hudScale;
    ShowHud = preset.hudLayout.showHud;
    PortExitButton = preset.hudLayout.portExitButton;
    LandWarning = preset.hudLayout.landWarning;
    TapFlashes = preset.video.tapFlashes;
    SafeAreaPortrait = preset.video.safeAreaPortrait;
    CarPendingBadge = preset.caravan.pendingBadge;
    CarRoleHints = preset.caravan.roleHints;
    CarTilesLandscape = preset.caravan.creatorTilesLandscape;
    CarTilesPortrait = preset.caravan.creatorTilesPortrait;
    MuPortMenu = preset.menuUnify.portMenuMedal;
    MuHelmMenu = preset.menuUnify.helmMenuMedal;
    MuReturnCaller = preset.menuUnify.hubReturnToCaller;
    MuHelmCards = preset.menuUnify.helmSummaryCards;
    MuBattleGlass = preset.menuUnify.battleGlass;
    SfxVolume = preset.audio.sfxVolume;
    MusicVolume = preset.audio.musicVolume;
    ShantiesVolume = preset.audio.shantiesVolume;
    AvatarCatalog::WardrobeV1 = preset.avatar.wardrobeV1;
    Hub::NavStackV2 = preset.menuUnify.navStackV2;
}

// The harbour's switches lie below the views, so they are copied here.
void CopyHarbourSwitches(const VsHarbor& harbor) {
    PortHarbor::SkyAtPort = harbor.skyAtPort;
    PortHarbor::LiveClouds = harbor.liveClouds;
}

std::string AppliedName(const std::string& name, bool forVideo) {
    return forVideo ? name + " (video)" : name;
}

void PutInForce(VisualProfile profile, bool forVideo) {
    // Must come before the assignment below, while `inForce` still holds the previous profile.
    // Afterwards, an unusable value would be replaced by itself.
    Limit(profile, inForce.visual);
    inForce.visual = profile;
    inForce.visualForVideo = forVideo;
    Capture = profile.capture;
    CopyHarbourSwitches(profile.harbor);
    TellVisual(visualFollowers);
    VisualApplied = AppliedName(profile.name, forVideo);
}

void PutInForce(UiPreset preset, bool forVideo) {
    Limit(preset);
    inForce.ui = preset;
    inForce.uiForVideo = forVideo;
    CopyOwnSwitches(preset);
    TellUi(uiFollowers);
    UiApplied = AppliedName(preset.name, forVideo);
}

}  // namespace

void FollowVisual(std::function<void(const VisualProfile&)> copy) {
    // The callback is called before it is moved into the signal, since a moved-from function can
    // no longer be relied on.
    if (!VisualApplied.empty()) TellVisual(copy);
    visualFollowers.Connect(std::move(copy));
}

void FollowUi(std::function<void(const UiPreset&)> copy) {
    if (!UiApplied.empty()) TellUi(copy);
    uiFollowers.Connect(std::move(copy));
}

void Install() {
    // Clearing the followers first keeps a second Install from leaving each connected twice. It
    // happens even when nothing is applied automatically.
    visualFollowers.DisconnectAll();
    uiFollowers.DisconnectAll();
    if (!AutoApply) return;
    try {
        Reload();
        ApplyVisual(Preferences::GetString(PrefVisual));
        ApplyUI(Preferences::GetString(PrefUi));
        Log::Info("[GameSettings] visual '{0}', ui '{1}'", VisualApplied, UiApplied);
    } catch (const std::exception& error) {
        Log::Warn("[GameSettings] auto-apply failed: {0}", error.what());
    }
}

void ApplyVisual(std::string_view profile, bool isVideoCapture) {
    VisualProfile chosen = GetVisual(profile);
    float& townsReach = chosen.world.townsBuildDist;
    // A video may lengthen the reach of the towns but not shorten it: with 900 in force, a profile
    // that says 600 is applied with 900.
    if (isVideoCapture) townsReach = Max(townsReach, inForce.visual.world.townsBuildDist);
    PutInForce(chosen, isVideoCapture);
}

void ApplyUI(std::string_view preset, bool isVideoCapture) {
    PutInForce(GetUi(preset), isVideoCapture);
}

Snapshot CaptureSnapshot() {
    Snapshot snapshot = inForce;
    snapshot.storedSeaQ = Stored(PrefSeaQ);
    snapshot.storedFleet = Stored(PrefFleet);
    snapshot.storedPort = Stored(PrefPort);
    return snapshot;
}

// Uses the values held in the snapshot, not the names, so the files are not consulted. A choice
// that was unset at the capture is deleted again, even if one was stored since.
void RestoreSnapshot(const Snapshot& snapshot) {
    PutInForce(snapshot.visual, snapshot.visualForVideo);
    PutInForce(snapshot.ui, snapshot.uiForVideo);
    Store(PrefSeaQ, snapshot.storedSeaQ);
    Store(PrefFleet, snapshot.storedFleet);
    Store(PrefPort, snapshot.storedPort);
    Preferences::Save();
}

}  // namespace Korvane::GameSettings
