// The port view's life: requests from the port screen, the build when what is shown changes, one
// frame drawn after each request, and the close once the port screen stops asking.
#include "legacy/portview/port_scene.h"

#include "core/format.h"
#include "core/log.h"
#include "core/maths.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "legacy/portview/port_scene_state.h"
#include "map/player_seat.h"
#include "model/captain.h"
#include "model/ship.h"
#include "navigation/ports.h"
#include "render/harbour/port_buildings.h"
#include "render/harbour/port_tier.h"

#include <cmath>

namespace Korvane::PortScene3D {
namespace {

// A request in frame 100 is drawn in frames 100, 101 and 102. After that the texture keeps its
// last picture until a new request comes or the view closes.
constexpr int FramesToDraw = 3;     // after a request
constexpr int FramesToClose = 120;  // without one
constexpr float FlatLongest = 1440, PerspLongest = 2048;
constexpr int LeastSide = 64;
// Changing the class of a sixth or later ship does not alter the build key, so it alone causes no
// rebuild.
constexpr int FleetShown = 5;

// Gives the view its update, for the drag, and its late update, for the frame.
class PortScene3DDriver final : public Component {
    void Update() override { PollInput(); }
    void LateUpdate() override { Tick(); }
};

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(Clamp(std::nearbyint(v), 0.0f, 255.0f));
}

std::string FleetSignature(const State& s) {
    if (!s.reqPlayer) return "-";
    std::string signature;
    const auto& ships = s.reqPlayer->ships;
    for (std::size_t i = 0; i < ships.size() && i < FleetShown; ++i)
        signature += ships[i]->cls + ",";
    return signature + s.reqPlayer->culture;
}

std::string OwnerOf(const PortData& port) {
    return PlayerSeat() ? Ports::OwnerOf(*PlayerSeat(), port) : port.owner;
}

// What the build reads from a request has to appear here, or a change in it would leave the old
// scene standing. A request must be present, since its model is dereferenced; Tick checks that.
std::string BuildKey(const State& s) {
    return std::to_string(s.reqModel->identity) + "|" + std::to_string(s.reqModel->revision) + "|" +
           std::to_string(PortScene::OverrideVersion) + "|" + std::to_string(s.reqW) + "x" +
           std::to_string(s.reqH) + "|" + FleetSignature(s) + "|" +
           std::to_string(PortTier::Grade(s.reqPort)) + "|" + OwnerOf(s.reqPort) + "|" +
           (InlandSplit ? "True" : "False");
}

void Render() {
    State& s = S();
    const std::string key = BuildKey(s);
    if (key != s.builtKey || !s.root || !s.cam) {
        s.persp = PerspOn && TryBuildPersp();
        if (!s.persp) {
            BuildFlat();
            SetOrtho();
            RestoreTilt();
        }
        // Also after a failed perspective try, which is then not repeated until the key changes.
        s.builtKey = key;
    }
    if (!s.cam) return;
    if (s.persp) return RenderPersp();
    RenderFlat();
    // Ready looks for a status that begins with "ok", so that prefix has to stay.
    Status = Format("ok k={0:0.000} ships={1}", s.k, s.bobs.size()) + s.perspNote;
}

Image Paint(int w, int h, const std::function<Color32(int x, int y)>& pixel) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color32 c = pixel(x, y);
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return image;
}

}  // namespace

State& S() {
    static State state;
    return state;
}

// Valid between a request and Close, which empties the model this refers into.
const PortLayout& Layout() {
    return S().reqModel->layout;
}

bool Inland() {
    return S().inland;
}
int Tier() {
    return S().sTier;
}
int Grade() {
    return S().sGrade;
}

void Request(const PortSceneModel& model, const PortData& port, CaptainPtr player, int w, int h) {
    State& s = S();
    if (!Legacy) {
        if (s.reqModel || s.rt || s.root) Close();
        return;
    }
    s.reqModel = model;
    s.reqPort = port;
    s.reqPlayer = std::move(player);
    s.reqW = w;
    s.reqH = h;
    s.reqFrame = Time::FrameCount();
    // Close leaves the driver standing, so a later request finds it here and does not add a second
    // one, which would tick the view twice a frame.
    if (!s.driverGo) {
        SceneObject& driver = SceneObject::Create("PortScene3DDriver");
        driver.persistent = true;
        driver.Add<PortScene3DDriver>();
        s.driverGo = driver;
    }
}

void Tick() {
    State& s = S();
    if (!s.reqModel) return;
    const int since = Time::FrameCount() - s.reqFrame;
    if (since < FramesToDraw) {
        // A build that throws has not stored its key, so the next frame within the drawing window
        // tries it again. The status begins with "err" meanwhile, which makes Ready false even if
        // a texture exists.
        try {
            Render();
        } catch (const std::exception& failure) {
            Status = std::string("err ") + failure.what();
            Log::Warn("[PortScene3D] {0}", failure.what());
        }
    } else if (since > FramesToClose) {
        Close();
    }
}

void Close() {
    State& s = S();
    RestoreTilt();
    DestroyRoot();
    if (s.cam) s.cam->Object().Destroy();
    s.cam = {};
    s.rt = nullptr;
    s.builtKey.reset();
    Status = "-";
    s.reqModel.reset();
    s.reqPlayer = nullptr;
    s.anchors.clear();
    s.vpOk = false;
    s.poseInit = false;
    s.lastPortId.reset();
    ViewFrac = {1, 1};
    ViewCentre = {0, 0};
    s.focus = FocusKind::Harbor;
    s.focusElem = PortElem::None;
    s.focusShip = -1;
}

TexturePtr Tex() {
    return S().rt;
}

bool Ready() {
    return Tex() && Status.starts_with("ok");
}

void RenderOffTheMap(Camera& cam) {
    // The view stands off the map: no earth curve, no sea haze, no fog of war, no cloud shadows.
    ShaderValues& globals = ShaderGlobals();
    // These values are shared with the rest of the world's drawing, so they are read first and put
    // back right after this one camera has rendered; otherwise the map would lose its curve and
    // fog. Of the shadow vector just x is zeroed and the other parts pass through.
    const float curve = globals.GetFloat("_Curve"), seaFog = globals.GetFloat("_SeaFog");
    const float fogOfWar = globals.GetFloat("_FogOn");
    const Vec4 shadows = globals.GetVector("_WxSh");
    globals.Set("_Curve", 0.0f);
    globals.Set("_SeaFog", 0.0f);
    globals.Set("_FogOn", 0.0f);
    globals.Set("_WxSh", Vec4(0, shadows.y, shadows.z, shadows.w));
    cam.Render();
    globals.Set("_Curve", curve);
    globals.Set("_SeaFog", seaFog);
    globals.Set("_FogOn", fogOfWar);
    globals.Set("_WxSh", shadows);
}

void DestroyRoot() {
    State& s = S();
    // The camera is not under the root, so it outlives a rebuild and EnsureCam can keep it. The
    // material pointers are cleared below, because a frame would otherwise go on animating sheets
    // that have been destroyed.
    s.bobs.clear();
    s.cityGos.clear();  // their meshes go with the renderers that hold them
    s.city.reset();
    if (s.root) s.root->Destroy();
    s.root = {};
    s.foamMat = s.sparkMat = s.waterMat = nullptr;
}

void EnsureCam() {
    State& s = S();
    if (s.cam) return;
    SceneObject& object = SceneObject::Create("PortScene3DCam");
    Camera& camera = object.Add<Camera>();
    camera.SetEnabled(false);  // it draws only when told to
    camera.clear = Clear::ColorAndDepth;
    camera.layerMask = AllLayers;
    camera.depth = -60;
    s.cam = camera;
}

// A target of the requested size, scaled down to `longest` pixels on its longer side at most.
void SizeTarget(float scale, float longest, int samples) {
    State& s = S();
    // The cap can shrink but not enlarge. A flat request of 2560 by 1440 has a factor of 1440 /
    // 2560 = 0.5625 and gives 1440 by 810. The floor of 64 pixels is applied to each side by
    // itself, so a very narrow request does not keep its proportions.
    scale *= Min(1.0f, longest / static_cast<float>(Max(s.reqW, s.reqH)));
    const int w = Max(LeastSide, static_cast<int>(std::nearbyint(s.reqW * scale)));
    const int h = Max(LeastSide, static_cast<int>(std::nearbyint(s.reqH * scale)));
    if (!s.rt || s.rt->Width() != w || s.rt->Height() != h)
        s.rt = RenderTexture::Create(w, h, samples);
    // Repeated even when the texture was kept, because the camera may be newer than the texture.
    if (s.cam) s.cam->target = s.rt;
}

void EnsureRT() {
    SizeTarget(S().resScale, PerspLongest, 2);
}

void EnsureFlatRT() {
    SizeTarget(1, FlatLongest, 1);
}

void AdaptRes() {
    State& s = S();
    constexpr float Slow = 0.045f, Lowest = 0.56f, StepK = 0.8f;
    constexpr double Between = 3;
    // Despite its name this averages seconds per frame. A stall counts as at most 0.2 seconds, so
    // a single one moves an average of 0.03 to 0.0385, still under the limit of 0.045.
    s.fpsEma += (Min(Time::UnscaledDelta(), 0.2f) - s.fpsEma) * 0.05f;
    const double now = Time::UnscaledNow();
    // Nothing here raises the scale again. From 1 it can step to 0.8, 0.64 and 0.512, where it
    // stops because it is below 0.56. The average restarts at 0.03 after a step, so that frames
    // drawn at the old size do not soon cause another.
    if (s.fpsEma > Slow && s.resScale > Lowest && now - s.scaleT > Between) {
        s.resScale *= StepK;
        s.scaleT = now;
        s.fpsEma = 0.03f;
        if (s.cam) EnsureRT();
    }
}

void EnsureTextures() {
    State& s = S();
    // One full wave across 128 pixels. The patterns use whole multiples of it along the repeating
    // directions, so opposite edges meet without a seam.
    constexpr float w = TwoPi / 128;
    const Sampling repeat{Filter::Bilinear, Wrap::Repeat, Wrap::Repeat, false};
    if (!s.rippleTex) {
        s.rippleTex = Texture::Create(
            Paint(128, 128,
                  [&](int x, int y) {
                      const std::uint8_t g =
                          Byte(190 + 65 * (0.5f + 0.25f * std::sin(w * (2 * x + y)) +
                                           0.15f * std::sin(w * (3 * y - x) + 1) +
                                           0.1f * std::sin(w * (5 * x - 2 * y) + 2)));
                      return Color32{g, g, g, 255};
                  }),
            repeat);
    }
    if (!s.sparkTex) {
        s.sparkTex = Texture::Create(
            Paint(128, 128,
                  [&](int x, int y) {
                      // The sixth power keeps the peaks and nearly clears the rest: 0.9 gives an
                      // alpha of about 136, 0.5 about 4.
                      const float v = Clamp01(std::sin(2 * std::sin(w * y) + 3 * w * x) *
                                              std::sin(w * (2 * y + x) + 1));
                      return Color32{255, 255, 255, Byte(255 * std::pow(v, 6.0f))};
                  }),
            repeat);
    }
    if (!s.foamTex) {
        s.foamTex = Texture::Create(
            Paint(128, 32,
                  [&](int x, int y) {
                      const float e = 0.65f * (0.5f + 0.25f * std::sin(5 * w * x) +
                                               0.25f * std::sin(11 * w * x + 1)) +
                                      0.35f;
                      return Color32{255, 255, 255,
                                     Byte(255 * Clamp01((y / 31.0f - (1 - e)) / 0.35f))};
                  }),
            {Filter::Bilinear, Wrap::Repeat, Wrap::Clamp, false});
    }
}

}  // namespace Korvane::PortScene3D
