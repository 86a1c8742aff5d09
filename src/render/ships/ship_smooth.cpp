/*
 * Keeps two poses for one object: its owner's, and a shown one that trails it as a heavy hull
 * would. LateUpdate reads the owner's pose, advances the track through Follow, Crab and WayClear,
 * and writes the shown pose over it. The next Update puts the owner's back, so the two must
 * alternate for the rest of the program to find the position it set. Enabled ships share one list,
 * which WayClear reads to part hulls that would overlap.
 */
#include "render/ships/ship_smooth.h"

#include "core/easing.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/fleet/ship_marker.h"
#include "map/ship_scale.h"
#include "model/ship_classes.h"
#include "render/ships/ship_motion.h"
#include "render/ships/ship_visual.h"
#include "render/ships/ship_wake.h"

namespace Korvane {
namespace {

constexpr float KeelShare = 0.85f;  // of the length; the ends are too fine to collide
constexpr float AsideRate = 2;      // per second
constexpr float MostAsideL = 0.6f;  // in her lengths

std::vector<const ShipSmooth*> smoothed;

Vec2 Fw(float degrees) {
    return HeadingVector(-degrees);
}

// The nearest point to `point` of the segment from `a` to `b`.
Vec2 NearestOnSegment(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 along = b - a;
    const float lengthSquared = Dot(along, along);
    const float share = lengthSquared > 0 ? Clamp01(Dot(point - a, along) / lengthSquared) : 0;
    return a + along * share;
}

bool Crossed(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
    const auto side = [](Vec2 from, Vec2 to, Vec2 point) {
        return Korvane::Cross(to - from, point - from);
    };
    return side(a0, a1, b0) * side(a0, a1, b1) < 0 && side(b0, b1, a0) * side(b0, b1, a1) < 0;
}

// How far the first keel must go, and which way, to lie `clearance` from the second.
std::pair<float, Vec2> Overlap(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1, float clearance) {
    if (Crossed(a0, a1, b0, b1)) {
        // She backs right off the other's keel, to the side where her middle lies.
        const Vec2 along = Normalized(b1 - b0);
        Vec2 off(-along.y, along.x);
        if (Dot((a0 + a1) / 2.0f - b0, off) < 0) off = -off;
        // The lesser projection is negative while the keels cross, so it adds to the clearance.
        // With the other keel along x = 0, her ends at x = -1 and x = 5 and a clearance of 4, she
        // must go 4 + 1 = 5 towards positive x.
        return {clearance - Min(Dot(a0 - b0, off), Dot(a1 - b0, off)), off};
    }
    // Keels that do not cross come nearest at an end of one of them, so four end-to-keel tests are
    // enough. The first point of the pair stays on the first keel, which makes `off` point away
    // from the second.
    std::pair<Vec2, Vec2> best{a0, NearestOnSegment(a0, b0, b1)};
    const auto consider = [&](Vec2 on, Vec2 other) {
        if (LengthSquared(on - other) < LengthSquared(best.first - best.second)) best = {on, other};
    };
    consider(a1, NearestOnSegment(a1, b0, b1));
    consider(NearestOnSegment(b0, a0, a1), b0);
    consider(NearestOnSegment(b1, a0, a1), b1);
    const Vec2 off = best.first - best.second;
    const float gap = Length(off);
    return {clearance - gap, gap > 1e-6f ? off / gap : Vec2(0)};
}

}  // namespace

float ShipSmooth::ClassRate(std::string_view cls, float hullLength) {
    std::string base = Eco::Base(cls);
    if (base.empty()) base = cls;
    for (const auto& [hull, rate] : TurnDegS) {
        if (hull == base) return rate;
    }
    // A hull of 52 m gets 0.5^0.7, about 0.62, of the reference 30: 18.5 degrees a second, or 24
    // with oars. A length of 1 or less counts as the reference length.
    const float agility = std::pow(RefLenM / (hullLength > 1 ? hullLength : RefLenM), LenPow);
    return RefTurnDegS * agility * (Eco::IsOared(cls) ? OaredMul : 1);
}

std::optional<Vec2> ShipSmooth::ShownPos() const {
    return track ? std::optional(Vec2(track->d) + track->aside) : std::nullopt;
}

void ShipSmooth::OnCreate() {
    sv = Object().Get<ShipVisual>();
    wk = Object().Get<ShipWake>();
    const ShipMarker* marker = Object().Get<ShipMarker>();
    yields = !marker || marker->kind != ShipMarker::Kind::Flagship;
}

void ShipSmooth::OnEnable() {
    smoothed.push_back(this);
}

// Another that has moved her since starts her smoothing afresh from where he put her.
void ShipSmooth::Update() {
    // Clearing the flag makes a second call do nothing until LateUpdate has written a pose again,
    // as when OnDisable follows an Update.
    if (!std::exchange(applied, false)) return;
    const bool untouched = Distance(Object().ExactPosition(), wrotePos) < 1e-5 &&
                           glm::dot(Object().Rotation(), wroteRot) > 0.999999f;
    restart = !untouched;
    if (restart) return;
    Object().SetExactPosition(logicPos);
    Object().SetRotation(logicRot);
}

void ShipSmooth::OnDisable() {
    // Gives the owner his pose back before the track goes; without it the object would keep the
    // shown one.
    Update();
    track.reset();
    std::erase(smoothed, this);
}

void ShipSmooth::LateUpdate() {
    if (!Enabled || !sv || !wk || sv->WindFn) return track.reset();
    logicPos = Object().ExactPosition();
    logicRot = Object().Rotation();
    const Vec2d position(logicPos);
    const float angle = -HeadingOf(Object().Up());
    const float length =
        (wk->Length() > 1e-4f ? wk->Length() : 1) / (ScaleFree ? ShipScale::Rel() : 1);
    const float snap = Min(SnapL * length, SnapAbs);
    const float seconds = Min(Time::Delta(), 0.1f);

    const bool jumped =
        track && (Distance(position, track->d) > snap || Distance(position, track->lastP) > snap);
    if (!track || restart || jumped) {
        if (jumped) wk->Cut();
        track = Track{position, angle, position};
        restart = false;
    } else if (seconds > 0) {
        // The copy lets turn and drift be measured from what Follow really did, clamps included.
        // These steps need time to have passed, as they divide by it.
        const Track before = *track;
        Follow(position, angle, length, seconds);
        Ease(track->omegaS, DeltaAngle(before.h, track->h) / seconds, 6, seconds);
        Ease(track->velShown, Vec2(track->d - before.d) / seconds, DriftSmooth, seconds);
        Crab(length, seconds);
        const float cap = Min(MaxTurnRollDeg, ShipMotion::MaxRollDeg);
        const float roll = Clamp(-track->omegaS * RollPerDegS, -cap, cap);
        Ease(track->roll, wk->SpeedF() * roll, RollRate, seconds);
        Ease(track->aside, KeepsClear ? WayClear() : Vec2(0), AsideRate, seconds);
    }

    wrotePos = Vec3d(track->d + Vec2d(track->aside), logicPos.z);
    Object().SetExactPosition(wrotePos);
    wroteRot = AngleAxis(track->h + track->hFix + track->lead, {0, 0, 1});
    Object().SetRotation(wroteRot);
    applied = true;
}

void ShipSmooth::Follow(Vec2d position, float angle, float length, float seconds) {
    // `rateFor` starts at -1 and build stamps at 0, so the first call looks the rate up; later
    // ones do so after a rebuild.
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
        // A ship 10 long and 5 off her track steers 5 / 15 of a radian, about 19 degrees, back
        // towards it.
        steer = Clamp(Cross(error, Fw(angle)) / Max(SteerLenL * length, 1e-4f) * RadToDeg,
                      -MaxSteerDeg, MaxSteerDeg);
        // At one length a second her circle allows 1 / 2.5 radian a second, 23 of the reference 30
        // degrees, so she keeps 0.76 of her rate.
        rate *= Clamp(speed / (CircleL * length * RefTurnDegS) * RadToDeg, CircleFloor, 1);
    }
    rate *= 1 + TurnBoost * Square(Clamp01(Length(error) / Max(leash, 1e-4f)));
    const float turned = MoveTowardsAngle(shown.h, angle - steer, rate * seconds);
    // This clamp comes after the rate, so when the owner turns about at once she is brought within
    // 70 degrees of him, even if that is faster than her class turns.
    shown.h = angle + Clamp(DeltaAngle(angle, turned), -MaxLagDeg, MaxLagDeg);

    const Vec2 step = moving
                          ? Fw(shown.h) * (Max(speed + AlongK * Dot(error, Fw(angle)), 0) * seconds)
                          : error * EaseShare(3, seconds);
    // `error` points from the shown place to the owner's, so `position - error` is where she was.
    // Clamping the rest keeps her within the leash, 3 units for a length of 10.
    shown.d = position + Vec2d(ClampLength(step - error, leash));
}

ShipSmooth::Keel ShipSmooth::KeelOnTrack() const {
    const Vec2 fore = Fw(track->h + track->hFix + track->lead) * KeelShare;
    const Vec2 origin(track->d);
    return {origin - fore * wk->Stern(), origin + fore * wk->Bow()};
}

// How far from her track she must stand to clear the others on theirs. Both places come from the
// tracks alone, so what one ship does cannot push another further.
Vec2 ShipSmooth::WayClear() const {
    if (!yields) return Vec2(0);
    const Keel mine = KeelOnTrack();
    Vec2 aside(0);
    for (const ShipSmooth* other : smoothed) {
        if (other == this || !other->track || !other->wk) continue;
        const Keel theirs = other->KeelOnTrack();
        const float clearance = (wk->Beam() + other->wk->Beam()) / 2;
        const auto [overlap, away] =
            Overlap(mine.stern, mine.bow, theirs.stern, theirs.bow, clearance);
        if (overlap <= 0) continue;
        // Two that lie on one line part sideways, each to her own starboard.
        const Vec2 way = away != Vec2(0) ? away : Fw(track->h - 90);
        // Two that yield take half the overlap each; beside the flagship she takes the whole, as
        // that one stays put. An overlap of 4 is 2 each, or 4 for her alone.
        aside += way * (overlap * (other->yields ? 0.5f : 1.0f));
    }
    return ClampLength(aside, MostAsideL * wk->Length());
}

void ShipSmooth::Crab(float length, float seconds) {
    Track& shown = *track;
    const float speed = Length(shown.velShown);
    float fix = 0;
    float lead = 0;
    if (DriftFix && speed > DriftMinSpeedL * length) {
        const float drift = DeltaAngle(shown.h, -HeadingOf(shown.velShown));
        // A drift of 10 degrees is mended by 7.5, and one of 60 by 40. From 100 on she is moving
        // astern, and her bow must not swing round to meet that.
        if (std::abs(drift) < 100)
            fix = Sign(drift) * Clamp(std::abs(drift) - DriftTolDeg, 0, DriftMaxFixDeg);
        // The sideways speed of her middle as she turns about a point 0.2 lengths ahead of it,
        // times DriftLeadK. At 10 degrees a second, a length of 10 and a speed of 10 it is 0.7, a
        // lead of 4 degrees.
        const float swing =
            DriftLeadK * shown.omegaS * DegToRad * wk->Length() * (0.5f - PivotFromBowL);
        lead = Clamp(std::atan2(swing, speed) * RadToDeg, -DriftLeadMaxDeg, DriftLeadMaxDeg);
    }
    Ease(shown.hFix, fix, DriftFixRate, seconds);
    Ease(shown.lead, lead, DriftLeadRate, seconds);
}

}  // namespace Korvane
