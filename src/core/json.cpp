#include "core/json.h"

namespace Korvane {
namespace {

// Copying and printing a value recurse, so its depth must be bounded.
constexpr int MaxDepth = 100;

void CheckDepth(const Json& json, int depth) {
    if (!json.is_structured()) return;
    if (depth >= MaxDepth) throw ParseError("The JSON is nested too deeply");
    for (const Json& child : json)
        CheckDepth(child, depth + 1);
}

}  // namespace

Json ParseJson(std::string_view text) {
    try {
        Json json = Json::parse(text);
        CheckDepth(json, 0);
        return json;
    } catch (const Json::exception& error) {
        throw ParseError(error.what());
    }
}

std::string JsonText(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Korvane
