/*
 * Runs the life of the towns from one component's Update: records are matched to the world's
 * ports, towns that no longer fit are dropped, finished work is taken in, the next town is
 * started, and each record is shown or hidden. The site is read on the main thread, the mesh data
 * is made on a pool thread, and only the main thread turns it into a mesh and writes it to the
 * record. Everything shared sits in `towns`, whose generation number tells whether work still
 * belongs to the present records. The queries further down answer from the facts stored in those
 * records.
 */
#include "render/towns/towns.h"

#include "core/log.h"
#include "core/maths.h"
#include "core/tasks.h"
#include "core/text.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_values.h"
#include "engine/render/vertex_order.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "map/fleets/fog.h"
#include "map/geo/relief_height.h"
#include "map/harbour/piers.h"
#include "map/map_plane.h"
#include "map/ship_scale.h"
#include "map/terrain/biome.h"
#include "model/access.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "render/harbour/port_tier.h"
#include "render/ships/ship_visual.h"
#include "render/sky/night_lights.h"
#include "render/towns/close_up.h"
#include "render/towns/simple_town.h"
#include "render/towns/town_skeleton.h"
#include "simulation/core/world_sim.h"
#include "stage/battle_screen.h"
#include "ui/kit/settings.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Korvane::Towns {
namespace {

constexpr float GroundShift = 0.05f;  // a change of the ground at a town that raises it again
constexpr float TallestH = 6;  // map units: a town lower than this beyond the horizon is not drawn
constexpr int SeaSteps = 79;
constexpr int SeaDirections = 24;

// A town is built when `facts` is set, and Take sets mesh and facts together. `fail` keeps
// LazyTick from trying a hopeless port again on every frame, until something clears it.
struct Record {
    std::string id;
    int index = 0;  // in the world's list of ports
    bool fail = false;
    std::optional<Facts> facts;
    MeshPtr mesh;
    Vec2 land{0};
    float ground = 0;  // at the land point, when it was built
    std::vector<NightLights::Lamp> lamps;
    Handle<SceneObject> holder;  // carries the lamps, which the night lights switch
    bool shown = false;
    bool noFog = false;
};

// `record` is an index into the records and means something only while `generation` equals that of
// `towns`.
struct Pending {
    int record = -1;
    int generation = 0;
    Task<std::optional<Drawn>> work;
};

struct {
    std::deque<Record> records;
    const void* world = nullptr;
    float townRel = -1;
    int generation = 0;
    Pending pending;
    MaterialPtr mat;
    MaterialPtr matKnown;
} towns;

// Null when the world is gone or its list no longer holds this port at this index, so a record out
// of step never reads another port's data.
const PortData* PortOf(const Record& record) {
    if (!WorldSim::I || record.index >= Count(WorldSim::I->ports)) return nullptr;
    const PortData& port = WorldSim::I->ports[record.index];
    return port.id == record.id ? &port : nullptr;
}

Record* Find(std::string_view id) {
    for (Record& record : towns.records) {
        if (record.id == id) return &record;
    }
    return nullptr;
}

const MaterialPtr& Mat() {
    if (!towns.mat) towns.mat = Material::Create("Game/Town");
    return towns.mat;
}

// Leaves `fail`, `land` and `ground` as they are. With `fail` false, LazyTick may build the town
// again as soon as it is near enough.
void Drop(Record& record) {
    if (record.holder) record.holder->Destroy();
    record.holder = {};
    record.mesh = nullptr;
    record.facts.reset();
    record.lamps.clear();
    record.shown = false;
}

void DropAll(bool clearFail) {
    // Work under way is not stopped by this. Its result is thrown away in Take because its
    // generation no longer matches, and until it is done no other town is started.
    ++towns.generation;
    for (Record& record : towns.records) {
        Drop(record);
        if (clearFail) record.fail = false;
    }
}

// The records follow the world's list of ports, which a new world replaces.
void MakeRecords() {
    const void* world = WorldSim::I ? &WorldSim::I->ports : nullptr;
    // The address of the list stands for the world. The count is compared too, which catches a
    // list that grew or shrank in place.
    if (world == towns.world &&
        (!WorldSim::I || Count(towns.records) == Count(WorldSim::I->ports))) {
        return;
    }
    DropAll(true);
    towns.records.clear();
    towns.world = world;
    if (!WorldSim::I) return;
    for (int i = 0; i < Count(WorldSim::I->ports); ++i) {
        towns.records.push_back({.id = WorldSim::I->ports[i].id, .index = i});
    }
}

void HangLamps(Record& record) {
    SceneObject& holder = SceneObject::Create("Town_" + record.id);
    NightLights::TownChild(holder, record.lamps, record.land);
    record.holder = holder;
}

void Take(Pending& pending) {
    std::optional<Drawn> drawn;
    std::optional<std::string> failure;
    try {
        // An exception from the pool thread comes out here. It is kept until the generation is
        // checked, since the record it would be logged under may no longer exist.
        drawn = pending.work.Take();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // A new world may have replaced the records, and shortened them, while the town was built.
    if (pending.generation != towns.generation) return;
    Record& record = towns.records[pending.record];
    if (failure) Log::Error("[Towns] {0}: {1}", record.id, *failure);
    // A failure, no result and an empty mesh all end here, and the port is left alone until `fail`
    // is cleared.
    if (!drawn || drawn->mesh.positions.empty()) {
        record.fail = true;
        return;
    }
    record.mesh = Mesh::Create(std::move(drawn->mesh), record.id);
    record.facts = std::move(drawn->facts);
    record.lamps = std::move(drawn->lamps);
    LastTris = drawn->tris;
    LastNote = std::move(drawn->note);
    Log::Info("[Towns] {0}", LastNote);
}

// Update compares this with what was built. Moving Lod1Port from one built town to another
// therefore drops both, the first to lose its close-up form and the second to gain it.
bool WantsLod1(const Record& record) {
    return Lod1On && !Lod1Port.empty() && Lod1Port == record.id;
}

// Starts the nearest town that is wanted and not built, one at a time.
void LazyTick(Vec2 eye) {
    if (towns.pending.work.Active()) {
        if (!towns.pending.work.Done()) return;
        Take(towns.pending);
        towns.pending = {};
    }
    // Starting from BuildDist makes it the limit as well as the first value to beat. The gap up to
    // DropDist stops a camera at the edge from building and dropping the same town in turn: with
    // 1500 and 3000, a town 2000 away is kept if built but not started.
    float best = BuildDist;
    int chosen = -1;
    for (int i = 0; i < Count(towns.records); ++i) {
        Record& record = towns.records[i];
        const PortData* port = PortOf(record);
        if (!port) continue;
        // Without Skeleton every distance is 0, so no town is too far, none is dropped, and the
        // first unbuilt one in the list is chosen.
        const float d = Skeleton ? Length(GeoMath::Delta(eye, port->Town())) : 0;
        if (record.facts && d > DropDist) Drop(record);
        const bool wanted = UnknownTowns || Fog::Seen(port->Town()) || !Skeleton;
        if (!record.facts && !record.fail && wanted && d < best) {
            best = d;
            chosen = i;
        }
    }
    if (chosen < 0) return;
    Record& record = towns.records[chosen];
    // Must run here and not in the task, because it reads the world. PortOf cannot be null, as the
    // loop chose only records that have a port.
    std::optional<Site> site = SiteOf(*PortOf(record));
    if (!site) {
        record.fail = true;
        return;
    }
    // Noted at the start of the work, so ground that moves while the town is being built is
    // noticed by Update once the town is there.
    record.land = site->land;
    record.ground = Geo::Ground(site->land);
    towns.pending = {chosen, towns.generation,
                     TaskPool::Shared().Run([site = std::move(*site)]() -> std::optional<Drawn> {
                         // Works on its own copy of the site and on plain mesh data. Mesh::Create
                         // is left to Take on the main thread.
                         std::optional<Drawn> drawn =
                             Skeleton ? CreateSkeleton(site) : CreateSimple(site);
                         if (drawn) OrderForVertexCache(drawn->mesh);
                         return drawn;
                     })};
}

void Publish() {
    ShaderGlobals().Set("_TownAoOn", BuildingAoOn ? 1.0f : 0.0f);
    ShaderGlobals().Set(
        "_TownCine", CinematicSeaView ? Vec4(1, SeaLevelZ, CineWarmRoofs, CineSkyline) : Vec4(0));
}

void Show(Record& record, const Camera& camera) {
    const PortData* port = PortOf(record);
    // The limit on half-height holds only for an orthographic camera outside the cinematic view;
    // in the other cases distance alone does not hide a town here.
    const bool view =
        FleetCamera::Cine || !camera.orthographic || camera.orthoHalfHeight <= FarOrtho;
    const bool known = port && Fog::Seen(port->Town());
    record.shown = record.mesh && Mat() && view && (known || (Skeleton && UnknownTowns)) &&
                   !BattleScreen::Active() &&
                   !FleetCamera::BelowHorizon(FleetCamera::Nearest(record.land), TallestH);
    // Done even for a town that is not shown, whose holder is then switched off below, so its
    // lamps follow it from the first frame.
    if (record.mesh && !record.holder && !record.lamps.empty()) HangLamps(record);
    // The mesh is laid out about the land point, so this is where it goes. The map wraps in x, and
    // Nearest picks the copy of that point to draw at.
    const Vec3 origin(FleetCamera::Nearest(record.land), SeaLevelZ);
    // Towns lean back with the ships when the map's models are tilted, a little less than they.
    const Quat lean = AngleAxis(0.6f * ShipVisual::Tilt, Vec3(1, 0, 0));
    if (record.holder) {
        record.holder->SetActive(record.shown);
        record.holder->SetPosition(origin);
        record.holder->SetRotation(lean);
    }
    if (!record.shown) return;
    record.noFog = KnownNoFog && known;
    DrawMesh(record.mesh, record.noFog && MatKnown() ? MatKnown() : Mat(),
             Placement(Vec3d(origin), lean));
}

class TownsView final : public Component {
    void Update() override {
        Publish();
        // Comes before anything that uses a record, since the world may have been replaced since
        // the last frame.
        MakeRecords();
        const Camera* camera = Camera::Main();
        if (!camera || towns.records.empty() || !Biome::SdfLoaded()) return;
        // Town geometry is sized by MapU, which follows this scale, so a change makes every built
        // mesh the wrong size. Failed ports get another try as well.
        if (towns.townRel != ShipScale::Rel()) {
            towns.townRel = ShipScale::Rel();
            DropAll(true);
        }
        for (Record& record : towns.records) {
            if (!record.facts) continue;
            // With a ground of 1.00 when it was built, 1.04 leaves the town standing and 1.06 has
            // it built again.
            const bool groundMoved =
                std::abs(Geo::Ground(record.land) - record.ground) > GroundShift;
            if (record.facts->lod1 != WantsLod1(record) || groundMoved) {
                Drop(record);
                record.fail = false;
            }
        }
        LazyTick(Vec2(camera->Object().Position()));
        for (Record& record : towns.records)
            Show(record, *camera);
    }

    void OnDestroy() override {
        // The work reads the coast field, which goes with the scene.
        if (towns.pending.work.Active()) {
            try {
                // The result and any exception are of no use by now; the call is there so that the
                // work has ended before the scene goes.
                towns.pending.work.Take();
            } catch (const std::exception&) {
            }
        }
        towns.pending = {};
        DropAll(true);
        towns.records.clear();
        // `towns` outlives the component. Clearing this makes MakeRecords start afresh next time,
        // even if the list of ports is at the same address.
        towns.world = nullptr;
    }
};

}  // namespace

void Install() {
    SceneObject::Create("Towns").Add<TownsView>();
    // The visual profile replaces the default BuildDist, while DropDist is not touched here.
    GameSettings::FollowVisual(
        [](const VisualProfile& profile) { BuildDist = profile.world.townsBuildDist; });
    NightLights::TownShown.Connect(Shown);
    HarborPilot::JettyOf.Connect([](std::string_view id) -> std::optional<HarborPilot::Jetty> {
        const auto jetty = JettyOf(id);
        if (!jetty) return std::nullopt;
        return HarborPilot::Jetty{jetty->first, jetty->second};
    });
}

// Also true for a town in the simple form, for which FactsOf gives null.
bool Built(std::string_view id) {
    const Record* record = Find(id);
    return record && record->facts;
}

bool Lod1Built(std::string_view id) {
    const Record* record = Find(id);
    return record && record->facts && record->facts->lod1;
}

float Extent(std::string_view id) {
    const Facts* facts = FactsOf(id);
    return facts ? facts->ext : 0;
}

// The pointer leads into the record and is valid only until the town is dropped, which can happen
// in any Update. Ask again each frame instead of keeping it. The same goes for SlotsOf.
const Facts* FactsOf(std::string_view id) {
    const Record* record = Find(id);
    return record && record->facts && record->facts->planned ? &*record->facts : nullptr;
}

const std::vector<SlotRec>* SlotsOf(std::string_view id) {
    const Facts* facts = FactsOf(id);
    return facts ? &facts->slots : nullptr;
}

// `out` is always reset first. For an unbuilt or simple town it holds the port's town point with
// the default inland way and unit; for an unknown id the point stays zero.
bool Centre(std::string_view id, CentreOf& out) {
    out = {};
    const Record* record = Find(id);
    if (!record) return false;
    if (!record->facts || !record->facts->planned) {
        if (const PortData* port = PortOf(*record)) out.c = port->Town();
        return false;
    }
    out = {record->facts->centre, record->facts->inland, record->facts->su};
    return true;
}

std::optional<std::pair<Vec2, Vec2>> JettyOf(std::string_view id) {
    const Facts* facts = FactsOf(id);
    if (!facts || !facts->hasJetty) return std::nullopt;
    // A way out shorter than about 0.001 cannot be normalized reliably, so +y stands in for it.
    const Vec2 dir =
        Dot(facts->seaDir, facts->seaDir) > 1e-6f ? Normalized(facts->seaDir) : Vec2(0, 1);
    return std::pair{facts->jettyTip, dir};
}

void Rebuild(std::string_view id) {
    if (Record* record = Find(id)) {
        Drop(*record);
        record->fail = false;
    }
}

// Tells the state left by the last Show. The holder exists only for towns with lamps, so a town
// drawn without any answers false.
bool Shown(const PortData& port) {
    const Record* record = Find(port.id);
    return record && record->shown && record->holder;
}

std::optional<PortInWorld::TownPlan> PlanOf(const PortData& port) {
    const Facts* facts = FactsOf(port.id);
    if (!facts) return std::nullopt;
    PortInWorld::TownPlan plan{.centre = facts->centre, .inland = facts->inland, .unit = facts->su};
    for (const SlotRec& slot : facts->slots) {
        plan.slots.push_back({slot.e, slot.c, slot.ty, slot.s});
        // The reach of the farthest slot: one 12 units from the centre with s = 2 gives 14.
        plan.extent = Max(plan.extent, Distance(slot.c, facts->centre) + slot.s);
    }
    return plan;
}

// Needs the town built close up and a slot for the place. The seed comes from the port's id, so
// the same town is seeded alike each time. The mesh is placed at the slot's centre, not at the
// town's.
std::optional<Props> BuildProps(std::string_view id, PortElem e) {
    const Record* record = Find(id);
    const PortData* port = record ? PortOf(*record) : nullptr;
    if (!port || !record->facts || !record->facts->lod1) return std::nullopt;
    const auto slot = std::ranges::find(record->facts->slots, e, &SlotRec::e);
    if (slot == record->facts->slots.end()) return std::nullopt;
    const Grading grading{PortTier::Grade(*port), PortTier::Prosperity(*port),
                          PortTier::Flag(*port)};
    MeshData props = PropsOf(*record->facts, e, Geo::Ground(slot->c),
                             Access::IsMuslim(port->culture), StableHash(id), grading);
    if (props.positions.empty()) return std::nullopt;
    OrderForVertexCache(props);
    return Props{Mesh::Create(std::move(props), "props " + std::string(id)), slot->c};
}

void DrawProps(const Props& props) {
    if (!props.mesh || !Mat()) return;
    // Props take the fog-free material whenever it exists, whatever KnownNoFog says.
    DrawMesh(props.mesh, MatKnown() ? MatKnown() : Mat(),
             Placement(Vec3d(Vec3(FleetCamera::Nearest(props.at), SeaLevelZ))));
}

int Kind(const PortData& port) {
    return static_cast<int>(PortTier::Tier(port));
}

// Hashes whole 16-bit units, so it differs from the usual byte-wise form. The product wraps modulo
// 2^32 by design, and the mask makes the result fit a non-negative int; empty text gives 18652613.
// Any change here would reseed every town.
std::uint32_t StableHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char16_t unit : ToUtf16(text))
        hash = (hash ^ unit) * 16777619u;
    return hash & 0x7FFFFFFFu;
}

float MapU() {
    return ShipScale::Rel() * ShipScale::TownMapU0;
}

// Rests on the order of PortElem: a value placed between Market and Palace counts as having a
// close-up building.
bool Lod1Elem(PortElem e) {
    return e >= PortElem::Market && e <= PortElem::Palace;
}

std::string_view ElemLook(PortElem e, bool muslim, bool magistrate) {
    switch (e) {
        case PortElem::Market: return "market";
        case PortElem::Pier: return "pier";
        case PortElem::Tavern: return muslim ? "coffee" : "tavern";
        case PortElem::Yard: return "yard";
        case PortElem::Bank: return "bank";
        case PortElem::Guild: return "guild";
        case PortElem::Palace: return magistrate ? "magistrate" : "palace";
        default: return "shop";
    }
}

// The 90 is taken off because a model faces +y at rest: (0, 1) gives 0, (1, 0) gives -90 and (-1,
// 0) gives 90.
float PlanRot(Vec2 ty) {
    return std::atan2(ty.y, ty.x) * RadToDeg - 90;
}

float SdfB(Vec2 point) {
    return Biome::SdfSmooth(point);
}

// The shore lies at 0.5 in the field and land above it, so a margin of 0.06 asks for more than
// 0.56, a little way inland.
bool LandB(Vec2 point, float margin) {
    return SdfB(point) > margin + 0.5f;
}

// Walks each ray, 15 degrees apart, in steps of one unit to the first point that is not land. The
// centre itself is not tested, so the least distance is 1. None when all rays stay on land.
std::optional<SeaWay> SeaDir(Vec2 centre) {
    std::optional<SeaWay> best;
    for (int i = 0; i < SeaDirections; ++i) {
        const float angle = i * Pi / 12;
        const Vec2 way(std::cos(angle), std::sin(angle));
        for (int j = 1; j <= SeaSteps; ++j) {
            if (LandB(centre + way * static_cast<float>(j), 0)) continue;
            if (!best || j < best->dist) best = SeaWay{angle, static_cast<float>(j)};
            break;
        }
    }
    return best;
}

// Tries 20 points on each ring, with radii of 2, 4 and so on up to 50, so the find is on the
// nearest ring that has one. Without any land the point comes back unchanged, and a caller that
// needs land must test it.
Vec2 FindLand(Vec2 point) {
    constexpr float RingMargin = 0.06f;
    if (LandB(point, RingMargin)) return point;
    for (int i = 1; i <= 25; ++i) {
        for (int j = 0; j < 20; ++j) {
            const float angle = j * Pi / 10;
            const Vec2 at = point + Vec2(std::cos(angle), std::sin(angle)) * (2.0f * i);
            if (LandB(at, RingMargin)) return at;
        }
    }
    return point;
}

Color K(Color color) {
    return MB::Col(color.r, color.g, color.b);
}

Color SurfCol(StreetSurf surface) {
    return K(SurfaceColor(surface));
}

// Made on first need as a copy, so that the keyword does not reach the material of the other
// towns. Null while Mat() is null, which is why callers fall back.
const MaterialPtr& MatKnown() {
    if (!towns.matKnown && Mat()) {
        towns.matKnown = Mat()->Copy();
        towns.matKnown->name = "TownKnown";
        towns.matKnown->SetKeyword("NO_FOG", true);
    }
    return towns.matKnown;
}

}  // namespace Korvane::Towns
