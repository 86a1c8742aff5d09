// A mast shot away in the battle film: its parts are copied onto a hinge at its foot, a stump
// stays standing, dust flies at the break, and the copy swings over to lee, splashes into the sea,
// sinks and is gone.
#include "battle/film/battle_film.h"

#include "battle/engine/ballistics/part_names.h"
#include "core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene_object.h"
#include "render/ships/ship_paint.h"
#include "render/ships/ship_visual.h"

#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr std::string_view TrunkKeys[] = {"foremast",         "mainmast", "mizzenmast",
                                          "bonaventure_mast", "mast_seg", "_mast"};
constexpr std::string_view NotTrunkKeys[] = {"shroud", "stay", "lift",   "brace",
                                             "yard",   "sail", "lateen", "trim"};
constexpr float LowestHingeZ = 7.6f;  // 2.4 m above the sea
constexpr float StumpM = 1.2f;
constexpr float MinMastM = 6;
constexpr Vec3 LeeStarboard{0.9578263f, -0.2873479f, 0};  // to starboard and 16.7 degrees aft
constexpr Color Dust{0.62f, 0.45f, 0.25f, 1};

}  // namespace

bool BattleFilm::IsTrunkPart(const SceneObject* node, const SceneObject* stop) {
    return NameHas(node, stop, TrunkKeys) && !NameHas(node, stop, NotTrunkKeys);
}

int BattleFilm::MastOf(const SceneObject* node, const SceneObject* stop) {
    for (; node && node != stop; node = node->Parent()) {
        const int m = MastIndexOfPart(node->name);
        if (m != NoMast) return m;
    }
    return NoMast;
}

bool BattleFilm::HasMastPart(ShipObj& so, int m) {
    return std::ranges::any_of(Rends(so), [&](const Handle<MeshRenderer>& r) {
        return r && MastOf(&r->Object(), so.model.Get()) == m;
    });
}

void BattleFilm::StartMastFall(ShipObj& so, int m, const RecPose& p) {
    if (!MastFallFx || !so.model) return;
    if (so.visual) so.visual->FallenMastMask |= 1 << m;
    std::vector<MeshRenderer*> parts;
    for (const Handle<MeshRenderer>& r : Rends(so)) {
        if (r && MastOf(&r->Object(), so.model.Get()) == m) parts.push_back(r.Get());
    }
    if (parts.empty()) {
        Log::Info(
            "[BattleFilm] mast {0} of {1} is down, but the model has no part with a mast name", m,
            so.s.name);
        return;
    }

    Bounds all;
    bool anyShown = false;
    MeshRenderer* trunk = nullptr;
    Bounds trunkBox;
    for (MeshRenderer* r : parts) {
        if (!Shown(so, *r)) continue;
        const Bounds box = r->WorldBounds();
        if (anyShown) {
            all.Include(box);
        } else {
            all = box;
        }
        anyShown = true;
        // Of the trunk's pieces, the one that reaches lowest stands on the deck.
        if (IsTrunkPart(&r->Object(), so.model.Get()) && (!trunk || box.max.z > trunkBox.max.z)) {
            trunk = r;
            trunkBox = box;
        }
    }
    if (!anyShown) {
        for (MeshRenderer* r : parts)
            Hide(so, *r);
        return;
    }

    const Bounds& footBox = trunk ? trunkBox : all;
    const Vec3 centre = footBox.Center();
    const Vec3 foot{centre.x, centre.y, std::min(footBox.max.z, LowestHingeZ)};
    SceneObject& pivot = SceneObject::Create("mast down " + std::to_string(m), so.root.Get());
    pivot.SetPosition(foot);
    pivot.SetLocalRotation(Quat(1, 0, 0, 0));
    for (MeshRenderer* r : parts) {
        if (Shown(so, *r)) FrozenCopy(*r, &pivot);
    }
    for (MeshRenderer* r : parts)
        Hide(so, *r);

    if (trunk) {
        const Vec3 half = trunkBox.HalfSize();
        const float d = std::clamp(std::min(2 * half.x, 2 * half.y), 0.2f, 1.2f);
        SceneObject& stump = SceneObject::Create("mast stump " + std::to_string(m));
        stump.SetPosition(foot + 0.5f * StumpM * UpW);
        stump.SetRotation(FromToRotation({0, 1, 0}, UpW));
        stump.SetLocalScale({d, 0.5f * StumpM, d});
        stump.SetParent(so.model.Get(), Keep::WorldPose);
        // Of the trunk's own paint, not of the ghost the camera's nearness may have made of it:
        // the stump is no part of her body, and nothing would make it solid again.
        MeshRenderer& shown =
            stump.Add<MeshRenderer>(Primitives::Cylinder(), ShipPaint::OpaqueOf(trunk->material));
        shown.overrides = trunk->overrides;
        shown.overrides.Set("_Alpha", 1.0f);
    }

    // To lee: the side the wind blows towards; with the wind along her, by her id.
    const double blowsTo = rec->windFrom + 180;
    double k = std::sin((blowsTo - p.hdg) * DegToRad);
    if (std::abs(k) < 0.15) k = (so.s.id + m) % 2 == 0 ? 1 : -1;
    MastFallSt fall{.so = &so, .pivot = pivot};
    fall.fallL = k >= 0 ? LeeStarboard : Vec3(-LeeStarboard.x, LeeStarboard.y, 0);
    fall.len = std::max(foot.z - all.min.z, MinMastM);
    falls.push_back(fall);

    if (Sounds) Sounds->ImpactEx(foot, 3, true, 32, 1, 30);
    for (int i = 0; i < 3; ++i) {
        const float vx = Rand() - 0.5f, vy = Rand() - 0.5f;
        Puff(foot + static_cast<float>(i + 1) * UpW, Dust, 2, 9, 1.2f, {vx, vy, -0.8f}, 1, false);
    }
}

void BattleFilm::UpdateMastFalls() {
    const float dt = SimDt();
    for (size_t i = falls.size(); i-- > 0;) {
        MastFallSt& f = falls[i];
        const auto drop = [&] { falls.erase(falls.begin() + static_cast<std::ptrdiff_t>(i)); };
        if (!f.pivot) {
            drop();
            continue;
        }
        SceneObject& pivot = *f.pivot;
        f.t += dt;
        if (!f.detached) {
            const float s = Clamp01(f.t / MastFallS);
            const float a = s * s * MastFallDeg * DegToRad;
            pivot.SetLocalRotation(FromToRotation(UpW, f.fallL * std::sin(a) + UpW * std::cos(a)));
        }
        if (!f.splashed && f.t >= MastSplashS) {
            f.splashed = true;
            const SceneObject* parent = pivot.Parent();
            Vec3 along = parent ? parent->Rotation() * f.fallL : f.fallL;
            along.z = 0;
            along = Length(along) > 1e-5f ? Normalized(along) : Vec3(0);
            for (int k = 0; k < 6; ++k) {
                Vec3 at = pivot.Position() + along * (0.3f + 0.14f * k) * f.len;
                at.z = 9.5f;
                Puff(at, {1, 1, 1, 0.9f}, 3, 14, 2.4f, {0, 0, -1.8f}, 1, false);
            }
        }
        if (!f.detached && f.t >= MastFallS) {
            f.detached = true;
            pivot.SetParent(nullptr, Keep::WorldPose);
            made.emplace_back(pivot);
        }
        // Off the ship, it goes under from the frame it came away.
        if (f.detached) pivot.SetPosition(pivot.Position() - UpW * MastSinkMps * dt);
        if (f.t >= MastGoneS) {
            pivot.Destroy();
            drop();
        }
    }
}

}  // namespace Korvane::Battle::Director
