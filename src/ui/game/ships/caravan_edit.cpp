// The page of one caravan: its ships, captains and role, and the card of one captain. Changes made
// while it is away wait, as pending orders, for its return to the capital.
#include "core/format.h"
#include "core/parse.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "model/skills.h"
#include "online/actions.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "stage/hub.h"
#include "ui/game/dialogs.h"
#include "ui/game/page_parts.h"
#include "ui/game/ships/caravan_screens.h"
#include "ui/game/ships/ship_sheet.h"
#include "ui/kit/metrics.h"
#include "ui/kit/settings.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

// Measured before scaling: CarEditShips multiplies it by FixK() when it lays out the grid.
constexpr float TileW = 28;
constexpr Color BannerFill{0.55f, 0.32f, 0.08f, 0.92f};
constexpr Color CardFill{0.05f, 0.1f, 0.17f, 0.9f};

// The skills that a captain's card lists, in its order.
constexpr std::array<std::pair<std::string_view, Skill>, 6> CardSkills{{
    {"Leadership", Skill::Leadership},
    {"Haggling", Skill::Haggling},
    {"Navigation", Skill::Navigation},
    {"Gunnery", Skill::Gunnery},
    {"Seamanship", Skill::Seamanship},
    {"Tactics (Cunning)", Skill::Cunning},
}};

// Column 0 of a pending row is the letter of its order. This page reads "A" for a ship that joins,
// "R" for one that leaves, "F" for a new flagship, "C" for a new captain and "L" for a new role.
int CountKind(const std::vector<PendRow>& pend, std::string_view kind) {
    return static_cast<int>(
        std::ranges::count_if(pend, [&](const PendRow& row) { return Ax(row, 0) == kind; }));
}

// For the orders it is asked about, "R" and "F", column 1 holds the ship's name, so the match goes
// by name and not by the ship's position in the caravan.
bool Names(const std::vector<PendRow>& pend, std::string_view kind, std::string_view ship) {
    return std::ranges::any_of(
        pend, [&](const PendRow& row) { return Ax(row, 0) == kind && Ax(row, 1) == ship; });
}

// Whom the last pending captain order gives the ship; empty for none.
std::string PendingCaptain(const std::vector<PendRow>& pend, std::string_view ship) {
    // Runs through all rows without stopping, so a later order for the same ship overwrites an
    // earlier one: after "C" rows naming first Ann and then Bob, the result is Bob.
    std::string name;
    for (const PendRow& row : pend) {
        if (Ax(row, 0) == "C" && Ax(row, 1) == ship) name = Ax(row, 2);
    }
    return name;
}

// The picker runs the callback in a later drawing, once a person is tapped. The callback therefore
// holds copies of the id and the index, and no reference to the caravan. The false leaves out the
// "Best of the manor" card.
void AskChangeCaptain(const Captain& caravan, int shipIdx) {
    const std::string caravanId = caravan.id;
    OpenCapPick("Captain of " + caravan.ships[shipIdx]->name, false,
                [caravanId, shipIdx](const std::string& personId) {
                    Do(Actions::CarSetCaptain(caravanId, shipIdx, personId));
                });
}

// Keeps just the index. The fleet may change while the card is open, so CarCaptainCard checks the
// index again at each drawing.
void OpenCaptainCard(int shipIdx) {
    caravanUi.cuCardShip = shipIdx;
    caravanUi.cuSub = CarSub::CaptainCard;
    bPage = 0;
}

// The dialog is answered later, so its action holds copies of the id, the index and the name as
// they were when the question was put. CarRemoveShip gets both the index and the name.
void AskRemove(const Captain& caravan, int shipIdx) {
    const std::string name = caravan.ships[shipIdx]->name;
    std::string body = "The ship goes back to the reserve of " + PortNm(caravan.homePort) +
                       (CarAtHomeUi(caravan) ? "." : " when the caravan is home.");
    if (shipIdx == 0) body += "\nIt is the Flagship: the next ship takes its place.";
    body += "\nRemove it?";
    const std::string caravanId = caravan.id;
    AskYesNo("Remove " + name + "?", body,
             [caravanId, shipIdx, name] { Do(Actions::CarRemoveShip(caravanId, shipIdx, name)); });
}

// Draws one ship that already belongs to the caravan and acts on its taps; `i` must be a valid
// index into caravan.ships. Tile answers 1 for the first button and 2 for the second.
void ShipTile(const Rect& cell, const Captain& caravan, int i, bool canEdit,
              const std::vector<PendRow>& pend) {
    const Ship& ship = *caravan.ships[i];
    const bool leaving = Names(pend, "R", ship.name);
    const bool flagPending = Names(pend, "F", ship.name);
    const std::optional<CarCaptainSlot> captain = CarCapOf(caravan, i);
    // The hull is stored as a fraction, so 0.5 reads as 50%.
    std::string info = Format("{0} · hull {1}%\n", ShipNm(ship.cls), RoundToInt(ship.hull * 100));
    info += captain && !captain->name.empty()
                ? Format("{0} · {1}", Cut(captain->name, 14), captain->skill)
                : std::string("no captain");
    if (flagPending) info += "\nPENDING: flagship";
    // A waiting order outranks the flagship's gold, so a flagship that is about to leave has an
    // orange edge.
    const Color edge = leaving || flagPending ? pOrange : i == 0 ? pGold : gEdge;
    // Ships left once the queued removals are done; joining ships do not count. Remove needs more
    // than one, so with 3 ships and 2 "R" rows this is 1, and the third ship cannot be sent away
    // too.
    const int staying = Count(caravan.ships) - CountKind(pend, "R");
    const bool hasCaptain = captain && !captain->name.empty();
    // Position 0 is the flagship, so its second label stays empty. Another ship can be promoted if
    // it has a captain, is not leaving and has no flagship order queued yet.
    const int tapped =
        Tile(cell, (i == 0 ? "[FLAGSHIP] " : "") + ship.name, info, edge,
             {leaving ? "Leaving" : "Remove", canEdit && !leaving && staying > 1, pBronze},
             {i == 0        ? ""
              : flagPending ? "Queued"
                            : "Flagship",
              canEdit && !leaving && !flagPending && hasCaptain, gSteel});
    if (tapped == 1) return AskRemove(caravan, i);
    if (tapped == 2) return Do(Actions::CarSetFlagship(caravan.id, i));
    // Tested after both buttons, so a tap on one of them does not open the card as well. A ship
    // without a captain has no card to open from here.
    if (hasCaptain && HitRect(cell.Portion(0, 0, 1, 0.6f))) OpenCaptainCard(i);
}

// `position` is the row's place among all pending orders, not among the joining ships, because
// CarCancel is given that number. Column 1 of an "A" row is the ship's class and column 2 its
// name.
void JoiningTile(const Rect& cell, const Captain& caravan, int position, const PendRow& row,
                 bool canEdit) {
    // Despite its name, the value is multiplied by 30 before it is shown as days: 0.5 reads "on
    // the way 15 d". The result is rounded up, so 0.02, which makes 0.6, reads 1 d. Text that does
    // not parse counts as 0 and reads as waiting.
    const float days = TryParseFloat(Ax(row, 4)).value_or(0);
    const std::string info = ShipNm(Ax(row, 1)) + "\n" +
                             (days > 0.01f ? Format("on the way {0} d", CeilToInt(days * 30))
                                           : std::string("waiting for the capital"));
    if (Tile(cell, "Joining: " + Ax(row, 2), info, pOrange, {"Cancel", canEdit, pBronze}) == 1) {
        Do(Actions::CarCancel(caravan.id, std::to_string(position)));
    }
}

// `ships` includes those that are still joining, and `full` tells that the captain's ship cap is
// reached.
void AddTile(const Rect& cell, int ships, bool full, bool canEdit) {
    const bool blocked = full || !canEdit || ships > Captain::FleetLimit - 1;
    std::string info = "From the reserve or the shipyard";
    // The reasons go from the hardest to the mildest: the fixed fleet limit, which no captain can
    // raise, then the cap of this captain, and last the lack of permission to edit. When several
    // hold, the first one is shown.
    if (blocked && ships >= Captain::FleetLimit) {
        info = "A caravan has 5 ships at most";
    } else if (blocked && full) {
        // Asks about the size that the player wants to reach: with 3 ships under a cap of 3, the
        // text is made for 4.
        info = CarCapShort(ships + 1);
    } else if (blocked) {
        info = "Dock in a port first";
    }
    const Color edge = !blocked ? gEdgeOn : full ? pOrange : gEdge;
    if (Tile(cell, "+ Add ship", info, edge, {"Add", !blocked, gGreen}) == 1) {
        // The next drawing of CarEditScreen sees this and shows CarReservePick in place of the
        // tabs.
        caravanUi.cuSub = CarSub::Reserve;
        bPage = 0;
    }
}

// One run of indexes covers three kinds of tile: the caravan's own ships, then the joining ones,
// then the add tile. With 3 own ships and 2 joining, 0 to 2 are ships, 3 and 4 are joining[0] and
// joining[1], and 5 adds a ship.
void CarEditShips(const Rect& area, const Captain& caravan, bool canEdit,
                  const std::vector<PendRow>& pend) {
    std::vector<int> joining;  // positions of the "A" rows in `pend`
    for (int p = 0; p < Count(pend); ++p) {
        if (Ax(pend[p], 0) == "A") joining.push_back(p);
    }
    // Joining ships count at once and leaving ships count until they are gone, so queued orders
    // cannot be used to go past the cap.
    const int ships = Count(joining) + Count(caravan.ships);
    const int cap = CarShipCapOf(caravan);
    // A cap below 1 means that it is not known: the header shows "?" and the caravan does not
    // count as full.
    const bool full = cap > 0 && ships >= cap;
    std::string header = Format("Ships {0}/{1} · ships[0] is the [FLAGSHIP]", ships,
                                cap < 1 ? std::string("?") : std::to_string(cap));
    // The hint speaks of the captain's cap, so it is left out at the fleet limit, where a better
    // captain would not help.
    const bool warn = full && ships < Captain::FleetLimit;
    if (warn) header += "\n" + CarCapHint(ships + 1);
    Rect rest = area;
    Line(CutTop(rest, 6, 0.5f), header, 3, warn ? pOrange : pPale);

    const int own = Count(caravan.ships);
    const Page page =
        PagedCells(CarClampCols(rest), ships + 1, TileW * FixK(), TileH * FixK(), Gap());
    for (int c = 0; c < Count(page.cells); ++c) {
        const int index = page.first + c;
        if (index < own) {
            ShipTile(page.cells[c], caravan, index, canEdit, pend);
        } else if (index < ships) {
            // The position serves twice: it finds the row, and it is what the Cancel button sends.
            const int p = joining[index - own];
            JoiningTile(page.cells[c], caravan, p, pend[p], canEdit);
        } else {
            AddTile(page.cells[c], ships, full, canEdit);
        }
    }
}

// One card for each ship that the caravan has now. Joining ships are not listed, as they are not
// in caravan.ships yet.
void CarEditCaptains(const Rect& area, const Captain& caravan, bool canEdit,
                     const std::vector<PendRow>& pend) {
    const Page page = PagedCards(area, Count(caravan.ships), Gap(), 22 * FixK());
    for (int c = 0; c < Count(page.cells); ++c) {
        const int i = page.first + c;
        const Ship& ship = *caravan.ships[i];
        const std::optional<CarCaptainSlot> captain = CarCapOf(caravan, i);
        const bool hasCaptain = captain && !captain->name.empty();
        std::string info = hasCaptain
                               ? Format("Captain: {0} · skill {1}", captain->name, captain->skill)
                               : std::string("No captain");
        // The present captain stays on the card and the ordered one is added below, because the
        // change has not been made yet.
        const std::string next = PendingCaptain(pend, ship.name);
        if (!next.empty()) info += "\nPENDING: " + next;
        const Color edge = !next.empty() ? pOrange : i == 0 ? pGold : gEdge;
        const std::string title =
            std::string(i == 0 ? "[FLAGSHIP CAPTAIN] " : "[ESCORT CAPTAIN] ") + ship.name + " · " +
            ShipNm(ship.cls);
        // The second button has a label only if there is a captain to view. It is not tied to
        // `canEdit`, since looking changes nothing.
        const int tapped = Card(page.cells[c], nullptr, i == 0 ? "F" : "C", title, info, edge,
                                {"Change captain", canEdit, gSteel},
                                {hasCaptain ? "View Captain" : "", true, gGreen});
        if (tapped == 1) AskChangeCaptain(caravan, i);
        if (tapped == 2) OpenCaptainCard(i);
    }
}

// Draws from two sources: the captain's slot, with a name and an overall skill, and the full
// Person, which can be missing. The text runs from the top down while the buttons hang from the
// bottom edge.
void CarCaptainCard(const Rect& body, const Captain& player, const Captain& caravan, bool canEdit) {
    const int i = caravanUi.cuCardShip;
    // The ship may have left since the card was opened. The card then closes itself and draws
    // nothing this time; the tabs are back at the next drawing.
    if (!HasIndex(caravan.ships, i)) {
        caravanUi.cuSub = CarSub::None;
        return;
    }
    const float k = FixK();
    const Ship& ship = *caravan.ships[i];
    const std::optional<CarCaptainSlot> captain = CarCapOf(caravan, i);
    // The list of captains can be shorter than the list of ships, and an entry can be null; both
    // leave `person` null.
    const Person* person = HasIndex(caravan.captains, i) ? caravan.captains[i].get() : nullptr;
    Fill(body, CardFill);
    Frame(body, i == 0 ? pGold : gEdge, Max(1.0f, U()));
    Rect area = body.Inset(2 * k, 0);
    area = Rect::FromEdges(area.x, area.y + 1.5f * k, area.Right(), area.Bottom());
    const bool named = captain && !captain->name.empty();
    BoldLine(CutTop(area, 6, 0.5f), named ? captain->name : "No captain", 4.2f, Colors::White);
    Line(CutTop(area, 5, 0.5f), i == 0 ? "[FLAGSHIP CAPTAIN]" : "[ESCORT CAPTAIN]", 3.6f,
         i == 0 ? pGold : pPale);
    // The ship cap belongs to the flagship's captain, so escort captains get no such line. When
    // the caravan's own cap is unknown, it is worked out from the person, and "?" remains if that
    // fails too.
    if (i == 0) {
        int cap = CarShipCapOf(caravan);
        if (cap < 1 && person) cap = CarCapOfPerson(person);
        Line(CutTop(area, 5.5f, 0),
             Format("Fleet ship cap (Leadership): {0} ships",
                    cap < 1 ? std::string("?") : std::to_string(cap)),
             3.2f, pPale);
    }
    if (ShipSpecsUi && Eco::Ship(ship.cls)) {
        Line(CutTop(area, 4.4f, 0.4f), "Ship: " + ship.name, 3.4f, Colors::White);
        ShipBriefBox(CutTop(area, 11, 0.6f), ship.cls, caravan.ships[i]);
    } else {
        Line(CutTop(area, 5.5f, 0), Format("Ship: {0} · {1}", ship.name, ShipNm(ship.cls)), 3.4f,
             Colors::White);
    }
    // The person's skill is a fraction, so 0.73 becomes 73, while the slot's skill is already a
    // whole number. With neither source the line shows 0.
    const int overall = person ? RoundToInt(person->skill() * 100) : captain ? captain->skill : 0;
    Line(CutTop(area, 5.5f, 0), Format("Overall skill: {0}", overall), 3.4f, Colors::White);
    if (person) {
        for (const auto& [name, skill] : CardSkills) {
            // Unlike the overall skill, the single skills are not multiplied by 100.
            Line(CutTop(area, 4.6f, 0.2f),
                 Format("{0}: {1}", name, RoundToInt(person->sk.v[skill])), 3.2f, pPale);
        }
    } else if (named) {
        Paragraph(CutTop(area, 8, 0),
                  "Detailed skills are not sent by the server: only the overall skill is shown.", 3,
                  pPale);
    }

    const bool overview = Hub::NavStackV2 && named;
    // Placed from the bottom edge, whatever the height of the text above: it starts 8.5 units up
    // and is 7 high, which leaves 1.5 below.
    Rect row{body.x + 2 * k, body.Bottom() - 8.5f * k, body.width - 4 * k, 7 * k};
    // "Change Captain" is always there; "Make Flagship" needs an escort, and "Overview" a named
    // captain and its setting. On the flagship, "Overview" is thus button 1, on an escort button
    // 2, which is why it is taken with back().
    const std::vector<Rect> buttons = Across(row, 1 + (i > 0 ? 1 : 0) + (overview ? 1 : 0));
    if (Button(buttons[0], "Change Captain", 3.4f, gSteel, canEdit)) AskChangeCaptain(caravan, i);
    // `i > 0` must be tested first: on the flagship buttons[1] is either missing or belongs to
    // "Overview".
    if (i > 0 && Button(buttons[1], "Make Flagship", 3.4f, gGreen, canEdit && named)) {
        Do(Actions::CarSetFlagship(caravan.id, i));
        // The card is bound to an index, and a change of flagship may put another ship there, so
        // it closes.
        caravanUi.cuSub = CarSub::None;
    }
    if (overview && Button(buttons.back(), "Overview", 3.4f, gSteel, true)) {
        // The overview's key is made of the caravan's position in the player's list and the ship's
        // index, such as "j2_0" for the first ship of the third caravan. The position is found by
        // comparing addresses.
        const auto& caravans = Caravans(Sim(), player);
        const auto at = std::ranges::find_if(
            caravans, [&](const CaptainPtr& each) { return each.get() == &caravan; });
        Hub::OpenCapOv(Format("j{0}_{1}", at - caravans.begin(), i));
    }
}

// The role that the caravan will have once its pending orders are done.
int RoleAfter(const Captain& caravan, const std::vector<PendRow>& pend) {
    // Read from the newest order back, and the first "L" row met decides. A negative role there
    // stops the search and gives the present role, without trying older rows. Text that does not
    // parse counts as role 0.
    for (auto row = pend.rbegin(); row != pend.rend(); ++row) {
        if (Ax(*row, 0) != "L") continue;
        const int role = TryParseInt(Ax(*row, 1)).value_or(0);
        if (role >= 0) return role;
        break;
    }
    return static_cast<int>(caravan.carRole);
}

// The height that it took; `rest` is what lies below it.
float CarBanner(const Rect& area, const Captain& caravan, const std::vector<PendRow>& pend,
                Rect& rest) {
    // `rest` may be the very same object as `area`, as it is in CarEditScreen. So nothing may read
    // `area` once `rest` has been given its new value below. Set here, it also holds the whole
    // area when no banner is drawn.
    rest = area;
    if (pend.empty() || !GameSettings::CarPendingBadge) return 0;
    const float k = FixK();
    const Rect bar{area.x, area.y, area.width, 7 * k};
    Fill(bar, BannerFill);
    Frame(bar, pOrange, Max(1.0f, U()));
    std::string state = "Applies now";
    if (!CarAtHomeUi(caravan)) {
        state = "Changes apply when " + caravan.name + " arrives at " + PortNm(caravan.homePort);
        if (caravan.recall) state += " (called home)";
    }
    Line(bar.Inset(1.5f * k, 0), Format("PENDING {0} · {1}", Count(pend), state), 3.2f,
         Colors::White);
    rest = Rect::FromEdges(area.x, bar.Bottom() + 1.2f * k, area.Right(), area.Bottom());
    return bar.height;
}

}  // namespace

// The entry point of the page. A picker or the captain's card, chosen by cuSub, takes the whole
// body and returns early. Otherwise the tabs, the reason why editing is barred and the banner each
// take a strip from the top, and the chosen tab gets the rest.
void CarEditScreen(const Rect& body, Captain& player, const CaptainPtr& caravan) {
    if (!caravan) return CarListScreen(body, player);
    CaravanView& ui = caravanUi;
    std::string why;
    const bool canEdit = CarCanEdit(why);
    switch (ui.cuSub) {
        case CarSub::Reserve: return CarReservePick(body, player, *caravan);
        case CarSub::Captain: return CarCapPick(body, player);
        case CarSub::Yard:
            // The shipyard needs a port to buy in. If the player is no longer docked, the picker
            // closes and the tabs are drawn in the same pass.
            if (const PortData* port = DockedPort()) return CarYardPick(body, player, *port);
            ui.cuSub = CarSub::None;
            break;
        case CarSub::CaptainCard: return CarCaptainCard(body, player, *caravan, canEdit);
        case CarSub::None: break;
    }
    // The order must match the cases of cuTab below; "Orders" is what remains after them.
    static const std::vector<std::string> tabs{"Ships", "Captains", "Role", "Treasury", "Orders"};
    Rect area = CarTabs(tabs, body);
    if (!canEdit) Line(CutTop(area, 6, 0.5f), why, 3, pOrange);
    // Read once and handed on, so that the banner, the tiles and the role work from the same rows.
    const std::vector<PendRow> pend = CarPend(*caravan);
    CarBanner(area, *caravan, pend, area);
    switch (ui.cuTab) {
        case 0: return CarEditShips(area, *caravan, canEdit, pend);
        case 1: return CarEditCaptains(area, *caravan, canEdit, pend);
        case 2: {
            const std::string caravanId = caravan->id;
            // The tab shows the role that was ordered last, even while the caravan is away and
            // still sails under the old one.
            return CarRoleTab(area, RoleAfter(*caravan, pend), canEdit,
                              [caravanId](int role) { Do(Actions::CarSetRole(caravanId, role)); });
        }
        case 3: return CarTreasuryTab(area, player, *caravan, canEdit);
    }
    CarOrdersTab(area, player, *caravan, canEdit, pend);
}

}  // namespace Korvane::GameUI
