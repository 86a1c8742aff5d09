// A captain's look: the choices from the wardrobe that dress his figure. It is stored and sent as
// "skin:beard:hat:coat:palette:cloak:weapon:accessory".
#pragma once

#include "model/dress.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

struct AvatarState {
    int skin = 0;  // these two go by position in the catalogue, the others by item id
    int beard = 0;
    std::string hat = "tricorn";
    std::string coat = "sea_coat";
    std::string palette = "navy";
    std::string cloak = "none";
    std::string weapon = "dirk";
    std::string accessory = "none";

    static AvatarState FromDress(Dress dress);
    // Never fails: whatever the catalogue does not know falls back, slot by slot, to the default.
    static AvatarState Parse(std::string_view text);
    // None for a text that is not a look at all.
    static std::optional<AvatarState> TryParse(std::string_view text);
    std::string Serialize() const;

    // Skin and beard are read and set as decimal text. An unknown slot is empty.
    std::string Get(std::string_view slot) const;
    // False, and no change, when the catalogue has no such item in the slot.
    bool Set(std::string_view slot, std::string_view id);

    bool SameLook(const AvatarState& other) const { return *this == other; }
    bool operator==(const AvatarState&) const = default;
};

}  // namespace Korvane
