// The flat port scene: the port screen's layout drawn straight on, with sheets of ground, quay and
// moving water, the buildings standing on their cells and the player's ships bobbing at their
// berths. Its sheets, ships and ship lengths serve the perspective view too.
#include "core/maths.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "legacy/portview/port_scene_state.h"
#include "map/camera/fleet_camera.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "render/harbour/building_factory.h"
#include "render/harbour/building_looks.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_visual.h"

#include <array>
#include <cmath>

namespace Korvane::PortScene3D {
namespace {

// Seen from z = -400 the planes reach from about -400 to 500, which takes in the ships at 0 and
// the sheets near 10.
constexpr float FlatNear = 0.1f, FlatFar = 900, FlatEyeZ = -400;
constexpr Color FlatClear{0.12f, 0.2f, 0.28f, 1};
constexpr float DefaultLength = 20;
constexpr std::string_view QuadShader = "Game/PortQuad";

constexpr std::array<std::string_view, 13> ElemNames{
    "None", "Ship",  "Market", "Pier",     "Tavern",  "Shop",  "Yard",
    "Bank", "Guild", "Palace", "Carriage", "Mansion", "Estate"};

// The table is indexed by the value itself, so its order has to follow PortElem and a new value
// needs a name at its place.
std::string_view NameOf(PortElem e) {
    return ElemNames[static_cast<std::size_t>(e)];
}

std::string Culture() {
    const State& s = S();
    return s.reqPlayer ? s.reqPlayer->culture : "portuguese";
}

MaterialPtr AddQuad(const std::string& name, Vec3 position, Vec3 scale, bool world, Color col,
                    const TexturePtr& tex, float tilesX, float tilesY) {
    SceneObject& quad = SceneObject::Create(name, S().root.Get());
    if (world) {
        quad.SetPosition(position);
    } else {
        quad.SetLocalPosition(position);
    }
    quad.SetLocalScale(scale);
    MaterialPtr mat = Material::Create(QuadShader);
    quad.Add<MeshRenderer>(Primitives::Quad(), mat);
    // Without a material the quad stays in the scene and the caller gets null, which SetOffset and
    // the foam's tint allow for.
    if (!mat) return nullptr;
    mat->SetColor(col);
    mat->SetTexture(tex ? tex : Texture::White());
    mat->Set("_Tiling", Vec4(tilesX, tilesY, 0, 0));
    return mat;
}

void SetOffset(const MaterialPtr& mat, float u, float v) {
    if (!mat) return;
    const Vec4 tiling = mat->GetVector("_Tiling");
    mat->Set("_Tiling", Vec4(tiling.x, tiling.y, u, v));
}

}  // namespace

// Turns pixels of the layout into world units. The layout's y runs down, so it is subtracted: with
// k at 0.2 the point (100, 50) lands 20 to the right of Far and 10 below it.
Vec3 W(float px, float py, float z) {
    const float k = S().k;
    return {Far.x + k * px, Far.y - k * py, z};
}

MaterialPtr Quad(const std::string& name, float x0, float y0, float x1, float y1, float z,
                 Color col, const TexturePtr& tex, float tilesX, float tilesY) {
    const float k = S().k;
    return AddQuad(name, W((x0 + x1) / 2, (y0 + y1) / 2, z), {(x1 - x0) * k, (y1 - y0) * k, 1},
                   true, col, tex, tilesX, tilesY);
}

MaterialPtr QuadW(const std::string& name, float x0, float y0, float x1, float y1, float z,
                  Color col, const TexturePtr& tex, float tilesX, float tilesY) {
    return AddQuad(name, {(x0 + x1) / 2, (y0 + y1) / 2, z}, {x1 - x0, y1 - y0, 1}, false, col, tex,
                   tilesX, tilesY);
}

// An unknown class, a model without length and a lookup that throws all end in the default of 20,
// so one bad class does not stop the build.
float NaturalLength(const std::string& cls) {
    try {
        const ShipModel* model = ShipModel::Find(Eco::Model(cls));
        if (!model) return DefaultLength;
        const float length = model->extent.max.y - model->extent.min.y;  // ships lie along y
        return length > 0 ? length * ShipVisual::ModelK : DefaultLength;
    } catch (const std::exception&) {
        return DefaultLength;
    }
}

std::vector<std::string> FleetClasses() {
    const State& s = S();
    std::vector<std::string> classes;
    if (!s.reqPlayer) return classes;
    const auto& ships = s.reqPlayer->ships;
    // Stops at the shorter of berths and fleet: eight ships and five berths give five. The order
    // is kept, so an index here is also the index in the fleet, which ArmFn relies on.
    for (std::size_t i = 0; i < s.reqModel->ships.size() && i < ships.size(); ++i)
        classes.push_back(ships[i]->cls);
    return classes;
}

void AttachShip(SceneObject& object, int i, const std::string& cls) {
    const std::string culture = Culture();
    const Color flag = Access::CultureColor(culture);
    // The callbacks hold copies of the class, flag and culture, since they outlive this call.
    ShipVisual& visual = ShipVisual::Attach(
        object, [cls] { return cls; }, [flag] { return flag; }, [] { return true; },
        [culture] { return culture; });
    // The loadout is looked up when asked, and only while that ship is still of the class shown.
    visual.ArmFn = [i, cls]() -> std::optional<Loadout> {
        // Read from the state at the time of the call, so it follows later requests and yields no
        // loadout once Close has dropped the player.
        const CaptainPtr& player = S().reqPlayer;
        if (!player || i >= static_cast<int>(player->ships.size())) return std::nullopt;
        const ShipPtr& ship = player->ships[static_cast<std::size_t>(i)];
        if (ship->cls != cls) return std::nullopt;
        return ship->Arm();
    };
    visual.ModeFn = [] { return 0; };
    visual.WindFn = [] { return WindSample{200, 0.12f}; };
}

// The returned reference leads into the list and holds until the next ship is placed. Its idx and
// len keep their defaults, for the caller to fill in where they are needed.
Bob& PlaceShip(int i, const std::string& cls, const Obb& berth, Vec3 local) {
    State& s = S();
    SceneObject& ship = SceneObject::Create("Ship_" + std::to_string(i), s.root.Get());
    ship.SetLocalPosition(local);
    // Her heading runs along the berth; the layout's y runs down the screen.
    ship.SetLocalRotation(LookRotation({0, 0, 1}, Normalized(Vec3(berth.ax.x, -berth.ax.y, 0))));
    AttachShip(ship, i, cls);
    Bob& bob = s.bobs.emplace_back();
    bob.t = ship;
    // Taken after the pose is set, in world terms. AnimateBobs works out its offsets from these,
    // so the motion does not add up from frame to frame.
    bob.pos = ship.Position();
    bob.rot = ship.Rotation();
    bob.phase = 1.3f * static_cast<float>(i);
    return bob;
}

void AnimateBobs(double t) {
    State& s = S();
    for (const Bob& bob : s.bobs) {
        SceneObject* ship = bob.t.Get();
        if (!ship || ship->Doomed()) continue;
        // With a ship length of 20 she rises and sinks by 0.24 in about 5.7 seconds and rolls 2
        // degrees either way in about 10.5. The phase keeps the ships out of step.
        const auto bob1 = static_cast<float>(std::sin(1.1 * t + bob.phase));
        const auto roll = static_cast<float>(2 * std::sin(0.6 * t + 1.7 * bob.phase));
        ship->SetPosition(bob.pos + Vec3(0, 0, -0.012f * s.shipLen * bob1));
        ship->SetRotation(bob.rot * AngleAxis(roll, {0, 0, 1}));
    }
}

void BuildFlat() {
    State& s = S();
    DestroyRoot();
    s.root = SceneObject::Create("PortScene3DRoot");
    const PortLayout& layout = Layout();
    const PortSceneModel& model = *s.reqModel;

    const std::vector<std::string> classes = FleetClasses();
    float L = 0;
    for (const std::string& cls : classes)
        L = Max(L, NaturalLength(cls));
    const float M = layout.ships[0].hl > 0 ? 2 * layout.ships[0].hl : 100;
    if (L <= 0) L = DefaultLength;
    // A longest ship of 20 and a berth 100 pixels long give 0.2 units a pixel, at which a picture
    // 1080 pixels high covers 216 units.
    s.k = L / Max(M, 4.0f);  // a berth of the layout holds a ship of her natural length
    s.shipLen = L;

    // One scene width is added at either side, so a scene of 2000 gets sheets from -2000 to 4000
    // and their ends stay well outside it.
    const float x0 = -layout.sceneW, x1 = 2 * layout.sceneW, width = x1 - x0;
    const float waterY1 = layout.view.y + layout.view.height + 3.0f * s.reqH;
    const float waterH = waterY1 - layout.shoreY;
    // The camera looks along +z, so smaller z covers larger: the buildings at 9.5, then quay, pads
    // and ground, and on the sea foam over sparkle over water. Sheets at equal depth would flicker
    // against each other.
    Quad("Ground", x0, layout.view.y - 3.0f * s.reqH, x1, layout.shoreY, 9.7f,
         {0.6f, 0.54f, 0.4f, 1}, nullptr, 1, 1);
    Quad("QuayStone", x0, layout.shoreY - 0.1f * layout.bandH, x1, layout.shoreY, 9.65f,
         {0.72f, 0.7f, 0.64f, 1}, nullptr, 1, 1);
    const Color wall = model.town ? model.town->wall : Color{0.8f, 0.75f, 0.65f, 1};
    const Color pad{0.55f * wall.r + 0.2f, 0.55f * wall.g + 0.2f, 0.55f * wall.b + 0.2f, 0.55f};
    for (const auto* cells : {&layout.baseCells, &layout.optCells})
        for (const Rect& cell : *cells)
            Quad("Pad", cell.x - 3, cell.y + 0.55f * cell.height, cell.x + cell.width + 3,
                 cell.y + cell.height + 2, 9.68f, pad, nullptr, 1, 1);
    // Must come before the sheets below, which would get plain white for a texture that is still
    // null.
    EnsureTextures();
    s.waterMat = Quad("Water", x0, layout.shoreY, x1, waterY1, 10, {0.1f, 0.34f, 0.52f, 1},
                      s.rippleTex, width / 90, waterH / 90);
    s.sparkMat = Quad("Sparkle", x0, layout.shoreY, x1, waterY1, 9.9f, {1, 1, 1, 0.5f}, s.sparkTex,
                      width / 140, waterH / 140);
    s.foamMat = Quad("Foam", x0, layout.shoreY, x1, layout.shoreY + 26, 9.85f, {1, 1, 1, 0.9f},
                     s.foamTex, width / 220, 1);

    const Quat tilt = AngleAxis(ShipVisual::Tilt, {1, 0, 0});
    for (const auto* slots : {&model.baseSlots, &model.optSlots}) {
        for (const PortSceneObject& slot : *slots) {
            // An occupied slot whose look is unknown shows a shop, an empty one houses. The slot
            // is left out when that look is missing too.
            const BuildingLook* look = slot.occupied ? BuildingLooks::Get(slot.look) : nullptr;
            if (slot.occupied && !look) look = BuildingLooks::Get("shop");
            if (!slot.occupied) look = BuildingLooks::Get("houses");
            if (!look) continue;
            SceneObject& place = SceneObject::Create(
                "Slot_" + std::string(NameOf(slot.slotKind)) + "_" + std::string(look->id),
                s.root.Get());
            place.SetPosition(
                W(slot.rect.x + slot.rect.width / 2, slot.rect.y + slot.rect.height - 2, 9.5f));
            place.SetRotation(tilt);
            // A slot 100 pixels wide at 0.2 units a pixel gives 100 * 0.2 * 1.1 = 22 units, a
            // tenth wider than its cell.
            SceneObject& building =
                BuildingFactory::Build(*look, model.town, &place, slot.rect.width * s.k * 1.1f,
                                       slot.occupied ? slot.variant : 0);
            building.SetLocalRotation(AngleAxis(-90, {1, 0, 0}));  // its up is towards the camera
        }
    }

    s.bobs.clear();
    for (std::size_t i = 0; i < model.ships.size() && i < classes.size(); ++i) {
        const Obb& berth = model.ships[i].obb;
        PlaceShip(static_cast<int>(i), classes[i], berth, W(berth.c.x, berth.c.y, 0));
    }

    if (!s.cam) {
        EnsureCam();
        s.cam->orthographic = true;
    }
    // Comes after the camera exists, because SizeTarget hands the texture to it.
    EnsureFlatRT();
}

void SetOrtho() {
    Camera* cam = S().cam.Get();
    if (!cam) return;
    cam->orthographic = true;
    // The camera may come from a perspective build, whose lens shift would slide the flat picture.
    cam->lensShift = {0, 0};
    cam->nearPlane = FlatNear;
    cam->farPlane = FlatFar;
    cam->background = FlatClear;
}

void RenderFlat() {
    State& s = S();
    Camera& cam = *s.cam;
    const float sc = Clamp(Scroll, 0.0f, Layout().ScrollMax());
    // Half the height in world units, so that a requested pixel covers a pixel of the layout.
    // Below, a scroll of 300 in a width of 1920 centres the camera on layout x = 1260.
    cam.orthoHalfHeight = s.k * s.reqH / 2;
    cam.Object().SetPosition(W(sc + s.reqW / 2.0f, s.reqH / 2.0f, FlatEyeZ));
    cam.Object().SetRotation(Quat(1, 0, 0, 0));  // looking along +z, north up
    const double t = Time::Now();
    SetOffset(s.waterMat, static_cast<float>(0.012 * t), static_cast<float>(0.02 * t));
    SetOffset(s.sparkMat, static_cast<float>(-0.03 * t), static_cast<float>(0.015 * t));
    SetOffset(s.foamMat, static_cast<float>(0.02 * t), 0);
    if (s.foamMat)
        s.foamMat->SetColor({1, 1, 1, static_cast<float>(0.65 + 0.3 * std::sin(1.3 * t))});
    AnimateBobs(t);
    RenderOffTheMap(cam);
}

void RestoreTilt() {
    State& s = S();
    if (!s.tiltSaved) return;
    // Cleared before the test below, so a second call does nothing, and a tilt saved before the
    // cinematic view began is dropped and not put back later.
    s.tiltSaved = false;
    // While the map's cinematic view runs, it owns the tilt.
    if (!FleetCamera::Cine) ShipVisual::Tilt = s.tiltOld;
}

}  // namespace Korvane::PortScene3D
