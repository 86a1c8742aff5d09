/*
 * Holds the table of city templates, one per culture, and finds or checks them. `For` looks a
 * culture up by its exact name and falls back to the table's last entry. `Validate` compares both
 * building orders of a template with the places they must hold. The table is constant, so the
 * references and spans given out stay valid throughout.
 */
#include "render/harbour/city_template.h"

#include "core/format.h"
#include "render/harbour/port_buildings.h"

#include <algorithm>

namespace Korvane {
namespace {

using enum PortElem;

// The places that `baseOrder` must hold. Their order here decides only which fault is reported
// first.
constexpr CityTemplate::Order BasePlaces{Market, Pier, Tavern, Shop, Yard};
constexpr CityTemplate::Order OptionalPlaces{Bank, Guild, Palace, Mansion, Estate};

// The last serves every other culture.
// clang-format off
constexpr CityTemplate Templates[] = {
    {"portuguese", "whitewash_tile", {0.93f, 0.90f, 0.82f}, {0.75f, 0.35f, 0.20f},
     {Yard, Shop, Market, Tavern, Pier}, {Mansion, Guild, Palace, Bank, Estate}},
    {"spanish", "adobe_tile", {0.92f, 0.85f, 0.70f}, {0.72f, 0.33f, 0.20f},
     {Pier, Tavern, Market, Shop, Yard}, {Estate, Bank, Palace, Guild, Mansion}},
    {"italian", "stone_terracotta", {0.90f, 0.80f, 0.62f}, {0.78f, 0.38f, 0.22f},
     {Shop, Market, Tavern, Yard, Pier}, {Guild, Bank, Palace, Mansion, Estate}},
    {"french", "stone_slate", {0.86f, 0.84f, 0.78f}, {0.35f, 0.40f, 0.50f},
     {Tavern, Market, Shop, Pier, Yard}, {Bank, Mansion, Palace, Guild, Estate}},
    {"english", "brick_slate", {0.70f, 0.40f, 0.32f}, {0.30f, 0.32f, 0.38f},
     {Yard, Pier, Market, Tavern, Shop}, {Guild, Estate, Palace, Bank, Mansion}},
    {"dutch", "brick_gable", {0.72f, 0.42f, 0.33f}, {0.40f, 0.28f, 0.25f},
     {Pier, Yard, Market, Shop, Tavern}, {Bank, Guild, Palace, Estate, Mansion}},
    {"swedish", "timber_red", {0.62f, 0.25f, 0.20f}, {0.25f, 0.25f, 0.28f},
     {Yard, Tavern, Market, Pier, Shop}, {Guild, Mansion, Palace, Bank, Estate}},
    {"ottoman", "stone_dome", {0.90f, 0.84f, 0.70f}, {0.45f, 0.55f, 0.60f},
     {Pier, Shop, Market, Tavern, Yard}, {Bank, Guild, Palace, Mansion, Estate}},
    {"arab", "mudbrick_flat", {0.88f, 0.78f, 0.58f}, {0.80f, 0.70f, 0.50f},
     {Yard, Tavern, Market, Shop, Pier}, {Guild, Bank, Palace, Estate, Mansion}},
    {"indian", "stone_carved", {0.85f, 0.70f, 0.50f}, {0.70f, 0.50f, 0.30f},
     {Pier, Market, Shop, Tavern, Yard}, {Guild, Mansion, Palace, Bank, Estate}},
    {"southeast_asian", "stilt_thatch", {0.60f, 0.45f, 0.30f}, {0.70f, 0.60f, 0.35f},
     {Yard, Pier, Tavern, Market, Shop}, {Estate, Guild, Palace, Bank, Mansion}},
    {"japanese", "wood_tile", {0.55f, 0.40f, 0.30f}, {0.30f, 0.30f, 0.34f},
     {Pier, Tavern, Market, Yard, Shop}, {Guild, Bank, Palace, Mansion, Estate}},
    {"default", "generic", {0.85f, 0.80f, 0.70f}, {0.60f, 0.35f, 0.25f},
     {Yard, Shop, Market, Tavern, Pier}, {Bank, Guild, Palace, Mansion, Estate}},
};
// clang-format on

std::optional<std::string> FaultOf(const CityTemplate::Order& order,
                                   const CityTemplate::Order& needed) {
    // With five slots and five different places needed, finding each place once also proves that
    // no other place has slipped in. An order with Market twice and no Pier stops at Market with a
    // count of 2, so the missing Pier goes unmentioned.
    for (const PortElem place : needed) {
        const auto times = std::ranges::count(order, place);
        if (times != 1) return Format("{0} x{1}", ElemWord(place), times);
    }
    return std::nullopt;
}

}  // namespace

std::span<const CityTemplate> CityTemplate::All() {
    return Templates;
}

const CityTemplate& CityTemplate::For(std::string_view culture) {
    const auto found = std::ranges::find(All(), culture, &CityTemplate::culture);
    // The default entry must stay last in the table. Its own name finds it as well.
    return found == All().end() ? All().back() : *found;
}

std::optional<std::string> CityTemplate::Validate() const {
    // The base order is checked first and a fault there ends the check, so one call reports one
    // fault.
    if (const auto fault = FaultOf(baseOrder, BasePlaces))
        return Format("{0} base: {1}", culture, *fault);
    if (const auto fault = FaultOf(optOrder, OptionalPlaces))
        return Format("{0} optional: {1}", culture, *fault);
    return std::nullopt;
}

}  // namespace Korvane
