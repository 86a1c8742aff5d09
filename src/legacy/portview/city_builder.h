// The low 3D city of one port, for the old port view's picture from the water: the ground, the
// sea and the quay, the planned streets, the port's buildings and landmarks, rows of houses up the
// slope, trees, far mountains and boats.
//
// The frame: x runs along the shore (the port's centre line is x = zc), y inland from the water
// line (y < 0 is sea), and a height h stands at z = Sea - h. `u` is the town unit. The view makes
// one builder per build and calls, in order: AddSlot for each slot, AddLandmark for each landmark,
// BuildRoad (an inland port), PlanStreets, BuildGround, BuildSea, BuildQuay, BuildTown, BuildTrees,
// BuildMountains, AddBoat and Finish. The same port and seed give the same city.
#pragma once

#include "core/random.h"
#include "render/towns/brush.h"
#include "render/towns/city_style.h"
#include "render/towns/mesh_builder.h"
#include "render/towns/street_style.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane {

class SceneObject;

class CityBuilder {
public:
    static constexpr float RoadSlope = 0.07f;  // the plain before an inland city
    static constexpr float Sea = 10;
    static constexpr float DFar = 2400;  // the far edge of the ground

    // A building's place, recorded by AddSlot: its footprint is x ± cw/2 by y ± 0.4 cw.
    struct SlotInfo {
        float x = 0, y = 0, cw = 0, cell = 0;
        bool occ = false;
        std::string look;
        int row = 0, col = 0;  // the n-th recorded slot is in row n / 5
    };
    struct LandInfo {
        std::string kind;
        float x = 0, y = 0, size = 0;
    };
    // One planned street: its centre line, densified.
    struct Road {
        std::vector<Vec2> p;
        float hw = 0;
        StreetSurf surf = StreetSurf::Cobbles;
        bool fadeA = false, fadeB = false;  // an end that was cut, or is open
        bool isPath = false;
        bool deco = false;  // decorative houses may line it
        float shade = 1;
        Vec4 bb{0};  // min x, min y, max x, max y
    };
    struct Disc {
        Vec2 c{0};
        float r = 0;
        StreetSurf surf = StreetSurf::Cobbles;
    };
    // A footpath to join to the nearest street when the city is finished.
    struct Link {
        Vec2 src{0};
        float hw = 0, maxD = 0;
        StreetSurf surf = StreetSurf::Cobbles;
    };
    struct Excl {
        float x, y, r;
    };
    struct Shrub {
        float x, y, size, side;
    };
    struct Rect4 {
        float x0, y0, x1, y1;
    };
    // One cross section of a street's ribbon.
    struct Ring {
        Vec2 c{0};
        Vec2 n{0};  // across the street
        float hw = 0;
        float f = 1;  // 0 at a faded end
    };
    // The street mesh of one surface.
    struct Ribbon {
        std::vector<Vec3> v;
        std::vector<Vec2> uv;
        std::vector<Vec4> uv1;  // across, fade, haze, 0
        std::vector<Color> col;
        std::vector<std::uint32_t> t;
    };

    CityBuilder(CityStyle style, float unit, float camHeight, int seed, float centreX,
                float cameraY);

    // Null when the street shader is missing.
    static MaterialPtr StreetMat(StreetSurf surface);

    float u;
    float hc;  // the camera's height above the sea
    CityStyle st;
    float quayHalf = 3;
    Vec3 camPos;  // for the haze
    float camY;
    float townEnd = 13;   // in town units
    float cityShift = 0;  // how far inland an inland city starts
    int grade = 1;
    Color flag{0.85f, 0.85f, 0.8f, 1};
    Random R;
    MB town, terr, far, sea;
    std::vector<Excl> excl;
    float zc;
    std::vector<Shrub> pendingShrubs;
    int kind = 1;  // 0 village, 1 city, 2 capital
    float townK = 0.6f;
    std::vector<Vec2> roadPts;
    int seedS;
    bool streetsPlanned = false;
    std::optional<StreetStyle> sty;
    int tier = 1;
    float decoK = 1;  // the share of decorative houses, from the render scale
    float decoY0 = 0, decoY1 = 0;
    std::vector<SlotInfo> slots;
    std::vector<LandInfo> lands;
    std::vector<Road> roads;
    std::vector<Disc> discs;
    std::vector<Link> links;
    std::vector<Rect4> houses;
    std::vector<Vec2> doors;
    std::vector<float> yT;  // of each terrace street
    std::vector<float> gX, gY, gH;
    int gNx = 0;
    int streetTris = 0;
    std::string streetNote;

    float Density() const;
    float UrbanShare() const;
    float AreaK() const;

    float Rnd() { return R.NextFloat(); }
    float Rnd(float a, float b) { return a + (b - a) * Rnd(); }

    // ---- Ground, sea and quay ----
    float Hgt(float x, float y) const;
    float Hgt(Vec2 p) const { return Hgt(p.x, p.y); }
    float Ground(float x, float y) const { return Max(0.0f, Hgt(x, y)); }
    // Of the ground mesh once it is built.
    float TerrainH(float x, float y) const;
    static int CellOf(const std::vector<float>& a, float v);
    static std::vector<float> Steps(float a, float bnd, float k0, float growth, float centre);
    void BuildGround(float xA, float xB);
    void BuildSea(float xA, float xB);
    void BuildQuay();
    void BuildMountains(float xA, float xB);
    Color GroundColor(float x, float y) const;
    float HazeT(Vec3 p) const;
    // Fades the colours towards the haze by their distance from `camPos`, keeping their alpha.
    void Haze(MeshData& data) const;

    // ---- The street plan ----
    void PlanStreets(float spanHalf);
    void BuildRoad(const std::vector<Vec2>& pts, float hw);
    void AddRoad(const std::vector<Vec2>& pts, float hw, StreetSurf surf, bool fadeA, bool fadeB,
                 bool cut, float shade, bool isPath = false);
    void AddDisc(Vec2 c, float r, StreetSurf surf);
    std::vector<Vec2> Densify(const std::vector<Vec2>& pts) const;
    float TerraceY(int k, float x) const;
    static std::vector<Vec2> Line(float x0, float y0, float x1, float y1) {
        return {{x0, y0}, {x1, y1}};
    }
    static Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }
    void MakeFootpaths();
    bool ConnectPath(Vec2 src, float hw, StreetSurf surf, float maxD, Random& rr);
    bool OnStreet(float x, float y, float r) const;
    bool RoadHitsRect(float x0, float y0, float x1, float y1) const;
    bool RectFreeDeco(float x0, float y0, float x1, float y1, float cx, float cy, float hw) const;
    bool InObstacle(Vec2 p, float margin) const;
    bool BlockedByLand(Vec2 p, float hw) const;
    struct Nearest {
        bool found = false;
        Vec2 q{0};
        Vec2 dir{0, 1};
        float hw = 0;
        float dist = 1e9f;
    };
    Nearest NearestRoad(Vec2 p) const;
    static float DistSqSeg(Vec2 p, Vec2 a, Vec2 b);
    static bool SegHitsRect(Vec2 a, Vec2 b, float x0, float y0, float x1, float y1);
    static bool ClipT(float p, float q, float& t0, float& t1);
    static float LandR(const std::string& kind, float size);
    // A road's point on the ground, `lift` above it, in the builder's frame.
    Vec3 RoadV(Vec2 p, float lift) const;

    // ---- Houses, landmarks, trees and boats ----
    void AddSlot(const std::string& look, float gx, float gy, float cw, float cell, bool occupied,
                 int variant, int seed);
    void SmallHouses(Br& b, int seed);
    void RecordSlot(const std::string& look, float gx, float gy, float cw, float cell, bool occ);
    void RecordLandmark(const std::string& landKind, float x, float y, float size);
    void RecordHouse(float cx, float gy, float halfW, float depth);
    void AddLandmark(const std::string& landKind, float x, float y, float size);
    void BuildTown(float xA, float xB, float yEnd) { BuildTown(xA, xB, u, yEnd); }
    void BuildTown(float xA, float xB, float yStart, float yEnd);
    void StreetHouses();
    void BuildTrees(float xA, float xB, float y0, float y1, int count, float sizeK);
    void FlushShrubs();
    void AddBoat(float x, float y, float len, float heading);

    // ---- Assembly ----
    // The scene objects made, all under `root`.
    std::vector<SceneObject*> Finish(SceneObject& root, const MaterialPtr& mat);
    void Make(const std::string& name, const MB& mb, SceneObject& root, const MaterialPtr& mat,
              std::vector<SceneObject*>& list) const;
    void StreetsFinish(SceneObject& root, std::vector<SceneObject*>& list);
    void EmitRoad(Ribbon& m, const Road& r, float tile) const;
    void EmitDisc(Ribbon& m, const Disc& d, float tile) const;
    void Vert(Ribbon& m, Vec2 pos, float across, float f, float shade, float tile) const;
    int Triangles() const;
    int StreetTris() const { return streetTris; }
    const std::string& StreetNote() const { return streetNote; }
    void SetStreetStyle(const StreetStyle& s) { sty = s; }

private:
    void PlanStreetsInner(float spanHalf);
    void PlanStrip(float yA, float yB, float yC, float yW, float hwW, float x0, float x1,
                   float spanHalf, float k, Random& rr, std::size_t rcDeco);
    void Tree(MB& mb, float x, float y, float scale, int treeKind);
    const StreetStyle& Sty() const { return *sty; }
};

}  // namespace Korvane
