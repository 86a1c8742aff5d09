/*
 * Replays a recorded clip through the live game view and afterwards puts back what it borrowed.
 * PlayClip reads the file, lends the captain the recorded fleet and starts the cinematic; PlayTick
 * then moves the ships, weather, hour and camera along the samples, and StopPlay undoes it. The Lp
 * functions do the same for a let's-play replay, which also borrows the captain's name, figures
 * and known ports. Each saved value is taken once, before the first change, and a captain pointer
 * or flag marks it as held.
 */
#include "tools/clip_playback.h"
#include "core/files.h"
#include "core/json.h"
#include "engine/render/camera.h"
#include "map/camera/fleet_camera.h"
#include "map/fleets/fog.h"
#include "model/captain.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "navigation/chart.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/content/content_store.h"
#include "render/sky/day_night.h"
#include "render/sky/weather_view.h"
#include "simulation/core/human_state.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/shipping_state.h"
#include "tools/trailer_director.h"
#include "tools/trailer_plan.h"
#include "ui/game/resets.h"
#include "ui/game/view_state.h"

#include <algorithm>
#include <cmath>

namespace Korvane::TrailerDirector {
namespace {

constexpr float PlayTail = 0.5f;  // seconds past the last sample before playback ends
constexpr int MostClipShips = 5;
constexpr const char* EscortClass = "caravel";
constexpr int EscortCrew = 22;
constexpr float TrackSight = 1500;  // the fog clears this far round the recorded track

// Holds the clip from PlayClip until StopPlay; PlayTick does nothing while it is empty.
std::optional<Clip> play;

// What playback changed, to be put back.
bool kept = false;
float keepHour = -1;
int keepWx = 0;
// Doubles as the flag that a fleet is on loan: the three values below count only while this is
// set.
std::shared_ptr<Captain> keptCap;
std::vector<ShipPtr> keptShips;
std::string keptCulture;
Dress keptDress = Dress::EuropeanFormal;

// What the let's-play replay changed of the captain, to be put back.
std::shared_ptr<Captain> lpKeepCap;
std::string lpKeepName;
int lpKeepGold = 0;
int lpKeepFameT = 0, lpKeepFameC = 0, lpKeepFameE = 0;
Title lpKeepTitle = Title::None;
Skills lpKeepSk;
std::vector<std::string> lpKeepKnown;
std::vector<std::string> lpAddedVis;  // by the replay, to the set that was live then

// Online the server's word on the visited ports; offline the captain's own.
template <class Set>
void AddVisited(Set& visited, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        // Only ids that were really new are noted, so the restore does not erase ports the captain
        // had visited before.
        if (!visited.contains(id)) {
            visited.insert(id);
            lpAddedVis.push_back(id);
        }
    }
}

// Online, the mirror would write the server's figures over the recorded ones every frame.
void HoldMirror() {
    // The hold lasts while either the fleet or the captain's figures are on loan, so this is
    // called after each loan and each return.
    if (GameUI::HasWorld()) GameUI::MySeat().remote.ReplayHolds = keptCap || lpKeepCap;
}

}  // namespace

void RemoveLocalBots() {
    WorldSim& sim = GameUI::Sim();
    if (sim.online) return;
    std::vector<CaptainPtr> bots;
    // The bots are gathered first, so RemoveBot does not run while sim.Captains is being walked.
    // The player and bots with a living owner are spared.
    for (const CaptainPtr& captain : sim.Captains) {
        if (captain && captain->isBot && captain->owner.expired() && captain != sim.Player) {
            bots.push_back(captain);
        }
    }
    for (CaptainPtr& bot : bots)
        RemoveBot(sim, std::move(bot));
}

namespace {

// Splits the text at each bar into six fields. "red||white" gives a red hull, an empty trim, a
// white sail and three empty ids, while fields after the sixth are dropped. Empty text leaves the
// ship as it is.
void ApplyDeco(Ship& ship, const std::string& deco) {
    if (deco.empty()) return;
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t bar; (bar = deco.find('|', from)) != std::string::npos; from = bar + 1) {
        parts.push_back(deco.substr(from, bar - from));
    }
    parts.push_back(deco.substr(from));
    parts.resize(6);
    ship.hullPaint = parts[0];
    ship.trimPaint = parts[1];
    ship.sailPaint = parts[2];
    ship.pennantId = parts[3];
    ship.flagId = parts[4];
    ship.figureheadId = parts[5];
}

ShipPtr NewShip(std::string cls, std::string name, int crew) {
    auto ship = std::make_shared<Ship>();
    ship->cls = std::move(cls);
    ship->name = std::move(name);
    ship->crew = crew;
    return ship;
}

void ClipFleet(const Clip& clip, const Sample& s0) {
    if (!GameUI::HasWorld()) return;
    Seat& seat = GameUI::MySeat();
    if (!seat.captain) return;
    Captain& me = *seat.captain;
    // Saved on the first loan only; a second call before RestoreFleet would otherwise store the
    // replay's fleet as the captain's own.
    if (!keptCap) {
        keptCap = seat.captain;
        keptShips = me.ships;
        keptCulture = me.culture;
        keptDress = me.dress;
    }
    std::vector<ShipPtr> ships;
    for (const ClipShip& recorded : clip.ships) {
        if (recorded.cls.empty()) continue;
        ships.push_back(NewShip(CleanCls(recorded.cls), recorded.name, recorded.crew));
        ApplyDeco(*ships.back(), recorded.deco);
    }
    // A clip without usable ships gets a fleet made up from its class and the count in its first
    // sample.
    if (ships.empty()) {
        const ShipPtr first = me.ships.empty() ? nullptr : me.ships.front();
        std::string cls = CleanCls(clip.cls);
        if (cls.empty() && first) cls = first->cls;
        if (cls.empty()) cls = EscortClass;
        // near counts the ships besides the first: 2 gives three ships, a negative value gives
        // one, and 9 gives ten, cut to five.
        const int n = std::min(s0.near < 0 ? 1 : s0.near + 1, MostClipShips);
        // The captain's own first ship is used when the class matches; otherwise a new ship
        // borrows its name and crew. Further own ships fill the places next, and new escorts only
        // what is still left.
        ships.push_back(first && first->cls == cls
                            ? first
                            : NewShip(cls, first ? first->name : "", first ? first->crew : 0));
        for (std::size_t i = 1; i < me.ships.size() && Count(ships) < n; ++i) {
            if (me.ships[i]) ships.push_back(me.ships[i]);
        }
        while (Count(ships) < n) {
            ships.push_back(
                NewShip(EscortClass, "Escort " + std::to_string(ships.size()), EscortCrew));
        }
    }
    me.ships = std::move(ships);
    if (!clip.culture.empty()) {
        me.culture = clip.culture;
        // Clamped before the cast, so a number outside 0..2 in the file cannot become an invalid
        // Dress.
        me.dress = static_cast<Dress>(std::clamp(clip.dress, 0, 2));
    }
    seat.fleet.SetShips(Count(me.ships));
    HoldMirror();
}

// Clearing keptCap first makes a second call do nothing and lets HoldMirror at the end see that
// the fleet is no longer on loan.
void RestoreFleet() {
    const std::shared_ptr<Captain> captain = std::exchange(keptCap, nullptr);
    if (!captain) return;
    captain->ships = std::exchange(keptShips, {});
    captain->culture = keptCulture;
    captain->dress = keptDress;
    // The captain gets the ships back in any case, but the fleet on view is resized only if the
    // seat still has this captain. It never goes below one ship.
    if (GameUI::HasWorld() && GameUI::MySeat().captain == captain) {
        GameUI::MySeat().fleet.SetShips(std::max(1, Count(captain->ships)));
    }
    HoldMirror();
}

// A missing, unreadable or malformed file all give nullopt, which PlayClip reports as no clip.
std::optional<Clip> ReadClip() {
    try {
        return ParseClip(ReadFile(ClipPath()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Must run before the hour or weather is changed. Repeated calls keep the first values, so the
// replay's own settings are not saved over them.
void Keep() {
    if (std::exchange(kept, true)) return;
    keepHour = DayNight::FixedHour;
    keepWx = WeatherView::Test;
}

// Drops a suffix after '#', so "caravel#2" becomes "caravel", unless the full id is itself a known
// ship class.
std::string CleanCls(const std::string& cls) {
    const std::size_t hash = cls.find('#');
    if (cls.empty() || hash == std::string::npos || Eco::Ship(cls)) return cls;
    return cls.substr(0, hash);
}

// A quarter of the clip, within limits: 10 seconds would give 2.5, which is raised to 4.2. ShotS
// is the upper limit and must not be less than 4.2.
float ShotLenFor(float clipSeconds) {
    return std::clamp(clipSeconds * 0.25f, 4.2f, ShotS);
}

// The shortest turn from a to b, above -180 and up to 180 degrees. From 350 to 10 the remainder is
// -340, which becomes 20; from 10 to 350 it is 340, which becomes -20.
float AngleStep(float a, float b) {
    float step = std::fmod(b - a, 360.0f);
    if (step < 0) step += 360;
    return step > 180 ? step - 360 : step;
}

// Blends position, angles, sea and wind; fields not set here, such as hour, wx and shot, stay
// those of a. Samples at nearly the same time give a, and a time past b gives b's values. The
// angles may pass 360: halfway from 350 to 10 is 360.
Sample Between(const Sample& a, const Sample& b, float t) {
    const float span = b.t - a.t;
    const float u = span > 0.0001f ? std::clamp((t - a.t) / span, 0.0f, 1.0f) : 0.0f;
    Sample s = a;
    s.x = std::lerp(a.x, b.x, u);
    s.y = std::lerp(a.y, b.y, u);
    s.hdg = a.hdg + AngleStep(a.hdg, b.hdg) * u;
    s.hs = std::lerp(a.hs, b.hs, u);
    s.windFrom = a.windFrom + AngleStep(a.windFrom, b.windFrom) * u;
    s.windStr = std::lerp(a.windStr, b.windStr, u);
    return s;
}

void PlayClip() {
    // Calling this during playback stops it.
    if (playOn) return Exit(false);
    ContentStore::Release();
    std::optional<Clip> clip = ReadClip();
    if (!clip || clip->s.empty()) {
        Status = "No gameplay_clip.json yet (REC first)";
        return;
    }
    const Sample& s0 = clip->s.front();
    if (GameUI::HasWorld() && GameUI::MySeat().captain) {
        Seat& seat = GameUI::MySeat();
        GameUI::PrepareForCinema();
        // The seat leaves port while Current is still set; the lines below then clear what ties
        // the captain to it.
        if (seat.Current) Ports::Leave(seat);
        HumanOf(seat).nationChosen = true;
        seat.Current = nullptr;
        seat.captain->dockedPort.clear();
        FleetCamera::Cine = true;
        ClipFleet(*clip, s0);
        // A position of exactly 0, 0 counts as not recorded, and the fleet then stays where it is.
        if (s0.x != 0 || s0.y != 0) {
            Fog::Tick({s0.x, s0.y}, TrackSight);
            seat.fleet.SetHeading(s0.hdg);
            seat.fleet.ResetTrail({s0.x, s0.y});
            seat.captain->pos = {s0.x, s0.y};
        }
        if (NoFrames) RemoveLocalBots();
    }
    StartNow();
    // If the cinematic did not start, the borrowed fleet goes back at once. The hour and weather
    // are still untouched, because Keep runs only below.
    if (!IdleCinematicActive) {
        RestoreFleet();
        return;
    }
    if (GameUI::HasWorld()) GameUI::MySeat().fleet.SetMode(3);
    if (NoFrames) cine.w = 1;
    Keep();
    DayNight::FixedHour = s0.hour >= 0 ? s0.hour : 14;
    play = std::move(clip);
    playOn = true;
    playT = 0;
    playI = 0;
    clipI = 0;
    flashes.clear();
    cine.manual = true;
    Status = "Playing scene log";
    cine.introT = IntroOn ? 0 : 99;
    UpdateIntro(Camera::Main());
}

void PlayTick(float dt) {
    if (!playOn || !play) return;
    const std::vector<Sample>& s = play->s;
    playT += dt;
    // A loop, since one long frame can pass several samples. With samples at 0, 1 and 2 seconds
    // and playT at 1.5, playI stops at 1 and Between blends halfway to the next.
    while (playI + 1 < Count(s) && s[playI + 1].t <= playT)
        ++playI;
    const Sample& a = s[playI];
    // At the last sample b is a itself, so the pose holds still through the tail.
    const Sample& b = s[std::min(playI + 1, Count(s) - 1)];
    const Sample now = Between(a, b, playT);

    DayNight::FixedHour = a.hour >= 0 ? a.hour : 14;
    if (a.x != 0 || a.y != 0) {
        if (GameUI::HasWorld() && GameUI::MySeat().captain) {
            GameUI::MySeat().fleet.ApplyClipPose({now.x, now.y}, now.hdg, 1);
            GameUI::MySeat().captain->pos = {now.x, now.y};
        }
        Fog::Tick({now.x, now.y}, TrackSight);
    }
    WeatherView::ClipOverride = true;
    WeatherView::ClipHs = now.hs;
    WeatherView::ClipWFrom = now.windFrom;
    WeatherView::ClipWStr = now.windStr;
    // A wx of 0 means no recorded weather, so it is worked out from the sample's sea and wind. Any
    // other value is held within the table of names.
    WeatherView::Test = a.wx != 0 ? std::clamp(a.wx, 0, Count(WeatherView::TestNames) - 1)
                                  : WxFromSea(a.hs, a.windStr);

    // A recorded shot decides the camera; without one the shots follow ClipOrder, five in a round.
    if (a.shot >= 0) {
        Cut(a.shot, 1);
    } else {
        cine.shotLen = ShotLenFor(s.back().t);
        cine.holdShot = -1;
        const int k = ClipOrder[clipI % 5];
        // Replaces a different shot only at its very start. One that is already running plays to
        // its full length, and then the next in the order follows.
        if (cine.cur != k && cine.shotT < 0.001f) {
            Cut(k, -1);
        } else if (cine.shotT >= cine.shotLen) {
            ++clipI;
            Cut(ClipOrder[clipI % 5], -1);
        }
    }
    if (playT > s.back().t + PlayTail) {
        Status = "Scene log played";
        // Comes last because s refers into play, which StopPlay empties.
        Exit(false);
    }
}

// Can be called with nothing borrowed: RestoreFleet then returns at once, and the hour and weather
// are written back only if Keep had saved them.
void StopPlay() {
    playOn = false;
    play.reset();
    cine.planWaiting = false;
    WeatherView::ClipOverride = false;
    cine.introT = 99;
    UpdateIntro(Camera::Main());
    RestoreFleet();
    EndPlan();
    if (std::exchange(kept, false)) {
        DayNight::FixedHour = keepHour;
        WeatherView::Test = keepWx;
    }
}

// Uses the same saved fleet as PlayClip, so whichever loan came first is the one given back.
void LpPlaceFleet(const Clip& clip, const Sample& s0) {
    ClipFleet(clip, s0);
}

void LpRestoreFleet() {
    RestoreFleet();
}

void LpApplyPlayer(const Clip& c) {
    if (!GameUI::HasWorld() || !GameUI::MySeat().captain) return;
    Seat& seat = GameUI::MySeat();
    Captain& me = *seat.captain;
    // The snapshot is taken before any change and just once, so applying a second clip still leads
    // back to the captain's real figures.
    if (!lpKeepCap) {
        lpKeepCap = seat.captain;
        lpKeepName = me.name;
        lpKeepGold = me.gold;
        lpKeepFameT = me.fameTrade;
        lpKeepFameC = me.fameCombat;
        lpKeepFameE = me.fameExplore;
        lpKeepTitle = me.title;
        lpKeepSk = me.skills;
        lpKeepKnown.clear();
        lpAddedVis.clear();
        for (const PortData& port : seat.chart->ports.All()) {
            if (seat.View(port).known) lpKeepKnown.push_back(port.id);
        }
    }
    if (!c.capName.empty()) me.name = c.capName;
    // A negative gold means that the clip has no figures, so title and fame are left alone too.
    if (c.gold >= 0) {
        me.gold = c.gold;
        me.title = static_cast<Title>(c.title);
        me.fameTrade = c.fameT;
        me.fameCombat = c.fameC;
        me.fameExplore = c.fameE;
    }
    // Skills are copied only when their number matches, which keeps the copy within the captain's
    // array.
    if (c.skills.size() == me.skills.v.size()) {
        std::copy(c.skills.begin(), c.skills.end(), me.skills.v.begin());
    }
    // Only adds known ports; those the captain knew already stay known.
    if (!c.known.empty()) {
        for (const PortData& port : seat.chart->ports.All()) {
            if (std::find(c.known.begin(), c.known.end(), port.id) != c.known.end()) {
                seat.View(port).known = true;
            }
        }
    }
    if (seat.remote.On) {
        AddVisited(seat.remote.Visited, c.visited);
    } else {
        AddVisited(me.visited, c.visited);
    }
    Fog::LpBegin(c.fogB64);
    HoldMirror();
}

void LpRestorePlayer() {
    const std::shared_ptr<Captain> captain = std::exchange(lpKeepCap, nullptr);
    // The fog replay is ended even when no captain was borrowed.
    if (!captain) return Fog::LpEnd();
    captain->name = lpKeepName;
    captain->gold = lpKeepGold;
    captain->fameTrade = lpKeepFameT;
    captain->fameCombat = lpKeepFameC;
    captain->fameExplore = lpKeepFameE;
    captain->title = lpKeepTitle;
    captain->skills.v = lpKeepSk.v;
    if (GameUI::HasWorld()) {
        Seat& seat = GameUI::MySeat();
        for (const std::string& id : lpAddedVis) {
            if (seat.remote.On) {
                seat.remote.Visited.erase(id);
            } else {
                captain->visited.erase(id);
            }
        }
        for (const PortData& port : seat.chart->ports.All()) {
            // Rewrites the flag of every port from the snapshot, so ports revealed during the
            // replay are hidden again.
            seat.View(port).known = std::ranges::find(lpKeepKnown, port.id) != lpKeepKnown.end();
        }
    }
    lpAddedVis.clear();
    lpKeepKnown.clear();
    Fog::LpEnd();
    // Runs after lpKeepCap was cleared; the mirror stays held if a fleet is still on loan.
    HoldMirror();
}

}  // namespace Korvane::TrailerDirector
