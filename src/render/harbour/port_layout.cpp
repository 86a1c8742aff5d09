/*
 * Works out where everything in the port picture goes, and what stands in each place.
 * PortLayout::Compute turns the screen's size into the square zone, its bands, the building cells
 * and the turned boxes of the ships. PortSceneModel::Build takes that layout, the culture's
 * template and a set of buildings, and fills the ship and slot lists through Refresh. Later
 * changes to the buildings go through SetVisible or SetBuildings, which refresh the slots and
 * raise `revision`. HitTest and ClickableCount read the finished lists.
 */
#include "render/harbour/port_layout.h"

#include "core/format.h"
#include "model/port_data.h"
#include "render/harbour/building_looks.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Korvane {
namespace {

// A ship of length 1 at 60 degrees with a beam of 0.28 needs this height of its band, and this
// width along the row.
constexpr float ShipBandPerLength = 1.0060254f;
// Cos 60 of the length plus sin 60 of the beam: 0.5 + 0.28 * 0.8660254 = 0.7424871. The height
// swaps the two: 0.8660254 + 0.28 * 0.5. A change of ShipBeamRatio or of the angle has to be
// carried into both.
constexpr float ShipRowPerLength = 0.7424871f;
constexpr float Sin60 = 0.86602545f;
// Limits the length by the room between neighbours. Centres e apart along the row are e * Sin60
// apart across the beam, and a beam of 0.28 against 0.322 fills at most 87% of that.
constexpr float ShipRowShare = 0.322f;
constexpr float Slack = 0.01f;

// Returns half the width of the box's shadow on `u`, and puts the middle of that shadow in
// `centre`.
float Proj(const Obb& box, Vec2 u, float& centre) {
    centre = Dot(u, box.c);
    return box.hl * std::abs(Dot(u, box.ax)) + box.hb * std::abs(Dot(u, box.nx));
}

bool Outside(const Rect& inner, const Rect& outer) {
    return inner.x < outer.x - Slack || inner.y < outer.y - Slack ||
           inner.Right() > outer.Right() + Slack || inner.Bottom() > outer.Bottom() + Slack;
}

}  // namespace

std::array<Vec2, 4> Obb::Corners() const {
    return {c + ax * hl + nx * hb, c + ax * hl - nx * hb, c - ax * hl - nx * hb,
            c - ax * hl + nx * hb};
}

Rect Obb::Bounds() const {
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2& p : Corners()) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromEdges(lo.x, lo.y, hi.x, hi.y);
}

// Measures along the box's own axes, so `ax` and `nx` must be of unit length and at right angles.
// The edges count as inside.
bool Obb::Contains(Vec2 p) const {
    const Vec2 d = p - c;
    return std::abs(Dot(d, ax)) <= hl && std::abs(Dot(d, nx)) <= hb;
}

// Two boxes are apart if their shadows are apart on at least one of their four axes, so the first
// gap found settles it.
bool Obb::Overlap(const Obb& a, const Obb& b) {
    for (const Vec2& u : {a.ax, a.nx, b.ax, b.nx}) {
        float ca = 0, cb = 0;
        const float ra = Proj(a, u, ca), rb = Proj(b, u, cb);
        if (ca + ra <= cb - rb || cb + rb <= ca - ra) return false;
    }
    return true;
}

// For a view of 1000 by 660 with inset 40 and margin 10, h is 620 and the side 600. The bands are
// 200 high, with the ships' at y 450, the base cells' at 250 and the others' at 50. The scene is
// 20 + 1068 = 1088 wide, which leaves 88 to scroll, and the zone starts at x 244.
PortLayout PortLayout::Compute(float viewW, float viewH, float inset, float margin, int ships) {
    PortLayout out;
    const int n = Clamp(ships, 0, PortScene::MaxShips);
    out.shipCount = n;
    const float h = Max(viewH - inset, 1.0f);
    out.view = {0, inset, viewW, h};

    const float s = Max(Min(viewW, h) - 2 * margin, 10.0f);
    out.side = s;
    out.bandH = s / PortScene::Rows;
    out.sceneW = Max(viewW, 2 * margin + 1.78f * s);
    out.zone = {(out.sceneW - s) / 2, inset + (h - s) / 2, s, s};
    for (int i = 0; i < PortScene::Rows; ++i)
        out.bands[i] = {out.zone.x, out.zone.y + s - out.bandH * (i + 1), s, out.bandH};
    out.shoreY = out.bands[0].y;

    const float w = s / PortScene::SlotsPerBand;
    const float p = Max(0.06f * w, 2.0f);
    for (int j = 0; j < PortScene::SlotsPerBand; ++j) {
        const float x = out.zone.x + w * j + p;
        out.baseCells[j] = {x, out.bands[1].y + p, w - 2 * p, out.bandH - 2 * p};
        out.optCells[j] = {x, out.bands[2].y + p, w - 2 * p, out.bandH - 2 * p};
    }

    const float e = (s - 2 * p) / PortScene::MaxShips;
    // The longest ship that fits the band's height, keeps clear of its neighbour's beam and stays
    // within its own share of the row. With a side of 600, p is 7.2 and e 117.12; the limits are
    // about 184, 315 and 158, so the row decides.
    const float length = Max(4.0f, std::min({(out.bandH - 2 * p) / ShipBandPerLength,
                                             e * Sin60 / ShipRowShare, e / ShipRowPerLength}));
    const float middle = out.zone.x + s / 2;
    // Centres one to four ships: three start at middle - e, two at middle - e / 2. None or five
    // use the full row. All five places are filled in from x0, so those past shipCount can lie
    // outside the zone.
    const float x0 = n >= 1 && n <= 4 ? middle - (n - 1) * e / 2 : middle - 2 * e;
    for (int i = 0; i < PortScene::MaxShips; ++i) {
        out.ships[i] = {.c = {x0 + e * i, out.bands[0].y + out.bandH / 2},
                        .ax = {0.5f, -Sin60},
                        .nx = {Sin60, 0.5f},
                        .hl = length / 2,
                        .hb = PortScene::ShipBeamRatio / 2 * length};
    }
    return out;
}

std::optional<std::string> PortLayout::SelfTest() const {
    if (std::abs(zone.width - zone.height) > Slack) return "zone is not square";
    if (zone.x < -Slack || zone.Right() > sceneW + Slack || zone.y < view.y - Slack ||
        zone.Bottom() > view.Bottom() + Slack)
        return "zone outside the view";
    for (int i = 0; i < shipCount; ++i) {
        const Obb& ship = ships[i];
        if (Outside(ship.Bounds(), bands[0])) return Format("ship {0} leaves the ship band", i);
        // The angle is taken without its sign, so a bow pointing away from the shore passes here
        // and is caught by the next test but one.
        const float angle =
            LengthSquared(ship.ax) > 0 ? Degrees(std::abs(std::atan2(ship.ax.y, ship.ax.x))) : 0;
        if (std::abs(angle - PortScene::ShoreAngleDeg) > 0.1f)
            return Format("ship {0} angle {1}", i, angle);
        if (ship.ax.y >= 0) return Format("ship {0} bow is not towards the shore", i);
        for (int j = i + 1; j < shipCount; ++j) {
            if (Obb::Overlap(ship, ships[j])) return Format("ships {0} and {1} overlap", i, j);
        }
    }
    return std::nullopt;
}

PortSceneModel PortSceneModel::Build(const PortData* port, const PortFacts& facts, int shipCount,
                                     float viewW, float viewH, float inset, float margin,
                                     const PortBuildings* buildings) {
    static std::atomic<std::uint64_t> built{0};
    PortSceneModel model;
    // The first model gets 1, so 0 marks one that Build did not make.
    model.identity = ++built;
    model.facts = facts;
    if (port) {
        model.culture = port->culture;
        model.portId = port->id;
    }
    // Buildings, culture and portId must be in place before the slots are made below, because
    // Refresh reads all three.
    if (buildings) {
        model.buildings = *buildings;
    } else if (port && PortScene::Rules) {
        model.buildings = PortScene::Rules(*port, facts);
    } else {
        model.buildings = PortBuildings::Default(facts);
    }
    model.town = &CityTemplate::For(model.culture);
    model.layout = PortLayout::Compute(viewW, viewH, inset, margin, shipCount);

    for (int i = 0; i < model.layout.shipCount; ++i) {
        const Obb& place = model.layout.ships[i];
        model.ships.push_back({.elem = PortElem::Ship,
                               .shipIndex = i,
                               .occupied = true,
                               .isShip = true,
                               .rect = place.Bounds(),
                               .obb = place,
                               .label = Format("Ship {0}", i + 1)});
    }
    for (int j = 0; j < PortScene::SlotsPerBand; ++j) {
        model.baseSlots.push_back(
            {.slotKind = model.town->baseOrder[j], .rect = model.layout.baseCells[j]});
        model.Refresh(model.baseSlots.back());
        model.optSlots.push_back(
            {.slotKind = model.town->optOrder[j], .rect = model.layout.optCells[j]});
        model.Refresh(model.optSlots.back());
    }
    return model;
}

// Works the slot out afresh from its slotKind, so an earlier carriage or override leaves no trace.
// An empty place gets a label and look too; only `occupied` tells it apart.
void PortSceneModel::Refresh(PortSceneObject& slot) const {
    PortElem shown = slot.slotKind;
    slot.occupied = buildings.IsVisible(shown);
    // A palace that is not there gives its place to the governor's carriage, if that is.
    if (shown == PortElem::Palace && !slot.occupied && buildings.IsVisible(PortElem::Carriage)) {
        shown = PortElem::Carriage;
        slot.occupied = true;
    }
    slot.elem = shown;
    slot.label = PortScene::ElemName(shown, culture);
    slot.look = BuildingLooks::IdFor(shown, culture);
    slot.variant = 0;
    // Looked up by what the place is for, not by what it shows: a carriage in the palace's place
    // takes the palace's override.
    if (const PortScene::BuildingOverride* own = PortScene::GetOverride(portId, slot.slotKind)) {
        if (!own->label.empty()) slot.label = own->label;
        if (!own->look.empty()) slot.look = own->look;
        slot.variant = own->variant;
    }
}

void PortSceneModel::SetVisible(PortElem place, bool on) {
    buildings.SetVisible(place, on);
    RefreshAll();
}

void PortSceneModel::SetBuildings(const PortBuildings& shown) {
    buildings = shown;
    RefreshAll();
}

// Call it after an override changes too, since the slots hold copies of the label, look and
// variant.
void PortSceneModel::RefreshAll() {
    for (PortSceneObject& slot : baseSlots)
        Refresh(slot);
    for (PortSceneObject& slot : optSlots)
        Refresh(slot);
    ++revision;
}

int PortSceneModel::ClickableCount() const {
    const auto clickable = [](const std::vector<PortSceneObject>& objects) {
        return static_cast<int>(std::ranges::count_if(objects, &PortSceneObject::Clickable));
    };
    return clickable(ships) + clickable(baseSlots) + clickable(optSlots);
}

// Takes a point of the picture, with the scroll already accounted for. The result points into this
// model's lists and lasts no longer than they do.
const PortSceneObject* PortSceneModel::HitTest(Vec2 p) const {
    if (!layout.zone.Contains(p)) return nullptr;
    for (const PortSceneObject& ship : ships) {
        // Tests the turned box, not `rect`, so the open water in the corners around a slanted ship
        // is no hit.
        if (ship.obb.Contains(p)) return &ship;
    }
    for (const auto* slots : {&baseSlots, &optSlots}) {
        for (const PortSceneObject& slot : *slots) {
            if (slot.Clickable() && slot.rect.Contains(p)) return &slot;
        }
    }
    return nullptr;
}

std::optional<std::string> PortSceneModel::SelfTest() const {
    if (auto fault = layout.SelfTest()) return fault;
    // Checks every culture's template, not just this model's.
    for (const CityTemplate& each : CityTemplate::All()) {
        if (auto fault = each.Validate()) return fault;
    }
    return std::nullopt;
}

}  // namespace Korvane
