/*
 * Finds the first reason why a port's yard does not sell a class, and draws the greyed tile that
 * states it. The checks run from the most specific to the most general: a nation's flagship, then
 * the port's type, then its development level, and lack of stock when nothing else applies. A
 * reason that a higher port level would remove is marked as unlockable here, and the sale list
 * puts those classes ahead of the others.
 */
#include "ui/game/ships/yard_lock.h"

#include "core/format.h"
#include "engine/gui/paint.h"
#include "model/access.h"
#include "model/port_data.h"
#include "model/ship_classes.h"
#include "simulation/core/port_state.h"
#include "simulation/core/shipyard_stock.h"
#include "ui/game/page_parts.h"
#include "ui/game/ships/fleet_size.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"
#include "ui/kit/metrics.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

constexpr std::string_view RankFiveForLv3 =
    "\nNation ports require Nation Rank 5+ to reach Port Lv.3.";

// The type sets the highest tier a port can ever build, this rank plus 2: 3 for a village, 4 for a
// city, 5 for a capital.
int TypeRank(const PortData& port) {
    switch (port.type) {
        case PortType::Capital: return 3;
        case PortType::City: return 2;
        case PortType::Village: return 1;
    }
    return 1;
}

YardLock FlagshipLock(const PortData& port, std::string_view nation, int level) {
    if (port.type != PortType::Capital) {
        return {"Locked · Capital Lv.3",
                "Only built at " + Access::NationName(nation) +
                    " Capital shipyards (requires Port Development Level 3)." +
                    std::string(RankFiveForLv3)};
    }
    return {"Locked · Port Lv.3",
            Format("Requires Port Development Level 3 (currently L{0}).", level) +
                std::string(RankFiveForLv3),
            true};
}

// Reached only when the tier exceeds the type's limit. Tier 4 therefore comes here only from a
// village, since a city's limit is already 4, which is why the text can say "This village".
YardLock TypeLock(const PortData& port, int tier, int typeLimit) {
    if (tier == 4) {
        return {"Locked · City / Capital",
                "Only built at City (Port Lv.3) or Capital (Port Lv.2+) shipyards.\nThis village "
                "builds up to " +
                    Eco::TierLabel(typeLimit) + " (at Port Lv.3)."};
    }
    return {"Locked · Capital only",
            std::string("Only built at Capital shipyards (Port Lv.3).\nThis ") +
                (port.type == PortType::City ? "city" : "village") + " builds up to " +
                Eco::TierLabel(typeLimit) + "."};
}

YardLock LevelLock(const PortData& port, int tier, int rank, int level) {
    // The top tier of a type needs level 3 and lower ones level 2. In a city, rank 2, tier 4 gives
    // 4 - 2 + 1 = 3 and so level 3, while tier 3 gives 2 and so level 2.
    const int needed = tier - rank + 1 > 2 ? 3 : 2;
    std::string detail =
        Format("Requires Port Development Level {0} (currently L{1}).", needed, level);
    // An owned port is also held back by its nation's rank: 5 for level 3, 3 for level 2. A port
    // without an owner has no such rank, so only the cap on neutral villages and cities is worth
    // telling.
    if (!port.owner.empty()) {
        detail += Format("\nRequires Nation Rank {0}+ for this port to reach Port Lv.{1}.",
                         needed == 3 ? 5 : 3, needed);
    } else if (needed == 3 && port.type != PortType::Capital) {
        detail +=
            "\nNeutral villages and cities cap at Port Lv.2 (only a nation-held port or Capital "
            "reaches Lv.3).";
    }
    return {Format("Locked · Port Lv.{0}", needed), detail, true};
}

const YardLock OutOfStock{"Locked · Out of stock", "Out of stock — check back later."};

bool Has(std::string_view letters, char letter) {
    return letters.find(letter) != std::string_view::npos;
}

// Used while yard tiers are off. The letters name the port types that build a class, and the
// smallest type missing decides the text: "ck" gives City / Capital, "k" gives Capital only, and
// "vck" leaves only lack of stock.
YardLock ByPortTypes(const ShipClass& shipClass) {
    const std::string_view types = shipClass.portTypes;
    if (Has(types, 'c') && !Has(types, 'v')) {
        return {"Locked · City / Capital", "Only built at City or Capital shipyards."};
    }
    if (Has(types, 'k') && !Has(types, 'c')) {
        return {"Locked · Capital only", "Only built at Capital shipyards."};
    }
    return OutOfStock;
}

}  // namespace

std::optional<YardLock> ShipyardLockInfo(const WorldSim& sim, const PortData& port,
                                         const PortState& state, const ShipClass& shipClass) {
    // Must come first: a class in stock is sold whatever its tier, and a preview class is not for
    // sale anywhere, so neither has a lock to explain.
    if (IsPreviewShip(shipClass.id) ||
        std::ranges::find(state.yard, shipClass.id) != state.yard.end()) {
        return std::nullopt;
    }
    if (!YardTierOn) return ByPortTypes(shipClass);
    const int rank = TypeRank(port);
    const int level = Clamp(PortLevel(sim, port), 1, 4);
    const int tier = shipClass.shipTier;
    // Asked before the tier, so that a flagship is explained by its nation and not by an ordinary
    // tier limit.
    if (const std::string_view nation = YardFlagshipOwner(shipClass.id); !nation.empty()) {
        return FlagshipLock(port, nation, level);
    }
    if (tier > rank + 2) return TypeLock(port, tier, rank + 2);
    if (tier > MaxShipTier(sim, port)) return LevelLock(port, tier, rank, level);
    return OutOfStock;
}

void PicTileLocked(const Rect& area, const TexturePtr& picture, std::string_view name,
                   std::string_view shortWhy, std::string_view line3) {
    const float k = FixK();
    CardBox(area, {0.11f, 0.12f, 0.16f, 0.86f}, {0.76f, 0.46f, 0.24f, 0.82f});
    const float p = 0.06f * Min(area.width, area.height);
    // The icon is a square limited by both sides of the tile. In a tile of 100 by 50 the padding
    // is 3, the icon 36 rather than 44, and the text starts at 42.
    const float side = Min(area.height - 2 * p, 0.36f * area.width);
    const Rect icon{area.x + p, area.y + (area.height - side) / 2, side, side};
    Gui::PictureFitted(icon, picture, {0.68f, 0.7f, 0.76f, 0.85f});

    const Rect badge{area.Right() - 0.6f * p - Min(side, 0.24f * area.width), area.y + 0.6f * p,
                     Min(side, 0.24f * area.width), Min(0.22f * area.height, 3.2f * k)};
    Fill(badge, {0.42f, 0.16f, 0.1f, 0.94f});
    Frame(badge, {0.95f, 0.58f, 0.26f, 0.9f}, Max(U(), 1));
    Text(badge, "LOCKED", Units(0.7f * badge.height), {1, 0.85f, 0.7f}, Anchor::MiddleCenter, true);

    const float left = icon.Right() + p;
    // The name stops short of the badge, with a least width of 8 so that a narrow tile never gives
    // a negative one. The two lines below pass under the badge and may use the full width.
    const Rect nameRow{left, area.y + p, Max(badge.x - left - 0.5f * p, 8), 0.3f * area.height};
    Text(nameRow, name, Units(3.4f * k), Colors::White, Anchor::MiddleLeft, true);
    const float textWidth = area.Right() - p - left;
    Text({left, area.y + 0.48f * area.height - 0.12f * area.height, textWidth, 0.24f * area.height},
         shortWhy, Units(3 * k), {1, 0.72f, 0.36f}, Anchor::MiddleLeft, true);
    Text({left, area.y + 0.7f * area.height, textWidth, 0.22f * area.height}, line3,
         Units(2.6f * k), {0.7f, 0.72f, 0.78f}, Anchor::MiddleLeft);
}

}  // namespace Korvane::GameUI
