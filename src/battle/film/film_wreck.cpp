// Where the film's damage meets the effect layer: a ball's strike marks the hull and tears the
// sails, and blasts, burning wreckage and sinking ships hand their fire, smoke and foam to it.
#include "battle/film/battle_film.h"

#include "engine/scene/scene_object.h"

#include <algorithm>

namespace Korvane::Battle::Director {
namespace {

// Half the span of a chain shot's two balls and their chain.
float HalfChainSpan(const DBall& b) {
    return static_cast<float>(std::clamp(7 * b.diam, 0.55, 1.5) / 2);
}

}  // namespace

void BattleFilm::LandOnShip(DBall& flown, ShipObj& target) {
    if (!effects || !target.model) return;
    // What the strike teaches of the ball goes into the film's own record of it.
    DBall* record = nullptr;
    const auto [first, last] = std::ranges::equal_range(balls, flown.t0, {}, &DBall::t0);
    for (auto it = first; it != last && !record; ++it) {
        if (it->shooter == flown.shooter && it->tgt == flown.tgt && it->mount == flown.mount &&
            it->p1 == flown.p1)
            record = &*it;
    }
    DBall& b = record ? *record : flown;
    const Vec3 at(b.p1);
    const Vec3 dir(b.p1 - b.p0);
    effects->AddDecal(b, at, dir, target.model.Get());
    if (!b.sail && !b.pierce) return;
    if (!target.holes) target.holes = std::make_unique<BattleSailHoles>(*target.model);
    const float calK = BattleFx::CaliberFxV2 ? BattleFx::CalKf(b) : 0;
    const float slash = b.ammo == 1 && BattleFx::BallisticsV4 ? HalfChainSpan(b) : 0;
    target.holes->Trace(at, dir, static_cast<float>(b.diam), calK, slash);
}

// The effect layer draws the fire and smoke of the damage. Until its blasts, fires and sinking
// smoke are joined to these, the film draws what it draws without that layer: a blast's two puffs
// (BlastFire, film_blast.cpp), and no fire on burning wreckage and no smoke, foam or whirl over a
// sinking ship.
void BattleFilm::SinkAt(int /*kind*/, Vec3 /*pos*/, float /*strength*/, float /*clock*/,
                        float /*seed*/) {}

void BattleFilm::BurnAt(Vec3 /*pos*/, Vec3 /*vel*/, float /*strength*/) {}

}  // namespace Korvane::Battle::Director
