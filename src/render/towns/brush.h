// Draws the parts of buildings in a frame of their own, scaled and raised, into a mesh builder,
// and bakes their shading into the colours: walls darken towards their foot, and where they meet
// the ground, a prop or the water. A local point (x, y, h) has x across the front, y from the
// front (negative) to the back, and h up; fronts face -y, and boxes have no back.
//
// Colours come in gamma space, and the alpha of every vertex is the brush's surface tag.
#pragma once

#include "render/towns/city_style.h"
#include "render/towns/mesh_builder.h"

#include <array>
#include <functional>
#include <limits>

namespace Korvane {

class Br {
public:
    static constexpr float TagWall = 0.85f;
    static constexpr float TagRoof = 0.7f;
    static constexpr float TagShingle = 0.55f;
    static constexpr float TagWood = 0.4f;
    static constexpr float TagStone = 0.25f;
    static constexpr float AoFoot = 0.3f;
    static constexpr float AoBand = 0.25f;
    static constexpr float AoEave = 0.92f;
    static constexpr float PlinthM = 0.75f;
    static constexpr float CwF0 = 0.62f, CwF1 = 0.78f, CwF2 = 0.95f;

    // A local point at height h stands `baseH` + s * h above the sea.
    Br(MB& m, float ox, float oy, float baseH, float s);

    MB& mb;
    float ox, oy;
    float zb;  // the builder's z of local height 0
    float s;
    float tag = 1;
    float roofTag = TagRoof;
    bool contactProp = false;  // walls stand on a prop, and darken at their own foot
    float contactH = std::numeric_limits<float>::quiet_NaN();  // an explicit contact height

    // What the harbour sets round its build, for this brush only: a plinth band and a tint on
    // each wall of large brushes, the ground under a point (in heights above the sea), and the
    // darkening of walls that rise out of the water.
    bool rich = false;
    std::function<float(float x, float y)> contactGround;
    bool contactWater = false;
    // For a view from afar: round parts smaller than `CoarseM` get about half their sides, walls
    // lower than it darken at their foot in one band instead of several, and windows have no
    // frames.
    static constexpr float CoarseM = 1.2f;
    bool coarse = false;

    Vec3 V(float x, float y, float h) const { return {ox + s * x, oy + s * y, zb - s * h}; }
    static Color K(Color c) { return MB::Col(c.r, c.g, c.b); }
    static Color Mul(Color c, float k) {
        return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), 1};
    }

    void Q(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col);
    void T(Vec3 a, Vec3 b, Vec3 c, Color col);
    void Box(float x0, float y0, float h0, float x1, float y1, float h1, Color wall, Color top);
    void Box(float x0, float y0, float h0, float x1, float y1, float h1, Color wall) {
        Box(x0, y0, h0, x1, y1, h1, wall, wall);
    }
    void BoxM(float tg, float x0, float y0, float h0, float x1, float y1, float h1, Color wall,
              Color top);
    void Frus(float cx, float cy, float r0, float h0, float r1, float h1, int n, Color col,
              float rot = 0.3f);
    // The same without its lid, for a part that another closes.
    void Ring(float cx, float cy, float r0, float h0, float r1, float h1, int n, Color col,
              float rot);
    void Cyl(float cx, float cy, float r, float h0, float h1, Color col, int n) {
        Frus(cx, cy, r, h0, r, h1, n, col, 0.3f);
    }
    void Dome(float cx, float cy, float r, float h0, Color col, int n);
    void Onion(float cx, float cy, float r, float h0, Color col, int n);
    void Blob(float cx, float cy, float h, float r, Color col, int n = 7);
    void Disc(float cx, float yf, float h, float r, int n, Color col);
    void GableX(float x0, float y0, float x1, float y1, float h, float rh, Color roof, Color roof2,
                Color wall, float ov);
    void GableY(float x0, float y0, float x1, float y1, float h, float rh, Color roof, Color wall,
                float ov);
    void Hip(float x0, float y0, float x1, float y1, float h, float rh, Color roof, float ov);
    void Flat(float x0, float y0, float x1, float y1, float h, Color top, Color wall);
    void Battle(float x0, float y0, float x1, float h, int n, float mh, Color col);
    void Awning(float x0, float x1, float yTop, float yOut, float hTop, float hLow, Color c1,
                Color c2, int n);
    void Win(float x, float h, float w, float hh, float yf, Color glass, Color frame, Color shut,
             bool arch, bool shutters);
    void Facade(float x0, float x1, float yf, float h0, int floors, float fh, int cols,
                const CityStyle& st, bool door, bool lit, bool shutters);

    // A flat quad on the plane y = yf, from (x0, h0) to (x1, h1).
    void FrontQ(float x0, float x1, float yf, float h0, float h1, Color col) {
        Q(V(x0, yf, h0), V(x1, yf, h0), V(x1, yf, h1), V(x0, yf, h1), col);
    }

private:
    float AoH(Vec3 p) const { return (zb - p.z) / Max(s, 1e-6f); }
    static float AoAt(float h);
    void Round(float cx, float cy, float r0, float h0, float r1, float h1, int n, Color col,
               float rot, bool lid);
    bool WallShade(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color k);
    bool ContactQ(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color k);
    void Band(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float f0, float f1, Color c0, Color c1);

    std::array<float, 5> cH{};
    std::array<float, 5> cF{};
};

}  // namespace Korvane
