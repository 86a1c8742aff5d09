/*
 * Records a play session into the shared `rec` and writes it out as JSON. RecToggle starts with an
 * empty clip, a first look at the fleet and the captain's standing, and RecTick then appends
 * samples until a second toggle or the time limit ends the recording. Stopping saves the clip in
 * the data folder first, then tries a copy for the player's own folders, and then the upload if
 * that is on. The time given to RecTick must come from the same unscaled clock that RecToggle
 * reads, because sample times are differences from recT0.
 */
#include "core/files.h"
#include "core/format.h"
#include "core/json.h"
#include "core/log.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "map/fleet/fleet_marker.h"
#include "map/fleets/fog.h"
#include "map/sea/sea_waves.h"
#include "model/captain.h"
#include "model/ship.h"
#include "navigation/chart.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "render/ships/ship_visual.h"
#include "render/sky/day_night.h"
#include "render/sky/weather_view.h"
#include "tools/clip_playback.h"
#include "tools/lets_play.h"
#include "tools/trailer_director.h"
#include "ui/game/view_state.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace Korvane::TrailerDirector {
namespace {

constexpr float LongestClip = 600;
constexpr float NearCountEvery = 2;
constexpr float NearRadiusSquared = 3600;

float recT0 = 0;
float recNext = 0;
float nearT = 0;
int nearN = 0;

// Local time in the given strftime pattern, whatever the device's locale.
std::string LocalTime(const char* pattern, std::time_t at = std::time(nullptr)) {
    std::tm local{};
    // An unconvertible time gives an empty string, so a file name would then be the prefix and
    // ".json" alone.
    if (!localtime_r(&at, &local)) return {};
    char text[32];
    // strftime returns the number of characters written, or 0 if they do not fit, so the buffer's
    // contents are used only up to that length. The longest pattern here needs 19 characters and
    // the terminator.
    return std::string(text, std::strftime(text, sizeof text, pattern, &local));
}

// The ship seen on screen comes first, then the fleet marker's object; null if there is neither,
// which the callers allow for.
SceneObject* FlagshipT() {
    if (SceneObject* seen = SeenShip()) return seen;
    return FleetMarker::I ? &FleetMarker::I->Object() : nullptr;
}

// Fills the fleet and settles the flagship's class. The class of the ship on view wins over the
// captain's list; the list's first ship serves when no visual gives one.
void RecFleet(SceneObject* ship) {
    if (GameUI::HasWorld()) {
        const Captain& me = GameUI::Me();
        rec.culture = me.culture;
        rec.dress = static_cast<int>(me.dress);
        rec.ships.clear();
        for (const ShipPtr& own : me.ships) {
            if (!own) continue;
            rec.ships.push_back({own->cls, own->name, DecoOf(own.get()), own->crew});
        }
    }
    std::string cls;
    if (ship) {
        if (const ShipVisual* visual = ship->Get<ShipVisual>(); visual && visual->ClassFn) {
            cls = visual->ClassFn();
        }
    }
    if (cls.empty() && !rec.ships.empty()) cls = rec.ships.front().cls;
    // With no class found, rec.cls stays as it was, and RecTick tries again at its next sample
    // while it is empty.
    if (cls.empty()) return;
    rec.cls = cls;
    if (rec.ships.empty()) {
        rec.ships.push_back({cls, "", "", 0});
    } else if (rec.ships.front().cls != cls) {
        rec.ships.front().cls = cls;
        // The paint and ornaments belonged to a ship of another class, so they are dropped, while
        // name and crew stay.
        rec.ships.front().deco.clear();
    }
}

// Without a world nothing is touched, and gold keeps its -1, the mark of a clip without a captain.
// An exception ends only this step: fields already copied stay and the recording goes on.
void RecPlayerState() {
    if (!GameUI::HasWorld()) return;
    try {
        const Seat& seat = GameUI::MySeat();
        const Captain& me = GameUI::Me();
        rec.capName = me.name;
        rec.gold = me.gold;
        rec.title = static_cast<int>(me.title);
        rec.fameT = me.fameTrade;
        rec.fameC = me.fameCombat;
        rec.fameE = me.fameExplore;
        rec.skills.assign(me.skills.v.begin(), me.skills.v.end());
        rec.known.clear();
        rec.visited.clear();
        for (const PortData& port : seat.chart->ports.All()) {
            if (seat.View(port).known) rec.known.push_back(port.id);
            if (Ports::Visited(seat, port)) rec.visited.push_back(port.id);
        }
        rec.fogB64 = Fog::SnapshotB64();
    } catch (const std::exception& error) {
        Log::Warn("[REC] player state: {0}", error.what());
    }
}

void StopAndWrite() {
    // Cleared before anything that can fail, so that a failed write still leaves the recorder
    // stopped and ready for a new start.
    ClipRecorder::Recording = false;
    const std::string json = ClipText(rec);
    try {
        WriteFileAtomic(ClipPath(), json);
    } catch (const std::exception& error) {
        Status = std::string("REC save failed: ") + error.what();
        ClipRecorder::Status = Status;
        // If the main file fails, neither the copy nor the upload is tried.
        return;
    }
    const std::string name = CopyName("rec_");
    std::optional<std::string> places;
    try {
        places = SaveToScreenshots(json, name);
    } catch (const std::exception& error) {
        Log::Warn("[REC] Screenshots copy: {0}", error.what());
    }
    const int count = static_cast<int>(rec.s.size());
    if (places) {
        // Only a copy that arrived counts as an export; otherwise the clip stays unmarked for
        // RescueClip.
        MarkExported();
        Status = Format("Saved {0} samples: {1} / {2}", count, *places, name);
    } else {
        Status = Format("Saved {0} samples: gameplay_clip.json (copy to the phone folders failed)",
                        count);
    }
    ClipRecorder::Status = Status;
    if (CloudUploadOn) CloudUpload(json, name);
}

}  // namespace

std::filesystem::path ClipPath() {
    return Folders::Data() / "gameplay_clip.json";
}

std::string DecoOf(const Ship* ship) {
    if (!ship) return {};
    const std::string deco = ship->hullPaint + '|' + ship->trimPaint + '|' + ship->sailPaint + '|' +
                             ship->pennantId + '|' + ship->flagId + '|' + ship->figureheadId;
    // Five bars with nothing between them mean six empty ids, that is, no decoration. A ship with
    // only its hull painted "red" gives "red|||||", so each id keeps its place.
    return deco == "|||||" ? std::string() : deco;
}

std::string CopyName(const std::string& prefix) {
    return prefix + LocalTime("%Y-%m-%d_%H-%M-%S") + ".json";
}

float RecSeconds() {
    return ClipRecorder::Recording ? static_cast<float>(Time::UnscaledNow()) - recT0 : 0;
}

void RecToggle() {
    if (ClipRecorder::Recording) return StopAndWrite();
    // Replaces the whole clip, so the previous one is gone from memory from here on. The fleet and
    // the player's state must be filled in after this.
    rec = Clip{.made = LocalTime("%Y-%m-%d %H:%M"), .build = ClipBuild, .letsPlay = true};
    rec.sw = Screen::Width();
    rec.sh = Screen::Height();
    rec.portrait = rec.sw < rec.sh;
    ClipRecorder::Recording = true;
    recT0 = static_cast<float>(Time::UnscaledNow());
    // Zero makes the first tick take a sample at once.
    recNext = 0;
    nearT = 0;
    Status = "REC...";
    ClipRecorder::Status = Status;
    RecFleet(FlagshipT());
    RecPlayerState();
}

void RecTick(float now) {
    // Published before the early return, so that the shown time falls back to 0 after a stop.
    ClipRecorder::Seconds = RecSeconds();
    if (!ClipRecorder::Recording) return;
    const float d = now - recT0;
    if (d < recNext) return;
    // Counted from this sample and not from the planned time, so a long frame delays later samples
    // instead of causing a burst of them.
    recNext = d + RecStep;
    // Past ten minutes the recording ends just as if the player had stopped it, file and copies
    // included.
    if (d > LongestClip) return RecToggle();

    SceneObject* ship = FlagshipT();
    Sample s;
    s.t = d;
    // A fixed hour wins, then the running day, then 14 when neither is there.
    s.hour = DayNight::FixedHour >= 0 ? DayNight::FixedHour
             : DayNight::Active       ? DayNight::Hour
                                      : 14;
    s.wx = WeatherView::Test;
    s.hs = SeaWaves::RealHeight();
    s.shot = IdleCinematicActive ? cine.cur : -1;
    if (ship) {
        const Vec2 at(ship->Position());
        const Vec3 up = ship->Up();
        s.x = at.x;
        s.y = at.y;
        // The ship's up vector is its bow on the map: (0, 1) gives 0 degrees and (1, 0) gives 90.
        s.hdg = std::atan2(up.x, up.y) / DegToRad;
        const WindSample wind = WeatherView::WindAt(at);
        s.windFrom = wind.from;
        s.windStr = wind.strength;
        // Counting walks all the scene's components, so it runs every two seconds at most, and the
        // samples between repeat the last count.
        if (now >= nearT) {
            nearT = now + NearCountEvery;
            nearN = 0;
            for (Component* component : Scene::Components()) {
                const auto* other = dynamic_cast<const ShipVisual*>(component);
                if (!other || &other->Object() == ship) continue;
                const Vec2 to = Vec2(other->Object().Position()) - at;
                // Compared as squares to spare the root: a ship 36 and 48 units off gives 1296 +
                // 2304 = 3600, exactly 60 units, and is not counted.
                if (Dot(to, to) < NearRadiusSquared) ++nearN;
            }
        }
        s.near = nearN;
    }
    // Preset 0 names no particular weather, so one is derived from the waves and wind stored just
    // above.
    if (s.wx == 0) s.wx = WxFromSea(s.hs, s.windStr);
    if (rec.cls.empty() || rec.ships.empty()) RecFleet(ship);
    // Refreshed with every sample, so if the screen is turned midway the clip keeps its last size
    // and orientation.
    rec.sw = Screen::Width();
    rec.sh = Screen::Height();
    rec.portrait = rec.sw < rec.sh;
    LetsPlayDirector::Capture(s);
    rec.s.push_back(std::move(s));
}

}  // namespace Korvane::TrailerDirector
