/*
 * Draws one avatar figure into an off-screen texture that the interface can show as a picture.
 * Building a studio sets up a figure, a camera and a render target far from normal drawing, on a
 * layer of their own. After that, changes of look, drags and turns only alter the wanted state,
 * and the tick eases the figure towards it and decides whether a new picture is due. The hooks
 * connected at the end all act on one shared studio, and the interface preset supplies the tuning
 * values that studios read.
 */
#include "render/characters/look_preview.h"

#include "core/log.h"
#include "core/maths.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_values.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "model/avatar_catalog.h"
#include "online/equipped_look.h"
#include "render/characters/ship_crew.h"
#include "ui/kit/settings.h"

#include <cmath>

namespace Korvane::AvatarPreview3D {
namespace {

constexpr int SmallestSide = 64;
constexpr int LargestSide = 2048;
constexpr int Samples = 4;
constexpr float EyeHeightM = 0.97f;  // above his feet
constexpr float NearM = 0.3f, FarM = 40;
constexpr double IdleBeforeSpin = 2.5;  // seconds after a drag
constexpr Vec3 Vertical{0, 0, 1};

// The world's light, curve and haze must not reach the studio, and the studio must leave them as
// it found them, even if drawing fails.
class StudioLight {
public:
    // The reference is declared first among the members, so it is bound before the saved values
    // are read through it. All four are saved before the first one is overwritten.
    StudioLight()
        : globals(ShaderGlobals()),
          curve(globals.GetFloat("_Curve")),
          studio(globals.GetFloat("_Studio")),
          geoDay(globals.GetVector("_GeoDay")),
          batDay(globals.GetVector("_BatDay")) {
        globals.Set("_Curve", 0.0f);
        globals.Set("_Studio", 1.0f);
        globals.Set("_GeoDay", Vec4(0));
        globals.Set("_BatDay", Vec4(0));
    }
    ~StudioLight() {
        globals.Set("_Curve", curve);
        globals.Set("_Studio", studio);
        globals.Set("_GeoDay", geoDay);
        globals.Set("_BatDay", batDay);
    }
    StudioLight(const StudioLight&) = delete;
    StudioLight& operator=(const StudioLight&) = delete;

private:
    ShaderValues& globals;
    float curve, studio;
    Vec4 geoDay, batDay;
};

// The studio behind the hooks, or null when none is open or the last one could not be built.
std::unique_ptr<Studio> open;

}  // namespace

// Gathers the layers in use as a bit mask and takes the highest free one from 31 down to 24. With
// 31 and 30 taken it gives 29; with all eight taken it falls back to sharing 31.
int FreeLayer() {
    std::uint32_t used = 0;
    for (SceneObject* root : Scene::Roots())
        root->Walk([&used](SceneObject& object) { used |= 1u << object.layer; });
    for (int layer = 31; layer >= 24; --layer)
        if (!(used & (1u << layer))) return layer;
    return 31;
}

Studio::Studio(const std::optional<AvatarState>& look, int width, int height) {
    if (!AvatarCatalog::WardrobeV1) return;
    const MaterialPtr material = ShipCrew::Mat();
    if (!material) return;
    try {
        // One side of zero or less replaces both with the preset size, so a lone valid side is not
        // kept.
        if (width <= 0 || height <= 0) width = Width, height = Height;
        rt = RenderTexture::Create(Clamp(width, SmallestSide, LargestSide),
                                   Clamp(height, SmallestSide, LargestSide), Samples);
        mesh = Mesh::Create({}, "AvatarPreviewMesh");
        crew = std::make_unique<ShipCrew>(mesh);

        const int layer = FreeLayer();
        SceneObject& studio = SceneObject::Create("AvatarPreview3D");
        studio.layer = layer;
        studio.SetExactPosition(StudioPos);
        root = studio;
        SceneObject& body = SceneObject::Create("Figure", &studio);
        body.Add<MeshRenderer>(mesh, material);
        figure = body;
        Camera& camera = SceneObject::Create("Camera", &studio).Add<Camera>();
        camera.SetEnabled(false);  // drawn on demand only
        camera.background = Color(0, 0, 0, 0);
        camera.layerMask = LayerBit(layer);
        camera.depth = -100;
        camera.target = rt;
        camera.nearPlane = NearM;
        camera.farPlane = FarM;
        cam = camera;
        ShipCrew::StudioCam = &camera;
        Frame();

        const std::optional<AvatarState>& equipped = AvatarCatalog::Equipped();
        state = look ? *look : equipped ? *equipped : AvatarState{};
        yaw = targetYaw = StartYaw;
        ok = crew->StudioSet(state);
        // A step of zero passes the frame limit in Tick, so the first picture exists as soon as
        // the constructor returns.
        if (ok) Tick(0);
    } catch (const std::exception& failure) {
        Log::Warn("[AvatarPreview3D] {0}", failure.what());
        ok = false;
        // The failure stops here and the object lives on with ok false. Dispose tests each handle,
        // so it copes with a half-built studio.
        Dispose();
    }
}

Studio::~Studio() {
    Dispose();
}

// He stands on the studio's floor; the camera looks at him from ahead, framing his height.
void Studio::Frame() {
    const float fov = Clamp(Fov, 8.0f, 60.0f);
    cam->fieldOfView = fov;
    // Half the framed height over the tangent of half the angle: 2 m at 60 degrees gives 1 /
    // 0.577, about 1.73 m.
    const float away = FrameHeightM * 0.5f / std::tan(fov * 0.5f * DegToRad);
    SceneObject& eye = cam->Object();
    eye.SetLocalPosition({0, away, -EyeHeightM});
    eye.SetLocalRotation(LookRotation({0, -1, 0}, {0, 0, -1}));
}

void Studio::Tick(float seconds) {
    if (!ok || disposed || !figure) return;
    // A negative step means the frame's own time, capped so that a long stall does not make the
    // figure jump.
    if (seconds < 0) seconds = Min(Time::UnscaledDelta(), 0.1f);
    clock += seconds;
    const double now = Time::UnscaledNow();
    if (AutoSpinDegS != 0 && now - lastDragT > IdleBeforeSpin) targetYaw += seconds * AutoSpinDegS;
    // The exponential makes the easing independent of the frame rate, and a step of zero leaves
    // the yaw alone.
    yaw += (targetYaw - yaw) * (1 - std::exp(-Smooth * seconds));
    figure->SetLocalRotation(AngleAxis(yaw, Vertical));
    // A changed look is drawn at once; otherwise pictures are spaced by MaxFps, so 30 allows one
    // each 1/30 s. The clock and yaw have already advanced, so a skipped picture loses no motion.
    if (!dirty) {
        const double every = MaxFps < 2 ? 1.0 : 1.0 / MaxFps;
        if (seconds > 0 && now - lastRenderT < every) return;
    }
    crew->StudioStep(clock, IdleBreath, CloakSway);
    Render();
    lastRenderT = now;
    dirty = false;
}

void Studio::Render() {
    if (!cam || !rt) return;
    // Must live until the camera has drawn, since its destructor puts the world's values back.
    const StudioLight light;
    cam->Render();
    ++renders;
}

void Studio::SetState(const std::optional<AvatarState>& look) {
    if (!ok || disposed) return;
    state = look.value_or(AvatarState{});
    crew->StudioSet(state);
    dirty = true;
}

bool Studio::SetItem(std::string_view slot, std::string_view id) {
    if (!ok || disposed) return false;
    // The item is tried on a copy, so a refused one leaves the current look untouched.
    AvatarState tried = state;
    if (!tried.Set(slot, id)) return false;
    SetState(tried);
    return true;
}

void Studio::Drag(float dx) {
    if (!ok || disposed) return;
    // Only the target moves; Tick turns the figure after it. The time noted below holds back the
    // automatic spin.
    targetYaw += DragK * dx;
    lastDragT = Time::UnscaledNow();
}

void Studio::TurnTo(float degrees) {
    targetYaw = degrees;
    lastDragT = Time::UnscaledNow();
}

// Shows the last finished picture and takes drags over it, but renders nothing itself; that is
// left to Tick.
void Studio::Draw(const Rect& area) {
    if (!ok || disposed || !rt) return;
    const GuiEvent event = Gui::Event();
    if (event.type == GuiEvent::Type::Drag && Gui::PointerIn(area)) {
        Drag(event.delta.x);
        Gui::Consume();
    }
    if (Gui::Repainting()) Gui::PictureFitted(area, rt);
}

void Studio::Dispose() {
    // Makes a second call harmless, as when the destructor follows an explicit Dispose.
    if (std::exchange(disposed, true)) return;
    ok = false;
    // A newer studio may already have put its own camera here, and that one must stay.
    if (cam && ShipCrew::StudioCam == cam.Get()) ShipCrew::StudioCam = nullptr;
    if (crew) crew->StudioRelease();
    crew.reset();
    if (cam) cam->target = nullptr;
    if (root) root->Destroy();
    root = {}, figure = {}, cam = {};
    mesh.reset();
    rt.reset();
}

TexturePtr Studio::Texture() const {
    return ok ? rt : nullptr;
}

void Install() {
    Make.Connect([](const AvatarState& look) {
        // The new studio is built before the old one is destroyed, so for a moment both exist.
        open = std::make_unique<Studio>(look, 0, 0);
        if (!open->Ok()) open.reset();
        return open != nullptr;
    });
    AvatarPreview3D::Texture.Connect([] { return open ? open->Texture() : nullptr; });
    AvatarPreview3D::Drag.Connect([](float dx) {
        if (open) open->Drag(dx);
    });
    AvatarPreview3D::SetItem.Connect(
        [](std::string_view slot, std::string_view id) { return open && open->SetItem(slot, id); });
    AvatarPreview3D::Tick.Connect([](float seconds) {
        if (open) open->Tick(seconds);
    });
    AvatarPreview3D::Dispose.Connect([] { open.reset(); });
    GameSettings::FollowUi([](const UiPreset& preset) {
        const UiAvatar& a = preset.avatar;
        // Size, field of view, framing and starting yaw are read while a studio is being built,
        // whereas the frame limit, drag, spin, breath and sway are read as it runs and so reach an
        // open one too.
        Width = Clamp(a.previewW, SmallestSide, LargestSide);
        Height = Clamp(a.previewH, SmallestSide, LargestSide);
        MaxFps = Clamp(a.previewMaxFps, 5, 120);
        Fov = Clamp(a.previewFov, 8.0f, 60.0f);
        FrameHeightM = Clamp(a.previewFrameM, 1.0f, 6.0f);
        DragK = a.previewDragK;
        AutoSpinDegS = a.previewSpinDegS;
        StartYaw = a.previewStartYaw;
        IdleBreath = Clamp(a.idleBreath, 0.0f, 3.0f);
        CloakSway = Clamp(a.cloakSway, 0.0f, 3.0f);
    });
}

}  // namespace Korvane::AvatarPreview3D
