// The catalogue of ship classes as they are bought, loaded and sailed; how they fight is in
// `Tables`. Every lookup takes plain ("galleon"), variant ("galleon_w") and graded ids, from any
// thread, and pointers stay good for the whole run.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct ShipClass {
    std::string id;
    std::string name;
    float speed = 0;  // 1 is a caravel
    int hold = 0;
    int crew = 0;
    int price = 0;
    std::string portTypes;      // the yards that build it: "v" village, "c" city, "k" capital
    int shipTier = 1;           // 1..5
    std::string baseId;         // the family of hulls
    std::string variant = "m";  // "m" main line, "p" pirate, "w" war, "t" trade, "u" unique
    std::string proto;          // a line of history
    std::string model;          // empty when it is the base hull's
    bool unique = false;
    bool oared = false;
    bool lateen = false;

    // Only a graded class has these.
    std::string plainId;
    std::string yard;
    char grade = 0;
    char prof = 0;
};

namespace Eco {

const std::vector<ShipClass>& Ships();
// The eight hulls that head `Ships`, from which the variants derive.
std::span<const ShipClass> BaseShips();
// Null for an unknown id. See `ShipGrade::IsValid` before passing one from the wire.
const ShipClass* Ship(std::string_view id);

// For an unknown class these give the id itself, false, tier 1, or no hold.
std::string Base(std::string_view id);
std::string Model(std::string_view id);
std::string IconId(std::string_view id);
// The name, with the grade in brackets unless it is `hidden`.
std::string Label(std::string_view id, bool hidden = false);
bool IsOared(std::string_view id);
bool IsLateen(std::string_view id);
int TierOf(std::string_view id);
int HoldOf(std::string_view id);

std::string TierRoman(int tier);
std::string TierLabel(int tier);

}  // namespace Eco
}  // namespace Korvane
