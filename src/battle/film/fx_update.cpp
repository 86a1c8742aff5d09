// One frame of every battle effect at the battle's time t.
#include "battle/film/battle_fx.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

constexpr double Deg = std::numbers::pi / 180;
constexpr double SinkDepth = 26;
constexpr double SinkS = 32;

}  // namespace

void BattleFx::KeepHeavyHits(double t) {
    if (heavy.size() != ships.size()) {
        heavy.assign(ships.size(), {});
        heavyC.assign(ships.size(), 0);
    }
    std::ranges::fill(heavyC, 0);
    for (const DBall& b : balls) {
        if (t < b.t0) break;
        if (!b.hit || b.sail || !b.pierce || b.ammo == 2 || t < b.t0 + b.tf) continue;
        const auto target = idx.find(b.tgt);
        if (target == idx.end()) continue;
        const int i = target->second;
        heavy[i][heavyC[i] % 3] =
            Vec3(static_cast<float>(b.lx), static_cast<float>(b.ly), static_cast<float>(b.lz));
        ++heavyC[i];
    }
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
        scale = static_cast<float>(pixelHeight / (2 * std::tan(cam->fieldOfView * Deg / 2)));
    }
    scale = std::max(scale, 1e-3f);
    const double blowsTo = (rec->windFrom + 180) * Deg;
    windToX = std::sin(blowsTo);
    windToZ = -std::cos(blowsTo);
    windStr = rec->wind;
    wsF = 2 + 7 * rec->wind;
    smokeLife = 60 + 110 * (1 - std::clamp(rec->wind, 0.0, 1.0));
    if (DamageFxV5) KeepHeavyHits(t);

    for (int i = 0; i < static_cast<int>(ships.size()); ++i) {
        ProfileOf(ships[i]);
        pose[i] = PoseOrZero(*rec, ships[i].id, t);
        hdgSin[i] = std::sin(pose[i].hdg * Deg);
        hdgCos[i] = std::cos(pose[i].hdg * Deg);
        const double lostAt = rec->LostTime(ships[i].id);
        const bool lost = lostAt >= 0 && t >= lostAt;
        const double e = lost ? std::clamp((t - lostAt) / SinkS, 0.0, 1.0) : 0;
        yy[i] = -SinkDepth * e;
        visible[i] = !(lost && e >= 1);
        ShipPlumes(i, t);
    }

    for (int bi = 0; bi < static_cast<int>(balls.size()); ++bi) {
        const DBall& b = balls[bi];
        if (t < b.t0) break;
        const double a = t - b.t0;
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
            nFlame = CountK(12, std::sqrt(cc), 7, 17);
            nPuff = CountK(7, std::pow(cc, 0.4), 4, 10);
            nBank = CountK(12, std::pow(cc, 0.35), 8, 15);
        }
        Muzzle(b, bi, a, b.px, b.py, b.pz, b.dirx, b.diry, gk, br, cc, ft, nFlame, nPuff);
        SmokeBank(bi, a, b.px, b.py, b.pz, b.dirx, b.diry, gk, nBank);
        if (!idx.contains(b.tgt)) continue;
        // The ball in flight, its trail, what it does after its end point and where it strikes
        // are drawn here, from the end point of the target's pose at S = t0 + tf (or min(t, S)
        // with FixedImpact off), into the same buffer.
    }

    // Blasts, burns and sinking, then the chips, write their quads here.
    SortAndUpload();
}

}  // namespace Korvane::Battle::Director
