/*
 * Cleans the names that players give to ships and caravans, and renames a ship of the fleet. Both
 * cleaners share one test for forbidden characters but treat a hit differently. CheckShipName and
 * RenameShip work on the cleaned form, so the name that is judged is the name that is stored.
 */
#include "simulation/player/ship_names.h"

#include "core/text.h"
#include "model/captain.h"
#include "simulation/player/fleet_changes.h"

#include <algorithm>

namespace Korvane {

namespace {

constexpr int LeastShipNameLength = 2;

// Besides the line's own separators, ':' and ',' part the fields of a fleet's rows on the wire.
bool IsSeparator(char32_t character) {
    constexpr std::u32string_view Separators = U"|;~:,";
    return IsControl(character) || Separators.find(character) != Separators.npos;
}

std::string Cut(std::u32string_view characters, int length) {
    // The start is trimmed before the cut, so a leading space costs no length; the end is trimmed
    // after it, since the cut can land on a space.
    const std::string text = ToUtf8(characters);
    return std::string(TrimEnd(Left(TrimStart(text), length)));
}

}  // namespace

std::string CleanShipName(std::string_view name) {
    std::u32string characters = ToUtf32(Trim(name));
    std::erase_if(characters, IsSeparator);
    return std::string(Trim(Left(ToUtf8(characters), MaxShipNameLength)));
}

std::string CleanCaravanLabel(std::string_view label) {
    std::u32string words;
    for (const char32_t character : ToUtf32(label)) {
        // A run of spaces and separators leaves one space: "Salt | Iron" becomes "Salt Iron".
        if (character != U' ' && !IsSeparator(character)) {
            words += character;
        } else if (!words.ends_with(U' ')) {
            words += U' ';
        }
    }
    return Cut(words, MaxCaravanLabelLength);
}

Refusal CheckShipName(std::string_view name) {
    if (TextLength(CleanShipName(name)) >= LeastShipNameLength) return std::nullopt;
    return "The ship name needs at least 2 letters.";
}

Refusal RenameShip(WorldSim&, Captain& captain, int shipIdx, std::string_view name) {
    if (Refusal refusal = CheckShipName(name)) return refusal;
    if (!HasIndex(captain.ships, shipIdx)) return Refusal(NoSuchShipMsg);
    captain.ships[shipIdx]->name = CleanShipName(name);
    return std::nullopt;
}

}  // namespace Korvane
