/*
 * Finds where the viewer is and builds the simple meshes that the sky's parts share. Those meshes
 * hold directions or bare corners, not places on the map, so they are drawn without a transform
 * and given bounds that keep them from being culled.
 */
#include "render/sky/viewpoint.h"

#include "core/random.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "map/fleet/fleet_marker.h"
#include "map/player_seat.h"
#include "model/captain.h"
#include "model/geo_math.h"
#include "navigation/seat.h"

namespace Korvane {

void SkyView::Draw(const MeshPtr& mesh, const MaterialPtr& material,
                   const ShaderValues* overrides) const {
    DrawMesh(mesh, material, Mat4d(1), {.layer = layer, .camera = &camera, .overrides = overrides});
}

Vec2 PlaceOf(const Camera& camera) {
    return Vec2(camera.Object().Position());
}

std::optional<Vec2> PlayerPlace() {
    const Seat* seat = PlayerSeat();
    return seat ? std::optional(seat->captain->pos) : std::nullopt;
}

std::optional<Vec2> FleetPlace() {
    // Without a marker the captain's position serves; without a seat that is empty as well.
    if (!PlayerSeat() || !FleetMarker::I) return PlayerPlace();
    return Vec2(FleetMarker::I->Object().Position());
}

float DpiScale() {
    // A screen of 160 dots to the inch gives 1 and one of 240 gives 1.5. A reading of 0 still
    // gives 1.
    return Clamp(Screen::Dpi() / 160, 1, 3);
}

void CloseQuad(MeshData& mesh) {
    // The quad's four vertices must be the last ones added; with fewer than four the subtraction
    // would wrap round.
    const auto first = static_cast<uint32_t>(mesh.positions.size() - 4);
    mesh.AddQuad(first, first + 1, first + 2, first + 3);
}

void AddRandomQuad(MeshData& mesh, Random& random, float z) {
    // Drawn once before the corners, so that all four carry the same numbers.
    std::array<float, 6> dice{};
    for (float& die : dice) {
        die = random.NextFloat();
    }
    for (const Vec2& corner : QuadCorners) {
        mesh.positions.emplace_back(corner, z);
        mesh.uv0.emplace_back(dice[0], dice[1], 0, 0);
        mesh.colors.emplace_back(dice[2], dice[3], dice[4], dice[5]);
    }
    CloseQuad(mesh);
}

MeshData BuildDome(int rings, int segments, bool closed) {
    MeshData dome;
    // A closed dome starts with an extra ring straight below, which joins the horizon to the
    // nadir.
    for (int ring = closed ? -1 : 0; ring <= rings; ++ring) {
        const float rise = static_cast<float>(ring) / static_cast<float>(rings);
        // Squaring crowds the rings towards the horizon: with 4 rings they stand at 0, 5.6, 22.5,
        // 50.6 and 90 degrees.
        const float elevation = (ring < 0 ? -1 : Square(rise)) * Pi / 2;
        const bool first = dome.positions.empty();
        // One vertex more than the segments: the last repeats the first bearing and closes the
        // circle.
        for (int segment = 0; segment <= segments; ++segment) {
            const Vec2 bearing = HeadingVector(360.0f * static_cast<float>(segment) / segments);
            const auto here = static_cast<uint32_t>(dome.positions.size());
            // The same bearing on the ring before. On the first ring this wraps round, but it is
            // not used there.
            const uint32_t below = here - segments - 1;
            dome.positions.emplace_back(bearing * std::cos(elevation), -std::sin(elevation));
            if (!first && segment > 0) dome.AddQuad(below - 1, below, here, here - 1);
        }
    }
    return dome;
}

MeshPtr BoundlessMesh(MeshData data, std::string name) {
    MeshPtr mesh = Mesh::Create(std::move(data), std::move(name));
    mesh->SetBounds(Bounds::Around(Vec3(0), Vec3(1e7f)));
    return mesh;
}

}  // namespace Korvane
