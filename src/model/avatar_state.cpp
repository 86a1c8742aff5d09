/*
 * Turns a captain's look into colon-separated text and back, and reads or changes it one named
 * slot at a time. Two tables pair slot names with struct members, one for numbered choices and one
 * for item ids. The loops over them set the order in which text is read, so a reordered table
 * changes the meaning of stored looks. The catalogue decides which indexes and ids are accepted.
 */
#include "model/avatar_state.h"

#include "core/parse.h"
#include "core/text.h"
#include "model/avatar_catalog.h"

#include <algorithm>

namespace Korvane {
namespace {

template <class Value>
struct Slot {
    std::string_view name;
    Value AvatarState::*field;
};

// Together, in the order of the text form.
constexpr Slot<int> IndexSlots[] = {
    {AvatarCatalog::SSkin, &AvatarState::skin},
    {AvatarCatalog::SBeard, &AvatarState::beard},
};
constexpr Slot<std::string> ItemSlots[] = {
    {AvatarCatalog::SHat, &AvatarState::hat},
    {AvatarCatalog::SCoat, &AvatarState::coat},
    {AvatarCatalog::SPalette, &AvatarState::palette},
    {AvatarCatalog::SCloak, &AvatarState::cloak},
    {AvatarCatalog::SWeapon, &AvatarState::weapon},
    {AvatarCatalog::SAccessory, &AvatarState::accessory},
};

int LastIndex(std::string_view slot) {
    return static_cast<int>(AvatarCatalog::InSlot(slot).size()) - 1;
}

}  // namespace

AvatarState AvatarState::FromDress(Dress dress) {
    switch (dress) {
        case Dress::EuropeanCasual:
            return {0, 0, "pirate_hat", "sea_coat", "leather", "none", "cutlass", "none"};
        case Dress::Eastern:
            return {2, 1, "turban", "eastern_caftan", "crimson", "none", "sabre", "none"};
        // Covers EuropeanFormal and any value without a case of its own.
        default:
            return {0,        0,     "tricorn_feather", "navy_formal", "navy", "cavalier_cape",
                    "rapier", "none"};
    }
}

AvatarState AvatarState::Parse(std::string_view text) {
    auto parts = Split(text, ':');
    // Pads a short text with empty parts and drops surplus ones, so the iterator below can advance
    // eight times without passing the end.
    parts.resize(std::size(IndexSlots) + std::size(ItemSlots));
    auto part = parts.begin();

    AvatarState look;
    for (const auto& [slot, field] : IndexSlots) {
        // An unreadable number becomes 0 and one too high becomes the last index. The clamp needs
        // at least one catalogue entry in the slot.
        look.*field = std::clamp(TryParseInt(Trim(*part++)).value_or(0), 0, LastIndex(slot));
    }
    for (const auto& slot : ItemSlots) {
        // The result is ignored on purpose: a refused id leaves the member's default in place.
        look.Set(slot.name, ToLower(Trim(*part++)));
    }
    return look;
}

std::optional<AvatarState> AvatarState::TryParse(std::string_view text) {
    if (text.find(':') == std::string_view::npos) return std::nullopt;
    return Parse(text);
}

std::string AvatarState::Serialize() const {
    // Skin and beard are written by name here, so a new entry in `IndexSlots` needs a change to
    // this line too.
    std::string text = std::to_string(skin) + ':' + std::to_string(beard);
    for (const auto& slot : ItemSlots) {
        text += ':';
        text += this->*slot.field;
    }
    return text;
}

std::string AvatarState::Get(std::string_view slot) const {
    for (const auto& [name, field] : IndexSlots) {
        if (name == slot) return std::to_string(this->*field);
    }
    for (const auto& [name, field] : ItemSlots) {
        if (name == slot) return this->*field;
    }
    return {};
}

bool AvatarState::Set(std::string_view slot, std::string_view id) {
    for (const auto& [name, field] : IndexSlots) {
        if (name != slot) continue;
        // Unreadable text becomes -1 and is refused with the negatives. Unlike `Parse`, an index
        // past the end is refused, not clamped.
        const int index = TryParseInt(id).value_or(-1);
        if (index < 0 || index > LastIndex(slot)) return false;
        this->*field = index;
        return true;
    }
    for (const auto& [name, field] : ItemSlots) {
        if (name != slot || !AvatarCatalog::Find(slot, id)) continue;
        this->*field = id;
        return true;
    }
    return false;
}

}  // namespace Korvane
