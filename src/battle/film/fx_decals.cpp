// Marks that balls leave on the hulls: a dark-cored hole where one pierced, a light scuff where it
// glanced off or stuck, holes along its path through the ship, and pocks for grape. A ray along
// the ball's flight finds them on the model's own meshes; they stay on the model, and so heel and
// sink with her. A ship's marks are merged into one mesh, drawn at once.
#include "battle/film/battle_fx.h"

#include "core/maths.h"
#include "core/text.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

constexpr float BackOff = 10;  // the ray starts this far before the end point
// Measured from the start of the ray, not from the end point: with BackOff at 10 it looks 45 past
// the point where the flight ended.
constexpr float Reach = 55;
// After an inner mark a second ray starts this far beyond it, clear of the surface just marked,
// and looks ProbeReach ahead to tell whether the ball has left the ship.
constexpr float ProbeFrom = 0.4f;
constexpr float ProbeReach = 8;
constexpr float SameSurface = 0.7f;  // surfaces nearer than this along the path get one mark
// Used when the ball's srvPath is negative. The entry mark does not count towards it.
constexpr int DefaultInnerMarks = 6;
constexpr float Lift = 0.05f;        // a mark stands off its surface
constexpr float CoreAhead = 0.015f;  // and a hole's core stands off its ring

// Parts of the hull's outer shell, and of the ship that a ball can mark. Between her castles the
// side above the deck is the bulwark: without it a ball there would pass on to her deck.
constexpr std::string_view MarkedParts[] = {"hull",       "gunport",   "quarterdeck", "poop",
                                            "forecastle", "stern_cap", "deck",        "bulwark"};

// The values index HoleBatch::t, and Flush writes the sub-meshes in that order. BatchOf must list
// its materials in the same order, or marks take each other's colour.
enum Sub { Ring, Scuff, Core, Pock };

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// Takes the first of the three shaders that can be found. Null when there is none, and Decal
// passes that null on.
MaterialPtr DecalShaderMaterial() {
    for (const char* name : {"Game/BattleDecal", "Game/BattleFlat", "Engine/Unlit"}) {
        if (Shader::Find(name)) return Material::Create(name);
    }
    return nullptr;
}

// A material of that colour, drawn `off` steps nearer the eye than the surface under it.
MaterialPtr Decal(Color colour, float off) {
    MaterialPtr material = DecalShaderMaterial();
    if (!material) return nullptr;
    material->SetColor(colour);
    // These two properties are set on the decal shader alone; with either fallback the offset
    // comes from the depth state below.
    if (material->GetShader().Name() == "Game/BattleDecal") {
        material->Set("_OffF", off);
        material->Set("_OffU", off);
    }
    material->state.depthOffsetSlope = off;
    material->state.depthOffsetSteps = off;
    return material;
}

// Builds a flat fan in the xy plane, facing +z when the angles increase. The centre is added last,
// so its index equals `corners`, and the modulo joins the last corner to the first.
MeshPtr Fan(int corners, const std::function<float(int)>& radius, std::string name,
            const std::function<float(int)>& angle) {
    MeshData data;
    for (int i = 0; i < corners; ++i) {
        const float a = angle(i);
        data.positions.push_back({std::cos(a) * radius(i), std::sin(a) * radius(i), 0});
    }
    data.positions.push_back(Vec3(0));
    for (int i = 0; i < corners; ++i)
        data.AddTriangle(corners, i, (i + 1) % corners);
    return Mesh::Create(std::move(data), std::move(name));
}

// The outline of a breach, ragged in its own way for each k.
MeshPtr JaggedDisc(int k) {
    constexpr int Corners = 22;
    return Fan(
        Corners,
        [k](int i) {
            const double c = BattleFx::Hr(3.1 * k + 1.7, i);
            // Every third corner gets an extra spike. With both draws at 0.5 such a corner lies at
            // 0.62 + 0.15 + 0.225 = 0.995, and its neighbours at 0.77.
            const double d = i % 3 == 0 ? BattleFx::Hr(5.3 * k + 2.9, i) * 0.45 : 0;
            return static_cast<float>(0.62 + 0.3 * c + d);
        },
        "breach" + std::to_string(k),
        [k](int i) {
            const double e = BattleFx::Hr(7.7 * k, i);
            // While Hr stays within 0 to 1, a corner shifts by at most 0.175 of a step either way,
            // so the corners keep their order and the outline cannot cross itself.
            return static_cast<float>(TwoPiDouble * (i + 0.35 * (e - 0.5)) / Corners);
        });
}

// True for `top` itself as well as for anything under it; a null object gives false.
bool Below(const SceneObject* object, const SceneObject* top) {
    for (; object; object = object->Parent()) {
        if (object == top) return true;
    }
    return false;
}

// Every collider of the carrier that the ray meets, nearest first.
std::vector<Physics::ColliderHit> HitsOn(const SceneObject& carrier, Vec3 from, Vec3 dir,
                                         float reach) {
    std::vector<Physics::ColliderHit> hits = Physics::RayCastAll({from, dir}, reach);
    // The ray also meets other ships and loose objects, which are dropped here. Erasing keeps the
    // order of the rest, so callers may take the first hit as the nearest.
    std::erase_if(hits, [&](const Physics::ColliderHit& h) {
        return !Below(&h.collider->Object(), &carrier);
    });
    return hits;
}

// Turns the normal against the ball's travel, so that a mark is lifted towards the side the ball
// came from, even where the ray meets the back of a face.
Vec3 Facing(Vec3 normal, Vec3 dir) {
    return Dot(normal, dir) > 0 ? -normal : normal;
}

Vec3 UnitOrZero(Vec3 v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vec3(0);
}

}  // namespace

// Must run before the first mark, since Place and BatchOf use these materials and meshes. The core
// has a stronger offset than the ring, so that it wins where the two overlap.
void BattleFx::MakeDecalAssets() {
    mRing = Decal(Rgb(154, 116, 72), -2);
    mScuff = Decal(Rgb(182, 148, 98), -2);
    mCore = Decal(Rgb(18, 10, 6), -4);
    mPock = Decal(Rgb(214, 186, 134), -3);
    discMesh = Fan(
        16, [](int) { return 1.0f; }, "disc",
        [](int j) { return static_cast<float>(TwoPiDouble * j / 16); });
    for (int k = 0; k < 4; ++k)
        jagMesh[k] = JaggedDisc(k);
}

bool BattleFx::IsSailCollider(const MeshCollider& c) {
    const std::string name = ToLower(c.Object().name);
    return name.find("sail") != std::string::npos || name.find("lateen") != std::string::npos;
}

// Rays find only what has a collider, so this must come before HitsOn. Each carrier is walked
// once; one without children is not recorded, and so is tried again at the next hit.
void BattleFx::EnsureColliders(SceneObject* carrier) {
    if (!carrier || collided.contains(carrier) || carrier->Children().empty()) return;
    collided.insert(carrier);
    carrier->Walk([](SceneObject& object) {
        // An object that is inactive during this one walk gets no collider later, because the
        // carrier is already in `collided`.
        if (!object.ActiveInScene() || object.Get<MeshCollider>()) return;
        const MeshRenderer* shown = object.Get<MeshRenderer>();
        if (!shown || !shown->mesh) return;
        const std::string name = ToLower(object.name);
        // Names match by substring in lower case: "MainMast" gets a collider as a mast, while
        // "mast_sail" does not.
        const bool mast =
            name.find("mast") != std::string::npos && name.find("sail") == std::string::npos;
        const bool marked = std::ranges::any_of(MarkedParts, [&](std::string_view part) {
            return name.find(part) != std::string::npos;
        });
        if (mast || marked) object.Add<MeshCollider>(shown->mesh);
    });
}

void BattleFx::AddDecal(DBall& b, Vec3 hitPt, Vec3 dir, SceneObject* carrier) {
    Drawn("AddDecal");
    // The test for children also guards the front() below, which needs at least one.
    if (!b.hit || b.sail || !carrier || carrier->Children().empty()) return;
    // Grape leaves no holes under BallisticsV4: it makes pocks when marks are batched, and nothing
    // otherwise.
    if (b.ammo == 2 && BallisticsV4) {
        if (BatchDecalsV5) AddPocks(b, hitPt, dir, carrier);
        return;
    }
    EnsureColliders(carrier);
    dir = UnitOrZero(dir);
    SceneObject& model = *carrier->Children().front();
    // Starting short of the end point lets the ray catch a plank that lies slightly before it. A
    // surface exactly at hitPt reads as distance 10.
    const auto hits = HitsOn(*carrier, hitPt - BackOff * dir, dir, Reach);
    if (hits.empty()) return;

    const Vec3 n = Facing(hits[0].hit.normal, dir);
    b.hasHn = true;
    // The film measures height upwards as SeaZ - z, so the normal's z changes sign when it is
    // stored on the ball.
    b.hnx = n.x, b.hny = n.y, b.hnz = -n.z;
    // Without an entry mark, depth inside the ship is counted from the end point itself, which
    // lies BackOff along the ray.
    float f = BackOff;
    if (b.skin) {
        f = hits[0].hit.distance;
        Place(b, hits[0].hit.point, hits[0].hit.normal, dir, model, b.pierce);
    }
    if (!b.pierce) return;

    // Mean speed over the flight, used to time the inner holes: 300 in 1.5 s gives 200, so a hole
    // 6 beyond the entry opens 0.03 s after it. The floors keep the division sound for very short
    // flights.
    const double speed = std::max(1.0, b.dist / std::max(b.tf, 0.1));
    // A srvPath of 0 means no inner holes at all.
    const int limit = b.srvPath < 0 ? DefaultInnerMarks : b.srvPath;
    float g = f;
    int marked = 0;
    for (const Physics::ColliderHit& h : hits) {
        if (marked >= limit) break;
        const float d = h.hit.distance;
        // Skips the second face of a plank and anything else close behind the last mark. With the
        // entry at 10, a hit at 10.5 is skipped, 11 is marked, 11.5 is skipped and 12 is marked.
        if (d < f + SameSurface || d < g + SameSurface) continue;
        Place(b, h.hit.point, h.hit.normal, dir, model, true);
        ++marked;
        const auto beyond = HitsOn(*carrier, h.hit.point + ProbeFrom * dir, dir, ProbeReach);
        // Sails do not count as ship here, and an empty list also makes this hole the exit.
        const bool exit = std::ranges::none_of(
            beyond, [](const Physics::ColliderHit& o) { return !IsSailCollider(*o.collider); });
        // Stored in film coordinates with the delay after entry. It is recorded even if Place drew
        // nothing because the ship's batch was full.
        b.extra.push_back({h.hit.point.x, h.hit.point.y, SeaZ - h.hit.point.z, (d - f) / speed,
                           dir.x, dir.y, exit ? 1.0 : 0.0});
        g = d;
    }
}

// Takes the raw normal and turns it itself. `d` sizes the core and `e` the whole mark: with CalK
// at 1 a hole has d = 0.201 and e = 0.482, a scuff e = 0.232, or 0.154 after a ricochet.
void BattleFx::Place(const DBall& b, Vec3 point, Vec3 normal, Vec3 dir, SceneObject& model,
                     bool pierce) {
    const Vec3 n = Facing(normal, dir);
    float d, e;
    if (CaliberFxV2) {
        const double c = 0.103 * CalK(b);
        d = static_cast<float>(1.95 * c);
        e = pierce ? 2.4f * d : static_cast<float>(3 * c * (b.ric ? 0.5 : 0.75));
    } else {
        d = static_cast<float>(1.95 * b.diam);
        e = pierce ? 2.2f * d : static_cast<float>(2.7 * b.diam);
    }

    Quat rotation = FromToRotation({0, 0, 1}, n);
    float r = 1;
    const MeshPtr* mark = &discMesh;
    const MeshPtr* core = &discMesh;
    if (BallisticsV4) {
        const Vec3 dn = UnitOrZero(dir);
        const float o = Dot(n, dn);
        // A slanting hit stretches the mark along its path: at 60 degrees from the normal the
        // cosine is 0.5 and the mark is twice as long as wide. The floor of 0.35 limits this to
        // about 2.9 times.
        r = std::clamp(std::abs(o), 0.35f, 1.0f);
        const Vec3 tangent = dn - o * n;
        // A ball striking square on has almost no tangent to align with, so it keeps the plain
        // rotation.
        if (LengthSquared(tangent) > 1e-4f) rotation = LookRotation(n, Normalized(tangent));
        const int u = static_cast<int>(4 * Hr(b.t0 * 3.7, b.tgt));
        mark = &jagMesh[u % 4];
        // The core takes the next outline, so that its edge does not repeat the ring's; after the
        // fourth comes the first.
        core = &jagMesh[(u + 1) % 4];
    }
    const Vec3 scale(e, e / r, e);
    const Vec3 at = point + Lift * n;
    // Divided by the scale because the core sits in the ring's scaled space: multiplied by `e`
    // again, it stands CoreAhead off in world units.
    const float coreZ = CoreAhead / std::max(e, 0.01f);

    if (BatchDecalsV5) {
        HoleBatch& batch = BatchOf(model);
        if (batch.holes >= MaxHolesPerShip) return;
        ++Decals;
        const Mat4 m =
            Compose(model.PointToLocal(at), glm::inverse(model.Rotation()) * rotation, scale);
        AddMesh(batch, *mark, m, pierce ? Ring : Scuff);
        if (pierce)
            AddMesh(batch, *core, m * Compose({0, 0, coreZ}, Quat(1, 0, 0, 0), Vec3(d / e)), Core);
        ++batch.holes;
        Flush(batch);
        return;
    }
    ++Decals;
    SceneObject& hole = SceneObject::Create("hole");
    hole.SetPosition(at);
    hole.SetRotation(rotation);
    hole.SetLocalScale(scale);
    // The pose above is in world space, so parenting must keep it.
    hole.SetParent(&model, Keep::WorldPose);
    hole.Add<MeshRenderer>(*mark, pierce ? mRing : mScuff);
    if (pierce) {
        SceneObject& inner = SceneObject::Create("core", &hole);
        inner.SetLocalPosition({0, 0, coreZ});
        inner.SetLocalScale(d / e);
        inner.Add<MeshRenderer>(*core, mCore);
    }
}

void BattleFx::AddPocks(DBall& b, Vec3 hitPt, Vec3 dir, SceneObject* carrier) {
    if (!b.skin) return;
    EnsureColliders(carrier);
    dir = UnitOrZero(dir);
    SceneObject& model = *carrier->Children().front();
    const auto hits = HitsOn(*carrier, hitPt - BackOff * dir, dir, Reach);
    // Grape passes through sails here: the first surface that is not a sail takes the pocks.
    const auto surface = std::ranges::find_if(
        hits, [](const Physics::ColliderHit& h) { return !IsSailCollider(*h.collider); });
    if (surface == hits.end()) return;
    HoleBatch& batch = BatchOf(model);
    if (batch.holes >= MaxMarksPerShip) return;

    const Vec3 n = Facing(surface->hit.normal, dir);
    Vec3 t1 = Cross(n, SkyDirection);
    // On a surface facing straight up or down the first cross product vanishes, so another axis is
    // used.
    if (LengthSquared(t1) < 1e-4f) t1 = Cross(n, Vec3(1, 0, 0));
    t1 = UnitOrZero(t1);
    const Vec3 t2 = UnitOrZero(Cross(n, t1));
    if (!pockMesh) {
        pockMesh = Fan(
            8, [](int) { return 1.0f; }, "pock",
            [](int k) { return static_cast<float>(TwoPiDouble * k / 8); });
    }
    const Quat facing = glm::inverse(model.Rotation()) * FromToRotation({0, 0, 1}, n);
    // With Hr from 0 up to 1 this gives 2 to 4 pocks; a draw of 0.5 gives 3.
    const int count = static_cast<int>(3 * Hr(b.t0 * 3.1, b.tgt)) + 2;
    const double seed = b.t0 * 1.7 + b.tgt;
    for (int i = 0; i < count; ++i) {
        const double angle = TwoPiDouble * Hr(seed, 7 * i + 1);
        // The square root spreads the pocks evenly over the disc instead of crowding them at the
        // centre.
        const double radius = 0.55 * std::sqrt(Hr(seed, 7 * i + 2));
        const float size = static_cast<float>(0.03 + 0.05 * Hr(seed, 7 * i + 3));
        const Vec3 centre = surface->hit.point + Lift * n +
                            static_cast<float>(radius) * (static_cast<float>(std::cos(angle)) * t1 +
                                                          static_cast<float>(std::sin(angle)) * t2);
        AddMesh(batch, pockMesh, Compose(model.PointToLocal(centre), facing, Vec3(size)), Pock);
        // Each pock counts towards the batch, but the limit is tested once above, so a group that
        // has begun is finished.
        ++batch.holes;
    }
    ++Decals;
    Flush(batch);
}

// Makes a new batch if the model has none or its scene object is gone; the old geometry is then
// dropped with the old entry.
HoleBatch& BattleFx::BatchOf(SceneObject& model) {
    const auto found = batches.find(&model);
    if (found != batches.end() && found->second.go) return found->second;
    HoleBatch batch;
    SceneObject& object = SceneObject::Create("holes", &model);
    batch.mesh = Mesh::Create({}, "holes");
    MeshRenderer& shown = object.Add<MeshRenderer>(batch.mesh, mRing);
    shown.laterMaterials = {mScuff, mCore, mPock};
    batch.go = object;
    return batches[&model] = std::move(batch);
}

// Draws a primer with each decal material, so that a ship's first mark is not their first use.
// MakeDecalAssets must have run.
void BattleFx::PrimeShaders() const {
    for (const MaterialPtr& material : {mRing, mScuff, mCore, mPock})
        DrawMesh(Primitives::Primer(), material, Mat4d(1));
}

// Template geometry is read once per mesh and kept by pointer, so later edits to a template are
// not picked up. Indices shift by the vertices already present: after one 22-corner breach, the
// next starts at 23.
void BattleFx::AddMesh(HoleBatch& hb, const MeshPtr& src, const Mat4& m, int sub) {
    const Mesh* key = src.get();
    if (!tmplV.contains(key)) {
        tmplV[key] = src->Data().positions;
        tmplT[key] = src->Data().indices;
    }
    const auto first = static_cast<uint32_t>(hb.v.size());
    for (const Vec3& p : tmplV[key])
        hb.v.push_back(TransformPoint(m, p));
    for (const uint32_t i : tmplT[key])
        hb.t[sub].push_back(first + i);
}

// Rewrites the whole mesh from the lists, so callers add all parts of a mark first. An empty list
// still gets its sub-mesh, which keeps the later ones aligned with their materials.
void BattleFx::Flush(HoleBatch& hb) {
    MeshData& data = hb.mesh->Edit();
    data.Clear();
    data.positions = hb.v;
    for (const std::vector<uint32_t>& list : hb.t) {
        const auto start = static_cast<uint32_t>(data.indices.size());
        data.indices.insert(data.indices.end(), list.begin(), list.end());
        data.subMeshes.push_back({start, static_cast<uint32_t>(list.size())});
    }
}

}  // namespace Korvane::Battle::Director
