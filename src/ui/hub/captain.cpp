// The captain's tab, and the card of any captain in the player's service.
#include "model/captain.h"
#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "model/access.h"
#include "model/avatar_catalog.h"
#include "model/capacities.h"
#include "model/career.h"
#include "model/command.h"
#include "model/crew.h"
#include "model/items.h"
#include "model/person.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "online/remote.h"
#include "simulation/player/crown_law.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/hub/skill_icons.h"
#include "ui/hub/skills.h"
#include "ui/hub/wardrobe.h"
#include "ui/kit/item_icons.h"

#include <algorithm>
#include <numeric>

namespace Korvane::Hub {
namespace {

constexpr std::string_view Gone = "This captain is no longer in your service.";
constexpr Color HuntedEdge{1, 0.4f, 0.3f, 0.9f};
constexpr Color HuntedBody{0.3f, 0.12f, 0.12f, 0.97f};

// The three sections of the format are for positive, negative and zero, so 12 reads "+12", -3
// reads "-3" and 0 has no sign.
std::string Standing(float rep) {
    return Format("{0:+0;-0;0}", rep);
}

// The fame text is reused with its first character replaced by a capital F, since it starts a line
// here: "fame 120" would become "Fame 120". The `min` keeps `substr` in range when the text is
// empty. The noble rank is capped at `NobleMax` before it indexes the names, and a rank below 1
// gets words of its own.
ICardE IdentityCard(const Captain& me) {
    std::string fame = Remote::FameText(me, false);
    std::string info =
        NationLabel(me.culture) + " · " + Remote::CareerName(me) + "\nF" +
        fame.substr(std::min<size_t>(1, fame.size())) + " · " +
        (me.noble < 1
             ? "no noble rank"
             : std::string(Career::NobleNames[size_t(std::min(me.noble, Career::NobleMax))]));
    if (me.title != Title::None) info += " · " + Career::TitleName(me.title);
    return E(me.name, info, PortraitOfPlayer(), [] { Push(W::Career, "p"); });
}

// The first ship of the fleet is the one named here. The second line shows either the penalty or
// the Leadership, never both.
ICardE CommandCard(const Captain& me) {
    const float lead = Remote::LeadPts(me);
    const float penalty = CommandPenalty(me);
    const std::string ship = me.ships.empty() ? "no ship" : me.ships.front()->name;
    std::string info =
        Format("Fleet {0}/{1} ships · Armada {2}/{3} fleets\n", int(me.ships.size()),
               FleetCap(lead), Remote::ArmadaNow(GameUI::Sim(), me), ArmadaCap(lead));
    // Penalties up to 0.001 count as none, here and for the edge below. Speed loses 0.6 of what
    // wages gain: a penalty of 0.2 gives 0.12 for speed and 0.2 for wages. The Leadership needed
    // is rounded up, so that reaching the number shown is enough, while the Leadership held is
    // rounded down.
    if (penalty > 0.001f) {
        info += "Over-command: speed -" + Pc(0.6f * penalty) + ", wages +" + Pc(penalty) +
                Format(" (needs Leadership {0})", CeilToInt(CommandNeed(me)));
    } else {
        info += Format("Leadership {0} · no command penalty", FloorToInt(lead));
    }
    ICardE card = E("Command: " + ship, info);
    // Without a ship the card has neither picture nor tap; `front()` must not be called on an
    // empty fleet.
    if (!me.ships.empty()) {
        card.pic = ShipTex(*me.ships.front());
        card.tap = [] { Push(W::Ship, "f0"); };
    }
    if (penalty > 0.001f) card.edge = iWarn;
    return card;
}

// The tier and number are the standing with the player's own nation. Hunters may be of other
// nations, so a good standing can appear beside the red warning.
ICardE StandingCard(const Captain& me) {
    const float rep = me.Rep(me.culture);
    ICardE card = E("Standing: " + Access::TierName(rep) + " (" + Standing(rep) + ")",
                    "All nations, patents, allegiance", nullptr, [] { Push(W::Crown); });
    const auto hunters = HuntingNations(GameUI::Sim(), me);
    if (!hunters.empty()) {
        std::string names;
        for (const std::string& nation : hunters)
            names += (names.empty() ? "" : ", ") + NationLabel(nation);
        // The warning takes the place of the plain second line; the title and the tap to the Crown
        // page stay as they were.
        card.i = "Hunted by " + names;
        card.edge = HuntedEdge;
        card.bg = HuntedBody;
    }
    return card;
}

// Gear is found by walking the item catalogue, so it is listed in catalogue order. Items of the
// dress kind are passed over, as the dress being worn has its own line.
ICardE WardrobeCard(const Captain& me) {
    std::string gear;
    for (const ItemDef& item : Eco::Items()) {
        if (item.kind != ItemDef::Kind::Dress && me.HasGear(item.id)) {
            gear += (gear.empty() ? "" : ", ") + item.name;
        }
    }
    return E("Wardrobe & Gear",
             "Wearing: " + Access::DressName(me.dress) + "\n" +
                 (gear.empty() ? "No gear yet" : "Gear: " + gear),
             ItemIcons::Get(DressItemOf(me.dress)), [] { Push(W::Gear); });
}

// A negative group means no speciality, and then `level` must not be used. Otherwise `SpecOfCap`
// has set `level`, which indexes the peak of that speciality.
std::string AbilityLine(const Skills& skills) {
    int level = -1;
    const int group = SpecOfCap(skills, level);
    if (group < 0) {
        return skills.Gifted() ? Format("Gifted: skills up to {0}", RoundToInt(skills.cap))
                               : Format("All-round: skills up to {0}", RoundToInt(skills.MaxCap()));
    }
    return Format("Specialist: {0} · peak {1}", Skills::Specs[size_t(group)],
                  FloorToInt(Skills::SpecLevels[size_t(level)]));
}

// Builds the identity and assignment cards of a hired captain and sets the page title. The form of
// `id` decides the assignment: "c" and a number for the fleet, "m" for the estate, "k" for a
// caravan's skipper, and the form that `ParseJ` reads for a ship within a caravan.
void PersonCards(std::vector<ICardE>& cards, std::string_view id, const Skills& skills,
                 std::string& title) {
    const PersonPtr person = PersonOf(id);
    int caravanIndex = -1, slot = -1;
    const bool caravanShip = ParseJ(id, caravanIndex, slot);
    // For a caravan ship this is the index of its caravan, not of the ship; for the others it is
    // the number after the letter, or -1 if that does not parse.
    const int n = caravanShip ? caravanIndex : TryParseInt(id.substr(1)).value_or(-1);
    const char kind = id.empty() ? ' ' : id[0];
    const std::string_view role = kind == 'c'   ? "Captain in your fleet"
                                  : kind == 'm' ? "Captain at your estate"
                                  : caravanShip ? "Captain of a caravan ship"
                                                : "Caravan skipper";
    const std::string nameOf = person ? person->name : CapName(id);
    // The tap keeps a string of its own, because `id` is a view that may be gone by the time the
    // card is tapped.
    cards.push_back(E(nameOf, std::string(role) + "\n" + AbilityLine(skills),
                      person ? PortraitOfPerson(*person) : nullptr,
                      [id = std::string(id)] { Push(W::Career, id); }));

    const float lead = skills.v[Skill::Leadership];
    const std::string leads =
        Format("Leadership {0}: could lead {1}", SkLv(lead), Counted(FleetCap(lead), "ship"));
    const Captain& me = P();
    // Fleet captains are counted from the second ship, as the first is the player's flagship. So
    // "c0" finds `ships[1]`, reads "ship 2 of your fleet" and opens "f1". With fewer ships than
    // that, the captain is shown without one.
    if (kind == 'c') {
        if (n + 1 < int(me.ships.size())) {
            const Ship& ship = *me.ships[size_t(n + 1)];
            cards.push_back(
                E("Command: " + ship.name,
                  Format("{0} · ship {1} of your fleet\n{2}", Eco::Label(ship.cls), n + 2, leads),
                  ShipTex(ship), [n] { Push(W::Ship, "f" + std::to_string(n + 1)); }));
        } else {
            cards.push_back(E("Command: no ship", "Not on a ship\n" + leads));
        }
    } else if (kind == 'k' || caravanShip) {
        // The index comes from the id and may not match the present list, so it is checked first;
        // out of range, the assignment card is left out.
        const auto caravans = MyCaravans();
        if (n >= 0 && n < int(caravans.size())) {
            const Captain& caravan = *caravans[size_t(n)];
            // The caravan sails in the armada when it escorts this very captain, compared by
            // address. An expired link locks to null and so counts as trade.
            const bool armada = caravan.escortOf.lock().get() == &me;
            cards.push_back(E("Command: caravan '" + caravan.name + "'",
                              Counted(int(caravan.ships.size()), "ship") + " · " +
                                  (armada ? "[IN ARMADA]" : "[TRADE]") + "\n" + leads,
                              caravan.ships.empty() ? nullptr : ShipTex(*caravan.ships.front()),
                              [n] { Push(W::Caravan, std::to_string(n)); }));
        }
    } else {
        cards.push_back(E("Assignment: the estate", "Not on a ship\n" + leads));
    }
    title = CapInfo(id).service;
}

// The profile as four cards, for a Hub without the captain card.
void CompactProfile(const Rect& page) {
    const Captain& me = P();
    std::vector<ICardE> cards;
    std::string fame = Remote::FameText(me, false);
    cards.push_back(E(me.name,
                      NationLabel(me.culture) + " · " + Remote::CareerName(me) + "\nF" +
                          fame.substr(std::min<size_t>(1, fame.size())) + " · " +
                          Career::NobleName(me.noble),
                      PortraitOfPlayer(), [] { Push(W::Me); }));
    cards.push_back(StandingCard(me));
    cards.push_back(E("Skills", TopSkills(me.skills, 2), nullptr, [] { Push(W::Cap, "p"); }));
    // A captain without ships gets three cards instead of four. The hull is stored as a fraction,
    // so 0.87 reads 87%.
    if (!me.ships.empty()) {
        const Ship& ship = *me.ships.front();
        cards.push_back(E(ship.name,
                          Format("Flagship · {0}\nHull {1}% · crew {2}/{3} · load {4}",
                                 Eco::Label(ship.cls), RoundToInt(ship.hull * 100), ship.crew,
                                 CrewCapOf(ship), ShipLoadText(me, ship, Remote::HoldUsed(me))),
                          ShipTex(ship), [] { GoShip("f0"); }));
    }
    IPage(page,
          Format("Gold {0} · {1}", me.gold,
                 me.dockedPort.empty() ? "at sea" : "in " + PortName(me.dockedPort)),
          cards);
}

}  // namespace

// Looks for the player first, then a person, then a roster row. A captain who is found but has no
// name gives "?", the same as one who is not found.
std::string CapName(std::string_view id) {
    if (id == "p") return P().name;
    if (const PersonPtr person = PersonOf(id)) return person->name.empty() ? "?" : person->name;
    if (const auto row = RosterRow(id)) return row->name.empty() ? "?" : row->name;
    return "?";
}

// Sorts skill indices rather than the skills themselves. The sort is stable, so equal values keep
// the order of the enum: with 40, 55 and 55, a count of 2 gives the second and then the third. A
// count above the number of skills is cut to it.
std::string TopSkills(const Skills& skills, int count) {
    std::array<int, Skills::Count> order{};
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order,
                             [&](int a, int b) { return skills.v[Skill(a)] > skills.v[Skill(b)]; });
    std::string line;
    for (int i = 0; i < std::min(count, Skills::Count); ++i) {
        const Skill skill = Skill(order[size_t(i)]);
        line +=
            (i ? " · " : "") + Format("{0} {1}", Skills::Names[skill], FloorToInt(skills.v[skill]));
    }
    return line;
}

void ITabCaptain(const Rect& body) {
    const float k = K();
    Rect page = body;
    if (AvatarCatalog::WardrobeV1) {
        // Two pills and the gap of 1.6 units between them fit the width; on a wide page each stops
        // at 36 units.
        const float pillW = std::min(36 * k, (body.width - 1.6f * k) / 2);
        const Rect profile{body.x, body.y, pillW, 7 * k};
        // The pill call comes before the flag in the condition, because `&&` would otherwise skip
        // drawing the pill that is already active. Leaving the wardrobe also disposes of what it
        // holds.
        if (SubPill(profile, "Profile", !hub.wardSub, TabK * k) && hub.wardSub) {
            hub.wardSub = false;
            WardDispose();
        }
        // Entering the wardrobe starts at the first page with the scroll cleared, so no position
        // carries over from the profile.
        if (SubPill(profile.Moved(pillW + 1.6f * k, 0), "Wardrobe", hub.wardSub, TabK * k) &&
            !hub.wardSub) {
            hub.iPage = 0;
            hub.wardSub = true;
            ClearScroll();
        }
        page = Rect::FromEdges(body.x, profile.Bottom() + 1.6f * k, body.Right(), body.Bottom());
        // The flag is read after both pills, so a tap changes the page within this same call.
        if (hub.wardSub) return IWardrobe(page);
    }
    if (!CapCards) return CompactProfile(page);
    ICardCaptain(page, "p");
}

// Shows the player for "p" and a hired captain for other ids. The skills are looked up first,
// because a missing set means the captain has left, and the page then shows a note instead of
// cards.
void ICardCaptain(const Rect& body, std::string_view id) {
    const Skills* skills = SkOf(id);
    if (!skills) return IEmptyNote(body, Gone);
    std::vector<ICardE> cards;
    std::string title;
    const Captain& me = P();
    if (id == "p") {
        cards.push_back(IdentityCard(me));
        cards.push_back(CommandCard(me));
        cards.push_back(StandingCard(me));
        cards.push_back(WardrobeCard(me));
        title = Format("Gold {0} · {1}", me.gold,
                       me.dockedPort.empty() ? "at sea" : "in " + PortName(me.dockedPort));
    } else {
        PersonCards(cards, id, *skills, title);
    }
    // Both kinds of captain end with this card, and its tap passes the id on, so the grid opens
    // for the same captain.
    cards.push_back(E("Key Skills (Tap for all 16)", KeySkills(*skills), SkillIcon(0),
                      [id = std::string(id)] { Push(W::SkillsGrid, id); }));
    IPage(body, title, cards);
}

}  // namespace Korvane::Hub
