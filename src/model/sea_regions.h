// The names of the fourteen sea regions, as the ports' data gives them. Lists of regions name them
// from here, each in the order that its use needs.
#pragma once

namespace Korvane::Region {

inline constexpr const char* Iberia = "Iberia & Atlantic";
inline constexpr const char* WestMed = "Western Mediterranean";
inline constexpr const char* CentralMed = "Central Mediterranean";
inline constexpr const char* EastMed = "Eastern Mediterranean";
inline constexpr const char* NorthEurope = "Northern Europe";
inline constexpr const char* WestAfrica = "West Africa";
inline constexpr const char* EastAfrica = "East Africa";
inline constexpr const char* Arabia = "Arabia & Persian Gulf";
inline constexpr const char* India = "India";
inline constexpr const char* SoutheastAsia = "Southeast Asia";
inline constexpr const char* EastAsia = "East Asia";
inline constexpr const char* Caribbean = "Caribbean & Mexico";
inline constexpr const char* SouthAmerica = "South America";
inline constexpr const char* NorthAtlantic = "North Atlantic";

}  // namespace Korvane::Region
