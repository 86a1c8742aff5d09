#include "render/characters/helm_view.h"

#include "core/maths.h"
#include "core/text.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "map/player_seat.h"
#include "model/captain.h"
#include "model/loadout.h"
#include "model/ship.h"
#include "navigation/seat.h"
#include "render/ships/gun_state.h"
#include "render/ships/ship_guns.h"
#include "render/ships/ship_visual.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "stage/game_ui.h"
#include "stage/hub.h"
#include "stage/start_views.h"

#include <cmath>
#include <limits>

namespace Korvane::HelmView3D {
namespace {

constexpr float LongestStep = 0.1f;
constexpr float CameraRate = 2.6f;  // of the camera's easing, per second
constexpr float WheelRate = 2;      // of the wheel's
constexpr float WheelPerTurn = 12;  // degrees of wheel for each degree a second of turn
constexpr float WheelMost = 110;
constexpr float ArriveWithin = 0.35f;  // world units from the helm eye
constexpr float YawMost = 160;
constexpr float YawPerPixel = 0.25f;
constexpr float NearAtHelm = 0.2f;
constexpr float CullFov = 120;  // so that what the horizon's curve bends up is still drawn
const float NoAngle = std::numeric_limits<float>::quiet_NaN();

// Model frame: ahead, up and to starboard.
constexpr Vec3 Ahead{0, 1, 0};
constexpr Vec3 UpM{0, 0, -1};
constexpr Vec3 Starboard{1, 0, 0};

// The model last analysed, and what was found on it.
struct Parts {
    Handle<SceneObject> root;
    bool haveHull = false;
    HullInfo info;
    // The wheel turns as a part of its own about its axle, the axis y of its mesh.
    Handle<SceneObject> wheel;
    Vec3 wheelBaseP{0.0f};
    Quat wheelBaseR{1, 0, 0, 0};
    Vec3 wheelPivot{0.0f};  // the mesh's centre in the wheel's parent's frame
    float angleSet = NoAngle;
};

struct Glide {
    bool have = false;
    // Smoothed, relative to the ship's root, in its rotation's frame and world units.
    Vec3 posS{0.0f};
    Quat rotS{1, 0, 0, 0};
    float fov = InspectFov;
    bool fovSet = false;
    bool nearSet = false;
};

struct {
    float exitW = 0;
    Glide cam;
    Parts parts;
    bool dragOk = false;
    float helmAng = 0;
    float lastHead = NoAngle;
    // The guns lent to an unarmed flagship for the broadside, and the loadout they replaced.
    bool gunsOn = false;
    ShipPtr gunShip;
    LoadoutPtr keepArm, tempArm;
    Handle<SceneObject> lidModel;
} view;

float Dt() {
    return Min(Time::UnscaledDelta(), LongestStep);
}

// The parent's frame of a point in an object's frame.
Vec3 ToParent(const SceneObject& object, Vec3 point) {
    return object.LocalPosition() + object.LocalRotation() * (object.LocalScale() * point);
}

Vec3 ToRoot(const SceneObject* object, const SceneObject& root, Vec3 point) {
    for (; object && object != &root; object = object->Parent())
        point = ToParent(*object, point);
    return point;
}

Bounds LocalBounds(const MeshRenderer& renderer, const SceneObject& root) {
    const Bounds mesh = renderer.mesh->GetBounds();
    Bounds box;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point{corner & 1 ? mesh.max.x : mesh.min.x, corner & 2 ? mesh.max.y : mesh.min.y,
                         corner & 4 ? mesh.max.z : mesh.min.z};
        const Vec3 inRoot = ToRoot(&renderer.Object(), root, point);
        if (corner == 0) box = {inRoot, inRoot};
        box.Include(inRoot);
    }
    return box;
}

// Degrees.
float AngleBetween(const Quat& a, const Quat& b) {
    return 2 * std::acos(Min(1.0f, std::abs(glm::dot(a, b)))) * RadToDeg;
}

float HullLength(const Bounds& hull) {
    return Max(0.5f, hull.Size().y);
}

// How far along the ray it leaves the box, which it meets.
float Leaving(const Ray& ray, const Bounds& box, float meets) {
    const float beyond = meets + Length(box.Size()) + 1;
    const Ray back{ray.At(beyond), -ray.direction};
    return beyond - back.HitBox(box).value_or(0);
}

// Larger ships carry their wheel at the break of the quarterdeck, before the mizzen, so the place
// behind it can lie at the mizzen's foot, where the mast would fill the picture. From a place that
// has a mast within a fifth of her length before it, the eye steps on towards what it looks at
// until the mast is behind it; so it looks the same way.
Vec3 ClearOfTheMasts(const HullInfo& info, Vec3 eye, Vec3 target) {
    if (LengthSquared(target - eye) < 1e-6f) return eye;
    const float L = HullLength(info.hull);
    const float reach = 0.2f * L;
    const Vec3 room(0.03f * L, 0.03f * L, 0);  // about a metre, beside the mast and not above it
    constexpr float StepBeyond = 0.01f;        // so that what it has passed is behind it
    Ray sight{eye, Normalized(target - eye)};
    for (std::size_t step = 0; step < info.masts.size(); ++step) {
        float past = 0;
        for (const Bounds& mast : info.masts) {
            const Bounds around{mast.min - room, mast.max + room};
            const std::optional<float> meets = sight.HitBox(around);
            if (meets && *meets <= reach) past = Max(past, Leaving(sight, around, *meets));
        }
        if (past <= 0) break;
        sight.origin = sight.At(past + StepBeyond);
    }
    return sight.origin;
}

void ReleaseWheel() {
    if (SceneObject* wheel = view.parts.wheel) {
        wheel->SetLocalPosition(view.parts.wheelBaseP);
        wheel->SetLocalRotation(view.parts.wheelBaseR);
    }
    view.parts.wheel = {};
    view.parts.angleSet = NoAngle;
}

bool IsHullPart(std::string_view name) {
    return Contains(name, "hull") || Contains(name, "bulwark");
}

bool IsDeckPart(std::string_view name) {
    return Contains(name, "deck") && !ContainsAny(name, {"quarterdeck", "poop", "stairs"});
}

// The hull box, the deck and waterline heights and the wheel, read from the part meshes once for
// each model. Whatever counts as neither hull nor deck is skipped.
void FindParts(SceneObject& root) {
    if (view.parts.root.Get() == &root) return;
    ReleaseWheel();
    view.parts = {};
    view.parts.root = root;
    HullInfo& info = view.parts.info;
    std::optional<Bounds> hull, decks;
    std::optional<float> lowerTop;
    for (MeshRenderer* renderer : root.AllInTree<MeshRenderer>()) {
        if (!renderer->mesh) continue;
        SceneObject& part = renderer->Object();
        const std::string name = ToLower(part.name);
        if (!info.haveHelm && Contains(name, "helm_wheel")) {
            const Vec3 centre = renderer->mesh->GetBounds().Center();
            info.helmLocal = ToRoot(&part, root, centre);
            info.haveHelm = true;
            if (part.Parent()) {
                view.parts.wheel = part;
                view.parts.wheelBaseP = part.LocalPosition();
                view.parts.wheelBaseR = part.LocalRotation();
                view.parts.wheelPivot = ToParent(part, centre);
            }
            continue;
        }
        if (Contains(name, "mast") && !Contains(name, "ensign")) {
            info.masts.push_back(LocalBounds(*renderer, root));
            continue;
        }
        const bool deck = IsDeckPart(name);
        if (!deck && !IsHullPart(name)) continue;
        const Bounds box = LocalBounds(*renderer, root);
        hull ? hull->Include(box) : void(hull = box);
        if (deck) decks ? decks->Include(box) : void(decks = box);
        if (Contains(name, "hull_lower")) lowerTop = Min(lowerTop.value_or(box.min.z), box.min.z);
    }
    if (!hull) return;
    view.parts.haveHull = true;
    info.hull = *hull;
    const float top = hull->min.z, height = hull->Size().z;
    info.deckZ = decks ? decks->min.z : top + 0.25f * height;
    info.waterZ = lowerTop.value_or(top + 0.6f * height);
    if (!info.haveHelm) {
        // On the centre line, 18 % of her length from the stern, a little above the deck.
        const float length = hull->Size().y;
        info.helmLocal = {hull->Center().x, hull->min.y + 0.18f * length,
                          info.deckZ - 0.02f * length};
    }
}

void ApplyHelm() {
    SceneObject* wheel = view.parts.wheel;
    if (!wheel || view.helmAng == view.parts.angleSet) return;
    view.parts.angleSet = view.helmAng;
    const Quat turn = AngleAxis(view.helmAng, view.parts.wheelBaseR * Ahead);
    wheel->SetLocalRotation(turn * view.parts.wheelBaseR);
    wheel->SetLocalPosition(view.parts.wheelPivot +
                            turn * (view.parts.wheelBaseP - view.parts.wheelPivot));
}

// The wheel follows the fleet's rate of turn, and comes back amidships on a steady course.
void TurnWheel(float dt) {
    const Seat* seat = PlayerSeat();
    if (!seat) return;
    const float heading = seat->fleet.Heading();
    const float rate = std::isnan(view.lastHead) || dt <= 0
                           ? 0
                           : DeltaAngle(view.lastHead, heading) / Max(dt, 0.001f);
    view.lastHead = heading;
    const float target = Clamp(WheelPerTurn * rate, -WheelMost, WheelMost);
    view.helmAng += (target - view.helmAng) * Clamp01(1 - std::exp(-WheelRate * dt));
    ApplyHelm();
}

bool Unarmed(const Ship& ship) {
    if (!ship.arm) return true;
    for (const int count : ship.arm->count)
        if (count >= 1) return false;
    return true;
}

// In the broadside view an unarmed flagship shows the battery of a warship of her class, with her
// gun ports open.
void GunsTick(Captain* captain, SceneObject& root) {
    const bool wanted = On && !exiting && State == ShipView && gunsShow && captain &&
                        !captain->ships.empty() && captain->ships.front();
    if (!wanted) return RestoreGuns();
    const ShipPtr& flagship = captain->ships.front();
    if (flagship != view.gunShip) {
        RestoreGuns();
        view.gunShip = flagship;
    }
    try {
        if (Unarmed(*flagship) && (!flagship->arm || flagship->arm != view.tempArm)) {
            view.keepArm = flagship->arm;
            view.tempArm =
                std::make_shared<Loadout>(Loadout::Default(flagship->cls, Role::Warship));
            flagship->arm = view.tempArm;
            view.gunsOn = true;
        }
        view.lidModel = root;
        if (ShipGunsState* guns = ShipGuns::StateOf(&root)) guns->SetOpen(true);
    } catch (const std::exception&) {
    }
}

bool OnInterface(Vec2 gui) {
    if (Hub::Open || GameUI::Overlay() || GameUI::AnyUiTouch()) return true;
    return Covers(gui);
}

// A drag at the helm turns the look; one that starts on a control does not, nor two fingers.
void LookInput() {
    const std::span<const Pointer> pointers = Input::Pointers();
    if (pointers.empty()) {
        view.dragOk = false;
        return;
    }
    const Pointer& pointer = pointers.front();
    if (pointer.began) {
        view.dragOk = !OnInterface({pointer.start.x, Screen::Height() - pointer.start.y});
    }
    if (Input::Touches().size() > 1) return;
    if (view.dragOk && State == AtHelm && !exiting) {
        yaw = Clamp(yaw - YawPerPixel * pointer.delta.x, -YawMost, YawMost);
    }
}

// The view cannot go on: no world, in port, in the map view, in a battle, behind the sign-in, or
// under a replay.
bool Abort() {
    const Seat* seat = PlayerSeat();
    return !seat || !seat->captain || seat->Current || !FleetCamera::Cine ||
           BattleScreen::Active() || LoginScene3D::Hide() || TrailerDirector::playOn ||
           TrailerDirector::HideUi;
}

void CamHook(Camera& camera, SceneObject& fleet) {
    if (!On) {
        if (std::exchange(view.cam.fovSet, false)) camera.fieldOfView = InspectFov;
        return;
    }
    if (Abort()) return Off();
    const ShipVisual* visual = fleet.Get<ShipVisual>();
    SceneObject* root = visual ? visual->ModelRoot() : nullptr;
    if (!root) return;
    FindParts(*root);
    if (!view.parts.haveHull) return;

    const float dt = Dt();
    TurnWheel(dt);
    Seat* seat = PlayerSeat();
    GunsTick(seat->captain.get(), *root);
    LookInput();

    SceneObject& eye = camera.Object();
    const Vec3d fleetPos = eye.ExactPosition();
    const Quat fleetRot = eye.Rotation();
    const Sight sight = Target(State, view.parts.info, camera.Aspect(), yaw);
    const Vec3 scale = root->WorldScale();
    const Vec3 tp = scale * sight.from;
    Vec3 look = scale * (sight.at - sight.from);
    if (LengthSquared(look) < 1e-10f) look = scale * Ahead;
    Vec3 up = scale * UpM;
    if (LengthSquared(up) <= 1e-10f) up = UpM;
    const Quat tr = LookRotation(look, up);

    const Quat Q = root->Rotation();
    const Vec3d X = root->ExactPosition();
    Glide& cam = view.cam;
    if (!cam.have) {
        cam.posS = glm::inverse(Q) * Vec3(fleetPos - X);
        cam.rotS = glm::inverse(Q) * fleetRot;
        cam.fov = camera.fieldOfView;
        cam.have = true;
    } else {
        const float k = Clamp01(1 - std::exp(-CameraRate * dt));
        cam.posS += (tp - cam.posS) * k;
        cam.rotS = Slerp(cam.rotS, tr, k);
        cam.fov += (sight.fov - cam.fov) * k;
        if (LengthSquared(cam.posS - tp) < 1e-8f && AngleBetween(cam.rotS, tr) < 0.005729578f) {
            cam.posS = tp, cam.rotS = tr, cam.fov = sight.fov;
        }
    }
    if (State == AtHelm && !exiting && !arrived) arrived = Length(cam.posS - tp) < ArriveWithin;
    WantTranslucentSails = State == AtHelm && !exiting && arrived;

    const Vec3d shown = X + Vec3d(Q * cam.posS);
    const Quat shownRot = Q * cam.rotS;
    cam.fovSet = true;
    if (!exiting) {
        eye.SetExactPosition(shown);
        eye.SetRotation(shownRot);
        camera.fieldOfView = cam.fov;
        return;
    }
    view.exitW += dt / ExitS;
    const float w = Smooth01(Clamp01(view.exitW));
    if (view.exitW >= 1) {
        eye.SetExactPosition(fleetPos);
        eye.SetRotation(fleetRot);
        camera.fieldOfView = InspectFov;
        return Off();
    }
    eye.SetExactPosition(shown + (fleetPos - shown) * double(w));
    eye.SetRotation(Slerp(shownRot, fleetRot, w));
    camera.fieldOfView = cam.fov + (InspectFov - cam.fov) * w;
}

// The near plane comes in for the deck, and the culling widens while the horizon is curved.
void AfterCurve(Camera& camera) {
    Glide& cam = view.cam;
    if (On && cam.have) {
        camera.nearPlane = NearAtHelm;
        cam.nearSet = true;
        if (FleetCamera::CurveLive()) {
            camera.cullingProjection =
                PerspectiveProjection(CullFov, camera.Aspect(), camera.nearPlane, camera.farPlane);
        }
    } else if (std::exchange(cam.nearSet, false)) {
        camera.nearPlane = FleetCamera::CurveLive() ? 1 : 0.5f;
    }
}

// A new view's card starts at its top with nothing chosen; the tabs and the ship shown stay.
void ResetCards() {
    cards.cargoScroll = 0;
    cards.scrollY = 0;
    cards.selSkill = -1;
    cards.selGood.reset();
}

}  // namespace

// On a tall screen the close looks stand farther off, so that the ship fits across.
Sight Target(int state, const HullInfo& info, float aspect, float lookYaw) {
    const Bounds& hull = info.hull;
    const Vec3 c = hull.Center(), e = hull.HalfSize();
    const float L = HullLength(hull), W = Max(0.3f, 2 * e.x);
    const float k = aspect >= 1 ? 1 : Clamp(1.35f / Max(aspect, 0.45f), 1, 1.95f);
    const float deckZ = info.deckZ, waterZ = info.waterZ;
    Sight sight;
    switch (state) {
        case CaptainView:
            sight.at = Vec3(c.x, c.y - e.y, deckZ) + 0.03f * L * Ahead + 0.03f * L * UpM;
            sight.from =
                sight.at + k * (0.12f * L * Starboard - 0.42f * L * Ahead + 0.13f * L * UpM);
            break;
        case HoldView:
            sight.from =
                Vec3(c.x, c.y - 0.05f * L, deckZ) + k * (0.42f * L * Starboard + 0.4f * L * UpM);
            sight.at = {c.x + 0.25f * W, c.y, deckZ + 0.4f * (waterZ - deckZ)};
            break;
        case ShipView:
            sight.from =
                Vec3(c.x, c.y + 0.04f * L, waterZ - 0.075f * L) + 0.56f * L * k * Starboard;
            sight.at = {c.x, c.y + 0.04f * L, waterZ - 0.06f * L};
            break;
        default:
            sight.from = info.helmLocal - 0.11f * L * Ahead + 0.085f * L * UpM;
            sight.at = sight.from + AngleAxis(lookYaw, UpM) * (0.49f * L * Ahead - 0.1f * L * UpM);
            sight.fov = HelmFov;
    }
    return sight;
}

std::optional<HullInfo> Analyse(SceneObject& modelRoot) {
    FindParts(modelRoot);
    return view.parts.haveHull ? std::optional(view.parts.info) : std::nullopt;
}

namespace {

void EnterView() {
    if (!Enabled || !FleetCamera::Cine || !PlayerSeat() || !PlayerSeat()->captain) {
        Hub::OpenFleet();
        return;
    }
    On = true;
    exiting = false;
    State = AtHelm;
    view.cam.have = false;
    arrived = false;
    yaw = 0;
    cards.shipIdx = 0;
    cards.cargoScroll = 0;
    WantTranslucentSails = false;
    view.lastHead = NoAngle;
}

}  // namespace

void Exit() {
    if (!On || exiting) return;
    exiting = true;
    view.exitW = 0;
    WantTranslucentSails = false;
    arrived = false;
}

void SetState(int state) {
    if (!On || exiting || state == State) return;
    State = Clamp(state, AtHelm, ShipView);
    arrived = false;
    WantTranslucentSails = false;
    if (State != AtHelm) yaw = 0;
    ResetCards();
}

void Off() {
    On = false;
    exiting = false;
    view.cam.have = false;
    arrived = false;
    WantTranslucentSails = false;
    yaw = 0;
    RestoreGuns();
    ReleaseWheel();
    view.parts = {};
    Camera* camera = Camera::Main();
    if (camera && std::exchange(view.cam.fovSet, false)) camera->fieldOfView = InspectFov;
}

void RestoreGuns() {
    if (SceneObject* model = view.lidModel) {
        try {
            if (ShipGunsState* guns = ShipGuns::StateOf(model)) guns->SetOpen(false);
        } catch (const std::exception&) {
        }
    }
    view.lidModel = {};
    // A flagship that was armed meanwhile keeps her new guns.
    if (view.gunsOn && view.gunShip && view.gunShip->arm == view.tempArm)
        view.gunShip->arm = view.keepArm;
    view.gunsOn = false;
    view.gunShip.reset();
    view.keepArm.reset();
    view.tempArm.reset();
}

const Ship* LentGunsShip() {
    return view.gunsOn ? view.gunShip.get() : nullptr;
}

const Loadout* OwnGuns() {
    return view.keepArm.get();
}

std::optional<Eye> HarborEye(const SceneObject& fleet, const Vec3d& lookingAt) {
    if (On) return std::nullopt;
    const ShipVisual* visual = fleet.Get<ShipVisual>();
    SceneObject* root = visual ? visual->ModelRoot() : nullptr;
    if (!root) return std::nullopt;
    FindParts(*root);
    if (!view.parts.haveHull) return std::nullopt;
    const HullInfo& info = view.parts.info;
    const float L = HullLength(info.hull);
    const Vec3 behindWheel = info.helmLocal - 0.22f * L * Ahead + 0.2f * L * UpM;
    const Vec3d at = root->ExactPosition();
    const Quat rotation = root->Rotation();
    const Vec3 scale = root->WorldScale();
    const Vec3 target = (glm::inverse(rotation) * Vec3(lookingAt - at)) / scale;
    return Eye{at, rotation * (scale * ClearOfTheMasts(info, behindWheel, target))};
}

void Install() {
    FleetCamera::RiderHooks& helm = FleetCamera::HooksOf(FleetCamera::Rider::Helm);
    helm.CamHook.Connect(CamHook);
    helm.AfterCurve.Connect(AfterCurve);
    HelmView3D::Enter.Connect(EnterView);
}

}  // namespace Korvane::HelmView3D
