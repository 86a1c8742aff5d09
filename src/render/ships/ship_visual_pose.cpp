// Where a shown ship's model stands in each frame, and how its rig and oars move.
#include "engine/scene/scene_object.h"
#include "map/fleet/ship_marker.h"
#include "map/map_plane.h"
#include "map/player_seat.h"
#include "map/sea/sea_waves.h"
#include "map/ship_scale.h"
#include "navigation/seat.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_smooth.h"
#include "render/ships/ship_visual.h"
#include "render/ships/ship_wake.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "stage/helm_view.h"
#include "stage/ship_water.h"
#include "stage/start_views.h"

namespace Korvane {
namespace {

// The model is in metres with z growing downward. StemPoint reads the stem this far above the
// waterline and lets the answer lie no further aft of the hull's fore end than the share below.
constexpr float StemAboveM = 1.5f;
constexpr float StemBackShare = 0.06f;

Quat Tilted(Quat rotation) {
    return AngleAxis(ShipVisual::Tilt, {1, 0, 0}) * rotation;
}

// Each stroke of the oars throws the hull forward.
float OarSurge(const ShipWake& wake, float effort) {
    // The shift runs along the hull and is furthest astern at phase 0, furthest ahead half a
    // stroke later. At full effort and speed, a hull 40 units long moves 0.64 units either way.
    return effort * wake.Length() * -0.016f * (0.7f * wake.SpeedShare() + 0.3f) *
           std::cos(wake.StrokePhase());
}

float OarEffort(const ShipWake& wake) {
    return wake.Oared ? Smooth01(4 * wake.SpeedShare()) : 0;
}

}  // namespace

// The wake updates after the model is placed, so its speed and stroke phase here come from its
// last update. The float and hull state must be fresh before the rig and the ride read them, and
// the stem can be found only once Place has set the root.
void ShipVisual::Animate(float seconds) {
    afloat.position = Object().Position();
    afloat.forward = Normalized(Vec2(Object().Up()));
    afloat.speedShare = wake->SpeedShare();
    hull.Settle(seconds);

    const ShipWind felt{DeltaAngle(HeadingOf(afloat.forward), wind.from), wind.strength};
    WorkRig(felt, seconds);
    if (oared) body->PoseOars(wake->StrokePhase(), OarEffort(*wake));

    Attitude attitude = ride.Ride(afloat, hull, OnMap(), seconds);
    // A negative drive means that the rig gives none, so the speed stands in for it, counting as
    // full from a share of 0.3.
    const float drive = rig.Drive() >= 0 ? rig.Drive() : Smooth01(afloat.speedShare / 0.3f);
    const float stiffness = (oared ? 0.4f : 1) * (lateen ? 1.15f : 1);
    attitude.pitch += hull.LoadTrimDeg;
    attitude.roll += heel.Heel(felt, drive, stiffness, hull.RollPeriod, ride.Share(), seconds);
    attitude.roll += smooth->TurnRoll();
    if (OnMap() && LoginScene3D::On()) attitude.roll += LoginScene3D::Roll;
    Place(attitude);

    TellWakeOfStem();
    HullWater();
}

void ShipVisual::WorkRig(ShipWind felt, float seconds) {
    const bool seeThrough = IsFlagship() && HelmView3D::WantTranslucentSails;
    sailAlpha = MoveTowards(sailAlpha,
                            !seeThrough  ? 1
                            : DeckSail90 ? DeckSailAlpha
                                         : 0.24f,
                            1.4f * seconds);
    // When the function is taken away, `fadeWas` brings one more call, with a full step of 1, so
    // the body still learns that the fading has ended.
    if (PartAlphaFn || fadeWas) {
        body->FadeParts(PartAlphaFn, PartFadeSnap || !PartAlphaFn ? 1 : 4 * Min(seconds, 0.1f));
    }
    fadeWas = static_cast<bool>(PartAlphaFn);

    const Seat* seat = marker && PlayerShip() ? PlayerSeat() : nullptr;
    const int mode = ModeFn ? ModeFn() : seat ? seat->fleet.ShownMode() : Fleet::FullSail;
    // With 0.7 of the rig left and a gain of 1.5, the loss is 0.3 * 1.5 = 0.45. The sails then
    // show the worse of this and `SailDamage`, not their sum.
    const float rigLost = RigFn ? (1 - Clamp01(RigFn())) * Max(ShipRig::RigDamageGain, 0) : 0;
    rig.Sails({.mode = Clamp(mode, 0, Fleet::FullSail),
               .highest = waveLvl,
               .instant = TrailerDirector::playOn || TrailerDirector::planOn ||
                          (LetsPlayDirector::Playing && LetsPlayDirector::SkinCycle),
               .wind = felt,
               .damage = Max(SailDamage, rigLost)},
              seconds);
    body->PoseSails(rig, sailAlpha);
    if (ShipRig::SailFlagsV2 && body->GetDetail() > ShipBody::Detail::Speck) {
        body->flags.UpdateFlags(felt, afloat.speedShare, FallenMastMask, seconds);
    }
}

void ShipVisual::Place(Attitude attitude) {
    const float ownScale = Object().WorldScale().z;
    // The root's local z is multiplied by the object's own scale, so the sea level and heave are
    // divided by it first. At a scale of 2, a height of 4 is stored as 2.
    const float rootZ = RootScaleFix && ownScale > 1e-4f ? ownScale : 1;
    // Less z is higher, so heave is subtracted and load added. This puts the model height that
    // WaterZ gives on the heaved sea level; the two must change together.
    const float sink =
        (SeaLevelZ - attitude.heave) / rootZ + (hull.LoadSinkM - body->model.CutZ()) * scaleNow;
    body->root.SetLocalPosition({0, OarSurge(*wake, OarEffort(*wake)) / rootZ, sink});

    const Vec3 forward(afloat.forward, 0);
    const Vec3 toPort(-forward.y, forward.x, 0);
    body->root.SetRotation(Tilted(AngleAxis(attitude.pitch, toPort) *
                                  AngleAxis(attitude.roll, forward) * Object().Rotation()));
}

float ShipVisual::WaterZ() const {
    return body->model.CutZ() - hull.LoadSinkM;
}

// Where the stem meets the water, in the model; none for a model without one.
std::optional<Vec3> ShipVisual::StemPoint() const {
    const auto& stem = body->model.stem;
    if (StemAtBow) {
        const float end = hull.hullMidY + hull.HullLenM / 2;
        // Without a stem curve the reach is minus infinity, which the clamp turns into the aftmost
        // point allowed: for a 30 m hull centred on 0, that is 15 - 1.8 = 13.2.
        const float reach = stem ? stem->At(WaterZ() - StemAboveM) : -Infinity;
        return Vec3(0, Clamp(reach, end - StemBackShare * hull.HullLenM, end), WaterZ());
    }
    if (!stem) return std::nullopt;
    const float origin = body->root.Position().z;
    // Unless the stem is fixed, the depth comes from where the root stands now, so the point
    // slides along the stem as the hull heaves.
    const float depth = StemFixed ? WaterZ() : (SeaLevelZ - origin) / afloat.mSc;
    return Vec3(0, stem->At(depth), depth);
}

void ShipVisual::TellWakeOfStem() {
    const auto point = StemPoint();
    if (!point) return;
    const Vec3 inWorld = body->root.PointToWorld(*point);
    const bool dips = ride.Share() > 0 && (StemAtBow || StemFixed);
    // Wave height less the point's own height above sea level: a wave of 0.5 over a point at 0.2
    // gives 0.3, and a negative result means the point is clear of the water.
    const float immersion = dips ? SeaWaves::HeightAt(inWorld) - (SeaLevelZ - inWorld.z) : 0;
    // The same point with pitch and roll left out, so that foam placed by it does not swing with
    // the hull.
    const Vec3 levelled =
        body->root.Position() + Tilted(Object().Rotation()) * (*point * afloat.mSc);
    const Vec2 offset = Vec2(ShipWake::FoamLevel ? levelled : inWorld) - afloat.position;
    wake->SetStem(Dot(offset, afloat.forward), immersion * ride.Share() / afloat.mSc);
}

void ShipVisual::HullWater() {
    body->ShowCap(ShipWater::WaterCap && SeaWaves::RealOn() && !BattleScreen::Active() &&
                  body->GetDetail() > ShipBody::Detail::Speck);
    const bool tinted = HullWaterTint && OnMap() && body->model.KeelZ() > 0;
    // Subtracting raises the level slightly above the waterline. The margin is divided by the
    // model's scale because the level is in model metres.
    const float level = WlDesignLine ? ShipModel::DesignWaterZ - hull.LoadSinkM
                                     : WaterZ() - 0.3f * ShipScale::Rel() / Max(scaleNow, 1e-4f);
    body->TintUnderwater(level, tinted ? 1 / Max(0.01f, HullWaterDepthM) : 0);
}

std::optional<ShipVisual::Viewpoint> ShipVisual::DeckPose() const {
    const SceneObject* model = ModelRoot();
    if (!model) return std::nullopt;
    // The top of the hull is its least z. A box that does not rise above the origin is no use
    // here, so 12% of the length stands in: 3.6 m up for a 30 m hull.
    const float top = body->model.hullBox.value_or(Bounds()).min.z;
    const Vec3 eye(DeckEyeSide * hull.HullLenM, hull.hullMidY - DeckEyeBack * hull.HullLenM,
                   (top < 0 ? top : -0.12f * hull.HullLenM) - DeckEyeUpM);
    return Viewpoint{model->PointToWorld(eye), model->Up(), -model->Forward(),
                     hull.HullLenM * afloat.mSc};
}

}  // namespace Korvane
