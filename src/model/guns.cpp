/*
 * Works out how many guns a hull may carry and in which sectors, starting from the ports in its
 * `ShipSpec`. The full and overloaded layouts are the base: the caps, the presets and the decoding
 * of a chosen layout all derive from them. An unknown class counts as a hull without ports.
 */
#include "model/guns.h"

#include "core/maths.h"
#include "model/ship.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr int OverloadGuns = 2;
constexpr int FirstEncodedLayout = 1000;

GunLayout FullLayout(std::string_view cls) {
    const ShipSpec* hull = Tables::Ship(cls);
    return hull ? GunLayout{hull->side, hull->bow, hull->stern} : GunLayout{};
}

// One more gun a side, or on a hull without a broadside two more at the bow.
GunLayout OverloadLayout(std::string_view cls) {
    GunLayout layout = FullLayout(cls);
    if (layout.side > 0) {
        // `side` counts one broadside and `Total` doubles it, so one here adds two guns: 10 a side
        // become 11, and 20 guns become 22.
        layout.side += OverloadGuns / 2;
    } else if (layout.bow > 0) {
        layout.bow += OverloadGuns;
    }
    return layout;
}

// At least one gun wherever there is a port.
int ShareOf(int ports, float share) {
    return ports > 0 ? std::max(1, RoundToInt(share * ports)) : 0;
}

// Arms a single sector, the broadsides if there are any. With 10 ports a side, 2 at the bow and 2
// astern, it mounts 3 a side: 6 guns of 24, a quarter.
GunLayout LightLayout(const GunLayout& full) {
    if (full.side > 0) return {.side = ShareOf(full.side, 0.3f)};
    if (full.bow > 0) return {.bow = ShareOf(full.bow, 0.35f)};
    return {.stern = ShareOf(full.stern, 0.35f)};
}

}  // namespace

int PortsOf(std::string_view cls) {
    return FullLayout(cls).Total();
}

int MaxGunsOf(std::string_view cls) {
    return PortsOf(cls) + OverloadGuns;
}

int SideCapOf(std::string_view cls) {
    return OverloadLayout(cls).side;
}

int BowCapOf(std::string_view cls) {
    return OverloadLayout(cls).bow;
}

int SternCapOf(std::string_view cls) {
    return OverloadLayout(cls).stern;
}

int GunsPctOf(const Ship& ship) {
    const int ports = PortsOf(ship.cls);
    return ports > 0 ? RoundToInt(ship.Arm().GunCount() * 100.0f / ports) : 0;
}

int GunsFromPct(std::string_view cls, int pct) {
    const float guns = static_cast<float>(pct) * PortsOf(cls) / 100;
    return std::clamp(RoundToInt(guns), 0, MaxGunsOf(cls));
}

int OverGuns(const Ship& ship) {
    return ship.arm ? std::max(0, ship.arm->GunCount() - PortsOf(ship.cls)) : 0;
}

std::vector<GunPreset> GunPresetsOf(std::string_view cls) {
    std::vector<GunPreset> presets;
    const auto add = [&](const char* name, int pct, const GunLayout& layout) {
        // Compares guns only, not names, so the later preset replaces an equal earlier one. A hull
        // with one port a side and no others keeps just unarmed, full and overload.
        std::erase_if(presets, [&](const GunLayout& earlier) { return earlier == layout; });
        presets.push_back({layout, name, pct});
    };

    add("Unarmed (0)", 0, {});
    const GunLayout full = FullLayout(cls);
    // Without this, the empty layouts that follow would replace "Unarmed" in turn and leave only
    // "Full".
    if (full.Total() == 0) return presets;
    add("Light (1/4)", 30, LightLayout(full));
    add("Standard (2/3)", 67,
        {ShareOf(full.side, 0.67f), ShareOf(full.bow, 0.5f), ShareOf(full.stern, 0.5f)});
    add("Heavy (3/4)", 80, {ShareOf(full.side, 0.8f), full.bow, ShareOf(full.stern, 0.75f)});
    add("Full (100%)", 100, full);
    if (const GunLayout most = OverloadLayout(cls); most != full) add("Overload (+2)", 115, most);
    return presets;
}

// Packs decimal digits: 12 a side, 2 at the bow and 3 astern give 1000 + 1200 + 20 + 3 = 2223. The
// clamps keep one sector from spilling into another.
int EncodeSectorGuns(int side, int bow, int stern) {
    return FirstEncodedLayout + 100 * std::clamp(side, 0, 99) + 10 * std::clamp(bow, 0, 9) +
           std::clamp(stern, 0, 9);
}

std::optional<GunLayout> DecodeSectorGuns(std::string_view cls, int pct) {
    if (!Tables::Ship(cls)) return std::nullopt;
    if (pct >= FirstEncodedLayout) {
        const int digits = pct - FirstEncodedLayout;
        const GunLayout most = OverloadLayout(cls);
        return GunLayout{std::min(digits / 100, most.side), std::min(digits / 10 % 10, most.bow),
                         std::min(digits % 10, most.stern)};
    }
    const int wanted = std::max(0, pct);
    const std::vector<GunPreset> presets = GunPresetsOf(cls);
    // The list always holds at least "Unarmed", so there is a result to dereference. On a tie the
    // earlier, lighter preset wins: 90 gives "Heavy" when both 80 and 100 are there.
    return *std::ranges::min_element(
        presets, {}, [&](const GunPreset& preset) { return std::abs(preset.pct - wanted); });
}

std::string MainCaliber(const Ship& ship) {
    const Loadout& arm = ship.Arm();
    std::string heaviest;
    for (const Sector sector : Sectors) {
        const std::string& gun = arm.gunId[sector];
        if (arm.count[sector] < 1 || gun.empty()) continue;
        // Being strict, the comparison keeps the earlier sector's gun when tiers are equal.
        if (heaviest.empty() || Tables::GunTier(gun) > Tables::GunTier(heaviest)) heaviest = gun;
    }
    return heaviest;
}

std::string DefaultCaliber(std::string_view cls) {
    const ShipSpec* hull = Tables::Ship(cls);
    return hull ? Tables::GunOfTier(Tables::GunTier(hull->maxGun) - 1).id : "";
}

}  // namespace Korvane
