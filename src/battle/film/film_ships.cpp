// The ships of a battle's film: the game's own models, told by callbacks what the recording knows
// of each ship at the film's time; or, without them, the plain packaged models.
#include "battle/film/battle_film.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "model/captain.h"
#include "model/loadout.h"
#include "model/ship.h"
#include "protocol/fleet_lines.h"
#include "render/characters/ship_crew.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_visual.h"
#include "render/ships/ship_wake.h"
#include "simulation/core/world_sim.h"

#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// Serves twice: its presence is a condition for the full look, and it stands in for a class that
// has no plain model of its own.
constexpr std::string_view GalleonModel = "Ships/ship_galleon";

// The plain look's parts, and their paint.
struct PlainPart {
    std::string_view name;
    Color color;
};
constexpr PlainPart PlainParts[]{
    {"hull_lo", {0.28f, 0.17f, 0.10f, 1}}, {"hull", {0.50f, 0.31f, 0.16f, 1}},
    {"deck", {0.74f, 0.60f, 0.40f, 1}},    {"trim", {0.85f, 0.70f, 0.25f, 1}},
    {"mast", {0.33f, 0.22f, 0.12f, 1}},    {"sail", {0.94f, 0.91f, 0.82f, 1}},
    {"flag", {0.85f, 0.12f, 0.12f, 1}},
};
constexpr std::string_view TexturedTypes[]{"galleon", "caravel", "carrack", "fluyt", "sloop"};

// The livery of a navy's convoy: a navy blue hull, sea green trim and gold sails.
constexpr std::string_view NavyHull = "#1B365D";
constexpr std::string_view NavyTrim = "#3A6B5C";
constexpr std::string_view NavySail = "#D49B35";

// Team 0 is the player's side; any other number counts as the foe.
Color SideColor(int team) {
    return team == 0 ? BattleFilm::SideOwn : BattleFilm::SideFoe;
}

std::map<std::string, MaterialPtr>& PlainMaterials() {
    // Made on first use and shared by all films until the program ends, so equal parts share one
    // material.
    static std::map<std::string, MaterialPtr> cache;
    return cache;
}

MaterialPtr ShipMat(std::string_view part, Color color, bool textured) {
    // The colour belongs in the key because flags are painted in their side's colour, and the "T"
    // keeps textured and untextured versions apart.
    const std::string key =
        Format("{0}{1}{2}{3}{4}{5}", part, color.r, color.g, color.b, color.a, textured ? "T" : "");
    MaterialPtr& material = PlainMaterials()[key];
    if (material) return material;
    material = Material::Create("Game/Ship");
    // The cache entry stays null after a failure, so the next call for this key tries again.
    if (!material) return nullptr;
    material->SetColor(color);
    if (textured) {
        // The picture is optional: without it the part keeps its flat colour and _UseTex is not
        // set.
        if (TexturePtr texture = Texture::Load(Format("ShipTex/tex_{0}.png", part), Tiling,
                                               Resources::Need::Optional)) {
            material->SetTexture(std::move(texture));
            material->Set("_UseTex", 1.0f);
        }
    }
    return material;
}

// A part is known by its material's name, else by the end of its object's name.
const PlainPart* PlainPartOf(const MeshRenderer& renderer) {
    const std::string_view material =
        renderer.material ? std::string_view(renderer.material->name) : "";
    // Every part is tried against the material's name before the object's name is looked at. The
    // underscore in the second test keeps endings apart: "sloop_hull_lo" matches "hull_lo" but not
    // "hull".
    for (const PlainPart& part : PlainParts) {
        if (material == part.name) return &part;
    }
    const std::string& object = renderer.Object().name;
    for (const PlainPart& part : PlainParts) {
        if (object.ends_with("_" + std::string(part.name))) return &part;
    }
    return nullptr;
}

// Of the player's own ships, the first of that class, taken out of the pool; none when hers is
// undecorated.
ShipPtr TakeOwnDeco(std::vector<ShipPtr>& pool, std::string_view cls) {
    for (ShipPtr& ship : pool) {
        if (!ship || ship->cls != cls) continue;
        // Leaves a null in the pool, so a second ship of the class gets the next one. This happens
        // even when the ship taken is undecorated and nothing is returned.
        ShipPtr taken = std::exchange(ship, nullptr);
        return Wire::DecoEmpty(*taken) ? nullptr : taken;
    }
    return nullptr;
}

ShipPtr DecoFromRec(const RecShip& s) {
    // The first six entries are read by position and must all be there; a seventh, the skin, is
    // optional.
    if (s.deco.size() < 6) return nullptr;
    auto ship = std::make_shared<Ship>();
    ship->cls = s.type;
    ship->name = s.name;
    ship->hullPaint = s.deco[0];
    ship->trimPaint = s.deco[1];
    ship->sailPaint = s.deco[2];
    ship->pennantId = s.deco[3];
    ship->flagId = s.deco[4];
    ship->figureheadId = s.deco[5];
    if (s.deco.size() > 6) ship->skinId = s.deco[6];
    return Wire::DecoEmpty(*ship) ? nullptr : ship;
}

ShipPtr NavyLivery(const RecShip& s) {
    auto ship = std::make_shared<Ship>();
    ship->cls = s.type;
    ship->name = s.name;
    ship->hullPaint = NavyHull;
    ship->trimPaint = NavyTrim;
    ship->sailPaint = NavySail;
    return ship;
}

// Each mount adds one gun to its sector, so bow, port, port adds one at the bow and two to port.
// Any kind other than the three named counts as stern, and all sectors get the same gun. With no
// mounts there is no result, and BuildShip leaves ArmFn unset.
std::optional<Loadout> ArmamentOf(const RecShip& s) {
    if (s.mounts.empty()) return std::nullopt;
    Loadout arm;
    const std::string gun = s.gun.empty() ? "culverin" : ToLower(s.gun);
    for (const RecMount& mount : s.mounts) {
        const Sector sector = mount.kind == "bow"         ? Sector::Bow
                              : mount.kind == "port"      ? Sector::Port
                              : mount.kind == "starboard" ? Sector::Starboard
                                                          : Sector::Stern;
        ++arm.count[sector];
        arm.gunId[sector] = gun;
    }
    return arm;
}

// Decided once for the whole film: the config switch, the galleon model and the wake shader must
// all be there, else every ship gets the plain look.
bool FullLookUsable(const FilmConfig& cfg) {
    return cfg.pShipVis > 0.5f && Model::Load(GalleonModel, Resources::Need::Optional) &&
           Shader::Find("Game/Wake");
}

}  // namespace

void BattleFilm::BuildShips() {
    std::vector<ShipPtr> pool;
    // This is a copy of the list, so the nulls that TakeOwnDeco leaves do not touch the player's
    // own fleet.
    if (BattleDeco && WorldSim::I && WorldSim::I->Player) pool = WorldSim::I->Player->ships;
    shipVis = FullLookUsable(cfg);
    if (shipVis) {
        ShipVisual::ModelK = 1;
        ShipVisual::Tilt = 0;
        ShipWake::RefSpeed = cfg.pWakeRef;
    }
    for (const RecShip& s : rec->ships)
        BuildShip(s, pool, shipVis);
}

// The root carries position and heading, while bob, roll and sinking go to the model below it, so
// the two never overwrite each other. The callbacks hold the film's pointer and the ship's id and
// read the recording at tNow when called. They therefore follow the film to any time, but must not
// be called once the film is gone.
void BattleFilm::BuildShip(const RecShip& s, std::vector<ShipPtr>& pool, bool full) {
    auto ship = std::make_unique<ShipObj>();
    ship->s = s;
    SceneObject& root = SceneObject::Create("ship " + s.name);
    made.emplace_back(root);
    ship->root = root;
    const int id = s.id;
    const Color side = SideColor(s.team);

    if (full) {
        SceneObject& rig = SceneObject::Create("rig", &root);
        ship->model = rig;
        ShipVisual& visual = ShipVisual::Attach(
            rig, [type = s.type] { return type; },
            [this, id, side] {
                // White stands for a crew that is out only while the separate surrender flags are
                // switched off.
                return !SurrenderFlagOn && OutLook && IsOutCrew(id) ? Colors::White : side;
            });
        ship->visual = visual;
        visual.DetailByPixels = true;
        visual.DetailPixelsK = FarDetailK;
        // A film drawn frame by frame shows each part at its fade at once.
        visual.PartFadeSnap = batch;
        visual.ModeFn = [this, id] { return ModeOf(id); };
        visual.WindFn = [this] {
            return WindSample{static_cast<float>(rec->windFrom), static_cast<float>(rec->wind)};
        };
        visual.RigFn = [this, id] { return RigShareOf(id); };
        if (CrewLook) {
            visual.CrewShareFn = [this, id] { return CrewShareOf(id); };
            visual.CrewActFn = [this, id] { return CrewActOf(id); };
        }

        // The recorded look comes first, then the player's own ship of that class, then the navy
        // livery.
        ShipPtr deco = BattleDeco && RecDeco ? DecoFromRec(s) : nullptr;
        // The result is dropped on purpose: her own ship leaves the pool, so that a later ship of
        // the class is not given the same decoration.
        if (deco && s.team == 0) TakeOwnDeco(pool, s.type);
        if (!deco && BattleDeco && s.team == 0) deco = TakeOwnDeco(pool, s.type);
        // With ConvoyNavyGold on, this gives an own ship that is no pirate the livery, and a foe
        // black sails if those are allowed.
        const bool undecorated = !deco;
        if (undecorated && ConvoyNavyGold && s.team == 0 && !s.pirate) deco = NavyLivery(s);
        // The lambda shares ownership, so the decoration lives as long as the callback does.
        if (deco) visual.DecoOverride = [deco] { return deco; };

        // The player's choice of black sails for pirates holds in battle as at sea.
        const bool black =
            ShipVisual::PirateBlackSails && (s.pirate || (PirateFoe && s.team != 0) ||
                                             (undecorated && ConvoyNavyGold && s.team != 0) ||
                                             ToLower(s.name).find("pirate") != std::string::npos);
        // Whether her sails are black is settled here for good; the shade itself is read at each
        // call.
        if (black) visual.SailColorOverride = [] { return std::optional(ShipVisual::PirateSail); };
        if (std::optional<Loadout> arm = ArmamentOf(s)) visual.ArmFn = [arm] { return arm; };
    } else {
        const Model* model = Model::Load("Ships/ship_" + s.type, Resources::Need::Optional);
        // If the galleon is missing too, the ship keeps a bare root, and UpdateShip skips the
        // posing of her model.
        if (!model) model = Model::Load(GalleonModel, Resources::Need::Optional);
        if (model) {
            SceneObject& instance = model->Spawn(&root);
            ship->model = instance;
            const bool textured =
                std::ranges::find(TexturedTypes, s.type) != std::end(TexturedTypes);
            float keel = 0;
            for (MeshRenderer* renderer : instance.AllInTree<MeshRenderer>()) {
                const Bounds local = renderer->mesh ? renderer->mesh->GetBounds() : Bounds{};
                // With z pointing down, the largest z is the lowest point of the hull.
                keel = Max(keel, local.max.z);
                // A renderer that matches no known part keeps the material it came with.
                if (const PlainPart* part = PlainPartOf(*renderer)) {
                    renderer->material =
                        ShipMat(part->name, part->name == "flag" ? side : part->color, textured);
                }
            }
            // Stored as well as applied, because UpdateShip sets the model's height anew each
            // frame and adds this to the bob.
            ship->baseZ = SeaZ - ShipModel::CutFor(keel);
            instance.SetLocalPosition({0, 0, ship->baseZ});
        }
    }
    // UpdateShip takes a negative time to mean that she is not lost.
    ship->lostT = rec->LostTime(id);
    // The battle's sound gives each ship her voice when it is set up over the built film.
    byId[id] = ship.get();
    // The raw pointer in byId had to be taken before this move. It stays good when the vector
    // grows, since the object itself does not move.
    ships.push_back(std::move(ship));
}

float BattleFilm::CloseSailAlpha(const Camera* camera, const Bounds& bounds) {
    if (!CloseSailFade || !camera) return 1;
    const Vec3 eye = camera->Object().Position();
    // The closest point of the box to the eye; with the eye inside the box the distance is 0 and
    // the sail is at its faintest.
    const Vec3 nearest = glm::clamp(eye, bounds.min, bounds.max);
    const float d = Length(eye - nearest);
    // The floor of 0.1 guards against a band of zero. Halfway through the band t is 0.5 and so is
    // the curve: with CloseSailAlpha10 at 0.2, the alpha would be 0.6.
    const float t = Clamp01((d - CloseSailM) / Max(CloseSailBandM, 0.1f));
    // The S-curve multiplied out in this order keeps the fades that `bench_film_output` compares
    // picture by picture: through Smooth01 the float product rounds otherwise, which moves 54
    // pixels of one of its 206 pictures by up to 3 levels.
    return CloseSailAlpha10 + (1 - CloseSailAlpha10) * t * t * (3 - 2 * t);
}

bool BattleFilm::IsOutCrew(int id) const {
    if (!rec) return false;
    const auto found = rec->index.find(id);
    if (found == rec->index.end()) return false;
    const RecShip& s = rec->ships[found->second];
    const RecPose pose = rec->PoseAt(id, tNow);
    // A ship whose hull is at or below the lost mark does not count. With crewMax 120, a crew of
    // 12 or fewer is out; with crewMax 0 the answer is false.
    return pose.hull > BattleRecording::LostHull && s.crewMax > 0 && pose.crew <= 0.1 * s.crewMax;
}

int BattleFilm::ModeOfSail(double sail) {
    // Each bound belongs to the step above it: 0.5 gives 1, while 0.6 gives 2.
    return sail < 0.255 ? 0 : sail < 0.6 ? 1 : sail < 0.875 ? 2 : 3;
}

int BattleFilm::ModeOf(int id) const {
    // A crew that is out overrides the recorded sail with the lowest step; without a recording the
    // highest is used.
    if ((OutLook || SurrenderFlagOn) && IsOutCrew(id)) return 0;
    return rec ? ModeOfSail(rec->PoseAt(id, tNow).sail) : 3;
}

float BattleFilm::CrewShareOf(int id) const {
    if (!rec) return 1;
    const auto found = rec->index.find(id);
    if (found == rec->index.end()) return 1;
    const double share = CrewFrac(rec->ships[found->second], rec->PoseAt(id, tNow));
    // Not a number or negative falls back to a full crew, and a share such as 1.2 is cut to 1.
    return std::isfinite(share) && share >= 0 ? Clamp01(static_cast<float>(share)) : 1;
}

// The first rule that fits decides: a boarding order in the current turn, then the steady-crew
// rule, which settles the answer alone when it is on, then the ship's own recent volleys.
int BattleFilm::CrewActOf(int id) const {
    if (!rec) return ShipCrew::Sailing;
    const RecTurn* turn = nullptr;
    for (const RecTurn& t : rec->turns) {
        // Relies on turns being in order of time: the last one begun is kept, and before the first
        // there is none.
        if (t.time > tNow) break;
        turn = &t;
    }
    if (turn && std::ranges::any_of(turn->orders, [id](const RecOrder& order) {
            return order.shipId == id && ToLower(order.order).find("board") != std::string::npos;
        }))
        return ShipCrew::Boarding;
    // Steady crews go to their stations just before the first exchange, and stay there.
    if (ShipCrew::CrewSteady) {
        // With a first volley at 20 s, all crews without a boarding order are at their stations
        // from 17 s.
        const bool begun = !rec->volleys.empty() && tNow >= rec->volleys.front().t - 3;
        return begun ? ShipCrew::BattleStations : ShipCrew::Sailing;
    }
    // Goes back from the latest volley, skipping those still to come, and stops at the first one
    // older than CrewAtGunsS, so the volleys must be in order of time.
    for (auto v = rec->volleys.rbegin(); v != rec->volleys.rend(); ++v) {
        if (v->t > tNow) continue;
        if (v->t < tNow - CrewAtGunsS) break;
        if (v->shooter == id) return ShipCrew::BattleStations;
    }
    return ShipCrew::Sailing;
}

// Feeds RigFn under the same rules as CrewShareOf: an unknown ship or an unusable share counts as
// a whole rig.
float BattleFilm::RigShareOf(int id) const {
    if (!rec) return 1;
    const auto found = rec->index.find(id);
    if (found == rec->index.end()) return 1;
    const double share = RigFrac(rec->ships[found->second], rec->PoseAt(id, tNow));
    return std::isfinite(share) && share >= 0 ? Clamp01(static_cast<float>(share)) : 1;
}

}  // namespace Korvane::Battle::Director
