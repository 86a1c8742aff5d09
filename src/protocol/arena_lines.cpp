/*
 * Converts the arena's error line and its debrief between wire text and structs. The error code is
 * simply the rest of its line, while the debrief is JSON, read by small helpers that put 0, an
 * empty text or an empty object where a key is missing or of another kind. ReadDebrief and
 * DebriefJson mirror each other, so a key changed in one must be changed in the other.
 */
#include "protocol/arena_lines.h"

#include "core/json.h"
#include "core/maths.h"

namespace Korvane::Wire {
namespace {

// A missing key, or one of another kind, reads as 0 or empty.
double Number(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : 0;
}

std::string Text(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

const Json& Object(const Json& object, const char* key) {
    // The fallback is static because the function returns a reference, which would dangle if it
    // named a local object. For the same reason a found object is valid only as long as its
    // parent.
    static const Json none = Json::object();
    const auto found = object.find(key);
    return found != object.end() && found->is_object() ? *found : none;
}

DebriefDamage ReadDamage(const Json& object) {
    return {Number(object, "hull"), Number(object, "rig"), Number(object, "crew")};
}

Json DamageJson(const DebriefDamage& damage) {
    return {{"hull", damage.hull}, {"rig", damage.rig}, {"crew", damage.crew}};
}

ArenaDebrief ReadDebrief(const Json& object) {
    // Flags travel as the numbers 1 and 0, and 0.5 divides them. A JSON true is not a number, so
    // Number gives 0 and the flag reads as false.
    ArenaDebrief debrief{.accomplished = Number(object, "accomplished") > 0.5,
                         .name = Text(object, "name"),
                         .durationS = Number(object, "duration"),
                         .objective = Text(object, "objText"),
                         .outcome = Text(object, "objResult"),
                         .turns = RoundToInt(Number(object, "turns")),
                         .enemyFled = Number(object, "enemyFled") > 0.5,
                         .dealt = ReadDamage(Object(object, "dealt")),
                         .taken = ReadDamage(Object(object, "taken"))};
    const auto sides = object.find("sides");
    if (sides == object.end() || !sides->is_array()) return debrief;
    // The shorter of the two lists sets the end: a third side on the wire is ignored, and with
    // only one sent the enemy's stays none.
    for (size_t i = 0; i < debrief.sides.size() && i < sides->size(); ++i) {
        const Json& side = (*sides)[i];
        // Skipping leaves this side none but still moves on, so the next entry keeps its own
        // place.
        if (!side.is_object()) continue;
        debrief.sides[i] =
            DebriefSide{Number(side, "start"), Number(side, "alive"), Number(side, "sunk"),
                        Number(side, "disabled"), Number(side, "escaped")};
    }
    return debrief;
}

Json DebriefJson(const ArenaDebrief& debrief) {
    Json sides = Json::array();
    for (const std::optional<DebriefSide>& side : debrief.sides) {
        if (!side) {
            // The null holds the place of a missing side. If only the enemy's is known, the list
            // is null and then an object, and reads back into the second place. Without it, the
            // enemy's numbers would be read as the player's.
            sides.push_back(nullptr);
            continue;
        }
        sides.push_back({{"start", side->start},
                         {"alive", side->alive},
                         {"sunk", side->sunk},
                         {"disabled", side->disabled},
                         {"escaped", side->escaped}});
    }
    return {{"accomplished", debrief.accomplished ? 1 : 0},
            {"name", debrief.name},
            {"duration", debrief.durationS},
            {"objText", debrief.objective},
            {"objResult", debrief.outcome},
            {"turns", debrief.turns},
            {"enemyFled", debrief.enemyFled ? 1 : 0},
            {"sides", std::move(sides)},
            {"dealt", DamageJson(debrief.dealt)},
            {"taken", DamageJson(debrief.taken)}};
}

}  // namespace

std::optional<ArenaError> ArenaError::Read(const Fields& line) {
    return ArenaError{std::string(line.Span(1))};
}

std::string ArenaError::Write() const {
    return Line(Key, code);
}

ArenaResult ArenaResult::Parse(std::string_view text) {
    const Json json = ParseJson(text);
    // Valid JSON that is not an object, such as null, gives a result without a debrief. Text that
    // does not parse throws instead, and Read turns that into no result at all.
    if (!json.is_object()) return ArenaResult{};
    return ArenaResult{ReadDebrief(json)};
}

std::optional<ArenaResult> ArenaResult::Read(const Fields& line) {
    try {
        return Parse(line.Span(1));
    } catch (const ParseError&) {
        return std::nullopt;
    }
}

// A result without a debrief is written as null, which Parse reads back as the same.
std::string ArenaResult::Write() const {
    // The JSON of a text may hold bars, which the reader takes with the rest of the line.
    return std::string(Key) + '|' + (debrief ? JsonText(DebriefJson(*debrief)) : "null");
}

}  // namespace Korvane::Wire
