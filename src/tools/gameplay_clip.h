// A gameplay clip: five times a second the flagship's pose, the wind, the sea, the hour and what
// the camera and the interface showed, with the fleet and the captain's standing at the start.
// Written as gameplay_clip.json; include core/json.h beside this to read or write one.
#pragma once

#include <string>
#include <vector>

namespace Korvane::TrailerDirector {

struct ClipShip {
    std::string cls;
    std::string name;
    std::string deco;  // hull, trim, sail, pennant, flag, figurehead, joined by '|'
    int crew = 0;
};

struct ClipTap {
    float t = 0;
    float ux = 0;  // of the screen's width
    float uy = 0;  // of its height, from the bottom
};

struct Sample {
    float t = 0;
    float hour = 14;
    float hs = 0;
    float windFrom = 0;
    float windStr = 0;
    float x = 0, y = 0;
    float hdg = 0;  // on the map plane: 0 is +y
    int wx = 0;     // weather preset, never "Auto"
    int shot = -1;  // of the running cinema
    int near = 0;   // other ships within 60 units
    bool lp = false;
    bool cine = false;
    bool hubOpen = false;
    float camYaw = 0, camPitch = 0, camDist = 0;
    float turn = 0;
    int sailMode = 3;
    int helmState = 0;
    int capTab = 0, holdTab = 0, shipTab = 0;
    int panel = 0;
    int hubTab = -1;
    float helmYaw = 0;
    float helmScroll = 0;
    float mapLat = 0, mapLon = 0, mapZoom = 0;
    int shipIdx = 0;
    int selSkill = 0;
    int mapView = 0;
    int wMonth = 0;
    std::string selGood;
    std::string infoPort;
};

struct Clip {
    std::string made;  // local "yyyy-MM-dd HH:mm"
    int build = 0;
    std::string cls;
    std::string culture;
    int dress = 0;
    std::vector<ClipShip> ships;  // flagship first
    std::vector<Sample> s;
    bool letsPlay = false;
    std::vector<ClipTap> taps;
    bool portrait = false;
    int sw = 0, sh = 0;
    std::string capName;
    std::string fogB64;
    int gold = -1;  // -1: no captain was recorded
    int title = 0;
    int fameT = 0, fameC = 0, fameE = 0;
    std::vector<float> skills;
    std::vector<std::string> known;
    std::vector<std::string> visited;
};

inline constexpr int ClipBuild = 253;

// Storm, downpour, rain or overcast, from the waves or, on a flat sea, from the wind.
int WxFromSea(float hs, float windStr);

std::string ClipText(const Clip& clip);
// Throws ParseError.
Clip ParseClip(const std::string& text);

}  // namespace Korvane::TrailerDirector
