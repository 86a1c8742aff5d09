// The player's ships in the harbour: up to six, alongside the main pier and the side piers, or at
// anchor with their bows into the wind when the piers are taken, each tied up by two ropes and
// carrying a stern lamp for the night.
#include "core/log.h"
#include "core/maths.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "map/player_seat.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/geo_math.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "navigation/seat.h"
#include "render/harbour/harbour_scene.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_visual.h"
#include "render/towns/towns.h"

#include <cmath>
#include <map>

namespace Korvane::PortHarbor {
namespace {

// Puts the fleet into the shared `scene`. RebuildShips first takes away what its last run placed,
// then measures each ship by its class, asks BerthOf for a place, creates the object with its
// visual, and adds ropes and a lamp. The ships' lamps go behind the static ones in `scene.lamps`,
// so `staticLamps` must be counted before the first run. The callbacks handed to a visual hold the
// ship's index and class, and look the captain up again at each call.
constexpr int MostShips = 6;
constexpr ShipSize Unmeasured{24, 3};

// Sizes by class name. A failed measurement is stored too, so a class that cannot be read is tried
// and logged once.
std::map<std::string, ShipSize> dimCache;

// The length spans every mesh, but the half beam comes from the parts with "hull" in their node
// name, so that other parts reaching farther out do not push the ship away from her pier.
ShipSize Measure(const ShipModel& model) {
    // Without any mesh ymax stays below ymin, and the length test below relies on that.
    float ymax = -Infinity, ymin = Infinity, w = 0;
    for (const ShipPart& part : model.parts) {
        if (!part.mesh) continue;
        const Bounds& box = part.mesh->GetBounds();
        ymax = Max(ymax, box.max.y);
        ymin = Min(ymin, box.min.y);
        if (part.node.find("hull") != std::string::npos)
            w = Max(w, Max(std::abs(box.min.x), std::abs(box.max.x)));
    }
    // A model without meshes keeps the unmeasured length, and a beam in proportion to it.
    const float len = ymax > ymin ? (ymax - ymin) * ShipVisual::ModelK : Unmeasured.len;
    // The 0.3 is in model units, before ModelK. Without a hull that wide, a length of 24 gives a
    // half beam of 2.88.
    const float halfB =
        w > 0.3f ? Clamp(w * ShipVisual::ModelK, 1.2f, 7) : Clamp(0.12f * len, 1.5f, 6);
    return {len, halfB};
}

// The player's ship at that place, while it is still of that class. The mirror may replace the
// captain in any frame, so he is asked for afresh.
ShipPtr ShipAt(int index, const std::string& cls) {
    const Seat* seat = PlayerSeat();
    const Captain* captain = seat ? seat->captain.get() : nullptr;
    // The fleet may have shrunk since the ships were placed, so the index is checked at each call.
    if (!captain || index >= Count(captain->ships)) return nullptr;
    const ShipPtr& ship = captain->ships[index];
    return ship && ship->cls == cls ? ship : nullptr;
}

// Undoes one placement. Each mesh is taken out of `scene.meshes` before its object is destroyed,
// since it is found through that object's renderer.
void RemovePlacement() {
    for (const Handle<SceneObject>& object : scene.shipGos) {
        if (!object) continue;
        if (const MeshRenderer* renderer = object->Get<MeshRenderer>(); renderer && renderer->mesh)
            std::erase(scene.meshes, renderer->mesh);
        object->Destroy();
    }
    scene.shipGos.clear();
    scene.ships.clear();
    // Cuts off the ships' lamps behind the static ones. Min keeps resize from padding a shorter
    // list with blank lamps.
    scene.lamps.resize(Min(Count(scene.lamps), scene.staticLamps));
}

// The callbacks outlive this call, so they capture the class, culture and flag by value.
void Attach(SceneObject& object, int index, const std::string& cls, const std::string& culture) {
    const Color flag = Access::CultureColor(culture);
    ShipVisual& visual = ShipVisual::Attach(
        object, [cls] { return cls; }, [flag] { return flag; }, [] { return true; },
        [culture] { return culture; });
    // A ship far across the harbour, or small behind a window, is drawn coarser, as ships far off
    // at sea are; her guns too are sized in the harbour's picture.
    visual.CameraFn = [] { return HarbourCamera(); };
    visual.ModeFn = [] { return 0; };
    // Reads the wind at each call: a strength of 0.7 stays 0.7 with LiveWeather and becomes 0.5
    // without it.
    visual.WindFn = [] {
        const float high = LiveWeather ? 0.95f : 0.5f;
        return WindSample{windFrom, Clamp(windStr, 0.08f, high)};
    };
    visual.ArmFn = [index, cls]() -> std::optional<Loadout> {
        const ShipPtr ship = ShipAt(index, cls);
        return ship ? std::optional(ship->Arm()) : std::nullopt;
    };
    if (ShipDecor) visual.OwnShipFn = [index, cls] { return ShipAt(index, cls); };
}

// Two ropes from the pier's edge to the ship's bow and quarter.
void Moor(Br& lines, const Berth& berth, float len, float halfB) {
    // The edge is read unchecked, so a berth at anchor must not come here.
    const float x = berth.at.x, y = berth.at.y, e = *berth.edge;
    // The side of the pier she lies on. With the edge at 2.4 and a ship of half beam 3 at x 6.3,
    // the ropes run from 2.05 on the pier to 3.75 on the ship.
    const float s = x - e >= 0 ? 1.0f : -1.0f;
    const float hp = scene.L.kind == 0 ? 1.5f : 1.85f;
    const float onPier = e - 0.35f * s;
    const float onShip = x - 0.85f * s * halfB;
    // Keeps the rope's foot on the pier: for a pier of 34 and a ship of 40 centred at y -24, the
    // seaward foot would fall at -40.8 and is held at -33.
    const auto pierY = [&](float along) { return Clamp(y + along, 1 - berth.pierLen, -1.5f); };
    MooringLine(lines, {onPier, pierY(-0.42f * len), hp}, {onShip, y - 0.36f * len, 2.4f});
    MooringLine(lines, {onPier, pierY(0.42f * len), hp}, {onShip, y + 0.36f * len, 2.6f});
}

}  // namespace

Berth BerthOf(const Layout& L, int index, float len, float halfB, Vec2 windFrom) {
    // The stern stays at least 4 m off the quay's face. A ship of 24 at a pier of 34 needs 16, so
    // the pier's middle, 17, wins.
    const float mainY = -Max(len / 2 + 4, L.mainLen / 2);
    const float sideY = -Max(len / 2 + 3, L.sideLen / 2);
    const float atMain = L.mainHw + 0.9f + halfB;
    const float atSide = L.sideX + L.sideHw + 0.9f + halfB;
    switch (index) {
        case 0: return {{atMain, mainY}, {0, -1}, L.mainHw, L.mainLen};
        case 1: return {{-atMain, mainY}, {0, -1}, -L.mainHw, L.mainLen};
        default: break;
    }
    if (L.twoSide && index == 2) return {{atSide, sideY}, {0, -1}, L.sideX + L.sideHw, L.sideLen};
    if (L.twoSide && index == 3) {
        return {{-atSide, sideY}, {0, -1}, -(L.sideX + L.sideHw), L.sideLen};
    }
    // Places at anchor count from 0. The whole-number division gives two in a row the same
    // distance from the middle, 38 then 64, on opposite sides, while each lies 34 m farther out
    // than the last.
    const int j = index - (L.twoSide ? 4 : 2);
    const float x = (j / 2) * 26.0f + 38;
    // A wind direction of nearly zero length cannot be normalized, so the bow then points out to
    // sea.
    const Vec2 bow = LengthSquared(windFrom) <= 0.0001f ? Vec2(0, -1) : Normalized(windFrom);
    return {{index % 2 == 0 ? x : -x, -(L.mainLen + 75 + 34.0f * j)}, bow, std::nullopt, 0};
}

// Changes with the order and classes of the first six ships and with the culture, which goes in as
// it stands, even when empty.
std::string FleetSig(const Captain* captain) {
    if (!captain) return "-";
    std::string sig;
    for (int i = 0; i < Min(Count(captain->ships), MostShips); ++i)
        sig += captain->ships[i]->cls + ",";
    return sig + captain->culture;
}

ShipSize ShipDims(const std::string& cls) {
    if (cls.empty()) return Unmeasured;
    if (const auto found = dimCache.find(cls); found != dimCache.end()) return found->second;
    ShipSize size = Unmeasured;
    // A model that fails to load costs its ship the true size, not the whole harbour.
    try {
        if (const ShipModel* model = ShipModel::Find(Eco::Model(cls))) size = Measure(*model);
    } catch (const std::exception& failure) {
        Log::Warn("[PortHarbor] ship size {0}: {1}", cls, failure.what());
        size = Unmeasured;
    }
    dimCache[cls] = size;
    return size;
}

void RebuildShips(const Captain* player) {
    // Done before the test, so that a missing player leaves no ships behind.
    RemovePlacement();
    if (!scene.root || !player) return;
    const std::string culture = player->culture.empty() ? "portuguese" : player->culture;
    MB ropes;
    Br lines(ropes, 0, 0, 0, 1);
    const Vec2 windFromHere = WorldToLocalDir(GeoMath::Compass(windFrom));

    for (int i = 0; i < Min(Count(player->ships), MostShips); ++i) {
        const std::string cls = player->ships[i]->cls;
        const ShipSize size = ShipDims(cls);
        const Berth berth = BerthOf(scene.L, i, size.len, size.halfB, windFromHere);
        SceneObject& object = SceneObject::Create("HarborShip_" + std::to_string(i), scene.root);
        object.layer = Layer;
        object.SetLocalPosition({berth.at, 0});
        // At angle 0 the bow points along +y, so a bow of (0, -1) takes half a turn.
        object.SetLocalRotation(
            AngleAxis(std::atan2(-berth.bow.x, berth.bow.y) * RadToDeg, {0, 0, 1}));
        Attach(object, i, cls, culture);
        scene.shipGos.emplace_back(object);

        HShip ship;
        ship.t = object;
        // The pose at rest, read back from the object.
        ship.pos = object.LocalPosition();
        ship.rot = object.LocalRotation();
        ship.sv = *object.Get<ShipVisual>();
        ship.idx = i;
        ship.len = size.len;
        ship.halfB = size.halfB;
        ship.phase = i * 1.37f;
        scene.ships.push_back(ship);

        if (berth.edge) Moor(lines, berth, size.len, size.halfB);
        const Vec2 stern = berth.at - 0.44f * size.len * berth.bow;
        // The lamp's height grows with the ship: a length of 24 gives 5.28, thus z = 4.72.
        scene.lamps.push_back(NightLights::Make(NightLights::Kind::Stern,
                                                {stern, SeaZ - Clamp(0.22f * size.len, 3, 8)}, 2.6f,
                                                static_cast<std::uint32_t>(i + 300)));
    }
    // With no ship at a pier there are no ropes and Make gives null. Otherwise the ropes join
    // `shipGos`, so the next RemovePlacement clears them too.
    if (SceneObject* ropesObject = Make("HarborLines", ropes, Towns::MatKnown()))
        scene.shipGos.emplace_back(*ropesObject);

    // Without ships the camera's target is the middle of the main pier.
    scene.elemPos[PortElem::Ship] =
        scene.ships.empty()
            ? Vec4(0, -scene.L.mainLen / 2, 6, 24)
            : Vec4(scene.ships[0].pos.x, scene.ships[0].pos.y, 6, scene.ships[0].len);
    scene.builtFleet = FleetSig(player);
    scene.relayerT = 0;
    // The lamps have changed, so a standing glow is made anew; where none stands, none is made
    // here.
    if (scene.glowGo) {
        DropGlow();
        BuildGlow();
    }
}

}  // namespace Korvane::PortHarbor
