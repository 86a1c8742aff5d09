// The buildings that a port's scene shows, and what they are called.
#pragma once

#include "stage/port_elem.h"

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace Korvane {

struct PortData;

// The enumerator's own name, "Yard", and the same in lower case.
std::string_view ElemWord(PortElem place);
std::string ElemKey(PortElem place);

// Whether the port's market has ships for sale in its yard; false without a world or on failure.
bool YardHasShips(const PortData& port);

// What a port is entitled to.
struct PortFacts {
    int level = 0;  // 2 for a capital, 1 for a city
    bool shop = false;
    bool yard = false;
    bool bank = false;
    bool guild = false;
    bool palace = false;
    bool carriage = false;
    bool mansion = false;
    bool estate = false;

    static PortFacts For(const PortData& port, bool hasYard, bool nationHasCapital,
                         bool playerMansion, bool playerEstate);
    bool Has(PortElem place) const;
};

// A set of buildings. None and Ship are never in it.
class PortBuildings {
public:
    // All that the facts allow.
    static PortBuildings Default(const PortFacts& facts);
    // Names in any case, or numbers, between any of ",; |". Anything else is skipped.
    static PortBuildings Parse(std::string_view text);
    // "market,pier,shop".
    std::string Text() const;

    bool IsVisible(PortElem place) const { return set.contains(place); }
    const std::set<PortElem>& Visible() const { return set; }
    PortBuildings& SetVisible(PortElem place, bool on);
    PortBuildings& SetBuildings(std::span<const PortElem> places);
    PortBuildings& ShowAll();

private:
    std::set<PortElem> set;
};

namespace PortDevelopment {
// The set of the port's type, and the yard, carriage, mansion and estate that its facts add.
PortBuildings RulesByType(const PortData& port, const PortFacts& facts);
}  // namespace PortDevelopment

namespace PortScene {

inline std::function<PortBuildings(const PortData&, const PortFacts&)> Rules =
    PortDevelopment::RulesByType;

// What a player reads: "Shipyard", "Coffee house".
std::string ElemName(PortElem place, std::string_view culture);

// One building of one port, shown otherwise than the rest of its kind.
struct BuildingOverride {
    std::string label;
    int variant = 0;
    std::string look;
};
inline int OverrideVersion = 0;  // counts the changes

void SetOverride(std::string_view portId, PortElem place, BuildingOverride shown);
void ClearOverride(std::string_view portId, PortElem place);
// Null for none.
const BuildingOverride* GetOverride(std::string_view portId, PortElem place);

}  // namespace PortScene
}  // namespace Korvane
