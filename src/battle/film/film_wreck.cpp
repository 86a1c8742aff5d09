// Where the film's damage meets the effect layer: a ball's strike marks the hull, tears the sails
// and throws pieces, and blasts, burning wreckage and sinking ships hand their fire, smoke and foam
// to the effects.
#include "battle/film/battle_film.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "render/ships/ship_visual.h"

namespace Korvane::Battle::Director {
namespace {

// The server strikes her upright, but her model heels, trims and settles under her root: the
// point of her upright frame carried by that turn of the model about its own origin.
Vec3 AsSheLies(const SceneObject& root, const SceneObject& model, Vec3 upright) {
    const Mat4d toRoot = glm::inverse(root.ToWorld()) * model.ToWorld();
    glm::dmat3 turn(toRoot);
    for (int axis = 0; axis < 3; ++axis) {
        const double length = glm::length(turn[axis]);
        if (length > 1e-9) turn[axis] /= length;
    }
    const glm::dvec3 origin(toRoot[3]);
    const glm::dvec3 local(glm::inverse(root.ToWorld()) * glm::dvec4(Vec3d(upright), 1));
    return Vec3(root.ToWorld() * glm::dvec4(origin + turn * (local - origin), 1));
}

}  // namespace

void BattleFilm::LandOnShip(DBall& b, ShipObj& target) {
    if (!effects || !target.model) return;
    const SceneObject* shown = target.visual ? target.visual->ModelRoot() : target.model.Get();
    const Vec3 at = target.root && shown ? AsSheLies(*target.root, *shown, Vec3(b.p1)) : Vec3(b.p1);
    const Vec3 dir(b.p1 - b.p0);
    effects->AddDecal(b, at, dir, target.model.Get());
    if (!b.sail && !b.pierce) return;
    if (!target.holes) target.holes = std::make_unique<BattleSailHoles>(*target.model);
    const float calK = BattleFx::CaliberFxV2 ? BattleFx::CalKf(b) : 0;
    const float slash = b.ammo == 1 && BattleFx::BallisticsV4 ? BattleFx::ChainSpanF(b) / 2 : 0;
    target.holes->Trace(at, dir, static_cast<float>(b.diam), calK, slash);
}

void BattleFilm::SpawnPiece(const Frag& f) {
    FragAssets();
    SpawnFrag(f.cube ? cubeMesh : cylMesh, woodMats[f.pale ? 1 : 0], f.at, f.size, f.vel, false,
              f.k, f.hull, false);
}

void BattleFilm::ThrowLantern(ShipObj& target, MeshRenderer& lantern, Vec3 n) {
    SceneObject* copy = FrozenCopy(lantern, nullptr);
    Hide(target, lantern);
    // A lantern that does not fly draws nothing, so what breaks next breaks as it would have.
    if (!copy || static_cast<int>(debris.size()) >= MaxDebris) return;
    const float out = Rand();
    const float up = Rand();
    const Vec3 vel = n * (6 + 6 * out) + UpW * (3 + 4 * up);
    debris.push_back({.tr = *copy, .vel = vel, .spin = Rand3(900), .k = 0.6f, .life = 9});
}

void BattleFilm::SinkAt(int kind, Vec3 pos, float strength, float clock, float seed) {
    if (effects) effects->SinkAt(kind, pos, strength, clock, seed);
}

void BattleFilm::BurnAt(Vec3 pos, Vec3 vel, float strength) {
    if (effects) effects->BurnAt(pos, vel, strength);
}

}  // namespace Korvane::Battle::Director
