// How the crowns stand toward each other, as the server last told.
#pragma once

#include "protocol/report_lines.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class RemoteWorld;

namespace Remote {

inline constexpr std::array<std::string_view, 7> DiploNations = {
    "english", "french", "spanish", "portuguese", "italian", "ottoman", "swedish"};
inline constexpr std::array<std::string_view, 7> DiploCodes = {"ENG", "FRA", "SPA", "POR",
                                                               "ITA", "OTT", "SWE"};

inline bool DiploGot = false;
inline std::vector<Wire::DiploPair> DiploPairs;  // with nations as DipNat gives them
inline std::vector<std::string> DiploEvents;

// A nation's word for its word, code or country; anything else comes back in lower case.
std::string DipNat(std::string_view name);
// In either order. Null when the server did not tell of the two.
const Wire::DiploPair* DipGet(std::string_view a, std::string_view b);

void ConnectDiplomacy(RemoteWorld& link);

}  // namespace Remote
}  // namespace Korvane
