/*
 * Holds the fixed list of items and finds one by its id, building both the list and its index on
 * first use.
 */
#include "model/items.h"

#include "model/id_lookup.h"

namespace Korvane::Eco {

const std::vector<ItemDef>& Items() {
    constexpr auto Costume = ItemDef::Kind::Dress;
    // Only the costumes give a kind and a dress; the other rows stop at the price and leave both
    // to the defaults of `ItemDef`.
    static const std::vector<ItemDef> items{
        {"dress_eastern", "Eastern costume", "Robe and turban: lets you into Muslim ports", 400,
         Costume, Dress::Eastern},
        {"dress_formal", "European formal costume", "Doublet and hat: lets you into European ports",
         300, Costume, Dress::EuropeanFormal},
        {"dress_casual", "Plain clothes", "Sailor's work clothes", 50, Costume,
         Dress::EuropeanCasual},
        {"spyglass", "Spyglass", "Ports are revealed from a greater distance", 800},
        {"sabre", "Boarding sabre", "Useful in combat (later)", 250},
        {"pistols", "Pair of pistols", "Useful in combat (later)", 450},
        {"medkit", "Surgeon's chest", "Fewer crew losses (later)", 600},
        {"sextant", "Sextant", "Precise navigation (later)", 1200},
    };
    return items;
}

// Null for an unknown id. The index keeps pointers into `Items`, which stay good because that list
// is const and lasts until the program ends.
const ItemDef* Item(std::string_view id) {
    static const IdIndex<ItemDef> index(Items());
    return index.Find(id);
}

}  // namespace Korvane::Eco
