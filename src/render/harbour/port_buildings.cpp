/*
 * Decides which buildings stand in a port and what each is called. PortFacts gathers what a port
 * is entitled to. Default, Parse, SetBuildings and ShowAll each hand a test to Where, which builds
 * the set, while RulesByType starts from the set of the port's type and adds to it. A building
 * enters a set through SetVisible, which keeps None and Ship out. The overrides are one table for
 * the whole program, keyed by port and building, and OverrideVersion rises with each call that
 * sets or clears one.
 */
#include "render/harbour/port_buildings.h"

#include "core/format.h"
#include "core/maths.h"
#include "core/ordered_map.h"
#include "core/parse.h"
#include "core/text.h"
#include "model/access.h"
#include "render/harbour/port_development.h"
#include "simulation/core/port_size.h"
#include "simulation/core/port_state.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/world_sim.h"

#include <algorithm>
#include <array>

namespace Korvane {
namespace {

// Indexed by the enumerator's value, so the order must be that of PortElem. A new building needs
// its word here: Where stops at the end of this table, and ElemWord throws past it.
constexpr std::array<std::string_view, 13> Words{"None",     "Ship",    "Market", "Pier",  "Tavern",
                                                 "Shop",     "Yard",    "Bank",   "Guild", "Palace",
                                                 "Carriage", "Mansion", "Estate"};

TextMap<PortScene::BuildingOverride> overrides;

std::string OKey(std::string_view portId, PortElem place) {
    return Format("{0}|{1}", portId, ElemKey(place));
}

// Tests None and Ship too; a test may say yes to them, since SetVisible drops both.
template <class Test>
PortBuildings Where(Test shown) {
    PortBuildings buildings;
    for (int number = 0; number < Count(Words); ++number)
        buildings.SetVisible(PortElem(number), shown(PortElem(number)));
    return buildings;
}

}  // namespace

bool YardHasShips(const PortData& port) {
    try {
        if (!WorldSim::I) return false;
        PortState& state = State(*WorldSim::I, port);
        // Must run before the yard is read, so that the answer is about the yard as EnsureYard
        // leaves it.
        EnsureYard(*WorldSim::I, state);
        return !state.yard.empty();
    } catch (const std::exception&) {
        return false;
    }
}

std::string_view ElemWord(PortElem place) {
    return Words.at(static_cast<size_t>(place));
}

std::string ElemKey(PortElem place) {
    return ToLower(ElemWord(place));
}

PortFacts PortFacts::For(const PortData& port, bool hasYard, bool nationHasCapital,
                         bool playerMansion, bool playerEstate) {
    // Palace and carriage exclude each other: the carriage needs a port of one's own that is no
    // capital, in a nation without one.
    return {.level = BySize(port, 2, 1, 0),
            .shop = !IsVillage(port),
            .yard = hasYard,
            .bank = !IsVillage(port) && IsOwnPort(port),
            .guild = !IsVillage(port),
            .palace = IsCapital(port),
            .carriage = !IsCapital(port) && IsOwnPort(port) && !nationHasCapital,
            .mansion = playerMansion,
            .estate = playerEstate};
}

bool PortFacts::Has(PortElem place) const {
    switch (place) {
        case PortElem::Market:
        case PortElem::Pier:
        case PortElem::Tavern: return true;
        case PortElem::Shop: return shop;
        case PortElem::Yard: return yard;
        case PortElem::Bank: return bank;
        case PortElem::Guild: return guild;
        case PortElem::Palace: return palace;
        case PortElem::Carriage: return carriage;
        case PortElem::Mansion: return mansion;
        case PortElem::Estate: return estate;
        default: return false;
    }
}

PortBuildings PortBuildings::Default(const PortFacts& facts) {
    return Where([&](PortElem place) { return facts.Has(place); });
}

PortBuildings PortBuildings::Parse(std::string_view text) {
    std::string list(text);
    std::ranges::replace_if(
        list, [](char c) { return c == ';' || c == ' ' || c == '|'; }, ',');
    // "shop; 4|BANK" has become "shop,,4,BANK" by now. The empty piece is dropped and the set is
    // Shop, Tavern and Bank, since 4 is Tavern's index in Words. The names are views into `list`,
    // which has to outlive them.
    const std::vector<std::string_view> names = SplitNonEmpty(list, ',');
    return Where([&](PortElem place) {
        return std::ranges::any_of(names, [&](std::string_view name) {
            return EqualsIgnoreCase(Trim(name), ElemWord(place)) ||
                   TryParseInt(name) == static_cast<int>(place);
        });
    });
}

std::string PortBuildings::Text() const {
    // Sorted by word, not by enumerator, so shop comes before tavern. Parse reads the text back
    // into the same set.
    std::set<std::string> keys;
    for (const PortElem place : set)
        keys.insert(ElemKey(place));
    return Join(keys, ",");
}

PortBuildings& PortBuildings::SetVisible(PortElem place, bool on) {
    if (on && place != PortElem::None && place != PortElem::Ship) {
        set.insert(place);
    } else {
        set.erase(place);
    }
    return *this;
}

PortBuildings& PortBuildings::SetBuildings(std::span<const PortElem> places) {
    return *this = Where([&](PortElem place) { return std::ranges::count(places, place) > 0; });
}

PortBuildings& PortBuildings::ShowAll() {
    return *this = Where([](PortElem) { return true; });
}

PortBuildings PortDevelopment::RulesByType(const PortData& port, const PortFacts& facts) {
    using enum PortElem;
    PortBuildings buildings;
    buildings.SetBuildings(SetFor(port.type, LevelOf(port)));
    // Facts only add here: one that is false takes nothing away from the type's set.
    for (const PortElem extra : {Yard, Carriage, Mansion, Estate}) {
        if (facts.Has(extra)) buildings.SetVisible(extra, true);
    }
    return buildings;
}

std::string PortScene::ElemName(PortElem place, std::string_view culture) {
    if (place == PortElem::None) return "";
    if (place == PortElem::Yard) return "Shipyard";
    if (place == PortElem::Tavern && Access::IsMuslim(culture)) return "Coffee house";
    return std::string(ElemWord(place));
}

void PortScene::SetOverride(std::string_view portId, PortElem place, BuildingOverride shown) {
    // Replaces an earlier override whole; its fields are not merged with the new ones.
    overrides[OKey(portId, place)] = std::move(shown);
    ++OverrideVersion;
}

void PortScene::ClearOverride(std::string_view portId, PortElem place) {
    overrides.erase(OKey(portId, place));
    // Counts even if there was nothing to erase, so a new version need not mean a changed look.
    ++OverrideVersion;
}

const PortScene::BuildingOverride* PortScene::GetOverride(std::string_view portId, PortElem place) {
    return Find(overrides, OKey(portId, place));
}

}  // namespace Korvane
