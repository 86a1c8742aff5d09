#include "battle/film/battle_film.h"

#include "audio/battle/battle_audio.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene_object.h"
#include "model/tables.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr float BallScale = 1.5f;

// What the battle's sound hears of a gun: the weight its type's name says.
int HeardPounds(const ShipObj* shooter) {
    return shooter ? BattleAudio::ParsePounds(shooter->s.gun) : 24;
}

double PoundsOf(const ShipObj* shooter) {
    const GunSpec* gun = shooter ? Tables::Gun(shooter->s.gun) : nullptr;
    return gun && gun->shotLb > 0 ? gun->shotLb : 24;
}

bool Broadside(const DBall& b) {
    return b.mkind == "starboard" || b.mkind == "port";
}

}  // namespace

void BattleFilm::BuildFlights() {
    std::vector<int> ids;
    for (const auto& [id, ship] : byId)
        ids.push_back(id);
    const bool more = builtVolleys > 0;
    BuildBalls(*rec, builtVolleys, balls, ids);
    builtVolleys = rec->volleys.size();
    // Balls of new volleys whose time has passed are not fired late.
    if (more)
        nextBall = static_cast<size_t>(std::ranges::upper_bound(balls, tNow, {}, &DBall::t0) -
                                       balls.begin());
    if (effects) effects->SetBalls(balls);
}

std::optional<Vec3> BattleFilm::BallAt(size_t i) const {
    if (i >= active.size() || !active[i].go) return std::nullopt;
    return active[i].go->Position();
}

void BattleFilm::UpdateBalls() {
    while (nextBall < balls.size() && balls[nextBall].t0 <= tNow) {
        const DBall& b = balls[nextBall++];
        // The clock jumped past the whole flight.
        if (tNow - b.t0 > b.tf) continue;
        LaunchBall(b);
    }
    for (size_t i = active.size(); i-- > 0;) {
        Flying& f = active[i];
        const DBall& b = f.b;
        const double u = (tNow - b.t0) / b.tf;
        if (u >= 1) {
            if (f.go) {
                if (PoolBalls) {
                    f.go->SetActive(false);
                    ballPool.push_back(f.go);
                } else {
                    f.go->Destroy();
                }
            }
            LandBall(b);
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const double v = std::clamp(u, 0.0, 1.0);
        Vec3d p = b.p0 + (b.p1 - b.p0) * v;
        p.z -= 4 * b.arc * u * (1 - u);
        double x, y, h;
        if (b.Phys(u, x, y, h)) p = {x, y, SeaZ - h};
        if (f.go) f.go->SetPosition(Vec3(p));
    }
}

void BattleFilm::LaunchBall(const DBall& b) {
    Handle<SceneObject> go;
    if (PoolBalls && !ballPool.empty()) {
        go = ballPool.back();
        ballPool.pop_back();
    }
    if (!go) {
        SceneObject& ball = SceneObject::Create("ball");
        made.emplace_back(ball);
        // Until the effects draw balls of their own, the film shows each as a small dark sphere.
        ball.Add<MeshRenderer>(Primitives::Sphere(), ballMat);
        ball.SetLocalScale(Vec3(BallScale));
        go = ball;
    }
    go->SetActive(true);
    go->SetPosition(Vec3(b.p0));
    active.push_back({b, go});

    ShipObj* shooter = ById(b.shooter);
    if (Sounds) {
        const int pounds = HeardPounds(shooter);
        Sounds->Shot(Vec3(b.p0), pounds, b.ammo);
        Sounds->BallStart(go, pounds, b.ammo);
        Sounds->Crew(b.shooter, Vec3(b.p0), true);
    }
    const double k = PoundsOf(shooter) / 24;
    const float sign = b.mkind == "starboard" ? -1.0f : 1.0f;
    if (shooter && Broadside(b)) {
        // The firing side dips first, then she rocks back.
        if (cfg.kick > 0)
            shooter->kicks.push_back(
                {static_cast<float>(b.t0),
                 sign * static_cast<float>(std::pow(k, 0.8) * 0.22 * cfg.kick)});
        if (SalvoHeelV5)
            heelPulses[b.shooter].push_back(
                {static_cast<float>(b.t0), sign * static_cast<float>(std::sqrt(k) * 0.16)});
    }
    if (effects) return;
    const float c = BattleFx::CaliberFxV2 ? BattleFx::CalKf(b) : 1;
    const Vec3 p0(b.p0);
    Puff(p0, {1, 0.85f, 0.45f, 1}, 3 * c, 7 * c, 0.25f * (0.7f + 0.3f * c), Vec3(0), 1, false);
    Puff(p0 + Vec3(0, 0, -1), {0.82f, 0.82f, 0.82f, 0.75f}, 6 * c, 22 * c, 8, {0.6f, 0.2f, -0.5f},
         1, false);
}

void BattleFilm::LandBall(const DBall& b) {
    if (Sounds)
        Sounds->ImpactEx(Vec3(b.p1), b.hit ? std::max(b.kindSnd, 1) : 0, b.pierce,
                         HeardPounds(ById(b.shooter)), b.ammo, b.thick > 0 ? b.thick : 30);
    if (effects) return;
    const Vec3 p1(b.p1);
    const float c = BattleFx::CaliberFxV2 ? BattleFx::CalKf(b) : 1;
    const auto puff = [&](Vec3 at, Color col, float s0, float s1, float life, Vec3 vel, float a) {
        Puff(at, col, s0, s1, life, vel, a, false);
    };
    const Color dust{0.62f, 0.45f, 0.25f, 1};
    const Color flash{1, 0.8f, 0.4f, 1};
    if (!b.hit) {
        puff({p1.x, p1.y, 9.5f}, {1, 1, 1, 0.9f}, 2 * c, 11 * c, 2.2f, {0, 0, -1.5f}, 1);
    } else if (!BattleFx::CaliberFxV2) {
        puff(p1, dust, 3, b.pierce ? 14 : 9, 1.4f, Vec3(0), 1);
        puff(p1 + Vec3(0, 0, -1.5f), {0.35f, 0.35f, 0.35f, 0.8f}, 5, b.pierce ? 20 : 13, 5,
             {0.5f, 0.2f, -0.6f}, 1);
        if (b.pierce) puff(p1, flash, 4, 10, 0.3f, Vec3(0), 1);
    } else if (b.ric) {
        puff(p1, {1, 0.85f, 0.45f, 1}, c, 3.5f * c, 0.3f, Vec3(0), 0.7f);
    } else if (b.pierce) {
        puff(p1, dust, 3 * c, 15 * c, 1.4f, Vec3(0), 1);
        puff(p1 + Vec3(0, 0, -1.5f), {0.2f, 0.18f, 0.16f, 0.85f}, 5 * c, 22 * c, 5,
             {0.5f, 0.2f, -0.6f}, 1);
        puff(p1, flash, 4 * c, 11 * c, 0.3f, Vec3(0), 1);
    } else {
        puff(p1, dust, 2 * c, 6 * c, 0.8f, Vec3(0), 0.8f);
        puff(p1 + Vec3(0, 0, -1), {0.5f, 0.45f, 0.38f, 0.5f}, 3 * c, 8 * c, 3, {0.4f, 0.2f, -0.4f},
             0.6f);
    }
}

}  // namespace Korvane::Battle::Director
