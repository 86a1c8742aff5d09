// The cargo page: what the fleet carries, where it was bought and what it cost.
#include "core/format.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/provisions.h"
#include "online/remote.h"
#include "online/switches.h"
#include "ui/hub/hub.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/kit/good_icons.h"

namespace Korvane::Hub {
namespace {

// Gives up to two lines, the port and then the price. Either may be missing, and the line break is
// added only when there is a port line before the price. An average cost below 1 is taken as no
// known price.
std::string BoughtLines(const Captain& me, const std::string& good, std::string_view from,
                        std::string_view paid) {
    std::string text;
    if (const auto port = me.cargoFrom.find(good); port != me.cargoFrom.end()) {
        text += std::string(from) + PortName(port->second);
    }
    if (const int cost = Remote::AvgCost(good); cost >= 1) {
        text += (text.empty() ? "" : "\n") + Format("{0}{1}", paid, cost);
    }
    return text;
}

}  // namespace

void ITabCargo(const Rect& body) {
    const Captain& me = P();
    std::vector<ICardE> cards;
    for (const auto& [good, quantity] : me.cargo) {
        // A good can remain in the map after its last unit has gone, so empty entries are passed
        // over.
        if (quantity < 1) continue;
        std::string info = BoughtLines(me, good, "From ", "Paid ");
        // The same test as in `BoughtLines`: the price, when present, is the end of the text, so "
        // each" lands right behind it.
        if (Remote::AvgCost(good) >= 1) info += " each";
        cards.push_back(E(Format("{0}  x{1}", GoodName(good), quantity), info, GoodIcons::Get(good),
                          [good] { OpenW(W::Good, good); }));
    }
    if (cards.empty()) cards.push_back(E("The hold is empty", "Buy goods at a market."));
    std::string summary = Format("Hold {0}/{1} · provisions {2:0.0} days", Remote::HoldUsed(me),
                                 Hold(me), Supplies(me));
    // Old parcels come from the server's figures and are named just when there are some.
    if (Remote::On && Remote::QuestQtyTotal() > 0) {
        summary += Format(" · old parcels {0}", Remote::QuestQtyTotal());
    }
    IPage(body, summary, cards);
}

void ICardGood(const Rect& body, std::string_view goodId) {
    const Captain& me = P();
    const std::string good(goodId);
    const float k = K();
    // The icon takes 24 units, or 30% of the width on a narrow page, and the name is centred
    // beside it.
    const float side = std::min(24 * k, 0.3f * body.width);
    Img({body.x, body.y, side, side}, GoodIcons::Get(good));
    TK(GoodName(good), Anchor::MiddleLeft, false, true,
       {body.x + side + 2 * k, body.y, body.width - side - 2 * k, side}, TitleK * k, Colors::White);
    std::string text = Format("In the hold: {0}", me.Cargo(good));
    if (const auto port = me.cargoFrom.find(good); port != me.cargoFrom.end()) {
        text += "\nBought in: " + PortName(port->second);
    }
    if (const int cost = Remote::AvgCost(good); cost >= 1)
        text += Format("\nAverage price paid: {0}", cost);
    text += Format("\n\nHold of the fleet: {0}/{1}. Sell goods at a market.", Remote::HoldUsed(me),
                   Hold(me));
    const float top = body.y + side + 2 * k;
    // The height left after the icon, its gap, the button of 8 units and a gap of 1.6. On a page
    // 100 units high with a 24-unit icon, that is 64.4. The button's room is kept even when there
    // is no button, and the text never gets less than 8 units.
    IParagraph(
        {body.x, top, body.width, std::max(8 * k, body.height - side - 2 * k - 8 * k - 1.6f * k)},
        text, "good");
    if (!Remote::IntelOn) return;
    if (Btn({body.x, body.Bottom() - 8 * k, body.width, 8 * k}, "Buyers / Sellers", iBlue, 4 * k)) {
        // The trade search starts afresh from the buyers' side: the mode is set and the last
        // request cleared before the page opens, so that it does not begin with another good's
        // state.
        hub.intelFromMarket = false;
        hub.intelMode = "buy";
        hub.intelReq.clear();
        Push(W::Intel, good);
    }
}

}  // namespace Korvane::Hub
