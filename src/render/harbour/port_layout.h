// The port drawn as a flat picture: a square of three bands, the player's ships at anchor in the
// bottom one, the port's five base buildings above them and its five others at the top, each in
// the place its culture's template gives. Lays it out for a screen, says what stands in each
// place, and which of them a point of the picture falls on.
//
// Positions are pixels of the picture, x to the right and y down. The picture can be wider than
// the screen, and scrolls across it.
#pragma once

#include "core/rect.h"
#include "core/vector.h"
#include "render/harbour/city_template.h"
#include "render/harbour/port_buildings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {

struct PortData;

namespace PortScene {
inline constexpr int Rows = 3;
inline constexpr int SlotsPerBand = 5;
inline constexpr int MaxShips = 5;
inline constexpr float ShipBeamRatio = 0.28f;  // of the length
inline constexpr float ShoreAngleDeg = 60;     // above the horizontal, bow towards the shore
}  // namespace PortScene

// A box turned in the plane: `ax` runs from stern to bow, `nx` across it.
struct Obb {
    Vec2 c{0};
    Vec2 ax{1, 0};
    Vec2 nx{0, 1};
    float hl = 0;  // half its length
    float hb = 0;  // half its beam

    Vec2 Bow() const { return c + ax * hl; }
    Vec2 Stern() const { return c - ax * hl; }
    std::array<Vec2, 4> Corners() const;
    Rect Bounds() const;
    bool Contains(Vec2 p) const;
    // Boxes that only touch are apart.
    static bool Overlap(const Obb& a, const Obb& b);
};

struct PortLayout {
    Rect view;  // below the top inset
    float sceneW = 0;
    Rect zone;  // the square picture
    float side = 0;
    float bandH = 0;
    float shoreY = 0;             // the top of the ship band
    std::array<Rect, 3> bands{};  // ships, base buildings, the others
    std::array<Obb, 5> ships{};   // places, left to right; all are laid out
    std::array<Rect, 5> baseCells{};
    std::array<Rect, 5> optCells{};
    int shipCount = 0;  // of the places used

    static PortLayout Compute(float viewW, float viewH, float inset, float margin, int ships);

    static constexpr float scrollMin = 0;
    float ScrollMax() const { return Max(0.0f, sceneW - view.width); }
    float CenteredScroll() const { return Clamp((sceneW - view.width) / 2, 0.0f, ScrollMax()); }
    float ClampScroll(float s) const { return Clamp(s, 0.0f, ScrollMax()); }

    // What is wrong with the layout, if anything.
    std::optional<std::string> SelfTest() const;
};

// A ship or a building's place in the picture.
struct PortSceneObject {
    PortElem elem = PortElem::None;  // what it shows
    std::string look;                // the building look's id
    int variant = 0;
    PortElem slotKind = PortElem::None;  // what the place is for
    int shipIndex = -1;
    bool occupied = false;
    bool isShip = false;
    Rect rect;
    Obb obb;  // ships only
    std::string label;

    bool Clickable() const { return isShip || occupied; }
};

class PortSceneModel {
public:
    // Without `buildings`, the port's rule gives them; without a port, all its facts allow.
    static PortSceneModel Build(const PortData* port, const PortFacts& facts, int shipCount,
                                float viewW, float viewH, float inset, float margin,
                                const PortBuildings* buildings = nullptr);

    void SetVisible(PortElem place, bool on);
    void SetBuildings(const PortBuildings& shown);
    // Says again what every place shows.
    void RefreshAll();

    int ClickableCount() const;
    // Ships first, then the base places and the others; an empty place is never hit.
    const PortSceneObject* HitTest(Vec2 p) const;
    // What is wrong with the layout or any culture's template, first found first.
    std::optional<std::string> SelfTest() const;

    PortLayout layout;
    const CityTemplate* town = nullptr;
    PortFacts facts;
    std::string culture;
    std::vector<PortSceneObject> ships;
    std::vector<PortSceneObject> baseSlots;
    std::vector<PortSceneObject> optSlots;
    PortBuildings buildings;
    std::string portId;
    int revision = 0;  // counts the refreshes
    // New for every model built, and kept by its copies: a model laid out again in the same place
    // is still another model.
    std::uint64_t identity = 0;

private:
    void Refresh(PortSceneObject& slot) const;
};

}  // namespace Korvane
