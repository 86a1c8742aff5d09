/*
 * Hangs the lamps of built towns as one mesh for each town, and draws a dot for seen towns that
 * are not built. TownChild records each mesh in a shared list, with the strong lamps set apart.
 * SwitchTownLamps must then run to show them, since they start hidden, and it also clears the list
 * of towns that are gone. ReflectTownLamps reads the same list and takes only what is showing.
 */
#include "render/sky/town_lamps.h"

#include "core/text.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/fleets/fog.h"
#include "map/map_plane.h"
#include "render/sky/night_lights.h"
#include "simulation/core/world_sim.h"

namespace Korvane::NightLights {
namespace {

constexpr float MirroredStrength = 0.6f;
constexpr int MostMirrored = 24;     // of one town's lamps
constexpr float GlowRoom = 4;        // round a town's lamps, for their size
constexpr double SwitchEvery = 0.5;  // seconds

// The type's number is the index, so a new type of port needs a size here too.
constexpr std::array DotSizes{1.0f, 1.4f, 1.9f};  // by the type of port
constexpr std::string_view LighthousePort = "genova";

// The list does not keep a town alive; an empty handle marks one that is gone. The mirrored lamps
// stay in the town's own coordinates.
struct LitTown {
    Handle<MeshRenderer> renderer;
    Vec2 where;
    std::vector<Lamp> mirrored;
};

std::vector<LitTown> towns;

Lamp TownDot(const PortData& port, Vec3 point) {
    const float size = DotSizes[static_cast<int>(port.type)];
    // Hashing the port's id gives a town the same seed in every frame. A size of 1.9 makes the
    // last factor 1.275.
    Lamp dot = Make(Kind::TownFar, point, 1, Fnv1a(port.id), 0, 0.8f + size / 4);
    dot.px = size * TownDotPx;
    dot.th = 0.1f;
    return dot;
}

Lamp LighthouseDot(const PortData& port) {
    Lamp dot = Make(Kind::Lighthouse, {FleetCamera::Nearest(port.Dock()), SeaLevelZ - 2}, 0, 7171);
    dot.px = 2.8f;
    dot.th = 0.05f;
    return dot;
}

}  // namespace

SceneObject* TownChild(SceneObject& town, std::span<const Lamp> lamps, Vec2 where) {
    if (lamps.empty() || !On || !Mat()) return nullptr;
    MeshData quads;
    std::vector<Lamp> mirrored;
    for (const Lamp& lamp : lamps) {
        Put(lamp, quads);
        // The first 24 strong lamps in the order given are kept, not the 24 strongest.
        if (lamp.c.a >= MirroredStrength && Count(mirrored) < MostMirrored) {
            mirrored.push_back(lamp);
        }
    }
    const MeshPtr mesh = Mesh::Create(std::move(quads), "TownLights");
    const Bounds tight = mesh->GetBounds();
    // A glow reaches past the points of its quad, so the tight bounds would let it vanish at the
    // edge of the view.
    mesh->SetBounds(Bounds::Around(tight.Center(), tight.Size() + GlowRoom));

    SceneObject& child = SceneObject::Create("TownLights", &town);
    MeshRenderer& renderer = child.Add<MeshRenderer>(mesh, Mat());
    // Hidden until SwitchTownLamps has asked the fog, so an unseen town does not show for a
    // moment.
    renderer.SetEnabled(false);
    towns.push_back({renderer, where, std::move(mirrored)});
    return &child;
}

void SwitchTownLamps(bool lit) {
    // The fog is asked twice a second while lamps burn; they go out at once.
    static double lookedAt = -9;
    const double now = Time::Now();
    // If the clock has gone back, the first test fails and the fog is asked at once, instead of
    // waiting for the old time to return.
    if (lit && now >= lookedAt && now - lookedAt <= SwitchEvery) return;
    lookedAt = now;
    // Gone towns must leave before the loop, which uses each renderer without a test.
    std::erase_if(towns, [](const LitTown& town) { return !town.renderer; });
    for (const LitTown& town : towns) {
        const bool on = lit && Fog::Seen(town.where);
        if (town.renderer->Enabled() != on) town.renderer->SetEnabled(on);
    }
}

void ReflectTownLamps(float modelScale, WaterRefl::Set& water) {
    for (const LitTown& town : towns) {
        // This list may still hold gone towns, as only the switching clears them. A hidden town
        // casts no reflection.
        if (!town.renderer || !town.renderer->Running()) continue;
        for (const Lamp& lamp : town.mirrored) {
            // A lamp joins in only once Night has passed its own threshold.
            if (lamp.th >= Night) continue;
            water.AddLamp(town.renderer->Object().PointToWorld(lamp.p), lamp.c,
                          modelScale * WaterRefl::LightReachM);
        }
    }
}

void FarTowns(const Camera& camera, GlowBatch& glows) {
    if (!WorldSim::I) return;
    for (const PortData& port : WorldSim::I->ports) {
        // A built town has its lamps already, and a dot would double them. Sight of either the
        // town or its dock is enough.
        if (TownShown(port) || !(Fog::Seen(port.Town()) || Fog::Seen(port.Dock()))) continue;
        const Vec3 point(FleetCamera::Nearest(port.Town()), SeaLevelZ - 1);
        if (FleetCamera::BelowHorizon(Vec2(point), FleetCamera::HidePortH())) continue;
        if (!InView(camera, point, 0.05f)) continue;
        // A refusal ends the whole pass, so the ports later in the list go without a dot in this
        // frame.
        if (!glows.Add(TownDot(port, point))) return;
        if (port.id == LighthousePort && !glows.Add(LighthouseDot(port))) return;
    }
}

}  // namespace Korvane::NightLights
