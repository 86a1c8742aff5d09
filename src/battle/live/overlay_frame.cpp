// The HUD's frame: its life under the film, its stored modes, the order of drawing, the
// interface toggle and the two columns of mode buttons, the pointer, the picking of enemy ships,
// and the small drawing and lookup operations that the rest of the HUD shares.
#include "battle/film/battle_film.h"
#include "battle/live/battle_live.h"
#include "battle/live/battle_overlay.h"
#include "battle/live/overlay_icons.h"
#include "core/fired.h"
#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/gui/widgets.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "stage/battle_overlay.h"
#include "ui/kit/glass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Korvane::Battle::Director {
namespace {

namespace Shared = ::Korvane::BattleOverlay;

// Both modes sit at file scope, so all HUD instances share them and they outlast any one HUD. A
// negative value makes the getter read the stored preference on its next call.
int overlayMode = -1;  // not loaded yet
int camMode = -1;

// A missing preference gives 0, and a stored value outside the list is pulled to its nearest end,
// so the result can index a name array directly. With count 3, a stored 7 becomes 2. The count
// must be at least 1.
int LoadMode(std::string_view key, int count) {
    return std::clamp(Preferences::GetInt(key, 0), 0, count - 1);
}

// Clamps rather than wraps, and updates the cached mode along with the preference, so the getters
// see the new value without reading it back.
void StoreMode(int& mode, std::string_view key, int value, int count) {
    mode = std::clamp(value, 0, count - 1);
    Preferences::SetInt(key, mode);
    Preferences::Save();
}

// The overlay's parts, for the count of what a played battle showed.
constexpr std::array PartNames = {"ShipLabels", "TopMarkers", "FleetBadges", "Targets",
                                  "Focus",      "Help",       "Drill",       "Orders"};

// The part must be spelled as in PartNames, since OnCreate registers those names under the same
// prefix.
void Drawn(std::string_view part) {
    Fired::Shown(Fired::Kind::Overlay, "BattleOverlay::" + std::string(part), Time::FrameCount());
}

}  // namespace

// An installed Clock replaces the engine's time. Step takes both the lock easing and the tap
// timing from here, so one clock drives them both.
double BattleOverlay::Unscaled() {
    return Clock ? Clock() : Time::UnscaledNow();
}

float BattleOverlay::W() {
    return static_cast<float>(Screen::Width());
}

float BattleOverlay::H() {
    return static_cast<float>(Screen::Height());
}

// ---- Life ----

BattleOverlay* BattleOverlay::Attach(BattleFilm& f, const BattleRecording* recording) {
    SceneObject& object = SceneObject::Create("BattleOverlay", &f.Object());
    BattleOverlay& hud = object.Add<BattleOverlay>();
    hud.film = &f;
    hud.rec = recording;
    HudIcons::Icons64();
    return &hud;
}

// Leaves film unset, so Cam() and NowT() fall back to the camera and time function given here, and
// DrawPass skips its check for a film that has gone.
BattleOverlay* BattleOverlay::AttachTo(SceneObject& parent, const BattleRecording* recording,
                                       Camera* camera, std::function<double()> time) {
    SceneObject& object = SceneObject::Create("BattleOverlay", &parent);
    BattleOverlay& hud = object.Add<BattleOverlay>();
    hud.rec = recording;
    hud.cam = camera;
    hud.playTime = std::move(time);
    HudIcons::Icons64();
    return &hud;
}

void BattleOverlay::OnCreate() {
    for (const std::string_view part : PartNames) {
        Fired::Known(Fired::Kind::Overlay, "BattleOverlay::" + std::string(part));
    }
    // The callback captures this, so the layer must not outlive the HUD; OnDestroy resets it for
    // that reason.
    layer = std::make_unique<GuiLayer>(Depth, [this] { DrawPass(); });
}

void BattleOverlay::OnDestroy() {
    layer.reset();
    // The rectangles are shared state outside this object; left behind, they would go on counting
    // as controls after the HUD is gone.
    Shared::hitRects.clear();
}

Camera* BattleOverlay::Cam() const {
    return film ? film->Cam() : cam;
}

double BattleOverlay::NowT() const {
    // The film's time wins over playTime. With neither, time stands at 0, as calling an empty
    // std::function would throw.
    if (film) return film->NowT();
    return playTime ? playTime() : 0;
}

// ---- Modes ----

int BattleOverlay::CamMode() {
    if (camMode < 0) camMode = LoadMode(KeyCam, static_cast<int>(Shared::CamNames.size()));
    return camMode;
}

void BattleOverlay::SetCamMode(int mode) {
    StoreMode(camMode, KeyCam, mode, static_cast<int>(Shared::CamNames.size()));
}

int BattleOverlay::OverlayMode() {
    if (overlayMode < 0) overlayMode = LoadMode(KeyOverlay, static_cast<int>(OverlayNames.size()));
    return overlayMode;
}

void BattleOverlay::SetOverlayMode(int mode) {
    StoreMode(overlayMode, KeyOverlay, mode, static_cast<int>(OverlayNames.size()));
}

int BattleOverlay::UiState() {
    return Shared::UiState;
}

void BattleOverlay::SetUiState(int state) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1 +
    // 3 = 2, and 3 gives 0. TopControls relies on this wrap when it passes the current state plus
    // one.
    Shared::UiState = ((state % 3) + 3) % 3;
}

// The controls are those of the last pass, as this one draws the ships before its controls.
bool BattleOverlay::UnderControls(const Rect& box) {
    return std::ranges::any_of(Shared::hitRects,
                               [&box](const Rect& control) { return control.Overlaps(box); });
}

bool BattleOverlay::HitUi(Vec2 point) {
    return Shared::HitUi(point);
}

bool BattleOverlay::DrillMode() {
    return DrillHud && BattleLive::DrillOn();
}

// ---- Lookups ----

Color BattleOverlay::Heat(double fraction) {
    // A negative fraction means there is no value and gives grey. Otherwise the colour runs from
    // red at 0 through yellow at 0.5 to green at 1. Both halves meet at (1, 0.86, 0.10), so there
    // is no jump in the middle. For 0.25, t is 0.5 and the colour is (0.96, 0.49, 0.10).
    if (fraction < 0) return {0.5f, 0.5f, 0.5f, 1};
    const float f = std::clamp(static_cast<float>(fraction), 0.0f, 1.0f);
    if (f < 0.5f) {
        const float t = 2 * f;
        return {0.92f + 0.08f * t, 0.12f + 0.74f * t, 0.10f, 1};
    }
    const float t = 2 * (f - 0.5f);
    return {1 - 0.85f * t, 0.86f, 0.10f + 0.15f * t, 1};
}

std::string BattleOverlay::Hex(const Color& c) {
    // Truncates, so 0.5 becomes 127, or 7F. The clamp keeps each channel to two digits even for
    // colours outside 0 to 1. Alpha is dropped.
    const auto channel = [](float v) { return std::clamp(static_cast<int>(v * 255), 0, 255); };
    return Format("#{0:X2}{1:X2}{2:X2}", channel(c.r), channel(c.g), channel(c.b));
}

std::string BattleOverlay::Pct(double fraction) {
    // Negative stands for no value, as in Heat. The result carries no percent sign: 0.256 gives
    // "26".
    if (fraction < 0) return "-";
    return Format("{0}", RoundToInt(fraction * 100));
}

std::string BattleOverlay::MS(double seconds) {
    // Part seconds are cut off and negative times show as 0:00. Minutes do not roll over into
    // hours: 125.9 gives 2:05 and 3700 gives 61:40.
    const int whole = static_cast<int>(std::max(0.0, seconds));
    return Format("{0}:{1:00}", whole / 60, whole % 60);
}

Color BattleOverlay::TeamCol(int team) {
    return team == PlayerTeam ? Color{0.15f, 0.40f, 0.95f, 1} : Color{0.90f, 0.15f, 0.12f, 1};
}

// A Catmull-Rom curve that passes through every given point, with n samples for each stretch
// between neighbours. Three points with n = 4 give 2 * 4 + 1 = 9 points. An empty input gives an
// empty result, and n of 0 or less gives just the last point.
std::vector<Vec2> BattleOverlay::Spline(const std::vector<Vec2>& p, int n) {
    std::vector<Vec2> out;
    if (p.empty()) return out;
    const int count = static_cast<int>(p.size());
    if (n > 0) {
        for (int i = 0; i + 1 < count; ++i) {
            // The first and last stretches lack an outer neighbour, so the end point itself is
            // used twice.
            const Vec2 a = p[std::max(0, i - 1)];
            const Vec2 b = p[i];
            const Vec2 c = p[i + 1];
            const Vec2 d = p[std::min(count - 1, i + 2)];
            for (int j = 0; j < n; ++j) {
                const float t = static_cast<float>(j) / static_cast<float>(n);
                // At t = 0 this is exactly b, and as t nears 1 it approaches c. The loop stops
                // short of t = 1, so c is added as the start of the next stretch, or by the final
                // push_back.
                out.push_back(0.5f * (2.0f * b + (c - a) * t +
                                      (2.0f * a - 5.0f * b + 4.0f * c - d) * t * t +
                                      (-a + 3.0f * b - 3.0f * c + d) * t * t * t));
            }
        }
    }
    out.push_back(p.back());
    return out;
}

// The pointer refers into the recording's own ship list, so it holds only while that list is
// unchanged. Null means no recording or no such id.
const RecShip* BattleOverlay::FindShip(int id) const {
    if (!rec) return nullptr;
    for (const RecShip& ship : rec->ships) {
        if (ship.id == id) return &ship;
    }
    return nullptr;
}

int BattleOverlay::FleetAlive(int fleet) const {
    if (!rec) return 0;
    int alive = 0;
    for (const RecShip& ship : rec->ships) {
        // The player's ships are left out even if they carry the same fleet number. Poses are
        // taken at the current film time, so the count follows the playback.
        if (ship.team != PlayerTeam && ship.fleet == fleet && Afloat(rec->PoseAt(ship.id, NowT())))
            ++alive;
    }
    return alive;
}

// Returns length in x and width in y. The result is kept by ship id, so later changes to a ship's
// type or mounts have no effect on it.
Vec2 BattleOverlay::Dims(const RecShip& ship) {
    const auto found = dims.find(ship.id);
    if (found != dims.end()) return found->second;
    struct Base {
        std::string_view type;
        float length;
    };
    constexpr Base Bases[]{
        {"sloop", 20}, {"caravel", 26}, {"carrack", 32}, {"galleon", 40}, {"fluyt", 30}};
    // The length used for a type that is not in the table.
    float base = 28;
    for (const Base& b : Bases) {
        if (ship.type == b.type) base = b.length;
    }
    float mx = 0;
    float my = 0;
    for (const RecMount& mount : ship.mounts) {
        mx = std::max(mx, static_cast<float>(std::abs(mount.x)));
        my = std::max(my, static_cast<float>(std::abs(mount.y)));
    }
    // The mounts can only enlarge the hull. A galleon starts at 40; with its furthest mount at y =
    // 18 it grows to 45. With the widest mount at x = 5 the width is the larger of 12.6 and 11.5,
    // so 12.6.
    const float length = std::max(base, 2.5f * my);
    const Vec2 size{length, std::max(0.28f * length, 2 * mx + 1.5f)};
    dims[ship.id] = size;
    return size;
}

bool BattleOverlay::IsSurrendered(const RecShip* ship, const RecPose& pose) {
    // The crewMax test keeps a ship with no crew figure from counting as surrendered, since 0 <= 0
    // would otherwise hold. With a crewMax of 200, the ship has surrendered at 20 or fewer.
    return BattleFilm::SurrenderFlagOn && ship && Afloat(pose) && ship->crewMax > 0 &&
           pose.crew <= 0.1 * ship->crewMax;
}

BattleOverlay::Projected BattleOverlay::Proj(const Camera& camera, const RecPose& pose, float lx,
                                             float ly, float h) const {
    // Height is subtracted from SeaZ because up is towards smaller z. The screen's y is then
    // flipped to run down, as the GUI's does: 1000 on a view 1080 high becomes 80. The visible
    // flag only says the point is far enough in front of the camera; it may still lie off the
    // screen.
    const Vec3 world = BattleFilm::Local(pose, lx, ly, BattleFilm::SeaZ - h);
    const Vec3 p = camera.WorldToScreen(world);
    return {.visible = p.z > 0.5f, .point = {p.x, camera.PixelSize().y - p.y}, .depth = p.z};
}

// Takes the tap in GUI coordinates, y down, to match Proj. Each enemy afloat and not surrendered
// is measured from the tap, and the nearest one within its own radius wins; -1 means none.
int BattleOverlay::PickEnemy(Vec2 tap, float u) {
    const Camera* camera = Cam();
    if (!camera || !rec) return -1;
    const double t = NowT();
    const float markerH = OverlayMode() == 3 ? 3.0f : 38.0f;
    int best = -1;
    float bestD = std::numeric_limits<float>::infinity();
    for (const RecShip& ship : rec->ships) {
        if (ship.team == PlayerTeam) continue;
        const RecPose pose = rec->PoseAt(ship.id, t);
        if (!Afloat(pose) || IsSurrendered(&ship, pose)) continue;
        const float half = Dims(ship).x / 2;
        const Projected bow = Proj(*camera, pose, 0, half, 4);
        const Projected stern = Proj(*camera, pose, 0, -half, 4);
        const Projected centre = Proj(*camera, pose, 0, 0, 8);
        const Projected marker = Proj(*camera, pose, 0, 0, markerH);
        if (!centre.visible) continue;
        // The least reach of a tap. A hull longer than 136 * u on screen widens it below: one of
        // 200 pixels gives a radius of 50 when u is 1.
        float r = 34 * u;
        float d = std::numeric_limits<float>::infinity();
        if (bow.visible && stern.visible) {
            const Vec2 seg = bow.point - stern.point;
            // The floor of 1 avoids dividing by zero when bow and stern fall on the same pixel.
            // Clamping k keeps the nearest point on the hull line rather than beyond its ends.
            const float len2 = std::max(Dot(seg, seg), 1.0f);
            const float k = std::clamp(Dot(tap - stern.point, seg) / len2, 0.0f, 1.0f);
            d = Length(tap - (stern.point + seg * k));
            r = std::max(r, Length(seg) / 4);
        }
        d = std::min(d, Length(tap - centre.point));
        // The marker counts only while the ship labels are on, as DrawPass skips DrawShips in mode
        // 0.
        if (marker.visible && OverlayMode() != 0) d = std::min(d, Length(tap - marker.point));
        // The strict comparison with bestD lets the earlier ship in the recording keep a tie.
        if (d <= r && d < bestD) {
            bestD = d;
            best = ship.id;
        }
    }
    return best;
}

// ---- Each frame ----

void BattleOverlay::Step() {
    const double now = BattleOverlay::Unscaled();
    // The first step, and a clock that runs backwards, count as no time passed.
    const double dt = stepT < 0 ? 0 : std::max(0.0, now - stepT);
    stepT = now;
    const auto timer = BattleLive::TurnTimer();
    const bool locked = timer && timer->remSec <= LockS;
    const float target = locked ? 1.0f : 0.0f;
    const float move = static_cast<float>(dt / LockEaseS);
    // Moves at a steady rate towards the target, with min and max stopping it from overshooting.
    // This and the closing of the drop-down come before the early return, so they go on even while
    // orders are off.
    lockAnim =
        lockAnim < target ? std::min(target, lockAnim + move) : std::max(target, lockAnim - move);
    if (locked) openDd = -1;

    if (!OrdersOn || !BattleFilm::BattleHudV2 || !rec || !Cam() || DrillMode()) return;
    OrderUpkeep();

    // The pointer: the first finger down, or the mouse while its button is held.
    int fingers = 0;
    std::optional<Vec2> at;
    for (const Pointer& touch : Input::Touches()) {
        if (touch.ended) continue;
        if (!at) at = touch.position;
        ++fingers;
    }
    if (!at && Input::Held(MouseButton::Left)) at = Input::MousePosition();
    // The HUD's scale: the shorter screen side over 720, held between 1 and 3, so 1920 by 1080
    // gives 1.5. DrawPass uses the same formula, which keeps tap distances in step with what is
    // drawn.
    const float u = std::clamp(std::min(BattleOverlay::W(), BattleOverlay::H()) / 720, 1.0f, 3.0f);
    if (at) {
        // Input runs y upwards and the GUI downwards, so the stored point is flipped, while HitUi
        // gets the position just as input gave it.
        const Vec2 p{at->x, BattleOverlay::H() - at->y};
        if (!tDown) {
            tDown = true;
            tStart = p;
            tStartT = now;
            tMove = 0;
            // Decided once, at the press: a drag that starts on a control and slides off it never
            // becomes a tap on a ship.
            tBlocked = HitUi(*at);
        } else {
            // Keeps the greatest distance reached, so a finger that wanders off and comes back is
            // still a drag. A second finger spoils the press until it is released.
            tMove = std::max(tMove, Length(p - tStart));
            if (fingers >= 2) tBlocked = true;
        }
        return;
    }
    if (!tDown) return;
    tDown = false;
    // Keeps a tap from picking a ship just after an order was given on the water. With nothing
    // connected, the last such order counts as given at -10 on the clock.
    const double water = Shared::WaterOrderStamp.Connected() ? Shared::WaterOrderStamp() : -10.0;
    const bool tap =
        !tBlocked && tMove < TapMoveU * u && now - tStartT < TapHoldS && now - water >= AfterWaterS;
    if (!tap) return;
    // A tap with a drop-down open only closes it and is used up, so it cannot also pick the ship
    // behind.
    if (openDd >= 0) {
        openDd = -1;
        return;
    }
    // Uses where the press began, as there is no pointer position left once it is released.
    const int id = PickEnemy(tStart, u);
    if (id >= 0 && BattleLive::CanOrder()) TapEnemy(id);
}

// ---- The GUI pass ----

void BattleOverlay::DrawPass() {
    // Reset before any early return, so a pass that draws nothing leaves no old layout behind.
    controlsTop = 0;
    modeColumns = {};
    if (filmGone) return;
    // Only the addresses are compared, as the film may already have been destroyed and must not be
    // read here.
    if (film && film != BattleFilm::LiveInstance) {
        // The film has gone without taking the HUD with it.
        filmGone = true;
        Shared::hitRects.clear();
        Object().Destroy();
        return;
    }
    if (!BattleFilm::BattleHudV2 || !Cam() || !rec) {
        Shared::hitRects.clear();
        return;
    }
    const Camera& camera = *Cam();
    const float u = std::clamp(std::min(BattleOverlay::W(), BattleOverlay::H()) / 720, 1.0f, 3.0f);
    // Painting is limited to the repaint pass, while TopControls below runs in every pass because
    // its buttons must also see input. It comes last so that the controls lie over the ships.
    if (Gui::Repainting()) {
        if (OverlayMode() != 0) {
            Drawn("ShipLabels");
            DrawShips(camera, u);
        }
        if (BattleFilm::TopView && DrillMode()) {
            Drawn("TopMarkers");
            DrawTopMarkers(camera, u);
        }
        if (FleetBadges && UiState() != 2 && (OverlayMode() != 0 || DrillMode())) {
            Drawn("FleetBadges");
            DrawFleetBadges(camera);
        }
        if (pTargetFleet >= 0) {
            Drawn("Targets");
            DrawTargets(camera, u);
        }
        if (pFocus >= 0) {
            Drawn("Focus");
            DrawFocus(camera, u);
        }
    }
    TopControls(u);
}

void BattleOverlay::TopControls(float u) {
    // The list is rebuilt in every pass. It must stay filled until this point, since UnderControls
    // reads the previous pass's rectangles while ships are drawn.
    Shared::hitRects.clear();
    const Rect safe = Screen::SafeArea();  // y runs up
    const float left = std::max(0.0f, safe.x) + 4;
    const float right = std::min(BattleOverlay::W(), safe.x + safe.width) - 4;
    // The safe area is measured from the bottom, so its upper edge has to be flipped. On a screen
    // 1080 high with a safe area from 0 to 1000, top is 82; with no inset it is 2.
    const float top = std::max(2.0f, BattleOverlay::H() - (safe.y + safe.height) + 2);
    const float a = std::clamp(BattleOverlay::H() / 720, 1.0f, 3.0f);
    // The live session's Exit button.
    Shared::hitRects.push_back({BattleOverlay::W() - 54 * a - 8, 0, 54 * a + 8, 22 * a + 6});

    // Open help takes the place of all the other controls for this pass. Once orders can no longer
    // be given it is closed, so it does not spring back later.
    if (helpOpen && OrdersOn && BattleLive::CanOrder()) {
        Drawn("Help");
        DrawHelp(u);
        return;
    }
    helpOpen = false;

    const Rect ui{left, top + 16 * a + 4, 56 * u, 24 * u};
    Hit(ui);
    constexpr std::string_view UiTexts[]{"UI", "UI·Cam", "UI·Off"};
    constexpr float UiAlpha[]{0.7f, 0.5f, 0.35f};
    // The new state applies to the rest of this same pass. The texts and alphas above are indexed
    // by the state, so it must stay within 0 to 2.
    if (Btn(ui, UiTexts[UiState()], UiAlpha[UiState()], u, 11, false)) {
        SetUiState(UiState() + 1);
        if (UiState() != 0) openDd = -1;
    }
    // The button above is handled before this return, so it stays tappable with all else hidden
    // and the next tap wraps the state to 0.
    if (UiState() == 2) {
        openDd = -1;
        return;
    }
    // Drill comes before the state test, so its panel shows in state 1 too, where the orders are
    // left out.
    if (DrillMode()) {
        openDd = -1;
        helpOpen = false;
        Drawn("Drill");
        DrawDrill(left, right);
    } else if (UiState() == 1) {
        openDd = -1;
    } else {
        Drawn("Orders");
        DrawOrders(u, left, right);
    }

    const float ow = std::min(112 * u, 0.38f * BattleOverlay::W());
    float y = ui.Bottom() + 6 * u;
    const auto columnOf = [](float x, float top, float width, int buttons, float u) {
        // The gap after the last button is taken off: four buttons with u = 1 give 4 * 46 - 6 =
        // 178.
        return Rect{x, top, width, static_cast<float>(buttons) * 46 * u - 6 * u};
    };
    modeColumns[0] = columnOf(left, y, ow, static_cast<int>(OverlayNames.size()), u);
    for (int i = 0; i < static_cast<int>(OverlayNames.size()); ++i) {
        const Rect r{left, y, ow, 40 * u};
        Hit(r);
        if (Btn(r, OverlayNames[i], 0.95f, u, 17, i == OverlayMode())) SetOverlayMode(i);
        y += 46 * u;
    }

    const float cw = std::min(172 * u, 0.5f * BattleOverlay::W());
    // Starts lower than the other column's button does, to clear the Exit button's corner.
    y = top + 28 * a + 6 * u;
    modeColumns[1] = columnOf(right - cw, y, cw, static_cast<int>(Shared::CamNames.size()), u);
    const bool topView = BattleFilm::TopView && DrillMode();
    for (int i = 0; i < static_cast<int>(Shared::CamNames.size()); ++i) {
        const Rect r{right - cw, y, cw, 40 * u};
        Hit(r);
        if (Btn(r, Shared::CamNames[i], 0.95f, u, 17, i == CamMode() && !topView)) {
            // Any camera button leaves the top view, during which none of them is lit. Tapping the
            // mode already chosen resets the user's camera instead, except for mode 0.
            BattleFilm::TopView = false;
            if (i != CamMode()) {
                SetCamMode(i);
            } else if (i != 0) {
                Shared::ResetUserCam();
            }
        }
        y += 46 * u;
    }
}

// ---- Shared drawing ----

void BattleOverlay::Rc(const Rect& r, const Color& colour) {
    Gui::Fill(r, colour);
}

void BattleOverlay::Line(Vec2 a, Vec2 b, float width, const Color& colour) {
    // A line shorter than half a pixel has no useful direction, so a square of the line's width
    // marks the spot.
    if (Length(b - a) < 0.5f) {
        Gui::Fill({a.x - width / 2, a.y - width / 2, width, width}, colour);
        return;
    }
    Gui::Line(a, b, width, colour);
}

void BattleOverlay::Lab(const Rect& r, std::string_view text, float px, const Color& colour,
                        Anchor anchor) {
    Gui::Label(r, text, sLab(static_cast<float>(std::max(8, RoundToInt(px))), anchor), colour);
}

int BattleOverlay::Px(float px) {
    // Never less than 1, so that thin strokes do not round away to nothing.
    return std::max(1, RoundToInt(px));
}

void BattleOverlay::DrawIcon(const TexturePtr& icon, Vec2 centre, float size, const Color& tint) {
    if (!icon) return;
    Gui::Picture({centre.x - size / 2, centre.y - size / 2, size, size}, icon, tint);
}

void BattleOverlay::SlotIcon(Vec2 centre, float size, const TexturePtr& icon,
                             std::string_view empty, const Color& tint, float alpha) {
    // An all but invisible slot draws nothing, not even its disc. Without an icon, the given text
    // stands in its place.
    if (alpha <= 0.01f) return;
    DrawIcon(HudIcons::DiscTex(), centre, size, {0, 0, 0, 0.38f * alpha});
    if (icon) {
        DrawIcon(icon, centre, 0.9f * size, A(tint, alpha));
    } else {
        Gui::Label({centre.x - size / 2, centre.y - size / 2, size, size}, empty,
                   {.size = RoundToInt(0.62f * size), .bold = true, .anchor = Anchor::MiddleCenter},
                   tint.WithAlpha(0.8f * tint.a * alpha));
    }
}

void BattleOverlay::Hit(const Rect& r) {
    // Widens the control by 4 pixels on each side, so near misses do not reach the ships. With u =
    // 1 this also closes the 6-pixel gaps between the mode buttons.
    Shared::hitRects.push_back({r.x - 4, r.y - 4, r.width + 8, r.height + 8});
}

void BattleOverlay::GlassBg(const Rect& r, bool active, float alpha, float u) {
    // The cap keeps low boxes from becoming too round: at u = 1 a height of 20 gives 6.4 instead
    // of 8.
    const float radius = std::min(8 * u, 0.32f * r.height);
    if (active) {
        GlassUi::Panel(r, {0.30f, 0.22f, 0.09f, 0.86f * alpha}, {1, 0.86f, 0.5f, 0.95f * alpha},
                       radius, true);
        if (Gui::Repainting()) {
            const float w = std::min(0.36f * r.width, 60 * u);
            const float h = std::max(2.0f, 2.2f * u);
            Gui::Fill({r.Center().x - w / 2, r.Bottom() - 3 * u - h, w, h},
                      {1, 0.85f, 0.45f, 0.85f * alpha});
        }
    } else {
        GlassUi::Panel(r, GlassUi::Navy.WithAlpha(0.74f * alpha),
                       GlassUi::Gold.WithAlpha(0.62f * alpha), radius, false);
    }
}

namespace {

// The brass look: a flat body in a frame of gold.
void Framed(const Rect& r, bool active, float alpha, float thick, const Color& rim) {
    Gui::Fill(r, active ? Color{0.42f, 0.30f, 0.07f, alpha} : Color{0.04f, 0.04f, 0.05f, alpha});
    Gui::Fill({r.x, r.y, r.width, thick}, rim);
    Gui::Fill({r.x, r.Bottom() - thick, r.width, thick}, rim);
    Gui::Fill({r.x, r.y, thick, r.height}, rim);
    Gui::Fill({r.Right() - thick, r.y, thick, r.height}, rim);
}

}  // namespace

// Draws the background alone; Btn adds the text and the tap test.
void BattleOverlay::BtnBg(const Rect& r, bool active, float alpha, float u) {
    if (GlassHud) {
        GlassBg(r, active, alpha, u);
    } else if (active) {
        Framed(r, true, alpha, std::max(1.0f, 2.6f * u), {1, 0.82f, 0.28f, alpha});
    } else {
        Framed(r, false, alpha, std::max(1.0f, 1.1f * u), {0.78f, 0.62f, 0.25f, 0.85f * alpha});
    }
}

// Returns whether the button was tapped in this pass. It does not register the rectangle, so
// callers also call Hit; otherwise the same tap could pick a ship behind it.
bool BattleOverlay::Btn(const Rect& r, std::string_view text, float alpha, float u, float font,
                        bool active) {
    if (GlassHud) {
        GlassBg(r, active, alpha, u);
        const Color ink = active
                              ? GlassUi::Cream
                              : GlassUi::Ice.WithAlpha(std::clamp(0.6f * alpha + 0.4f, 0.f, 1.f));
        Gui::Label({r.x + 4 * u, r.y, r.width - 8 * u, r.height}, text,
                   {.size = RoundToInt(u * font), .bold = true, .anchor = Anchor::MiddleCenter},
                   ink);
    } else {
        const float thick = active ? std::max(1.0f, 2.6f * u) : std::max(1.0f, 0.9f * u);
        Framed(r, active, alpha, thick,
               active ? Color{1, 0.82f, 0.28f, alpha} : Color{0.78f, 0.62f, 0.25f, 0.85f * alpha});
        Gui::Label(r, text, sBtn(u * font), {1, 0.9f, 0.6f, alpha});
    }
    return Gui::Tapped(r);
}

}  // namespace Korvane::Battle::Director
