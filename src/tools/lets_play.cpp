/*
 * Replays a recorded clip against the live game, driven by one clock. PlayLetsPlay loads the clip,
 * keeps the settings it will overwrite, puts fleet and captain in place and resets the clock; the
 * Director component then calls Step each frame, which advances the clock and hands over to
 * PlayTick. PlayTick finds the two samples around the clock, blends pose, camera, weather and helm
 * between them, and passes the interface to ApplyState and DriveState. Capture is the opposite
 * direction: it reads the live interface into a sample. StopLetsPlay undoes the start, and runs on
 * request, at the clip's end or when the world goes away.
 */
#include "tools/lets_play.h"

#include "core/files.h"
#include "core/log.h"
#include "core/maths.h"
#include "core/parse.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/fleets/fog.h"
#include "map/ship_scale.h"
#include "model/captain.h"
#include "model/ship.h"
#include "navigation/chart.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/content/content_store.h"
#include "render/sky/day_night.h"
#include "render/sky/weather_view.h"
#include "simulation/core/human_state.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/shipping_state.h"
#include "stage/hub.h"
#include "stage/start_views.h"
#include "tools/clip_playback.h"
#include "tools/intro_card.h"
#include "tools/trailer_director.h"
#include "ui/game/pointer.h"
#include "ui/game/replay_hooks.h"
#include "ui/game/resets.h"
#include "ui/game/sea/helm_replay.h"
#include "ui/game/sea/wave_overlay.h"
#include "ui/game/sea/world_view.h"
#include "ui/game/shortcuts.h"
#include "ui/game/view_state.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Korvane::LetsPlayDirector {
namespace {

constexpr float Tail = 0.5f;           // seconds past the last sample
constexpr float CineCooldown = 1.5f;   // between two replayed toggles of the deck view
constexpr float TurnScale = 12;        // degrees a second of turn for a full helm
constexpr float MostTurnShown = 0.6f;  // of the smoothed rate of turn
constexpr float TurnRate = 5;          // per second
constexpr float SkinSail = 1.6f;       // units a second, once the cycle runs past its clip
constexpr float SkinDistDefault = 33;
constexpr float SkinWaves = 1.6f;
constexpr float SkinWind = 0.65f;
constexpr int SkinWeather = 1;  // "Clear"
constexpr float MinPitch = 3;
constexpr float MaxPitch = 80;
constexpr float NoRegistryRadius = 160;
constexpr float LeastFogRadius = 100;
constexpr float DefaultHour = 14;

// The state of the one replay, shared by all functions here. PlayLetsPlay resets the clock fields
// for each run; keepHour and keepWx mean something only while keptEnv is true.
struct Replay {
    bool camDrivenRaw = false;
    bool stepReady = true;
    std::optional<Clip> clip;
    bool hasLp = false;
    float t = 0;
    int si = 0;
    int sailLocal = 3;
    // A time on the replay's clock, not a duration: the deck view is not toggled again before it.
    float cineCool = 0;
    // NaN stands for no heading yet, so the first frame yields no rate of turn.
    float lastHdg = std::numeric_limits<float>::quiet_NaN();
    float turnV = 0;
    float keepHour = -1;
    int keepWx = 0;
    bool keptEnv = false;
    // The sample whose interface state was last applied; -1 makes sample 0 count as new.
    int appliedSi = -1;
};
Replay lp;

// The seat's fleet is what the fleet marker shows, so a captain at sea is enough.
bool WorldUp() {
    return GameUI::HasWorld() && GameUI::MySeat().captain;
}

// ForceHour wins over the recorded hour, and that over the default. Negative means unset, so 0 is
// a real hour.
float Hour(float recorded) {
    return ForceHour >= 0 ? ForceHour : recorded >= 0 ? recorded : DefaultHour;
}

// A recorded preset of 0 counts as none, and the preset is then derived from sea height and wind.
// Others are clamped to the list of names.
int WeatherOf(const Sample& a) {
    return a.wx != 0 ? Clamp(a.wx, 0, Count(WeatherView::TestNames) - 1)
                     : TrailerDirector::WxFromSea(a.hs, a.windStr);
}

// Sets the override and the preset together. StopLetsPlay drops the override and puts the kept
// preset back.
void Weather(float hs, float from, float strength, int preset) {
    WeatherView::ClipOverride = true;
    WeatherView::ClipHs = hs;
    WeatherView::ClipWFrom = from;
    WeatherView::ClipWStr = strength;
    WeatherView::Test = preset;
}

void CloseTheScreens() {
    HelmView3D::LpGoState(0);
    Hub::CloseMenu();
    GameUI::LpClosePanel();
}

// Edits the flagship in place, every frame of the cycle, so StartSkinCycle must have swapped in a
// copy first. The paints are cleared so that none chosen by the captain remains beside the skin.
void SkinShip(const std::string& skin) {
    Captain& me = GameUI::Me();
    if (me.ships.empty() || !me.ships.front()) return;
    Ship& ship = *me.ships.front();
    ship.hullPaint.clear();
    ship.trimPaint.clear();
    ship.sailPaint.clear();
    ship.skinId = skin;
}

// The yaw turns 14.4 degrees a second, so the five skins' 25 s make one full circle, 72 degrees
// for each skin. The pitch swings between 7 and 17 degrees.
void SkinCam() {
    lp.camDrivenRaw = true;
    IgnoreRecordedCam = false;
    CamYaw = 35 + 14.4f * lp.t;
    CamPitch = 12 + 5 * std::sin(0.55f * lp.t);
    CamDist = SkinCycleDist() * ShipScale::Rel();
}

void StartSkinCycle(const Sample& s0) {
    Captain& me = GameUI::Me();
    if (me.ships.size() > 1) me.ships.resize(1);
    if (!me.ships.empty() && me.ships.front()) {
        // A copy: the fleet put in place may hold the captain's own flagship, which the end of the
        // replay gives back as it was.
        me.ships.front() = std::make_shared<Ship>(*me.ships.front());
        me.ships.front()->cls = "galleon";
    }
    SkinShip(SkinCycleList[0]);
    GameUI::MySeat().fleet.SetShips(1);
    lp.sailLocal = SailShown = 3;
    Turn = 0;
    SkinCam();
    CamYaw = 35;
    CamPitch = 12;
    Weather(SkinWaves, s0.windFrom, SkinWind, SkinWeather);
}

// Turns the map's recorded numbers back into its view.
GameUI::MapReplay MapOf(const Sample& s, float lat, float lon, float zoom) {
    GameUI::MapReplay map;
    map.kind = static_cast<GameUI::MapKind>(Clamp(s.mapView, 0, 1));
    map.winds = GameUI::SeasonWinds;
    map.centre = {lat, lon};
    map.zoom = zoom;
    return map;
}

// Capture writes the map fields only when there is a world. A zoom above zero is also what lets
// DriveState take its logarithm.
bool HasMap(const Sample& s) {
    return s.mapZoom > 0;
}

class Director final : public Component {
    int UpdateOrder() const override { return -490; }

    void Update() override {
        // The frame-end handler is connected on the first update, once.
        if (!eofOn) {
            eofOn = true;
            Scene::AtFrameEnd.Connect(EndOfFrameLoop);
        }
        // A capture's fixed step takes precedence over real time. Otherwise the step is capped at
        // 0.1 s, so after a one-second hitch the replay moves on by 0.1 s instead of jumping.
        Step(Time::CaptureStep > 0 ? Time::CaptureStep : std::min(Time::UnscaledDelta(), 0.1f));
    }

    static void EndOfFrameLoop() {
        if (!OnFrameEnd.Connected()) return;
        // A throwing listener is logged here, so its exception does not reach the scene's
        // frame-end event.
        try {
            OnFrameEnd();
        } catch (const std::exception& error) {
            Log::Warn("[LetsPlay] OnFrameEnd: {0}", error.what());
        }
    }

    bool eofOn = false;
};

Handle<Director> instance;

}  // namespace

void Step(float dt) {
    if (!Playing || Hold || (WaitCapture && !lp.stepReady)) return;
    if (!WorldUp() || !lp.clip) return StopLetsPlay("world lost");
    // Uses up the capture's permission: with WaitCapture set, the next step waits until
    // NotifyCaptured sets this again.
    lp.stepReady = false;
    lp.t += dt;
    if (!SkinCycle) TrailerDirector::LpIntro(Camera::Main(), lp.t);
    PlayTick(dt);
}

bool SkinCycleOn() {
    const char* on = std::getenv("ELWM_SKIN_CYCLE");
    return on && std::string_view(on) == "1";
}

float SkinCycleDist() {
    const char* text = std::getenv("ELWM_SKIN_DIST");
    if (!text) return SkinDistDefault;
    const std::optional<float> value = TryParseFloat(text);
    // The comparison is also false for NaN, which therefore falls back to the default.
    return value && *value > 1 ? *value : SkinDistDefault;
}

bool HideUi() {
    if (!Playing) return false;
    return SkinCycle || lp.t < TrailerDirector::LpIntroDur();
}

bool CamDriven() {
    return lp.camDrivenRaw && !IgnoreRecordedCam;
}

float Seconds() {
    return Playing ? lp.t : 0;
}

// Matches the end time that PlayTick tests, so change both together. A last sample at 60 s gives
// 60.5 s.
float Duration() {
    if (SkinCycle) return SkinCycleS;
    return lp.clip && !lp.clip->s.empty() ? lp.clip->s.back().t + Tail : 0;
}

bool HasLp() {
    return lp.hasLp;
}

// A file that can't be read or parsed gives no clip rather than an exception. A returned clip has
// at least one sample, which PlayLetsPlay and PlayTick rely on when they take the first and the
// last.
std::optional<Clip> LoadClip() {
    std::error_code error;
    const std::filesystem::path path =
        !OverridePath.empty() && std::filesystem::exists(OverridePath, error)
            ? std::filesystem::path(OverridePath)
            : TrailerDirector::ClipPath();
    try {
        Clip clip = TrailerDirector::ParseClip(ReadFile(path));
        if (clip.s.empty()) return std::nullopt;
        return clip;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Goes from the strongest evidence to the weakest: the clip's own flag, then its screen size, then
// where the taps fell. A width of 0 leads on to the taps, while a negative one settles for
// landscape.
bool IsPortraitClip(const Clip* c) {
    if (!c) return false;
    if (c->portrait) return true;
    if (c->sw > 0) return c->sw < c->sh;
    if (c->sw < 0) return false;
    for (const TrailerDirector::ClipTap& tap : c->taps) {
        if (tap.ux >= 0.45f && tap.ux <= 0.55f && tap.uy >= 0.17f && tap.uy <= 0.23f) return true;
        if (tap.ux <= 0.15f && tap.uy >= 0.6f && tap.uy <= 0.76f) return true;
    }
    return false;
}

float FogRadius() {
    if (!GameUI::HasWorld()) return NoRegistryRadius;
    return std::max(GameUI::MySeat().discoverRadius, LeastFogRadius);
}

void NotifyCaptured() {
    lp.stepReady = true;
}

bool SameStr(const std::string& a, const std::string& b) {
    return a == b;
}

// The result is not wrapped: half way from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float u) {
    return a + TrailerDirector::AngleStep(a, b) * u;
}

// Compares magnitudes but keeps the sign: -0.8 recorded against 0.3 smoothed shows -0.8. On a tie
// the smoothed value is taken.
float TurnShown(float recorded, float smoothed) {
    return std::abs(recorded) > std::abs(smoothed) ? recorded : smoothed;
}

void Capture(Sample& s) {
    s.lp = true;
    s.cine = FleetCamera::Cine;
    const FleetCamera::Orbit& orbit = FleetCamera::LastOrbit();
    s.camYaw = orbit.yaw;
    s.camPitch = orbit.pitch;
    s.camDist = orbit.dist;
    s.sailMode = GameUI::HasWorld() ? GameUI::MySeat().fleet.ShownMode() : 3;
    s.turn = GameUI::turn;
    s.helmState = HelmView3D::LpState();
    s.helmYaw = HelmView3D::LpYaw();
    s.capTab = HelmView3D::LpCapTab();
    s.holdTab = HelmView3D::LpHoldTab();
    s.shipTab = HelmView3D::LpShipTab();
    s.shipIdx = HelmView3D::LpShipIdx();
    s.selSkill = HelmView3D::LpSelSkill();
    s.selGood = HelmView3D::LpSelGood();
    s.helmScroll = HelmView3D::LpScrollY();
    s.panel = static_cast<int>(GameUI::panel);
    s.infoPort = GameUI::LpInfoPort();
    s.hubOpen = Hub::Open;
    // Without a connected hook the tab is -1, and ApplyState does not switch an open Hub to a
    // negative tab.
    s.hubTab = Hub::LpTab.Connected() ? Hub::LpTab() : -1;
    if (GameUI::HasWorld()) {
        const GameUI::MapReplay map = GameUI::LpGetMap();
        s.mapView = static_cast<int>(map.kind);
        s.wMonth = GameUI::WavesShown() ? Clamp(GameUI::Sim().clock.SeasonMonth(), 1, 12) : 0;
        s.mapLat = map.centre.lat;
        s.mapLon = map.centre.lon;
        s.mapZoom = map.zoom;
    }
}

bool PlayLetsPlay(bool film) {
    using namespace TrailerDirector;
    if (Playing) {
        StopLetsPlay("stopped");
        return false;
    }
    if (!WorldUp()) {
        LetsPlayDirector::Status = "Let's Play: the world is not up yet";
        return false;
    }
    ContentStore::Release();
    // Loaded before Playing is set and before fleet or captain are touched, so a failed load needs
    // no undoing.
    lp.clip = LoadClip();
    if (!lp.clip) {
        LetsPlayDirector::Status =
            "Let's Play: no gameplay_clip.json (REC first: " + ClipPath().string() + ")";
        return false;
    }
    const Clip& clip = *lp.clip;
    const Sample& s0 = clip.s.front();
    lp.hasLp = s0.lp;
    Playing = true;
    SkinCycle = SkinCycleOn();
    LoginScene3D::Wanted = false;
    Seat& seat = GameUI::MySeat();
    HumanOf(seat).nationChosen = true;
    GameUI::PrepareForCinema();
    CloseTheScreens();
    if (seat.Current) Ports::Leave(seat);
    seat.Current = nullptr;
    seat.captain->dockedPort.clear();
    FleetCamera::Cine = true;
    ShipShow::Active = false;

    // The fleet goes in place before StartSkinCycle, which trims it and copies its flagship.
    // LpRestoreFleet and LpRestorePlayer are the counterparts at the stop.
    LpPlaceFleet(clip, s0);
    LpApplyPlayer(clip);
    // A position of exactly 0, 0 means that none was recorded; the fleet then gets no start pose
    // from here.
    if (s0.x != 0 || s0.y != 0) {
        Fog::LpStep({s0.x, s0.y}, FogRadius());
        seat.fleet.SetHeading(s0.hdg);
        seat.fleet.ResetTrail({s0.x, s0.y});
        seat.captain->pos = {s0.x, s0.y};
    }
    if (film) TrailerDirector::RemoveLocalBots();

    // Keeps the player's hour and weather before the replay overwrites them. The exchange makes
    // this happen once until the stop, so the replay's own values are never kept in their place.
    if (!std::exchange(lp.keptEnv, true)) {
        lp.keepHour = DayNight::FixedHour;
        lp.keepWx = WeatherView::Test;
    }
    DayNight::FixedHour = Hour(s0.hour);
    lp.stepReady = true;
    lp.t = 0;
    lp.si = 0;
    lp.appliedSi = -1;
    lp.lastHdg = std::numeric_limits<float>::quiet_NaN();
    lp.turnV = 0;
    lp.cineCool = 0;

    if (SkinCycle) {
        StartSkinCycle(s0);
    } else {
        // A clip without the extended state plays at full sail, and the replay leaves the camera
        // alone.
        lp.sailLocal = lp.hasLp ? Clamp(s0.sailMode, 0, 3) : 3;
        SailShown = lp.sailLocal;
        lp.camDrivenRaw = lp.hasLp;
        Turn = 0;
        if (lp.hasLp) {
            CamYaw = s0.camYaw;
            CamPitch = s0.camPitch;
            CamDist = s0.camDist;
        }
    }
    seat.fleet.SetMode(3);
    LetsPlayDirector::Status = "Let's Play: " + std::to_string(clip.s.size()) + " samples, " +
                               std::to_string(clip.taps.size()) + " taps, extended state " +
                               (lp.hasLp ? "yes" : "no (old clip)");
    LpIntro(Camera::Main(), SkinCycle ? -1 : 0);
    return true;
}

// A second call does nothing, as Playing is cleared first. The clip is released last, which ends
// every reference to its samples, so a caller must not use them afterwards.
void StopLetsPlay(const std::string& why) {
    if (!Playing) return;
    Playing = false;
    lp.camDrivenRaw = false;
    SailShown = -1;
    Turn = 0;
    WaitCapture = false;
    Hold = false;
    lp.stepReady = true;
    TrailerDirector::LpIntro(Camera::Main(), -1);
    CloseTheScreens();
    WeatherView::ClipOverride = false;
    if (std::exchange(lp.keptEnv, false)) {
        DayNight::FixedHour = lp.keepHour;
        WeatherView::Test = lp.keepWx;
    }
    TrailerDirector::LpRestoreFleet();
    TrailerDirector::LpRestorePlayer();
    SkinCycle = false;
    LetsPlayDirector::Status = "Let's Play stopped: " + why;
    lp.clip.reset();
}

// Works from the outermost layer inwards: Hub, panel, helm view. It returns while an outer layer
// is open, so the inner ones wait for a later sample. Each part compares with the live state and
// acts only on a difference.
void ApplyState(const Sample& s) {
    // A toggle refused by the cooldown is not queued. It happens at a later sample that still
    // differs from the live view.
    if (s.cine != FleetCamera::Cine && lp.t >= lp.cineCool) {
        FleetCamera::ToggleCine();
        lp.cineCool = lp.t + CineCooldown;
    }
    if (s.hubOpen != Hub::Open) {
        if (s.hubOpen) {
            Hub::LpOpen(s.hubTab);
        } else {
            Hub::CloseMenu();
        }
    } else if (s.hubOpen && s.hubTab >= 0 && s.hubTab != Hub::LpTab()) {
        Hub::LpOpen(s.hubTab);
    }
    if (Hub::Open) return;
    if (s.panel != static_cast<int>(GameUI::panel)) {
        if (s.panel == 0) {
            GameUI::LpClosePanel();
        } else {
            GameUI::LpOpenPanel(static_cast<GameUI::Panel>(s.panel));
        }
    }
    if (GameUI::panel != GameUI::Panel::None) return;
    if (s.helmState != HelmView3D::LpState() && FleetCamera::Cine) {
        HelmView3D::LpGoState(s.helmState);
    }
}

// Follows the same layers as ApplyState, but moves values only where the live interface is already
// in the sample's state. A screen that did not open is left alone.
void DriveState(const Sample& s, const Sample& n, float u) {
    if (Hub::Open) return;
    if (HasMap(s)) {
        GameUI::SetLpInfoPort(s.infoPort);
        const std::optional<GameUI::Panel> world = GameUI::LpPanelFor(GameUI::KMini);
        if (world && static_cast<int>(*world) == s.panel && GameUI::panel == *world) {
            // Blends only towards a sample that shows the same map; otherwise the view holds still
            // until the next sample takes over.
            if (n.panel == s.panel && n.mapView == s.mapView && HasMap(n)) {
                // Blending the logarithms makes the zoom change by equal factors: half way from 1
                // to 4 is 2, not 2.5.
                const float zoom = std::exp(std::lerp(std::log(s.mapZoom), std::log(n.mapZoom), u));
                GameUI::LpSetMap(MapOf(n, std::lerp(s.mapLat, n.mapLat, u),
                                       LerpAngle(s.mapLon, n.mapLon, u), zoom));
            } else {
                GameUI::LpSetMap(MapOf(s, s.mapLat, s.mapLon, s.mapZoom));
            }
            GameUI::ShowWaves(s.wMonth != 0);
        }
    }
    if (GameUI::panel != GameUI::Panel::None) return;
    if (s.helmState == 1 && HelmView3D::LpState() == 1) {
        HelmView3D::SetLpYaw(!HasMap(s) || n.helmState != 1 ? s.helmYaw
                                                            : std::lerp(s.helmYaw, n.helmYaw, u));
    }
    if (s.helmState >= 2 && s.helmState <= 4 && HelmView3D::LpState() == s.helmState) {
        if (!HasMap(s)) {
            HelmView3D::LpSetTabs(s.capTab, s.holdTab, s.shipTab);
        } else {
            // The scroll is blended only while both samples show the same card and selection;
            // between different cards a blended offset would fit neither.
            const bool same = n.helmState == s.helmState && n.capTab == s.capTab &&
                              n.holdTab == s.holdTab && n.shipTab == s.shipTab &&
                              n.shipIdx == s.shipIdx && n.selSkill == s.selSkill &&
                              SameStr(n.selGood, s.selGood);
            HelmView3D::LpApplyCardState(
                s.capTab, s.holdTab, s.shipTab, s.shipIdx, s.selSkill, s.selGood,
                same ? std::lerp(s.helmScroll, n.helmScroll, u) : s.helmScroll);
        }
    }
}

void PlayTick(float dt) {
    const std::vector<Sample>& s = lp.clip->s;
    // The clock only moves forward during a run, so the search resumes where it stopped. A long
    // step may pass several samples, and only the last one's interface state is applied.
    while (lp.si + 1 < Count(s) && s[size_t(lp.si + 1)].t <= lp.t)
        ++lp.si;
    const Sample& a = s[size_t(lp.si)];
    const Sample& b = s[size_t(std::min(lp.si + 1, Count(s) - 1))];
    const float gap = b.t - a.t;
    // With samples at 2.0 and 2.5 s, a clock of 2.1 gives 0.2. On the last sample a and b are the
    // same, the gap is 0 and u stays 0, which also avoids dividing by zero.
    const float u = gap > 0.0001f ? Clamp((lp.t - a.t) / gap, 0, 1) : 0;
    Seat& seat = GameUI::MySeat();

    if (SkinCycle) {
        // At 12 s this is skin 2. The cycle runs 0.5 s longer than its five skins, and the clamp
        // keeps the last one on for that rest.
        const int skin = Clamp(static_cast<int>(lp.t / SkinSeconds), 0, Count(SkinCycleList) - 1);
        SkinShip(SkinCycleList[size_t(skin)]);
        lp.sailLocal = 3;
        seat.fleet.SetMode(3);
        SkinCam();
    } else if (lp.hasLp && a.lp) {
        if (lp.si != lp.appliedSi) {
            lp.appliedSi = lp.si;
            ApplyState(a);
        }
        CamYaw = LerpAngle(a.camYaw, b.camYaw, u);
        CamPitch = std::lerp(a.camPitch, b.camPitch, u);
        CamDist = std::lerp(a.camDist, b.camDist, u);
        lp.sailLocal = Clamp(a.sailMode, 0, 3);
        DriveState(a, b, u);
    }
    SailShown = lp.sailLocal;
    DayNight::FixedHour = Hour(a.hour);

    // Without a recorded position the heading stays the last one, so the rate of turn below comes
    // out as zero.
    float heading = lp.lastHdg;
    if (a.x != 0 || a.y != 0) {
        Vec2 p{std::lerp(a.x, b.x, u), std::lerp(a.y, b.y, u)};
        heading = LerpAngle(a.hdg, b.hdg, u);
        // Once the samples run out, the galleon sails on along its last heading: 2 s past the end
        // is 3.2 units. Heading 0 points along +y, hence the sine in x.
        if (SkinCycle && lp.t > s.back().t) {
            const float rad = heading * DegToRad;
            p += Vec2(std::sin(rad), std::cos(rad)) * (SkinSail * (lp.t - s.back().t));
        }
        seat.fleet.ApplyClipPose(p, heading, static_cast<float>(lp.sailLocal) / 3);
        seat.captain->pos = p;
    }
    Fog::LpStep(seat.captain->pos, FogRadius());

    float rate = 0;
    if (dt > 0 && !std::isnan(lp.lastHdg) && !std::isnan(heading)) {
        rate = TrailerDirector::AngleStep(lp.lastHdg, heading) / dt;
    }
    lp.lastHdg = heading;
    // A turn of 3 degrees a second shows a quarter helm; from 7.2 upwards it stays at 0.6.
    rate = Clamp(rate / TurnScale, -MostTurnShown, MostTurnShown);
    // The exponential makes the smoothing independent of the frame rate: a step of 0.1 s closes
    // about 39% of the gap, as do two of 0.05 s.
    lp.turnV += (rate - lp.turnV) * Clamp(1 - std::exp(-TurnRate * dt), 0, 1);
    const float recorded = lp.hasLp && a.lp ? std::lerp(a.turn, b.turn, u) : 0;
    Turn = TurnShown(recorded, lp.turnV);

    float end = s.back().t + Tail;
    if (SkinCycle) {
        Weather(SkinWaves, LerpAngle(a.windFrom, b.windFrom, u), SkinWind, SkinWeather);
        end = SkinCycleS;
    } else {
        // Sea and wind are blended, but the preset is an index and switches with the sample.
        Weather(std::lerp(a.hs, b.hs, u), LerpAngle(a.windFrom, b.windFrom, u),
                std::lerp(a.windStr, b.windStr, u), WeatherOf(a));
    }
    // Must stay the last statement: stopping releases the clip that s, a and b refer to.
    if (lp.t > end) StopLetsPlay("clip played");
}

void Boot() {
    if (instance) return;
    SceneObject& object = SceneObject::Create("LetsPlayDirector");
    object.persistent = true;
    instance = &object.Add<Director>();
    GameUI::RunLetsPlay.Connect([] { PlayLetsPlay(true); });
    // Returning nothing leaves the orbit to the camera. The limits apply only to the orbit handed
    // out, so CamPitch and CamDist themselves may lie outside them.
    FleetCamera::ReplayOrbit.Connect([]() -> std::optional<FleetCamera::Orbit> {
        if (!Playing || !CamDriven()) return std::nullopt;
        return FleetCamera::Orbit{
            CamYaw, Clamp(CamPitch, MinPitch, MaxPitch),
            Clamp(CamDist, FleetCamera::DeckDistMin(), FleetCamera::DeckDistMax())};
    });
}

}  // namespace Korvane::LetsPlayDirector
