/*
 * Stages two scenes on the real map with the player's own flagship: the sign-in screen and captain
 * creation. Both work alike. DoPin, at most once a frame, starts or ends the scene and holds the
 * ship in place; CamHook eases the camera to its view of her; AfterCurve then sets the clip
 * planes. Each scene keeps what it borrows (culture, hour, guns, fog, field of view) in one static
 * struct and gives it back when it ends. The sign-in scene dresses the ship from preferences that
 * RememberShip wrote in an earlier session.
 */
#include "render/characters/start_scenes.h"

#include "core/json.h"
#include "core/maths.h"
#include "core/text.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "map/fleets/fog.h"
#include "map/harbour/harbor_pilot.h"
#include "map/harbour/piers.h"
#include "map/harbour/shore.h"
#include "map/map_plane.h"
#include "map/player_seat.h"
#include "map/sea/sea_waves.h"
#include "map/terrain/biome.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "navigation/chart.h"
#include "navigation/port_registry.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/content/content_store.h"
#include "online/remote_world.h"
#include "render/ships/ship_visual.h"
#include "render/sky/day_night.h"
#include "render/towns/towns.h"
#include "simulation/core/human_state.h"
#include "stage/battle_screen.h"
#include "stage/start_views.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Korvane::LoginScene3D {
JSON_RECORD(SavedShipState, cls, name, culture, hullPct, loadFrac, gunIds, gunCounts, hullPaint,
            trimPaint, sailPaint, pennantId, flagId, figureheadId, skinId)
}  // namespace Korvane::LoginScene3D

namespace Korvane {
namespace {

constexpr const char* KState = "login_ship_state";
constexpr const char* KCls = "login_ship_cls";
constexpr const char* KNat = "login_ship_nat";
constexpr float LongestStep = 0.1f;
constexpr float RestFov = 55;
// Up is -z, so throughout these scenes a smaller z is higher.
constexpr Vec3 SkyUp{0, 0, -1};

// Real time, so the scenes move even when the game's clock is stopped. The cap keeps a long
// loading frame from finishing an ease in one jump.
float Dt() {
    return Min(Time::UnscaledDelta(), LongestStep);
}

float Ease(float x) {
    return Smooth01(Clamp01(x));
}

Vec2 MapDir(Vec3 v) {
    const Vec2 flat(v.x, v.y);
    // A vector that points straight up or down has no direction on the map, and normalizing it
    // would divide by zero.
    return LengthSquared(flat) < 1e-6f ? Vec2(0, 1) : Normalized(flat);
}

// On a tall screen the ship needs more room across.
float PortraitFactor(float aspect) {
    // An aspect of 0.9 gives 1.5. An aspect of 0.5 would give 2.7 and is held to 1.95.
    return aspect >= 1 ? 1 : Clamp(1.35f / Max(aspect, 0.45f), 1, 1.95f);
}

// A camera that eases after its target, and cuts to it when it has none yet.
struct Glide {
    Vec3d pos{0.0};
    Quat rot{1, 0, 0, 0};
    float fov = RestFov;
    bool have = false;
    // This flag and nearSet record that the camera was changed, so that it is put back once and
    // then left to others.
    bool fovSet = false;
    bool nearSet = false;

    void Toward(Vec3d target, Vec3d lookAt, float targetFov, float rate) {
        // The rotation is worked out from the target, not from where the camera is on its way, so
        // place and turn arrive together.
        const Quat want = LookRotation(Vec3(lookAt - target), SkyUp);
        if (!have) {
            pos = target, rot = want, fov = targetFov, have = true;
            return;
        }
        // The share covered depends on time and not on the frame rate: at a rate of 2.6, half the
        // remaining way takes about 0.27 s.
        const float k = Clamp01(1 - std::exp(-rate * Dt()));
        pos += (target - pos) * double(k);
        rot = Slerp(rot, want, k);
        fov += (targetFov - fov) * k;
    }
    void Show(Camera& camera) {
        camera.Object().SetExactPosition(pos);
        camera.Object().SetRotation(rot);
        camera.fieldOfView = fov;
        fovSet = true;
    }
    // Called in each frame that the scene is off. Without the flag it would overwrite the field of
    // view that another view has set.
    void Off(Camera& camera) {
        have = false;
        if (std::exchange(fovSet, false)) camera.fieldOfView = RestFov;
    }
    // Without `far` the far plane is left alone, both on the way in and on the way out. The near
    // plane is drawn in because these cameras stand close to the ship.
    void Clip(Camera& camera, bool on, std::optional<float> far, float restFar) {
        if (on && have) {
            camera.nearPlane = 0.2f;
            if (far) camera.farPlane = *far;
            nearSet = true;
            if (FleetCamera::CurveLive()) {
                // The curved sea is bent by the shaders after culling, so the camera's own
                // projection would drop things that end up in the picture.
                camera.cullingProjection =
                    PerspectiveProjection(120, camera.Aspect(), camera.nearPlane, camera.farPlane);
            }
        } else if (std::exchange(nearSet, false)) {
            camera.nearPlane = FleetCamera::CurveLive() ? 1 : 0.5f;
            if (far) camera.farPlane = restFar;
        }
    }
};

// The ship's frame as a camera hook sees it.
struct Frame {
    Vec3 eye;
    float len = 0;
    Vec2 ahead, side, mid;
};

std::optional<Frame> FrameOf(SceneObject& fleet) {
    const ShipVisual* visual = fleet.Get<ShipVisual>();
    const auto pose = visual ? visual->DeckPose() : std::nullopt;
    if (!pose || pose->hullLength <= 0.01f) return std::nullopt;
    Frame frame{pose->eye, pose->hullLength, MapDir(pose->forward)};
    // A quarter turn clockwise: for a ship heading (0, 1) the side is (1, 0), to starboard.
    frame.side = {frame.ahead.y, -frame.ahead.x};
    // The deck eye stands aft of the middle, so the middle lies ahead of it by that share of her
    // length.
    frame.mid = Vec2(frame.eye) + frame.ahead * (ShipVisual::DeckEyeBack * frame.len);
    return frame;
}

// Keeps a camera `clearance` above the waves under it.
double AboveWaves(Vec2 at, float z, float clearance) {
    // The smaller z is the higher one. With the sea at 0, a wave of 0.3 and a clearance of 0.2, a
    // camera at -0.2 is lifted to -0.5, and one at -1 stays.
    return Min(z, SeaLevelZ - SeaWaves::HeightAt(at) - clearance);
}

// Puts a scene's flagship where it is wanted: out of port, shown alone, with the deck view on.
void ShowFlagshipAt(Seat& seat, Vec2 spot) {
    seat.fleet.Hidden = false;
    seat.fleet.StartRoute({});
    seat.fleet.SetShips(1);
    FleetCamera::Cine = true;
    seat.fleet.ResetTrail(spot);
    // Stays suspended until the scene's own end, in TearDown or Leave, lifts it.
    Fog::Suspend(true);
}

// `cls` matters only when a ship has to be made: one that is already there is returned as it is.
// The captain's list owns the ship, so the reference lasts only while that entry does.
Ship& FirstShip(Captain& captain, const std::string& cls) {
    if (captain.ships.empty() || !captain.ships.front()) {
        auto ship = std::make_shared<Ship>();
        ship->cls = cls;
        ship->name = "Flagship";
        ship->crew = 40;
        if (captain.ships.empty())
            captain.ships.push_back(ship);
        else
            captain.ships.front() = ship;
    }
    return *captain.ships.front();
}

}  // namespace

// The remembered flagship ----------------------------------------------------------------------

namespace LoginScene3D {
namespace {

struct {
    std::string savedJson, savedCls, savedNat;
    bool wasOn = false;
    // The frame DoPin last ran in; -1 matches none.
    int pinFrame = -1;
    Effects fx;
    // keepHour is the fixed hour to give back, baseHour the one to ease from. They differ when no
    // hour was fixed before.
    float keepHour = -1;
    float baseHour = 14;
    bool hourHeld = false;
    // Held as a shared pointer, so the guns can be returned even if the captain's list has changed
    // in the meantime.
    ShipPtr gunShip;
    LoadoutPtr keepArm;
    bool gunsOn = false;
    Glide cam;
    // The helm camera's pose in the model's own frame, and whether it rides with her yet.
    Vec3 cpL{0.0f};
    Quat crL{1, 0, 0, 0};
    bool wasRigid = false;   // the last pose was the helm camera
    bool rigidSnap = false;  // it has converged, and now rides rigidly
} scene;

// The flagship's parts that the scene moves: her wheel, which turns while she gathers way, and her
// anchors, lowered when the player would quit.
struct {
    // The model that the parts below were found in. FindParts searches again when another takes
    // its place.
    Handle<SceneObject> partsRoot;
    Handle<ShipVisual> visual;
    bool wasSeparate = false;  // the visual's own choice, given back at the end
    float rootScale = 1;
    Handle<SceneObject> helmT;
    std::optional<Vec3> helmLocal;  // the wheel's centre in the model's frame, when she has one
    Vec3 helmBaseP{0.0f};
    Quat helmBaseR{1, 0, 0, 0};
    Vec3 helmPivot{0.0f};  // the wheel's centre in its parent's frame
    // NaN equals nothing, so the first ApplyParts after a search always sets the wheel.
    float helmAngSet = std::numeric_limits<float>::quiet_NaN();
    std::vector<Handle<SceneObject>> ancR;
    std::vector<Vec3> ancBase;
} parts;

constexpr float AnchorDropM = 1.2f;  // of the model's scale, at a full drop

void Write(const char* key, const std::string& value) {
    Preferences::SetString(key, value);
}

}  // namespace

std::optional<SavedShipState> Snapshot(const Captain& captain) {
    if (captain.ships.empty() || !captain.ships.front()) return std::nullopt;
    const Ship& ship = *captain.ships.front();
    SavedShipState state;
    state.cls = ship.cls;
    state.name = ship.name;
    state.culture = captain.culture;
    state.hullPct = Clamp01(ship.hull) * 100;
    // The qualified name picks the function that measures the captain's load. The plain one here
    // is the scene's own setting.
    state.loadFrac = Korvane::LoadFrac(captain);
    if (ship.arm) {
        for (int sector = 0; sector < 4 && sector < int(ship.arm->gunId.size()); ++sector) {
            state.gunIds[sector] = ship.arm->gunId[Sector(sector)];
            state.gunCounts[sector] = ship.arm->count[Sector(sector)];
        }
    }
    state.hullPaint = ship.hullPaint;
    state.trimPaint = ship.trimPaint;
    state.sailPaint = ship.sailPaint;
    state.pennantId = ship.pennantId;
    state.flagId = ship.flagId;
    state.figureheadId = ship.figureheadId;
    state.skinId = ship.skinId;
    return state;
}

void RememberShip(const Captain& captain) {
    const std::optional<SavedShipState> state = Snapshot(captain);
    // A ship without a class or a captain without a culture is not saved, so the last complete one
    // stands.
    if (!state || state->cls.empty() || state->culture.empty()) return;
    std::string json = ToJson(*state);
    // This runs whenever the flagship is seen, and the comparison keeps an unchanged ship from
    // being written each time.
    if (json == scene.savedJson) return;
    scene.savedJson = std::move(json);
    scene.savedCls = state->cls;
    scene.savedNat = state->culture;
    Write(KState, scene.savedJson);
    // Class and culture are also kept by themselves, for LoadState to fall back on when the full
    // record cannot be read.
    Write(KCls, scene.savedCls);
    Write(KNat, scene.savedNat);
    Preferences::Save();  // a failure is logged there, and the sign-in scene keeps its old ship
}

// Tries the full record first. If it is missing, unreadable or without a class, the separate keys
// are used, and failing those a Portuguese sloop.
SavedShipState LoadState() {
    const std::string text = Preferences::GetString(KState);
    if (!text.empty()) {
        try {
            SavedShipState state = FromJson<SavedShipState>(text);
            if (!state.cls.empty()) return state;
        } catch (const ParseError&) {
        }
    }
    SavedShipState state;
    state.cls = Preferences::GetString(KCls, "sloop");
    state.culture = Preferences::GetString(KNat, "portuguese");
    state.name = "Flagship";
    return state;
}

const Effects& Now() {
    return scene.fx;
}

void DressFlagship(Captain& captain) {
    SavedShipState state = LoadState();
    const std::string nation = state.culture.empty() ? "portuguese" : state.culture;
    // A class this build does not know drops the whole saved outfit, since its guns and paint
    // belonged to another ship. The nation was read above and survives.
    if (!Eco::Ship(state.cls)) {
        state = {};
        state.cls = "sloop";
        state.name = "Flagship";
    }
    Ship& ship = FirstShip(captain, state.cls);
    ship.cls = state.cls;
    ship.name = state.name.empty() ? "Flagship" : state.name;
    // Zero or less counts as not recorded and gives a whole hull. Anything else is held between 1
    // and 100, so 0.4 becomes a hull of 0.01.
    float pct = state.hullPct <= 0 ? 100 : state.hullPct;
    ship.hull = Clamp(pct, 1, 100) / 100;
    const bool whole = state.gunIds.size() >= 4 && state.gunCounts.size() >= 4;
    const bool armed = whole && std::ranges::any_of(state.gunCounts, [](int n) { return n > 0; });
    if (armed) {
        // The default loadout fills in whatever the saved record does not hold.
        auto arm = std::make_shared<Loadout>(Loadout::Default(ship.cls, Role::Merchant));
        for (int sector = 0; sector < 4; ++sector) {
            arm->gunId[Sector(sector)] = state.gunIds[sector];
            arm->count[Sector(sector)] = state.gunCounts[sector];
        }
        ship.arm = arm;
    } else {
        ship.arm = nullptr;
    }
    ship.hullPaint = state.hullPaint;
    ship.trimPaint = state.trimPaint;
    ship.sailPaint = state.sailPaint;
    ship.pennantId = state.pennantId;
    ship.flagId = state.flagId;
    ship.figureheadId = state.figureheadId;
    ship.skinId = state.skinId;
    LoadFrac = Clamp01(state.loadFrac);
    captain.culture = nation;
}

namespace {

void GiveGunsBack() {
    if (!scene.gunsOn) return;
    // Back to the ship they were taken from, which need not be the captain's first by now.
    if (scene.gunShip) scene.gunShip->arm = scene.keepArm;
    scene.gunShip.reset();
    scene.keepArm.reset();
    scene.gunsOn = false;
}

void GiveHourBack() {
    if (std::exchange(scene.hourHeld, false)) DayNight::FixedHour = scene.keepHour;
}

// The parent's frame of a point in an object's frame.
Vec3 ToParent(const SceneObject& object, Vec3 point) {
    return object.LocalPosition() + object.LocalRotation() * (object.LocalScale() * point);
}

// The root's frame of a point in an object's frame below it.
Vec3 ToRoot(const SceneObject& object, Vec3 point, const SceneObject& root) {
    // Stops short of the root, so the root's own place and scale are left out and the point stays
    // fixed to the model as she rolls.
    for (const SceneObject* at = &object; at && at != &root; at = at->Parent())
        point = ToParent(*at, point);
    return point;
}

// Notes where the moving parts rest, so it must run on a new model before ApplyParts first moves
// them. While the model stays the same it returns at once, or the moved places would be taken for
// the resting ones.
void FindParts(SceneObject& root) {
    if (parts.partsRoot.Get() == &root) return;
    parts.partsRoot = root;
    parts.helmT = nullptr;
    parts.helmLocal.reset();
    parts.helmAngSet = std::numeric_limits<float>::quiet_NaN();
    parts.ancR.clear();
    parts.ancBase.clear();
    // The floor keeps RideAtHelm, which divides by this, from dividing by zero.
    parts.rootScale = Max(root.WorldScale().z, 0.0001f);
    SceneObject* cathead = nullptr;
    bool helmFound = false;
    for (MeshRenderer* renderer : root.AllInTree<MeshRenderer>()) {
        SceneObject& part = renderer->Object();
        const std::string name = ToLower(part.name);
        if (!helmFound && Contains(name, "helm_wheel")) {
            helmFound = true;
            const bool meshed = renderer->mesh != nullptr;
            const Vec3 centre = meshed ? renderer->mesh->GetBounds().Center()
                                       : part.PointToLocal(renderer->WorldBounds().Center());
            parts.helmLocal = ToRoot(part, centre, root);
            // The camera can stand at a wheel that is the root itself, but turning it would turn
            // the whole ship, so it is left still.
            if (!part.Parent()) continue;
            parts.helmT = part;
            parts.helmBaseP = part.LocalPosition();
            parts.helmBaseR = part.LocalRotation();
            parts.helmPivot = ToParent(part, centre);
        } else if (Contains(name, "anchor") && !Contains(name, "hull") &&
                   !Contains(name, "chain") && !Contains(name, "rope")) {
            if (!part.Parent()) continue;
            parts.ancR.emplace_back(part);
            parts.ancBase.push_back(part.LocalPosition());
        } else if (!cathead && Contains(name, "cathead")) {
            cathead = &part;
        }
    }
    // A model without anchors of their own lowers its cathead.
    if (parts.ancR.empty() && cathead && cathead->Parent()) {
        parts.ancR.emplace_back(*cathead);
        parts.ancBase.push_back(cathead->LocalPosition());
    }
}

void ApplyParts() {
    const Effects& fx = scene.fx;
    if (SceneObject* wheel = parts.helmT; wheel && fx.helmAng != parts.helmAngSet) {
        parts.helmAngSet = fx.helmAng;
        const Quat turn = AngleAxis(fx.helmAng, parts.helmBaseR * Vec3(0, 1, 0));
        wheel->SetLocalRotation(turn * parts.helmBaseR);
        // Swings the wheel's origin around its centre. With the rotation alone, a wheel whose
        // origin lies off its centre would wander as it turns.
        wheel->SetLocalPosition(parts.helmPivot + turn * (parts.helmBaseP - parts.helmPivot));
    }
    // Down is +z in the world.
    const Vec3 drop{0, 0, AnchorDropM * parts.rootScale * fx.dropK};
    for (size_t i = 0; i < parts.ancR.size(); ++i) {
        SceneObject* anchor = parts.ancR[i];
        SceneObject* parent = anchor ? anchor->Parent() : nullptr;
        if (!parent) continue;
        // The parent's own position maps to zero in its frame, so what remains is the drop itself,
        // straight down in the world however she heels. It is added to the resting place, so
        // nothing builds up from frame to frame.
        anchor->SetLocalPosition(parts.ancBase[i] +
                                 parent->PointToLocal(parent->Position() + drop));
    }
}

// The middle of her anchors in the world, or `fallback` when she has none left.
Vec3 AnchorCenter(Vec3 fallback) {
    Vec3 sum(0.0f);
    int count = 0;
    for (SceneObject* anchor : parts.ancR) {
        const MeshRenderer* renderer = anchor ? anchor->Get<MeshRenderer>() : nullptr;
        if (!renderer) continue;
        sum += renderer->WorldBounds().Center();
        ++count;
    }
    return count == 0 ? fallback : sum / static_cast<float>(count);
}

// While the scene shows, her parts are drawn apart, so that the moving ones are seen to move.
void ShowPartsOf(ShipVisual& visual) {
    // A second pass would record the `true` set below as the visual's own choice, and it would
    // never be given back.
    if (parts.visual.Get() == &visual) return;
    parts.visual = visual;
    parts.wasSeparate = visual.SeparateParts;
    visual.SeparateParts = true;
}

void ForgetParts() {
    if (ShipVisual* visual = parts.visual) visual->SeparateParts = parts.wasSeparate;
    parts.visual = nullptr;
    parts.partsRoot = nullptr;
    parts.helmT = nullptr;
    parts.helmLocal.reset();
    parts.ancR.clear();
    parts.ancBase.clear();
}

// The weights are cleared first, so that ApplyParts puts the wheel and anchors back to rest.
// TearDown must call this before ForgetParts, which drops the handles.
void ResetAnim() {
    scene.fx = {};
    Roll = 0;
    WindStr = 0;
    LoadFrac = -1;
    GiveHourBack();
    GiveGunsBack();
    ApplyParts();
}

// Moves evenly, `rate` being the share per second: 0.5 takes two seconds from nothing to full.
float Toward(float weight, bool active, float rate) {
    return MoveTowards(weight, active ? 1.0f : 0.0f, rate * Dt());
}

void Animate(Captain& captain) {
    Effects& fx = scene.fx;
    const float t = float(Time::Now());
    // Each effect rises in its own step and sinks at the same pace in the others, so changing
    // steps blends one into the next.
    fx.spd = Toward(fx.spd, State == Step::Enter, 0.3f);
    fx.hourK = Toward(fx.hourK, State == Step::Account, 0.5f);
    fx.rollK = Toward(fx.rollK, State == Step::Arena, 0.6f);
    fx.windK = Toward(fx.windK, State == Step::Credits, 0.5f);
    fx.dropK = Toward(fx.dropK, State == Step::Quit, 0.45f);
    fx.helmAng = std::sin(0.7f * t) * 35 * Ease(fx.spd);
    Roll = std::sin(0.9f * t) * Ease(fx.rollK) * 2.5f;
    WindStr = Ease(fx.windK) * 0.9f;

    // Dusk: the sky's hour is held and eased toward evening, then given back.
    if (fx.hourK > 0.001f) {
        // The hour to ease from is taken once: the sky's own hour follows the held one after.
        if (!std::exchange(scene.hourHeld, true)) {
            scene.keepHour = DayNight::FixedHour;
            scene.baseHour = scene.keepHour >= 0 ? scene.keepHour
                             : DayNight::Active  ? DayNight::Hour
                                                 : 14;
        }
        const float base = scene.baseHour;
        // From 14, halfway through the ease, the hour is 14 + 4.4 * 0.5 = 16.2.
        DayNight::FixedHour = base + (18.4f - base) * Ease(fx.hourK);
    } else {
        GiveHourBack();
    }

    // The broadside: a warship's guns run out, and her own given back afterwards.
    if (State == Step::Arena) {
        if (!scene.gunsOn && !captain.ships.empty() && captain.ships.front()) {
            const ShipPtr& ship = captain.ships.front();
            Loadout full = Loadout::Default(ship->cls, Role::Warship);
            // A class that carries no guns even as a warship keeps what it had.
            if (full.GunCount() > 0) {
                scene.gunShip = ship;
                scene.keepArm = ship->arm;
                ship->arm = std::make_shared<Loadout>(std::move(full));
                scene.gunsOn = true;
            }
        }
    } else {
        GiveGunsBack();
    }
}

// She must be out of port before she is placed, and dressed before she is shown. The camera has no
// pose yet, so its first frame cuts to the view.
void SetUp(Seat& seat) {
    scene.wasOn = true;
    State = Step::None;
    scene.cam.have = false;
    scene.fx.spd = 0;
    ContentStore::Release();
    if (seat.Current) {
        // Out of port on this screen only: the server is not told.
        const bool applying = std::exchange(seat.remote.Applying, true);
        try {
            Ports::Leave(seat);
        } catch (const std::exception&) {
        }
        seat.remote.Applying = applying;
    }
    HarborPilot::Cancel();
    HarborPilot::ForgetSea();
    seat.captain->dockedPort.clear();
    DressFlagship(*seat.captain);
    ShowFlagshipAt(seat, Spot);
}

// ResetAnim needs the parts that ForgetParts lets go, so their order matters. Clearing wasOn lets
// the next sign-in set everything up afresh.
void TearDown() {
    scene.wasOn = false;
    Ready = false;
    scene.cam.have = false;
    State = Step::None;
    ResetAnim();
    ForgetParts();
    Fog::Suspend(false);
    // Signed in at a port, the player sails into it.
    Seat* seat = PlayerSeat();
    if (seat && seat->Current && !HarborPilot::Driving()) {
        HarborPilot::ForgetSea();
        HarborPilot::BeginDock(*seat->Current, seat->fleet);
    }
}

void DoPin() {
    // Install connects this to two signals, so it may be called twice in a frame. The second call
    // would advance the animation again.
    if (std::exchange(scene.pinFrame, Time::FrameCount()) == Time::FrameCount()) return;
    if (!(Enabled && Wanted)) {
        if (scene.wasOn) TearDown();
        return;
    }
    Seat* seat = PlayerSeat();
    if (!seat || !seat->captain) {
        Ready = false;
        return;
    }
    if (!scene.wasOn) SetUp(*seat);
    // While she still counts as in port she is neither animated nor moved.
    if (seat->Current) return;
    Animate(*seat->captain);
    seat->fleet.ApplyClipPose(Spot, Hdg, scene.fx.spd);
    seat->captain->pos = Spot;
    // Asked for again each frame, so the hold returns if something else has lifted it.
    Fog::Suspend(true);
    Ready = true;
}

// Degrees between two rotations.
float DegreesBetween(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the product just above 1, where acos gives NaN.
    return 2 * std::acos(Min(std::abs(glm::dot(a, b)), 1.0f)) * RadToDeg;
}

// At the helm the camera stands behind and above the wheel in the model's own frame, so that it
// rolls and pitches with her. It eases there from wherever it was, then rides rigidly.
void RideAtHelm(const SceneObject& root, Vec3 helm, float length) {
    constexpr float HelmFov = 62;
    // The ship's length in the model's own units, since the offsets below are in that frame.
    const float P = length / parts.rootScale;
    const Vec3 from = helm + Vec3(0, -0.11f * P, -0.085f * P);
    const Vec3 lookAt = helm + Vec3(0, 0.38f * P, 0.015f * P);
    const Quat want = LookRotation(lookAt - from, Vec3(0, 0, -1));
    const Vec3d rootAt = root.ExactPosition();
    const Quat rootRot = root.Rotation();
    const Vec3 rootScale = root.WorldScale();
    Glide& cam = scene.cam;
    if (cam.have && !scene.rigidSnap) {
        if (!scene.wasRigid) {
            // Carries the camera's present pose into the model's frame, so that the ride starts
            // from there without a jump.
            scene.cpL = (glm::inverse(rootRot) * Vec3(cam.pos - rootAt)) / rootScale;
            scene.crL = glm::inverse(rootRot) * cam.rot;
        }
        const float k = Clamp01(1 - std::exp(-2.6f * Dt()));
        scene.cpL += (from - scene.cpL) * k;
        scene.crL = Slerp(scene.crL, want, k);
        cam.fov += (HelmFov - cam.fov) * k;
        // Arrived when within 0.0001 of a model unit and about 0.006 of a degree. From then on the
        // pose is set exactly.
        scene.rigidSnap = LengthSquared(scene.cpL - from) <= 1e-8f &&
                          DegreesBetween(scene.crL, want) <= 0.005729578f;
    } else {
        scene.cpL = from, scene.crL = want, cam.fov = HelmFov;
        scene.rigidSnap = true;
    }
    // Worked out again from the model's pose in each frame, which is what makes the camera roll
    // and pitch with her.
    cam.pos = rootAt + Vec3d(rootRot * (rootScale * scene.cpL));
    cam.rot = rootRot * scene.crL;
    cam.have = true;
    scene.wasRigid = true;
}

void CamHook(Camera& camera, SceneObject& fleet) {
    if (!On()) return scene.cam.Off(camera);
    ShipVisual* visual = fleet.Get<ShipVisual>();
    SceneObject* root = visual ? visual->ModelRoot() : nullptr;
    if (visual) {
        ShowPartsOf(*visual);
        if (root) FindParts(*root);
        ApplyParts();
    }
    const std::optional<Frame> frame = FrameOf(fleet);
    if (!frame) return;
    if (State == Step::Enter && root && parts.helmLocal) {
        RideAtHelm(*root, *parts.helmLocal, frame->len);
        return scene.cam.Show(camera);
    }
    // Leaving the helm clears both flags, so the next visit eases in again from wherever the
    // camera is.
    scene.wasRigid = scene.rigidSnap = false;
    const float L = frame->len, e = frame->eye.z;
    const Vec2 h = frame->ahead, s = frame->side, M = frame->mid;
    // All offsets below are shares of her length, so a sloop and a great ship fill the picture
    // alike.
    const Vec2 stern = M - 0.5f * L * h;
    const float t = float(Time::Now());
    Vec2 at, look;
    float z, lookZ, fov = 55;
    switch (State) {
        case Step::Enter:  // at the helm of a model that has no wheel to stand at
            at = Vec2(frame->eye) - 0.025f * L * h, z = e - 0.08f * L;
            look = Vec2(frame->eye) + 0.44f * L * h, lookZ = e + 0.015f * L, fov = 62;
            break;
        case Step::Account:  // astern
            at = stern - 0.46f * L * h + 0.12f * L * s, z = e - 0.12f * L;
            look = stern, lookZ = e - 0.02f * L;
            break;
        case Step::Arena:  // abeam, low over the water
            // Measured from the sea and not from the deck, so that a high-sided ship is still seen
            // from low down.
            at = M + 0.56f * L * s + 0.08f * L * std::sin(0.3f * t) * h, z = SeaLevelZ - 0.075f * L;
            look = M + 0.04f * L * h, lookZ = SeaLevelZ - 0.06f * L;
            break;
        case Step::Credits:  // on the stern quarter
            at = stern - 0.3f * L * h + 0.3f * L * s, z = e - 0.18f * L;
            look = stern - 0.04f * L * h, lookZ = e - 0.11f * L;
            break;
        case Step::Quit: {  // on the bow, on the side where the anchors hang
            const float f = PortraitFactor(camera.Aspect());
            // With no anchors found, the middle falls on her centre line.
            const Vec2 anchors(AnchorCenter(Vec3(M + 0.42f * L * h, e)));
            const float side = Dot(anchors - M, s) >= 0 ? 0.42f : -0.42f;
            at = M + f * (0.98f * L * h + side * L * s), z = e - 0.02f * L;
            look = M + 0.38f * L * h, lookZ = e + 0.1f * L, fov = 58;
            break;
        }
        default: {  // a slow orbit
            const float f = PortraitFactor(camera.Aspect());
            // Swings about 10 degrees either way around a point some 40 degrees off the bow, once
            // in about 42 seconds, rather than circling her.
            const float a = 0.7f + 0.18f * std::sin(0.15f * t);
            at = M + 2 * L * f * (h * std::cos(a) + s * std::sin(a)), z = e - 0.22f * L;
            look = M, lookZ = e + 0.02f * L, fov = 52;
        }
    }
    const double camZ = AboveWaves(at, z, 0.04f * L);
    scene.cam.Toward({Vec2d(at), camZ}, {Vec2d(look), double(lookZ)}, fov, 2.6f);
    scene.cam.Show(camera);
}

void AfterCurve(Camera& camera) {
    // Draws the far plane in to 1800 while the scene shows and puts it back to 4000.
    scene.cam.Clip(camera, On(), 1800.0f, 4000);
}

}  // namespace
}  // namespace LoginScene3D

// Captain creation ----------------------------------------------------------------------------

namespace CharacterCreate3D {
namespace {

// When false, the search close to the shore is skipped and the port's usual stopping place is
// used.
bool NearShip = true;

struct {
    bool wasOn = false;
    // The nation she was last placed for. None makes the next DoPin place her, whatever the
    // nation.
    std::optional<std::string> placedFor;
    std::string keepCulture;
    int pinFrame = -1;
    Vec2 spot{0};
    Vec2 toTown{0, 1};
    float screenHdg = 0;
    float spd = 0;
    Glide cam;
} view;

bool NationChosen(Seat& seat) {
    return HumanOf(seat).nationChosen;
}

const Vec2 LoginToTown{-0.35837f, -0.93358f};

// Finds a stretch of water off the nation's capital and turns the ship broadside to the town.
// Without a capital it falls back to the sign-in scene's spot.
void Place(Seat& seat, const std::string& nation) {
    view.placedFor = nation;
    // DoPin brings this down to 0 over 0.6 s, so the jump to another port is covered by the fade.
    Fade = 1;
    view.cam.have = false;
    const PortData* capital = CapitalOf(seat.chart->ports, nation);
    std::optional<Vec2> town;
    if (!capital) {
        view.spot = LoginScene3D::Spot;
        view.toTown = LoginToTown;
        CapitalId.reset();
        CapitalName.clear();
    } else {
        CapitalId = capital->id;
        CapitalName = capital->name.empty() ? capital->id : capital->name;
        Towns::CentreOf centre;
        town = Towns::Centre(capital->id, centre) ? centre.c : capital->Town();
        bool found = false;
        const HarborPilot::Shore shore =
            NearShip ? HarborPilot::ShoreOf(*capital) : HarborPilot::Shore{};
        if (shore.ok) {
            const Vec2 n = shore.seaward;
            // Tries 10 units from the shore before 9 and 11, and at each distance about 20 and
            // then 34 degrees to either side of straight out to sea. The first spot that is water,
            // with water 1.5 farther out as well, is taken.
            for (float d : {10.0f, 9.0f, 11.0f}) {
                for (float a : {0.35f, -0.35f, 0.6f, -0.6f}) {
                    const Vec2 c = shore.point + d * Vec2(n.x * std::cos(a) + n.y * std::sin(a),
                                                          n.y * std::cos(a) - n.x * std::sin(a));
                    if (!found && Water(c) && Water(c + 1.5f * n)) view.spot = c, found = true;
                }
            }
        }
        if (!found) {
            Vec2 from = HarborPilot::StopOf(*capital);
            if (!Water(from)) from = capital->Dock();
            const Vec2 out = from - *town;
            const Vec2 u = LengthSquared(out) < 0.0001f ? Vec2(0, -1) : Normalized(out);
            view.spot = from;
            // From the stopping place, moves as far from the town as the water allows, 2.5 at
            // most. If no step lands on water she stays where she is.
            for (float a : {2.5f, 2.0f, 1.5f, 1.0f, 0.5f}) {
                if (Water(from + a * u)) {
                    view.spot = from + a * u;
                    break;
                }
            }
        }
        const Vec2 toTown = *town - view.spot;
        view.toTown = LengthSquared(toTown) <= 0.0001f ? Vec2(0, 1) : Normalized(toTown);
    }
    // Across the line to the town.
    view.screenHdg = std::atan2(-view.toTown.y, view.toTown.x) * RadToDeg;
    seat.fleet.ResetTrail(view.spot);
    Fog::Suspend(true);
}

void Leave() {
    view.wasOn = false;
    Ready = false;
    view.cam.have = false;
    view.placedFor.reset();
    Fade = 0;
    view.spd = 0;
    Seat* seat = PlayerSeat();
    // Until the nation is chosen the culture was only being tried on, so the old one returns. A
    // chosen nation stands.
    if (seat && seat->captain && !NationChosen(*seat) && !view.keepCulture.empty())
        seat->captain->culture = view.keepCulture;
    Sailing = false;
    CapitalId.reset();
    CapitalName.clear();
    Fog::Suspend(false);
}

void DoPin() {
    if (std::exchange(view.pinFrame, Time::FrameCount()) == Time::FrameCount()) return;
    Seat* seat = PlayerSeat();
    const bool runs = Enabled && Wanted && !LoginScene3D::Hide() && seat && seat->captain &&
                      !seat->chart->ports.All().empty() && !BattleScreen::Active();
    if (!runs) {
        if (view.wasOn) Leave();
        return;
    }
    Captain& captain = *seat->captain;
    if (!view.wasOn) {
        view.wasOn = true;
        view.cam.have = false;
        view.spd = 0;
        view.placedFor.reset();
        // Taken before the line further down overwrites it in each frame.
        view.keepCulture = captain.culture;
        if (seat->Current && !NationChosen(*seat)) {
            try {
                Ports::Leave(*seat);
            } catch (const std::exception&) {
            }
        }
        FirstShip(captain, "sloop");
        ShowFlagshipAt(*seat, captain.pos);
    }
    // Picking another nation on the screen moves the scene to that nation's capital at once.
    if (view.placedFor != Nation) Place(*seat, Nation);
    Fade = Max(0.0f, Fade - Dt() / 0.6f);
    view.spd = MoveTowards(view.spd, Sailing ? 1.0f : 0.0f, 0.35f * Dt());
    captain.culture = Nation;
    seat->fleet.ApplyClipPose(view.spot, view.screenHdg, view.spd);
    captain.pos = view.spot;
    Fog::Suspend(true);
    Ready = true;
}

void CamHook(Camera& camera, SceneObject& fleet) {
    if (!On()) return view.cam.Off(camera);
    const std::optional<Frame> frame = FrameOf(fleet);
    if (!frame) return;
    const float L = frame->len, e = frame->eye.z;
    const float f = PortraitFactor(camera.Aspect());
    const float t = float(Time::Now());
    // On the sea side of the ship, drifting slowly fore and aft, the town beyond her.
    const Vec2 at = frame->mid - view.toTown * (2.1f * L * f) +
                    frame->ahead * (1.1f * L * f * std::sin(0.3f * std::sin(0.12f * t)));
    // 0.26 of her length above the deck eye while she waits, and 0.18 once she sails.
    const float z = e + 0.08f * L - L * (Sailing ? 0.26f : 0.34f);
    const double camZ = Min(z, SeaLevelZ - SeaWaves::HeightAt(at) - 0.05f * L);
    const Vec2 look = frame->mid + 0.9f * L * view.toTown;
    view.cam.Toward({Vec2d(at), camZ}, {Vec2d(look), double(e - 0.12f * L)}, 50, 2.2f);
    view.cam.Show(camera);
}

void AfterCurve(Camera& camera) {
    view.cam.Clip(camera, On(), std::nullopt, 0);
}

}  // namespace

bool Water(Vec2 point) {
    // Until the distance field is loaded everything counts as water, so a search made before then
    // takes its first candidate.
    return !Biome::SdfLoaded() || Biome::SdfSmooth(point) <= 0.5f;
}

}  // namespace CharacterCreate3D

namespace StartScenes {

void Install() {
    LoginScene3D::Pin.Connect(LoginScene3D::DoPin);
    CharacterCreate3D::Pin.Connect(CharacterCreate3D::DoPin);
    CharacterCreate3D::Refog.Connect([] {
        if (CharacterCreate3D::Ready) Fog::Suspend(true);
    });
    // The camera's rider calls the same functions as the scenes' own pins. DoPin sees to it that
    // the second call in a frame does nothing.
    FleetCamera::RiderHooks& login = FleetCamera::HooksOf(FleetCamera::Rider::Login);
    login.Pin.Connect(LoginScene3D::DoPin);
    login.CamHook.Connect(LoginScene3D::CamHook);
    login.AfterCurve.Connect(LoginScene3D::AfterCurve);
    FleetCamera::RiderHooks& create = FleetCamera::HooksOf(FleetCamera::Rider::CharacterCreate);
    create.Pin.Connect(CharacterCreate3D::DoPin);
    create.CamHook.Connect(CharacterCreate3D::CamHook);
    create.AfterCurve.Connect(CharacterCreate3D::AfterCurve);
    // The world must exist by the time this runs, or the flagship is not remembered for the next
    // sign-in.
    if (RemoteWorld::I) {
        RemoteWorld::I->events.flagshipSeen.Connect([](const Ship&) {
            if (const Seat* seat = PlayerSeat(); seat && seat->captain)
                LoginScene3D::RememberShip(*seat->captain);
        });
    }
}

}  // namespace StartScenes
}  // namespace Korvane
