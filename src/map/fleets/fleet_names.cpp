/*
 * Finds the words for nations, titles and kinds of fleet in small tables, and falls back on the
 * bare id or name where a table has no entry.
 */
#include "map/fleets/fleet_names.h"

#include "model/captain.h"

namespace Korvane::FleetLabels {
namespace {

// Looked up by exact id. Pirates are listed like a nation, so they can be named the same way.
constexpr std::pair<std::string_view, std::string_view> NationNames[] = {
    {"portuguese", "Portugal"}, {"spanish", "Spain"},     {"english", "England"},
    {"french", "France"},       {"italian", "Italy"},     {"ottoman", "Ottomans"},
    {"swedish", "Sweden"},      {"dutch", "Netherlands"}, {"arab", "Arabia"},
    {"indian", "India"},        {"chinese", "China"},     {"southeast_asian", "SE Asia"},
    {"japanese", "Japan"},      {"pirate", "Pirates"},
};

constexpr std::pair<Title, std::string_view> TitlePrefixes[] = {
    {Title::Baron, "Baron"},          {Title::Duke, "Duke"},          {Title::Viceroy, "Viceroy"},
    {Title::ExBaron, "Baron (ret.)"}, {Title::ExDuke, "Duke (ret.)"},
};

}  // namespace

std::string NationName(std::string_view culture) {
    for (const auto& [id, name] : NationNames) {
        if (id == culture) return std::string(name);
    }
    return std::string(culture);
}

// A title without a prefix in the table leaves the name alone, with no space before it.
std::string TitleName(const Captain& captain) {
    for (const auto& [title, prefix] : TitlePrefixes) {
        if (title == captain.title) return std::string(prefix) + " " + captain.name;
    }
    return captain.name;
}

std::string FleetType(const Captain& captain) {
    // The order matters: a pirate is "Raiders" even if he is also marked as navy, and the test for
    // a caravan is reached only when neither mark is set.
    if (captain.isPirate) return "Raiders";
    if (captain.isNavy) return "Navy";
    return captain.IsCaravan() ? "Caravan" : "Merchants";
}

}  // namespace Korvane::FleetLabels
