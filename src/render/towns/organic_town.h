// The organic plan of a town: a waterfront with its quay, pier and warehouses, or a walled town
// with a gate and a harbour on the shore; a market square with its civic buildings, arcades and
// fountain; curved streets fitted to the shore, houses grown along them and filled in round the
// square; the palace, castle, convent, villas, mills and walls of its rank; its place of worship,
// trees and lamps.
#pragma once

#include "render/towns/town_kit.h"

#include <string>

namespace Korvane::Towns {

struct Site;

enum class Sig {
    None,
    Lisbon,
    Seville,
    London,
    Amsterdam,
    Antwerp,
    Venice,
    Genoa,
    Istanbul,
    Alexandria,
    Goa,
    Calicut,
    Malacca,
    Japan
};
Sig SigOf(std::string_view id);

struct Culture {
    std::string name;
    bool muslim = false, indian = false, sea = false, jp = false, euro = true;
};

struct Streets {
    Color quay, main, side, plaza;
};

// Fills the facts of the town drawn into the kit, and says what was built.
std::string BuildOrganic(Sk& k, const Site& site, const Culture& culture, const Streets& colours,
                         Facts& facts);

}  // namespace Korvane::Towns
