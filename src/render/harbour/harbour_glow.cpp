// The harbour's lamps glow through one mesh of camera-facing quads, lit only at night.
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "render/harbour/harbour_scene.h"
#include "render/sky/night_lights.h"

#include <algorithm>

namespace Korvane::PortHarbor {

// Call this once the lamps are gathered: the quads are made from scene.lamps as it stands, and
// without lamps, material or root nothing is made.
void BuildGlow() {
    if (!NightLights::On || !NightLights::Mat() || scene.lamps.empty() || !scene.root) return;
    MeshData quads;
    for (const NightLights::Lamp& lamp : scene.lamps)
        NightLights::Put(lamp, quads);
    // The shader spreads each quad round its lamp.
    Bounds around = Bounds::Of(quads.positions);
    around.min -= Vec3(4);
    around.max += Vec3(4);
    MeshPtr mesh = Mesh::Create(std::move(quads), "HarborLights");
    mesh->SetBounds(around);
    // DropGlow must take this entry out again, or the list would go on holding the mesh after its
    // object is gone.
    scene.meshes.push_back(mesh);
    SceneObject& object = SceneObject::Create("HarborLights", scene.root);
    object.layer = Layer;
    MeshRenderer& renderer = object.Add<MeshRenderer>(mesh, NightLights::Mat());
    renderer.SetEnabled(false);
    scene.glowGo = object;
    scene.glowR = renderer;
}

void DropGlow() {
    if (scene.glowGo) {
        // The mesh is found through the renderer, so it has to leave the list before the object is
        // destroyed.
        if (const MeshRenderer* renderer = scene.glowGo->Get<MeshRenderer>())
            std::erase(scene.meshes, renderer->mesh);
        scene.glowGo->Destroy();
    }
    scene.glowGo = {};
    scene.glowR = {};
}

}  // namespace Korvane::PortHarbor
