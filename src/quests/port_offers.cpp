// The offers of taverns, banks and guilds.
#include "core/format.h"
#include "model/goods.h"
#include "quests/board_maker.h"
#include "quests/jobs.h"
#include "simulation/core/assortment.h"
#include "simulation/core/distance.h"
#include "simulation/core/shipyard_stock.h"

#include <set>

namespace Korvane::Quests {
namespace {

constexpr int OffersPerBoard = 3;
constexpr int DeliveryLot = 10;
constexpr int DrawsForAGood = 12;
constexpr int FarthestHuntBand = 4;
constexpr float BankPayMul = 1.5f;

struct Errand {
    std::string_view title;
    std::string_view opening;
};
// By job kind.
constexpr Errand TavKind[] = {{"Urgent crate", "A merchant needs a small crate in "},
                              {"Sealed letter", "A sealed letter must reach "},
                              {"Passengers", "A family asks for passage to "}};

// In calendar days.
float EstDays(const PortData& from, const PortData& to) {
    // The straight distance is stretched by the detour before it becomes days, and a very short
    // trip still counts as one day, so that the pay worked out from it does not shrink to nothing.
    constexpr float Detour = 1.3f;
    constexpr float UnitsPerGameDay = 4080;
    return Max(DockDist(from, to) * Detour / UnitsPerGameDay * GameClock::CalendarMul, 1);
}

QJob ErrandJob(BoardMaker& maker, int number, const PortData& destination) {
    // Crate, Letter and Passengers are 0, 1 and 2, so one draw serves both as the job's kind and
    // as the index into TavKind. The table must keep that order.
    const int kind = maker.random.Next(Count(TavKind));
    const int goldPerDay = maker.random.Next(40, 61);
    // The number keeps the ids apart when two errands draw the same destination.
    QJob job = maker.NewOffer(Format("t{0}{1}{2}", maker.here.id, number, destination.id), kind);
    job.to = destination.id;
    job.region = maker.here.region;
    job.days = EstDays(maker.here, destination);
    // A trip of 4.5 days at 50 gold a day pays 225.
    job.gold = RoundToInt(job.days * static_cast<float>(goldPerDay));
    job.standing = 1;
    job.title = Format("{0} for {1}", TavKind[kind].title, destination.name);
    job.text =
        Format("{0}{1}. It takes no room in the hold.", TavKind[kind].opening, destination.name);
    return job;
}

// Null for a good that is sold here, or in no open port.
const PortData* NearestSeller(const BoardMaker& maker, const GoodDef& good) {
    // The first seller in the list decides, and the search ends there even if it is this port. The
    // answer is the nearest seller only as long as openPorts runs by distance.
    for (const PortData* port : maker.openPorts) {
        if (Sells(maker.sim, *port, good)) return port == &maker.here ? nullptr : port;
    }
    return nullptr;
}

QJob DeliveryJob(const BoardMaker& maker, const GoodDef& good, int qty, const PortData& seller) {
    const bool forBank = maker.board == QBoard::Bank;
    // The id needs no running number, because AddDelivery refuses a good that the board already
    // asks for.
    QJob job = maker.NewOffer((forBank ? "bt" : "gt") + maker.here.id + good.id, Kind::Delivery);
    job.good = good.id;
    job.qty = qty;
    job.to = maker.here.id;
    job.region = maker.here.region;
    job.hint = seller.region;
    job.title = Format("Buy and deliver {0} {1}", qty, good.name);
    if (forBank) {
        // Ten units of a good priced at 20 bring 10 * 20 * 1.5 = 300 gold.
        job.gold = RoundToInt(good.price * static_cast<float>(qty) * BankPayMul);
        job.text = Format(
            "Bring {0} {1} (sold in {2}). The whole reward, {3} gold, goes to your debt: interest "
            "first, then the principal.",
            qty, good.name, seller.region, job.gold);
    } else {
        // No gold is set here, since the text promises a price fixed at the hand-in. The halving
        // is in whole numbers: 15 units give 7 + 5 = 12 fame.
        job.fame = qty / 2 + 5;
        job.text = Format(
            "The guild buys {0} {1} at the market price of the port where you hand it in, plus "
            "10%. Hint: it is sold in {2}.",
            qty, good.name, seller.region);
    }
    return job;
}

// Says whether it found a good to ask for.
bool AddDelivery(BoardMaker& maker, Board& board, int baseQty) {
    // A draw is wasted on a good that has no suitable seller or is already on the board, so the
    // tries are limited to keep the loop from running on.
    for (int draw = 0; draw < DrawsForAGood; ++draw) {
        const GoodDef& good = maker.random.Pick(Eco::Goods());
        const PortData* seller = NearestSeller(maker, good);
        if (!seller || std::ranges::count(board.offers, good.id, &QJob::good) > 0) continue;
        // A base of 10 gives 10, 15 or 20.
        const int qty = maker.random.Next(3) * 5 + baseQty;
        board.offers.push_back(DeliveryJob(maker, good, qty, *seller));
        return true;
    }
    return false;
}

void AddDeliveries(BoardMaker& maker, Board& board, int baseQty) {
    for (int offer = 0; offer < OffersPerBoard; ++offer) {
        // One failed search ends the filling, and the board keeps the offers it has.
        if (!AddDelivery(maker, board, baseQty)) return;
    }
}

QJob PirateJob(BoardMaker& maker, int band) {
    const bool forBank = maker.board == QBoard::Bank;
    const PortData& target = band < 1 ? maker.here : maker.FarPort(band);
    QJob job = maker.NewOffer(
        Format("{0}{1}{2}{3}", forBank ? "bp" : "gp", maker.here.id, band, target.id),
        Kind::PirateHunt);
    // Band 0 asks for 2 or 3 ships, band 4 for 6 or 7.
    job.qty = band + maker.random.Next(2) + 2;
    job.to = target.id;
    job.region = target.region;
    // Three ships in band 1 pay 3 * 3 * 250 / 2 = 1125. Multiplying before the division keeps the
    // result exact.
    job.gold = job.qty * (band + 2) * 250 / 2;
    job.title = Format("Sink {0} pirate ships in {1}", job.qty, job.region);
    job.text = Format(
        "Pirates prey on the lanes of {0}. Sink {1} of their ships; the count is kept by the guild "
        "clerk.",
        job.region, job.qty);
    if (forBank) {
        job.gold = RoundToInt(static_cast<float>(job.gold) * BankPayMul);
        job.text += " The whole reward goes to your debt: interest first, then the principal.";
    } else {
        job.fame = 8 * job.qty * (band + 1);
    }
    return job;
}

}  // namespace

// Errands stay within the region and go to open ports other than the first in openPorts, which is
// skipped, so that list must not be empty. With no such neighbour the board is left without offers
// or a code.
void GenTavern(BoardMaker& maker, Board& board) {
    // In the order of the registry, which the draws below index.
    const std::set<const PortData*> open(maker.openPorts.begin() + 1, maker.openPorts.end());
    const PortList neighbours = PortsWhere(maker.sim, [&](const PortData& port) {
        return port.region == maker.here.region && open.contains(&port);
    });
    if (neighbours.empty()) return;
    for (int number = 0; number < OffersPerBoard; ++number) {
        const PortData& destination = *maker.random.Pick(neighbours);
        board.offers.push_back(ErrandJob(maker, number, destination));
    }
}

void GenBank(BoardMaker& maker, Board& board) {
    if (!maker.captain.Debtor()) {
        board.code = Board::NoDebt;
        return;
    }
    AddDeliveries(maker, board, DeliveryLot);
    board.offers.push_back(PirateJob(maker, 0));
}

// The ranks are indexed from GuildTrade, so this is for guild boards only; at() throws for an
// index outside the list.
void GenGuild(BoardMaker& maker, Board& board) {
    const int rank = maker.captain.guildRank.at(int(maker.board) - int(QBoard::GuildTrade));
    // A port of level 1 serves ranks up to 2 and turns away rank 3.
    if (rank > PortLevel(maker.sim, maker.here) + 1) {
        board.code = Board::LowDevelopment;
    } else if (maker.board == QBoard::GuildTrade) {
        AddDeliveries(maker, board, DeliveryLot * (rank + 1));
    } else if (maker.board == QBoard::GuildCombat) {
        // Two hunts at his rank and one a band higher: rank 1 gives bands 1, 1 and 2, while rank 4
        // gives 4 three times because of the cap.
        for (const int band : {rank, rank, rank + 1}) {
            board.offers.push_back(PirateJob(maker, Min(band, FarthestHuntBand)));
        }
    } else {
        board.offers = ExploreJobs(maker, rank);
    }
}

}  // namespace Korvane::Quests
