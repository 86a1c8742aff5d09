/*
 * Picks out supply traders by the number in their id and values the goods they could bring to a
 * port in need. The bonus grows with the catalogue price and with the trader's tie to the port.
 */
#include "simulation/core/supply_traders.h"

#include "core/parse.h"
#include "simulation/core/needs.h"
#include "simulation/core/port_size.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

constexpr std::string_view TraderIdPrefix = "bot";

constexpr float SupplyBonusK = 0.5f;  // of the catalogue price, for each unit
constexpr float SupplyCapMul = 3;
constexpr float SupplyOwnMul = 2;
constexpr float SupplyOtherMul = 1;

float Loyalty(const Captain& captain, const PortData& port) {
    if (!IsOwnPort(port) || port.owner != captain.culture) {
        return SupplyOtherMul;
    }
    return IsCapital(port) ? SupplyCapMul : SupplyOwnMul;
}

}  // namespace

bool IsSupply(const Captain& captain) {
    if (SupplyEvery < 1 || !Led(captain) || !captain.id.starts_with(TraderIdPrefix)) {
        return false;
    }
    // With SupplyEvery at 10, "bot20" qualifies and "bot25" doesn't; an id without a readable
    // number is refused.
    const auto number = TryParseInt(std::string_view(captain.id).substr(TraderIdPrefix.size()));
    return number && *number % SupplyEvery == 0;
}

float SupplyBonus(WorldSim& sim, const Captain& captain, const PortData& port, const GoodDef& good,
                  int qty) {
    const PortNeed* need = IsSupply(captain) ? NeedAt(sim, port, good) : nullptr;
    if (!need) {
        return 0;
    }
    // Units beyond the need earn nothing. Eight units at price 100 against a need of five, in his
    // own nation's capital, give 3 * 100 * 5 * 0.5 = 750.
    return Loyalty(captain, port) * good.price * static_cast<float>(Min(qty, need->qty)) *
           SupplyBonusK;
}

}  // namespace Korvane
