/*
 * Sorts the parts of a ship by name: RoleOfPart matches them to PartRoleNames, and the other tests
 * look for words in a node's name.
 */
#include "render/ships/part_role.h"

#include "core/text.h"

#include <algorithm>

namespace Korvane {

std::optional<PartRole> RoleOfPart(std::string_view material, std::string_view node) {
    auto found = std::ranges::find(PartRoleNames, material);
    if (found == PartRoleNames.end()) {
        found = std::ranges::find_if(PartRoleNames, [node](std::string_view role) {
            // The underscore is required: "main_sail" gives a sail, "mainsail" nothing.
            return node.ends_with(std::string("_").append(role));
        });
    }
    if (found == PartRoleNames.end()) return std::nullopt;
    // PartRoleNames must keep the order of PartRole, as the index becomes the role.
    return static_cast<PartRole>(found - PartRoleNames.begin());
}

bool ContainsAny(std::string_view name, std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [name](auto word) { return Contains(name, word); });
}

// Case matters here, unlike in IsFigurehead. A cabin counts only if its name also has quarterdeck
// or poop.
bool IsHullPart(std::string_view node) {
    return Contains(node, "hull") &&
           !ContainsAny(node, {"anchor", "rudder", "boat", "window", "door", "beak", "bulwark"}) &&
           (!Contains(node, "cabin") || ContainsAny(node, {"quarterdeck", "poop"}));
}

bool IsUnderwaterPart(std::string_view node) {
    return Contains(node, "hull_lower");
}

bool IsFigurehead(std::string_view node) {
    return Contains(ToLower(node), "figurehead");
}

bool IsHelmWheel(std::string_view node) {
    return Contains(ToLower(node), "helm_wheel");
}

bool IsRope(std::string_view node) {
    // A "forestay" is a rope by its ending, a "staysail" is not.
    return ContainsAny(node, {"shrouds", "backstays"}) || node.ends_with("stay");
}

}  // namespace Korvane
