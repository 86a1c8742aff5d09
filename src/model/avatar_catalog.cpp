/*
 * Holds the fixed list of what a figure can wear and answers questions about slots, prices and
 * unlocking from it. Lookups narrow the list to the run of one slot, then pick by id, or by
 * position for skins and beards. They hand out pointers and spans into the list itself, with
 * nothing copied. Whether an item may be worn depends on its tier together with the career rank
 * and owned keys that the caller passes in.
 */
#include "model/avatar_catalog.h"

#include "core/format.h"
#include "model/avatar_state.h"
#include "model/enum_array.h"

#include <algorithm>

namespace Korvane::AvatarCatalog {
namespace {

// A stored position may lie outside the list, so it is checked here and gives null rather than a
// read past the end.
const ItemDef* At(std::span<const ItemDef> items, int index) {
    return index >= 0 && index < std::ssize(items) ? &items[index] : nullptr;
}

}  // namespace

// Built at the first call and never changed after, so pointers and spans into it stay good while
// the program runs. `styleIdx` is separate from an item's position: the cutlass comes third among
// the weapons but has style 4. The palettes all have style 0 and differ only in colour.
const std::vector<ItemDef>& Items() {
    using enum AvTier;
    // Slot, id, title, tier, price, server's price, rank, style, colour, note. The items of a slot
    // must stay together, and skins and beards in this order: stored looks go by their positions.
    static const std::vector<ItemDef> items{
        {SSkin, "fair", "Fair", Free, 0, 0, 0, 0, 0, ""},
        {SSkin, "tan", "Light Tan", Free, 0, 0, 0, 1, 0, ""},
        {SSkin, "olive", "Olive", Free, 0, 0, 0, 2, 0, ""},
        {SSkin, "dark", "Dark", Free, 0, 0, 0, 3, 0, ""},

        {SBeard, "clean", "Clean-shaven", Free, 0, 0, 0, 0, 1, "Short cropped hair, no beard."},
        {SBeard, "mustache", "Mustache", Free, 0, 0, 0, 1, 1,
         "A trimmed mustache with waxed tips."},
        {SBeard, "goatee", "Goatee", Free, 0, 0, 0, 2, 0, "Mustache and a pointed chin tuft."},
        {SBeard, "sailor_beard", "Sailor's Beard", Gold, 500, 0, 0, 3, 2,
         "A short, salt-stiff full beard."},
        {SBeard, "pirate_beard", "Pirate Beard", Gold, 1500, 0, 0, 4, 0,
         "A long forked beard with braids."},
        {SBeard, "admiral_sideburns", "Admiral's Sideburns", Rank, 0, 0, 5, 5, 3,
         "Grey mutton-chop whiskers of a flag officer."},

        {SHat, "none", "Bare Head", Free, 0, 0, 0, 0, 0, ""},
        {SHat, "tricorn", "Tricorn", Free, 0, 0, 0, 1, 0, "The plain black hat of every captain."},
        {SHat, "tricorn_feather", "Plumed Tricorn", Gold, 1500, 1500, 0, 2, 0,
         "Gold-laced tricorn with white and red feathers."},
        {SHat, "cavalier", "Cavalier Hat", Gold, 6500, 2500, 0, 3, 1,
         "Wide felt brim pinned up, a great ostrich plume."},
        {SHat, "admiral_gold", "Admiral's Bicorne", Rank, 0, 12000, 6, 4, 2,
         "Navy bicorne with gold lace and a white plume."},
        {SHat, "turban", "Silk Turban", Gold, 800, 2000, 0, 5, 3,
         "A wound turban with a jewelled brooch."},
        {SHat, "pirate_hat", "Pirate Hat", Gold, 1200, 3000, 0, 6, 0,
         "Black hat, a skull emblem and a red bandana."},

        {SCoat, "sea_coat", "Sea Coat", Free, 0, 0, 0, 0, 0, "A flared working coat with tails."},
        {SCoat, "navy_formal", "Formal Coat", Gold, 6000, 3500, 0, 1, 0,
         "A shaped coat with a wide skirt and trimmed cuffs."},
        {SCoat, "admiral_coat", "Admiral's Coat", Rank, 0, 18000, 7, 2, 0,
         "Long double-breasted coat, stand collar, gold lace."},
        {SCoat, "eastern_caftan", "Caftan", Gold, 5000, 3000, 0, 3, 0,
         "A flared caftan to the ankles with a sash."},
        {SCoat, "pirate_frock", "Pirate Frock", Gold, 3500, 4000, 0, 4, 0,
         "A short ragged coat over an open shirt, a bandolier across."},

        {SPalette, "navy", "Navy", Free, 0, 0, 0, 0, 0, "Deep navy blue with gold trim."},
        {SPalette, "crimson", "Crimson", Gold, 1200, 2000, 0, 0, 1, "Wine-red cloth, gold trim."},
        {SPalette, "emerald", "Emerald", Gold, 2000, 2000, 0, 0, 2, "Forest green, cream trim."},
        {SPalette, "black_gold", "Black & Gold", Gold, 25000, 15000, 0, 0, 3,
         "Black cloth, heavy gold braid, crimson lining."},
        {SPalette, "ivory_gold", "Ivory & Gold", Premium, 0, 10000, 0, 0, 4,
         "Ivory silk and gold — a showcase finery."},
        {SPalette, "leather", "Leather", Free, 0, 0, 0, 0, 5, "Plain brown leather and canvas."},

        {SCloak, "none", "No Cloak", Free, 0, 0, 0, 0, 0, ""},
        {SCloak, "travel_cloak", "Travel Cloak", Gold, 2000, 2500, 0, 1, 0,
         "A hooded wool cloak against the spray."},
        {SCloak, "cavalier_cape", "Cavalier Cape", Gold, 9000, 5000, 0, 2, 1,
         "A short cape slung over one shoulder."},
        {SCloak, "admiral_cloak", "Admiral's Cloak", Premium, 0, 16000, 0, 3, 2,
         "A full-length cloak with a white lining and a fur collar."},

        {SWeapon, "none", "Unarmed", Free, 0, 0, 0, 0, 0, ""},
        {SWeapon, "dirk", "Dirk", Free, 0, 0, 0, 1, 0, "A short dagger on the belt."},
        {SWeapon, "cutlass", "Cutlass", Gold, 3000, 2500, 0, 4, 0,
         "A short curved blade with a cup guard."},
        {SWeapon, "rapier", "Rapier", Gold, 4500, 3000, 0, 2, 0,
         "A long thrusting sword with a swept hilt."},
        {SWeapon, "sabre", "Sabre", Gold, 7500, 3500, 0, 3, 0, "A curved cavalry sabre."},
        {SWeapon, "pistols", "Gilt Pistols", Premium, 0, 8000, 0, 5, 0,
         "A matched pair of gilt flintlocks tucked in the belt."},

        {SAccessory, "none", "None", Free, 0, 0, 0, 0, 0, ""},
        {SAccessory, "eyepatch", "Eyepatch", Gold, 500, 1000, 0, 1, 0, ""},
        {SAccessory, "epaulettes", "Epaulettes", Rank, 0, 9000, 3, 2, 0,
         "Gold bullion epaulettes."},
        {SAccessory, "order_sash", "Order Sash", Rank, 0, 14000, 5, 3, 0,
         "A blue order ribbon across the chest with a star."},
        {SAccessory, "spyglass", "Belt Spyglass", Gold, 2500, 4500, 0, 4, 0,
         "A brass spyglass in a belt loop."},
    };
    return items;
}

// Takes the first run of items with this slot and stops at the first item of another, so an item
// placed apart from its slot's run would not be found. For an unknown slot both ends are the end
// of the list, and the span is empty.
std::span<const ItemDef> InSlot(std::string_view slot) {
    const auto inSlot = [&](const ItemDef& item) { return item.slot == slot; };
    const auto first = std::ranges::find_if(Items(), inSlot);
    return {first, std::find_if_not(first, Items().end(), inSlot)};
}

std::span<const ItemDef> Skins() {
    return InSlot(SSkin);
}

std::span<const ItemDef> Beards() {
    return InSlot(SBeard);
}

// The slot is needed as well as the id, since "none" stands under hats, cloaks, weapons and
// accessories alike. Gives null when the slot has no such id.
const ItemDef* Find(std::string_view slot, std::string_view id) {
    const std::span<const ItemDef> items = InSlot(slot);
    const auto found = std::ranges::find(items, id, &ItemDef::id);
    return found == items.end() ? nullptr : &*found;
}

// Skin and beard are kept in the look as positions, the other slots as ids, hence the two ways of
// looking up. Either can give null, for a position out of range or an id that is not in the slot,
// so callers must check.
const ItemDef* Of(const AvatarState& look, std::string_view slot) {
    if (slot == SSkin) return At(Skins(), look.skin);
    if (slot == SBeard) return At(Beards(), look.beard);
    return Find(slot, look.Get(slot));
}

// Skins and beards are ruled out by slot, so giving one a server's price would still not put it on
// sale there.
bool ServerSells(const ItemDef& item) {
    return item.srvPrice > 0 && item.slot != SSkin && item.slot != SBeard;
}

// The cavalier hat costs 2500, its server's price, and not 6500. The sailor's beard has no
// server's price and costs its 500 gold. An item with neither gives 0, which does not by itself
// mean that it is free to wear: the admiral's sideburns need a rank.
int BuyPrice(const ItemDef& item) {
    return item.srvPrice > 0 ? item.srvPrice : item.priceGold;
}

bool Unlocked(const ItemDef& item, int careerRank, const OwnedKeys& owned) {
    // Rank items go by the career rank alone; owning the key makes no difference to them. Ranks
    // count from 0 on both sides of the comparison.
    if (item.tier == AvTier::Rank) return careerRank >= item.reqRank;
    // Gold and premium items both need their full key, such as "hat/cavalier", among the owned
    // ones. A bare id would never match.
    return item.tier == AvTier::Free || owned.contains(item.Key());
}

std::string PriceText(const ItemDef& item) {
    if (item.tier == AvTier::Gold) return Format("{0:N0} g", BuyPrice(item));
    // Shown counting from 1, so the sideburns with `reqRank` 5 read "Rank 6". A rank item's
    // server's price is not shown.
    if (item.tier == AvTier::Rank) return Format("Rank {0}", item.reqRank + 1);
    return item.Premium() ? "Premium" : "Free";
}

std::string Dump() {
    // The names must follow the order of `AvTier`, as the tier itself is the index.
    constexpr EnumArray<AvTier, const char*, 4> TierNames{"Free", "Gold", "Rank", "Premium"};
    std::string text;
    for (const ItemDef& item : Items()) {
        // Prints the gold price and the rank as the table has them, not what `BuyPrice` gives: the
        // cavalier hat reads "hat/cavalier Gold 6500 r0".
        text += Format("{0} {1} {2} r{3}\n", item.Key(), TierNames[item.tier], item.priceGold,
                       item.reqRank);
    }
    return text;
}

}  // namespace Korvane::AvatarCatalog
