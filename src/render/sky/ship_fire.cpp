/*
 * Keeps three flames and one wide glow on a struck ship. The constructor fixes their places in the
 * model's frame, and Draw turns them into world points again on each call, so the fire moves with
 * the ship. Age runs on the unscaled clock. Draw uses the model without testing its handle, so
 * Burning must have returned true first.
 */
#include "render/sky/ship_fire.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "render/sky/storm_cells.h"

namespace Korvane::Thunder {
namespace {

constexpr float CatchSec = 0.3f;

Vec3 SeatOfFire(const ShownShip& ship, std::uint32_t hash) {
    const std::optional<ShownShips::Anchors> anchors = ShownShips::AnchorsOf(ship);
    if (!anchors) return Vec3(0);
    if (const std::optional<Vec3>& gangway = anchors->gang) {
        return {(U(hash, 11) - 0.5f) * gangway->x, gangway->y + (U(hash, 12) - 0.5f) * 4,
                gangway->z + 0.9f};
    }
    return anchors->bin ? *anchors->bin + Vec3(0, 0, 0.6f) : anchors->kMid + Vec3(0, 2, 0.8f);
}

}  // namespace

ShipFire::ShipFire(const ShownShip& ship, std::uint32_t hash)
    : model(ship.model), start(Time::UnscaledNow()) {
    const Vec3 base = SeatOfFire(ship, hash);
    for (int i = 0; i < Count(flames); ++i) {
        // The index is the third component, so the flames stand 0, 0.3 and 0.6 below the base
        // height. The first is the highest, and Draw centres the wide glow on it.
        flames[i] = base + Vec3(U(hash, 20 + i) - 0.5f, U(hash, 30 + i) - 0.5f, i) *
                               Vec3(1.4f, 1.6f, -0.3f);
    }
}

float ShipFire::Age() const {
    return static_cast<float>(Time::UnscaledNow() - start);
}

bool ShipFire::Burning() const {
    return model && model->ActiveInScene() && Age() <= FireSec;
}

void ShipFire::Draw(NightLights::GlowBatch& glows) const {
    // The fire is at half strength 0.15 s after the strike, then full until its last FireFadeSec.
    // The floor of 0.1 keeps a fade time of zero from dividing by zero.
    const float strength =
        Clamp01(Age() / CatchSec) * Clamp01((FireSec - Age()) / Max(FireFadeSec, 0.1f));
    const float scale = model->WorldScale().y;
    for (float rank = 0; const Vec3& flame : flames) {
        glows.Add({.p = model->PointToWorld(flame),
                   .c = {1, 0.55f + 0.12f * rank, 0.18f, 1.3f * strength},
                   .r = 0.8f * scale,
                   .px = 1.5f,
                   .ph = 0.1f + 0.31f * rank,
                   .fl = 0.9f});
        ++rank;
    }
    glows.Add({.p = model->PointToWorld(flames[0]),
               .c = {1, 0.5f, 0.15f, 0.35f * strength},
               .r = 2.8f * scale,
               .px = 2.5f,
               .ph = 0.77f,
               .fl = 0.6f});
}

}  // namespace Korvane::Thunder
