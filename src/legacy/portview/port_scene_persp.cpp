// The perspective city view: a camera low over the water before a town built for the port, placed
// so that the port screen's layout still fits the picture: its shore row on the shore, its berths
// holding ships of their natural length, each building cell a building where the cell's foot is
// seen. A picture that comes out one colour turns the view off for the rest of the run.
#include "core/format.h"
#include "core/log.h"
#include "core/maths.h"
#include "core/text.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "legacy/portview/port_scene_state.h"
#include "legacy/portview/street_cfg.h"
#include "render/harbour/building_looks.h"
#include "render/harbour/port_tier.h"
#include "render/ships/ship_visual.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Korvane::PortScene3D {
namespace {

// Solves a camera from the layout's pixels, builds a city round it in world units, then draws it
// and checks the picture once per build. TryBuildPersp wraps BuildPersp, which throws when
// something it needs is absent; RenderPersp then runs per frame on what the build left in S(), and
// calls VerifyPersp after a few still frames. The order inside the build matters: lens, then
// camera height and distance, then the unit `u`, then slots, then what is placed around them.
// Lengths here are in the city frame, where y runs inland from the shore, z grows downward, and
// the whole scene stands at the offset Far.
constexpr Color SkyFog{0.62f, 0.76f, 0.90f, 1};
constexpr float PerspFar = 9000;
// The road gets RoadSamples + 1 curve points and one more at the gate, 30 in all. BuildPersp reads
// road[15], so this may not go below 14.
constexpr int RoadSamples = 28;

struct Landmark {
    const char* kind;
    float x, y, size;  // x from the town's centre line; y from the optional row, or from the water
};

// The port's landmarks by its tier; `t` is the depth of the optional row, `q` the quay's half.
std::vector<Landmark> LandmarksFor(int tier, bool inland, float u, float t, float q) {
    // Sizes and distances are multiples of `u`, so the group scales with the building cells. The
    // tier tests leave one main church per tier, while the mill at 6.5 u stands at every tier.
    std::vector<Landmark> out;
    if (tier == 0) out.push_back({"chapel", -2.4f * u, t + 2.6f * u, 1.2f * u});
    if (tier == 1) out.push_back({"church", -2.4f * u, t + 3.2f * u, 1.35f * u});
    if (tier >= 2) out.push_back({"cathedral", -2.4f * u, t + 3.2f * u, 1.55f * u});
    if (tier >= 1) out.push_back({"convent", 3.3f * u, t + 4.6f * u, 1.3f * u});
    if (tier == 1) out.push_back({"shoretower", 0.4f * u, t + 9 * u, 1.3f * u});
    if (tier == 2) out.push_back({"castle", 0.4f * u, t + 8 * u, 2.1f * u});
    if (tier == 3) out.push_back({"castle", 4.6f * u, t + 10.5f * u, 1.6f * u});
    out.push_back({"mill", 6.5f * u, t + 7.5f * u, 0.7f * u});
    if (tier >= 1) {
        out.push_back({"mill", -6.8f * u, t + 8.4f * u, 0.7f * u});
        // Four wall pieces step outward on each side, from 5.2 u to 8.2 u on the left, each 0.35 u
        // further inland than the last, so the wall bends back from the shore.
        for (int i = 0; i < 4; ++i) {
            const float y = t + 2.4f * u + 0.35f * i * u;
            out.push_back({"wall", -5.2f * u - i * u, y, u});
            out.push_back({"wall", 5.4f * u + i * u, y, u});
        }
    }
    // A port of tier 0 that is not inland gets a single warehouse right of the quay. Otherwise
    // there are three on the right, and two more on the left beyond the shore tower.
    const bool harbourSide = tier >= 1 || inland;
    if (harbourSide) out.push_back({"shoretower", -q - 1.6f * u, 0.15f * u, 1.2f * u});
    for (int i = 0; i < (harbourSide ? 3 : 1); ++i)
        out.push_back({"warehouse", q + u + 1.15f * i * u, 0.55f * u, 0.8f * u});
    if (harbourSide) {
        for (const float X : {0.0f, 1.15f})
            out.push_back({"warehouse", -q - 3.6f * u - X * u, 0.55f * u, 0.8f * u});
    }
    return out;
}

// A cubic Bezier curve: t = 0 gives `a`, t = 1 gives `d`, and `b` and `c` pull the curve without
// lying on it. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
Vec2 Bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    const float s = 1 - t;
    return a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t);
}

std::string Rgba(Color c) {
    return Format("RGBA({0:0.000}, {1:0.000}, {2:0.000}, {3:0.000})", c.r, c.g, c.b, c.a);
}

// Reads four bytes and does no range check of its own, so the caller must keep x and y inside the
// image.
Color PixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p = image.Pixel(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Runs from 0 to 3 for colours within 0 to 1; alpha is left out.
float Apart(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Whether the renderer's box reaches into the view of the camera last placed: it is out only when
// all its corners lie beyond one side of the view.
bool Seen(const MeshRenderer& renderer) {
    const Bounds box = renderer.WorldBounds();
    std::array<Vec4, 8> clip;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                          i & 4 ? box.max.z : box.min.z};
        // World bounds carry the offset Far and lastVP expects the city frame, so Far comes off
        // first. RenderPersp must have set lastVP for this frame.
        clip[static_cast<std::size_t>(i)] = S().lastVP * Vec4(corner - Far, 1);
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            // Comparing with w instead of dividing by it keeps the test right for corners behind
            // the eye, where w is negative. A box that misses the view only past a corner still
            // counts as seen.
            if (std::ranges::all_of(clip, [&](const Vec4& c) { return side * c[axis] > c.w; }))
                return false;
        }
    }
    return true;
}

const char* FocusName(FocusKind f) {
    switch (f) {
        case FocusKind::City: return "City";
        case FocusKind::Elem: return "Elem";
        case FocusKind::Ship: return "Ship";
        case FocusKind::Harbor: break;
    }
    return "Harbor";
}

}  // namespace

bool TryBuildPersp() {
    try {
        // A throw can come halfway through, with the root and some of the city already made; the
        // handler keeps the reason in perspNote and tears the partial scene down.
        BuildPersp();
        return true;
    } catch (const std::exception& failure) {
        Log::Warn("[PortScene3D] perspective city failed, old view is used: {0}", failure.what());
        S().perspNote = std::string(" | persp off: ") + failure.what();
        DestroyRoot();
        return false;
    }
}

void BuildPersp() {
    State& s = S();
    if (!Shader::Find("Game/Town")) throw std::runtime_error("shader Game/Town not found");
    DestroyRoot();
    const PortLayout& layout = Layout();
    const PortSceneModel& model = *s.reqModel;

    // The lens: the field of view follows the layout's size, within bounds.
    s.pAsp = static_cast<float>(s.reqW) / static_cast<float>(s.reqH);
    // x0 is the tangent of half the vertical field of view. Its bounds hold the view between about
    // 14 and 105 degrees, and the focal length is then taken back from x0 so that both agree. With
    // reqH = 600 and x0 held at 0.12, the focal length becomes 2500 pixels.
    s.pFocal = Max(layout.side, 10.0f) * FocalPerSide;
    const float x0 = Clamp((s.reqH / 2.0f) / s.pFocal, 0.12f, 1.3f);
    s.pFov = 2 * std::atan(x0) * RadToDeg;
    s.pFocal = (s.reqH / 2.0f) / x0;

    SceneObject& root = SceneObject::Create("PortScene3DRoot");
    root.SetExactPosition(Vec3d(Far));
    s.root = root;

    const std::vector<std::string> classes = FleetClasses();
    float L = 0;
    for (const std::string& cls : classes)
        L = Max(L, NaturalLength(cls));
    // The first berth's full length in pixels, or 100 when that berth has none.
    const float M = layout.ships[0].hl > 0 ? 2 * layout.ships[0].hl : 100;
    if (L <= 0) L = 20;
    s.shipLen = L;
    s.k = L / Max(M, 4.0f);

    // High enough that at the first band a ship of length L spans M pixels.
    const Vec3 d = PDir(s.reqW / 2.0f, layout.bands[0].y + layout.bands[0].height / 2);
    // At depth t a unit covers pFocal / t pixels, so a ship of L units spans M pixels at t =
    // pFocal * L / M, and the ray has dropped d.z * t by then. With pFocal 1000, d.z 0.2, L 20 and
    // M 100 the height is 40. It is never less than 30.
    s.pHc = Max(30.0f, s.pFocal * Max(d.z, 0.05f) / Max(M / L, 0.5f));
    // y must be 0 for the first PFlat call: the shore row's hit is then its distance from the eye,
    // and moving the eye back by that much puts the shore at y = 0. A hit at 180 puts the camera
    // at y = -180. The second call takes tShore with the camera in its final place.
    s.camLocal = {0, 0, SeaZ - s.pHc};
    float tShore;
    s.camLocal.y = -PFlat(s.reqW / 2.0f, layout.shoreY, tShore).y;
    PFlat(s.reqW / 2.0f, layout.shoreY, tShore);

    // The third base slot sets the scale of the whole town, through its width and the depth at its
    // foot, so fewer than three slots cannot be built.
    if (model.baseSlots.size() < 3) throw std::runtime_error("the layout has no third base slot");
    const Rect& ref = model.baseSlots[2].rect;
    const Vec2 foot{ref.x + ref.width / 2, ref.y + ref.height - 2};
    float tRef;
    PFlat(foot.x, foot.y, tRef);
    const float tMid = Max(1.0f, tRef);
    const float pxPerUnit = s.pFocal / tMid;
    float unused;
    s.sZc = PFlat(layout.zone.x + layout.zone.width / 2, foot.y, unused).x;

    s.sTier = static_cast<int>(PortTier::Tier(s.reqPort));
    s.sGrade = PortTier::Grade(s.reqPort);
    s.inland = InlandSplit && PortTier::Inland(s.reqPort);

    CityStyle style = CityStyle::For(model.town);
    style.Prosper(PortTier::Prosperity(s.reqPort), s.sGrade);
    // The reference cell's width in world units, times 0.78 for the building's share of it. A slot
    // 60 pixels wide at depth 500 with pFocal 1000 is 30 units, so u = 23.4.
    const float u = 0.78f * ref.width / pxPerUnit;
    const std::string id = model.portId.empty() ? "x" : model.portId;
    // Taken from the port's id, so a port gets the same seed at each build; the mask keeps it from
    // being negative.
    const int seed = static_cast<int>(PolynomialHash(id, 0, 31) & 0x7FFFFFFFu);
    // X is the half-width for ground, sea and mountains. Its second term is half the picture's
    // width at a depth of 2160 units, for a picture at least as wide as it is high. Y is the
    // smaller half-width that the town and near trees are measured by.
    const float X = layout.sceneW / pxPerUnit + 2400 * x0 * Max(s.pAsp, 1.0f) * 0.9f;
    const float Y = 3 * u + 1.8f * (s.reqW / 2.0f + layout.sceneW / 2) / pxPerUnit;

    s.city = std::make_unique<CityBuilder>(style, u, s.pHc, seed, s.sZc, s.camLocal.y);
    CityBuilder& city = *s.city;
    city.kind = Min(s.sTier, 2);
    city.townK = city.kind == 0 ? 0.7f : city.kind == 1 ? 0.6f : 0.55f;
    city.grade = s.sGrade;
    city.flag = PortTier::Flag(s.reqPort);
    s.cityShiftW = s.inland ? CityShiftU * u : 0;
    city.cityShift = s.cityShiftW;
    // Half the layout's side turned into units at the shore's depth, plus a margin of 0.6 u.
    city.quayHalf = 0.6f * u + (layout.side / 2) / (s.pFocal / Max(tShore, 1.0f));
    // Only tier 1 is altered by the street setting, which can raise it to 2; the landmarks still
    // go by sTier.
    city.tier = s.sTier == 1 ? (StreetCfg::CityTier >= 2 ? 2 : 1) : s.sTier;
    // Decoration thins along with a lowered resolution: a resScale of 0.8 gives 0.8, and it stops
    // at 0.3.
    city.decoK = s.resScale >= 0.99f ? 1 : Max(s.resScale, 0.3f);
    city.sty = StreetStyle::For(&s.reqPort);
    const float q = city.quayHalf;

    s.cellMiss = 0;
    s.anchors.clear();
    s.cityYOpt = 0;
    // A start value above any real front edge; if it survives the loop, no slot stood in an inland
    // town, and a default front is used.
    s.cityFrontY = 1e9f;
    float pierX = s.sZc;
    int n = 0;
    for (const auto* slots : {&model.baseSlots, &model.optSlots}) {
        const bool optional = slots == &model.optSlots;
        for (const PortSceneObject& slot : *slots) {
            // The count runs on through both lists, giving 17, 24, 31 and so on. Inserting a base
            // slot therefore changes the seeds of the slots after it.
            const int slotSeed = 17 + 7 * n++;
            const Vec2 f{slot.rect.x + slot.rect.width / 2, slot.rect.y + slot.rect.height - 2};
            float gh;
            Vec2 g = PHit(f.x, f.y, gh);
            const float depth = Dot(Vec3(g, SeaZ - gh) - s.camLocal, PFwd());
            const float e = Max(depth, 1.0f);
            const float palace = slot.occupied && slot.look == "palace" ? 1.28f : 1;
            float qDepth;
            const Vec2 back = PProj(Vec3(g, SeaZ - gh), qDepth);
            // Pixels become units at this slot's own depth, so a further slot of the same pixel
            // width gets a larger building. A palace takes 0.78 * 1.28, about the full cell.
            float cell = slot.rect.width * e / s.pFocal;
            float fp = 0.78f * cell * palace;
            const bool numbers = std::isfinite(g.x) && std::isfinite(g.y);
            // The hit counts only if projecting it back lands within 3 pixels of the slot's foot,
            // at a depth of 20 to 3500, with a footprint of at least half a unit. Near the horizon
            // a small change in pixels moves the point a long way, which these bounds catch.
            const bool hit = numbers && qDepth >= 20 && qDepth <= 3500 &&
                             std::abs(back.x - f.x) <= 3 && std::abs(back.y - f.y) <= 3 &&
                             fp >= 0.5f;
            if (!hit) {
                // Still placed, on the sea plane or at the town's centre, with room to stand.
                ++s.cellMiss;
                if (!numbers) {
                    float t;
                    g = PFlat(f.x, f.y, t);
                    gh = 0;
                    if (!std::isfinite(g.x) || !std::isfinite(g.y)) g = {s.sZc, u};
                }
                // A missed slot gets a footprint of at least 0.6 u, and the cell grows to keep the
                // usual 0.78 share: with u = 20, at least 12 and about 15.4.
                fp = Max(fp, 0.6f * u);
                if (!std::isfinite(cell) || cell < fp) cell = fp / 0.78f;
            }
            const bool inCity = s.inland && !PortTier::HarborElem(slot.slotKind);
            if (inCity) {
                // The height found by PHit belongs to the spot before the shift, so the ground is
                // asked again at the new one.
                g.y += s.cityShiftW;
                gh = city.Ground(g.x, g.y);
            }
            // With several occupied piers the last one wins; with none the road starts at the
            // town's centre line.
            if (slot.occupied && slot.slotKind == PortElem::Pier) pierX = g.x;
            const float G = s.sGrade >= 3 ? 1.06f : s.sGrade == 2 ? 1.03f : 1;
            const float cwB = fp * G;
            std::string look = "houses";
            if (slot.occupied) look = BuildingLooks::Get(slot.look) ? slot.look : "shop";
            // The anchor below keeps the slot's look but takes its height from the look actually
            // placed, so a camera aimed by it fits the building that stands there.
            const std::string placed = look == "palace" && s.sTier == 2 ? "magistrate" : look;
            city.AddSlot(placed, g.x, g.y, slot.occupied ? cwB : fp, cell, slot.occupied,
                         slot.occupied ? slot.variant : 0, slotSeed);
            if (slot.occupied) {
                s.anchors.push_back(
                    {slot.elem, look, Vec3(g, SeaZ - gh), cwB, LookHeight(placed), inCity});
            }
            if (optional) s.cityYOpt = Max(s.cityYOpt, g.y);
            if (inCity) s.cityFrontY = Min(s.cityFrontY, g.y - 0.45f * fp);
        }
    }
    if (s.cityFrontY > 1e8f) s.cityFrontY = u + s.cityShiftW;

    // Has to follow the slot loop, since the landmarks stand behind cityYOpt, the furthest
    // optional slot.
    for (const Landmark& l : LandmarksFor(s.sTier, s.inland, u, s.cityYOpt, q))
        city.AddLandmark(l.kind, s.sZc + l.x, l.y, l.size);

    if (s.inland) {
        // The town behind its wall and gate, joined to the pier by a road.
        const float wallY = s.cityFrontY - 1.1f * u;
        // In units of u the stops run -6.6, -5.56 and on to 5.88. Those at -0.36 and 0.68 fall in
        // the gap, so the gate stands between pieces at -1.4 and 1.72.
        for (float x = s.sZc - 6.6f * u; x <= s.sZc + 6.61f * u; x += 1.04f * u) {
            const float off = std::abs(x - s.sZc);
            if (off < u) continue;  // the gate's gap
            city.AddLandmark(std::abs(off - 6.6f * u) < 0.3f * u ? "wall" : "wallplain", x, wallY,
                             u);
        }
        city.AddLandmark("gate", s.sZc, wallY, 1.7f * u);
        std::vector<Vec2> road;
        // The curve ends 0.6 u before the wall, and the extra point added after it carries the
        // road 0.4 u past the wall line, straight through the gate.
        const Vec2 a{pierX, 0.75f * u}, b{pierX + 0.4f * u, 0.35f * s.cityShiftW},
            c{s.sZc - 2.6f * u, 0.7f * s.cityShiftW}, e{s.sZc, wallY - 0.6f * u};
        for (int j = 0; j <= RoadSamples; ++j)
            road.push_back(Bezier(a, b, c, e, static_cast<float>(j) / RoadSamples));
        road.emplace_back(s.sZc, wallY + 0.4f * u);
        city.BuildRoad(road, 0.24f * u);
        s.roadMid = road[15];
    }

    city.PlanStreets(city.AreaK() * Y * 0.9f);
    city.BuildGround(s.sZc - X, s.sZc + X);
    city.BuildSea(s.sZc - X, s.sZc + X);
    city.BuildQuay();
    if (s.inland) {
        city.BuildTown(s.sZc - 8.5f * u, s.sZc + 8.5f * u, s.cityFrontY - 0.6f * u,
                       s.cityShiftW + u * city.townEnd * city.AreaK());
        city.BuildTown(s.sZc - q - 6 * u, s.sZc + q + 6 * u, u, 3 * u);  // a strip along the quay
    } else {
        city.BuildTown(s.sZc - Y * city.AreaK(), s.sZc + Y * city.AreaK(),
                       u * city.townEnd * city.AreaK());
    }
    city.BuildTrees(s.sZc - 1.3f * Y, s.sZc + 1.3f * Y, 1.2f * u, 14 * u + s.cityShiftW,
                    s.inland ? 520 : 380, 0.75f);
    // The far trees begin behind the town, an inland town's too, or they would bury it.
    city.BuildTrees(s.sZc - X / 2, s.sZc + X / 2, 14 * u + s.cityShiftW, 700, 700, 3.5f);
    city.BuildMountains(s.sZc - X, s.sZc + X);

    const float cy = s.camLocal.y;  // negative: the camera stands over the water
    // The boats' y are fractions of the way from the shore to the eye, so they stay in front of
    // the camera at any distance: with cy = -200 they lie at -24, -40, -110 and -124.
    city.AddBoat(s.sZc - q - 2.5f * u, 0.12f * cy, 0.9f * u, 0.6f);
    city.AddBoat(s.sZc + q + 2.2f * u, 0.2f * cy, 0.8f * u, 2.4f);
    city.AddBoat(s.sZc + 0.5f * q, 0.55f * cy, 1.1f * u, 1.2f);
    city.AddBoat(s.sZc - 0.6f * q, 0.62f * cy, u, 4.2f);

    // The material outlives a rebuild and is made once; the keyword is set again at each build.
    if (!s.townMat) s.townMat = Material::Create("Game/Town");
    // The builder has looked for the town's textures by now.
    if (s.townMat) s.townMat->SetKeyword("_TOWN_TEX", TownTex::On());
    city.camPos = s.camLocal;
    for (SceneObject* object : city.Finish(root, s.townMat))
        s.cityGos.emplace_back(object);

    EnsureTextures();
    // The tile count is the strip's width over 6 u, so the foam keeps its grain on any quay: with
    // q = 4 u that is 6 tiles. The sparkle does the same with 5 u tiles both ways, and starts at y
    // = -0.9 u where the foam ends.
    s.foamMat = QuadW("Foam", s.sZc - q - 14 * u, -0.9f * u, s.sZc + q + 14 * u, 0.05f * u, 9.94f,
                      {1, 1, 1, 0.9f}, s.foamTex, (28 * u + 2 * q) / (6 * u), 1);
    s.sparkMat =
        QuadW("Sparkle", s.sZc - 0.6f * X, 0.9f * cy, s.sZc + 0.6f * X, -0.9f * u, 9.88f,
              {1, 1, 1, 0.28f}, s.sparkTex, 1.2f * X / (5 * u), (-0.9f * u - 0.9f * cy) / (5 * u));
    s.waterMat = nullptr;  // the city's own sea takes the flat water's place

    s.bobs.clear();
    for (std::size_t i = 0; i < model.ships.size() && i < classes.size(); ++i) {
        const PortSceneObject& berth = model.ships[i];
        float gh;
        const Vec2 at = PHit(berth.obb.c.x, berth.obb.c.y, gh);
        // The model sinks itself to the sea.
        Bob& bob = PlaceShip(static_cast<int>(i), classes[i], berth.obb, {at, 0});
        bob.len = NaturalLength(classes[i]);
        bob.idx = berth.shipIndex >= 0 ? berth.shipIndex : static_cast<int>(i);
    }

    // A rebuild of the same port keeps the focus; another port drops it, since an element or ship
    // index would point into the old one.
    if (model.portId != s.lastPortId) {
        s.lastPortId = model.portId;
        s.focus = FocusKind::Harbor;
        s.focusElem = PortElem::None;
        s.focusShip = -1;
    }
    // Makes the next frame jump to its target rather than fly from a pose of the former scene, and
    // marks lastVP as out of date until then.
    s.poseInit = false;
    s.vpOk = false;

    EnsureCam();
    s.cam->orthographic = false;
    s.cam->background = SkyFog;
    EnsureRT();
    // Each build is checked afresh, counting still frames from zero.
    s.verified = false;
    s.renders = 0;
    Status = "ok persp tris=" + std::to_string(city.Triangles()) + city.StreetNote();
}

void RenderPersp() {
    State& s = S();
    Camera& cam = *s.cam;
    const float sc = Clamp(Scroll, 0.0f, Layout().ScrollMax());
    const Pose target = Flights ? PoseFor(s.focus, sc) : HomePose(sc);
    if (!s.poseInit) {
        // With both ends of the flight equal, the lerp and the arc below come to nothing, so the
        // first frame shows the target whatever the clock says.
        s.curPose = s.fromPose = target;
        s.flyT0 = -10;
        s.poseInit = true;
    }
    const float f = static_cast<float>((Time::UnscaledNow() - s.flyT0) / FlyDur);
    bool arrived = true;
    // The target is worked out anew each frame, so scrolling during a flight moves its end, and
    // the flight still lands without a jump.
    if (f < 1) {
        const float k = Smooth01(f);
        s.curPose = Pose::Lerp(s.fromPose, target, k);
        // The camera rises on an arc as it flies.
        s.curPose.pos.z -=
            std::sin(Pi * k) * Min(0.16f * Distance(target.pos, s.fromPose.pos), 4 * s.city->u);
        arrived = false;
    } else {
        s.curPose = target;
    }
    const Pose& pose = s.curPose;
    const float gh = s.city ? s.city->Ground(pose.pos.x, pose.pos.y) : 0;
    cam.orthographic = false;
    cam.fieldOfView = pose.fov;
    // The near plane follows the eye's height above the ground under it: 30 units up gives 9, and
    // the bounds are 0.25 and 10. Low flights keep nearby ground in the picture, high ones gain
    // depth precision.
    cam.nearPlane = Clamp(0.3f * Max(SeaZ - pose.pos.z - gh, 0.05f), 0.25f, 10.0f);
    cam.farPlane = PerspFar;
    cam.Object().SetExactPosition(Vec3d(Far) + Vec3d(pose.pos));
    cam.Object().SetRotation(pose.rot);
    cam.lensShift = {pose.sx, pose.sy};
    // In the city frame: the eye-relative world is the city frame less the eye.
    s.lastVP = cam.Projection() * cam.ViewRotation() * glm::translate(Mat4(1), -pose.pos);
    s.vpOk = true;

    const double t = Time::Now();
    // The first two components, the tile counts, are kept; the last two are the offset, computed
    // from the time itself and so independent of the frame rate.
    if (s.sparkMat)
        s.sparkMat->Set("_Tiling",
                        Vec4(Vec2(s.sparkMat->GetVector("_Tiling")), static_cast<float>(-0.03 * t),
                             static_cast<float>(0.015 * t)));
    if (s.foamMat) {
        s.foamMat->Set("_Tiling", Vec4(Vec2(s.foamMat->GetVector("_Tiling")),
                                       static_cast<float>(0.02 * t), 0));
        // The foam's alpha swings between 0.35 and 0.95 about every 4.8 seconds, replacing the
        // value given at the build.
        s.foamMat->SetColor({1, 1, 1, static_cast<float>(0.65 + 0.3 * std::sin(1.3 * t))});
    }
    AnimateBobs(t);

    // Saved once only: on the next frame Tilt is already 0, and saving it again would lose the old
    // value.
    if (!s.tiltSaved) {
        s.tiltOld = ShipVisual::Tilt;
        s.tiltSaved = true;
    }
    ShipVisual::Tilt = 0;

    RenderOffTheMap(cam);

    int vis = 0;
    for (const Handle<SceneObject>& object : s.cityGos) {
        const MeshRenderer* renderer = object ? object->Get<MeshRenderer>() : nullptr;
        // An object that is gone or has no renderer adds nothing here but still counts in the
        // total shown.
        vis += renderer && Seen(*renderer);
    }
    Status = Format("ok persp Hc={0:0} ships={1} tris={2} vis={3}/{4} tier={5} grade={6}", s.pHc,
                    s.bobs.size(), s.city ? s.city->Triangles() : 0, vis, s.cityGos.size(), s.sTier,
                    s.sGrade) +
             (s.inland ? " inland" : "") +
             (s.cellMiss >= 1 ? " cellMiss=" + std::to_string(s.cellMiss) : "") +
             " cam=" + FocusName(s.focus);

    // The increment stands last so that only still frames at the harbour pose count, or any still
    // frame when flights are off. The third such frame is checked.
    if (!s.verified && arrived && (s.focus == FocusKind::Harbor || !Flights) && ++s.renders > 2)
        VerifyPersp();
    AdaptRes();
}

void VerifyPersp() {
    State& s = S();
    // Set before the read, so a failed one is logged once and not tried again each frame; the view
    // then stays on.
    s.verified = true;
    try {
        const Image frame = s.rt->ReadBack();
        const int w = frame.width, h = frame.height;
        // Rows count from the bottom here: at a height of 720 the samples are rows 28, 698 and 360
        // of the middle column.
        const Color sea = PixelAt(frame, w / 2, Max(0, static_cast<int>(std::floor(0.04f * h))));
        const Color sky =
            PixelAt(frame, w / 2, Min(h - 1, static_cast<int>(std::floor(0.97f * h))));
        const Color centre = PixelAt(frame, w / 2, h / 2);
        if (sea.r + sea.g + sea.b + sky.r + sky.g + sky.b < 0.01f) return;  // black: say nothing
        // One clear difference from the sea sample is enough to pass. Sea (0.2, 0.4, 0.5) against
        // the sky colour (0.62, 0.76, 0.90) is 1.18 apart, far over the limit.
        if (Max(Apart(sea, sky), Apart(sea, centre)) >= 0.15f) return;
        s.perspNote =
            " | persp off: frame is one colour (sea " + Rgba(sea) + " sky " + Rgba(sky) + ")";
        Log::Warn("[PortScene3D] perspective city is not visible{0}, old view is used",
                  s.perspNote);
        // Besides switching the view off, the built key is dropped, so the present scene no longer
        // passes for the one requested.
        PerspOn = false;
        s.builtKey.reset();
    } catch (const std::exception& failure) {
        Log::Warn("[PortScene3D] verify failed: {0}", failure.what());
    }
}

}  // namespace Korvane::PortScene3D
