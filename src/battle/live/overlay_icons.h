// The pictograms of the battle's HUD, painted in code: a small language of shapes in the unit
// square (x right, y up), rasterised white with the shape in the alpha, and drawn tinted. The
// order and role icons are 64 pixels, the status glyphs 24 with a drop shadow, and the drill's
// wind arrow 64.
#pragma once

#include "engine/assets/image.h"
#include "engine/render/fwd.h"

#include <functional>
#include <vector>

namespace Korvane::Battle::Director::HudIcons {

inline constexpr int IconN = 24;  // the pixels of a status glyph

// One primitive: its kind, points and sizes, and its box grown for quick rejection.
struct Pr {
    enum Kind { Segment, Disc, Triangle, Hull, Shield };
    Kind k = Segment;
    float ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0, r = 0;
    float fill = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Builds the primitives of one icon.
struct Ib {
    std::vector<Pr> L;

    void Seg(float ax, float ay, float bx, float by, float w);
    void Disc(float cx, float cy, float r);
    void Tri(float ax, float ay, float bx, float by, float cx, float cy);
    // A hull along `deg` (0 = +x, 90 = +y); fill 0 is hollow (the enemy), 0.38 half filled.
    void Ship(float cx, float cy, float deg, float len, float beam, float fill = 0.38f);
    void Shield(float cx, float cy, float hw, float hh);
    // A head with its tip at (x, y), its base `hl` back along (dx, dy), `hw` wide.
    void Head(float x, float y, float dx, float dy, float hl, float hw);
    void Arrow(float ax, float ay, float bx, float by, float w, float hl, float hw);
    void Dbl(float ax, float ay, float bx, float by, float w, float hl, float hw);
    // Strokes through the points, a head at the last unless hl <= 0.
    void Path(const std::vector<float>& xy, float w, float hl, float hw);
    // The same through the points smoothed into a curve.
    void Curve(const std::vector<float>& xy, float w, float hl, float hw);
    void Dashes(float ax, float ay, float bx, float by, float w, float dash, float gap);
};

float SegD(float px, float py, float ax, float ay, float bx, float by);
float Ell(float x, float y, float cx, float cy, float rx, float ry);
// The value of a primitive at a point: 0 outside, its fill inside, 1 on its outline.
float EvalPr(const Pr& p, float x, float y);

// The images, for tests; the textures below are made from them.
Image MakeIcon64(const std::vector<Pr>& primitives);
Image MakeIcon(const std::function<float(float, float)>& shape);
Image ArrowImage();
float ShapeCrew(float x, float y);
float ShapeHull(float x, float y);
float ShapeRig(float x, float y);

// The icons of the orders, in the order of their option lists, and of the fleets' roles.
std::vector<Pr> RangeIcon(int i);
std::vector<Pr> TacticIcon(int i);
std::vector<Pr> ManeuverIcon(int i);
std::vector<Pr> ExecutionIcon(int i);
std::vector<Pr> RoleIcon(int i);

// ---- Textures, painted once a run and again if the device lost them ----

void Icons64();
void Icons();
const TexturePtr& Range(int i);  // 0..3
const TexturePtr& Tactic(int i);
const TexturePtr& Maneuver(int i);
const TexturePtr& Execution(int i);  // 0..2
const TexturePtr& Role(int i);
const TexturePtr& DiscTex();
const TexturePtr& Crew();
const TexturePtr& HullGlyph();
const TexturePtr& Rig();
const TexturePtr& Arrow();

}  // namespace Korvane::Battle::Director::HudIcons
