// A caravan is a computer fleet that a human owns. It sails by itself with an operating budget, its
// `stake`; what it earns above that waits in `carProfit` until he collects it.
//
// Unlike a human's, its `captains` runs parallel to its `ships`, and an entry may be null.
#pragma once

#include "model/captain.h"
#include "model/refusal.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Korvane {

class WorldSim;

inline constexpr int CarMaxOps = 8;
inline constexpr int CarBudgetMin = 1000;
inline constexpr int CarBudgetMax = 100000;
inline constexpr std::array<std::string_view, 4> CarRoleNames{"Trade", "Privateer", "Naval",
                                                              "Explorer"};
inline constexpr std::string_view NotYourCaravanMsg = "This is not your caravan.";
inline constexpr std::string_view CarMgrOffMsg = "The caravan manager is switched off.";
inline constexpr std::string_view LastShipMsg = "To remove the last ship, disband the caravan.";
inline constexpr std::string_view UnknownRoleMsg = "Unknown caravan role.";
// The manager's answer to an order given at sea, where it only shows the caravans.
inline constexpr std::string_view OrdersAtSeaMsg =
    "At sea you can only look: dock in a port to give orders.";

inline bool CarMgr = true;           // the manager's orders, and roles other than trade
inline bool CarProfitWallet = true;  // off, the owner is paid a share of the surplus on arrival

std::string CarRoleName(CaravanRole role);

// In the order of the world's list, without those that have just been disbanded.
std::vector<CaptainPtr> Caravans(const WorldSim& sim, const Captain& owner);
bool CarDisbanded(const WorldSim& sim, const Captain& caravan);

// Every owner's caravans as Caravans gives them, from one walk of the world's list. It holds until
// a fleet is added, removed or reassigned.
class CaravanIndex {
public:
    explicit CaravanIndex(const WorldSim& sim);
    const std::vector<CaptainPtr>& Of(const Captain& owner) const;

private:
    std::unordered_map<const Captain*, std::vector<CaptainPtr>> byOwner;
};
// Null unless it is his.
Captain* CarById(const WorldSim& sim, const Captain& owner, std::string_view caravanId);
// The same for the manager's orders. Null, with `refusal` set, when they cannot reach it.
Captain* CarGet(const WorldSim& sim, const Captain& owner, std::string_view caravanId,
                Refusal& refusal);

// Null where the ship has none.
PersonPtr CarCaptainOf(const Captain& caravan, int shipIdx);
// Its ships and those on their way to join it.
int CarShipCount(const Captain& caravan);
// -1 when it has no ship of that name.
int CarShipIndex(const Captain& caravan, std::string_view shipName);
std::string CarHomeName(const WorldSim& sim, const Captain& caravan);

// The Leadership of the flagship's captain limits the ships. `CarLead` is 0 for nobody.
float CarLead(const Person* person);
int CaravanShipCapForLead(float leadPts);
int CaravanShipCap(const Captain& caravan);
bool CanLeadCaravan(const Person* flagCaptain, int ships);
// "1 ship", "2 ships".
std::string ShipsText(int ships);
// Why he cannot command so many.
std::string CarCapMsg(const Person* flagCaptain, int ships);
// Why the caravan can take no further ship.
[[nodiscard]] Refusal CarFull(const Captain& caravan);

// The caravan goes by the skills of its best captain; call this whenever they change places.
void RefreshSkipper(Captain& caravan);

// Tells the caravan's owner something.
void CarNote(const WorldSim& sim, const Captain& caravan, const std::string& text);

// Moves whatever the purse holds above the stake into the profit wallet.
void CarSweep(Captain& caravan);
void CarSweepAll(WorldSim& sim);

}  // namespace Korvane
