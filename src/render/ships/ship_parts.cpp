/*
 * Reads the parts description of a ship's model and keeps the result for each model name, so that
 * callers can hold on to the pointer.
 */
#include "render/ships/ship_parts.h"

#include "core/json.h"
#include "core/log.h"
#include "engine/assets/resources.h"

#include <functional>
#include <map>

namespace Korvane {

JSON_RECORD(SailJ, name, kind, amp, mx, my, rise, delay_set, delay_furl, trim, fill, set, foot_a,
            foot_b)
JSON_RECORD(PortJ, id, side, mount, pos, width, height, yaw_fwd_deg)
JSON_RECORD(ShipParts, sails, gunports)

namespace {

std::optional<ShipParts> Read(std::string_view model) {
    const std::string path = Format("Ships/ShipParts_{0}", model);
    const auto text = Resources::Read(path, Resources::Need::Optional);
    if (!text) return std::nullopt;
    try {
        return ShipParts::Parse(*text);
    } catch (const ParseError& error) {
        Log::Warn("[Ships] {0}: {1}", path, error.what());
        return std::nullopt;
    }
}

}  // namespace

// The record lists only sails and gunports, so the end guns come from a second pass over the same
// text by the battle's own reader.
ShipParts ShipParts::Parse(std::string_view text) {
    ShipParts parts = FromJson<ShipParts>(text);
    parts.endguns = Battle::ReadShipGeoData(text).endguns;
    return parts;
}

// An empty result is kept as well, so a damaged file is read and logged only once. std::less<>
// lets the search use the view without building a string.
const ShipParts* ShipParts::Of(std::string_view model) {
    static std::map<std::string, std::optional<ShipParts>, std::less<>> partsCache;
    auto found = partsCache.find(model);
    if (found == partsCache.end()) found = partsCache.emplace(model, Read(model)).first;
    return found->second ? &*found->second : nullptr;
}

}  // namespace Korvane
