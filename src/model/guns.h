// A class's gun ports and the ways in which a shipyard fills them.
//
// Wherever a percentage of guns is passed, a value from `EncodeSectorGuns` may stand for it.
#pragma once

#include "model/fwd.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct GunLayout {
    int side = 0;  // to a broadside
    int bow = 0;
    int stern = 0;

    int Total() const { return bow + 2 * side + stern; }
    bool operator==(const GunLayout&) const = default;
};

struct GunPreset : GunLayout {
    std::string name;
    int pct = 0;
};

int PortsOf(std::string_view cls);
// A hull can be made to carry a few guns more than it has ports for.
int MaxGunsOf(std::string_view cls);
int SideCapOf(std::string_view cls);
int BowCapOf(std::string_view cls);
int SternCapOf(std::string_view cls);

int GunsPctOf(const Ship& ship);
int GunsFromPct(std::string_view cls, int pct);
// Guns beyond the ports. Unlike the others, it does not arm a ship that has no loadout yet.
int OverGuns(const Ship& ship);

// From unarmed to overloaded; no two are the same layout.
std::vector<GunPreset> GunPresetsOf(std::string_view cls);
int EncodeSectorGuns(int side, int bow, int stern);
// An encoded layout cut to the hull's caps, or the preset nearest to a percentage.
std::optional<GunLayout> DecodeSectorGuns(std::string_view cls, int pct);

// The heaviest gun mounted; empty for an unarmed ship.
std::string MainCaliber(const Ship& ship);
// What a yard fits when no calibre is asked for; empty for an unknown class.
std::string DefaultCaliber(std::string_view cls);

}  // namespace Korvane
