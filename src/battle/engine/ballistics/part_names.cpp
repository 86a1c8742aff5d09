/*
 * Reads the role of a part from its name: the mast it belongs to, whether it is a mast's trunk,
 * and whether it is a sail. Only the mast lookup ignores case.
 */
#include "battle/engine/ballistics/part_names.h"

#include "core/text.h"

#include <algorithm>
#include <initializer_list>

namespace Korvane::Battle {
namespace {

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::ranges::find(words, word) != words.end();
}

}  // namespace

int MastIndexOfPart(std::string_view partName) {
    std::string name = ToLower(partName);
    const auto separates = [](char letter) {
        return IsDigit(letter) || Contains(". -()/", {&letter, 1});
    };
    // Digits separate words too, so "Foremast2" yields "foremast".
    std::ranges::replace_if(name, separates, '_');

    int mast = NoMast;
    for (const std::string_view word : SplitNonEmpty(name, '_')) {
        // These two outrank a fore or main word wherever they stand: "main_mizzen_stay" gives 2.
        // Between the other words the first decides, but the loop goes on in case one of these
        // follows.
        if (word.starts_with("bonaventure")) return 3;
        if (word.starts_with("mizzen")) return 2;
        if (mast != NoMast) continue;
        if (IsOneOf(word, {"fore", "foremast", "foresail", "forestay", "foretop", "spritsail",
                           "sprit", "jib"})) {
            mast = 0;
        } else if (IsOneOf(word,
                           {"main", "mainmast", "mainsail", "mainstay", "maintop", "staysail"})) {
            mast = 1;
        }
    }
    return mast;
}

bool IsMastTrunk(std::string_view part) {
    return IsOneOf(part, {"foremast", "mainmast", "mizzenmast", "bonaventure_mast", "mast"});
}

bool IsSailPart(std::string_view part) {
    const bool cloth = Contains(part, "sail") || Contains(part, "lateen") ||
                       Contains(part, "topgallant") || Contains(part, "course") || part == "jib";
    // A yard may carry its sail's name, so "mainsail_yard" is not cloth.
    return cloth && !part.ends_with("_yard");
}

}  // namespace Korvane::Battle
