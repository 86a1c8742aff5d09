// The fleet page: every ship and person the player commands, and the orders his fleet starts a
// battle with.
#include "ui/hub/fleet.h"

#include "core/format.h"
#include "core/maths.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/command.h"
#include "model/crew.h"
#include "model/person.h"
#include "model/provisions.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "simulation/player/ship_orders.h"
#include "ui/game/ships/fleet_size.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"

namespace Korvane::Hub {
namespace {

// Builds the fleet page afresh for each draw as one flat list of cards: the helpers append to the
// same vector in the order shown, and IPage lays it out at the end. A card's action captures an
// index or a small copy, never a reference to a ship or person, and turns an index into an id of a
// letter and a number, such as f0 for the flagship or c1 for the second captain. The battle orders
// go through CurrentDoctrine and SetDoctrine, which choose between the server's state and three
// local numbers. While online, a list that has not arrived is left out or replaced by a notice.
constexpr Color WarnEdge{0.9f, 0.2f, 0.2f, 0.9f};
constexpr Color WreckEdge{0.6f, 0.3f, 0.3f, 0.9f};
constexpr Color ReadyEdge{0.35f, 0.9f, 0.45f, 0.95f};
constexpr Color ArmadaEdge{0.9f, 0.75f, 0.3f, 0.95f};
// A fraction of a whole hull. The test is strict, so a ship at exactly 35% gets no red edge.
constexpr float LowHull = 0.35f;
constexpr float LowSupplies = 3;
constexpr std::string_view NotSent = "Not sent by the server online yet";

// The position in each table is the value that is stored and sent to the server, so reordering the
// names would change what existing orders mean. The clamp to 0..2 and the steps modulo 3 below
// both rely on three entries.
constexpr std::array<std::string_view, 3> DocStance{"Passive", "Defensive", "Aggressive"};
constexpr std::array<std::string_view, 3> DocForm{"Line Ahead", "Breakthrough", "Turn Together"};
constexpr std::array<std::string_view, 3> DocFire{"Free", "Concentrate", "Focus"};

// Stance, formation and fire, kept for a game with no link and updated by every change.
int docS = 1, docF = 0, docI = 0;

// Ship 0 is the player's own and needs no lookup. For the others a known captain wins. Without
// one, the text tells a list that has not arrived from a ship that really has no captain.
std::string CaptainOf(int ship) {
    if (ship == 0) return "you";
    if (const PersonPtr captain = CapOfShip(ship)) return captain->name;
    return Remote::On && !CapsGot() ? "not sent online" : "none";
}

// The link to the escorted captain is weak. An expired one locks to null, which differs from the
// player's address, so such a caravan counts as trading, as does one that escorts somebody else.
std::string InArmada(const Captain& caravan) {
    return caravan.escortOf.lock().get() == &P() ? "[IN ARMADA]" : "[TRADE]";
}

void ShipCards(std::vector<ICardE>& cards, const Captain& me) {
    const int used = Remote::HoldUsed(me);
    for (int i = 0; i < int(me.ships.size()); ++i) {
        const Ship& ship = *me.ships[size_t(i)];
        // Supplies belong to the captain and not to a ship, so a shortage marks the flagship's
        // card alone, and only away from port.
        const bool hungry = i == 0 && Supplies(me) < LowSupplies && !GameUI::Docked();
        cards.push_back(E(
            ship.name + (i == 0 ? " (flagship)" : ""),
            Format("Hull {0}% · crew {1}/{2} · load {3}\nCaptain: {4}", RoundToInt(ship.hull * 100),
                   ship.crew, CrewCapOf(ship), ShipLoadText(me, ship, used), CaptainOf(i)),
            ShipTex(ship), [i] { GoShip("f" + std::to_string(i)); },
            ship.hull < LowHull || hungry ? std::optional(WarnEdge) : std::nullopt));
    }
}

void ReserveCards(std::vector<ICardE>& cards, Captain& me) {
    for (const auto& [key, entries] : me.reserve) {
        // The reserve holds two kinds of entry under one map. A plain key is the port where ships
        // lie idle, while a key with a leading @ holds ships on order at the port named by the
        // rest.
        if (!key.starts_with('@')) {
            for (const ResEntry& entry : entries) {
                if (!entry.ship) continue;
                cards.push_back(
                    E(entry.ship->name, "In reserve at " + PortName(key), ShipTex(*entry.ship)));
            }
            continue;
        }
        const std::string port = key.substr(1);
        // The time left is asked for once per port key, so all orders under that key show the same
        // number of days and become ready together.
        const double left = OrderLeft(GameUI::Sim(), me, port);
        const bool ready = left <= 0;
        for (const ResEntry& entry : entries) {
            if (!entry.ship) continue;
            const ShipClass* cls = Eco::Ship(entry.ship->cls);
            const std::string name = cls && !cls->name.empty() ? cls->name : entry.ship->cls;
            const std::string yard = PortName(port);
            // Rounding up keeps an unfinished order from reading "0 days left": 0.2 days shows as
            // 1, and zero or less has already become the READY text.
            cards.push_back(E(
                "Order: " + name,
                ready
                    ? "READY at " + yard + " shipyard!\nSail to " + yard + " -> Shipyard to collect"
                    : Format("Building at {0} shipyard\n{1} days left", yard, CeilToInt(left)),
                ShipTex(*entry.ship), {}, ready ? ReadyEdge : iGold));
        }
    }
}

void CaravanCards(std::vector<ICardE>& cards, const Captain& me) {
    // The points are rounded down before both uses, so the cap is worked out from the same number
    // the card shows: 99.8 counts as 99, not as 100.
    const int lead = FloorToInt(Remote::LeadPts(me));
    const int armada = Remote::ArmadaNow(GameUI::Sim(), me);
    const auto caravans = MyCaravans();
    cards.push_back(E(
        Format("Admiral Armada: {0}/{1} fleets", armada, ArmadaCap(float(lead))),
        Format("Leadership {0} · 90 → 2, 100 → 3, 110 → 4 fleets\nCaravans: {1}", lead,
               int(caravans.size())),
        nullptr, [] { GoTab(TabCaravans); },
        armada >= 2 ? std::optional(ArmadaEdge) : std::nullopt));
    for (const CaptainPtr& caravan : caravans) {
        for (const ShipPtr& ship : caravan->ships) {
            cards.push_back(E(ship->name,
                              "In caravan '" + caravan->name + "' " + InArmada(*caravan),
                              ShipTex(*ship)));
        }
    }
}

// The player comes first, then the captains aboard, then the people at the estate. The id's letter
// says which list the number belongs to: c for captains, m for the estate.
void PeopleCards(std::vector<ICardE>& cards, const Captain& me) {
    cards.push_back(E(me.name + " (you)",
                      "Captain of the flagship\nBest: " + TopSkills(me.skills, 1),
                      PortraitOfPlayer(), [] { Push(W::Cap, "p"); }));
    for (int j = 0; j < int(me.captains.size()); ++j) {
        const PersonPtr& person = me.captains[size_t(j)];
        if (!person) continue;
        // Captains are matched to ships by position, shifted by one because ship 0 is the
        // player's: captain 0 has ships[1]. A captain beyond the last ship shows "?".
        const std::string ship = j + 1 < int(me.ships.size()) ? me.ships[size_t(j + 1)]->name : "?";
        cards.push_back(E(person->name, "On " + ship + "\nBest: " + TopSkills(person->sk, 1),
                          PortraitOfPerson(*person),
                          [j] { OpenW(W::Cap, "c" + std::to_string(j)); }));
    }
    for (int j = 0; j < int(me.manor.size()); ++j) {
        const PersonPtr& person = me.manor[size_t(j)];
        // An empty slot is skipped, but j still counts it, so the ids of the people after it keep
        // matching their places in the list.
        if (!person) continue;
        cards.push_back(E(person->name, "At the estate\nBest: " + TopSkills(person->sk, 1),
                          PortraitOfPerson(*person),
                          [j] { OpenW(W::Cap, "m" + std::to_string(j)); }));
    }
}

}  // namespace

// The local numbers change in SetDoctrine alone. Values that arrive from the server are not copied
// into them, so without a link the page shows the last orders given here.
Doctrine CurrentDoctrine() {
    if (!RemoteWorld::I) return {docS, docF, docI};
    const BattleDoctrine& kept = Remote::State().doctrine;
    return {kept.BattleStance, kept.BattleForm, kept.BattleFire};
}

void SetDoctrine(const Doctrine& doctrine) {
    docS = doctrine.stance;
    docF = doctrine.form;
    docI = doctrine.fire;
    if (RemoteWorld::I)
        RemoteWorld::I->SendBattleDoc(doctrine.stance, doctrine.form, doctrine.fire);
}

void AddBattleDoc(std::vector<ICardE>& cards) {
    if (!FleetDocUi) return;
    const Doctrine d = CurrentDoctrine();
    // The clamp keeps an out-of-range number, which could come from the server's state, from
    // reading past the end of a name table.
    const auto name = [](const auto& table, int value) {
        return table[size_t(Clamp(value, 0, 2))];
    };
    const std::string info = "Initial battle orders\nTap: next";
    cards.push_back(E(
        std::string("Behavior: ") + std::string(name(DocStance, d.stance)), info, nullptr,
        [d] {
            // Each tap sends all three orders, with the other two as they were when the card was
            // drawn. The last value wraps to the first: stance 2 gives (2 + 1) % 3 = 0.
            SetDoctrine({(d.stance + 1) % 3, d.form, d.fire});
        },
        iGold));
    cards.push_back(E(
        std::string("Formation: ") + std::string(name(DocForm, d.form)), info, nullptr,
        [d] {
            SetDoctrine({d.stance, (d.form + 1) % 3, d.fire});
        },
        iGold));
    cards.push_back(E(
        std::string("Fire style: ") + std::string(name(DocFire, d.fire)), info, nullptr,
        [d] {
            SetDoctrine({d.stance, d.form, (d.fire + 1) % 3});
        },
        iGold));
}

void ITabFleet(const Rect& body) {
    Captain& me = P();
    // Offline the caravans are always at hand. Online they count as known once CarsGot says so,
    // and until then their cards and their skippers' cards are both left out.
    const bool caravansKnown = !Remote::On || CarsGot();
    std::vector<ICardE> cards;
    ShipCards(cards, me);
    AddBattleDoc(cards);
    ReserveCards(cards, me);
    if (caravansKnown) CaravanCards(cards, me);
    for (int i = 0; i < int(me.wrecks.size()); ++i) {
        const Ship& wreck = *me.wrecks[size_t(i)];
        cards.push_back(E(
            wreck.name + " (wreck)", "Raise it at a shipyard", ShipTex(wreck),
            [i] { GoShip("w" + std::to_string(i)); }, WreckEdge));
    }
    if (me.ships.empty()) cards.push_back(E("No ships", "Buy a ship at a shipyard."));
    PeopleCards(cards, me);
    if (Remote::On) {
        // With a single ship there is no gap to explain, since the flagship's card says "you"
        // without needing the captains' list.
        if (me.ships.size() > 1 && !CapsGot())
            cards.push_back(E("Ship captains", std::string(NotSent), nullptr, {}, iWarn));
        if (!CarsGot()) cards.push_back(E("Caravans", std::string(NotSent), nullptr, {}, iWarn));
    }
    if (caravansKnown) {
        const auto caravans = MyCaravans();
        // The number in the id is the caravan's place in MyCaravans, so caravans without a skipper
        // are skipped but still counted. With CapCards off the card is shown without an action.
        for (int c = 0; c < int(caravans.size()); ++c) {
            const Captain& caravan = *caravans[size_t(c)];
            if (!caravan.skipper) continue;
            cards.push_back(
                E(caravan.skipper->name,
                  "Skipper of caravan '" + caravan.name + "' " + InArmada(caravan),
                  PortraitOfPerson(*caravan.skipper),
                  CapCards ? std::function<void()>([c] { OpenW(W::Cap, "k" + std::to_string(c)); })
                           : nullptr));
        }
    }
    IPage(body,
          Format("{0}/{1} ships · hold {2}/{3} · crew {4}/{5}", int(me.ships.size()),
                 GameUI::EffMaxShips(me), Remote::HoldUsed(me), Hold(me), Crew(me), CrewMax(me)),
          cards);
}

}  // namespace Korvane::Hub
