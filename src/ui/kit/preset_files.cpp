/*
 * Finds a visual profile or interface preset by name in the entries parsed from a JSON text, or
 * else builds one in code. The first lookup in a file loads and converts all its entries, whether
 * chaptered or flat, and later lookups search the list that was kept. A name that no entry bears
 * falls through to the built-in values, so callers get a usable result even without a file. Reload
 * drops both lists, which all callers share.
 */
#include "ui/kit/preset_files.h"

#include "core/json.h"
#include "core/log.h"
#include "core/text.h"
#include "engine/assets/resources.h"
#include "engine/platform/device.h"

#include <optional>
#include <vector>

namespace Korvane {

// Reading goes by these lists of fields, so a field that is added to a chapter has to be added to
// its list as well.
JSON_RECORD(VsSea, quality, realSurface, depthShoaling, autoDowngrade, resScaleOn, shoreWavesV2,
            shoreSlope, shoreRefrW, shoreGamma, shoreFoamK, shoreTrail, shoreNoise, shoreSwashK,
            fresnelPhys, fresnelF0, fresnelBalance, fresnelCap, waterLightRefl, waterLightK,
            waterLightMax, waterLightSharp, waterLightReachM, waterLightCap, waterLightFacing,
            waterLightOcclude, waterLightSoft, seaAntiWaffle, seaWarpK, seaGroupK, seaWarpScaleM,
            seaWarpNearM, seaWarpFullM, seaSlopeFadeNearM, seaSlopeFadeFarM, seaSlopeFarK,
            seaDeepOrganic, seaDeepNearM, seaDeepCrossK, seaDeepWarpK, hullWaterRefl, hullReflK,
            hullShadowK, hullUnderK, seaLightV2, seaSlopeK, seaSssK, mergeShipLamps)
JSON_RECORD(VsHarbor, liveWater, physWaves, waterlinePivot, skyAtPort, liveClouds, depthM, shelterK,
            breakK, fetchM, windMs)
JSON_RECORD(VsAtmosphere, dayNightAtmo, seaLightTint, seaNightMul, seaStormMul, skyZoomFix,
            dawnAzHeight, cloudsV2, cloudEvolve, cloudLightK, cloudHorizonFade)
JSON_RECORD(VsWorld, townsBuildDist)
JSON_RECORD(VsShips, battleDeco, pirateBlackSails, recDeco, convoyNavyGold, chaserDecor,
            rigDamageOn, powderBlastOn, premiumSkins, rigDamageGain)
JSON_RECORD(VsBattle, physMiss, sinkingV2, surrenderFlag, fpvDrone, holdPolish, droneMaxSpeed,
            droneBankDeg, droneMinAlt, droneSmoothT, smokeSplitOn, smokeSplitDepth, smokeSplitCap,
            smokeSplitAlphaMul, magBlastOn, magBlastScale, magBlastDur, magBlastMinK)
JSON_RECORD(VsAudio, mixRules, multiBarrelBlast)
JSON_RECORD(VsCapture, warmupMinFrames, warmupTimeoutS, skyProbe, forceHour, supersample, audio,
            battleOverlay, music, musicVolume)
JSON_RECORD(VisualProfile, name, sea, harbor, atmosphere, world, ships, battle, audio, capture)

JSON_RECORD(UiMapLabels, enabled, fleetNamesDefault, portNamesDefault)
JSON_RECORD(UiBattleHud, directOrderV3, windCompass3D, waterOrderArrow, knbFuseUi)
JSON_RECORD(UiHudLayout, hudScale, showHud, portExitButton, landWarning)
JSON_RECORD(UiSafeArea, top, bottom, right)
JSON_RECORD(UiVideo, tapFlashes, safeAreaPortrait)
JSON_RECORD(UiAudio, sfxVolume, musicVolume, shantiesVolume)
JSON_RECORD(UiCaravan, pendingBadge, roleHints, creatorTilesLandscape, creatorTilesPortrait)
JSON_RECORD(UiMenuUnify, portMenuMedal, helmMenuMedal, hubReturnToCaller, helmSummaryCards,
            battleGlass, navStackV2)
JSON_RECORD(UiAvatar, wardrobeV1, previewW, previewH, previewMaxFps, previewFov, previewFrameM,
            previewDragK, previewSpinDegS, previewStartYaw, idleBreath, cloakSway)
JSON_RECORD(UiPreset, name, shipDesigner, mapLabels, battleHud, hudLayout, video, audio, caravan,
            menuUnify, avatar)

namespace GameSettings {
namespace {

// The files' older form had no chapters. These two read an entry of it.

VisualProfile ToVisualChapters(const Json& flat) {
    // Shore waves, the drone camera and other fields without a line below keep their defaults,
    // whatever a flat entry says.
    VisualProfile profile;
    ReadField(flat, "name", profile.name);
    // The flat name does not always tell the chapter: "seaQuality" becomes quality in the sea
    // chapter, but "seaLightTint" belongs to the atmosphere.
    ReadField(flat, "seaQuality", profile.sea.quality);
    ReadField(flat, "seaRealSurface", profile.sea.realSurface);
    ReadField(flat, "seaDepthShoaling", profile.sea.depthShoaling);
    ReadField(flat, "seaAutoDowngrade", profile.sea.autoDowngrade);
    ReadField(flat, "seaResScaleOn", profile.sea.resScaleOn);
    ReadField(flat, "harborLiveWater", profile.harbor.liveWater);
    ReadField(flat, "dayNightAtmo", profile.atmosphere.dayNightAtmo);
    ReadField(flat, "seaLightTint", profile.atmosphere.seaLightTint);
    ReadField(flat, "seaNightMul", profile.atmosphere.seaNightMul);
    ReadField(flat, "seaStormMul", profile.atmosphere.seaStormMul);
    ReadField(flat, "townsBuildDist", profile.world.townsBuildDist);
    ReadField(flat, "battleDeco", profile.ships.battleDeco);
    ReadField(flat, "pirateBlackSails", profile.ships.pirateBlackSails);
    ReadField(flat, "physMiss", profile.battle.physMiss);
    ReadField(flat, "sinkingV2", profile.battle.sinkingV2);
    return profile;
}

UiPreset ToUiChapters(const Json& flat) {
    UiPreset preset;
    ReadField(flat, "name", preset.name);
    ReadField(flat, "mapLabelsEnabled", preset.mapLabels.enabled);
    ReadField(flat, "fleetNamesDefault", preset.mapLabels.fleetNamesDefault);
    ReadField(flat, "portNamesDefault", preset.mapLabels.portNamesDefault);
    // The flat form used the same names as this chapter's fields, so the whole entry is read as
    // though it were the chapter.
    flat.get_to(preset.battleHud);
    ReadField(flat, "hudScale", preset.hudLayout.hudScale);
    return preset;
}

// One file's entries, read on the first Find and kept until Forget. The two forms differ only in
// how an item becomes an Entry, so the flat conversion is passed in as a function.
template <class Entry>
class PresetFile {
public:
    // A file of the older form is known by its flat key, `flatMarker`, in quotes anywhere in the
    // text.
    PresetFile(std::string_view name, const char* listKey, std::string_view flatMarker,
               Entry (*fromFlat)(const Json&))
        : name_(name),
          listKey_(listKey),
          flatMarker_(Format("\"{0}\"", flatMarker)),
          fromFlat_(fromFlat) {}

    // The first match in the file's order wins, so a later entry whose name differs only in case
    // is never found. The result is a copy, which the caller may change and which outlives Forget.
    std::optional<Entry> Find(std::string_view wanted) {
        // A failed load leaves an empty list here, which still counts as loaded. The file is
        // therefore not tried, or warned about, at every lookup.
        if (!entries_) entries_ = Load();
        for (const Entry& entry : *entries_) {
            if (EqualsIgnoreCase(entry.name, wanted)) return entry;
        }
        return std::nullopt;
    }

    void Forget() { entries_.reset(); }

private:
    // Failure is reported as an empty list instead of an exception, so Find simply matches nothing
    // and the built-in values take over.
    std::vector<Entry> Load() const {
        const auto text = Resources::Read(Format("{0}.json", name_), Resources::Need::Optional);
        if (!text || text->empty()) {
            Log::Warn("[GameSettings] {0}.json not found: built-in defaults", name_);
            return {};
        }
        // Covers the conversion of the entries as well as the parsing. One entry that throws loses
        // the whole list, including those already converted.
        try {
            return Parse(*text);
        } catch (const std::exception& error) {
            Log::Warn("[GameSettings] {0}.json is broken ({1}): built-in defaults", name_,
                      error.what());
            return {};
        }
    }

    // Throws on text that cannot be parsed or converted; Load turns that into an empty list.
    std::vector<Entry> Parse(std::string_view text) const {
        std::vector<Json> list;
        ReadField(ParseJson(text), listKey_, list);
        // The form is settled once for the whole text, not for each entry. The quotes make the
        // marker match a complete key: a chaptered file has "quality" inside "sea", which does not
        // match "seaQuality".
        const bool flat = text.find(flatMarker_) != std::string_view::npos;
        std::vector<Entry> entries;
        for (const Json& item : list) {
            // A null item has no fields to convert, and is passed over so that the other entries
            // still load.
            if (item.is_null()) continue;
            entries.push_back(flat ? fromFlat_(item) : item.get<Entry>());
        }
        return entries;
    }

    // The name and the list key are not copied, so what they refer to must outlive this object;
    // both files pass constants and literals.
    std::string_view name_;
    const char* listKey_;
    std::string flatMarker_;
    Entry (*fromFlat_)(const Json&);
    // Unset means not read yet; an empty list means that the file was tried and gave no entries.
    std::optional<std::vector<Entry>> entries_;
};

// Constructing these reads no file. That waits for the first Find.
PresetFile<VisualProfile> visualFile(VisualFileName, "profiles", "seaQuality", ToVisualChapters);
PresetFile<UiPreset> uiFile(UiFileName, "presets", "mapLabelsEnabled", ToUiChapters);

// For a name other than "ultra" this is a plain default profile. It keeps the default's own name,
// not the one asked for, so the applied name shows which values are in use.
VisualProfile BuiltInVisual(std::string_view name) {
    VisualProfile profile;
    if (!EqualsIgnoreCase(name, "ultra")) return profile;
    profile.name = "ultra";
    profile.sea.quality = 2;
    profile.sea.autoDowngrade = false;
    profile.sea.resScaleOn = false;
    return profile;
}

// Works as BuiltInVisual does: only "clean" differs from the preset's defaults.
UiPreset BuiltInUi(std::string_view name) {
    UiPreset preset;
    if (!EqualsIgnoreCase(name, "clean")) return preset;
    preset.name = "clean";
    // Fields that are left out of the braces keep their own defaults, so the map labels' `enabled`
    // and the battle's `directOrderV3` are not switched off here.
    preset.mapLabels = {.fleetNamesDefault = false, .portNamesDefault = false};
    preset.battleHud = {.windCompass3D = false, .waterOrderArrow = false, .knbFuseUi = false};
    preset.hudLayout = {.showHud = false, .portExitButton = false, .landWarning = false};
    return preset;
}

}  // namespace

std::string_view DefaultVisualName() {
    return Device::IsMobile() ? "mobile" : "ultra";
}

// The empty name is replaced before both the search and the fallback. On a desktop, "" becomes
// "ultra", and if the file lacks that entry the built-in "ultra" is used, not the plain default
// profile.
VisualProfile GetVisual(std::string_view profile) {
    if (profile.empty()) profile = DefaultVisualName();
    return visualFile.Find(profile).value_or(BuiltInVisual(profile));
}

// The built-in preset is made even when the file has the entry, since value_or takes a finished
// value; it is cheap and has no side effects.
UiPreset GetUi(std::string_view preset) {
    if (preset.empty()) preset = DefaultUiName;
    return uiFile.Find(preset).value_or(BuiltInUi(preset));
}

// Only forgets: the next lookup does the reading, and what has already been applied stays in
// force.
void Reload() {
    visualFile.Forget();
    uiFile.Forget();
}

}  // namespace GameSettings
}  // namespace Korvane
