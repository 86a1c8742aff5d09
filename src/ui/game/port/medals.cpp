/*
 * Chooses, places and draws the medal buttons along the bottom of the port view. MedalsOf lists
 * the medals, MedalRows turns a count into as many places, in the same order, and MedalBtn draws
 * one medal in one place and tells whether it was tapped. HudStyle::Glass picks between two skins,
 * and the plain one has fallbacks for medals without an icon.
 */
#include "ui/game/port/medals.h"

#include "core/ordered_map.h"
#include "engine/gui/paint.h"
#include "engine/render/texture.h"
#include "model/port_data.h"
#include "render/harbour/building_looks.h"
#include "render/harbour/port_buildings.h"
#include "render/harbour/port_development.h"
#include "render/harbour/port_tier.h"
#include "ui/game/icons.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/settings.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

using Kind = Medal::Kind;
using LoginScene3D::Dp;

// The room for a caption, shared by the tap area and the step between rows. Rows leave 8 more, so
// the tap area of an upper medal ends before the row below.
constexpr float CaptionDp = 15;

Medal BuildingMedal(PortElem building, const PortData& port) {
    // In a regional capital just the name changes; the look is still that of the culture's palace.
    const bool magistrate =
        building == PortElem::Palace && PortTier::Tier(port) == PortTier::Kind::RegionalCapital;
    return {Kind::Building, magistrate ? "Magistrate" : PortScene::ElemName(building, port.culture),
            building, BuildingLooks::IdFor(building, port.culture)};
}

// Null for a building in the plain skin, which shows its badge.
TexturePtr IconOf(const Medal& medal) {
    const bool glass = HudStyle::Glass;
    switch (medal.kind) {
        case Kind::Ship: return glass ? GlassUi::IcoBack() : LoginScene3D::IcoAnchor();
        case Kind::City: return glass ? GlassUi::IcoCity() : IcoCity();
        case Kind::SetSail: return LoginScene3D::IcoHelm();
        case Kind::Menu: return GlassUi::IcoMenu();
        // The governor's medal lands here as well and is drawn by its elem, the Palace.
        default: return glass ? GlassUi::IcoFor(medal.elem) : nullptr;
    }
}

void DrawPlainMedal(const Rect& area, const Medal& medal, bool selected, bool caps) {
    const Color tint = selected ? GlassUi::SelGold : GlassUi::Cream;
    const Rect inner = area.Inset(0.17f * area.width);
    Gui::Picture(area, LoginScene3D::Glass(), Colors::White.WithAlpha(selected ? 1 : 0.82f));
    // Three choices in turn: the icon, the badge picture, and at last the badge text of the look.
    if (const TexturePtr icon = IconOf(medal)) {
        Gui::Picture(inner, icon, tint);
    } else if (const TexturePtr picture = BadgePic(medal.look)) {
        Gui::Picture(area.Inset(0.08f * area.width), picture);
    } else {
        const BuildingLook* look = BuildingLooks::Get(medal.look);
        // An unknown look borrows the badge of "shop", so that entry must exist.
        Text(inner, (look ? look : BuildingLooks::Get("shop"))->badge, Units(0.6f * inner.height),
             tint, Anchor::MiddleCenter, true);
    }
    if (!caps) return;
    // Wider than the medal, but kept on the screen at the ends of the row.
    Rect caption{area.x - 0.3f * area.width, area.Bottom() + Dp(), 1.6f * area.width, 14 * Dp()};
    const Rect safe = SafeBounds();
    // A medal 50 wide at 345 has a caption 80 wide from 330, which would end at 410; with the safe
    // edge at 400 it moves to 320. Max is applied last, so the left edge wins if both cannot be
    // kept.
    caption.x = Max(safe.x, Min(caption.x, safe.Right() - caption.width));
    Text(caption, medal.cap, Units(11 * Dp()),
         selected ? Color{1, 0.88f, 0.55f} : Colors::White.WithAlpha(0.85f));
}

}  // namespace

std::vector<PortElem> PiwElems(const PortData& port) {
    using enum PortElem;
    const auto built = PortDevelopment::SetFor(port.type, PortDevelopment::LevelOf(port));
    std::vector<PortElem> buildings;
    // This list sets the order of the medals; the port's development just decides which of them
    // appear. The pier is added below without a test.
    for (const PortElem building : {Market, Tavern, Shop, Yard, Palace, Guild}) {
        if (std::ranges::count(built, building) > 0) buildings.push_back(building);
    }
    buildings.push_back(Pier);
    return buildings;
}

std::vector<Medal> MedalsOf(const PortData& port, bool atShip) {
    std::vector<Medal> medals;
    for (const PortElem building : atShip ? std::vector{PortElem::Pier} : PiwElems(port))
        medals.push_back(BuildingMedal(building, port));
    if (GovernorUi && !atShip) {
        medals.push_back({Kind::Governor, "Governor", PortElem::Palace, "palace"});
    }
    if (GameSettings::MuPortMenu) medals.push_back({Kind::Menu, "Menu"});
    // The way between ship and city is always the last medal.
    medals.push_back(atShip ? Medal{Kind::City, "To City"} : Medal{Kind::Ship, "Back to Ship"});
    return medals;
}

bool MedalBtn(const Rect& area, const Medal& medal, bool selected, bool caps) {
    if (HudStyle::Glass) {
        GlassUi::DrawMedal(area, IconOf(medal), selected, true);
        if (caps) GlassUi::MedalCap(area, medal.cap, selected, true);
    } else {
        DrawPlainMedal(area, medal, selected, caps);
    }
    // The caption belongs to the tap area when it is shown.
    return HitRect({area.x, area.y, area.width, area.height + (caps ? CaptionDp * Dp() : 0)});
}

TexturePtr BadgePic(const std::string& look) {
    static TextMap<TexturePtr> badgePics;
    // Tested before the cache, so turning the pictures off takes effect at once, even for those
    // already loaded.
    if (!BadgePics || look.empty()) return nullptr;
    if (const TexturePtr* known = Find(badgePics, look)) return *known;
    // The result is kept even if it is null, so a look without a picture is tried once and not in
    // each frame.
    return badgePics[look] = Texture::Load("PortBadges/" + look + ".png",
                                           {.filter = Filter::Trilinear, .mipmaps = true},
                                           Resources::Need::Optional);
}

std::vector<Rect> MedalRows(int count) {
    const Rect safe = SafeBounds();
    const float gap = 10 * Dp();
    const auto sideFor = [&](int inRow) {
        return Min(56 * Dp(), (safe.width - gap * (inRow + 1)) / inRow);
    };
    // Below 44 a medal is held too small, and the row is split in two. With 360 of width, 7 medals
    // would get (360 - 80) / 7 = 40, so they go 4 and 3, each at the full 56. Rounding up puts the
    // odd one in the upper row.
    const int perRow = sideFor(count) < 44 * Dp() ? (count + 1) / 2 : count;
    const float side = sideFor(perRow);
    const float rowStep = side + (CaptionDp + 8) * Dp();

    std::vector<Rect> places;
    for (int first = 0; first < count; first += perRow) {
        const int inRow = Min(perRow, count - first);
        // Each row is centred by its own count, without the gap after its last medal: four of 56
        // take 4 x 66 - 10 = 254.
        const float left = safe.Center().x - (inRow * (side + gap) - gap) / 2;
        // A row with another after it stands two steps above the bottom, the last row one step.
        const float top = safe.Bottom() - rowStep * (first + inRow < count ? 2 : 1);
        for (int i = 0; i < inRow; ++i)
            places.emplace_back(left + i * (side + gap), top, side, side);
    }
    return places;
}

}  // namespace Korvane::GameUI
