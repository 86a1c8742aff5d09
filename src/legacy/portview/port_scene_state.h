// What the port view's files share: the request, the scene, the perspective camera's model, the
// town's placement, the focus and the drag. For the view's own files only.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"
#include "engine/scene/handle.h"
#include "legacy/portview/city_builder.h"
#include "legacy/portview/port_scene.h"
#include "model/port_data.h"
#include "render/harbour/port_layout.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {
class Camera;
class SceneObject;
}  // namespace Korvane

namespace Korvane::PortScene3D {

struct State {
    // The request.
    std::optional<PortSceneModel> reqModel;
    PortData reqPort;
    CaptainPtr reqPlayer;
    int reqW = 0, reqH = 0;
    int reqFrame = -100;

    // The scene.
    Handle<SceneObject> root;
    Handle<SceneObject> driverGo;
    Handle<Camera> cam;
    RenderTexturePtr rt;
    std::optional<std::string> builtKey;
    float k = 0.05f;  // flat scene: world units per layout pixel
    MaterialPtr waterMat, sparkMat, foamMat;
    TexturePtr rippleTex, sparkTex, foamTex;
    std::vector<Bob> bobs;
    float shipLen = 20;
    bool persp = false;
    std::unique_ptr<CityBuilder> city;
    std::vector<Handle<SceneObject>> cityGos;
    MaterialPtr townMat;
    std::string perspNote;
    bool verified = false;
    int renders = 0;

    // The perspective camera.
    float pFov = 52;
    float pPitch = 12;  // degrees down; nothing changes it
    float pHc = 30;
    float pFocal = 1;
    float pAsp = 1;
    Vec3 camLocal{0};
    float sZc = 0;
    float tiltOld = 0;
    bool tiltSaved = false;

    // The town's placement.
    int sTier = 0, sGrade = 1;
    bool inland = false;
    int cellMiss = 0;
    float cityShiftW = 0;
    float cityFrontY = 0;
    float cityYOpt = 0;
    Vec2 roadMid{0};
    std::optional<std::string> lastPortId;

    // Focus and camera.
    std::vector<Anchor> anchors;
    FocusKind focus = FocusKind::Harbor;
    PortElem focusElem = PortElem::None;
    int focusShip = -1;
    Pose curPose, fromPose;
    bool poseInit = false;
    double flyT0 = -10;
    Mat4 lastVP{1};
    bool vpOk = false;

    // The drag.
    bool wasDown = false, dragArmed = false;
    Vec2 dragStart{0};
    float scroll0 = 0;
    int lastDragFrame = -100;

    // The resolution, lowered while frames are slow; it never grows back during the run.
    float resScale = 1;
    float fpsEma = 0.016f;
    double scaleT = 0;
};

State& S();
const PortLayout& Layout();

// Lifecycle.
void DestroyRoot();
void EnsureCam();
void EnsureRT();
void EnsureFlatRT();
void EnsureTextures();
void AdaptRes();
// Draws the camera once, with the map's own effects held off.
void RenderOffTheMap(Camera& cam);

// The flat scene, and what the perspective one shares with it.
void BuildFlat();
void RenderFlat();
void SetOrtho();
void RestoreTilt();
Vec3 W(float px, float py, float z);
MaterialPtr Quad(const std::string& name, float x0, float y0, float x1, float y1, float z,
                 Color col, const TexturePtr& tex, float tilesX, float tilesY);
MaterialPtr QuadW(const std::string& name, float x0, float y0, float x1, float y1, float z,
                  Color col, const TexturePtr& tex, float tilesX, float tilesY);
float NaturalLength(const std::string& cls);
// The classes of the player's ships that the layout has berths for, in order.
std::vector<std::string> FleetClasses();
// The ship model on `object`, for the i-th of those classes.
void AttachShip(SceneObject& object, int i, const std::string& cls);
// The i-th ship of the fleet on her berth, `local` under the root; she is added to the bobs.
Bob& PlaceShip(int i, const std::string& cls, const Obb& berth, Vec3 local);
void AnimateBobs(double t);

// The perspective city.
bool TryBuildPersp();
void BuildPersp();
void RenderPersp();
void VerifyPersp();

// Its camera model.
Vec3 PFwd();
Vec3 PUp();
Vec3 PDir(float px, float py);
Vec2 PFlat(float px, float py, float& t);
Vec2 PHit(float px, float py, float& gh);
Vec2 PProj(Vec3 local, float& depth);
float LookHeight(std::string_view look);
Pose HomePose(float sc);
Pose PoseFor(FocusKind f, float sc);
Vec3 BowOf(const Bob& bob);
// Where she floats, in the city frame.
Vec3 WaterPoint(const Bob& bob);

}  // namespace Korvane::PortScene3D
