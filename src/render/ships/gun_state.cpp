/*
 * Moves the guns of a ship and draws them as one merged mesh. The builder adds mounts and pieces
 * and then calls `Finish`, which makes the renderer that merging needs, so `SetLook` must come
 * later. Kicking, opening and aiming only set goals and switch updates on. An update steps each
 * mount toward its goals, poses those that moved and merges once for all of them.
 */
#include "render/ships/gun_state.h"

#include "battle/engine/ballistics/flight.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "model/tables.h"
#include "render/ships/ship_paint.h"

#include <map>

namespace Korvane {

using namespace ShipGuns;

namespace {

// In shares of the run-out per second, so a gun takes 1 / 1.6, or 0.625 s.
constexpr float RunOutRate = 1.6f;
constexpr float RunInShare = 0.55f;
constexpr float ElevStep = 20;
// Steps 0 to 100, which is 0 to 2000 m.
constexpr int ElevN = 101;

// On level ground, at a whole number of steps. Each is worked out when it is first needed.
float LevelElevation(std::string_view gunId, int steps) {
    using namespace Battle::Gunnery;
    static std::map<std::string, std::array<std::optional<float>, ElevN>> elevTab;
    std::optional<float>& entry = elevTab[std::string(gunId)][steps];
    if (!entry) {
        const GunSpec* gun = Tables::Gun(gunId);
        const GunBall ball = gun ? BallOf(*gun) : GunBall{.v0 = 400, .dragC = DragC(0.13, 8.2)};
        // Zero needs its own case: `Elev0` would simulate nothing for it and close in on its lower
        // bound of -0.05.
        entry = steps == 0 ? 0 : static_cast<float>(Elev0(ball.v0, ball.dragC, steps * ElevStep));
    }
    return *entry;
}

// Rises evenly to 1 and eases back to 0. With the default times it is 0.5 after 0.035 s, 1 after
// 0.07 s and 0 after 1.17 s.
float Recoil(float seconds) {
    return seconds < KickOutS ? seconds / KickOutS : 1 - Smooth01((seconds - KickOutS) / KickBackS);
}

// The object must lie below the ancestor, since the climb through the parents ends only there.
Mat4 PoseWithin(const SceneObject& object, const SceneObject& ancestor) {
    const Mat4 local = Compose(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
    return object.Parent() == &ancestor ? local : PoseWithin(*object.Parent(), ancestor) * local;
}

}  // namespace

// Halves the range of angles 18 times, from 0.65 rad down to some 0.0000025, and flies the ball at
// each middle angle. Drag grows with the square of the speed. A distance that the ball cannot
// reach gives nearly the upper bound, 0.6.
double ShipGuns::Elev0(double v0, double dragC, double dh) {
    constexpr double StepS = 0.02;
    constexpr double LongestS = 12;
    constexpr double Gravity = 9.81;
    double low = -0.05;
    double high = 0.6;
    for (int round = 0; round < 18; ++round) {
        const double middle = (low + high) / 2;
        Vec2d velocity(v0 * std::cos(middle), v0 * std::sin(middle));
        Vec2d position(0, 0);
        for (double seconds = 0; dh > 0 && seconds < LongestS && position.x < dh;
             seconds += StepS) {
            const double drag = glm::length(velocity) * dragC;
            const Vec2d next(velocity.x - velocity.x * drag * StepS,
                             velocity.y - (velocity.y * drag + Gravity) * StepS);
            position += (velocity + next) / 2.0 * StepS;
            velocity = next;
        }
        // Short also means that the ball was already below its starting height when it got there.
        const bool shortShot = position.x < dh || position.y < 0;
        (shortShot ? low : high) = middle;
    }
    return (low + high) / 2;
}

float ShipGuns::ElevationRad(std::string_view gunId, float dh, float dz) {
    // Written this way round, it catches a NaN as well.
    if (!(dh >= 1)) return 0;
    if (gunId.empty()) gunId = "culverin";
    // Keeps `below + 1` within the table: the most is 99.999, which lies between entries 99 and
    // 100. A distance of 50 m gives 2.5, halfway between the angles for 40 and 60 m. The slope to
    // the target is then added to the level angle.
    const float steps = Min(dh / ElevStep, ElevN - 1.001f);
    const int below = FloorToInt(steps);
    return Lerp(LevelElevation(gunId, below), LevelElevation(gunId, below + 1), steps - below) +
           std::atan2(dz, dh);
}

void ShipGunsState::Add(GunMount mount) {
    // Posed at once, as updates are off until something is ordered. Of the mount's objects only
    // the lid may be null.
    Pose(mounts.emplace_back(Rt{std::move(mount)}));
}

void ShipGunsState::Show(SceneObject& object, const GunShape& shape) {
    pieces.push_back({object, &shape});
}

void ShipGunsState::Finish() {
    renderer = &Object().Add<MeshRenderer>(Mesh::Create({}, "guns"), ShipPaint::PaletteMat());
    palette.WriteTo(renderer->overrides);
    Merge();
    SetEnabled(false);
}

void ShipGunsState::SetLook(Look wanted) {
    if (std::exchange(look, wanted) != wanted) Merge();
}

void ShipGunsState::Merge() {
    renderer->hidden = look == Look::Hidden;
    // The old mesh can stay, because showing the guns again changes the look and so merges anew.
    if (renderer->hidden) return;
    MeshData& merged = renderer->mesh->Edit();
    merged.Clear();
    for (const auto& [object, shape] : pieces) {
        if (!object || !object->Active()) continue;
        merged.Append(look == Look::Fine ? *shape->fine : *shape->coarse,
                      PoseWithin(*object, Object()));
    }
}

SceneObject* ShipGunsState::MountTransform(int index) const {
    return HasIndex(mounts, index) ? mounts[index].root : nullptr;
}

std::optional<Ray> ShipGunsState::Muzzle(int index) const {
    if (!HasIndex(mounts, index)) return std::nullopt;
    const Rt& mount = mounts[index];
    return Ray{mount.tube->PointToWorld(mount.muzzle), mount.tube->Forward()};
}

void ShipGunsState::Kick(int index, float strength) {
    if (!HasIndex(mounts, index)) return;
    // A second shot during the recoil starts it over.
    mounts[index].t = 0;
    mounts[index].amp = Clamp01(strength);
    SetEnabled(true);
}

void ShipGunsState::SetOpen(bool open) {
    peace = !open;
    SetEnabled(true);
}

void ShipGunsState::SetArcs(std::span<const float> halfArcs) {
    // Surplus arcs are ignored, and mounts without one keep theirs. Updates need no switching on,
    // since an arc matters only with a target and open ports, when `Update` keeps itself on.
    for (int index = 0; index < Min(Count(halfArcs), MountCount()); ++index)
        mounts[index].arc = halfArcs[index];
}

void ShipGunsState::AimAll(std::optional<Vec3> worldPoint, Vec3 worldUp) {
    aimPt = AimOn ? worldPoint : std::nullopt;
    aimUp = LengthSquared(worldUp) > 1e-6f ? Normalized(worldUp) : Vec3(0, 1, 0);
    SetEnabled(true);
}

void ShipGunsState::Update() {
    bool moved = false;
    for (Rt& mount : mounts) {
        if (!Work(mount, Time::Delta())) continue;
        Pose(mount);
        moved = true;
    }
    if (moved) Merge();
    // With a target it stays on even when all guns are at rest, as the ship may turn under them.
    if (!moved && (!aimPt || peace)) SetEnabled(false);
}

// False when it was already at rest.
bool ShipGunsState::Work(Rt& mount, float seconds) const {
    // Tested before time is added, so the frame that passes the end of the recoil is still posed.
    bool moved = mount.amp > 0 && mount.t < KickOutS + KickBackS;
    if (moved) mount.t += seconds;
    const auto move = [&](float& value, float target, float rate) {
        moved |= !Approximately(value, target);
        value = MoveTowards(value, target, rate * seconds);
    };
    const Vec2 lay = WantLay(mount);
    move(mount.lidCur, peace ? 0 : LidOpenDeg, LidSpeedDegS);
    move(mount.outCur, peace ? 0 : 1, RunOutRate);
    move(mount.lay.x, lay.x, AimYawDegS);
    move(mount.lay.y, lay.y, AimPitchDegS);
    return moved;
}

void ShipGunsState::Pose(const Rt& mount) const {
    // Running in and recoil add up. A saker of 1.9 m that is run out comes back 0.3 * 1.9, or 0.57
    // m, at full strength.
    const float inboard = RunInShare * (1 - mount.outCur) + KickBackK * mount.amp * Recoil(mount.t);
    if (mount.lid) mount.lid->SetLocalRotation(AngleAxis(-mount.lidCur, {1, 0, 0}));
    mount.barrel->SetLocalPosition({0, 0, -inboard * mount.len});
    mount.yaw->SetLocalRotation(AngleAxis(mount.lay.x, {0, 1, 0}));
    // A positive turn about x would lower the muzzle, hence the minus.
    mount.pitch->SetLocalRotation(AngleAxis(-mount.lay.y, {1, 0, 0}));
}

// Zero, the lay at rest, for a target that it cannot bear on.
Vec2 ShipGunsState::WantLay(const Rt& mount) const {
    if (!aimPt || peace) return {};
    const Vec3 offset = *aimPt - mount.yaw->Position();
    const float dz = Dot(offset, aimUp);
    const Vec3 level = offset - aimUp * dz;
    const float dh = Length(level);
    // Too close to aim at; this also keeps the division by `dh` below from zero.
    if (dh < 2) return {};

    const float elevation = ElevationRad(mount.gun, dh, dz);
    // The line of fire is built in the world and then turned into the mount's frame, so a heeling
    // ship is allowed for.
    const Vec3 line = glm::inverse(mount.root->Rotation()) *
                      (level / dh * std::cos(elevation) + aimUp * std::sin(elevation));
    const float yaw = std::atan2(line.x, line.z) * RadToDeg;
    const float limit = Min(mount.geoYaw, mount.arc >= 0 ? mount.arc : DefaultHalfArcDeg);
    // With a limit of 40 and the usual margin of 20, a target at 55 degrees holds the gun at 40,
    // and one at 65 sends it back to rest.
    if (std::abs(yaw) > limit + AimOutDeg) return {};
    const float pitch = std::atan2(line.y, std::hypot(line.x, line.z)) * RadToDeg;
    return {Clamp(yaw, -limit, limit), Clamp(pitch, -mount.maxDown, mount.maxUp)};
}

}  // namespace Korvane
