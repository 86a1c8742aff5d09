// Which ports buy or sell a good and at what price, as the server knows them, with the hot tips it
// sells and a "Sail" to each open port. The list can be narrowed to one region.
#include "core/format.h"
#include "core/maths.h"
#include "engine/scene/time.h"
#include "model/captain.h"
#include "navigation/seat.h"
#include "online/journal.h"
#include "online/mirror.h"
#include "online/remote.h"
#include "online/switches.h"
#include "online/trade_intel.h"
#include "simulation/core/world_sim.h"
#include "ui/game/port/leaving.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"

#include <algorithm>
#include <set>

namespace Korvane::Hub {
namespace {

constexpr Color RegionBlue{0.25f, 0.35f, 0.45f, 0.98f};
constexpr Color SailGreen{0.15f, 0.45f, 0.25f, 0.98f};
constexpr Color TipBody{0.22f, 0.17f, 0.06f, 0.97f};
constexpr Color Rising{0.55f, 1, 0.6f, 1};
constexpr Color Falling{1, 0.6f, 0.55f, 1};
constexpr Color ClosedText{1, 0.7f, 0.6f, 1};
// How long a request may go unanswered before Note changes its wording; nothing is sent again on
// that account.
constexpr double SilentSeconds = 8;

// Remote::intel holds a single answer, which may still be for an earlier question. It counts only
// if good, mode and region all equal what the card now asks; until then ICardIntel treats it as
// having no rows.
bool Matches(std::string_view good) {
    const Remote::IntelState& intel = Remote::intel;
    return intel.answer.good == good && intel.answer.mode == hub.intelMode &&
           intel.IntelRegion == hub.intelRegion;
}

// "<" page/pages ">" across `bar`; true when it turned.
bool Pager(const Rect& bar, int& page, int pages, float arrowW, float k) {
    // With a single page nothing is drawn. Callers clamp `page` first, as the arrows only step it
    // by one from where it stands.
    if (pages < 2) return false;
    const int was = page;
    if (Btn({bar.x, bar.y, arrowW, bar.height}, "<", iBlue, 4.2f * k, page > 0)) --page;
    TK(Format("{0}/{1}", page + 1, pages), Anchor::MiddleCenter, true, false,
       {bar.x + arrowW, bar.y, bar.width - 2 * arrowW, bar.height}, 3.4f * k, Colors::White);
    if (Btn({bar.Right() - arrowW, bar.y, arrowW, bar.height}, ">", iBlue, 4.2f * k,
            page < pages - 1))
        ++page;
    return page != was;
}

// Explains an empty list, and the order matters: an error comes before waiting, and only an answer
// that fits the question may say that no port trades the good.
void Note(const Rect& list, std::string_view good, bool matches) {
    const Remote::IntelState& intel = Remote::intel;
    const bool buy = hub.intelMode == Wire::Intel::Buy;
    if (!intel.IntelErr.empty()) return IEmptyNote(list, intel.IntelErr);
    if (!matches || intel.IntelWait) {
        const bool silent = Remote::RealTime() - intel.IntelReqT > SilentSeconds;
        return IEmptyNote(
            list, silent ? "No answer from the server yet." : "Asking the harbours for news…");
    }
    const std::string name = GoodName(good);
    if (hub.intelRegion.empty()) {
        return IEmptyNote(list, std::string(buy ? "No known port wants " : "No known port sells ") +
                                    name + " right now.");
    }
    IEmptyNote(list, "No port of " + hub.intelRegion + (buy ? " wants " : " sells ") + name +
                         " right now.");
}

// A negative bound means the price is withheld, and that is tested first, so lo = -1 with hi = 0
// still reads as unknown. Then a high bound of 0 gives a dash, equal bounds such as 40 and 40 give
// "40g", and 40 and 55 give "~40-55g".
std::string PriceText(const Wire::IntelEntry& row) {
    if (row.lo < 0 || row.hi < 0) return "? (low trade skill)";
    if (row.hi == 0) return "—";
    if (row.lo == row.hi) return Format("{0}g", row.lo);
    return Format("~{0}-{1}g", row.lo, row.hi);
}

// The lines pass beside the "Sail" button, so a long one is set smaller.
float FittedPx(std::string_view text, float px, float width, bool bold) {
    // Takes the width to grow in step with the size: text 120 wide at size 12 in a space of 100 is
    // set at 10. Text that fits is not enlarged.
    const float wide = WK(text, px, bold);
    return wide > width ? px * width / wide : px;
}

// Works inward from the right edge: an open port first gives up room for its button, a tip then
// for its tag, and the text lines get what is left.
void Row(const Rect& tile, const Wire::IntelEntry& row, float k) {
    const Color edge = row.tip ? cGoldEdge : row.open ? iEdge : iWarn;
    TileBox(tile, row.tip ? TipBody : iTile, edge, std::max(1.0f, 0.2f * k));
    const float inset = 1.4f * k;
    const float sailW = 14 * k;
    float nameRight = tile.Right() - inset - (row.open ? sailW + inset : 0);
    // A tile 13k high gives lines of about 3.82k; three of them under the 1.4k inset end near
    // 12.9k, just inside the tile.
    const float lineH = tile.height / 3.4f;
    if (row.tip) {
        const Rect tag{nameRight - 8 * k, tile.y + inset, 8 * k, 3.8f * k};
        Fill(tag, iGold);
        TK("HOT", Anchor::MiddleCenter, true, false, tag, 2.8f * k, Colors::White);
        nameRight = tag.x - k;
    }
    // The floor of `k` keeps the width above zero on a narrow tile, so FittedPx cannot return a
    // size of zero or less.
    const float textW = std::max(k, nameRight - tile.x - inset);
    const Rect first{tile.x + inset, tile.y + inset, textW, lineH};
    TK(row.name.empty() ? PortName(row.port) : row.name, Anchor::MiddleLeft, true, false, first,
       3.4f * k, Colors::White);

    std::string price = PriceText(row);
    Color priceColor = Colors::White;
    // The arrow and its colour need a known price; beside a withheld one they would give away the
    // trend.
    if (row.lo >= 0 && row.hi >= 0 && row.trend != 0) {
        price += row.trend > 0 ? " ▲" : " ▼";
        priceColor = row.trend > 0 ? Rising : Falling;
    }
    price += "  ·  " + Format("{0:0.#}d", row.days);
    TK(price, Anchor::MiddleLeft, true, false, first.Moved(0, lineH),
       FittedPx(price, 3.2f * k, textW, true), priceColor);

    std::string third;
    Color thirdColor = iInfo();
    // Profit and age are each left out below 1, and the dot goes in only when both are there. With
    // neither, the third line is not drawn.
    if (row.open) {
        if (row.profit >= 1) third = Format("+{0}g/d", row.profit);
        if (row.age >= 1) third += (third.empty() ? "" : "  ·  ") + Format("{0}d old", row.age);
    } else {
        third = "Closed: " + (row.reason.empty() ? std::string("no entry") : row.reason);
        thirdColor = ClosedText;
    }
    if (!third.empty()) {
        TK(third, Anchor::MiddleLeft, false, false, first.Moved(0, 2 * lineH),
           FittedPx(third, 3.2f * k, textW, false), thirdColor);
    }
    if (!row.open) return;
    const Rect sail{tile.Right() - inset - sailW, tile.y + (tile.height - 8 * k) / 2, sailW, 8 * k};
    if (Btn(sail, "Sail", SailGreen, 3.4f * k)) {
        // `row` refers into the shared answer, so the port's id is copied before the calls that
        // close the Hub and set sail.
        const std::string port = row.port;
        CloseAll();
        GameUI::IntelSail(port);
    }
}

// `value` is the region filter, empty for Auto. `current` tells the "Current region" entry from
// the plain entry of the same region, as both carry the same value.
struct RegionEntry {
    std::string label;
    std::string value;
    bool current = false;
};

// Builds the choices in a fixed order: Auto, the current region if there is one, then the regions
// by name. The current region is therefore listed twice.
std::vector<RegionEntry> RegionEntries() {
    const Seat& seat = GameUI::MySeat();
    const Mirror& mirror = Remote::State();
    // Before the server has sent a visited list, this says no for every port.
    const auto visited = [&](const std::string& id) {
        return mirror.visited &&
               std::ranges::find(mirror.visited->ids, id) != mirror.visited->ids.end();
    };
    std::set<std::string, std::less<>> regions;
    for (const PortData& port : GameUI::Sim().ports) {
        if (!port.region.empty() && (seat.View(port).known || visited(port.id)))
            regions.insert(port.region);
    }
    // A captain who knows no port is offered every region. The current region is added only after
    // this test; added earlier, it would make the set non-empty and hide the rest.
    if (regions.empty()) {
        for (const PortData& port : GameUI::Sim().ports) {
            if (!port.region.empty()) regions.insert(port.region);
        }
    }
    const std::string current = CurRegion();
    if (!current.empty()) regions.insert(current);

    std::vector<RegionEntry> entries{{"Auto: known ports", ""}};
    if (!current.empty()) entries.push_back({"Current region: " + current, current, true});
    for (const std::string& region : regions)
        entries.push_back({region, region});
    return entries;
}

}  // namespace

// Takes the first source that names a region: the port the seat is in, then what the server told,
// then the captain's position. RegionEntries allows for an empty result.
std::string CurRegion() {
    if (const PortData* port = GameUI::MySeat().Current; port && !port->region.empty()) {
        return port->region;
    }
    if (const std::string& told = Remote::State().portLock.region; !told.empty()) return told;
    return std::string(GameUI::Sim().zones.RegionOf(P().pos));
}

// Does nothing without a good or outside the InfoUi windows. Buyers are always shown first, while
// the region chosen earlier stays in force.
void OpenIntelNow(std::string_view good) {
    if (!Ready() || good.empty() || !InfoUi) return;
    Open = true;
    hub.retCaller = false;
    hub.intelFromMarket = true;
    hub.intelMode = Wire::Intel::Buy;
    // Clearing the remembered key makes the next draw of the card ask the server again, even for
    // the same good.
    hub.intelReq.clear();
    hub.iPage = 0;
    ClearScroll();
    hub.stack.clear();
    // With the tile menu in use, Home is laid under the card, so the stack is the same as if the
    // captain had come by way of it.
    if (TileMenu) Push(W::Home);
    Push(W::Intel, std::string(good));
}

void IntelRegionPicker(const Rect& list, float bh, float gap, float px, bool land) {
    const float k = K();
    const std::vector<RegionEntry> entries = RegionEntries();
    const float h = std::max(8 * k, bh);
    // One button height is held back for the pager. With k = 1, a list 100 high, h = 8 and a gap
    // of 1.6, (100 - 8) / 9.6 gives 9 rows; two columns make 18 a page, and 20 entries need 2
    // pages.
    const int rows = std::max(1, FloorToInt((list.height - h) / (h + gap)));
    const int cols = land ? 2 : 1;
    const int perPage = rows * cols;
    const int pages = std::max(1, (int(entries.size()) + perPage - 1) / perPage);
    // The page is remembered between draws while the entries are rebuilt, so it may lie past the
    // new end.
    hub.intelPickPage = Clamp(hub.intelPickPage, 0, pages - 1);
    const float w = (list.width - float(cols - 1) * gap) / float(cols);
    const int first = hub.intelPickPage * perPage;
    for (int i = 0; i < perPage && first + i < int(entries.size()); ++i) {
        const RegionEntry& entry = entries[size_t(first + i)];
        const Rect button{list.x + float(i % cols) * (w + gap),
                          list.y + float(i / cols) * (h + gap), w, h};
        // At most one of the two entries for the current region lights up: `intelRegCur` remembers
        // which was pressed, since the value alone cannot tell.
        const bool lit = entry.value.empty() ? hub.intelRegion.empty()
                         : entry.current     ? hub.intelRegCur
                                             : !hub.intelRegCur && entry.value == hub.intelRegion;
        if (Btn(button, entry.label, lit ? iGold : iBlue, std::min(px, 3.2f * k))) {
            hub.intelRegion = entry.value;
            hub.intelPick = false;
            hub.intelPage = 0;
            hub.intelRegCur = entry.current;
            // Going from "Current region" to the same region by name leaves the key unchanged, so
            // it is cleared by hand. ICardIntel sends the request on its next draw, its check for
            // this one being already past.
            hub.intelReq.clear();
        }
    }
    // Its entries may stand taller, but the pager is the card's.
    Pager({list.x, list.Bottom() - bh, list.width, bh}, hub.intelPickPage, pages,
          std::min(10 * k, 0.3f * list.width), k);
}

// Runs on every draw: it checks that intel is available, asks the server if the question changed,
// places and handles the buttons, then draws either the region picker or the list.
void ICardIntel(const Rect& body, std::string_view goodId) {
    if (!Remote::On) {
        return IEmptyNote(
            body, "Buyers and sellers are known by the game server: not available offline.");
    }
    if (!Remote::IntelOn) return IEmptyNote(body, "Not available.");
    if (Remote::intel.IntelDenied) return IEmptyNote(body, Remote::NotOnThisServer);

    const std::string good(goodId);
    const double now = Time::UnscaledNow();
    // More than a second without a draw counts as the card having been away: the question is asked
    // afresh and an open picker is shut.
    if (now - hub.intelDrawT > 1) {
        hub.intelReq.clear();
        hub.intelPick = false;
    }
    hub.intelDrawT = now;
    const std::string key = good + "|" + hub.intelMode + "|" + hub.intelRegion;
    if (key != hub.intelReq) {
        // Stored before the request goes out, so one change of good, mode or region sends one
        // request and not one per draw.
        hub.intelReq = key;
        hub.intelPage = 0;
        Remote::RequestTradeIntel(good, hub.intelMode, hub.intelRegion);
    }

    const Remote::IntelState& intel = Remote::intel;
    const bool matches = Matches(good);
    const bool buy = hub.intelMode == Wire::Intel::Buy;
    const Captain& me = P();
    // Tips are offered only for buyers in the Auto region, once the answer fits, and if the
    // captain carries the good or the answer allows a tip.
    const bool tips =
        buy && matches && hub.intelRegion.empty() && (me.Cargo(good) > 0 || intel.answer.canTip);

    const float k = K();
    const float bh = 7 * k, g = 1.6f * k, step = 8.6f * k;
    const bool land = body.width > 1.15f * body.height;
    Rect buyBtn, sellBtn, regionBtn, tipBtn, list, column;
    if (land) {
        column = {body.x, body.y, std::min(30 * k, 0.3f * body.width), body.height};
        // On a low screen the column closes its gaps so that the tips clear the pager.
        float tipH = 10 * k;
        float rowStep = step;
        // With k = 1 the full column needs 3 * 8.6 + 10 + 1.6 = 37.4 above the 7 of the pager. At
        // a body height of 40 that fails: the tip button shrinks to 7, the rows move to (40 - 14 -
        // 1.6) / 3 = 8.13 apart, and the tips end at 31.4, clear of the pager at 33.
        if (tips && 3 * step + tipH + g > body.height - bh) {
            tipH = bh;
            rowStep = std::max(bh, std::min(step, (body.height - 2 * bh - g) / 3));
        }
        buyBtn = {column.x, column.y, column.width, bh};
        sellBtn = buyBtn.Moved(0, rowStep);
        regionBtn = buyBtn.Moved(0, 2 * rowStep);
        tipBtn = {column.x, column.y + 3 * rowStep, column.width, tipH};
        list = Rect::FromEdges(column.Right() + 2 * g, body.y, body.Right(), body.Bottom());
    } else {
        const float half = (body.width - g) / 2;
        buyBtn = {body.x, body.y, half, bh};
        sellBtn = {body.x + half + g, body.y, half, bh};
        regionBtn = {body.x, body.y + step, body.width, bh};
        tipBtn = regionBtn.Moved(0, step);
        const float top = body.y + (tips ? 3 : 2) * step;
        list = Rect::FromEdges(body.x, top, body.Right(), body.Bottom());
    }

    // A press changes only the stored mode. The rest of this draw keeps the old `buy`, and the
    // next draw sees a new key and sends the request.
    if (Btn(buyBtn, "Buyers", buy ? iGold : iBlue, 3.4f * k) && !buy) {
        hub.intelMode = Wire::Intel::Buy;
        hub.intelPick = false;
    }
    if (Btn(sellBtn, "Sellers", buy ? iBlue : iGold, 3.4f * k) && buy) {
        hub.intelMode = Wire::Intel::Sell;
        hub.intelPick = false;
    }
    const std::string regionLabel = hub.intelRegion.empty() ? "Region: Auto"
                                    : hub.intelRegCur       ? "Region: Current"
                                                            : hub.intelRegion;
    if (Btn(regionBtn, regionLabel, hub.intelPick ? iGold : RegionBlue, 3 * k)) {
        hub.intelPickPage = 0;
        hub.intelPick = !hub.intelPick;
    }
    if (tips) {
        const int cost = intel.answer.tipCost;
        const std::string label =
            cost < 1 ? std::string("Buy hot tips") : Format("Buy hot tips ({0}g)", cost);
        // A cost below 1 shows no price and skips the gold check; otherwise the captain must have
        // at least the cost.
        const bool can = intel.answer.canTip && (cost < 1 || me.gold >= cost);
        if (Btn(tipBtn, label, SailGreen, 3.2f * k, can)) Remote::BuyTradeTips(good);
    }
    // The picker takes the list's place and has its own pager, so the rows and their pager are
    // skipped.
    if (hub.intelPick) return IntelRegionPicker(list, bh, g, 3.2f * k, land);

    const std::vector<Wire::IntelEntry>& rows = intel.answer.entries;
    // An answer to an earlier question counts as no rows, so its ports do not show under the new
    // heading.
    const int count = matches ? int(rows.size()) : 0;
    const float rowStep = 13 * k + g;
    const auto perPageIn = [&](float height) {
        // The gap is added to the height because the last tile needs none below it. With k = 1, a
        // height of 60 gives 61.6 / 14.6, so 4 tiles. At least 1 is tried, however low the list.
        return Clamp(FloorToInt((height + g) / rowStep), 1, 6);
    };
    int perPage = perPageIn(list.height);
    // In the upright layout the pager lies under the list, so the list gives up room only when the
    // rows overflow, and the fit is counted again: 60 becomes 51.4, which holds 3, and 5 rows make
    // 2 pages. In the wide layout the pager stands in the left column.
    if (!land && count > perPage) {
        list = Rect::FromEdges(list.x, list.y, list.Right(), list.Bottom() - step);
        perPage = perPageIn(list.height);
    }
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    // A new answer may be shorter than the last, which would leave the remembered page past its
    // end.
    hub.intelPage = Clamp(hub.intelPage, 0, pages - 1);

    if (count == 0) {
        Note(list, good, matches);
    } else {
        const int first = hub.intelPage * perPage;
        for (int i = 0; i < perPage && first + i < count; ++i) {
            Row({list.x, list.y + float(i) * rowStep, list.width, 13 * k}, rows[size_t(first + i)],
                k);
        }
    }
    const Rect pagerBar = land ? Rect{column.x, column.Bottom() - bh, column.width, bh}
                               : Rect{body.x, body.Bottom() - bh, body.width, bh};
    Pager(pagerBar, hub.intelPage, pages, std::min(10 * k, 0.3f * (land ? column : body).width), k);
}

}  // namespace Korvane::Hub
