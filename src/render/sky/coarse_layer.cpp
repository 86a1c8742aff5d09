/*
 * Renders the dome through a second camera into a small texture, then draws the same dome in the
 * real view with that texture on it. Follow copies the leader's pose and lens, so both passes line
 * up. The shutter turns the second camera off in each update and Draw turns it on again, which is
 * why Draw has to come later in the frame.
 */
#include "render/sky/coarse_layer.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/rendering.h"

namespace Korvane {
namespace {

constexpr int OwnLayer = 27;

// Stops the camera as each frame begins, so that it runs only when it has something to draw.
class Shutter final : public Component {
    void Update() override { Object().Get<Camera>()->SetEnabled(false); }
};

}  // namespace

CoarseLayer::CoarseLayer() : stretch(Material::Create("Game/SkyStretch")) {
    SceneObject& object = SceneObject::Create("CoarseSky");
    object.persistent = true;
    camera = object.Add<Camera>();
    object.Add<Shutter>();
    camera->layerMask = LayerBit(OwnLayer);
    camera->background = Colors::Clear;
}

CoarseLayer::~CoarseLayer() {
    // The object is persistent, so it has to be destroyed here; the handle may already be empty.
    if (camera) camera->Object().Destroy();
}

void CoarseLayer::Draw(const SkyView& view, int coarseness, const MeshPtr& dome,
                       const MaterialPtr& material, const ShaderValues& values) {
    if (coarseness <= 1 || !stretch) return view.Draw(dome, material, &values);

    Follow(view.camera, coarseness);
    SkyView{*camera, OwnLayer}.Draw(dome, material, &values);
    camera->SetEnabled(true);

    stretch->SetTexture(camera->target);
    // The stretched dome takes over the material's state, its queue included, and so keeps its
    // place in the drawing order.
    stretch->state = material->state;
    view.Draw(dome, stretch, &values);
}

void CoarseLayer::Follow(const Camera& leader, int coarseness) {
    // A view of 1920 by 1080 at coarseness 4 gives 480 by 270. Division rounds down, and the floor
    // of 1 keeps a tiny view from asking for an empty texture.
    const Vec2i size =
        glm::max(Vec2i(leader.PixelSize() * Rendering::ComingScale()) / coarseness, 1);
    if (!camera->target || Vec2i(camera->PixelSize()) != size) {
        camera->target = RenderTexture::Create(size.x, size.y);
    }
    camera->Object().SetExactPosition(leader.Object().ExactPosition());
    camera->Object().SetRotation(leader.Object().Rotation());
    camera->depth = leader.depth - 1;
    camera->fieldOfView = leader.fieldOfView;
    camera->lensShift = leader.lensShift;
}

}  // namespace Korvane
