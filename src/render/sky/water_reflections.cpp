/*
 * Gathers the lamps and hulls nearest to a focus point into a fixed number of slots, and hands
 * them to the shaders as global values. A set is begun, filled and then applied: `Begin` fixes the
 * point from which distances are measured, and the counts tell how many slots are in use. `Apply`
 * also notes the frame, by which `ClearIfStale` knows when to hand over an empty set.
 */
#include "render/sky/water_reflections.h"

#include "engine/render/shader_values.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "render/sky/shown_ships.h"

#include <algorithm>
#include <optional>

namespace Korvane::WaterRefl {
namespace {

// A set applied in frame 100 is still left alone in frame 103 and cleared in frame 104.
constexpr int StaleFrames = 4;

// As shares of a hull's length.
constexpr float LeastBeam = 0.22f;
constexpr float Freeboard = 0.17f;

// So that the first frame clears the water and hands it the Fresnel settings.
int lastApply = -99;
bool clearDone = false;

// The next free slot, or else that of the farthest entry if this one is nearer.
std::optional<size_t> Slot(std::span<float> distances, int& used, float distance) {
    // A `LightMax` of 0 leaves no slots, and then there is no farthest entry to look up.
    if (distances.empty()) return std::nullopt;
    const bool full = used >= Count(distances);
    const auto slot = full ? std::ranges::max_element(distances) : distances.begin() + used++;
    if (full && distance >= *slot) return std::nullopt;
    *slot = distance;
    return slot - distances.begin();
}

// The flicker is held to 0.5 and (wave + 1) / 4 runs from 0 to 0.5, so a lamp loses at most a
// quarter of its strength.
float Flame(float flicker, float phase) {
    const auto wave = static_cast<float>(std::sin(phase * 40 + Time::Now() * 9));
    return 1 - Clamp(flicker, 0, 0.5f) * (wave + 1) / 4;
}

}  // namespace

// At scale 1 a hull 100 long and 10 wide is given the least beam, 22, and so a half beam of 11.
Hull HullOf(const ShownShip& ship) {
    const float scale = ship.model->WorldScale().y;
    return {.centre = Vec2(ship.object->Position()),
            .forward = Normalized(Vec2(ship.object->Up())),
            .halfLength = scale * ship.HullLenM / 2,
            .halfBeam = scale * Max(ship.HullBeamM, ship.HullLenM * LeastBeam) / 2,
            .height = scale * ship.HullLenM * Freeboard};
}

bool Upright(const ShownShip& ship) {
    return LengthSquared(Vec2(ship.object->Up())) >= 1e-6f;
}

void Set::Begin(Vec2 eye, float nightFactor) {
    // The arrays keep their old contents, which count for nothing until their slots are taken
    // again.
    lamps = hulls = 0;
    night = nightFactor;
    focus = eye;
}

void Set::AddLamp(Vec3 point, Color color, float reach, float flicker, float phase,
                  const Hull* carrier) {
    // Must come before `Slot`, which books the place and its distance at once: a lamp refused
    // later would leave another's data under its own distance.
    if (reach <= 0) return;
    const auto slot = Slot(std::span(ls).first(Clamp(LightMax, 0, MaxLamps)), lamps,
                           LengthSquared(Vec2(point) - focus));
    if (!slot) return;

    const bool faces = carrier && carrier->forward != Vec2(0);
    lp[*slot] = Vec4(point, reach);
    lc[*slot] = Vec4(color.r, color.g, color.b, 0) * color.a * Flame(flicker, phase);
    // The 1 marks a lamp that has a facing; all zeros stand for one without.
    ld[*slot] = faces ? Vec4(-carrier->forward, 1, 0) : Vec4(0);
    lh[*slot] = faces ? Vec4(carrier->centre, carrier->halfLength, carrier->halfBeam) : Vec4(0);
}

void Set::AddHull(const Hull& hull, float weight) {
    // Without a heading the water would take the hull to lie under every point of it.
    if (hull.halfLength <= 0 || hull.halfBeam <= 0 || hull.forward == Vec2(0)) return;
    const auto slot = Slot(hs, hulls, LengthSquared(hull.centre - focus));
    if (!slot) return;
    ha[*slot] = Vec4(hull.centre, hull.forward);
    hb[*slot] = Vec4(hull.halfLength, hull.halfBeam, hull.height, Clamp01(weight));
}

void Apply(const Set& set) {
    ShaderValues& globals = ShaderGlobals();
    globals.Set("_WFres", Vec4(FresnelPhys, Clamp(FresnelF0, 0, 0.2f),
                               Clamp(FresnelBalance, 0.25f, 4), Clamp(FresnelCap, 0.1f, 1)));

    // An unlit set sends a count of zero, though its arrays still go out below.
    const bool lit = LightRefl && set.lamps > 0 && set.night > 0.001f;
    const Vec2 lamps = lit ? Vec2(set.lamps, set.night * Max(LightK, 0)) : Vec2(0);
    globals.Set("_WLPar", Vec4(lamps, LightSharp, LightGain));
    globals.Set("_WLPar2", Vec4(Clamp(LightCap, 0.05f, 2), LightOcclude ? Clamp01(LightFacing) : 0,
                                LightOcclude ? 1 : 0, Clamp01(LightSoft)));
    globals.Set("_WLPos", set.lp);
    globals.Set("_WLCol", set.lc);
    globals.Set("_WLDir", set.ld);
    globals.Set("_WLHul", set.lh);

    globals.Set("_WHullPar", Vec4(HullRefl ? set.hulls : 0, HullReflK, HullShadowK, HullUnderK));
    globals.Set("_WHullA", set.ha);
    globals.Set("_WHullB", set.hb);
    lastApply = Time::FrameCount();
    // `ClearIfStale` raises this again after its own call, so it clears once and then waits for
    // the next set.
    clearDone = false;
}

void ClearIfStale() {
    if (clearDone || Time::FrameCount() - lastApply < StaleFrames) return;
    Apply(Set());
    clearDone = true;
}

// Applies even an empty set, so that with `HullRefl` off the hulls of an earlier frame do not
// linger. A night of 0 keeps lamps out.
void FeedBattle(Vec3 eye, std::span<const ShownShip> ships) {
    Set set;
    set.Begin(Vec2(eye), 0);
    if (HullRefl) {
        for (const ShownShip& ship : ships) {
            if (ship.object->Active() && ship.HullLenM > 0 && Upright(ship)) {
                set.AddHull(HullOf(ship), 1);
            }
        }
    }
    Apply(set);
}

}  // namespace Korvane::WaterRefl
