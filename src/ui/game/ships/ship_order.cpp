// Three pages of the yard: ordering a ship built to a profile, choosing among prepared options,
// and naming a ship before it is bought.
#include "core/format.h"
#include "core/text.h"
#include "engine/gui/paint.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "model/captain.h"
#include "model/port_data.h"
#include "model/ship_classes.h"
#include "model/ship_grade.h"
#include "online/actions.h"
#include "render/ships/ship_icons.h"
#include "simulation/player/ship_names.h"
#include "simulation/player/ship_orders.h"
#include "ui/game/page_parts.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/ships/fleet_size.h"
#include "ui/game/ships/yard_pages.h"
#include "ui/game/text.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"
#include "ui/kit/metrics.h"

namespace Korvane::GameUI {
namespace {

constexpr Color HeadGold{1, 0.92f, 0.65f};
constexpr Color ArmedEdge{1, 0.85f, 0.4f, 0.95f};
constexpr Color IdleEdge{0.4f, 0.45f, 0.6f, 0.7f};
constexpr Color OffEdge{0.4f, 0.4f, 0.45f, 0.7f};
constexpr Color HintBlueGrey{0.7f, 0.74f, 0.8f};
// YnTick passes these characters to the line editor, so the refusal happens while typing and not
// at the moment of buying.
constexpr std::string_view NameRefused = ";|~";

struct Profile {
    std::string_view title;
    std::string_view description;
};
// The order is binding: ProfileCard uses one index for this table, ShipGrade::Floor and
// ShipGrade::Profiles. Moving a row here alone would put a title over another profile's floors and
// order letter.
constexpr std::array<Profile, 3> Profiles{{
    {"Trade", "Roomy hold, thin sides."},
    {"War", "Strong guns and armour, small hold."},
    {"Exploration", "Fast and far-ranging, can still carry cargo."},
}};

// Ordering takes two taps. The first tap stores the card's index in yard.yOrdSel, and a second tap
// on the same card sends the order. Only one index is kept, so after arming card 0 a tap on card 2
// arms card 2 and orders nothing.
void ProfileCard(const Rect& card, int index, const ShipClass& shipClass, int cost) {
    const float k = FixK();
    const bool armed = yard.yOrdSel == index;
    CardBox(card, mTile, armed ? ArmedEdge : IdleEdge);
    // The four floors are read as hold, speed, guns, armour, in that order.
    const auto& floor = ShipGrade::Floor[index];
    const float buttonW = Min(0.34f * card.width, 38 * k);
    const Rect button{card.Right() - k - buttonW, card.y + k, buttonW, card.height - 2 * k};
    const Rect text{card.x + 1.5f * k, card.y + k, button.x - card.x - 3 * k, card.height - 2 * k};
    Paragraph(text,
              Format("{0}\n{1}\nNot lower than: hold {2}% · speed {3}% · guns {4}% · armour {5}%",
                     Profiles[index].title, Profiles[index].description, floor[0], floor[1],
                     floor[2], floor[3]),
              3.8f, Colors::White, Anchor::UpperLeft, true);
    // Gold equal to the cost is enough: with 500 gold an order at 500 can be placed, one at 501
    // cannot.
    const bool enough = Me().gold >= cost;
    if (!Button(button, armed ? "Tap again: confirm" : "Order", 3.6f, armed ? gGreen : mBlue,
                enough)) {
        return;
    }
    if (!armed) return void(yard.yOrdSel = index);
    // Disarmed before the order is sent, so a refusal leaves no card armed and a new attempt needs
    // both taps again.
    yard.yOrdSel = -1;
    const char letter = ShipGrade::Profiles[index];
    // A refusal returns here and keeps the order page open; the return to the tabs below happens
    // only after an accepted order.
    if (const Refusal refusal = Actions::OrderShip(shipClass.id, std::string(1, letter))) {
        return Say(*refusal);
    }
    Say(Format("Ordered: the {0} will be ready in {1} days at this shipyard.", shipClass.name,
               OrderDays(shipClass.id)));
    yard.ySelKind = YardPage::Tabs;
}

// All cards of one pass share the taken flag, so at most one option acts on a tap. A switched-off
// option answers with its own description and leaves the flag alone.
void OptionCard(const Rect& card, const YOpt& option, bool& taken) {
    const float k = FixK();
    CardBox(card, mTile, option.on ? gEdgeOn : OffEdge);
    Rect inner = card.Inset(1.4f * k, 0.84f * k);
    const float titleH = 0.42f * card.height;
    // CutTop is given heights in units of k, so the pixel height is divided by k first.
    const Rect title = CutTop(inner, titleH / k, 0);
    Text(title, option.t, Units(Min(4.2f * k, 0.8f * titleH)),
         option.on ? Colors::White : Color{0.7f, 0.7f, 0.75f}, Anchor::MiddleLeft, true);
    Paragraph(inner, option.d, 3.2f, option.on ? Color{0.85f, 0.9f, 1} : Color{1, 0.7f, 0.6f});
    if (taken || !HitRect(card)) return;
    if (!option.on) return Say(option.d);
    taken = true;
    // The action may open a page of its own, so it runs last, from a copy.
    const YOpt chosen = option;
    yard.ySelKind = chosen.next;
    if (chosen.act) chosen.act();
}

bool HasOnScreenKeyboard() {
    return false;  // the desktop types on the hardware keyboard
}

// With no keyboard on the screen to open, focus is all it takes: typing reaches the field.
void YnFocusOn() {
    yard.yNameFocus = true;
}

// Draws the text and moves the focus; the typing itself is handled in YnTick. A tap inside gives
// focus, a tap elsewhere takes it away, and the buffer is kept in both cases.
void NameField(const Rect& field) {
    const float k = FixK();
    Fill(field, {0.02f, 0.05f, 0.1f, 0.7f});
    if (yard.yNameFocus) {
        Frame(field, {1, 0.85f, 0.4f, 0.95f}, Max(1.5f * U(), 1));
    } else {
        Frame(field, {0.9f, 0.8f, 0.55f, 0.55f}, Max(U(), 1));
    }
    const Rect line = field.Inset(1.5f * k, 0);
    // The caret shows in the first half of each second: at 12.3 s the remainder 0.3 shows it, at
    // 12.7 s it is hidden.
    const bool caret =
        yard.yNameFocus && !HasOnScreenKeyboard() && std::fmod(Time::UnscaledNow(), 1.0) < 0.5;
    // The caret is joined to a copy for display, so it can't get into the name that is bought.
    const std::string shown = caret ? yard.yNameBuf + "|" : yard.yNameBuf;
    if (shown.empty()) {
        Text(line, "Ship name (optional) — tap to write…", Units(4.6f * k), HintBlueGrey,
             Anchor::MiddleLeft, true);
    } else {
        Text(line, shown, Units(4.6f * k), Colors::White, Anchor::MiddleLeft, true);
    }
    if (HitRect(field)) {
        YnFocusOn();
    } else if (TapPending() && yard.yNameFocus) {
        yard.yNameFocus = false;
    }
}

}  // namespace

void DrawOrderWindow(const PortData& port) {
    const ShipClass* shipClass = Eco::Ship(yard.ySel);
    if (!shipClass) return void(yard.ySelKind = YardPage::Tabs);
    Rect body = FullScreen("Order · " + shipClass->name, [] { yard.ySelKind = YardPage::ForSale; });
    // The back action handed to FullScreen changes the page. Once it has run, nothing more of this
    // page may be drawn or tapped.
    if (yard.ySelKind != YardPage::Order) return;
    const int rank = YardRank(port);
    const int cost = OrderCost(port, shipClass->id);
    // The same rank picks the odds here and the price factor from ShipGrade::YardMul below.
    const auto& odds = ShipGrade::Odds[rank];
    Paragraph(CutTop(body, 11),
              Format("Price {0} (x{1} at this yard) · building {2} days · your gold {3}\nChance "
                     "of class C {4}% · B {5}% · A {6}% · S {7}%. The class and exact numbers are "
                     "known when the ship is delivered. No cancelling.",
                     cost, ShipGrade::YardMul[rank], OrderDays(shipClass->id), Me().gold, odds[0],
                     odds[1], odds[2], odds[3]),
              3.4f, HeadGold);
    // Room for three cards and the two gaps between them; both numbers must follow the size of
    // Profiles. With 320 pixels and gaps of 10, each card gets 100.
    const float cardH = (body.height - 2 * Gap()) / 3;
    for (int i = 0; i < Count(Profiles); ++i)
        ProfileCard(CutTop(body, cardH / FixK()), i, *shipClass, cost);
}

void DrawChoiceWindow() {
    // Copied into the closure, so the back button leads to the page noted at the start of this
    // call.
    const YardPage back = yard.yOptBack;
    Rect body = FullScreen(yard.yOptTitle.empty() ? "Choose" : yard.yOptTitle,
                           [back] { yard.ySelKind = back; });
    if (yard.ySelKind != YardPage::Choice) return;
    // An empty list goes straight back, which also keeps the division by n below from meeting
    // zero.
    if (yard.yOpts.empty()) return void(yard.ySelKind = back);
    Paragraph(CutTop(body, 9), yard.yOptHead, 3.4f, HeadGold);
    const int n = Count(yard.yOpts);
    const float cardH = Min(17 * FixK(), (body.height - Gap() * (n - 1)) / n);
    // A card's action may refill the list.
    const std::vector options = yard.yOpts;
    bool taken = false;
    for (const YOpt& option : options)
        OptionCard(CutTop(body, cardH / FixK()), option, taken);
}

// Offers two ways to buy: under the typed name, or with an empty name for a random one. A reason
// from WhyNoNewShip disables both buttons and is shown above them.
void DrawNameShipWindow() {
    const ShipClass* shipClass = Eco::Ship(yard.ySel);
    if (!shipClass) return void(yard.ySelKind = YardPage::Tabs);
    Rect body = FullScreen("Name your ship · " + shipClass->name,
                           [] { yard.ySelKind = YardPage::ForSale; });
    if (yard.ySelKind != YardPage::Naming) return;
    const float k = FixK();
    const Captain& me = Me();

    const float side =
        std::min({0.34f * body.height, body.width * (Landscape() ? 0.22f : 0.34f), 36 * k});
    Rect top = CutTop(body, side / k, 3.2f);
    const Rect icon = CutLeft(top, side / k);
    Gui::PictureFitted(icon, ShipIcons::Get(Eco::IconId(shipClass->id)));
    Frame(icon, {1, 0.85f, 0.4f, 0.8f}, Max(U(), 1));
    Paragraph(top,
              Format("{0} · {1}\nPrice {2} · your gold {3}\nSpeed x{4:0.00} · hold {5} · crew "
                     "{6}\nName the ship now, or leave the field empty: the shipyard gives it a "
                     "random name.",
                     shipClass->name, Eco::TierLabel(shipClass->shipTier), shipClass->price,
                     me.gold, shipClass->speed, shipClass->hold, shipClass->crew),
              3.8f, Colors::White);

    Rect buttons = CutBottom(body, 9);
    const std::optional<std::string> why = WhyNoNewShip(me, shipClass->price);
    const bool allowed = !why;
    if (why) Line(CutBottom(body, 4.4f), *why, 3.4f, WarnRed, Anchor::MiddleCenter);
    // The cleaned name is what gets measured, shown on the button and bought. Text that cleaning
    // cuts below two characters doesn't unlock the named purchase.
    const std::string clean = CleanShipName(yard.yNameBuf);
    const bool named = TextLength(clean) >= 2;
    // Half the row less the gap goes to the named purchase; what remains in buttons serves the
    // random one.
    const Rect left = CutLeft(buttons, (buttons.width - Gap()) / 2 / k);
    const std::string cls = shipClass->id;
    if (Button(left, named ? "Buy · " + clean : "Buy · name needs 2+ letters", 3.8f, gGreen,
               allowed && named)) {
        return BuyNamed(cls, clean);
    }
    if (Button(buttons, "Buy · random name", 3.8f, mBlue, allowed)) return BuyNamed(cls, "");
    // Comes after the buttons, since a purchase returns before the field is reached.
    NameField(CutTop(body, 11));
}

// Keys reach the name only while the naming page of the yard is open. Leaving either one drops the
// focus, so returning later needs a fresh tap before typing works.
void YnTick() {
    if (yard.ySelKind != YardPage::Naming || bld != Bld::Yard) {
        yard.yNameFocus = false;
        return;
    }
    if (!yard.yNameFocus) return;
    std::string typed = yard.yNameBuf;
    Input::EditLine(typed, MaxShipNameLength, NameRefused);
    yard.yNameBuf = std::move(typed);
    // Both keys merely end the typing: the text stays and nothing is bought.
    if (Input::Pressed(Key::Enter) || Input::Pressed(Key::Escape)) yard.yNameFocus = false;
}

}  // namespace Korvane::GameUI
