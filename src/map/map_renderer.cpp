/*
 * Draws the water and ground just before the main camera renders, and moves the waves on in each
 * update. OnCreate makes the material and the disk and connects one shared listener, which calls
 * Draw on the current renderer. Draw then picks the flat sheet for an orthographic camera and the
 * disk for any other. Without the material nothing is set up or drawn, though the waves still
 * advance.
 */
#include "map/map_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "map/coast_map.h"
#include "map/fleet/fleet_marker.h"
#include "map/map_plane.h"
#include "map/sea/sea_disk.h"
#include "map/sea/sea_waves.h"

namespace Korvane {
namespace {

constexpr Color OpenSea{0.04f, 0.19f, 0.38f};
constexpr Color CoastalSea{0.13f, 0.52f, 0.64f};

constexpr float SquaresAcross = 8;
constexpr float SquareOverlap = 1.001f;  // leaves no crack between them

Handle<MapRenderer> current;

// A unit square, divided finely enough for the water's colour to be found per vertex.
MeshPtr SquareMesh() {
    constexpr uint32_t Across = 5;
    MeshData data;
    for (uint32_t vertex = 0; vertex < Across * Across; ++vertex) {
        const Vec2 cell(vertex % Across, vertex / Across);
        data.positions.emplace_back(cell / (Across - 1.0f) - 0.5f, 0);
        // Each quad is added from its last corner, so the first row and column add none. Vertex 6
        // joins 1, 0 and 5; the 25 vertices make 16 quads.
        if (cell.x > 0 && cell.y > 0)
            data.AddQuad(vertex, vertex - Across, vertex - Across - 1, vertex - 1);
    }
    return Mesh::Create(std::move(data), "WorldQuad");
}

}  // namespace

// Defined here, where SeaDisk is a complete type, as the header's unique_ptr to it needs.
MapRenderer::MapRenderer() = default;
MapRenderer::~MapRenderer() = default;

void MapRenderer::OnCreate() {
    sheet = Material::Create("Game/Map");
    if (!sheet) return;
    sheet->Set("_Sea", OpenSea);
    sheet->Set("_Coast", CoastalSea);
    disk = std::make_unique<SeaDisk>(*sheet);

    current = this;
    static bool listening = false;
    // The listener is connected once for the whole run; a later renderer only replaces `current`.
    if (std::exchange(listening, true)) return;
    Camera::BeforeRender.Connect([](Camera& camera) {
        if (current && current->Running() && camera.isMain) current->Draw(camera);
    });
}

void MapRenderer::Update() {
    if (sheet) {
        const float relative = SeaRelCoords ? 1 : 0;
        const float farClip = SeaFarClip && FleetCamera::CurveLive() ? 1 : 0;
        sheet->Set("_SeaRel", relative);
        sheet->Set("_SeaFar", farClip);
        disk->SetSeaSwitches(relative, farClip);
    }
    const Camera* camera = Camera::Main();
    if (!camera || !FleetMarker::I) return;
    SeaWaves::Tick(FleetMarker::I->Object().Position(), camera->Object().Position(),
                   FleetCamera::Cine, Time::Delta());
}

void MapRenderer::Draw(const Camera& camera) {
    camera.orthographic ? DrawSheet(camera) : disk->Draw(camera);
}

// The sheet only fills the view, and the shader looks the world up, so the map has no edge. It is
// drawn in squares, and those of open sea are spared the cost of the land.
void MapRenderer::DrawSheet(const Camera& camera) {
    static const MeshPtr mesh = SquareMesh();
    const Vec2 view = 2 * camera.orthoHalfHeight * Vec2(camera.Aspect(), 1);
    // A view of 160 by 90 gives squares of 11.25, in 15 columns and 8 rows. Rounding up makes the
    // grid overhang the view equally on both sides.
    const float side = Min(view.x, view.y) / SquaresAcross;
    const Vec2i squares(glm::ceil(view / side));
    for (int square = 0; square < squares.x * squares.y; ++square) {
        const Vec2 place(square % squares.x, square / squares.x);
        // The small offset is added to the camera's place in doubles, so that squares far from the
        // origin keep their exact positions.
        const Vec2d center = Vec2d(camera.Object().ExactPosition()) +
                             Vec2d((place + 0.5f - Vec2(squares) / 2.0f) * side);
        // 0.71 of the side is just over half the diagonal, so the circle tested covers the square
        // to its corners.
        sheetVariant.SetKeyword("SHORE", CoastMap::ShoreNear(center, 0.71f * side));
        DrawMesh(mesh, sheet,
                 Placement({center, SeaLevelZ}, Quat(1, 0, 0, 0), Vec3(side * SquareOverlap)),
                 {.camera = &camera, .overrides = &sheetVariant});
    }
}

}  // namespace Korvane
