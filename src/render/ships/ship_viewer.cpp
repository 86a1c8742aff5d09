/*
 * Keeps one small stage far from the world, with a model and a camera, and draws it into a texture
 * on demand. Request stores what is wanted; Tick hands it to Render, which calls Build when the
 * class has changed or there is no camera. The stage outlasts a single request, so a turning model
 * is posed anew for each drawing but not built again. Failures are reported through Status.
 */
#include "render/ships/ship_viewer.h"

#include "core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "model/loadout.h"
#include "model/ship_classes.h"
#include "render/ships/part_role.h"
#include "render/ships/ship_guns.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_paint.h"
#include "ui/kit/item_models.h"

namespace Korvane::ShipViewer {
namespace {

constexpr std::string_view ItemPrefix = "item:";
constexpr Vec3d Far{-90000, -90000, 0};

struct View {
    std::string cls;
    float az = 0;
    float el = 0;
    float zoom = 1;
    float scale = 1;
    std::optional<Loadout> arm;
    int frame = 0;
};

struct Stage {
    std::string cur;
    Handle<SceneObject> root;
    Handle<SceneObject> model;
    Handle<Camera> cam;
    float radius = 6;
    std::optional<Loadout> armApplied;
};

std::optional<View> request;
Stage stage;

// A renderer takes the plain material of the part that its material or its node is named after;
// any other keeps the model's own.
SceneObject& SpawnShip(const ShipModel& ship, SceneObject& parent) {
    SceneObject& model = ship.file.Spawn(&parent);
    for (MeshRenderer* renderer : model.AllInTree<MeshRenderer>()) {
        const std::string_view material =
            renderer->material ? std::string_view(renderer->material->name) : std::string_view();
        if (const auto role = RoleOfPart(material, renderer->Object().name)) {
            renderer->material =
                ShipPaint::Mat(*role, ShipPaint::Cols[static_cast<int>(*role)], {.textured = true});
        }
    }
    return model;
}

void AddCamera() {
    Camera& camera = SceneObject::Create("ShipViewerCam", stage.root).Add<Camera>();
    // Left disabled, as Render draws with it by hand.
    camera.SetEnabled(false);
    camera.background = {0.07f, 0.1f, 0.16f};
    camera.nearPlane = 0.1f;
    camera.farPlane = 400;
    camera.fieldOfView = 35;
    camera.depth = -50;
    camera.target = RenderTexture::Create(1024, 768);
    stage.cam = camera;
}

// The model, the camera and the picture go; the request stays for the next frame to renew.
void TakeDown() {
    if (stage.root) stage.root->Destroy();
    // Clearing the whole stage also forgets the loadout, so the next model gets its guns mounted
    // anew.
    stage = {};
    Status = "-";
}

// A failure leaves `cur` empty and no camera, so Render tries again at the next Tick with a fresh
// request.
void Build(const std::string& cls) {
    TakeDown();
    const bool item = cls.starts_with(ItemPrefix);
    const ShipModel* ship = item ? nullptr : ShipModel::Find(Eco::Model(cls));
    if (!item && !ship) return void(Status = "no model " + cls);
    if (!Shader::Find(ShipPaint::ShaderName)) return void(Status = "no shader");

    SceneObject& root = SceneObject::Create("ShipViewerRoot");
    // Stored at once, so that a throw further down leaves a root that TakeDown can still destroy.
    stage.root = root;
    stage.model =
        item ? ItemModels::Make(cls.substr(ItemPrefix.size()), root, Flat) : SpawnShip(*ship, root);
    // From the model's own origin, which is in the frame too.
    Bounds box = Bounds::Around(stage.model->Position(), Vec3(0));
    for (const MeshRenderer* renderer : root.AllInTree<MeshRenderer>())
        box.Include(renderer->WorldBounds());
    // The whole diagonal of the box, not half of it: a box of 3 by 4 by 12 gives 13.
    stage.radius = Max(Length(box.Size()), 2);
    // Puts the middle of the box, rather than the model's origin, where the camera looks.
    root.SetExactPosition(Far - Vec3d(box.Center()));
    AddCamera();
    stage.cur = cls;
    Status = "ok";
}

void Render(const View& view) {
    if (stage.cur != view.cls || !stage.cam) Build(view.cls);
    if (!stage.cam) return;
    stage.model->SetLocalScale(view.scale);
    if (view.arm && view.arm != stage.armApplied && !view.cls.starts_with(ItemPrefix)) {
        stage.armApplied = view.arm;
        ShipGuns::Apply(*stage.model, view.cls, &*view.arm);
    }

    // At 90 degrees the line of sight would lie along the sky direction, and LookRotation could
    // not tell which way is up.
    const float elevation = Clamp(view.el, 2, 80) * DegToRad;
    const Vec3 toEye(HeadingVector(180 - view.az) * std::cos(elevation), -std::sin(elevation));
    SceneObject& eye = stage.cam->Object();
    // A radius of 20 at zoom 2 puts the eye 12.5 away. The floor on the zoom keeps a zero from
    // dividing.
    eye.SetExactPosition(Far + Vec3d(toEye * (stage.radius * 1.25f / Max(view.zoom, 0.3f))));
    eye.SetRotation(LookRotation(-toEye, SkyDirection));

    // Far from the world, its curve and its fog of the unknown sea would veil the model.
    ShaderGlobals().Set("_Studio", 1.0f);
    stage.cam->Render();
    Status = Format("ok r={0:0} rp=builtin", stage.radius);
}

}  // namespace

// Copies the loadout, so the caller's need not outlive the call.
void Request(std::string_view cls, float az, float el, float zoom, const Loadout* arm,
             float modelScale) {
    request = View{std::string(cls),
                   az,
                   el,
                   zoom,
                   Clamp(modelScale, 0.5f, 2),
                   arm ? std::optional(*arm) : std::nullopt,
                   Time::FrameCount()};
}

void Tick() {
    if (!request || Time::FrameCount() - request->frame > 2) return;
    try {
        Render(*request);
    } catch (const std::exception& failure) {
        Status = std::string("err ") + failure.what();
        Log::Warn("[ShipViewer] {0}", failure.what());
    }
    // Outside the try, so that a failed drawing too gives the world its curve and fog back.
    ShaderGlobals().Set("_Studio", 0.0f);
}

void Close() {
    TakeDown();
    // The request must go too, or a Tick within the next two frames would build the stage again.
    request.reset();
}

TexturePtr Tex() {
    return stage.cam ? stage.cam->target : nullptr;
}

// The pointer holds until the next Build or Close, which destroy the model with the stage's root.
SceneObject* ShownModel() {
    return stage.model;
}

MaterialPtr Flat(const Color& color) {
    return ShipPaint::Flat(color);
}

}  // namespace Korvane::ShipViewer
