// The battle's effects: every puff of smoke, flash, spark and glow of the film is a quad facing
// the camera, written each frame into one shared buffer, sorted back to front and drawn as one
// mesh with one material. Nearly everything is recomputed each frame from the battle's clock and
// the ball records, with its randomness drawn from Hr keyed by the ball's index: a shot looks the
// same in every frame, pausing freezes it and a faster clock plays it faster.
//
// The film makes one when its effects are on, and destroys it with itself; a second battle starts
// from nothing. Beside the particles it keeps only what must outlive a frame: the flight plan of
// each ball after its end point, the flying chips, and the blasts. Fires and sinking smoke are
// asked for each frame and drawn in that frame.
#pragma once

#include "battle/film/fx_balls.h"
#include "battle/recording/battle_recording.h"
#include "core/maths.h"
#include "core/vector.h"
#include "engine/assets/image.h"
#include "engine/render/fwd.h"
#include "engine/scene/handle.h"

#include <array>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace Korvane {
class Camera;
class MeshCollider;
class SceneObject;
}  // namespace Korvane

namespace Korvane::Battle::Director {

// One ballistic arc of a ball after its end point. Plan times are seconds after the end point;
// inside an arc the ball's own clock runs Slow times slower.
struct Seg {
    double t0 = 0;
    double t1 = 0;
    double x = 0;
    double y = 0;
    double h = 0;
    double vx = 0;
    double vy = 0;
    double vh = 0;
};

// One splash on the sea.
struct SplashEv {
    double t = 0;  // when, after its ball's end point (or its blast)
    double x = 0;
    double y = 0;
    double H = 0;   // spray column
    double W = 0;   // its width
    double sn = 0;  // steepness: 1 for a fall straight down
    double dx = 0;  // horizontal direction of travel
    double dy = 0;
    double cal = 1;
    double calC = 1;
    bool inside = false;  // inside a hull: not drawn
    bool skip = false;    // the ball skips on from here
};

struct FlightPlan {
    std::vector<Seg> segs;
    std::vector<SplashEv> sp;  // one where each arc meets the water
    double quiet = 0;          // from this plan time on it draws nothing
};

struct GrapePlan {
    std::vector<SplashEv> sp;
    std::vector<std::array<double, 4>> hp;  // pellets in the hull: x, y, height, time offset
    double quiet = 0;
};

// A flying or floating piece: splinter, plank, spark, cloth, rope end or glass.
struct Chip {
    double x = 0;
    double y = 0;
    double h = 0;
    double vx = 0;
    double vy = 0;
    double vh = 0;
    double len = 0;
    double born = 0;  // and again when it lands
    bool floating = false;
    float shade = 1;
    int kind = 0;  // 0 splinter, 1 plank, 2 spark, 3 cloth, 4 rope, 5 glass
    bool inner = false;
    double life = 0;  // sparks and glass
};

// A ship blowing up, or wrecked.
struct Blast {
    double t0 = 0;
    double x = 0;
    double y = 0;
    double h = 0;
    float k = 1;
    bool mag = false;
    bool epic = false;
    double hullH = 6;
    std::vector<Handle<SceneObject>> glow;  // her openings, read each frame
    std::vector<SplashEv> sp;
};

// One ship as the effects see her; the film makes these.
struct FxShip {
    int id = 0;
    double hullMax = 1;
    Handle<SceneObject> carrier;  // her model, whose "hull" meshes give her profile
    bool profDone = false;
    double minY = -20;  // fore and aft extent in her own frame
    double maxY = 20;
    double cy = 0;
    double hb = 4;  // half beam
    double deckZ = 6;
};

// The marks of one ship model, merged into one mesh of four sub-meshes (ring, scuff, core, pock),
// in the model's own frame.
struct HoleBatch {
    Handle<SceneObject> go;
    MeshPtr mesh;
    std::vector<Vec3> v;
    std::array<std::vector<uint32_t>, 4> t;
    int holes = 0;
};

class BattleFx {
public:
    static constexpr int MAXP = 30000;
    static constexpr double SeaZ = 10;
    // The effects' turns are written with 2π to four places, as their pictures were tuned.
    static constexpr double Tau = 6.2832;

    // Switches and tuning, read by the effects; the settings preset writes the split ones.
    static inline bool CaliberFxV2 = true;
    static inline bool PolishFxV3 = false;
    static inline bool BallisticsV4 = true;
    static inline bool NightBallGlow = true;
    static inline float NightLumLo = 0.35f;
    static inline float NightLumHi = 0.75f;
    static inline double DayBallGlow = 0.45;
    static inline bool ParticlesV5 = true;
    static inline bool DamageFxV5 = true;
    static inline bool SmokePuffV2 = true;
    static inline bool SmokeHugSea = true;
    static inline bool SmokeSplitOn = true;
    static inline int SmokeSplitDepth = 2;
    static inline int SmokeSplitCap = 24000;
    static inline double SmokeSplitAlphaMul = 0.52;
    static inline bool FixedImpact = true;
    static inline bool BatchDecalsV5 = true;  // a ship's marks are one mesh, not an object each
    static constexpr int MaxHolesPerShip = 400;
    static constexpr int MaxMarksPerShip = 640;  // with grape pocks
    static inline bool CometTail = true;
    static inline bool ScaleByBallPhys = true;
    static inline double BallRefLb = 21;
    static inline double BallRefSpeed = 256.5;
    static inline double BallDragLen = 520;
    static inline double TailLenRef = 6;
    static inline bool WaterSkipV4 = true;
    static inline int MaxSkips = 2;
    static inline double SkipCritDeg = 6.7;
    static inline double ChainSpinHz = 5.5;
    static inline bool MagBlastOn = true;
    static inline double MagBlastScale = 1.65;
    static inline double MagBlastDur = 1.8;
    static inline double MagBlastMinK = 1.0;
    static inline float BallVisScale = 2;
    static inline float TrailVisK = 2;
    static inline double ExitDamp = 0.3;
    static inline double SkipChance = 0;
    static inline double Slow = 3;  // the film sets it from the recording

    static constexpr double TrailLife = 1.1;
    // A ball meeting the sea throws its spray as if it fell this much steeper.
    static constexpr double WaterTiltRad = PiDouble / 6;
    static constexpr int MaxChips = 6000;
    static constexpr int MaxBurns = 160;
    static constexpr int MaxSinks = 240;
    // Splashes of the film: time, x, y, height. Emptied by each new effect layer.
    static inline std::vector<std::array<double, 4>> SplashLog;

    BattleFx(const BattleRecording& rec, std::vector<DBall> balls, Camera* cam,
             std::vector<FxShip> ships);
    BattleFx(const BattleFx&) = delete;
    BattleFx& operator=(const BattleFx&) = delete;
    ~BattleFx();

    // Draws the frame at battle time t for a picture pixelHeight pixels high.
    void Update(double t, double pixelHeight);
    // Draws nothing in this frame with each material of the marks on the hulls, so that the
    // driver has their code ready before the first ball strikes.
    void PrimeShaders() const;
    // Ends the layer and its scene objects; the destructor does it too.
    void Destroy();
    // Counts an effect drawn this frame, for the check of what play never shows.
    static void Drawn(std::string_view effect);

    // The film's own list of balls, which it keeps in fire order as the recording grows; the
    // effects then write what they work out of a ball into the film's record.
    void ShareBalls(std::vector<DBall>& list) { balls = &list; }
    const std::vector<DBall>& Balls() const { return *balls; }

    // A blast at scene point `center`; glowAt her openings, k its size, hullH her size.
    void AddBlast(double t, Vec3 center, const std::vector<Handle<SceneObject>>& glowAt, float k,
                  bool magazine, double hullH);
    // A fire this frame, at scene point pos moving at vel, of size k.
    void BurnAt(Vec3 pos, Vec3 vel, float k);
    // Smoke, steam, foam or glow of a sinking this frame: kind 0 dark column, 1 steam, 2 foam,
    // 3 glow in a gun port; clk its clock in seconds, seed one number per source.
    void SinkAt(int kind, Vec3 pos, float k, float clk, float seed);
    // Glass (kind 5) or wood thrown from a broken part at scene point pos along dir.
    void Shatter(Vec3 pos, Vec3 dir, int kind, float k);

    // One quad facing the camera at (x, h, z = -y), size its full width in world units.
    void E(double x, double h, double z, double size, double r, double g, double b, double a);
    // One quad stretched along a velocity, at (x, y, h).
    void Streak(double x, double y, double h, double vx, double vy, double vh, double len,
                double width, double r, double g, double b, double a);
    // One puff of smoke at (x, h, z = -y): sinks and spreads with age, kept out of hulls.
    void SmokeEmit(double x, double h, double z, double size, double r, double g, double b,
                   double a);

    // Hull marks. The film calls AddDecal when a ball reaches its end point on a ship: `hitPt`
    // there, `dir` from its start to its end, `carrier` the struck ship's model holder. It also
    // writes the ball's hull normal and the points where it passed through further surfaces.
    void AddDecal(DBall& b, Vec3 hitPt, Vec3 dir, SceneObject* carrier);
    void AddPocks(DBall& b, Vec3 hitPt, Vec3 dir, SceneObject* carrier);
    void Place(const DBall& b, Vec3 point, Vec3 normal, Vec3 dir, SceneObject& model, bool pierce);
    void EnsureColliders(SceneObject* carrier);
    HoleBatch& BatchOf(SceneObject& model);
    void AddMesh(HoleBatch& hb, const MeshPtr& src, const Mat4& m, int sub);
    static void Flush(HoleBatch& hb);
    static bool IsSailCollider(const MeshCollider& c);
    int Decals = 0;  // marks placed

    static double Hr(double a, double k);
    static int CountK(double basic, double k, int lo, int hi);
    static double ShotLb(const DBall& b);
    static double CalK(const DBall& b);
    static float CalKf(const DBall& b) { return static_cast<float>(CalK(b)); }
    static double CalCountK(const DBall& b);
    static int Outcome(const DBall& b);
    static double NightFactor();
    static RecPose PoseOrZero(const BattleRecording& rec, int id, double t);
    static Vec3 LW(const RecPose& pose, double lx, double ly);
    void ProfileOf(FxShip& s);
    static double HalfBeam(const FxShip& s, double ly);

    // Flight of a ball, in (x, y, height).
    static Vec3d Pt(const DBall& b, double u, Vec3d start, Vec3d end, double arcH);
    static double SizeF(const DBall& b);
    static double SpeedF(double v);
    static double FlightSpeed(double s);
    static double ChainSpan(const DBall& b);
    static float ChainSpanF(const DBall& b) { return static_cast<float>(ChainSpan(b)); }
    // After the end point: the plan, where it is at plan time tau (false past its arcs), and how
    // fast it goes.
    FlightPlan MakePlan(const DBall& b, double ex, double ey, double eh);
    static bool PosAt(const FlightPlan& plan, double tau, Vec3d& p);
    static double SpeedAt(const FlightPlan& plan, double tau);
    // The unit direction d and two unit vectors across it, e1 level.
    static void Basis(Vec3d v, Vec3d& d, Vec3d& e1, Vec3d& e2);
    static bool RicTangent(const DBall& b, Vec3d e, Vec3d& tangent, Vec3d& normal);
    static double ImpactSpeed(const DBall& b);
    static double PenMargin(const DBall& b, double cosI);
    static bool IsRigPart(std::string_view part);
    bool InsideShip(const RecPose& p, const FxShip& s, double x, double y, double& nx,
                    double& ny) const;
    bool InsideAnyHull(double x, double y, double t);
    // Long past its end point a ball has nothing more to draw than its smoke.
    static bool Spent(const DBall& b, double ia);

    // Made once a run, on the first layer with ParticlesV5.
    static TexturePtr BuildAtlas();
    static Image AtlasImage();
    // For each cell of the atlas, how far from its middle across and along, as a share of the
    // cell's side, a bilinear sample can still find any opacity; at most a half. A quad of that
    // kind is cut down to it: past it the quad would only shade pixels that it leaves as they are.
    static std::array<Vec2, 4> CellReach(const Image& atlas);
    static const TexturePtr& Atlas() { return atlasTex; }

    // What the frame wrote; for tests and the film's timing.
    int Quads() const { return n; }
    const MeshPtr& ParticleMesh() const { return mesh; }
    // The middle of the quad before it was cut to its cell's reach; the sort goes by it.
    Vec3 QuadCentre(int q) const { return centres[q]; }
    Vec3 QuadCorner(int q, int k) const { return vp[4 * q + k]; }
    Vec2 QuadUv(int q, int k) const { return Vec2(vu[4 * q + k]); }
    float QuadHalfSize(int q) const { return vk[4 * q].y; }  // of a puff; 0 on a streak
    Vec4 QuadColour(int q) const { return vc[4 * q]; }
    int QuadKind(int q) const { return static_cast<int>(vk[4 * q].x); }
    double SmokeLife() const { return smokeLife; }
    const std::vector<FxShip>& Ships() const { return ships; }
    const std::vector<Chip>& Chips() const { return chips; }
    size_t BlastCount() const { return blasts.size(); }

    // Frame fields, shared by the effects.
    double smokeLife = 100;
    double nightK = 0;
    double ballSF = 1;
    double ballVF = 1;
    double wsF = 2;
    double windToX = 0;
    double windToZ = -1;
    double windStr = 0;
    int fxKind = -1;
    float fxRot = 0;
    double smokeId = -1;
    double smokeAge = -1;

private:
    void Muzzle(const DBall& b, int bi, double age, double mx, double my, double mh, double dx,
                double dy, double gk, double br, double cc, double ft, int nFlame, int nPuff);
    void MuzzleV4(const DBall& b, int bi, double age, double mx, double my, double mh, double dx,
                  double dy, double gk, double br, double cc);
    void SmokeBank(int bi, double a, double mx, double my, double mh, double dx, double dy,
                   double gk, int nBank);
    void SmokeDaughters(int bi, int k, double age, double ts, double x, double h, double z,
                        double size, double a, double r, double g, double b);
    void ShipPlumes(int i, double t);
    void KeepHeavyHits(double t);
    // Writes quad n's corners: p less and plus `right` and `up`, with the uvs 0 to 1 along them.
    // A quad of an atlas cell at least CutFromPixels across is cut to the cell's reach.
    void Corners(Vec3 p, Vec3 right, Vec3 up, int kind, float pixels);
    // Whether the quad from this corner lies wholly out of the camera's picture.
    bool OutOfPicture(uint32_t firstCorner) const;
    void SortAndUpload();
    void MakeDecalAssets();
    void DrawBall(DBall& b, int bi, double t, double a, double k, double cc);

    // Balls in flight and their trails.
    double BallSize(const DBall& b, double k, Vec3d p) const;
    double CamDist(Vec3d p) const;
    void Ep(Vec3d p, double size, Vec3d rgb, double a) {
        E(p.x, p.z, -p.y, size, rgb.x, rgb.y, rgb.z, a);
    }
    Vec3d IronCol() const;
    Vec4 TrailCol(double r, double g, double b, double a) const;
    void Projectile(const DBall& b, int bi, Vec3d p, Vec3d v, double cs, double tAbs,
                    double sTravel, double speed);
    void CometTailFx(Vec3d p, Vec3d d, double size);
    void NightHalo(Vec3d p, double size, double k);
    void InFlight(const DBall& b, int bi, double a, double t, Vec3d end, double k);
    void TrailV4(const DBall& b, int bi, double a, double t, Vec3d end);
    void OldFlight(const DBall& b, double a, Vec3d end, double k);
    // After the end point.
    void Fly(DBall& b, int bi, double ia, Vec3d e);
    void GrapeAfter(DBall& b, int bi, double ia, Vec3d e, double k, double cc);
    void Splash(double seed, const SplashEv& ev, double a);
    static double SplashDur(const SplashEv& ev) { return (ev.skip ? 1.1 : 1.6) + 0.12 * ev.H; }
    // Strikes.
    void HitFxV4(DBall& b, int bi, double ia, Vec3d e, double ux, double uy, double calK,
                 double calC);
    void HitFxV2(DBall& b, int bi, double ia, Vec3d e, double ux, double uy, double calK,
                 double calC);
    void HitFxOld(DBall& b, int bi, double ia, Vec3d e, double ux, double uy);
    void RigCut(const DBall& b, int bi, Vec3d e, bool spar);
    // Chips.
    void SpawnChips(const DBall& b, int bi, int salt, Vec3d e, Vec3d dir, bool forward);
    void Burst(double bi, int salt, Vec3d e, Vec3d axis, int kind, int cnt, double cone, double spd,
               double lenLo, double lenHi, bool inner, double lifeLo, double lifeHi);
    void StepChips(double t);
    void DrawChips(double t);
    // Blasts, fires and sinking.
    void DrawBlasts(double t);
    void EpicBlast(const Blast& bl, double a);
    void DrawBurns();
    void DrawSinkFx();

    const BattleRecording* rec;
    std::vector<DBall> ownBalls;
    std::vector<DBall>* balls = &ownBalls;
    Camera* cam;
    std::vector<FxShip> ships;
    std::map<int, int> idx;
    MeshPtr mesh;
    MaterialPtr mat;
    Handle<SceneObject> go;
    static inline TexturePtr atlasTex;
    static inline std::array<Vec2, 4> cellReach{};
    bool cutToCells = false;  // the material draws the atlas's cells

    MaterialPtr mRing;
    MaterialPtr mScuff;
    MaterialPtr mCore;
    MaterialPtr mPock;
    MeshPtr discMesh;
    std::array<MeshPtr, 4> jagMesh;
    MeshPtr pockMesh;
    std::set<SceneObject*> collided;
    std::map<SceneObject*, HoleBatch> batches;
    std::map<const Mesh*, std::vector<Vec3>> tmplV;
    std::map<const Mesh*, std::vector<uint32_t>> tmplT;

    std::vector<Vec3> vp;
    std::vector<Vec4> vc;
    std::vector<Vec4> vu;
    std::vector<Vec4> vk;
    std::vector<Vec3> centres;
    std::vector<uint32_t> tri2;
    std::vector<float> sortKey;
    std::vector<int> sortIdx;
    int n = 0;

    Vec3 camPos{0};
    Vec3 camR{1, 0, 0};
    Vec3 camU{0, 1, 0};
    Vec3 camF{0, 0, 1};
    float scale = 1;

    std::vector<RecPose> pose;
    std::vector<double> yy;
    std::vector<double> hdgSin;  // of each ship's heading this frame
    std::vector<double> hdgCos;
    std::vector<bool> visible;
    std::vector<std::array<Vec3, 3>> heavy;
    std::vector<int> heavyC;

    std::vector<Chip> chips;
    double lastT = std::numeric_limits<double>::quiet_NaN();
    std::vector<RecPose> chipPoses;
    std::vector<Blast> blasts;
    std::vector<std::array<Vec3, 3>> burnQ;
    std::vector<std::array<Vec3, 3>> sinkQ;
};

}  // namespace Korvane::Battle::Director
