// The captains' roster: everyone in the player's service, and an overview of one of them.
#include "core/format.h"
#include "core/maths.h"
#include "model/captain.h"
#include "model/person.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "online/remote.h"
#include "stage/hub_windows.h"
#include "ui/game/ships/fleet_size.h"
#include "ui/game/ships/ship_sheet.h"
#include "ui/hub/hub.h"
#include "ui/hub/icons.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"

namespace Korvane::Hub {
namespace {

constexpr std::string_view NotSent = "Not sent by the server online yet";

// The person is null when the server has sent no more than a name or an id, so test it before
// reading his skills or portrait.
struct CarCaptain {
    PersonPtr person;
    std::string name;
};

// Who commands ship `s` of a caravan; online the server may name him only.
std::optional<CarCaptain> CarCapInfo(const Captain& caravan, int s) {
    // Captain `s` belongs to ship `s`. The list may be shorter than the ships, and a ship past its
    // end simply has no person; `s` itself must not be negative.
    const PersonPtr person =
        s < int(caravan.captains.size()) ? caravan.captains[size_t(s)] : nullptr;
    if (!Remote::On) {
        if (!person) return std::nullopt;
        return CarCaptain{person, person->name};
    }
    const Remote::CarMeta* meta = Remote::CarMetaOf(caravan);
    if (!meta || s >= int(meta->caps.size())) return std::nullopt;
    const Wire::CaravanCaptain& row = meta->caps[size_t(s)];
    // Online the name the server sent comes first, then that of the local person, then the plain
    // word "Captain" if there is at least an id. With none of these the ship counts as having no
    // captain and gets no row.
    std::string name = row.name;
    if (name.empty() && person) name = person->name;
    if (name.empty() && !row.id.empty()) name = "Captain";
    if (name.empty()) return std::nullopt;
    return CarCaptain{person, name};
}

TexturePtr RosterPic(const RosterCapRow& row) {
    if (row.id == "p") return PortraitOfPlayer();
    if (row.p) return PortraitOfPerson(*row.p);
    // Without a person there is no id to seed the portrait with, so the name has to do.
    return Portrait(Seed(row.name), false);
}

}  // namespace

std::string LocOf(const Captain& captain) {
    // The port is tested first, so a destination already set does not show while he is docked.
    if (!captain.dockedPort.empty()) return "In port " + PortName(captain.dockedPort);
    return captain.destPort.empty() ? "At sea" : "At sea -> " + PortName(captain.destPort);
}

// Lists the player, the fleet's captains, the estate and the caravans, in that order. Each id
// carries the index in the source list and not the row's number, so the gaps left by skipped
// entries do not shift it and PersonOf finds the same man.
std::vector<RosterCapRow> RosterRows() {
    const Captain& me = P();
    std::vector<RosterCapRow> rows;
    const ShipPtr flagship = me.ships.empty() ? nullptr : me.ships.front();
    rows.push_back(
        {.id = "p",
         .name = me.name + " (you)",
         .assign = "Fleet",
         .role = flagship ? "Flagship Captain of " + flagship->name : "Captain without a ship",
         .loc = LocOf(me),
         .shipId = flagship ? std::optional<std::string>("f0") : std::nullopt,
         .ship = flagship,
         .fleet = true});
    // Online the fleet's captains wait until the server has sent them; ITabRoster shows a card in
    // their place until then.
    if (!Remote::On || CapsGot()) {
        for (int j = 0; j < int(me.captains.size()); ++j) {
            const PersonPtr& person = me.captains[size_t(j)];
            if (!person) continue;
            // Captain 0 commands ship 1, as the player has ship 0, so "c0" is paired with "f1".
            // With three ships, captain 2 would need ship 3, which is not there, and he becomes a
            // reserve without a ship id.
            const ShipPtr ship = j + 1 < int(me.ships.size()) ? me.ships[size_t(j + 1)] : nullptr;
            rows.push_back(
                {.id = "c" + std::to_string(j),
                 .name = person->name,
                 .assign = "Fleet",
                 .role = ship ? "Captain of " + ship->name : "Reserve",
                 .loc = LocOf(me),
                 .shipId = ship ? std::optional("f" + std::to_string(j + 1)) : std::nullopt,
                 .p = person,
                 .ship = ship,
                 .fleet = true});
        }
    }
    for (int j = 0; j < int(me.manor.size()); ++j) {
        const PersonPtr& person = me.manor[size_t(j)];
        if (!person) continue;
        rows.push_back(
            {.id = "m" + std::to_string(j),
             .name = person->name,
             .assign = "Estate",
             .role = "Reserve",
             .loc = me.homePort.empty() ? "At the estate" : "In port " + PortName(me.homePort),
             .p = person});
    }
    // Leaves before the caravans only because they come last; a group added below this line would
    // be lost along with them.
    if (Remote::On && !CarsGot()) return rows;
    const auto caravans = MyCaravans();
    for (int c = 0; c < int(caravans.size()); ++c) {
        const Captain& caravan = *caravans[size_t(c)];
        for (int s = 0; s < int(caravan.ships.size()); ++s) {
            const auto captain = CarCapInfo(caravan, s);
            if (!captain) continue;
            // The row gets no shipId, since the "f" ids name ships of the player's own fleet only.
            // ICardCapOv takes that as the sign to open the characteristics instead of the ship
            // page.
            const ShipPtr& ship = caravan.ships[size_t(s)];
            rows.push_back({.id = Format("j{0}_{1}", c, s),
                            .name = captain->name,
                            .assign = "Caravan " + CarTitle(&caravan),
                            .role = (s == 0 ? "Flagship Captain of " : "Captain of ") + ship->name,
                            .loc = LocOf(caravan),
                            .p = captain->person,
                            .ship = ship,
                            .car = c});
        }
    }
    return rows;
}

std::optional<RosterCapRow> RosterRow(std::string_view id) {
    // The list is built anew for each lookup and lives until the loop ends, so a row can be moved
    // out of it. An id whose captain has left finds nothing.
    for (RosterCapRow& row : RosterRows()) {
        if (row.id == id) return std::move(row);
    }
    return std::nullopt;
}

void ITabRoster(const Rect& body) {
    const auto rows = RosterRows();
    std::vector<ICardE> cards;
    for (const RosterCapRow& row : rows) {
        // The callback takes a copy of the id, because the rows are gone once this function
        // returns.
        cards.push_back(E(
            row.name,
            "Assignment: " + row.assign + "\nRole: " + row.role + "\nLocation: " + row.loc,
            RosterPic(row), [id = row.id] { OpenW(W::CapOv, id); },
            row.id == "p" ? std::optional(iGold) : std::nullopt));
    }
    if (Remote::On) {
        // The two groups arrive separately, so each has its own warning card, and one may be
        // listed while the other is still awaited.
        if (!CapsGot())
            cards.push_back(E("Ship captains", std::string(NotSent), nullptr, {}, iWarn));
        if (!CarsGot())
            cards.push_back(E("Caravan captains", std::string(NotSent), nullptr, {}, iWarn));
    }
    // Counts the rows, the player among them, and not the warning cards: he and two captains read
    // "3 captains in your service".
    IPage(body, Counted(int(rows.size()), "captain") + " in your service", cards);
}

void ICardCapOv(const Rect& body, std::string_view id) {
    const auto row = RosterRow(id);
    // The id is looked up at every draw, so a page left open on a man who has gone changes to this
    // note.
    if (!row) return IEmptyNote(body, "This captain is no longer in your service.");
    std::vector<ICardE> cards;
    if (const ShipPtr ship = row->ship) {
        // True for the flagship and the escorts, whose ids GoShip can open. A caravan's ship has
        // neither mark.
        const bool own = row->fleet && row->shipId;
        const std::string shipId = row->shipId.value_or("");
        // Hull is a share of 1, so 0.87 reads "87%". The callback holds its own copy of the ship
        // pointer, as the row ends with this function.
        cards.push_back(E("Ship: " + ship->name,
                          Format("{0} · hull {1}% · crew {2}\nTap: {3}",
                                 Eco::Label(ship->cls, false), RoundToInt(ship->hull * 100),
                                 ship->crew, own ? "Ship Card" : "Ship Characteristics"),
                          ShipTex(*ship), [own, shipId, ship] {
                              if (own) return GoShip(shipId);
                              OpenSpecsOf(ship, false);
                          }));
        // A class the tables lack gets no such card. For a ship that is not the fleet's own, the
        // brief is made from the class alone.
        if (Eco::Ship(ship->cls)) {
            cards.push_back(
                E("Ship Characteristics",
                  GameUI::ShipBrief(ship->cls, own ? ship.get() : nullptr) + "\nTap: Details",
                  nullptr, [ship, own] { OpenSpecsOf(ship, own); }));
        }
    } else {
        cards.push_back(E("No ship", "Reserve: not in command of a ship"));
    }
    const Captain& me = P();
    // The fleet's limit is what Leadership allows, as the yard and the fleet page count it: hired
    // captains alone would read "3/2 ships" for a fleet of three whose third ship took a man from
    // the estate, though Leadership 85 lets five sail.
    if (row->car < 0) {
        // car stays at -1 unless the row comes from a caravan, so this branch serves the fleet and
        // the estate, and `fleet` tells them apart.
        cards.push_back(
            E("Fleet",
              row->fleet
                  ? Format("{0}/{1} ships · {2}\nTap: the whole fleet", int(me.ships.size()),
                           GameUI::EffMaxShips(me), LocOf(me))
                  : "He is waiting at the estate\nTap: the fleet (assign him to a ship in port)",
              nullptr, [] { OpenW(W::Fleet); }));
    } else {
        const auto caravans = MyCaravans();
        // The caravans are fetched a second time after the row was made, so the index is checked
        // against this list. It cannot be negative in this branch.
        if (row->car < int(caravans.size())) {
            const CaptainPtr caravan = caravans[size_t(row->car)];
            // The manager is given the caravan's own id, while the page opened by the next card is
            // given its position as text, such as "1", which is the form CarOf reads.
            cards.push_back(E("Caravan Manager",
                              CarTitle(caravan.get()) + "\nTap: create, equip and command", nullptr,
                              [id = caravan->id] { OpenCarMgr(id); }));
            cards.push_back(E("Caravan: " + CarTitle(caravan.get()),
                              Counted(int(caravan->ships.size()), "ship") + " · " +
                                  LocOf(*caravan) + "\nTap: ships and captains",
                              caravan->ships.empty() ? nullptr : ShipTex(*caravan->ships.front()),
                              [car = row->car] { OpenW(W::Caravan, std::to_string(car)); }));
        }
    }
    // The player's row has no person, as his skills are in the Captain itself, so he is tested by
    // id first; for the others `p` must be set before its skills are read.
    if (row->id == "p" || row->p) {
        const Skills& skills = row->id == "p" ? me.skills : row->p->sk;
        cards.push_back(E("Captain Card",
                          "Skills, reputation, details\nBest: " + TopSkills(skills, 2),
                          RosterPic(*row), [id = row->id] { OpenW(W::Cap, id); }));
    } else {
        // Reached online only, since CarCapInfo offline gives no row without a person. The card
        // has no action, because the captain's page would find nobody to show.
        cards.push_back(E("Captain Card",
                          "Full details are not sent online for this captain (name and level only)",
                          RosterPic(*row), {}, iWarn));
    }
    IPage(body, "Assignment: " + row->assign + " · Role: " + row->role + " · " + row->loc, cards);
}

}  // namespace Korvane::Hub
