// Why a yard does not sell a class that it lists, and the tile that says so.
#pragma once

#include "core/rect.h"
#include "engine/render/fwd.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvane {
class WorldSim;
struct PortData;
struct PortState;
struct ShipClass;
}  // namespace Korvane

namespace Korvane::GameUI {

struct YardLock {
    std::string shortWhy;   // for the tile: "Locked · Port Lv.3"
    std::string detailWhy;  // for the ship's page
    bool unlockableHere = false;
};

// None for a class that is sold here or is only for a look.
std::optional<YardLock> ShipyardLockInfo(const WorldSim& sim, const PortData& port,
                                         const PortState& state, const ShipClass& shipClass);

void PicTileLocked(const Rect& area, const TexturePtr& picture, std::string_view name,
                   std::string_view shortWhy, std::string_view line3);

}  // namespace Korvane::GameUI
