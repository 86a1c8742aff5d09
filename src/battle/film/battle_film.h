// The film of a sea battle: the ships of a recording sailing, heeling and sinking on a sea of their
// own, under the battle's sky.
//
// The live session sets `LiveRec` and `LiveClock` and then creates an object with this component;
// the film plays the recording at the session's clock while it grows, and never ends by itself:
// the session destroys what the battle made when it closes. The film's frame is the scene's: x
// east, y north, z down, with the sea at z = SeaZ.
//
// The smoke, flashes and sparks are drawn by the effect layer (battle_fx.h), which the film makes
// at boot and updates after the ships and the camera have moved. Balls, wreckage and the other
// effects write into that layer; masts and wreckage have their step in Frame() and take what they
// need from `Ships()`, `Rec()` and `NowT()`.
#pragma once

#include "battle/film/battle_fx.h"
#include "battle/film/film_config.h"
#include "battle/film/film_sail_holes.h"
#include "battle/film/film_sinking.h"
#include "battle/film/film_sounds.h"
#include "battle/recording/battle_recording.h"
#include "core/color.h"
#include "core/files.h"
#include "core/random.h"
#include "core/vector.h"
#include "engine/render/fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "engine/scene/handle.h"
#include "model/fwd.h"
#include "stage/battle_audio.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {
class Camera;
class ShipVisual;
class ShipGunsState;
class MeshRenderer;
}  // namespace Korvane

namespace Korvane::Battle {
class SeaDisc;
}  // namespace Korvane::Battle

namespace Korvane::Battle::Director {

// One ship of the recording in the film.
struct ShipObj {
    RecShip s;
    Handle<SceneObject> root;   // "ship NAME", at her recorded place and heading
    Handle<SceneObject> model;  // under the root: what bobs, heels and sinks
    Handle<ShipVisual> visual;  // null in the plain look
    std::vector<Vec2> kicks;    // recent gun kicks: x the film time, y the strength
    double lostT = -1;          // when the recording loses her, or -1
    float lostReal = -1;        // the sink clock when her loss began to show, or -1
    float baseZ = 0;            // of the model under the root
    float wakeT = 0;
    int shownMast = 0;
    bool shownBoom = false;
    bool shownWreck = false;
    float sinkK = 1;
    float pitchK = 1;
    // What her guns train on this frame: a ship's id, or -1, and the ammunition of that volley.
    int aimTarget = -1;
    int aimAmmo = 0;
    Handle<ShipGunsState> guns;  // her model's gun rig, once found
    float gunsFindT = -99;       // real time of the next search for it

    // Her hull's extent in her own frame, measured once: the middle's y, half beam and length.
    float cyL = 0;
    float halfB = -1;  // below 0 until measured
    float halfL = 12;
    SinkSt sk;
    std::unique_ptr<BattleSailHoles> holes;
    // Every renderer of her model, found once; those the film hides stay hidden.
    std::vector<Handle<MeshRenderer>> rends;
    bool rendsFound = false;
    std::vector<Handle<MeshRenderer>> hidden;
    // Charring: the share shown, and each renderer's own colour.
    float charK = -1;
    std::vector<std::pair<Handle<MeshRenderer>, Color>> charBase;
    // Struck colours.
    bool shownSurrender = false;
    Handle<SceneObject> surrenderFlag;
    struct FlagLook {
        Handle<MeshRenderer> renderer;
        MaterialPtr material;
        std::vector<MaterialPtr> later;
    };
    std::vector<FlagLook> origFlagMats;
};

// A mast coming down: its parts copied under a hinge at its foot, swinging to lee, then sinking.
struct MastFallSt {
    ShipObj* so = nullptr;
    Handle<SceneObject> pivot;
    Vec3 fallL{1, 0, 0};  // where the top swings to, in the ship's frame
    float t = 0;
    float len = 6;
    bool splashed = false;
    bool detached = false;
};

// A piece of wreckage in the air.
struct DebrisSt {
    Handle<SceneObject> tr;
    Vec3 vel{0};
    Vec3 spin{0};  // degrees a second about its own axes
    float t = 0;
    bool burn = false;
    bool floaty = false;
    float k = 1;  // the strength of its fire
    float life = 8;
    ShipObj* inHull = nullptr;  // falling back aboard her, it vanishes
};

// A piece of wreckage on the water.
struct FloatSt {
    Handle<SceneObject> tr;
    Vec2 drift{0};
    float t = 0;
    float life = 40;
    float yaw = 0;
    float yawRate = 0;
    float phase = 0;
    float tiltX = 0;
    float tiltY = 0;
    bool burn = false;
    Vec3 scale0{1};
};

// One puff of smoke or spray in the film's pool.
struct Fx {
    Handle<SceneObject> quad;
    Handle<MeshRenderer> renderer;
    double t0 = 0;
    float life = 0;
    float s0 = 0;
    float s1 = 0;
    float a0 = 0;
    Color col;
    Vec3 vel{0};
    bool live = false;
    bool flat = false;
};

class FilmCamera;

class BattleFilm final : public Component {
public:
    static constexpr float SeaZ = 10;
    static constexpr int FxMax = 1400;

    // Set by the live session around the film's life.
    static inline const BattleRecording* LiveRec = nullptr;
    static inline std::function<double()> LiveClock;
    // Called at the end of a live film's boot, to attach what is drawn over the battle.
    static inline std::function<void(BattleFilm&)> LiveBooted;
    // How fast the live battle plays; the film's simulated time runs at this rate.
    static inline std::function<double()> LiveScale;
    static inline BattleFilm* LiveInstance = nullptr;  // while a live film runs
    // Told of every shot, flight, impact, blast and sinking while set.
    static inline FilmSounds* Sounds = nullptr;

    static inline bool Done = false;
    static inline bool BattleHudV2 = true;
    static inline bool WindCompass3D = true;
    static inline bool TopView = false;          // the drill's view from straight above
    static inline bool WaterOrderArrow = false;  // a press held on the sea gives a move order
    static inline float WaterOrderStamp = -10;   // real time of the last move order's activity
    static inline bool EffectsOn = true;         // smoke, flashes and everything else the guns do

    // Ships' looks.
    static inline bool BattleDeco = true;  // paint, pennant, flag, figurehead and skin
    static inline bool RecDeco = true;     // as the recording has them
    static inline bool ConvoyNavyGold = true;
    static inline bool PirateFoe = false;     // the foe counts as pirates for the black sails
    static inline bool OutLook = true;        // a ship whose crew is out strikes her sails
    static inline bool CrewLook = true;       // her crew on deck follows her losses and her work
    static constexpr double CrewAtGunsS = 8;  // without steady crews, after her last volley
    static inline bool SurrenderFlagOn = true;
    static inline bool CloseSailFade = true;
    static inline float CloseSailM = 50;
    static inline float CloseSailBandM = 8;
    static inline float CloseSailAlpha10 = 0.1f;
    static inline float NearPartsM = 300;   // nearer the camera, a ship's parts are drawn apart
    static inline float NearPictureM = 80;  // when she comes within this of the picture's sides
    static inline float FarDetailK = 0.5f;  // a far ship is drawn as coarsely as one half as large

    // Motion.
    static inline bool SinkReal = true;  // a lost ship sinks over time, rather than by the film
    static inline float SinkS = 8;
    static inline bool SinkingV2 = true;  // lists with her damage; founders, burns or blows up
    static inline bool SlowHulkSink = true;
    static inline float HulkSinkS = 20;
    static inline float LiveHeelMaxDeg = 11;
    static inline float LiveDraftBaseM = 0.6f;
    static inline float LiveDraftPerM = 0.032f;

    // Damage.
    static inline bool MastFallFx = true;
    static inline bool FloatDebris = true;
    static inline float FloatLifeS = 40;
    static inline bool BlastFx = true;
    static inline bool DeckDebrisFx = true;
    static inline bool PowderBlastOn = true;
    static constexpr int MaxDebris = 260;
    static constexpr int MaxFloat = 160;
    static constexpr float MastFallS = 1.8f;
    static constexpr float MastFallDeg = 96;
    static constexpr float MastSplashS = 1.6f;
    static constexpr float MastSinkMps = 3.5f;
    static constexpr float MastGoneS = 3.5f;
    static constexpr Vec3 UpW{0, 0, -1};
    static inline bool SalvoHeelV5 = true;
    static inline bool PoolBalls = true;  // landed balls' objects are kept for the next
    // Guns: each recoils as it fires, balls leave from its muzzle, struck parts break off.
    static inline bool GunKickFx = true;
    static inline bool GunAimFx = true;
    static inline bool PartBreakFx = true;
    // The guns train on a volley's target this long before it and hold on it this long after.
    static inline float AimLeadS = 8, AimHoldS = 6;
    // Heights above the sea at which they lay: the hull for round shot, the rigging for chain.
    static inline float AimHullH = 2, AimChainH = 11;

    // A volley as a shooter's guns train for it. A shooter's list runs by time.
    struct AimEvent {
        double t = 0;
        int target = -1;
        int ammo = 0;
    };
    // The volley that her guns train on at `t`: the next one within the lead, else the last one
    // within the hold; null for none.
    static const AimEvent* AimEventAt(const std::vector<AimEvent>& list, double t);
    static inline std::vector<std::string> SuperKeys{
        "stern_gallery", "gallery",    "rail",      "bulwark", "cabin",   "quarterdeck",
        "poop",          "forecastle", "stern_cap", "beak",    "gangway", "bow_platform"};

    // A piece of wood thrown from a struck part; `hull` is the ship a falling splinter may land
    // on, and vanish.
    struct Frag {
        bool cube = true;   // a splinter; else a round spar
        bool pale = false;  // pale wood; else light
        Vec3 at{0};
        Vec3 size{1};
        Vec3 vel{0};
        float k = 0.6f;
        ShipObj* hull = nullptr;
    };

    BattleFilm();
    ~BattleFilm() override;

    static constexpr Color SideOwn{0.15f, 0.40f, 0.95f, 1};
    static constexpr Color SideFoe{0.90f, 0.15f, 0.12f, 1};

    double NowT() const { return tNow; }
    const BattleRecording* Rec() const { return rec; }
    Camera* Cam() const;
    std::vector<std::unique_ptr<ShipObj>>& Ships() { return ships; }
    ShipObj* ById(int id) const;
    const FilmConfig& Config() const { return cfg; }
    // Null while the effects are off.
    BattleFx* Effects() const { return effects.get(); }
    bool IsLive() const { return live; }
    // A file whose name begins "smoketest" plays from its start, for a fixed time, without the
    // director.
    bool SmokeTest() const { return smokeTest; }
    // A ship whose loss has begun to show is still on the water.
    bool AnySinking() const;

    // The step of a frame for animations: the frame's own time when live, else the film's step.
    float StepDt() const;
    // The same, at the rate the battle plays: faster while the drill runs.
    float SimDt() const;
    // The clock of the sinking: the battle's own time in the drill and in a batch, else the
    // program's.
    float SinkNow() const;
    // A point of a ship, with x to starboard and y to the bow, in the film.
    static Vec3 Local(const RecPose& pose, float lx, float ly, float z);

    // The recording grew: ships learn when they are lost, and the director plans again.
    void LiveAppended();
    // Who holds the camera: the director, the player's orbits, the top view; see film_camera.h.
    FilmCamera* Cameras() const { return camera.get(); }
    // Eases the player's turn, tilt and zoom of the camera back.
    void ResetUserCam();
    // Every volley of the recording, for the world's sound.
    const std::vector<BattleAudio::HeardVolley>& Heard() const { return heard; }

    // A material of one plain colour, unlit.
    static MaterialPtr Flat(Color color);
    // A puff at `p`; a flat one lies on the water.
    void Puff(Vec3 p, Color colour, float s0, float s1, float life, Vec3 vel, float a0, bool flat);

    // The current salvo heel and recoil rock of a ship, in degrees of roll.
    float HeelPulse(int shipId);
    float Kick(ShipObj& ship);

    // The ship's model settings that the film changes, for whoever must put them back.
    struct SavedLooks {
        float modelK = 1;
        float tilt = 0;
        float wakeRef = 6;
    };
    static SavedLooks LooksNow();
    static void RestoreLooks(const SavedLooks& looks);

    // Whatever the film shows of a ship, what the look callbacks answer. Public for tests.
    bool IsOutCrew(int id) const;
    int ModeOf(int id) const;
    float CrewShareOf(int id) const;
    // What her crew is about: 2 boarding, 1 at the guns, 0 idle.
    int CrewActOf(int id) const;
    float RigShareOf(int id) const;
    static int ModeOfSail(double sail);
    // The opacity of a part of a ship with these bounds, as seen from `camera`.
    static float CloseSailAlpha(const Camera* camera, const Bounds& bounds);

    // A film of a recording that the caller holds, outside the live session: for tests and tools.
    void PlayFor(const BattleRecording& recording, std::function<double()> clock);

    // Damage (film_masts.cpp, film_debris.cpp, film_blast.cpp, film_sinking.cpp,
    // film_surrender.cpp). Public for tests.
    void StartMastFall(ShipObj& so, int m, const RecPose& p);
    static int MastOf(const SceneObject* node, const SceneObject* stop);
    // The name of the node, or of an ancestor below `stop`, holds one of the keys.
    static bool NameHas(const SceneObject* node, const SceneObject* stop,
                        std::span<const std::string_view> keys);
    // A piece of a mast's trunk, not of its rigging.
    static bool IsTrunkPart(const SceneObject* node, const SceneObject* stop);
    bool HasMastPart(ShipObj& so, int m);
    void StartDeckDebris(ShipObj& so);
    void Blast(ShipObj& so, bool mag);
    static double PowderLb(const ShipObj& so);
    static double PowderBlastK(double lb, std::string_view type);
    static double PowderBlastK(double lb);
    static int PowderBarrels(float lengthM);
    void ScatterFlotsam(ShipObj& so, Vec3 c, bool mag);
    void Extent(ShipObj& so);
    float SinkDur(const ShipObj& so) const;
    size_t DebrisCount() const { return debris.size(); }
    size_t FloatCount() const { return floats.size(); }
    size_t MastFallCount() const { return falls.size(); }
    // Where her white flag flies, or null.
    SceneObject* SurrenderFlagOf(const ShipObj& so) const { return so.surrenderFlag.Get(); }

    // ---- A film of a recording file, at a fixed rate of frames per film second ----
    //
    // Its time is a function of the frame count alone, so a slow machine still makes every frame.
    // It ends after `MaxT` seconds, or 4 s after the recording's last frame, and then writes what
    // it was asked for: every frame as a JPEG picture in `dumpDir`, packed into DIR.zip beside it,
    // and the camera log with its tables of shots, hits and splashes beside `CamLogPath`.
    //
    // In film mode the engine runs the frames: create the component while `BatchDefer` is set, fill
    // in the fields, then `StartFilm`. In batch mode the caller runs them one by one:
    //
    //     BattleFilm& film = BattleFilm::CreateBatch(host);
    //     film.InitBatch(path, 0, 0, 25, 1.5, target);
    //     while (film.StepBatch()) UseTheFrame();
    //     film.EndBatch();

    static inline bool BatchDefer = false;  // a new film waits for its caller to boot it
    static constexpr float RecoilOutS = 0.1f;
    static constexpr float RecoilBackK = 0.42f;
    static constexpr float RunOutS = 5.5f;
    static constexpr float BallSlowFilm = 3;

    Path RecPath;
    Path CamLogPath;
    Path dumpDir;
    int Fps = 25;
    float Speed = 1;
    double StartT = 0;
    double MaxT = 0;  // 0 for the whole recording
    float BallSlow = 1.5f;
    int dumpW = 960;
    int dumpH = 540;
    int dumpQ = 85;

    // Film mode: boots from `RecPath`. Throws ParseError or FileError when it cannot be read.
    void StartFilm();
    // Creates an object "BattleFilm" with a film that has not booted.
    static BattleFilm& CreateBatch(Handle<SceneObject>& host);
    // Boots in batch mode; `target` may be null. Throws as StartFilm.
    void InitBatch(const Path& recPath, double startT, double maxT, int fps, float ballSlow,
                   RenderTexturePtr target);
    // The film's camera draws into `target` when asked, and not on its own.
    void AttachTarget(RenderTexturePtr target);
    // One frame; true while the film goes on.
    bool StepBatch();
    // Ends the film, writing its output when it has not ended by itself.
    void EndBatch();
    int BatchFrames() const { return frame; }
    // The ships' models take one step of their own.
    void BatchShipTick();
    bool InBatch() const { return batch; }

private:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    void Boot();
    void Frame();
    // The end of a film of a file: its output, then `Done`.
    void Finish();
    void WriteTables() const;
    void ZipFrames() const;
    void DumpFrame(int k);
    void RecoilSetup(bool on);
    double FramePixelHeight() const;

    // The fixed parts: camera, sea, ball resources and the puff pool.
    void BuildWorld();
    void BuildShips();
    void BuildShip(const RecShip& s, std::vector<ShipPtr>& pool, bool full);
    // Readies, in the first frame, the shaders that damage and oars call for later.
    void PrimeShaders() const;
    void UpdateShips();
    void UpdateShip(ShipObj& ship);
    // Once the camera stands where this frame shows it: a ship it has just cut to, or turned
    // to, is then drawn in parts, and fades, in the very frame that first shows her.
    void ShowNearParts();
    void ShowParts(ShipObj& ship);
    void UpdateFx();
    // Damage.
    void UpdateMastFalls();
    void UpdateDebris();
    void UpdateFloats();
    std::vector<Handle<MeshRenderer>>& Rends(ShipObj& so);
    void Hide(ShipObj& so, MeshRenderer& r);
    bool Shown(const ShipObj& so, const MeshRenderer& r) const;
    void KeepHidden(ShipObj& so);
    SceneObject* FrozenCopy(const MeshRenderer& r, SceneObject* parent);
    void FragAssets();
    Vec3 Rand3(float s);
    float Rand();
    // A piece's way out from a ship's middle, horizontally: a random one from right at it.
    Vec2 Outward(Vec2 offset);
    SceneObject* SpawnFrag(const MeshPtr& mesh, const MaterialPtr& material, Vec3 pos, Vec3 scale,
                           Vec3 vel, bool burn, float k, ShipObj* inHull, bool floaty);
    bool InHull(ShipObj& so, Vec3 pos);
    void AddFloat(SceneObject* node, Vec3 pos, bool burn, Vec2 drift);
    void FlyDeckFittings(ShipObj& so, float speedK, bool fromBlast);
    void SinkV2Live(ShipObj& so, const RecPose& p, float dt);
    void SinkV2Classify(ShipObj& so, const RecPose& p);
    void SinkV2Pose(ShipObj& so, float u, float bob, float roll);
    void SinkV2Fx(ShipObj& so, const RecPose& p, float u);
    void HulkFx(ShipObj& so, float u);
    void Char(ShipObj& so, float k);
    void UpdateSurrender(ShipObj& so, const RecPose& p);
    // A ball that struck her marks her hull and tears her sails.
    void LandOnShip(DBall& b, ShipObj& target);
    // A splinter or spar thrown from a struck part.
    void SpawnPiece(const Frag& f);
    // A lantern shot away: the part is hidden, and a copy of it flies off along the shot, `n`.
    void ThrowLantern(ShipObj& target, MeshRenderer& lantern, Vec3 n);
    // What the effect layer draws of the damage: a sinking's smoke, steam, foam and port fires
    // (kinds 0 to 3), a burning piece, a ship's blast.
    void SinkAt(int kind, Vec3 pos, float strength, float clock, float seed);
    void BurnAt(Vec3 pos, Vec3 vel, float strength);
    void BlastFire(Vec3 centre, const std::vector<Handle<SceneObject>>& glowAt, float strength,
                   bool mag, float hullH);
    // Balls: fired when their time comes, flown along their arcs or paths, landed.
    void BuildFlights();
    bool flightsBuilt = false;
    void UpdateBalls();
    void LaunchBall(DBall& b);
    void LandBall(DBall& b);
    // The ball leaves from the muzzle of its gun on the model; false when that gun points away
    // from the ball's line, and so cannot be the one that fired it.
    bool FromMuzzle(ShipObj& so, DBall& b);
    void GunAim(ShipObj& so, bool sinking);
    void GunKick(ShipObj* so, int mount, double lb);
    void PartHit(DBall& b, Vec3 p, Vec3 dir);

public:
    // The shown part of a ship named with `key` whose middle is nearest `p`, within maxD.
    static MeshRenderer* NearestPart(const ShipObj& so, Vec3 p, std::string_view key, float maxD);

private:
    void BuildEffects();
    void UpdateCamera() const;
    void SeaCurveUpdate();
    void FollowWithSea();
    void FeedReflections();

    bool live = false;
    bool booted = false;
    bool batch = false;
    bool smokeTest = false;
    bool shipVis = false;  // the ships are the game's full models
    const BattleRecording* rec = nullptr;
    BattleRecording fileRec;  // the film's own, read from RecPath
    RenderTexturePtr batchRt;
    RenderTexturePtr dumpRt;
    float oldKickOut = -1;
    float oldKickBackK = 0;
    float oldKickBackS = 0;
    std::function<double()> clock;
    FilmConfig cfg;
    double tNow = 0;
    int frame = 0;
    float simU = 0;
    double simClock = 0;  // a batch's film clock, given to the wakes
    std::vector<std::unique_ptr<ShipObj>> ships;
    std::map<int, ShipObj*> byId;
    std::map<int, std::vector<Vec2>> heelPulses;
    std::vector<Fx> fx;
    int fxNext = 0;
    Handle<Camera> cam;
    Handle<SceneObject> seaGo;
    Handle<SceneObject> seaCurved;
    std::shared_ptr<SeaDisc> seaDisc;  // the mesh of both seas
    MaterialPtr puffMat;
    MaterialPtr ballMat;
    TexturePtr puffTex;
    std::vector<Handle<SceneObject>> made;  // every object the film made, destroyed with it
    double swMs = 0;
    double lastReal = 0;
    int recVersion = -1;
    std::vector<BattleAudio::HeardVolley> heard;
    std::unique_ptr<BattleFx> effects;
    std::unique_ptr<FilmCamera> camera;

    std::vector<MastFallSt> falls;
    std::vector<DebrisSt> debris;
    std::vector<FloatSt> floats;
    MeshPtr cubeMesh;
    MeshPtr cylMesh;
    std::array<MaterialPtr, 4> woodMats;  // light, pale, dark, charred
    MaterialPtr whiteFlagMat;
    Random rnd{7};  // the film's own draws: what breaks off, and how it flies

    struct Flying {
        int seq = -1;  // the ball's, whatever its place in `balls`
        Handle<SceneObject> go;
    };
    DBall& BallOf(const Flying& f) { return balls[bySeq[f.seq]]; }
    std::vector<size_t> bySeq;
    std::vector<DBall> balls;  // every ball of the recording, by fire time
    size_t builtVolleys = 0;
    std::map<int, std::vector<AimEvent>> aimEv;  // by shooter
    size_t nextBall = 0;
    std::vector<Flying> active;
    std::vector<Handle<SceneObject>> ballPool;

public:
    // Every ball of the film, and where those in the air are now; for tests.
    const std::vector<DBall>& Balls() const { return balls; }
    size_t BallsInFlight() const { return active.size(); }
    std::optional<Vec3> BallAt(size_t i) const;
};

}  // namespace Korvane::Battle::Director
