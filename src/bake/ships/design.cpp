/*
 * Turns the JSON list of ships into checked Design records. ReadDesigns takes the entries in
 * order, starts each from the defaults or from a copy of an earlier design, reads the entry's own
 * fields over that, and checks the result before a later entry can copy it. The macros tie each
 * record's fields to JSON keys, so a new field must be listed there to be read.
 */
#include "bake/ships/design.h"

#include "core/json.h"

#include <algorithm>

namespace Korvane::Shipwright {

// An unknown name reads as the first pair of its list, so a misspelt rig becomes square without an
// error.
NLOHMANN_JSON_SERIALIZE_ENUM(Rig, {{Rig::Square, "square"},
                                   {Rig::Lateen, "lateen"},
                                   {Rig::Gaff, "gaff"}})
NLOHMANN_JSON_SERIALIZE_ENUM(Beak,
                             {{Beak::None, "none"}, {Beak::Head, "head"}, {Beak::Spur, "spur"}})
JSON_RECORD(Castle, name, from, to, level)
JSON_RECORD(Mast, name, station, height, rig, sails, span, lower, rake)
JSON_RECORD(Battery, count, level, from, to, mount)
JSON_RECORD(Design, model, length, beam, draught, freeboard, sheerFore, sheerAft, tumblehome,
            bowFullness, sternFullness, transom, stemRake, sternRake, bowOverhang, rail, castles,
            galleries, lanterns, awning, wheel, beak, beakLength, masts, bowsprit, spritsail, jib,
            oars, oarLength, batteries, bowGuns, sternGuns)

namespace {

Design StartingPoint(const Json& entry, const std::vector<Design>& earlier) {
    std::string like;
    ReadField(entry, "like", like);
    if (like.empty()) return {};
    // Only designs already read are searched, so an entry must come after the one it is like.
    const auto found = std::ranges::find(earlier, like, &Design::model);
    if (found == earlier.end()) throw ParseError("No earlier design is named " + like);
    return *found;
}

void Check(const Design& design) {
    const auto hasSails = [](const Mast& mast) { return mast.sails >= 1 && mast.sails <= 3; };
    if (std::min({design.length, design.beam, design.draught, design.freeboard}) <= 0 ||
        design.masts.empty() || !std::ranges::all_of(design.masts, hasSails)) {
        throw ParseError(design.model + " needs a size, and masts of one to three sails");
    }
}

}  // namespace

std::vector<Design> ReadDesigns(std::string_view json) {
    std::vector<Design> designs;
    for (const Json& entry : ParseJson(json)) {
        Design design = StartingPoint(entry, designs);
        from_json(entry, design);
        // Runs on the merged design, so inherited sizes and masts count.
        Check(design);
        designs.push_back(std::move(design));
    }
    return designs;
}

}  // namespace Korvane::Shipwright
