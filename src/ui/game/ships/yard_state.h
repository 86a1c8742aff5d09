// What the shipyard remembers between frames: which of its pages is open, and for what. Every page
// of the yard reads and writes it; nothing else lasts.
#pragma once

#include "core/hook.h"
#include "core/rect.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvane::GameUI {

// The page that the yard shows in place of its tabs.
enum class YardPage {
    Tabs = -1,
    ForSale = 0,  // a class that the yard offers, or shows locked or for a look
    OwnShip = 1,
    Wreck = 2,
    Order = 3,
    ReplacePick = 4,
    Refit = 5,
    Choice = 6,
    ReserveShip = 7,
    Naming = 8,
};

// One card of the choice page. Taking it opens `next`, then runs `act`.
struct YOpt {
    std::string t;  // title
    std::string d;  // detail, also the toast of a disabled card
    bool on = true;
    YardPage next = YardPage::Tabs;
    std::function<void()> act;
};

struct YardView {
    YardPage ySelKind = YardPage::Tabs;
    int ySelIdx = 0;       // of the own ship, the wreck or the reserve entry
    std::string ySel;      // the class for sale, to order or to name
    std::string ySelPort;  // where the selection was made; another port drops it
    int yOrdSel = -1;      // the profile armed on the order page

    std::vector<YOpt> yOpts;
    std::string yOptTitle;
    std::string yOptHead;
    YardPage yOptBack = YardPage::Tabs;

    std::string yNameBuf;
    bool yNameFocus = false;

    float shScroll = 0;  // of the lower card of a ship's page
    float shScrollMax = 0;
    bool shDrag = false;
};

inline YardView yard;

inline bool ShipyardShowLocked = true;  // classes that the yard cannot sell are listed, locked
inline bool YardSwapUi = true;          // a finished order is collected through a choice
inline bool ShipNamePromptUi = true;    // buying asks for a name first
inline bool PaintDecorUi = true;
inline bool ReserveTabUi = true;
inline bool ReserveSellUi = true;  // the reserve tab sells ships and opens their pages
inline bool ReplaceAnyUi = true;   // a ship for sale may replace any ship of the fleet

// The tabs that the paint shop and the designer draw. Unconnected, they show that they are absent.
inline Hook<void(const Rect&)> DrawPaintTab;
inline Hook<void(const Rect&)> DrawCustomShipTab;
// Whether each is in use, and closing it.
inline Hook<bool()> PdUsed;
inline Hook<bool()> SdUsed;
inline Hook<void()> PdClose;
inline Hook<void()> SdClose;

// Appends a card to the choice page; callers clear `yard.yOpts` first.
void YAdd(std::string title, std::string detail, bool enabled, std::function<void()> act,
          YardPage next);
// Shows the choice page over the options.
void OpenChoice(std::string title, std::string head, YardPage back);

// Drops the selection, as leaving the port does.
void ResetYard();

}  // namespace Korvane::GameUI
