#include "render/ships/ship_smooth.h"

#include "core/easing.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/ship_scale.h"
#include "model/ship_classes.h"
#include "render/ships/ship_visual.h"
#include "render/ships/ship_wake.h"

namespace Korvane {
namespace {

// In ship lengths, or those a second.
constexpr float MaxErrL = 0.3f;
constexpr float SnapL = 6;
constexpr float SteerLenL = 1.5f;
constexpr float IdleSpeedL = 0.05f;
constexpr float CircleL = 2.5f;
constexpr float DriftMinSpeedL = 0.08f;
constexpr float PivotFromBowL = 0.3f;

constexpr float SnapAbs = 150;
constexpr float MaxSteerDeg = 35;
constexpr float AlongK = 2.5f;
constexpr float TurnBoost = 3;
constexpr float MaxLagDeg = 70;
constexpr float CircleFloor = 0.4f;
constexpr float RefTurnDegS = 30;
constexpr float RefLenM = 26;
constexpr float RollPerDegS = 0.12f;
constexpr float MaxTurnRollDeg = 5;
constexpr float DriftTolDeg = 2.5f;
constexpr float DriftMaxFixDeg = 40;
constexpr float DriftLeadK = 2;
constexpr float DriftLeadMaxDeg = 6;

Vec2 Fw(float degrees) {
    return HeadingVector(-degrees);
}

}  // namespace

float ShipSmooth::ClassRate(std::string_view cls, float hullLength) {
    constexpr std::pair<std::string_view, float> TurnDegS[] = {
        {"fusta", 50}, {"sloop", 44},    {"galley", 42},  {"caravel", 34},
        {"fluyt", 26}, {"galleass", 24}, {"galleon", 20}, {"carrack", 18}};
    const std::string base = Eco::Base(cls);
    for (const auto& [hull, rate] : TurnDegS) {
        if (hull == base) return rate;
    }
    const float agility = hullLength > 1 ? std::pow(RefLenM / hullLength, 0.7f) : 1;
    return RefTurnDegS * agility * (Eco::IsOared(cls) ? 1.3f : 1);
}

std::optional<Vec2> ShipSmooth::ShownPos() const {
    return track ? std::optional(Vec2(track->d)) : std::nullopt;
}

void ShipSmooth::OnCreate() {
    sv = Object().Get<ShipVisual>();
    wk = Object().Get<ShipWake>();
}

// An owner who has already placed her in this frame keeps his word.
void ShipSmooth::Update() {
    if (!std::exchange(applied, false) || Distance(Object().ExactPosition(), wrotePos) > 1e-6)
        return;
    Object().SetExactPosition(logicPos);
    Object().SetRotation(logicRot);
}

void ShipSmooth::OnDisable() {
    Update();
    track.reset();
}

void ShipSmooth::LateUpdate() {
    if (!On || !sv || !wk || sv->WindFn || !sv->ModelRoot()) return track.reset();
    logicPos = Object().ExactPosition();
    logicRot = Object().Rotation();
    const Vec2d position(logicPos);
    const float angle = -HeadingOf(Object().Up());
    const float length =
        (wk->Length() > 1e-4f ? wk->Length() : 1) / (ScaleFree ? ShipScale::Rel() : 1);
    const float snap = Min(SnapL * length, SnapAbs);
    const float seconds = Min(Time::Delta(), 0.1f);

    if (!track || Distance(position, track->d) > snap || Distance(position, track->lastP) > snap) {
        if (track) wk->Cut();
        track = Track{position, angle, position};
    } else if (seconds > 0) {
        const Track before = *track;
        Follow(position, angle, length, seconds);
        Ease(track->omegaS, DeltaAngle(before.h, track->h) / seconds, 6, seconds);
        Ease(track->velShown, Vec2(track->d - before.d) / seconds, 10, seconds);
        Crab(length, seconds);
        const float roll = Clamp(-track->omegaS * RollPerDegS, -MaxTurnRollDeg, MaxTurnRollDeg);
        Ease(track->roll, wk->SpeedF() * roll, 2.5f, seconds);
    }

    wrotePos = Vec3d(track->d, logicPos.z);
    Object().SetExactPosition(wrotePos);
    Object().SetRotation(AngleAxis(track->h + track->hFix + track->lead, {0, 0, 1}));
    applied = true;
}

void ShipSmooth::Follow(Vec2d position, float angle, float length, float seconds) {
    if (std::exchange(rateFor, sv->BuildStamp()) != sv->BuildStamp()) {
        turnBase = ClassRate(sv->ClassId(), sv->Hull().HullLenM);
    }
    Track& shown = *track;
    Ease(shown.vel, Vec2(position - std::exchange(shown.lastP, position)) / seconds, 4, seconds);
    const Vec2 error(position - shown.d);
    const float speed = Length(shown.vel);
    const float leash = MaxErrL * length;
    const bool moving = speed >= IdleSpeedL * length;

    float steer = 0;
    float rate = turnBase;
    if (moving) {
        steer = Clamp(Cross(error, Fw(angle)) / (SteerLenL * length) * RadToDeg, -MaxSteerDeg,
                      MaxSteerDeg);
        rate *= Clamp(speed / (CircleL * length * RefTurnDegS) * RadToDeg, CircleFloor, 1);
    }
    rate *= 1 + TurnBoost * Square(Clamp01(Length(error) / leash));
    const float turned = MoveTowardsAngle(shown.h, angle - steer, rate * seconds);
    shown.h = angle + Clamp(DeltaAngle(angle, turned), -MaxLagDeg, MaxLagDeg);

    const Vec2 step = moving
                          ? Fw(shown.h) * (Max(speed + AlongK * Dot(error, Fw(angle)), 0) * seconds)
                          : error * EaseShare(3, seconds);
    shown.d = position + Vec2d(ClampLength(step - error, leash));
}

void ShipSmooth::Crab(float length, float seconds) {
    Track& shown = *track;
    const float speed = Length(shown.velShown);
    float fix = 0;
    float lead = 0;
    if (DriftFix && speed > DriftMinSpeedL * length) {
        const float drift = DeltaAngle(shown.h, -HeadingOf(shown.velShown));
        if (std::abs(drift) < 100)
            fix = Sign(drift) * Clamp(std::abs(drift) - DriftTolDeg, 0, DriftMaxFixDeg);
        const float swing =
            DriftLeadK * shown.omegaS * DegToRad * wk->Length() * (0.5f - PivotFromBowL);
        lead = Clamp(std::atan2(swing, speed) * RadToDeg, -DriftLeadMaxDeg, DriftLeadMaxDeg);
    }
    Ease(shown.hFix, fix, 8, seconds);
    Ease(shown.lead, lead, 4, seconds);
}

}  // namespace Korvane
