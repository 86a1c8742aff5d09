/*
 * Names the clip's fields for JSON, turns clips into text and back, and derives a weather preset
 * from sea and wind.
 */
#include "tools/gameplay_clip.h"

#include "core/json.h"

namespace Korvane::TrailerDirector {

JSON_RECORD(ClipShip, cls, name, deco, crew)
JSON_RECORD(ClipTap, t, ux, uy)
JSON_RECORD(Sample, t, hour, hs, windFrom, windStr, x, y, hdg, wx, shot, near, lp, cine, hubOpen,
            camYaw, camPitch, camDist, turn, sailMode, helmState, capTab, holdTab, shipTab, panel,
            hubTab, helmYaw, helmScroll, mapLat, mapLon, mapZoom, shipIdx, selSkill, mapView,
            wMonth, selGood, infoPort)
JSON_RECORD(Clip, made, build, cls, culture, dress, ships, s, letsPlay, taps, portrait, sw, sh,
            capName, fogB64, gold, title, fameT, fameC, fameE, skills, known, visited)

int WxFromSea(float hs, float windStr) {
    // The highest threshold is tested first. Waves of 3 give 4 whatever the wind; only a sea of
    // 0.01 or less leaves it to the wind, where 0.6 gives 3.
    if (hs > 0.01f) return hs >= 4 ? 5 : hs >= 2.8f ? 4 : hs >= 1.8f ? 3 : 2;
    return windStr >= 0.9f ? 5 : windStr >= 0.7f ? 4 : windStr >= 0.58f ? 3 : 2;
}

std::string ClipText(const Clip& clip) {
    return ToJson(clip, 2);
}

Clip ParseClip(const std::string& text) {
    return FromJson<Clip>(text);
}

}  // namespace Korvane::TrailerDirector
