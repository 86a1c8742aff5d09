#include "ui/game/port/trade_summary.h"

#include "engine/scene/time.h"
#include "model/captain.h"
#include "model/goods.h"
#include "online/actions.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "simulation/core/trade_prices.h"
#include "ui/game/page_parts.h"
#include "ui/game/sum_rows.h"
#include "ui/kit/glass.h"

#include <set>

namespace Korvane::GameUI {
namespace {

constexpr double ShownSeconds = 8;

struct TradeSum {
    const GoodDef* good = nullptr;
    std::int64_t gold0 = 0;  // the purse before the first sale
    int avg = 0;             // paid for a unit; -1 when the server did not tell
    // What the units held before the first sale cost in all, and how many there were; the
    // rounded average alone would miscount the profit by up to half a piece a unit.
    int paid = -1;
    int held = 0;
    int qty = 0;
    std::int64_t gross = 0;
    double t0 = 0;                   // of the last sale
    std::set<std::int64_t> sales{};  // the numbers of their actions
};

std::optional<TradeSum> tsum;

bool Running(const GoodDef& good) {
    return TradeSummaryOn && tsum && tsum->good == &good &&
           Time::UnscaledNow() - tsum->t0 < ShownSeconds;
}

std::vector<SumRow> RowsOf(const TradeSum& sum) {
    const std::int64_t net = Me().gold - sum.gold0;
    const bool paid = net > 0;
    std::vector<SumRow> rows{
        {"Gross revenue", Format(paid ? "{0}" : "~{0}", sum.gross), GlassUi::Cream, "G"}};
    if (paid && net < sum.gross) {
        rows.push_back({"Port tax & duties", ToText(net - sum.gross), rwRed, "T"});
    }
    rows.push_back({"Net proceeds", paid ? Signed(ToText(net)) : "…", rwGold, "N"});
    if (paid && sum.avg > 0) {
        const std::int64_t cost =
            sum.paid > 0 && sum.held >= sum.qty
                ? RoundToInt(static_cast<double>(sum.paid) * sum.qty / sum.held)
                : std::int64_t{sum.avg} * sum.qty;
        const std::int64_t profit = net - cost;
        rows.push_back({"Profit", Signed(ToText(profit)), profit < 0 ? rwRed : rwGreen, "P"});
    }
    return rows;
}

}  // namespace

void DoSell(const PortData& port, const GoodDef& good, int units) {
    const int sold = Min(units, Me().Cargo(good.id));
    const int price = SellPrice(Sim(), Me(), port, good);
    TradeSum fresh{&good, Me().gold, Remote::AvgCost(good.id), Remote::PaidFor(good.id),
                   Me().Cargo(good.id)};
    if (const Refusal refusal = Actions::Sell(good.id, units)) return Say(*refusal);
    if (sold <= 0 || !TradeSummaryOn) return;

    if (!Running(good)) tsum = std::move(fresh);
    tsum->qty += sold;
    tsum->gross += std::int64_t{sold} * price;
    tsum->t0 = Time::UnscaledNow();
    tsum->sales.insert(Remote::LastActSeq());
}

void DrawTradeSummary(const Rect& area, const GoodDef& good) {
    if (!Running(good)) return tsum.reset();
    const float dp = GlassUi::Dp();
    const float margin = 12 * dp;
    const float titleHeight = 26 * dp;
    const float rowHeight = 24 * dp;
    const std::vector<SumRow> rows = RowsOf(*tsum);
    const float width = Min(area.width, 340 * dp);
    const Rect card{area.Center().x - width / 2, area.y, width,
                    titleHeight + 2 * margin + rowHeight * Count(rows)};
    if (card.height > area.height) return;
    if (HitRect(card)) return tsum.reset();

    const Rect inner = card.Inset(margin);
    // The glass would let the good's description, over which it stands, read through it.
    GlassUi::Panel(card, GlassUi::DeepNavy, Colors::Clear, 10 * dp);
    GlassUi::Card(card, 0.92f);
    GlassUi::Txt({inner.x, inner.y, inner.width, titleHeight},
                 Format("Sold: {0} ×{1}", good.name, tsum->qty), 17 * dp, GlassUi::TitleGold,
                 Anchor::MiddleCenter);
    DrawSumRows(inner.Moved(0, titleHeight), rows, rowHeight, 13 * dp);
}

void WatchForRefusedSales() {
    if (!RemoteWorld::I) return;
    RemoteWorld::I->actions.AddClaimant([](const Wire::Result& result) {
        if (!result.error.empty() && tsum && tsum->sales.contains(result.seq)) tsum.reset();
        return false;  // The player still reads why.
    });
}

}  // namespace Korvane::GameUI
