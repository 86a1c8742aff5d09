// The ship page: one ship of the fleet, or a wreck, with its captain, the captain picker, the
// change of flagship, and the ways to its figures, guns and crew.
#include "model/ship.h"
#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "engine/scene/time.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/crew.h"
#include "model/loadout.h"
#include "model/person.h"
#include "model/ship_classes.h"
#include "online/actions.h"
#include "online/remote.h"
#include "render/characters/helm_fleet.h"
#include "stage/helm_view.h"
#include "stage/hub_windows.h"
#include "ui/game/ships/crew_window.h"
#include "ui/game/ships/ship_sheet.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/hub/ship_pick.h"

namespace Korvane::Hub {
namespace {

// How long the question about the flagship stays open, counted from the first tap.
constexpr double FlagAskSeconds = 4;

// Adds the cards for giving this ship another captain. While hub.capPickShip names another ship or
// none, that is a single card that opens the choice; once it equals sid, it is a Cancel card and
// one card for each candidate. The captain in slot j of me.captains commands ship j + 1, because
// ship 0 is led by the player.
void AddCaptainPick(std::vector<ICardE>& cards, int idx, const std::string& sid) {
    Captain& me = P();
    if (idx < 1 || !GameUI::Docked() || !CaptainPickUi) {
        // An open choice is dropped here, so it does not spring up again when the player next
        // docks.
        hub.capPickShip.reset();
        return;
    }
    // Until the captains have come from the server the list would be wrong, so nothing is shown.
    // An open choice is kept for when they arrive.
    if (Remote::On && !CapsGot()) return;
    struct Candidate {
        PersonPtr person;
        std::string note;
    };
    std::vector<Candidate> candidates;
    for (int j = 0; j < int(me.captains.size()); ++j) {
        const PersonPtr& person = me.captains[size_t(j)];
        // Skips the ship's present captain and empty slots: for ship 2 that is slot 1.
        if (j == idx - 1 || !person) continue;
        // With three ships, slots 0 and 1 belong to ships 1 and 2, so a captain in slot 2 is free.
        const bool onShip = j + 1 < int(me.ships.size());
        candidates.push_back(
            {person, onShip ? "now on " + me.ships[size_t(j + 1)]->name + " (swap)" : "free"});
    }
    for (const PersonPtr& person : me.manor) {
        if (person) candidates.push_back({person, "at the estate"});
    }
    // An unset choice also differs from sid, so this branch covers both no choice and one left
    // open for another ship.
    if (hub.capPickShip != sid) {
        const std::string title = CapOfShip(idx) ? "Change captain" : "Assign a captain";
        if (candidates.empty()) {
            cards.push_back(
                E(title, "No other captains: hire one in the tavern", nullptr, {}, iWarn));
            return;
        }
        cards.push_back(E(
            title, Format("{0} to choose from\nTap: pick a captain", int(candidates.size())),
            nullptr,
            [sid] {
                // The number of cards changes with the choice, so the page goes back to the first
                // one.
                hub.capPickShip = sid;
                hub.iPage = 0;
            },
            iGold));
        return;
    }
    cards.push_back(E("Cancel", "Keep the captain as he is", nullptr, [] {
        hub.capPickShip.reset();
        hub.iPage = 0;
    }));
    for (const Candidate& candidate : candidates) {
        // The candidates are gone by the time the card is tapped, so the callback carries its own
        // copies of the ship's index and the person's id.
        cards.push_back(E(
            candidate.person->name,
            "Best: " + TopSkills(candidate.person->sk, 2) + "\n" + candidate.note +
                "\nTap: put him in command of this ship",
            PortraitOfPerson(*candidate.person),
            [idx, id = candidate.person->id] {
                Do(Actions::AssignCaptain(idx, id));
                hub.capPickShip.reset();
                hub.iPage = 0;
            },
            iGold));
    }
}

// Adds a card that needs two taps. The first stores the ship and the time in hub.flagAskIdx and
// hub.flagAskT, the second carries out the change. The flagship itself and wrecks get no card.
void AddMakeFlagship(std::vector<ICardE>& cards, int idx, const Ship& ship) {
    if (idx < 1 || ship.wrecked || !HelmView3D::FlagshipUi) return;
    const double now = Time::UnscaledNow();
    // Turns the card back to its first wording once the time is up or another ship is shown. -1
    // stands for no open question.
    if (hub.flagAskIdx != idx || now - hub.flagAskT > FlagAskSeconds) hub.flagAskIdx = -1;
    const auto tap = [idx] {
        const double at = Time::UnscaledNow();
        // The time is checked again at the tap, as it may have run out since the card was built.
        // After a first tap at 10.0, one at 13.9 confirms, while one at 14.5 asks afresh.
        if (hub.flagAskIdx == idx && at - hub.flagAskT <= FlagAskSeconds) {
            hub.flagAskIdx = -1;
            Captain& me = P();
            // The question is already closed at this point, so after a refusal the player starts
            // again with a first tap, and the selection stays as it was.
            if (!HelmView3D::MakeFlagshipFromHub(me, idx)) return;
            // The chosen ship now leads the fleet, so the selection follows it to "f0". The
            // message reads the name from the front of the fleet after the change.
            hub.shipSel = "f0";
            hub.iPage = 0;
            ClearScroll();
            Toast(me.ships.front()->name + " is your flagship now.");
        } else {
            hub.flagAskIdx = idx;
            hub.flagAskT = at;
        }
    };
    if (hub.flagAskIdx == idx) {
        cards.push_back(E("Tap again to confirm", "Tap again: " + ship.name + " takes the lead",
                          nullptr, tap, iGold));
        return;
    }
    const PersonPtr captain = CapOfShip(idx);
    cards.push_back(
        E("Make flagship",
          "You move aboard this ship; " +
              (captain ? captain->name + " takes command of your old flagship"
                       : std::string("your old flagship follows without a hired captain")) +
              ".\nTap: Make flagship",
          nullptr, tap));
}

}  // namespace

// Closes the Hub, and opens a window of the game screen that brings the player back here.
void HandOver(bool windowThere, const std::function<void(Back)>& open, Back fallback) {
    // Without the window or a world the Hub stays open, so the player is not left with neither.
    if (!windowThere || !GameUI::HasWorld()) return;
    // The way back is taken while the Hub is still open, before CloseAll. An empty one is replaced
    // by fallback. open runs inside this call and may capture by reference, but fallback is kept
    // for later and must hold copies.
    Back back = ReturnHere();
    CloseAll();
    open(back ? std::move(back) : std::move(fallback));
}

// Online the server sends each ship's guns once it knows them; a ship whose guns it sent carries
// them, and to call those the class's standard set would tell the player something false.
bool StandardSetOnline(const Ship& ship) {
    return Remote::On && ship.ArmIsStandard();
}

// Lists the sectors that have guns, in the order of SectorNames. The position in that list is cast
// to Sector, so the two orders must agree.
std::string GunLine(const Loadout& arm) {
    std::string line;
    for (size_t side = 0; side < SectorNames.size(); ++side) {
        const int count = arm.count[Sector(side)];
        if (count > 0)
            line += (line.empty() ? "" : " · ") + Format("{0} {1}", SectorNames[side], count);
    }
    return line.empty() ? "No guns" : line;
}

// A ship that is not the player's own is passed on as null, so the window gets just its class. A
// null ship or an unknown class opens nothing.
void OpenSpecsOf(const ShipPtr& ship, bool own) {
    if (!ship || !Eco::Ship(ship->cls)) return;
    HandOver(
        true,
        [&](Back back) { GameUI::OpenShipSpecs(ship->cls, own ? ship : nullptr, std::move(back)); },
        [] { OpenMenuNow(); });
}

// Resolves hub.shipSel to a ship and draws the arrows that step through the fleet. An empty result
// means that the page is done for this pass: either the empty note was drawn or an arrow changed
// the selection, and the caller must draw nothing more.
std::optional<ShipChoice> ChooseShip(const Rect& body) {
    Captain& me = P();
    ShipPtr ship = ShipOf(hub.shipSel.value_or(""));
    if (!ship) {
        if (me.ships.empty()) {
            IEmptyNote(body, "You have no ship. Buy one at a shipyard.");
            return std::nullopt;
        }
        // A selection that finds no ship, such as one that has left the fleet, falls back to the
        // flagship.
        hub.shipSel = "f0";
        ship = me.ships.front();
    }
    const std::string sid = *hub.shipSel;
    // The key is a letter and a number: "f2" gives kind 'f' and index 2. A number that cannot be
    // read counts as 0.
    ShipChoice choice{ship, sid, sid[0], TryParseInt(std::string_view(sid).substr(1)).value_or(0)};
    if (choice.kind == 'f' && me.ships.size() >= 2) {
        const float k = K();
        const Rect left{body.x, body.y, 9 * k, 6 * k};
        const auto step = [&](int to) {
            hub.shipSel = "f" + std::to_string(to);
            hub.iPage = 0;
        };
        // At either end of the fleet the arrow stays in place but is passed as disabled, so step
        // does not leave the range of me.ships.
        if (Btn(left, "<", iBlue, 4.2f * k, choice.idx > 0)) {
            step(choice.idx - 1);
            return std::nullopt;
        }
        if (Btn(left.Moved(10 * k, 0), ">", iBlue, 4.2f * k,
                choice.idx < int(me.ships.size()) - 1)) {
            step(choice.idx + 1);
            return std::nullopt;
        }
        // The arrows cover 0 to 9 and 10 to 19, so 20.6 leaves 1.6 free before what follows them.
        choice.lead = 2 * 9 * k + 2.6f * k;
    }
    return choice;
}

void ITabShip(const Rect& body) {
    const auto choice = ChooseShip(body);
    if (!choice) return;
    Captain& me = P();
    const Ship& ship = *choice->ship;
    const std::string sid = choice->sid;
    const int idx = choice->idx;
    const bool fleet = choice->kind == 'f';
    std::vector<ICardE> cards;

    std::string info = ship.wrecked
                           ? "WRECK · raise it at a shipyard"
                           : Format("Hull {0}% · crew {1}/{2}", RoundToInt(ship.hull * 100),
                                    ship.crew, CrewCapOf(ship));
    // The hold's load is added for ships of the fleet alone; a wreck has the note about raising it
    // instead.
    if (!ship.wrecked && fleet) info += " · load " + ShipLoadText(me, ship, Remote::HoldUsed(me));
    cards.push_back(E(ship.name, info + "\nTap: 3D view and figures", ShipTex(ship),
                      [sid] { OpenW(W::View3D, sid); }));

    if (fleet) {
        if (idx == 0) {
            cards.push_back(E("Captain: " + me.name, TopSkills(me.skills, 2), PortraitOfPlayer(),
                              [] { OpenW(W::Cap, "p"); }));
        } else if (const PersonPtr captain = CapOfShip(idx)) {
            // Captains are numbered from the second ship on, so ship 2 opens the window with "c1".
            cards.push_back(E("Captain: " + captain->name, TopSkills(captain->sk, 2),
                              PortraitOfPerson(*captain),
                              [idx] { OpenW(W::Cap, "c" + std::to_string(idx - 1)); }));
        } else {
            cards.push_back(E("Captain",
                              Remote::On && !CapsGot() ? "Not sent by the server online yet"
                                                       : "None: hire one in the tavern",
                              nullptr, {}, iWarn));
        }
        AddCaptainPick(cards, idx, sid);
        AddMakeFlagship(cards, idx, ship);
    }
    if (Eco::Ship(ship.cls) && !ship.wrecked) {
        // The callback outlives this pass, so it holds a copy of the pointer; ship is a reference
        // into the local choice.
        const ShipPtr shown = choice->ship;
        cards.push_back(
            E("Ship Characteristics", GameUI::ShipBrief(ship.cls, &ship) + "\nTap: Details",
              nullptr, [shown, sid] {
                  HandOver(
                      true,
                      [&](Back back) { GameUI::OpenShipSpecs(shown->cls, shown, std::move(back)); },
                      [sid] {
                          OpenInfoNow(TabShip, -1, false);
                          hub.shipSel = sid;
                      });
              }));
    }
    const Loadout& arm = ship.Arm();
    cards.push_back(
        E(Format("Guns: {0}", arm.GunCount()) + (StandardSetOnline(ship) ? " (standard set)" : ""),
          GunLine(arm) + "\nTap: Guns tab", nullptr, [sid] { GoGuns(sid); }));
    if (fleet && !ship.wrecked) {
        // The minimum comes from the crew allocation for this ship. With 38 aboard and a minimum
        // of 40, the card says "(short!)" and takes the warning colour.
        const int least = AllocCrew(ship, me).minCrew;
        const bool shortHanded = ship.crew < least;
        cards.push_back(E(
            "Manage crew",
            Format("Crew {0}/{1} · min {2}{3}\nTap: stations, presets", ship.crew, CrewCapOf(ship),
                   least, shortHanded ? " (short!)" : ""),
            nullptr,
            [idx] {
                HandOver(
                    true, [idx](Back back) { GameUI::OpenManageCrew(idx, std::move(back)); },
                    [idx] { OpenInfoNow(TabShip, idx, false); });
            },
            shortHanded ? std::optional(iWarn) : std::nullopt));
    }
    // Players count from one: index 1 in a fleet of three reads "Ship 2 of 3".
    const std::string where = !fleet     ? std::string("Wreck")
                              : idx == 0 ? std::string("Flagship")
                                         : Format("Ship {0} of {1}", idx + 1, int(me.ships.size()));
    IPage(body, where + " · " + Eco::Label(ship.cls, false), cards, choice->lead);
}

}  // namespace Korvane::Hub
