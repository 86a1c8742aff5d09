// The battle's effects: every puff of smoke, flash, spark and glow of the film is a quad facing
// the camera, written each frame into one shared buffer, sorted back to front and drawn as one
// mesh with one material. Nearly everything is recomputed each frame from the battle's clock and
// the ball records, with its randomness drawn from Hr keyed by the ball's index: a shot looks the
// same in every frame, pausing freezes it and a faster clock plays it faster.
//
// The film makes one when its effects are on, and destroys it with itself; a second battle starts
// from nothing. Effects of balls in flight, impacts, hull marks, masts and sinking write their
// quads with E and Streak from Update: see the marks there.
#pragma once

#include "battle/film/fx_balls.h"
#include "battle/recording/battle_recording.h"
#include "core/vector.h"
#include "engine/assets/image.h"
#include "engine/render/fwd.h"
#include "engine/scene/handle.h"

#include <array>
#include <map>
#include <set>
#include <vector>

namespace Korvane {
class Camera;
class MeshCollider;
class SceneObject;
}  // namespace Korvane

namespace Korvane::Battle::Director {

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
    // Splashes of the film: time, x, y, height. Emptied by each new effect layer.
    static inline std::vector<std::array<double, 4>> SplashLog;

    BattleFx(const BattleRecording& rec, std::vector<DBall> balls, Camera* cam,
             std::vector<FxShip> ships);
    BattleFx(const BattleFx&) = delete;
    BattleFx& operator=(const BattleFx&) = delete;
    ~BattleFx();

    // Draws the frame at battle time t for a picture pixelHeight pixels high.
    void Update(double t, double pixelHeight);
    // Ends the layer and its scene objects; the destructor does it too.
    void Destroy();

    // The recording grew.
    void SetBalls(std::vector<DBall> balls);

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
    static double Clamp(double x, double a, double b);
    static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
    static double Sstep(double x);
    static int Outcome(const DBall& b);
    static double NightFactor();
    static RecPose PoseOrZero(const BattleRecording& rec, int id, double t);
    static Vec3 LW(const RecPose& pose, double lx, double ly);
    void ProfileOf(FxShip& s);
    static double HalfBeam(const FxShip& s, double ly);

    // Made once a run, on the first layer with ParticlesV5.
    static TexturePtr BuildAtlas();
    static Image AtlasImage();
    static const TexturePtr& Atlas() { return atlasTex; }

    // What the frame wrote; for tests and the film's timing.
    int Quads() const { return n; }
    const MeshPtr& ParticleMesh() const { return mesh; }
    Vec3 QuadCentre(int q) const { return (vp[4 * q] + vp[4 * q + 2]) * 0.5f; }
    Vec4 QuadColour(int q) const { return vc[4 * q]; }
    int QuadKind(int q) const { return static_cast<int>(vk[4 * q].x); }
    double SmokeLife() const { return smokeLife; }
    const std::vector<FxShip>& Ships() const { return ships; }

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
    void SortAndUpload();
    void MakeDecalAssets();

    const BattleRecording* rec;
    std::vector<DBall> balls;
    Camera* cam;
    std::vector<FxShip> ships;
    std::map<int, int> idx;
    MeshPtr mesh;
    MaterialPtr mat;
    Handle<SceneObject> go;
    static inline TexturePtr atlasTex;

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
};

}  // namespace Korvane::Battle::Director
