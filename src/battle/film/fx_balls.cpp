/*
 * Turns the volleys of a battle recording into single balls, each with its gun, firing time, path,
 * end point and strike. BuildBalls takes a recorded detail where there is one and otherwise draws
 * it from a generator seeded by the volley's index, so the order of the draws is part of the
 * result. Where a miss has a world velocity its path is integrated and stored in the ball, and
 * Phys reads positions back from it; other balls get an arc height instead. The finished list is
 * sorted by firing time.
 */
#include "battle/film/fx_balls.h"

#include "battle/engine/formulas.h"
#include "battle/film/battle_film.h"
#include "battle/recording/miss_traj.h"
#include "core/maths.h"
#include "render/ships/gun_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <regex>

namespace Korvane::Battle::Director {
namespace {

constexpr double Sea = 10;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Gives an angle from -180 up to but not including 180: 190 becomes -170, and 180 becomes -180.
// The second fmod brings negative remainders back into range.
double Wrap180(double deg) {
    return std::fmod(std::fmod(deg + 540, 360) + 360, 360) - 180;
}

// The same volley always gives the same balls.
struct Draws {
    explicit Draws(size_t volley) : gen(static_cast<uint32_t>(volley * 7919 + 13)) {}
    // The upper 24 bits give a value from 0 to just under 1, exact in a float. Each call moves the
    // sequence on, so a draw added or left out changes what later balls of the volley get.
    float operator()() { return static_cast<float>(gen() >> 8) * (1.0f / 16777216.0f); }
    std::mt19937 gen;
};

template <class T>
void Shuffle(std::vector<T>& v, Draws& r) {
    // Swaps from the end down, one draw per step. The min keeps the index in range should the
    // float product round up to i + 1.
    for (int i = static_cast<int>(v.size()) - 1; i >= 1; --i)
        std::swap(v[i], v[std::min(i, static_cast<int>(r() * (i + 1)))]);
}

const RecShip* ShipOf(const BattleRecording& rec, int id) {
    const auto found = std::ranges::find(rec.ships, id, &RecShip::id);
    return found == rec.ships.end() ? nullptr : &*found;
}

Vec3d At(const RecPose& pose, double lx, double ly, double z) {
    const Vec3 p = BattleFilm::Local(pose, static_cast<float>(lx), static_cast<float>(ly),
                                     static_cast<float>(z));
    return {p.x, p.y, p.z};
}

}  // namespace

// Reads the stored path at the fraction u of its points, clamped to 0 to 1. With fewer than two
// points it returns false and leaves zeros.
bool DBall::Phys(double u, double& x, double& y, double& z) const {
    x = y = z = 0;
    const int n = static_cast<int>(trj.size() / 3);
    if (n < 2) return false;
    const double s = std::clamp(u, 0.0, 1.0) * (n - 1);
    // Capped at n - 2 so that u = 1 still has a point after it: with five points s is 4, i is 3
    // and f is 1, which is the last point.
    const int i = std::min(static_cast<int>(std::floor(s)), n - 2);
    const double f = s - i;
    x = std::lerp(trj[3 * i], trj[3 * i + 3], f);
    y = std::lerp(trj[3 * i + 1], trj[3 * i + 4], f);
    z = std::lerp(trj[3 * i + 2], trj[3 * i + 5], f);
    return true;
}

// Integrates the path again from the ball's present start, velocity and drag. If that fails, the
// old path stays as it was.
bool DBall::Rebuild() {
    const auto path = MissTraj::Build({px, py, pz}, {wvx, wvy, wvz}, dragC);
    if (!path) return false;
    trj.clear();
    for (const Vec3d& p : path->points)
        trj.insert(trj.end(), {p.x, p.y, p.z});
    trjEx = path->points.back().x;
    trjEy = path->points.back().y;
    return true;
}

// The table holds six times each ball's mass, because a sphere's diameter is the cube root of 6m /
// (pi * density), and the divisor is pi times 7200. A culverin's 48.9888 gives about 0.129, and an
// unknown gun counts as a culverin.
double BallDiam(std::string_view gun) {
    static const std::map<std::string, double, std::less<>> kg{
        {"falconet", 3.402},      {"minion", 10.8864},   {"saker", 16.3296},
        {"demiculverin", 27.216}, {"culverin", 48.9888}, {"demicannon", 87.0912}};
    const auto found = kg.find(Lower(gun));
    return std::cbrt((found == kg.end() ? 48.9888 : found->second) / 22619.4671);
}

float FlatArc(std::string_view gun, double dh, double dzUp) {
    if (dh < 2) return 0;
    const std::string id = gun.empty() ? std::string("culverin") : Lower(gun);
    const double e = ShipGuns::ElevationRad(id, static_cast<float>(dh), static_cast<float>(dzUp));
    // Chooses the arc whose slope at the muzzle is the barrel's elevation: the chord's rise plus 4
    // * a equals tan(e) * dh. With a tangent of 0.02 over a level 100 the arc is 0.5. Negative or
    // non-finite results become 0, and the cap there would be 3.
    const double a = (std::tan(e) * dh - dzUp) * 0.25;
    if (!std::isfinite(a) || a < 0) return 0;
    return static_cast<float>(std::min(a, 1 + 0.02 * dh));
}

// Appends the balls of the volleys from index from onwards, then sorts the whole list, so balls
// already in it may move as well. A volley is taken only if both its ships are in the recording
// and, when ships is not empty, in that list too.
void BuildBalls(const BattleRecording& rec, size_t from, std::vector<DBall>& balls,
                const std::vector<int>& ships, const BallBuild& how) {
    static const std::regex sailRe("sail|lateen");
    // The hull's outer shell; at her waist, her bulwark.
    static const std::regex skinRe(
        "^(hull|stern_cap|gunport|quarterdeck|poop_deck|forecastle|bulwark)");
    static const std::regex sparRe("yard|spar|boom|gaff");
    static const std::regex upperRe(
        "quarterdeck|poop|forecastle|stern_cap|cabin|gallery|bulwark|rail|lantern");
    const auto known = [&](int id) {
        return ShipOf(rec, id) && (ships.empty() || std::ranges::find(ships, id) != ships.end());
    };
    // Takes the server's flight time first, then the recording's own slowing, then the default
    // from how. The -1 used below means the server gave none.
    const auto flight = [&](double d, double server) {
        if (server > 0) return server;
        if (rec.ballSlow > 0) return FlightS(d, rec.ballSlow);
        return d / 270 * how.ballSlow + 0.25;
    };
    for (size_t vi = from; vi < rec.volleys.size(); ++vi) {
        const RecVolley& v = rec.volleys[vi];
        if (!known(v.shooter) || !known(v.target)) continue;
        const RecShip& ship = *ShipOf(rec, v.shooter);
        Draws r(vi);
        const RecPose s0 = rec.PoseAt(v.shooter, v.t);
        const RecPose g0 = rec.PoseAt(v.target, v.t);
        // Headings run clockwise from +y, hence x before y in atan2. rel is the target's bearing
        // from the shooter's bow, to be compared with each mount's own angle.
        const double bearing = std::atan2(g0.x - s0.x, g0.y - s0.y) / DegToRadDouble;
        const double rel = Wrap180(bearing - s0.hdg);

        std::vector<int> cand;
        for (int m = 0; m < static_cast<int>(ship.mounts.size()); ++m) {
            const RecMount& mount = ship.mounts[m];
            if (std::abs(Wrap180(rel - mount.deg)) <= mount.arc + 3) cand.push_back(m);
        }
        if (cand.empty() && !ship.mounts.empty()) cand.push_back(0);
        Shuffle(cand, r);

        const int count = std::max(0, v.balls);
        // The recorded guns count only if there is one for each ball and all are real mounts; a
        // single bad index drops the whole list in favour of the bearing guess. A gun may fire
        // several balls, so cand then keeps each gun once.
        bool fixed = static_cast<int>(v.guns.size()) == count && count > 0;
        for (int g : v.guns)
            fixed = fixed && g >= 0 && g < static_cast<int>(ship.mounts.size());
        if (fixed) {
            cand.clear();
            for (int g : v.guns)
                if (std::ranges::find(cand, g) == cand.end()) cand.push_back(g);
        }
        // Style 1 fires the guns in turn, from the greatest mount y down; any other lets them off
        // raggedly together. Without a set salvo the volley's index decides, and as it counts from
        // the start of the recording, a later from does not change the style.
        const int style =
            how.salvo > 0.5 ? static_cast<int>(std::floor(how.salvo + 0.5)) : (vi % 2 == 0 ? 1 : 2);
        if (style == 1)
            std::ranges::stable_sort(cand, std::greater{}, [&](int m) { return ship.mounts[m].y; });
        // Shares about 1.4 seconds among the guns: ten are 0.14 apart, three are held to 0.25 and
        // thirty to 0.06.
        const double gap = std::max(0.06, std::min(0.25, 1.4 / std::max<double>(1, cand.size())));

        std::map<int, const RecBall*> records;
        for (const RecBall& b : v.perBall)
            records[b.index] = &b;
        // Shuffled ranks spread the hits over the guns when the recording has only totals. With 3
        // hits and 1 pierced, ranks 0 to 2 hit and rank 0 pierces, so a ball that pierces is also
        // a hit.
        std::vector<int> rank(count);
        for (int k = 0; k < count; ++k)
            rank[k] = k;
        Shuffle(rank, r);

        for (int k = 0; k < count; ++k) {
            const auto found = records.find(k);
            const RecBall* R = found == records.end() ? nullptr : found->second;
            // Reads 0 for a missing record or an index past its end, so short records are no
            // danger; where 0 would mislead, the code tests rawN first.
            const auto raw = [&](size_t i) { return R && i < R->raw.size() ? R->raw[i] : 0.0; };
            const size_t rawN = R ? R->raw.size() : 0;
            const bool missData = R && R->part == "miss" && rawN > 3;
            DBall b;
            if (!v.perBall.empty() || v.hits == 0) {
                b.hit = R && !missData;
                b.pierce = R && rawN >= 14 && raw(13) == 1;
            } else {
                b.hit = rank[k] < v.hits;
                b.pierce = rank[k] < std::min(v.pierced, v.hits);
            }
            int i = 0;
            if (fixed) {
                b.mount = v.guns[k];
                i = static_cast<int>(std::ranges::find(cand, b.mount) - cand.begin());
            } else if (!cand.empty()) {
                i = k % static_cast<int>(cand.size());
                b.mount = cand[i];
            }
            const double stagger = style == 1 ? gap * i + 0.03 * r() : 0.12 * r();
            b.t0 = v.t + stagger;
            double server = -1;
            if (BallBuild::SyncServerFlight && v.flightS > 0) {
                // A ball that fires late by sigma flies shorter by the same amount, so the volley
                // still lands at v.t + flightS, when the server had it land.
                const double sigma =
                    std::max(0.0, std::min(stagger, BallBuild::SyncStaggerK * v.flightS));
                b.t0 = v.t + sigma;
                server = v.flightS - sigma;
            }
            const RecPose s = rec.PoseAt(v.shooter, b.t0);
            const RecMount* mount = b.mount >= 0 ? &ship.mounts[b.mount] : nullptr;
            b.p0 = mount ? At(s, mount->x, mount->y, Sea - std::max(mount->z, 0.8))
                         : Vec3d(s.x, s.y, 8);
            const RecPose g = rec.PoseAt(v.target, b.t0);
            double d = std::hypot(g.x - b.p0.x, g.y - b.p0.y);
            double T = flight(d, server);
            // The target's pose is taken when the ball arrives, not when it is fired, because the
            // recorded point belongs to her hull and she sails on during the flight.
            RecPose P = rec.PoseAt(v.target, b.t0 + T);
            std::optional<MissTraj> path;
            if (b.hit && rawN > 4) {
                b.lx = raw(2), b.ly = raw(3), b.lz = raw(4);
                b.p1 = At(P, raw(2), raw(3), Sea - raw(4));
            } else if (b.hit) {
                b.lx = (r() - 0.5) * 6;
                b.ly = (r() - 0.5) * 20;
                b.lz = 1.5;
                b.p1 = At(P, b.lx, b.ly, 8.5);
            } else if (missData) {
                if (BallBuild::PhysMiss && R->HasWorldVel())
                    path = MissTraj::Build({b.p0.x, b.p0.y, Sea - b.p0.z}, {raw(4), raw(5), raw(6)},
                                           raw(7));
                if (path) {
                    // The integrated path sets its own end point, so distance, flight time and
                    // target pose must be worked out again, in that order.
                    b.p1 = {path->points.back().x, path->points.back().y, Sea};
                    d = std::hypot(b.p1.x - b.p0.x, b.p1.y - b.p0.y);
                    T = flight(d, server);
                    P = rec.PoseAt(v.target, b.t0 + T);
                } else {
                    b.p1 = At(P, raw(2), raw(3), Sea);
                    // The flight time depends on the distance, and the distance on where she is
                    // when the ball lands. Two rounds bring the two close to agreement.
                    for (int again = 0; again < 2; ++again) {
                        T = flight(std::hypot(b.p1.x - b.p0.x, b.p1.y - b.p0.y), server);
                        P = rec.PoseAt(v.target, b.t0 + T);
                        b.p1 = At(P, raw(2), raw(3), Sea);
                    }
                    d = std::hypot(b.p1.x - b.p0.x, b.p1.y - b.p0.y);
                }
                b.lx = raw(2), b.ly = raw(3), b.lz = 0;
            } else {
                // Three draws added together favour the middle, so most of these misses fall near
                // the ship and none more than 42 away on either axis.
                const double ox = (r() + r() + r() - 1.5) * 28;
                const double oy = (r() + r() + r() - 1.5) * 28;
                b.p1 = {P.x + ox, P.y + oy, Sea};
            }
            // z counts downwards, so start less end is the rise in height that FlatArc expects. A
            // ball with an integrated path has its arc set to 0 further down.
            b.arc = BallBuild::ArcFromBarrel ? FlatArc(ship.gun, d, b.p0.z - b.p1.z) : 0.1 * d + 2;
            b.tf = std::max(1e-3, T);
            b.px = b.p0.x, b.py = b.p0.y, b.pz = Sea - b.p0.z;
            b.offx = b.p1.x - P.x, b.offy = b.p1.y - P.y;
            b.dist = d;
            if (mount) b.mx = mount->x, b.my = mount->y, b.mdeg = mount->deg;
            if (mount && !mount->kind.empty()) b.mkind = mount->kind;
            b.shooter = v.shooter;
            b.tgt = v.target;
            // The direction is the barrel's at the moment of firing, not the line to the target.
            // It has unit length, which MakePlan relies on for a miss.
            const double aim = (s.hdg + b.mdeg) * DegToRadDouble;
            b.dirx = std::sin(aim), b.diry = std::cos(aim);
            if (path) {
                for (const Vec3d& p : path->points)
                    b.trj.insert(b.trj.end(), {p.x, p.y, p.z});
                b.trjEx = b.p1.x, b.trjEy = b.p1.y;
                b.wvx = raw(4), b.wvy = raw(5), b.wvz = raw(6), b.dragC = raw(7);
                b.arc = 0;
            }
            b.ric = R && rawN >= 14 && raw(13) == 2;
            const bool named = R && !missData && !R->part.empty();
            if (named) {
                b.sail = std::regex_search(R->part, sailRe);
                b.skin = std::regex_search(R->part, skinRe);
            }
            if (b.ric && rawN >= 8) {
                // Turns the recorded normal from the hull's frame to the world's by her heading at
                // the strike: at 90 degrees a normal of (0, 1) becomes (1, 0).
                const double h = P.hdg * DegToRadDouble;
                b.rnx = raw(5) * std::cos(h) + raw(6) * std::sin(h);
                b.rny = raw(6) * std::cos(h) - raw(5) * std::sin(h);
                b.rnz = raw(7);
                b.hasRn = true;
            }
            b.thick = rawN >= 11 ? raw(10) : 0;
            // The order matters: a glance outranks the part struck, and a name that matches sail
            // is taken as sail even if it also holds mast or yard. A hit without a named part
            // counts as hull.
            if (!b.hit)
                b.kindSnd = 0;
            else if (b.ric)
                b.kindSnd = 4;
            else if (!named)
                b.kindSnd = 2;
            else if (b.sail)
                b.kindSnd = 1;
            else if (R->part.find("mast") != std::string::npos)
                b.kindSnd = 3;
            else if (std::regex_search(R->part, sparRe))
                b.kindSnd = 6;
            else
                b.kindSnd = 2;
            if (!v.pathLen.empty()) {
                const auto entry = v.pathLen.find(k);
                b.srvPath = entry == v.pathLen.end() ? 0 : entry->second;
            }
            b.diam = BallDiam(ship.gun);
            b.cf = std::clamp(b.diam / 0.129, 0.35, 1.7);
            b.ammo = v.ammo;
            if (b.hit && R) b.part = R->part;
            // Hull strikes on the upper works get 5 here, while kindSnd stays 2.
            b.snd = b.kindSnd == 2 && named && std::regex_search(R->part, upperRe) ? 5 : b.kindSnd;
            // The place in the order of building; after the sort it need not match the ball's
            // index in the list.
            b.seq = static_cast<int>(balls.size());
            balls.push_back(std::move(b));
        }
    }
    // Stable, so balls fired at the same instant keep the order they were built in. Indices and
    // pointers into the list taken before this call no longer hold.
    std::ranges::stable_sort(balls, {}, &DBall::t0);
}

std::vector<DBall> BallsOf(const BattleRecording& rec) {
    std::vector<DBall> balls;
    BuildBalls(rec, 0, balls);
    return balls;
}

}  // namespace Korvane::Battle::Director
