// A ship that has struck her colours keeps sailing in the film, but shows it: her flags and
// pennants turn white, a large white flag streams downwind from her highest masthead and, in the
// plain look, her sails are taken in. All of it is taken back when she no longer counts as struck.
#include "battle/film/battle_film.h"

#include "core/text.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene_object.h"
#include "render/ships/ship_visual.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr Color FlagWhite{0.97f, 0.97f, 0.95f, 1};
constexpr float BelowTopM = 0.4f;
constexpr float FlutterDeg = 9;

bool IsFlag(const std::string& name) {
    return name == "flags" || name.find("flag") != std::string::npos ||
           name.find("pennant") != std::string::npos;
}

}  // namespace

void BattleFilm::UpdateSurrender(ShipObj& so, const RecPose& p) {
    // The flag stands on the model as she lies, heeled and bobbing, not on the holder under her
    // root; with the game's look, that is the model its visual builds.
    SceneObject* carrier = so.visual ? so.visual->ModelRoot() : so.model.Get();
    const bool struck =
        SurrenderFlagOn && carrier && (so.lostT < 0 || so.lostT > tNow) && IsOutCrew(so.s.id);
    // A rebuilt model takes the flag with the old one; she hoists it again on the new.
    if (struck && (!so.shownSurrender || !so.surrenderFlag)) {
        if (!std::exchange(so.shownSurrender, true)) so.origFlagMats.clear();
        if (!whiteFlagMat) whiteFlagMat = Flat(FlagWhite);
        std::optional<Vec3> top;
        for (MeshRenderer* r : so.model->AllInTree<MeshRenderer>()) {
            const std::string name = ToLower(r->Object().name);
            if (IsFlag(name)) {
                so.origFlagMats.push_back({*r, r->material, r->laterMaterials});
                r->material = whiteFlagMat;
                r->laterMaterials.assign(r->laterMaterials.size(), whiteFlagMat);
            } else if (!so.visual && name.find("sail") != std::string::npos) {
                Hide(so, *r);
            }
            if (!Shown(so, *r) || !IsTrunkPart(&r->Object(), so.model.Get())) continue;
            const Bounds box = r->WorldBounds();
            if (!top || box.min.z < top->z) top = Vec3(box.Center().x, box.Center().y, box.min.z);
        }
        if (!top) {
            Extent(so);
            top = so.model->PointToWorld(
                {0, so.cyL, so.baseZ - std::clamp(0.8f * so.halfL, 10.0f, 24.0f)});
        }
        SceneObject& flag = SceneObject::Create("surrender_flag", carrier);
        flag.SetLocalPosition(carrier->PointToLocal(*top) + Vec3(0, 0, BelowTopM));
        SceneObject& cloth = SceneObject::Create("cloth", &flag);
        cloth.SetLocalPosition({0, 1.8f, 1});
        cloth.SetLocalScale({0.08f, 3.6f, 2});
        cloth.Add<MeshRenderer>(Primitives::Cube(), whiteFlagMat);
        so.surrenderFlag = flag;
    } else if (!struck && so.shownSurrender) {
        so.shownSurrender = false;
        if (so.surrenderFlag) so.surrenderFlag->Destroy();
        so.surrenderFlag = {};
        for (ShipObj::FlagLook& look : so.origFlagMats) {
            if (!look.renderer) continue;
            look.renderer->material = look.material;
            look.renderer->laterMaterials = look.later;
        }
        so.origFlagMats.clear();
    }
    if (!so.surrenderFlag) return;
    // The model's +y points along her heading; a turn clockwise seen from above, as compass
    // bearings go, is a negative one about z, which points down.
    const double flutter = FlutterDeg * std::sin(4.5 * tNow + 1.3 * so.s.id);
    const double clockwise = rec->windFrom + 180 - p.hdg - flutter;
    so.surrenderFlag->SetLocalRotation(AngleAxis(static_cast<float>(-clockwise), {0, 0, 1}));
}

}  // namespace Korvane::Battle::Director
