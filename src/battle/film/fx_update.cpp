// One frame of every battle effect at the battle's time t.
#include "battle/film/battle_fx.h"

#include "core/maths.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

// A lost ship settles this far over SinkS seconds. Eight seconds after her loss the share is 8 /
// 32 = 0.25, so she lies 6.5 lower.
constexpr double SinkDepth = 26;
constexpr double SinkS = 32;

}  // namespace

// Gathers, for each ship, up to three hull-piercing hits that have landed by t. The counts start
// from zero at each call, so the result follows t even when it steps back. The slots themselves
// are not cleared, so one that has not been refilled may hold an old point.
void BattleFx::KeepHeavyHits(double t) {
    if (heavy.size() != ships.size()) {
        heavy.assign(ships.size(), {});
        heavyC.assign(ships.size(), 0);
    }
    std::ranges::fill(heavyC, 0);
    for (const DBall& b : *balls) {
        // The balls must stand in order of t0, since the first one not yet fired ends the scan.
        // The slots therefore fill in order of firing, not of landing.
        if (t < b.t0) break;
        if (!b.hit || b.sail || !b.pierce || b.ammo == 2 || t < b.t0 + b.tf) continue;
        const auto target = idx.find(b.tgt);
        if (target == idx.end()) continue;
        const int i = target->second;
        // The count keeps the full total while the slot wraps: a fifth hit goes to 4 % 3 = 1, over
        // the second.
        heavy[i][heavyC[i] % 3] =
            Vec3(static_cast<float>(b.lx), static_cast<float>(b.ly), static_cast<float>(b.lz));
        ++heavyC[i];
    }
}

// The flight, trail, end and strike of one ball, from the end point on its target as she lies
// when it arrives.
void BattleFx::DrawBall(DBall& b, int bi, double t, double a, double k, double cc) {
    if (Spent(b, a - b.tf)) return;
    // This throws for an unknown target, so Update checks idx before it calls here.
    const int ti = idx.at(b.tgt);
    const double arrives = b.t0 + b.tf;
    // With FixedImpact the end point stays where the target will lie on arrival. Otherwise it
    // moves with her during the flight and stops at the same pose.
    const RecPose at = PoseOrZero(*rec, b.tgt, FixedImpact ? arrives : std::min(t, arrives));
    Vec3d e;
    if (b.hit) {
        const Vec3 w = LW(at, b.lx, b.ly);
        // yy is this frame's sinking, so a hit on a lost ship goes down with her.
        e = {w.x, w.y, b.lz + yy[ti]};
    } else if (!b.trj.empty()) {
        e = {b.trjEx, b.trjEy, 0};
    } else {
        e = {at.x + b.offx, at.y + b.offy, 0};
    }

    if (BallisticsV4) {
        // The trail outlasts the flight by up to TrailLife, so it is drawn before the branches
        // that return.
        if (b.ammo != 2 && a < b.tf + TrailLife) TrailV4(b, bi, a, t, e);
        if (a < b.tf) {
            InFlight(b, bi, a, t, e, k);
            return;
        }
        if (b.ammo == 2) {
            GrapeAfter(b, bi, a - b.tf, e, k, cc);
            return;
        }
    } else if (a < b.tf) {
        OldFlight(b, a, e, k);
        return;
    }
    const double ia = a - b.tf;

    // Exit holes throw their splinters when the ball passes them.
    const Vec3d flew = Normalized(e - Vec3d(b.px, b.py, b.pz));
    // extraDone stays on the ball, so each entry is passed once, however many a long frame covers.
    // The entries must be in rising order of their time at [3], or a late one would hold back
    // those behind it.
    while (b.extraDone < static_cast<int>(b.extra.size()) && b.extra[b.extraDone][3] <= ia) {
        const auto& pass = b.extra[b.extraDone++];
        if (pass[6] != 0)
            SpawnChips(b, bi, b.extraDone + 20, {pass[0], pass[1], pass[2]}, flew, true);
    }

    const double calK = CalK(b);
    const double calC = CalCountK(b);
    if (b.hit && !b.sail) {
        if (Outcome(b) != 1) Fly(b, bi, ia, e);
        double ux = e.x - at.x;
        double uy = e.y - at.y;
        // A hit right at the ship's centre has no direction; dividing by 1 then leaves it near
        // zero instead of making it NaN.
        const double len = std::hypot(ux, uy);
        ux /= len < 1e-9 ? 1 : len;
        uy /= len < 1e-9 ? 1 : len;
        if (BallisticsV4)
            HitFxV4(b, bi, ia, e, ux, uy, calK, calC);
        else if (CaliberFxV2)
            HitFxV2(b, bi, ia, e, ux, uy, calK, calC);
        else
            HitFxOld(b, bi, ia, e, ux, uy);
        return;
    }
    if (b.hit && b.sail) {
        // The flag lives on the ball, so the rigging is cut once and not again at each frame.
        if (BallisticsV4 && !b.chipsDone) {
            b.chipsDone = true;
            RigCut(b, bi, e, false);
        }
        if (ia < 1.2)
            Ep(e, k * (3.5 * ia + 1.2) * (b.ammo == 1 ? 1.6 : 1), {0.86, 0.83, 0.74},
               0.32 * (1 - ia / 1.2));
    }
    Fly(b, bi, ia, e);
}

void BattleFx::Update(double t, double pixelHeight) {
    nightK = NightFactor();
    n = 0;
    if (cam) {
        const SceneObject& eye = cam->Object();
        camPos = eye.Position();
        camR = eye.Right();
        camU = eye.Up();
        camF = eye.Forward();
        // The number of pixels one unit covers at unit distance: 1080 pixels and 60 degrees give
        // 540 / 0.577, about 935.
        scale =
            static_cast<float>(pixelHeight / (2 * std::tan(cam->fieldOfView * DegToRadDouble / 2)));
    }
    scale = std::max(scale, 1e-3f);
    const double blowsTo = (rec->windFrom + 180) * DegToRadDouble;
    windToX = std::sin(blowsTo);
    windToZ = -std::cos(blowsTo);
    windStr = rec->wind;
    wsF = 2 + 7 * rec->wind;
    // From 170 in a calm down to 60 at a wind of 1 or more; a wind of 0.5 gives 115.
    smokeLife = 60 + 110 * (1 - std::clamp(rec->wind, 0.0, 1.0));
    if (DamageFxV5) KeepHeavyHits(t);

    // Poses and sinking must be ready for all ships before the balls, because DrawBall reads the
    // yy of its target.
    for (int i = 0; i < static_cast<int>(ships.size()); ++i) {
        ProfileOf(ships[i]);
        pose[i] = PoseOrZero(*rec, ships[i].id, t);
        hdgSin[i] = std::sin(pose[i].hdg * DegToRadDouble);
        hdgCos[i] = std::cos(pose[i].hdg * DegToRadDouble);
        const double lostAt = rec->LostTime(ships[i].id);
        const bool lost = lostAt >= 0 && t >= lostAt;
        const double e = lost ? std::clamp((t - lostAt) / SinkS, 0.0, 1.0) : 0;
        yy[i] = -SinkDepth * e;
        visible[i] = !(lost && e >= 1);
        ShipPlumes(i, t);
    }

    for (int bi = 0; bi < static_cast<int>(balls->size()); ++bi) {
        DBall& b = (*balls)[bi];
        if (t < b.t0) break;
        const double a = t - b.t0;
        // Flight times differ, so a ball that is done says nothing of the next and the loop goes
        // on.
        if (a > std::max(b.tf + 12, smokeLife)) continue;
        double gk = 0.45 + 0.55 * b.cf;
        double cc = 1;
        double br = 1;
        double ft = 1.1;
        int nFlame = 12;
        int nPuff = 7;
        int nBank = 12;
        if (CaliberFxV2) {
            gk = CalK(b);
            cc = CalCountK(b);
            br = std::clamp(0.65 + 0.35 * gk, 0.8, 1.2);
            ft = 1.1 * (0.7 + 0.3 * gk);
            // The roots hold the counts back as cc grows: a cc of 4 gives factors of 2, 1.74 and
            // 1.62 for flames, puffs and bank.
            nFlame = CountK(12, std::sqrt(cc), 7, 17);
            nPuff = CountK(7, std::pow(cc, 0.4), 4, 10);
            nBank = CountK(12, std::pow(cc, 0.35), 8, 15);
        }
        // The muzzle and its smoke come before the target check, so a shot at a ship not in idx
        // still shows them.
        Muzzle(b, bi, a, b.px, b.py, b.pz, b.dirx, b.diry, gk, br, cc, ft, nFlame, nPuff);
        SmokeBank(bi, a, b.px, b.py, b.pz, b.dirx, b.diry, gk, nBank);
        if (!idx.contains(b.tgt)) continue;
        DrawBall(b, bi, t, a, CaliberFxV2 ? gk : 1, cc);
    }

    DrawBlasts(t);
    DrawBurns();
    DrawSinkFx();
    StepChips(t);
    DrawChips(t);
    SortAndUpload();
}

}  // namespace Korvane::Battle::Director
