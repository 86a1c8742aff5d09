/*
 * Settles which goods each port lists and answers questions about the result. BuildAllAssort takes
 * each port's offers from the hand-picked table or else from the rules, and PutOnSale enters them
 * in the market tables. The queries read those tables, the port's level and the switches in the
 * header, so they have meaning only once the tables are built.
 */
#include "simulation/core/assortment.h"

#include "core/text.h"
#include "simulation/core/assortment_rules.h"
#include "simulation/core/assortment_table.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

namespace {

std::vector<Offer> TableAssort(const AssortTableData::Row& row) {
    std::vector<Offer> offers;
    int level = 0;
    // A string's place in the row is its level, counted from 1. Ids that the catalogue does not
    // know are passed over.
    for (const std::string_view ids : row.goodsByLevel) {
        ++level;
        for (const auto& id : Split(ids, ' ')) {
            if (const GoodDef* good = Eco::Good(id)) {
                offers.push_back({good, level});
            }
        }
    }
    return offers;
}

std::vector<Offer> OffersOf(MarketTables& tables, const PortData& port, SellerCounts& counts) {
    const auto rows = AssortTableData::Rows();
    const auto row = std::ranges::find(rows, port.id, &AssortTableData::Row::port);
    if (UseAssortTable && row != rows.end()) {
        return TableAssort(*row);
    }
    return LevelAssort ? BuildAssortmentLv(tables, port, counts) : BuildAssortment(tables, port);
}

}  // namespace

// The order of the ports matters: the counts grow as ports are stocked, and the rules by level
// prefer goods with few sellers so far. Banned offers are not counted.
void BuildAllAssort(MarketTables& tables, const std::vector<PortData>& ports) {
    SellerCounts counts;
    for (const PortData& port : ports) {
        for (const Offer& offer : OffersOf(tables, port, counts)) {
            if (PutOnSale(tables, port, offer)) {
                ++counts.sellCnt[*offer.good];
                ++counts.regCnt[port.region][*offer.good];
            }
        }
    }
    if (LevelAssort && PlainOnlyMakers) {
        FillResellers(tables, ports);
    }
}

const std::vector<const GoodDef*>& Assortment(const WorldSim& sim, const PortData& port) {
    return sim.tables->Of(port).assort;
}

bool Sells(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    return IsMarketGood(&good) && sim.tables->Of(port, good).sells;
}

bool IsOpen(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    if (!LevelAssort) {
        return true;
    }
    // Level 0 stands for a good that was not offered, and no port level opens it.
    const int level = IsMarketGood(&good) ? sim.tables->Of(port, good).unlockLv : 0;
    return level > 0 && PortLevel(sim, port) >= level;
}

bool IsMaker(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    const Listing& listing = sim.tables->Of(port, good);
    if (!SellsMaker) {
        return listing.makes;
    }
    // While the table is in use, a port that makes a good but does not sell it is no source under
    // this switch.
    return listing.sells || (listing.makes && !UseAssortTable);
}

}  // namespace Korvane
