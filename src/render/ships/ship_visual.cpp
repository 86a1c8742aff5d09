/*
 * Runs a ship's model from the answers of its owner's callbacks. LateUpdate asks them, rebuilds
 * the body if class, flag, culture or paint differ, then sets the scale, looks up wind, load and
 * guns when they are due, picks the detail and animates. The order matters: the scale feeds the
 * choice of detail, and the slow lookups supply the guns that this choice may mount. Running ships
 * share a list, through which one camera hook picks their detail again just before the main camera
 * draws.
 */
#include "render/ships/ship_visual.h"

#include "core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/fleet/ship_marker.h"
#include "map/ship_scale.h"
#include "model/capacities.h"
#include "model/ship_classes.h"
#include "render/characters/ship_crew.h"
#include "render/ships/gun_state.h"
#include "render/ships/screen_size.h"
#include "render/ships/ship_guns.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_paint.h"
#include "render/ships/ship_smooth.h"
#include "render/ships/ship_wake.h"
#include "simulation/core/world_sim.h"
#include "stage/start_views.h"
#include "stage/weather_view.h"

#include <utility>
#include <vector>

namespace Korvane {
namespace {

constexpr double ReconsiderSeconds = 0.5;
constexpr float FineGunPixels = 900;  // of the hull's length

std::vector<ShipVisual*> running;
bool hooked = false;

// Compares with a tolerance of 0.00001, so that rounding in a flag's colour does not rebuild the
// model.
bool Differ(Color a, Color b) {
    return LengthSquared(Vec4(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a)) >= 1e-10f;
}

const Captain* Player() {
    return WorldSim::I ? WorldSim::I->Player.get() : nullptr;
}

}  // namespace

ShipVisual& ShipVisual::Attach(SceneObject& object, std::function<std::string()> classFn,
                               std::function<Color()> flagFn, std::function<bool()> visibleFn,
                               std::function<std::string()> cultureFn) {
    ShipVisual& visual = object.GetOrAdd<ShipVisual>();
    visual.ClassFn = std::move(classFn);
    visual.FlagFn = std::move(flagFn);
    visual.VisibleFn = std::move(visibleFn);
    visual.CultureFn = std::move(cultureFn);
    return visual;
}

std::span<ShipVisual* const> ShipVisual::All() {
    return running;
}

bool ShipVisual::SmoothNormOn() {
    return ShaderGlobals().GetFloat("_ShipSmoothN") > 0;
}

void ShipVisual::SetSmoothNormOn(bool smooth) {
    ShaderGlobals().Set("_ShipSmoothN", smooth ? 1.0f : 0.0f);
}

// Defined here, where ShipCrew is a complete type: the header merely declares it, and `unique_ptr`
// must be able to delete it.
ShipVisual::ShipVisual() = default;
ShipVisual::~ShipVisual() = default;

void ShipVisual::OnCreate() {
    marker = Object().Get<ShipMarker>();
    // Added before the smoothing, whose OnCreate looks for the wake.
    wake = Object().GetOrAdd<ShipWake>();
    smooth = Object().GetOrAdd<ShipSmooth>();
    // No two ships sway in step.
    static int made = 0;
    // Gives 2.4, 4.8 and so on; the remainder keeps the number small, and the values repeat after
    // 1024 ships.
    heel = WindHeel(2.4f * (++made % 1024));
}

void ShipVisual::OnEnable() {
    running.push_back(this);
    // Connected once for the whole program and left so; with no ship running the hook loops over
    // nothing.
    if (!std::exchange(hooked, true)) Camera::BeforeRender.Connect(&ShipVisual::BeforeCamera);
}

// The world's camera follows her fleet after the ships are posed, and jumps when a view starts:
// a ship's detail chosen before it moved would show her as a far speck under her crew, or not at
// all. So it is chosen again from where the main camera stands as it draws.
void ShipVisual::BeforeCamera(Camera& camera) {
    if (&camera != Camera::Main()) return;
    for (ShipVisual* ship : running) {
        if (ship->body && ship->wake->Active) ship->ChooseDetail();
    }
}

void ShipVisual::OnDisable() {
    std::erase(running, this);
}

void ShipVisual::OnDestroy() {
    if (crew) crew->Dispose();
    crew.reset();
}

SceneObject* ShipVisual::ModelRoot() const {
    return body && body->root.ActiveInScene() ? &body->root : nullptr;
}

bool ShipVisual::IsFlagship() const {
    return marker && marker->kind == ShipMarker::Kind::Flagship;
}

bool ShipVisual::PlayerShip() const {
    return OwnShipFn || (marker && marker->kind != ShipMarker::Kind::Other);
}

ShipPtr ShipVisual::OwnShip() const {
    if (!PlayerShip() || !Player()) return nullptr;
    // Without a marker, PlayerShip was true because OwnShipFn is set, so it can be called. A
    // record of another class than `cls` is refused.
    const ShipPtr ship = marker ? marker->GetShip() : OwnShipFn();
    return ship && ship->cls == cls ? ship : nullptr;
}

void ShipVisual::BatchTick() {
    LateUpdate();
    wake->BatchTick();
    if (ShipGunsState* guns = ShipGuns::StateOf(ModelRoot())) guns->BatchTick();
}

void ShipVisual::LateUpdate() {
    const bool shown = (!marker || marker->Shown()) && (!VisibleFn || VisibleFn());
    // A hidden ship is not rebuilt; changes wait until she is shown.
    if (shown) RebuildIfChanged();
    if (body) body->root.SetActive(shown);
    if (crew) crew->Tick(shown && body);
    wake->Active = shown && body;
    if (!wake->Active) return ride.Stop();

    ApplyScale();
    // The absolute value lets a clock that jumps back trigger this too, rather than stall it.
    if (std::abs(Time::Now() - reconsidered) >= ReconsiderSeconds) Reconsider();
    ChooseDetail();
    Animate(Time::Delta());
}

void ShipVisual::RebuildIfChanged() {
    std::string wantedClass = ClassFn ? ClassFn() : "caravel";
    std::string nation = CultureFn ? CultureFn() : "";
    const Color color = FlagFn ? FlagFn() : Color(1, 0, 0);
    const std::uint32_t paint = ShipPaint::DecoHash(OwnShip().get());
    // Without a model she tries again each frame, as her model may yet come.
    const bool built = body || wantedClass.empty();
    if (built && wantedClass == cls && nation == flagCulture && !Differ(color, flag) &&
        paint == decoHash)
        return;

    cls = std::move(wantedClass);
    flagCulture = std::move(nation);
    flag = color;
    // Taken again because OwnShip goes by `cls`, which may just have changed. When the player's
    // sloop becomes a galleon, the hash above was of no ship; if it were kept, the next frame's
    // would differ and she would be built twice.
    decoHash = ShipPaint::DecoHash(OwnShip().get());
    Build();
}

void ShipVisual::Build() {
    if (body) body->root.Destroy();
    body.reset();
    // Counted even when no model is found. ShipSmooth compares it to know when to look up her
    // turning rate again.
    ++buildStamp;
    if (cls.empty()) return;
    const ShipModel* model = ShipModel::Find(Eco::Model(cls));
    if (!model) return Log::WarnOnce("[Ships] no model {0}", cls);

    ShipPtr record = DecoOverride ? DecoOverride() : nullptr;
    if (!record) record = OwnShip();
    const auto sail = SailColorOverride ? SailColorOverride() : std::nullopt;
    body =
        std::make_unique<ShipBody>(Object(), *model, Livery{record.get(), flag, flagCulture, sail});
    // The crew outlives a rebuild and is told of the new body instead.
    if (!crew && ShipCrew::Enabled) crew = std::make_unique<ShipCrew>(*this);
    if (crew) crew->ModelBuilt();

    oared = Eco::IsOared(cls);
    lateen = Eco::IsLateen(cls);
    hull.Measure(*model, cls);
    rig.Rig(model->rig);
    afloat.seaRating = Sea::Rating(cls);
    wake->Oared = oared;
    wake->Cb = hull.HullCb;
    // A model without a shape of its own gets one from the hull, which must be measured by now: a
    // middle at 1 and a length of 30 give a bow at 16 and a stern at -14.
    wake->SetHull(model->shape.value_or(HullShape{
        hull.hullMidY + hull.HullLenM / 2, hull.hullMidY - hull.HullLenM / 2, hull.HullBeamM / 2}));
    FallenMastMask = 0;
    // Forgetting the guns and the time of the last lookup lets this same late update look them up
    // and mount them on the new body.
    mountedArm.reset();
    reconsidered = -9;
}

void ShipVisual::ApplyScale() {
    const ShipModel& model = body->model;
    scaleNow = OnMap() ? ModelK * ShipScale::WorldModelK : ModelK;
    body->root.SetLocalScale(scaleNow);
    const float scale = afloat.mSc = scaleNow * Object().WorldScale().y;

    // The shape counts if bow and stern both lie more than 0.05 from the origin, each on its own
    // side.
    const bool byWaterline =
        WaterlineDims && model.shape && std::min({model.shape->bow, -model.shape->stern}) > 0.05f;
    afloat.bowD = scale * (byWaterline ? model.shape->bow : model.extent.max.y);
    // Negated because the stern lies at negative y, so that the two distances add up to the
    // length.
    afloat.sternD = -scale * (byWaterline ? model.shape->stern : model.extent.min.y);
    afloat.halfB = scale * (byWaterline ? model.shape->halfBeam : model.extent.max.x);
    wake->SetSize(afloat.bowD, afloat.sternD,
                  byWaterline ? 2 * afloat.halfB : 0.17f * (afloat.bowD + afloat.sternD));
    wake->K = scale;
    wake->WlOn = OnMap();
}

// What changes slowly, or is dear to find out.
void ShipVisual::Reconsider() {
    reconsidered = Time::Now();
    const Vec2 position = Object().Position();
    wind = WindFn ? WindFn() : WeatherView::ShownWind(position);
    if (OnMap() && LoginScene3D::On()) wind.strength = Max(wind.strength, LoginScene3D::WindStr);

    // Reefing by the sea needs a marked ship of the player's, a fleet and no ModeFn; otherwise the
    // level is 3.
    const bool reefs = ShipRig::SailsBySpeed && !ModeFn && marker && PlayerShip() && Player() &&
                       !Player()->ships.empty();
    waveLvl =
        reefs ? ShipRig::SeaStateLevel(*Player(), WeatherView::ShownSea(position), wind.strength)
              : 3;

    const ShipPtr own = HullBody::HullPhysics ? OwnShip() : nullptr;
    curArm = ArmFn ? ArmFn() : own ? std::optional(own->Arm()) : std::nullopt;
    hull.Load(CurrentLading());
    if (IsFlagship()) {
        SeatDiag = Format("cut {0:0.00} keel {1:0.00} load {2:0.00} m", body->model.CutZ(),
                          body->model.KeelZ(), hull.LoadSinkM);
    }
}

Lading ShipVisual::CurrentLading() const {
    Lading lading;
    if (LoadFn) {
        lading.load = LoadFn();
    } else if (const ShipPtr own = OwnShip(); own && HullBody::HullPhysics) {
        // OwnShip is null without a player, so `*Player()` can be read here.
        lading = hull.LadingOf(*Player(), *own);
    } else if (PlayerShip() && Player()) {
        lading.load = LoadFrac(*Player());
    }
    // The login scene replaces the load but leaves the trim; a negative value there leaves both as
    // they are.
    if (PlayerShip() && LoginScene3D::On() && LoginScene3D::LoadFrac >= 0)
        lading.load = LoginScene3D::LoadFrac;
    if (ArmFn && !LoadFn && curArm) lading.trim = hull.TrimByGuns(*curArm);
    return lading;
}

void ShipVisual::SyncGuns() {
    if (!curArm) return;
    // ChooseDetail calls this up to twice a frame, so guns of the same kind and number are left as
    // they stand.
    if (mountedArm && mountedArm->gunId == curArm->gunId && mountedArm->count == curArm->count)
        return;
    mountedArm = curArm;
    ShipGuns::Apply(body->root, cls, &*curArm);
}

void ShipVisual::ChooseDetail() {
    using Detail = ShipBody::Detail;
    const float length = hull.HullLenM * afloat.mSc;
    const Vec3 at = body->root.Position();
    const Camera* camera = CameraFn ? CameraFn() : Camera::Main();
    const float pixels = PixelsAcross(camera, at, length);
    // Her masts stand about as high as she is long, so that reach keeps every spar in the test.
    const bool unseen = DetailByPixels && !CameraFn && !NearPicture(Vec2(at), length);
    const bool byPixels = OnMap() || DetailByPixels || CameraFn;
    // The first match decides: parts that must stay apart come before being out of the picture,
    // and that before her size.
    const Detail detail = SeparateParts || PartAlphaFn || fadeWas ? Detail::Parts
                          : unseen                                ? Detail::Unseen
                          : byPixels ? ShipBody::DetailAt(pixels * DetailPixelsK)
                                     : Detail::Near;
    body->SetDetail(detail);
    if (detail == Detail::Near || detail == Detail::Distant || detail == Detail::Speck) {
        const float scale = body->root.WorldScale().x;
        const float reach = Length(body->model.extent.HalfSize()) * scale;
        body->ChooseLevel(PixelsAcrossNearest(camera, at, reach, scale));
    }
    wake->ByPicture = DetailByPixels;
    // Guns are first mounted when she is near enough to show them; farther off, those already
    // there are hidden, not removed.
    if (detail >= Detail::Near) SyncGuns();
    if (!mountedArm) return;
    using Look = ShipGunsState::Look;
    if (ShipGunsState* guns = ShipGuns::StateOf(&body->root)) {
        guns->SetLook(detail < Detail::Near    ? Look::Hidden
                      : pixels < FineGunPixels ? Look::Coarse
                                               : Look::Fine);
    }
}

}  // namespace Korvane
