#include "render/towns/port_town.h"

#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "map/geo/relief_height.h"
#include "map/map_plane.h"
#include "map/ship_scale.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "render/harbour/building_looks.h"
#include "render/harbour/city_template.h"
#include "render/harbour/port_development.h"
#include "render/sky/night_lights.h"
#include "render/towns/mesh_builder.h"
#include "render/towns/town_lights.h"

#include <algorithm>

namespace Korvane::PortTown {
namespace {

using PortInWorld::TownPlan;

constexpr float CellUnits = 3.3f;  // the width of a building's cell, in town units
constexpr float RowGap = 1.35f;    // from one row to the next, in cells
constexpr int RoundSides = 10;
constexpr float GroundShift = 0.05f;  // a change of the ground that raises the town again
constexpr int LongestShift = 6;       // half cells inland

// The vertex colour's alpha tells the town shader what a surface is.
constexpr float WallTag = 1;
constexpr float RoofTag = 0.7f;
constexpr float WoodTag = 0.4f;

struct Town {
    std::string portId;
    TownPlan plan;
    MeshPtr mesh;
    float ground = 0;  // at the centre, when it was built
    // Carries the lamps, which the night lights switch; the mesh itself is drawn each frame.
    Handle<SceneObject> lamps;
} town;

float TownUnit() {
    return ShipScale::TownMapU0 * ShipScale::Rel();
}

// 0..1, the same for the same port and number.
float Chance(const PortData& port, int number) {
    std::uint32_t hash = 2166136261u;
    for (const char c : port.id + "#" + std::to_string(number))
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<float>(hash % 10007) / 10006.0f;
}

Vec2 Toward(Vec2 from, Vec2 to) {
    const Vec2 way = GeoMath::Delta(from, to);
    return Length(way) < 0.01f ? Vec2(0, 1) : Normalized(way);
}

Color PaintOf(const LookPart& part, const CityTemplate& style) {
    switch (part.mode) {
        case ColMode::Wall: return style.wall.WithAlpha(WallTag);
        case ColMode::Roof: return style.roof.WithAlpha(RoofTag);
        default: return part.color.WithAlpha(WoodTag);
    }
}

// One part of a look, in a cell whose front faces the harbour. Heights are above the sea.
void Raise(MB& builder, const LookPart& part, Vec2 cell, Vec2 inland, float size, float ground,
           Color paint) {
    const Vec2 right = RightOf(inland);
    const Vec2 centre = cell + right * (part.x * size) + inland * (part.z * size);
    const float bottom = ground + part.y * size;
    const float radius = 0.5f * part.w * size;
    MB::HouseShape block{.centre = centre,
                         .width = part.w * size,
                         .depth = Max(part.d, 0.05f) * size,
                         .height = part.h * size,
                         .rotation = std::atan2(right.y, right.x),
                         .wall = paint,
                         .roof = paint.Shaded(0.9f).WithAlpha(paint.a),
                         .lift = bottom};
    switch (part.prim) {
        case Prim::Cylinder:
            builder.Frustum(centre, RoundSides, {radius, bottom}, {radius, bottom + part.h * size},
                            0, paint);
            break;
        case Prim::Sphere:
            builder.Frustum(centre, RoundSides, {0.55f * radius, bottom}, {radius, bottom + radius},
                            0, paint);
            builder.Dome(centre, radius, bottom + radius, paint, RoundSides);
            break;
        case Prim::Dome: builder.Dome(centre, radius, bottom, paint, RoundSides); break;
        case Prim::Roof:
            block.height = 0;
            block.roofKind = MB::Roof::Gable;
            block.roofHeight = part.h * size;
            builder.House(block);
            break;
        case Prim::Quad: block.depth = 0.05f * size; [[fallthrough]];
        default: builder.House(block);
    }
}

MeshPtr Build(const PortData& port, const TownPlan& plan, Vec2 origin) {
    const CityTemplate& style = CityTemplate::For(port.culture);
    MB builder;
    for (const TownPlan::Slot& slot : plan.slots) {
        const BuildingLook* look = BuildingLooks::Get(LookIn(slot, port));
        if (!look) continue;
        const float ground = Geo::Ground(slot.centre);
        const Vec2 cell = GeoMath::Delta(origin, slot.centre);
        for (const LookPart& part : look->parts)
            Raise(builder, part, cell, slot.axis, slot.size, ground, PaintOf(part, style));
    }
    return builder.Empty() ? nullptr : builder.ToMesh("port town " + port.id);
}

// In the water at the foot of the shore, between the dock and the town, and clear of the ships
// that lie at the dock.
Vec2 PierPlace(const PortData& port, Vec2 inland, float cell) {
    const float way = Length(GeoMath::Delta(port.Dock(), port.Town()));
    for (float along = cell; along < way; along += 0.5f * cell) {
        const Vec2 point = port.Dock() + inland * along;
        if (Geo::Height(point) >= 0) return point - inland * (0.5f * cell);
    }
    return port.Dock() + inland * cell;
}

const MaterialPtr& TownMaterial() {
    static const MaterialPtr material = Material::Create("Game/Town");
    return material;
}

// Hangs the town's lamps under an object of their own, which follows the town as it is drawn.
void HangLamps(const PortData& port) {
    SceneObject& holder = SceneObject::Create("PortTown");
    NightLights::TownChild(holder, LampsOf(port, town.plan, port.Town()), port.Town());
    town.lamps = holder;
}

void TakeDownLamps() {
    if (town.lamps) town.lamps->Destroy();
    town.lamps = {};
}

}  // namespace

Vec2 RightOf(Vec2 inland) {
    return Rotated(inland, -90);
}

std::string LookIn(const TownPlan::Slot& slot, const PortData& port) {
    return slot.elem == PortElem::None ? "houses" : BuildingLooks::IdFor(slot.elem, port.culture);
}

TownPlan PlanOf(const PortData& port) {
    const float unit = TownUnit();
    const float cell = CellUnits * unit;
    const Vec2 inland = Toward(port.Dock(), port.Town());
    const Vec2 right = RightOf(inland);
    TownPlan plan{.centre = port.Town(), .inland = inland, .unit = unit};

    const auto built = PortDevelopment::SetFor(port.type, PortDevelopment::LevelOf(port));
    const auto has = [&](PortElem building) {
        return building != PortElem::Pier && std::ranges::count(built, building) > 0;
    };
    // A building that would stand in the water moves inland; a house there is left out.
    const auto place = [&](PortElem elem, float across, float row, float size) {
        Vec2 at = port.Town() + right * (across * cell) + inland * (row * RowGap * cell);
        for (int step = 0; step < LongestShift && Geo::Height(at) < 0; ++step) {
            if (elem == PortElem::None) return;
            at += inland * (0.5f * cell);
        }
        plan.slots.push_back({elem, at, inland, size * cell});
    };

    // The buildings that one visits: the base row on the harbour side, the grander one behind.
    const CityTemplate& style = CityTemplate::For(port.culture);
    for (const auto& [order, row] : {std::pair{&style.baseOrder, -0.5f}, {&style.optOrder, 0.5f}}) {
        for (int i = 0; i < Count(*order); ++i) {
            const PortElem building = (*order)[i];
            if (has(building)) place(building, i - 2.0f, row, 1);
        }
    }
    // Houses in the gaps and around, fewer towards the edge.
    int number = 0;
    for (const float row : {-0.5f, 0.5f, 1.5f, 2.5f}) {
        const int reach = row < 1 ? 3 : 2;
        for (int i = -reach; i <= reach; ++i, ++number) {
            const bool taken = std::ranges::any_of(plan.slots, [&](const TownPlan::Slot& slot) {
                return Distance(slot.centre, port.Town() + right * (i * cell) +
                                                 inland * (row * RowGap * cell)) < 0.1f * cell;
            });
            const float chance = Chance(port, number);
            if (taken || chance < 0.15f * (std::abs(i) + row)) continue;
            place(PortElem::None, i + 0.3f * (chance - 0.5f), row, 0.8f + 0.3f * chance);
        }
    }
    for (const TownPlan::Slot& slot : plan.slots)
        plan.extent = Max(plan.extent, Distance(slot.centre, port.Town()) + 0.5f * slot.size);

    if (std::ranges::count(built, PortElem::Pier) > 0) {
        plan.slots.push_back({PortElem::Pier, PierPlace(port, inland, cell), inland, cell});
    }
    return plan;
}

std::optional<TownPlan> Built(const PortData& port) {
    if (town.portId.empty() || town.portId != port.id) return std::nullopt;
    return town.plan;
}

bool Shown(const PortData& port) {
    return town.mesh && TownMaterial() && town.portId == port.id;
}

void Tick(const PortData* port) {
    if (port) {
        const float ground = Geo::Ground(port->Town());
        if (town.portId != port->id || std::abs(ground - town.ground) > GroundShift) {
            TakeDownLamps();
            town = {port->id, PlanOf(*port), nullptr, ground};
            town.mesh = Build(*port, town.plan, port->Town());
        }
        // A new scene takes the lamps down with it.
        if (!town.lamps && town.mesh) HangLamps(*port);
    }
    if (!town.mesh || !TownMaterial()) return;
    const Vec3 origin(FleetCamera::Nearest(town.plan.centre), SeaLevelZ);
    if (town.lamps) town.lamps->SetPosition(origin);
    DrawMesh(town.mesh, TownMaterial(), Placement(Vec3d(origin)));
}

void Clear() {
    TakeDownLamps();
    town = {};
}

}  // namespace Korvane::PortTown
