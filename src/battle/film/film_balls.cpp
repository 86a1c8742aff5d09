/*
 * Carries each cannonball of the film from its volley to its impact. BuildFlights turns newly
 * recorded volleys into balls in order of time, and UpdateBalls, run as the clock advances,
 * launches those that are due, moves those in the air and lands those whose flight is over. A
 * launch may move the ball's start to the model's muzzle, then rocks the ship, sounds the shot and
 * kicks the gun; a landing sounds the impact and breaks parts of the target. Balls in the air are
 * tied to their records by sequence number, since indices change when more volleys arrive. With
 * the effects present, the simple puffs and spheres here are left out.
 */
#include "battle/film/battle_film.h"

#include "audio/battle/battle_audio.h"
#include "core/text.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "render/ships/gun_state.h"
#include "render/ships/ship_guns.h"
#include "render/ships/ship_visual.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace Korvane::Battle::Director {
namespace {

constexpr float BallScale = 1.5f;
constexpr Vec3 UpW{0, 0, -1};  // the film's up
// Passed to the impact sound when the ball carries no thickness above zero.
constexpr float ThickUnknownCm = 30;

// The shot's weight: what its gun's name says, as the battle's sound weighs it too.
int PoundsOf(const ShipObj* shooter) {
    // Without a shooter the weight is 24 pounds, the same figure the heel is scaled by.
    return shooter ? BattleAudio::ParsePounds(shooter->s.gun) : 24;
}

// The parts of a model whose names, up to the model, contain `key`.
void PartsNamed(const SceneObject& object, std::string_view key, bool named,
                std::vector<MeshRenderer*>& out) {
    for (SceneObject* child : object.Children()) {
        // Once a name matches, everything beneath it counts too, whatever its own name. The
        // comparison is in lower case, so the key must be lower case as well.
        const bool here = named || ToLower(child->name).find(key) != std::string::npos;
        if (here)
            if (MeshRenderer* shown = child->Get<MeshRenderer>()) out.push_back(shown);
        PartsNamed(*child, key, here, out);
    }
}

bool Broadside(const DBall& b) {
    return b.mkind == "starboard" || b.mkind == "port";
}

// Her model's gun rig, looked for at most once a second until found, and told how far each of
// her mounts can train.
ShipGunsState* FindGuns(ShipObj& so) {
    // The found rig is kept on the ship, so the search and the arcs are done once for it.
    if (so.guns) return so.guns.Get();
    if (!so.visual) return nullptr;
    // Unscaled time lets the search go on being retried while the film is paused or slowed.
    const float now = static_cast<float>(Time::UnscaledNow());
    if (now < so.gunsFindT) return nullptr;
    so.gunsFindT = now + 1;
    ShipGunsState* found = ShipGuns::StateOf(so.visual->ModelRoot());
    if (!found) return nullptr;
    std::vector<float> arcs;
    // The arcs go in the order of the ship's mounts.
    for (const RecMount& mount : so.s.mounts)
        arcs.push_back(static_cast<float>(mount.arc));
    found->SetArcs(arcs);
    so.guns = *found;
    return found;
}

bool Has(const std::string& s, std::string_view word) {
    return s.find(word) != std::string::npos;
}

}  // namespace

// Can be called again as a live battle grows: builtVolleys marks how far the record has been read,
// so only later volleys add aim events and balls.
void BattleFilm::BuildFlights() {
    std::vector<int> ids;
    for (const auto& [id, ship] : byId)
        ids.push_back(id);
    // After the film's first build, the balls come with a new segment of a live battle.
    const bool more = std::exchange(flightsBuilt, true);
    for (size_t v = builtVolleys; v < rec->volleys.size(); ++v) {
        const RecVolley& volley = rec->volleys[v];
        // A volley between ships the film does not show fires nothing, and trains no guns.
        if (!ById(volley.shooter) || !ById(volley.target)) continue;
        aimEv[volley.shooter].push_back({volley.t, volley.target, volley.ammo});
    }
    // AimEventAt searches these lists by halving, so they must be in order of time. The stable
    // sort keeps events of the same moment in recorded order.
    for (auto& [shooter, list] : aimEv)
        std::ranges::stable_sort(list, {}, &AimEvent::t);
    BuildBalls(*rec, builtVolleys, balls, ids, {.ballSlow = BallSlow, .salvo = cfg.pSalvo});
    builtVolleys = rec->volleys.size();
    // The balls in the air keep their records through the new sort.
    int seqs = 0;
    for (const DBall& b : balls)
        seqs = std::max(seqs, b.seq + 1);
    // Maps a ball's sequence number to its present index. It must be rebuilt after every build,
    // because new balls can shift the old ones.
    bySeq.assign(seqs, 0);
    for (size_t i = 0; i < balls.size(); ++i)
        if (balls[i].seq >= 0) bySeq[balls[i].seq] = i;
    // Balls of new volleys whose time has passed are not fired late.
    if (more)
        nextBall = static_cast<size_t>(std::ranges::upper_bound(balls, tNow, {}, &DBall::t0) -
                                       balls.begin());
}

// The index counts the balls now in the air, so it refers to another ball once an earlier one has
// landed. Empty when it is out of range or the ball has no object.
std::optional<Vec3> BattleFilm::BallAt(size_t i) const {
    if (i >= active.size() || !active[i].go) return std::nullopt;
    return active[i].go->Position();
}

void BattleFilm::UpdateBalls() {
    // nextBall moves on even for a ball that is skipped, so each is considered once. A skipped
    // ball neither sounds nor lands.
    while (nextBall < balls.size() && balls[nextBall].t0 <= tNow) {
        DBall& b = balls[nextBall++];
        // The clock jumped past the whole flight.
        if (tNow - b.t0 > b.tf) continue;
        LaunchBall(b);
    }
    // Goes backwards, so that removing a landed ball does not make the loop miss the one after it.
    for (size_t i = active.size(); i-- > 0;) {
        Flying& f = active[i];
        DBall& b = BallOf(f);
        const double u = (tNow - b.t0) / b.tf;
        if (u >= 1) {
            if (f.go) {
                // Only objects made for the effects are pooled, as they carry no mesh; the others
                // are destroyed.
                if (PoolBalls && effects) {
                    f.go->SetActive(false);
                    ballPool.push_back(f.go);
                } else {
                    f.go->Destroy();
                }
            }
            // After this f no longer refers to the landed ball. The record b lives in another list
            // and is still good for LandBall.
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
            LandBall(b);
            continue;
        }
        const double v = std::clamp(u, 0.0, 1.0);
        Vec3d p = b.p0 + (b.p1 - b.p0) * v;
        // The film's z points down, so the arc is subtracted to lift the ball.
        p.z -= 4 * b.arc * u * (1 - u);
        double x, y, h;
        // A trajectory of the ball's own replaces the simple curve; its height above the sea is
        // turned into film z.
        if (b.Phys(u, x, y, h)) p = {x, y, SeaZ - h};
        if (f.go) f.go->SetPosition(Vec3(p));
    }
}

void BattleFilm::LaunchBall(DBall& b) {
    // With the effects the object only carries the ball's sound: the effects draw the ball.
    Handle<SceneObject> go;
    if (PoolBalls && effects && !ballPool.empty()) {
        go = ballPool.back();
        ballPool.pop_back();
    }
    if (!go) {
        SceneObject& ball = SceneObject::Create("ball");
        // Only newly created objects are recorded here; a pooled one was recorded when it was
        // first made.
        made.emplace_back(ball);
        if (!effects) {
            ball.Add<MeshRenderer>(Primitives::Sphere(), ballMat);
            ball.SetLocalScale(Vec3(BallScale));
        }
        go = ball;
    }
    // A pooled object was switched off when its last ball landed.
    go->SetActive(true);
    active.push_back({b.seq, go});

    ShipObj* shooter = ById(b.shooter);
    // Must come before the position, the sounds and the puffs, because it can move the ball's
    // start to the muzzle.
    const bool fired = shooter && FromMuzzle(*shooter, b);
    go->SetPosition(Vec3(b.p0));
    const int pounds = PoundsOf(shooter);
    // Weight relative to a 24-pounder: a 12-pounder gives 0.5, which the powers below turn into a
    // heel that grows more slowly than the weight.
    const double k = pounds / 24.0;
    const float sign = b.mkind == "starboard" ? -1.0f : 1.0f;
    if (shooter && Broadside(b)) {
        // The firing side dips first, then she rocks back.
        if (cfg.pKick > 0)
            shooter->kicks.push_back(
                {static_cast<float>(b.t0),
                 sign * static_cast<float>(std::pow(k, 0.8) * 0.22 * cfg.pKick)});
        if (SalvoHeelV5)
            heelPulses[b.shooter].push_back(
                {static_cast<float>(b.t0), sign * static_cast<float>(std::sqrt(k) * 0.16)});
    }
    if (Sounds) {
        Sounds->Shot(Vec3(b.p0), pounds, b.ammo);
        Sounds->BallStart(go, pounds, b.ammo);
        Sounds->Crew(b.shooter, Vec3(b.p0), true);
    }
    // If the model's gun points elsewhere, -1 is passed and no gun recoils.
    GunKick(shooter, fired ? b.mount : -1, pounds);
    if (effects) return;
    const float c = BattleFx::CaliberFxV2 ? BattleFx::CalKf(b) : 1;
    const Vec3 p0(b.p0);
    // A flash of a quarter of a second at normal calibre, followed by grey smoke that spreads for
    // 8 seconds and drifts upwards.
    Puff(p0, {1, 0.85f, 0.45f, 1}, 3 * c, 7 * c, 0.25f * (0.7f + 0.3f * c), Vec3(0), 1, false);
    Puff(p0 + Vec3(0, 0, -1), {0.82f, 0.82f, 0.82f, 0.75f}, 6 * c, 22 * c, 8, {0.6f, 0.2f, -0.5f},
         1, false);
}

// Moves the ball's start to the muzzle of the model's gun and fits the flight to it. Returns false
// only when that gun points away from the ball's line; with no mount or no muzzle to be had it
// returns true and leaves the ball as it was.
bool BattleFilm::FromMuzzle(ShipObj& so, DBall& b) {
    if (!GunAimFx || b.mount < 0) return true;
    const ShipGunsState* guns = FindGuns(so);
    const std::optional<Ray> muzzle = guns ? guns->Muzzle(b.mount) : std::nullopt;
    if (!muzzle) return true;
    // A gun of the model that points away from the ball's line is not the gun that fired it.
    if (Dot(Vec2(muzzle->direction),
            Vec2(static_cast<float>(b.dirx), static_cast<float>(b.diry))) <= 0)
        return false;
    const Vec3 m = muzzle->origin;
    b.p0 = Vec3d(m);
    // The start is held twice, in film space with z down and as a height above the sea. Both must
    // change together, or the drawn ball and the camera that follows it would part.
    b.px = m.x, b.py = m.y, b.pz = SeaZ - m.z;
    const Vec2 level(muzzle->direction.x, muzzle->direction.y);
    // A barrel pointing almost straight up or down has no useful level direction, so the ball
    // keeps its old one.
    if (Length(level) > 0.2f) {
        const Vec2 d = Normalized(level);
        b.dirx = d.x, b.diry = d.y;
    }
    if (!b.trj.empty()) {
        // The trajectory is worked out again from the new start, and the end point follows only if
        // that succeeds.
        if (b.Rebuild()) b.p1 = {b.trjEx, b.trjEy, SeaZ};
    } else if (BallBuild::ArcFromBarrel) {
        const double dh = std::hypot(b.p1.x - m.x, b.p1.y - m.y);
        // The height given is positive when the end lies above the muzzle, as z points down. Below
        // a distance of 2 the old arc stays.
        if (dh >= 2) b.arc = FlatArc(so.s.gun, dh, m.z - b.p1.z);
    }
    return true;
}

// An event due within AimLeadS wins over one just past, so guns turn to the next target early;
// otherwise the last is held for AimHoldS. The list must be sorted by time, and the pointer
// returned is good only while the list is unchanged.
const BattleFilm::AimEvent* BattleFilm::AimEventAt(const std::vector<AimEvent>& list, double t) {
    const auto next = std::ranges::lower_bound(list, t, {}, &AimEvent::t);
    if (next != list.end() && next->t - t <= AimLeadS) return &*next;
    if (next != list.begin() && t - std::prev(next)->t <= AimHoldS) return &*std::prev(next);
    return nullptr;
}

// Trains the ship's guns on the target of her current aim event. With no event, when sinking, or
// when the target is not shown, AimAll gets no point at all.
void BattleFilm::GunAim(ShipObj& so, bool sinking) {
    if (!GunAimFx) return;
    ShipGunsState* guns = FindGuns(so);
    if (!guns) return;
    const auto list = aimEv.find(so.s.id);
    const AimEvent* event =
        sinking || list == aimEv.end() ? nullptr : AimEventAt(list->second, tNow);
    so.aimAmmo = event ? event->ammo : 0;
    so.aimTarget = -1;
    if (event && event->target >= 0) {
        const ShipObj* target = ById(event->target);
        if (target && target->root && target->root->Active()) so.aimTarget = event->target;
    }
    if (so.aimTarget < 0) return guns->AimAll(std::nullopt, UpW);
    // Safe to follow without checks: aimTarget is set only after the ship and her root were found
    // above.
    const Vec3 at = ById(so.aimTarget)->root->Position();
    // Ammo 1 is aimed at its own height, AimChainH, and everything else at AimHullH.
    const float h = so.aimAmmo == 1 ? AimChainH : AimHullH;
    guns->AimAll(Vec3(at.x, at.y, SeaZ - h), UpW);
}

void BattleFilm::GunKick(ShipObj* so, int mount, double lb) {
    if (!GunKickFx || !so || mount < 0) return;
    // A 24-pounder kicks with 0.825; from about 35 pounds the force stays at 1.
    if (ShipGunsState* guns = FindGuns(*so))
        guns->Kick(mount, std::clamp(static_cast<float>(lb / 64 + 0.45), 0.0f, 1.0f));
}

void BattleFilm::LandBall(DBall& b) {
    if (Sounds) {
        // Kind 0 is a miss. A hit is at least 1, and larger values of snd pass through as they
        // are.
        const int kind = !b.hit ? 0 : b.snd > 1 ? b.snd : 1;
        // A recording that tells mast hits has the mast's own sound for them.
        const bool mast = rec->mastInfo && b.snd == 3;
        // For a mast hit the pierce flag and the ammo are left neutral, so they do not colour the
        // mast's sound.
        Sounds->ImpactEx(Vec3(b.p1), kind, mast ? false : b.pierce, PoundsOf(ById(b.shooter)),
                         mast ? 0 : b.ammo, b.thick > 0 ? b.thick : ThickUnknownCm);
    }
    const Vec3 p1(b.p1);
    if (effects) {
        ShipObj* target = b.hit ? ById(b.tgt) : nullptr;
        // With the effects, a miss ends here after its sound.
        if (!target) return;
        LandOnShip(b, *target);
        PartHit(b, p1, Vec3(b.p1 - b.p0));
        return;
    }
    const float c = BattleFx::CaliberFxV2 ? BattleFx::CalKf(b) : 1;
    const auto puff = [&](Vec3 at, Color col, float s0, float s1, float life, Vec3 vel, float a) {
        Puff(at, col, s0, s1, life, vel, a, false);
    };
    const Color dust{0.62f, 0.45f, 0.25f, 1};
    const Color flash{1, 0.8f, 0.4f, 1};
    if (!b.hit) {
        // The splash is set at a fixed depth coordinate and not at the ball's end, and its
        // negative z speed sends it upwards.
        puff({p1.x, p1.y, 9.5f}, {1, 1, 1, 0.9f}, 2 * c, 11 * c, 2.2f, {0, 0, -1.5f}, 1);
    } else if (!BattleFx::CaliberFxV2) {
        puff(p1, dust, 3, b.pierce ? 14 : 9, 1.4f, Vec3(0), 1);
        puff(p1 + Vec3(0, 0, -1.5f), {0.35f, 0.35f, 0.35f, 0.8f}, 5, b.pierce ? 20 : 13, 5,
             {0.5f, 0.2f, -0.6f}, 1);
        if (b.pierce) puff(p1, flash, 4, 10, 0.3f, Vec3(0), 1);
    } else if (b.ric) {
        // A ricochet is tested before piercing and leaves only a small, short flash.
        puff(p1, {1, 0.85f, 0.45f, 1}, c, 3.5f * c, 0.3f, Vec3(0), 0.7f);
    } else if (b.pierce) {
        puff(p1, dust, 3 * c, 15 * c, 1.4f, Vec3(0), 1);
        puff(p1 + Vec3(0, 0, -1.5f), {0.2f, 0.18f, 0.16f, 0.85f}, 5 * c, 22 * c, 5,
             {0.5f, 0.2f, -0.6f}, 1);
        puff(p1, flash, 4 * c, 11 * c, 0.3f, Vec3(0), 1);
    } else {
        // A ball that was stopped raises less dust than one that pierced, with paler smoke and no
        // flash.
        puff(p1, dust, 2 * c, 6 * c, 0.8f, Vec3(0), 0.8f);
        puff(p1 + Vec3(0, 0, -1), {0.5f, 0.45f, 0.38f, 0.5f}, 3 * c, 8 * c, 3, {0.4f, 0.2f, -0.4f},
             0.6f);
    }
}

MeshRenderer* BattleFilm::NearestPart(const ShipObj& so, Vec3 p, std::string_view key, float maxD) {
    if (!so.model) return nullptr;
    std::vector<MeshRenderer*> parts;
    PartsNamed(*so.model, key, false, parts);
    MeshRenderer* best = nullptr;
    // Starting from the limit means a part at maxD or beyond is never chosen, and null comes back
    // if none is nearer.
    float bestD2 = maxD * maxD;
    for (MeshRenderer* part : parts) {
        // Parts that are hidden or switched off are passed over, so the search finds only what can
        // be seen.
        if (part->hidden || !part->Enabled() || !part->Object().ActiveInScene()) continue;
        // Distance is to the middle of the part's bounds, so a long part struck near its end may
        // count as too far.
        const float d2 = LengthSquared(part->WorldBounds().Center() - p);
        if (d2 < bestD2) best = part, bestD2 = d2;
    }
    return best;
}

// Breaks pieces off according to the name of the part struck: a lantern is thrown, a yard or
// bowsprit sheds spars, and superstructure sheds planks. The first match ends the work. Ammo 2
// breaks nothing here.
void BattleFilm::PartHit(DBall& b, Vec3 p, Vec3 dir) {
    if (!PartBreakFx || !BattleFx::BallisticsV4 || !effects || !b.hit || b.ammo == 2 ||
        b.part.empty())
        return;
    ShipObj* target = ById(b.tgt);
    if (!target || !target->model) return;
    const std::string part = ToLower(b.part);
    const float c = BattleFx::CalKf(b);
    // A flight of almost no length has no direction to normalise, so a fixed one is used.
    const Vec3 n = LengthSquared(dir) <= 1e-6f ? Vec3(1, 0, 0) : Normalized(dir);
    const auto r = [&] { return Rand(); };

    if (Has(part, "lantern")) {
        if (MeshRenderer* lantern = NearestPart(*target, p, "lantern", 5); lantern)
            ThrowLantern(*target, *lantern, n);
        effects->Shatter(p, n, 5, c);
        return;
    }
    const bool chain = b.ammo == 1;
    if (Has(part, "yard") || Has(part, "bowsprit")) {
        for (int i = 0; i < (chain ? 2 : 1); ++i) {
            float length = 1.2f + 1.4f * r();
            // The halved length runs from 0.6 to 1.3, and for chain from 0.72 to 1.56.
            length = (chain ? length * 1.2f : length) / 2;
            const float thick = std::clamp(0.12f + 0.1f * c, 0.12f, 0.32f);
            Frag f;
            f.cube = false;
            f.at = p + Rand3(0.5f);
            f.size = {thick, length, thick};
            // Random numbers are drawn in separate statements because C++ does not fix the order
            // of calls within one expression, and the pieces would then vary between builds.
            const Vec3 jitter = Rand3(3);
            const float out = r();
            const float up = r();
            f.vel = jitter + n * (4 + 5 * out) + UpW * (1 + 3 * up);
            f.k = 0.7f;
            SpawnPiece(f);
        }
        effects->Shatter(p, n, 0, c);
        return;
    }
    if (chain) return;
    if (!std::ranges::any_of(SuperKeys, [&](const std::string& key) { return Has(part, key); }))
        return;
    // At a calibre factor of 1, a piercing ball throws 5 pieces and a stopped one 3; at 2, a
    // piercing ball's 10 are cut to 9.
    const int count =
        std::clamp(static_cast<int>(std::nearbyint(c * (b.pierce ? 5.0f : 3.0f))), 2, 9);
    for (int i = 0; i < count; ++i) {
        Frag f;
        f.pale = i % 3 == 1;
        f.hull = target;
        f.k = 0.6f;
        // Every third piece flies up and back against the ball's path; the rest go on with it,
        // slower if it did not pierce.
        if (i % 3 == 2) {
            const float up = r();
            const float back = r();
            f.vel = UpW * (3 + 4 * up) - n * (2 + 4 * back) + Rand3(3);
        } else {
            const float out = r();
            const float up = r();
            f.vel = n * (5 + 9 * out) * (b.pierce ? 1.0f : 0.6f) + UpW * (2 + 6 * up) + Rand3(4);
        }
        f.at = p + Rand3(0.4f);
        const float w = r();
        const float l1 = r();
        const float l2 = r();
        const float d = r();
        // Multiplying two random numbers makes short pieces commoner than long ones; the length
        // runs from 0.3 * c + 0.4 up to 1.2 more.
        f.size = {0.1f + 0.18f * w, 0.3f * c + 0.4f + 1.2f * l1 * l2, 0.04f + 0.05f * d};
        SpawnPiece(f);
    }
    if (Has(part, "gallery") || Has(part, "cabin") || Has(part, "stern"))
        effects->Shatter(p, n, 5, 0.7f * c);
}

}  // namespace Korvane::Battle::Director
