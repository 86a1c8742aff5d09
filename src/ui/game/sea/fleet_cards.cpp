/*
 * Draws the list for choosing among fleets, and the card of the fleet chosen. The two are joined
 * by shared state: the list offers what is in `fleetPick`, and a tap moves one fleet into `target`
 * and empties the list, after which DrawFleetCard shows it in the full or the compact form. Both
 * check in every pass that their fleets are still at sea, and let go of those that are not. How
 * much a card tells depends on the contact that Remote holds for the fleet.
 */
#include "ui/game/sea/fleet_cards.h"

#include "core/format.h"
#include "engine/gui/paint.h"
#include "map/fleets/fleet_labels.h"
#include "map/fleets/fleet_names.h"
#include "model/captain.h"
#include "model/crew.h"
#include "model/ship_classes.h"
#include "online/contacts.h"
#include "online/court.h"
#include "online/remote.h"
#include "protocol/palace_lines.h"
#include "simulation/core/distance.h"
#include "simulation/core/world_sim.h"
#include "simulation/core/zone_notices.h"
#include "simulation/shipping/attack_rules.h"
#include "simulation/shipping/player_attack.h"
#include "ui/game/layout.h"
#include "ui/game/palette.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/text.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

constexpr Color FarOrange{1, 0.7f, 0.4f};
constexpr Color ProseGrey{0.85f, 0.88f, 0.95f};
constexpr int MostShipRows = 8;
constexpr float ShipPitch = 4.6f;     // in the card's unit
constexpr float FullCardHeight = 50;  // with five ships listed

// ---- What is known of a fleet ----

bool AtSea(const CaptainPtr& fleet) {
    // A fleet can be kept alive by a pointer somewhere after it has left the simulation, so being
    // non-null is not enough: it must still be among the captains.
    return fleet && fleet->state != CaptainState::Docked &&
           std::ranges::count(Sim().Captains, fleet) > 0;
}

// A fleet whose owner is gone gives null here, and so is never taken for the player's own.
bool IsOwn(const Captain& fleet) {
    return fleet.owner.lock().get() == &Me();
}

bool FullyReported(const Captain& fleet) {
    // A fleet without a contact counts as fully reported; only a contact can hold details back.
    const Contact* contact = Remote::ContactOf(fleet);
    return !contact || contact->full;
}

// It goes by its own name, and flies no nation's flag.
bool Flagless(const Captain& fleet) {
    const Contact* contact = Remote::ContactOf(fleet);
    return contact && (contact->npc == 1 || contact->npc == 2);
}

float DistanceTo(const Captain& fleet) {
    return Dist(Me().pos, fleet.pos);
}

// The limit itself is still in range. The attack button and the coloured line on both cards go by
// this same test, so they agree.
bool InRange(const Captain& fleet) {
    return DistanceTo(fleet) <= PirateRange;
}

std::string FleetTitle(const Captain& fleet) {
    if (fleet.isPirate) return "Pirate fleet";
    return FleetLabels::NationName(fleet.culture) + " · " + FleetLabels::FleetType(fleet);
}

std::string Heading(const Captain& fleet) {
    if (!Flagless(fleet)) return FleetTitle(fleet);
    return fleet.name.empty() ? "Fleet" : fleet.name;
}

std::string OwnerName(const Captain& fleet) {
    const CaptainPtr owner = fleet.owner.lock();
    return owner ? FleetLabels::TitleName(*owner) : fleet.name;
}

std::string PriceOfAttack(const Captain& fleet, bool compact) {
    if (fleet.isPirate) {
        return Format("{0} attacking them is lawful. Other raiders nearby may join them.",
                      compact ? "Pirates:" : "Consequences: pirates -");
    }
    return Format(
        "{0} If you attack, you are marked as a pirate for {1} days: ports closed, "
        "reputation with {2} drops. Ships of its nation nearby will join the fight.",
        compact ? "A peaceful ship." : "Consequences: a peaceful fleet.", OutlawDays,
        FleetLabels::NationName(fleet.culture));
}

// Puts the text together line by line: first what an attack would cost, then the zone's notice,
// then what forbids the attack, the last two only where there are any. For the player's own ship
// neither the cost nor a ban is looked up.
std::string Consequences(Captain& fleet, bool compact) {
    const bool own = IsOwn(fleet);
    std::string text = own ? "Your own ship." : PriceOfAttack(fleet, compact);
    if (const auto marque = own ? std::nullopt : Remote::MrqConsequences(fleet)) {
        // The marque's text takes the place of the usual warning, except for a fleet that hunts
        // the player, where it stands above it.
        const bool hunter = Remote::MrqTagOf(fleet) == Wire::MarqueTag::HuntingYou;
        text = hunter ? *marque + "\n" + text : *marque;
    }
    if (const std::string zone = ZoneText(Sim(), fleet.pos); !zone.empty()) text += "\n" + zone;
    if (const Refusal block = own ? Refusal() : AttackBlock(Sim(), Me(), fleet))
        text += "\n" + *block;
    return text;
}

// ---- Parts of the cards ----

// Gives the room that it took, with a gap of `k` after it.
float DrawFlag(const Captain& fleet, const Rect& area, float k) {
    // With no flag the width is 0, so the caller's text starts at the left edge.
    if (Flagless(fleet)) return 0;
    Gui::Picture(area, FleetLabels::FlagTex(fleet.isPirate ? "pirate" : fleet.culture));
    return area.width + k;
}

void CardText(const Rect& area, std::string_view text, float px, const Color& color,
              bool bold = false) {
    Text(area, text, Units(px), color, Anchor::MiddleLeft, bold);
}

void Prose(const Rect& area, std::string_view text, float px, const Color& color) {
    TextWrap(area, text, FitWrap(text, area.width, area.height, px, false), color);
}

void DrawAttackButton(const Rect& area, Captain& fleet, float dp) {
    // The button looks only at ownership and range. Other grounds against an attack are told by
    // Consequences, and the answer of PlayerAttack goes to Do.
    if (Btn(area, fleet.isPirate ? "Attack the pirates" : "Attack", !IsOwn(fleet) && InRange(fleet),
            StopRed, dp)) {
        // This closes the card whatever comes of the attack. The fleet outlives it, because
        // DrawFleetCard holds a pointer of its own.
        target.reset();
        Do(PlayerAttack(Sim(), Me(), &fleet));
    }
}

// Decides between one column and two, for the full card and the pick list alike. A body of 1000 x
// 900 is just wide, as 1000 is over 990.
bool WideBody(const Rect& body) {
    return body.width > 1.1f * body.height;
}

// ---- The full card ----

// Gives the y below it.
float DrawIdentity(const Rect& column, const Captain& fleet, float k) {
    // Top and height are in the card's unit, and an indent narrows the row by as much as it moves
    // it, so the right edge stays put.
    const auto row = [&](float top, float height, float indent = 0) {
        return Rect(column.x + indent, column.y + top * k, column.width - indent, height * k);
    };
    const int ships = Count(fleet.ships);
    // The flag ends at 7.5 k, so only the two rows beside it are indented; the range line begins
    // at 9 k and has the full width.
    const float indent = DrawFlag(fleet, {column.x, column.y + 1.5f * k, 9 * k, 6 * k}, k);
    CardText(row(0, 5, indent), Heading(fleet), 4.2f * k, Colors::White, true);
    CardText(row(4.8f, 3.4f, indent),
             Format("{0}  ·  {1} {2}{3}", OwnerName(fleet), ships, ships == 1 ? "ship" : "ships",
                    Remote::MrqLabel(fleet)),
             3.2f * k, CardPale);

    const bool near = InRange(fleet);
    CardText(row(9, 6), near ? "Within attack range" : "Out of range", 5.4f * k,
             near ? CardGreen : FarOrange, true);
    CardText(row(14.6f, 3),
             Format("{0:0} km away, attack range {1} km{2}", DistanceTo(fleet), PirateRange,
                    near ? "" : " - come closer"),
             2.9f * k, CardPale);
    // The last row ends at 17.6 k, which leaves a small gap before whatever comes next.
    return column.y + 18.5f * k;
}

void DrawShipRow(const Rect& row, const Captain& fleet, int index, float k) {
    const Ship& ship = *fleet.ships[index];
    // Even an unreported fleet shows the class of its flagship, which is row 0, but no crew for
    // any ship.
    const bool reported = FullyReported(fleet);
    const Rect inner = row.Inset(0.8f * k, 0);
    Fill(row, {0.1f, 0.15f, 0.24f, 0.95f});
    CardText({inner.x, inner.y, 0.55f * row.width, inner.height},
             Format("{0}. {1}{2}", index + 1,
                    reported || index == 0 ? Eco::Label(ship.cls) : "class not reported",
                    index == 0 && fleet.ships.size() > 1 ? " (flagship)" : ""),
             2.9f * k, Colors::White);
    Text(inner.Portion(0.6f, 0, 0.4f, 1),
         reported ? Format("crew {0}", ship.crew) : "crew not reported", Units(2.9f * k), CardPale,
         Anchor::MiddleRight);
}

// Gives the y below it.
float DrawShipList(const Rect& area, const Captain& fleet, float k) {
    // The note on an unreported fleet takes room from the rows, so that it stays in the window.
    const float noteHeight = FullyReported(fleet) ? 0 : 6.6f * k;
    // The 4 is for the heading. An area 30 k high with the note leaves 30 - 6.6 - 4 = 19.4, which
    // is 4 rows of 4.6. At least one row is counted, however low the area.
    const int room =
        Clamp(FloorToInt(((area.height - noteHeight) / k - 4) / ShipPitch), 1, MostShipRows);
    const int ships = Count(fleet.ships);
    // When the ships do not fit, the last row goes to the count of the rest: 7 ships with room for
    // 4 give 3 rows and "+ 4 more". With room for 1 only that count is shown.
    const int listed = ships > room ? room - 1 : ships;

    CardText({area.x, area.y, area.width, 3.4f * k}, "Ships (class, crew)", 3 * k, pGold, true);
    Rect row{area.x, area.y + 3.6f * k, area.width, 4.2f * k};
    for (int i = 0; i < listed; ++i, row.y += ShipPitch * k)
        DrawShipRow(row, fleet, i, k);
    if (listed < ships) {
        CardText(row, Format("+ {0} more", ships - listed), 2.9f * k, CardPale);
        row.y += ShipPitch * k;
    }
    if (noteHeight > 0) {
        Prose({row.x, row.y, row.width, 6.4f * k},
              "Fleet details unknown: the server reports only the flagship and the ship count.",
              2.7f * k, HintGrey);
    }
    // The row has already moved past the last line drawn, so only the note is still to be added.
    return row.y + noteHeight;
}

void DrawFleetCardFull(Captain& fleet) {
    const Rect body = FullScreen(FleetTitle(fleet), [] { target.reset(); });
    const float k = FittedK(body.height, FullCardHeight);
    const bool wide = WideBody(body);
    Rect left = body.Inset(2 * k);
    Rect right = left;
    if (wide) {
        // Margins of 2 k at the sides and a gap of 2 k between make 6 k, 3 from each half: a body
        // 100 k wide has two columns of 47 k.
        left.width = right.width = body.width / 2 - 3 * k;
        right.x = left.Right() + 2 * k;
    }
    // Two buttons of 8 k and the 1.5 k between them make 17.5 k, so "Close" ends at the foot of
    // the column. In one column the list and the prose have to end above this.
    const Rect attack{right.x, right.Bottom() - 17.5f * k, right.width, 8 * k};

    const float listTop = DrawIdentity(left, fleet, k);
    // In two columns the list may run to the foot. In one it stops 14 k short of the attack
    // button, to leave the prose some room beneath it.
    const float listEnd = DrawShipList(
        Rect::FromEdges(left.x, listTop, left.Right(), wide ? left.Bottom() : attack.y - 14 * k),
        fleet, k);
    const Rect prose =
        Rect::FromEdges(right.x, wide ? right.y : listEnd + k, right.Right(), attack.y - 1.5f * k);
    // With 4 k or less the text is left out altogether.
    if (prose.height > 4 * k) Prose(prose, Consequences(fleet, false), 3.2f * k, ProseGrey);

    DrawAttackButton(attack, fleet, Units(4.4f * k));
    if (Btn(attack.Moved(0, 9.5f * k), "Close", true, {}, Units(4 * k))) target.reset();
}

void DrawFleetCardCompact(Captain& fleet) {
    const float u = U();
    const Rect card = Centered(430, 330);
    // Here top and height are in U() from the card's upper edge. The card is 330 high and "Close"
    // ends at 314, so a row added or made higher has to be taken from the others.
    const auto row = [&](float top, float height) {
        return Rect(card.x + 22 * u, card.y + top * u, card.width - 44 * u, height * u);
    };
    Panel0(card, FleetTitle(fleet));
    Text(row(54, 24),
         Format("{0} · {1} ship(s){2}", OwnerName(fleet), fleet.ships.size(),
                FullyReported(fleet) ? Format(", crew {0}", Crew(fleet)) : ""),
         13, Colors::White, Anchor::MiddleLeft);
    const bool near = InRange(fleet);
    Text(row(80, 24), near ? "Within attack range" : "Too far to attack: come closer", 13,
         near ? CardGreen : FarOrange, Anchor::MiddleLeft);
    // Prose wants its size in pixels, hence the factor, while Text and Btn are given units.
    Prose(row(108, 90), Consequences(fleet, true), 14 * u, ProseGrey);
    DrawAttackButton(row(218, 46), fleet, 16);
    if (Btn(row(272, 42), "Close")) target.reset();
}

// ---- The pick list ----

bool PickButton(const Rect& cell, const Captain& fleet) {
    const float k = FixK();
    // The button is drawn first and without a label, as the flag and both lines of text are laid
    // over it.
    const bool tapped = Btn(cell, "", true, Color(0.14f, 0.22f, 0.34f, 0.98f));
    Rect texts = cell.Inset(k, 0);
    const float indent = DrawFlag(fleet, {texts.x, cell.Center().y - 2 * k, 6 * k, 4 * k}, k);
    texts.x += indent;
    texts.width -= indent;
    const int ships = Count(fleet.ships);
    CardText(texts.Portion(0, 0, 1, 0.6f),
             Heading(fleet) + (ships > 1 ? Format("  ×{0}", ships) : ""), 3.6f * k, Colors::White,
             true);
    CardText(texts.Portion(0, 0.55f, 1, 0.4f), Format("{0:0} km away", DistanceTo(fleet)), 2.8f * k,
             CardPale);
    return tapped;
}

}  // namespace

void DrawFleetPick() {
    // This must come before the copy below: making a CaptainPtr from a weak pointer that has
    // expired would throw.
    std::erase_if(fleetPick, [](const auto& fleet) { return !AtSea(fleet.lock()); });
    if (fleetPick.empty()) return;

    const float k = FixK();
    // The copy keeps cells and fleets matched by index, and the fleets alive, when the window's
    // closing or a tap empties `fleetPick` before the loop is over.
    const std::vector<CaptainPtr> fleets(fleetPick.begin(), fleetPick.end());
    const Rect body = FullScreen("Select fleet", [] { fleetPick.clear(); });
    const std::vector<Rect> cells =
        Grid(body.Inset(2 * k), Count(fleets), WideBody(body) ? 2 : 1, 1.5f * k, 9 * k);
    for (int i = 0; i < Count(cells); ++i) {
        if (!PickButton(cells[i], *fleets[i])) continue;
        target = fleets[i];
        fleetPick.clear();
    }
}

void DrawFleetCard() {
    // Held until the card is drawn, since its buttons reset `target` while the fleet is still in
    // use.
    const CaptainPtr fleet = target.lock();
    if (!AtSea(fleet)) {
        target.reset();
    } else if (FleetLabels::NewCard) {
        DrawFleetCardFull(*fleet);
    } else {
        DrawFleetCardCompact(*fleet);
    }
}

}  // namespace Korvane::GameUI
