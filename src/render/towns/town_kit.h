// What every town of the map is drawn with: a frame along the shore, the town's colours and roof,
// and the streets, walls, rows of houses and buildings that it is made of, with their lamps. A
// kit draws into one mesh builder in map units, heights above the sea; whatever would stand in
// the water is not drawn.
#pragma once

#include "core/random.h"
#include "render/sky/lamp.h"
#include "render/towns/mesh_builder.h"
#include "render/towns/towns.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace Korvane::Towns {

// The height of the ground round a town, read once on the main thread so that a town can be
// built on another. Zero where it was not read.
class GroundPatch {
public:
    GroundPatch() = default;
    // `read` is called for (n + 1)^2 points over a square of `half` each way round `centre`.
    template <class Read>
    GroundPatch(Vec2 centre, float half, int n, Read read)
        : origin_(centre - Vec2(half)), step_(2 * half / n), n_(n) {
        heights_.reserve((n + 1) * (n + 1));
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i <= n; ++i)
                heights_.push_back(read(origin_ + Vec2(i, j) * step_));
        }
    }

    float At(Vec2 point) const;

private:
    Vec2 origin_{0};
    float step_ = 1;
    int n_ = 0;
    std::vector<float> heights_;
};

class Sk {
public:
    static constexpr float Pitch = 1.46f;  // of the streets along the shore
    static constexpr int OffN = 8;

    MB mb;
    Random R{0};
    GroundPatch ground;
    Vec2 o{0};
    Vec2 tx{1, 0};
    Vec2 ty{0, 1};
    float s = 1;
    float rot = 0;
    std::array<Color, 5> walls{};
    Color roof, roof2, stone, dome, wood, woodL;
    int rk = 1;
    float rh = 0.35f;
    float ov = 0.08f;
    float tall = 1;
    bool domes = false;
    int skipped = 0;
    std::array<float, 2 * OffN + 1> off{};
    // Without lamps, every lamp call does nothing and RL is never drawn.
    std::optional<std::vector<NightLights::Lamp>> lamps;
    Random RL{0};
    std::uint32_t lseed = 0;
    int kind = 0;
    float winShare = 0.35f;
    bool asian = false;
    bool muslimC = false;
    bool lighthouse = false;
    bool lighthouseDone = false;
    std::vector<SlotRec> slots;
    bool lod1 = false;
    // The tops of the grand buildings, for the banners on their roofs; none are kept without it.
    std::optional<std::vector<Vec3>> tops;

    // From the town's frame to the map, following the shore.
    Vec2 W(float lx, float ly) const;
    float Off(float lx) const;
    // Measures how far the shore lies from the frame's line, for each street along it.
    void FitShore();
    // A straight shore along the frame's line.
    void Flat() { off.fill(0); }

    static bool Land(Vec2 point) { return LandB(point, Margin); }
    bool Ok(float lx, float ly) const { return Land(W(lx, ly)); }
    Vec2 Rel(Vec2 c, float dx, float dy) const { return c + tx * (s * dx) + ty * (s * dy); }
    // The point is land, or some land lies `rU` units round it.
    bool Near(Vec2 c, float rU) const;
    // The ground under a point, and the lowest under a footprint, so that nothing floats.
    float G(Vec2 point) const { return ground.At(point); }
    float Foot(Vec2 c, float radius) const;

    void Rec2(PortElem e, Vec2 c, bool magistrate) { Rec(e, c, magistrate); }
    // `h` in town units over the ground.
    void Top(Vec2 c, float h);
    // `hU` in town units over the ground; `need` is the darkness the lamp waits for.
    void L(NightLights::Kind kind, Vec2 at, float hU, float need = 0, float strK = 1,
           float radK = 1);
    void Windows(Vec2 c, float w, float d, float hU, bool always = false);

    // A house of MB in town units, turned with the frame.
    void BoxAt(Vec2 c, float w, float d, float h, Color wall, Color top, MB::Roof kind, float rhU,
               float lift = 0);
    // Turned by the angle `r` rather than with the frame.
    void BxR(Vec2 c, float w, float d, float h, float r, Color wall, Color top, MB::Roof kind,
             float rhU, float lift = 0);
    void Cy(Vec2 c, int n, float r0, float h0, float r1, float h1, Color color, float rotAdd = 0);
    void Dm(Vec2 c, float r, float h0, Color color, int n);
    // A cone turned by half a side.
    void Spire(Vec2 c, float r, float h0, float h1, Color color, int n);
    // Merlons round a w by d rectangle at height h.
    void Battl(Vec2 c, float w, float d, float h, Color color);
    // A pole and a pennant, from `h0` up, in town units.
    void Banner(Vec2 c, float h0, float len, Color color);
    // Flat on the ground: widths in town units, the height in map units.
    void Patch(Vec2 c, float w, float d, float h, Color color);
    void Square(float lx, float ly, float w, float d, float h, Color color);

    // Streets: widths and heights in map units.
    // Through points of the town's frame.
    void Rib(std::span<const Vec2> points, float wu, float h, Color color);
    void RibX(float x0, float x1, float ly, float wu, float h, Color color);
    void RibY(float lx, float y0, float y1, float wu, float h, Color color);
    void SegWall(Vec2 a, Vec2 b, float thick, float hgt);
    void WallX(float x0, float x1, float ly, float thick, float hgt);
    void WallY(float lx, float y0, float y1, float thick, float hgt);

    Color Wl();
    Color Rf();
    void Hs(Vec2 c, float w, float d, float h);
    void Block1(float lx, float ly, float w, float hK);
    static bool HasLane(std::span<const float> lanes, float at);
    struct Row {
        float ly = 0;
        float pitch = Pitch;
        int n = 0;
        std::span<const float> lanes;
        int s0 = 1;  // the columns s0..s1 are left out; none when s0 > s1
        int s1 = 0;
        std::optional<int> holeA;
        std::optional<int> holeB;
        float dens = 1;
        float hK = 1;
    };
    void BlockRow(const Row& row);

    void Turret(float lx, float ly);
    void Tower(float lx, float ly);
    void Ware(float lx, float ly);
    void Convent(float lx, float ly);
    void Mill(float lx, float ly);
    void Castle(float lx, float ly);
    void Magistrate(float lx, float ly);
    void Slot(PortElem e, float lx, float ly, bool muslim);

private:
    void Rec(PortElem e, Vec2 c, bool magistrate);
    float Need();
    void DoorLamp(Vec2 c, float d, bool coffee);
    void SlotLamps(PortElem e, Vec2 c);
    void Strip(Vec2 a, Vec2 b, Vec2 half, float h, Color color);
    void Slab(Vec2 a, Vec2 b, Vec2 nrm, float hw, float h1, Color side, Color top);
};

}  // namespace Korvane::Towns
