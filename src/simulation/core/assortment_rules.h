// The rules that stock the counter of a port which the assortment table does not name.
#pragma once

#include "simulation/core/per_good.h"

#include <map>
#include <string>
#include <vector>

namespace Korvane {

class MarketTables;
struct PortData;

struct Offer {
    const GoodDef* good = nullptr;
    int level = 0;  // at which it opens; 0 when levels are off
};

// How many ports sell each good so far. Later ports prefer what few of their neighbours sell.
struct SellerCounts {
    PerGood<int> sellCnt;
    std::map<std::string, PerGood<int>> regCnt;  // by region
};

// Adds the offer to the port's counter and says so, unless the port's culture bans the good.
bool PutOnSale(MarketTables& tables, const PortData& port, const Offer& offer);

// The regional common goods that are typical of a port in the starting waters.
std::vector<const GoodDef*> SigCommons(const PortData& port);

// An assortment whose goods open level by level.
std::vector<Offer> BuildAssortmentLv(MarketTables& tables, const PortData& port,
                                     SellerCounts& counts);

// A smaller assortment without levels.
std::vector<Offer> BuildAssortment(MarketTables& tables, const PortData& port);

// Tops up short assortments with plain goods from far away.
void FillResellers(MarketTables& tables, const std::vector<PortData>& ports);

}  // namespace Korvane
