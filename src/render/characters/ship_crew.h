// The crew on a ship's deck: a captain at the helm and up to twenty sailors at the masts, guns,
// rails, braces, the pump and the lashings, all in one mesh that hangs under the ship's model.
//
// The ship's visual makes one when it first builds a model, tells it of every rebuild, ticks it
// once a frame after the frame's updates, and disposes of it with itself. Twice a second the crew
// works out whom to show and what they are doing; it re-places the figures only when that changes,
// and it is drawn and animated only for the perspective cameras that are near enough to see it.
//
// A second constructor makes the figure of the look preview's studio, which no camera pass touches.
#pragma once

#include "engine/render/fwd.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/handle.h"
#include "model/avatar_state.h"
#include "model/dress.h"
#include "model/fwd.h"
#include "render/characters/crew_rig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {

class Camera;
class SceneObject;
class ShipModel;
class ShipVisual;

class ShipCrew {
public:
    // What the crew is doing.
    enum Act { Sailing, BattleStations, Boarding };

    // The tuning set.
    static inline bool Enabled = true;
    static inline float MaxDist = 45;  // from a perspective camera, in world units
    static inline float RateHz = 25;   // the most animation steps a second
    static inline float HelmBlendS = 0.6f;
    static inline float BoardShare = 0.7f;  // of the sailors, sent to the rails to board
    static inline float WatchSpeed = 0.04f;
    static inline float HaulS = 4;
    static inline float TurnDegS = 2.5f;
    static inline float StormHs = 2.8f;  // significant wave height, metres
    static inline float StormFullHs = 5.5f;
    static inline float StormBlendS = 1.5f;
    static inline float BalanceK = 0.45f;  // of the heel that the figures stand against
    static inline float BalanceStormK = 0.35f;
    static inline float MaxBalanceDeg = 35;
    // A battle's crews stand at their stations from just before its first exchange, and stay at
    // their guns between exchanges. Only the battle's film tells a crew what it is about.
    static inline bool CrewSteady = true;
    // The look preview's camera, which the crew pass leaves alone.
    static inline const Camera* StudioCam = nullptr;

    explicit ShipCrew(ShipVisual& owner);
    // The studio figure of the look preview, drawn into `studioMesh`, which the caller owns.
    explicit ShipCrew(MeshPtr studioMesh);
    ~ShipCrew();
    ShipCrew(const ShipCrew&) = delete;
    ShipCrew& operator=(const ShipCrew&) = delete;

    void ModelBuilt();
    // `on`: the visual is shown and has a model.
    void Tick(bool on);
    void Dispose();

    // The shared material of every crew, or null without the ship shader.
    static MaterialPtr Mat();
    // The deck geometry of a model, worked out the first time it is asked for.
    static const Deckhands::Geo& GetGeo(const ShipModel& model);
    // 0 below the storm height, else 0.35 up to 1 at full storm.
    static float StormTarget(float waveHeight);

    // The studio's side. Set builds the figure for a look (the default look for none).
    bool StudioSet(const std::optional<AvatarState>& look);
    void StudioStep(float t, float breath, float sway);
    void StudioRelease();
    static const Deckhands::Geo& StudioGeo();

    // For tests and tools: what is on deck now.
    const Deckhands::Figures& Figures() const { return body; }
    const std::vector<Vec3>& Vertices() const { return verts; }
    bool Assigned() const { return assigned; }
    bool Shown() const;

private:
    static void OnCam(const Camera& camera);
    void ForCamera(const Camera& camera, int frame);
    int CurMode();
    void Build();
    void Refresh();
    void RefreshTargets();
    const Captain* FindCaptain();
    void Assign();
    void MotionStep(float dt, double now);
    float StormHsNow() const;
    void Balance(float stormW);
    void PoseAndUpload(bool whole);

    Deckhands::Figures body;
    ShipVisual* sv = nullptr;
    const Deckhands::Geo* geo = nullptr;
    const SceneObject* builtModel = nullptr;
    int builtStamp = -1;
    Handle<MeshRenderer> mr;
    MeshPtr mesh;
    std::vector<Vec3> verts;
    std::vector<Vec4> uvs;
    std::vector<std::uint32_t> tris;
    bool active = false;
    bool assigned = false;
    bool studio = false;
    int nearFrame = -100;
    int animFrame = -1;
    double animT = 0;

    // The last assignment, and the targets of the last refresh.
    int aN = -1, aAct = -1;
    Dress aDress = Dress::EuropeanFormal;
    int aStyle = 255;
    bool aStorm = false;
    std::string aAvKey;
    double nextRefresh = 0;
    int wantN = 1, wantAct = Sailing;
    Dress wantDress = Dress::EuropeanFormal;
    int wantStyle = Deckhands::SEuro;
    bool wantStorm = false;
    std::optional<AvatarState> wantAvatar;
    std::string wantAvKey;

    Deckhands::Signals sig;
    float workT = 0;
    std::weak_ptr<Captain> capRef;
    int lastMode = -1;
    double haulUntil = 0;
    bool haveMotion = false;
    Vec3 lastPos{0.0f};
    float lastHdg = 0;
    double lastMotionT = 0;
    float speedSm = 99;
    float wFrom = 0, wStr = 0;  // the true wind: whence, in compass degrees, and how strong
    bool studioReady = false;
};

}  // namespace Korvane
