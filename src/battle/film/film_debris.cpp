// The pieces that damage throws about in the battle film: copies of a ship's parts and simple
// wooden fragments fly with spin and drag, fall back aboard or into the sea, and there drift, bob,
// burn and sink as wreckage.
#include "battle/film/battle_film.h"

#include "core/log.h"
#include "core/text.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene_object.h"
#include "render/ships/ship_paint.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// World z grows downwards, so gravity is positive, a negative vertical speed climbs, and a larger
// z is a lower place.
constexpr float Gravity = 9.81f;
// Drag is a rate per second applied as exp(-rate * dt), which makes the slowing independent of the
// frame rate: 0.08 leaves about 92% of the sideways speed after one second.
constexpr float FlyDrag = 0.08f;
constexpr float FloatDrag = 0.05f;
constexpr float FloatZ = 9.94f;  // 6 cm above the sea
constexpr float SplashZ = 9.5f;
constexpr float AboardZ = 7.6f;  // lower than this over her deck, a piece has fallen aboard
constexpr float SinkingLastS = 4;
constexpr float FragLifeS = 9;
constexpr int MagazinePieces = 27;
constexpr int WreckPieces = 15;

constexpr Color Wood[] = {{0.5f, 0.33f, 0.18f, 1},
                          {0.68f, 0.5f, 0.3f, 1},
                          {0.3f, 0.2f, 0.12f, 1},
                          {0.12f, 0.09f, 0.07f, 1}};
// The order must follow Wood, since these values index woodMats, which FragAssets fills from Wood
// row by row.
enum WoodKind { Light, Pale, Dark, Charred };

// Keys must be lower case, because NameHas lowers the node's name but not the key before
// comparing.
constexpr std::string_view DeckKeys[] = {"cargo_hatch", "capstan",     "ship_boat", "helm_wheel",
                                         "bridge_rail", "stairs_fore", "stairs_aft"};

const Color Splash{1, 1, 1, 0.9f};

Vec2 Horizontal(Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

// Draws come from one running sequence, so adding, removing or reordering a draw changes what
// later calls get.
float BattleFilm::Rand() {
    return rnd.NextFloat();
}

Vec3 BattleFilm::Rand3(float s) {
    // Named one by one because C++ leaves the order of evaluating constructor arguments open,
    // which would let the axes swap their values.
    const float a = Rand(), b = Rand(), c = Rand();
    return Vec3(a - 0.5f, b - 0.5f, c - 0.5f) * s;
}

// Gives a unit direction away from the centre. An offset under 10 cm has no useful direction, so a
// random one replaces it; if that too is almost zero the result is the zero vector, and callers
// must accept no sideways push.
Vec2 BattleFilm::Outward(Vec2 offset) {
    if (LengthSquared(offset) < 0.01f) {
        const float x = Rand(), y = Rand();
        offset = {x - 0.5f, y - 0.5f};
    }
    return Length(offset) > 1e-5f ? Normalized(offset) : Vec2(0);
}

std::vector<Handle<MeshRenderer>>& BattleFilm::Rends(ShipObj& so) {
    // Found once her look has built her model, and again if it builds a new one.
    const bool stale = so.rendsFound && (so.rends.empty() || !so.rends.front());
    if ((!so.rendsFound || stale) && so.model) {
        so.rends.clear();
        for (MeshRenderer* r : so.model->AllInTree<MeshRenderer>())
            so.rends.emplace_back(*r);
        // An empty search leaves the flag unset, so the next call looks again instead of keeping
        // an empty list.
        so.rendsFound = !so.rends.empty();
    }
    return so.rends;
}

// Climbs from the node through its parents, so a part also matches by the name of a group it sits
// in. The walk ends before `stop`, whose own name is not tested.
bool BattleFilm::NameHas(const SceneObject* node, const SceneObject* stop,
                         std::span<const std::string_view> keys) {
    for (; node && node != stop; node = node->Parent()) {
        const std::string name = ToLower(node->name);
        for (const std::string_view key : keys) {
            if (name.find(key) != std::string::npos) return true;
        }
    }
    return false;
}

// Listing the part matters as much as hiding it: Shown and KeepHidden both go by this list. The
// search keeps a part from being entered twice.
void BattleFilm::Hide(ShipObj& so, MeshRenderer& r) {
    r.hidden = true;
    if (std::ranges::find(so.hidden, &r, &Handle<MeshRenderer>::Get) == so.hidden.end())
        so.hidden.emplace_back(r);
}

// The ship's body hides and shows her parts as her detail changes, which must not bring back
// what the film took away.
bool BattleFilm::Shown(const ShipObj& so, const MeshRenderer& r) const {
    return r.Enabled() && r.Object().ActiveInScene() &&
           std::ranges::find(so.hidden, &r, &Handle<MeshRenderer>::Get) == so.hidden.end();
}

void BattleFilm::KeepHidden(ShipObj& so) {
    for (const Handle<MeshRenderer>& r : so.hidden) {
        if (r) r->hidden = true;
    }
}

SceneObject* BattleFilm::FrozenCopy(const MeshRenderer& r, SceneObject* parent) {
    if (!r.mesh) return nullptr;
    SceneObject& copy = SceneObject::Create(r.Object().name + " (down)");
    // A copy without a parent is recorded in `made`; one with a parent hangs in that parent's tree
    // instead.
    if (!parent) made.emplace_back(copy);
    copy.SetPosition(r.Object().Position());
    copy.SetRotation(r.Object().Rotation());
    copy.SetLocalScale(r.Object().WorldScale());
    // Parenting comes after the pose is set in world terms, and keeps it, so the copy stays
    // exactly where the part was.
    if (parent) copy.SetParent(parent, Keep::WorldPose);
    // As the part is, not as the camera's nearness had faded it: the copy is no part of the
    // ship, and nothing would give it back its own look.
    MeshRenderer& shown = copy.Add<MeshRenderer>(r.mesh, ShipPaint::OpaqueOf(r.material));
    shown.laterMaterials = r.laterMaterials;
    for (MaterialPtr& material : shown.laterMaterials)
        material = ShipPaint::OpaqueOf(material);
    shown.overrides = r.overrides;
    // Must follow the copying of the overrides, or the part's faded alpha would replace this one.
    shown.overrides.Set("_Alpha", 1.0f);
    return &copy;
}

void BattleFilm::FragAssets() {
    if (cubeMesh) return;
    cubeMesh = Primitives::Cube();
    cylMesh = Primitives::Cylinder();
    for (int i = 0; i < 4; ++i)
        woodMats[i] = Flat(Wood[i]);
}

// Returns null, creating nothing, when the debris list is full or the mesh is missing. Otherwise
// the piece is entered in `debris` and UpdateDebris moves it from then on. Only a piece given
// `inHull` can end by falling aboard that ship.
SceneObject* BattleFilm::SpawnFrag(const MeshPtr& mesh, const MaterialPtr& material, Vec3 pos,
                                   Vec3 scale, Vec3 vel, bool burn, float k, ShipObj* inHull,
                                   bool floaty) {
    if (static_cast<int>(debris.size()) >= MaxDebris || !mesh) return nullptr;
    SceneObject& piece = SceneObject::Create("fragment");
    made.emplace_back(piece);
    piece.SetPosition(pos);
    const float x = 360 * Rand(), y = 360 * Rand(), z = 360 * Rand();
    piece.SetRotation(Euler(x, y, z));
    piece.SetLocalScale(scale);
    piece.Add<MeshRenderer>(mesh, material);
    DebrisSt d{.tr = piece,
               .vel = vel,
               .burn = burn,
               .floaty = floaty,
               .k = k,
               .life = FragLifeS,
               .inHull = inHull};
    // Two statements, so that the axes are drawn before the rate on every compiler.
    const Vec3 axes = Rand3(1);
    d.spin = axes * (540 + 720 * Rand());
    debris.push_back(std::move(d));
    return &piece;
}

bool BattleFilm::InHull(ShipObj& so, Vec3 pos) {
    if (!so.root) return false;
    Extent(so);
    const Vec3 local = so.root->PointToLocal(pos);
    const float x = local.x / (so.halfB + 0.3f);
    const float y = (local.y - so.cyL) / (so.halfL + 0.3f);
    return x * x + y * y < 1;
}

void BattleFilm::UpdateDebris() {
    const float dt = SimDt();
    const float f = std::exp(-FlyDrag * dt);
    // Runs backwards so that erasing an entry shifts only those already handled. After drop() the
    // reference `d` no longer names this piece and must not be used.
    for (size_t i = debris.size(); i-- > 0;) {
        DebrisSt& d = debris[i];
        const auto drop = [&] { debris.erase(debris.begin() + static_cast<std::ptrdiff_t>(i)); };
        if (!d.tr) {
            drop();
            continue;
        }
        d.t += dt;
        d.vel.x *= f;
        d.vel.y *= f;
        d.vel.z = f * (d.vel.z + Gravity * dt);
        SceneObject& node = *d.tr;
        const Vec3 at = node.Position() + d.vel * dt;
        node.SetPosition(at);
        node.SetLocalRotation(node.LocalRotation() *
                              Euler(d.spin.x * dt, d.spin.y * dt, d.spin.z * dt));
        if (d.burn && effects) BurnAt(at, d.vel, d.k);

        const bool falling = d.vel.z > 0;
        // Only falling pieces count, or those thrown up from the deck would vanish as they start.
        // This comes before the sea test, so a piece landing aboard makes no splash.
        if (d.inHull && falling && at.z > AboardZ && InHull(*d.inHull, at)) {
            node.Destroy();
            drop();
            continue;
        }
        const bool wet = at.z >= SeaZ && falling;
        if (!wet && d.t <= d.life) continue;
        Puff({at.x, at.y, SplashZ}, Splash, 2, 9, 2, {0, 0, -1.5f}, 1, false);
        // Passes the object on to the floats with 4% of its sideways speed: 5 m/s becomes a drift
        // of 0.2 m/s. Only the debris entry is then dropped, not the object.
        if (wet && FloatDebris && d.floaty && static_cast<int>(floats.size()) < MaxFloat) {
            AddFloat(&node, at, d.burn, 0.04f * Horizontal(d.vel));
        } else {
            node.Destroy();
        }
        drop();
    }
}

// Replaces the tumbling pose with a nearly flat one, tilted by a few degrees. It does not check
// MaxFloat, so callers must do so first.
void BattleFilm::AddFloat(SceneObject* node, Vec3 pos, bool burn, Vec2 drift) {
    if (!node) return;
    FloatSt f{.tr = *node};
    f.life = FloatLifeS * (0.8f + 0.5f * Rand());
    f.yaw = 360 * Rand();
    f.yawRate = 14 * (Rand() - 0.5f);
    f.phase = 6.28f * Rand();
    f.tiltX = 8 * (Rand() - 0.5f);
    f.tiltY = 8 * (Rand() - 0.5f);
    f.burn = burn && Rand() < 0.5f;
    // The scale at entry is kept because sinking shrinks the piece from it each frame; shrinking
    // the current scale would compound.
    f.scale0 = node->LocalScale();
    const float jx = Rand(), jy = Rand();
    f.drift = drift + 0.25f * Vec2(jx - 0.5f, jy - 0.5f);
    node->SetPosition({pos.x, pos.y, FloatZ});
    node->SetRotation(Euler(f.tiltX, f.tiltY, f.yaw));
    floats.push_back(f);
}

void BattleFilm::UpdateFloats() {
    const float dt = SimDt();
    const float f = std::exp(-FloatDrag * dt);
    for (size_t i = floats.size(); i-- > 0;) {
        FloatSt& p = floats[i];
        p.t += dt;
        if (!p.tr || p.t >= p.life) {
            if (p.tr) p.tr->Destroy();
            floats.erase(floats.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        p.yaw += p.yawRate * dt;
        p.drift *= f;
        SceneObject& node = *p.tr;
        const Vec3 at = node.Position();
        // Sinking progress over the last four seconds: with a life of 60 s it starts at 56 s. By
        // the end the piece has gone down 0.9 m and shrunk to half its size.
        const float s =
            static_cast<float>(Smooth01((p.t - (p.life - SinkingLastS)) / SinkingLastS));
        // Height is worked out afresh from FloatZ each frame, so the bobbing cannot add up to a
        // slow climb or descent, while x and y do accumulate the drift.
        const float z = FloatZ + 0.07f * std::sin(p.phase + 1.5f * p.t) + 0.9f * s;
        node.SetPosition({at.x + p.drift.x * dt, at.y + p.drift.y * dt, z});
        node.SetRotation(Euler(p.tiltX + 6 * std::sin(p.phase + 1.1f * p.t),
                               p.tiltY + 5 * std::sin(1.7f * p.phase + 0.9f * p.t), p.yaw));
        node.SetLocalScale(p.scale0 * (1 - 0.5f * s));
        // The fire dies down evenly over seven seconds: 0.45 at first, 0.225 at 3.5 s.
        if (p.burn && p.t < 7 && effects)
            BurnAt({at.x, at.y, SplashZ}, Vec3(0), 0.45f * (1 - p.t / 7));
    }
}

void BattleFilm::ScatterFlotsam(ShipObj& so, Vec3 c, bool mag) {
    if (!FloatDebris || !so.root) return;
    FragAssets();
    Extent(so);
    // The root's Up axis points to her bow, not to the sky. Both axes are flattened so that her
    // heel and trim do not tilt the spread.
    const Vec3 bow = Normalized(Vec3(Horizontal(so.root->Up()), 0));
    const Vec3 starboard = Normalized(Vec3(Horizontal(so.root->Right()), 0));
    const Vec3 root = so.root->Position();
    const int n = mag ? MagazinePieces : WreckPieces;
    // Planks come first and barrels make up the rest: 22 and 5 of 27, or 12 and 3 of 15. If the
    // float limit is reached, the barrels are the first to be left out.
    const int planks = mag ? 22 : 12;
    for (int i = 0; i < n && static_cast<int>(floats.size()) < MaxFloat; ++i) {
        const float along = 2 * so.halfL * (Rand() - 0.5f);
        const float across = 2.4f * so.halfB * (Rand() - 0.5f);
        const Vec3 at = c + along * bow + across * starboard;
        const Vec2 out = Outward(Horizontal(at - root));

        const bool plank = i < planks;
        SceneObject& piece = SceneObject::Create(plank ? "flotsam plank" : "flotsam barrel");
        made.emplace_back(piece);
        bool burn = false;
        if (plank) {
            const float w = Rand(), l = Rand(), h = Rand();
            piece.SetLocalScale({0.14f + 0.14f * w, 1.4f + 2.6f * l, 0.05f + 0.04f * h});
            // The kinds repeat every six planks: charred, dark, light, charred, light, dark.
            const int kind = i % 3 == 0 ? Charred : i % 2 == 0 ? Light : Dark;
            piece.Add<MeshRenderer>(cubeMesh, woodMats[kind]);
            burn = Rand() < 0.4f;
        } else {
            piece.SetLocalScale({0.55f, 0.42f, 0.55f});
            piece.Add<MeshRenderer>(cylMesh, woodMats[Dark]);
        }
        AddFloat(&piece, at, burn, out * (0.15f + 0.45f * Rand()));
    }
}

// The boats, hatches, capstan, wheel, rails and stairs blown off her deck.
void BattleFilm::FlyDeckFittings(ShipObj& so, float speedK, bool fromBlast) {
    const Vec3 root = so.root->Position();
    for (const Handle<MeshRenderer>& handle : Rends(so)) {
        // Stops before hiding anything more, so fittings beyond the limit stay on deck. The limit
        // applies only to a blast.
        if (fromBlast && static_cast<int>(debris.size()) >= MaxDebris) break;
        MeshRenderer* r = handle.Get();
        // Parts already hidden are passed over, so a fitting cannot fly off twice.
        if (!r || !Shown(so, *r) || !NameHas(&r->Object(), so.model.Get(), DeckKeys)) continue;
        SceneObject* copy = FrozenCopy(*r, nullptr);
        Hide(so, *r);
        if (!copy) continue;
        const Vec2 out = Outward(Horizontal(copy->Position() - root));
        const float side = 3 + 5 * Rand();
        const float up = 10 + 10 * Rand();
        DebrisSt d{.tr = *copy};
        d.vel = (Vec3(out * side, 0) + UpW * up) * speedK;
        d.spin = Rand3(720);
        // Without a blast these three keep the defaults of DebrisSt.
        if (fromBlast) {
            d.k = 0.9f;
            d.life = FragLifeS;
            d.burn = Rand() < 0.5f;
        }
        debris.push_back(std::move(d));
    }
}

void BattleFilm::StartDeckDebris(ShipObj& so) {
    if (!so.model) return;
    // Blast takes over completely here, so the puffs and sound below are not added to its own.
    if (BlastFx && BattleFx::BallisticsV4) return Blast(so, true);
    const Vec3 at = so.root->Position();
    // Smaller z is higher: the flash sits 3 m and the smoke 6 m above the level of the sound, at z
    // 7.
    Puff({at.x, at.y, 7 - 3}, {1, 0.75f, 0.35f, 1}, 10, 45, 1.1f, Vec3(0), 1, false);
    Puff({at.x, at.y, 7 - 6}, {0.18f, 0.16f, 0.15f, 0.9f}, 14, 70, 9, {0.6f, 0.2f, -2.5f}, 1,
         false);
    if (Sounds) Sounds->Explosion({at.x, at.y, 7}, 1, 0);
    if (DeckDebrisFx) FlyDeckFittings(so, 1, false);
}

}  // namespace Korvane::Battle::Director
