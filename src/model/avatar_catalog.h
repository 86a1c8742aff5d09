// Everything that a captain's figure can wear, what it costs, and who may wear it.
#pragma once

#include "core/ordered_map.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct AvatarState;

// How an item is come by.
enum class AvTier { Free, Gold, Rank, Premium };

namespace AvatarCatalog {

inline bool WardrobeV1 = true;

constexpr std::string_view SSkin = "skin";
constexpr std::string_view SBeard = "beard";
constexpr std::string_view SHat = "hat";
constexpr std::string_view SCoat = "coat";
constexpr std::string_view SPalette = "palette";
constexpr std::string_view SCloak = "cloak";
constexpr std::string_view SWeapon = "weapon";
constexpr std::string_view SAccessory = "accessory";
constexpr std::array<std::string_view, 6> WardrobeSlots{SHat,   SCoat,   SPalette,
                                                        SCloak, SWeapon, SAccessory};

struct ItemDef {
    std::string_view slot;
    std::string id;  // unique only within its slot
    std::string title;
    AvTier tier = AvTier::Free;
    int priceGold = 0;
    int srvPrice = 0;  // replaces `priceGold` when above 0
    int reqRank = 0;   // counted from 0
    int styleIdx = 0;  // the shape and colour that the figure is built with
    int colorIdx = 0;
    std::string note;

    bool Premium() const { return tier == AvTier::Premium; }
    // "slot/id", by which ownership is kept.
    std::string Key() const { return std::string(slot) + "/" + id; }
};

using OwnedKeys = OrderedSet<std::string>;

const std::vector<ItemDef>& Items();
std::span<const ItemDef> InSlot(std::string_view slot);
std::span<const ItemDef> Skins();
std::span<const ItemDef> Beards();
const ItemDef* Find(std::string_view slot, std::string_view id);
// The item that a look wears in a slot.
const ItemDef* Of(const AvatarState& look, std::string_view slot);

bool ServerSells(const ItemDef& item);
int BuyPrice(const ItemDef& item);
bool Unlocked(const ItemDef& item, int careerRank, const OwnedKeys& owned);
std::string PriceText(const ItemDef& item);
// The catalogue for a developer's eyes, an item to a line.
std::string Dump();

}  // namespace AvatarCatalog
}  // namespace Korvane
