#include "battle/film/fx_balls.h"

#include "battle/film/battle_film.h"
#include "model/tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

constexpr double IronKgM3 = 7200;
constexpr double KgPerLb = 0.4536;
constexpr double DefaultLb = 9;

double DiameterOfLb(double lb) {
    return std::cbrt(lb * KgPerLb * 6 / (std::numbers::pi * IronKgM3));
}

double HeaviestLb() {
    double most = 1;
    for (const GunSpec& gun : Tables::Guns())
        most = std::max<double>(most, gun.shotLb);
    return most;
}

const RecShip* ShipOf(const BattleRecording& rec, int id) {
    const auto found = std::ranges::find(rec.ships, id, &RecShip::id);
    return found == rec.ships.end() ? nullptr : &*found;
}

}  // namespace

std::vector<FxBall> FxBallsOf(const BattleRecording& rec) {
    std::vector<FxBall> balls;
    const double heaviest = HeaviestLb();
    for (const RecVolley& volley : rec.volleys) {
        const RecShip* shooter = ShipOf(rec, volley.shooter);
        const GunSpec* gun = shooter ? Tables::Gun(shooter->gun) : nullptr;
        const double lb = gun ? gun->shotLb : DefaultLb;
        const RecPose from = rec.PoseAt(volley.shooter, volley.t);
        const RecPose at = rec.PoseAt(volley.target, volley.t + volley.flightS);
        const int count = std::max<int>(volley.balls, static_cast<int>(volley.perBall.size()));
        for (int i = 0; i < count; ++i) {
            FxBall b;
            b.t0 = volley.t;
            b.tf = std::max(0.05, volley.flightS);
            b.shooter = volley.shooter;
            b.tgt = volley.target;
            b.ammo = volley.ammo;
            b.d = DiameterOfLb(lb);
            b.cf = std::clamp(lb / heaviest, 0.0, 1.0);
            // Each ball leaves its own gun's port; a volley without mounts fires from its middle.
            b.px = volley.mx;
            b.py = volley.my;
            b.pz = std::clamp(volley.mz, 1.0, 12.0);
            const int mount = i < static_cast<int>(volley.guns.size()) ? volley.guns[i] : -1;
            if (shooter && mount >= 0 && mount < static_cast<int>(shooter->mounts.size())) {
                const RecMount& m = shooter->mounts[mount];
                const Vec3 p =
                    BattleFilm::Local(from, static_cast<float>(m.x), static_cast<float>(m.y), 0);
                b.px = p.x;
                b.py = p.y;
                if (m.z > 0.5 && m.z < 15) b.pz = m.z;
            }
            const double dx = at.x - b.px;
            const double dy = at.y - b.py;
            const double len = std::hypot(dx, dy);
            if (len > 1e-6) {
                b.dirx = dx / len;
                b.diry = dy / len;
            }
            if (i < static_cast<int>(volley.perBall.size())) {
                const RecBall& r = volley.perBall[i];
                const auto raw = [&](size_t k) { return k < r.raw.size() ? r.raw[k] : 0.0; };
                b.hit = r.part != "miss";
                if (b.hit) {
                    b.lx = raw(2);
                    b.ly = raw(3);
                    b.lz = raw(4);
                    b.pierce = raw(13) == 1;
                    b.ric = raw(13) == 2;
                    b.sail = r.part.find("sail") != std::string::npos ||
                             r.part.find("rig") != std::string::npos;
                } else {
                    b.offx = raw(2);
                    b.offy = raw(3);
                }
            }
            balls.push_back(b);
        }
    }
    std::ranges::stable_sort(balls, {}, &FxBall::t0);
    return balls;
}

}  // namespace Korvane::Battle::Director
