// What the parts of a ship model are made of, and what their names say. See docs/ships.md.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Korvane {

enum class PartRole { DarkHull, Hull, Deck, Trim, Mast, Sail, Flag };
inline constexpr int PartRoleCount = 7;
inline constexpr std::array<std::string_view, PartRoleCount> PartRoleNames = {
    "hull_lo", "hull", "deck", "trim", "mast", "sail", "flag"};

constexpr std::string_view NameOf(PartRole role) {
    return PartRoleNames[static_cast<int>(role)];
}

// The role that a material is named after, else the one with which the node's name ends.
std::optional<PartRole> RoleOfPart(std::string_view material, std::string_view node);

bool ContainsAny(std::string_view name, std::initializer_list<std::string_view> words);
bool IsHullPart(std::string_view node);
bool IsUnderwaterPart(std::string_view node);
bool IsFigurehead(std::string_view node);
// The helm's wheel turns, and so is drawn as a part of its own.
bool IsHelmWheel(std::string_view node);
bool IsRope(std::string_view node);

}  // namespace Korvane
