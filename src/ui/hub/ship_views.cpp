// Around one ship: its turning 3D view with its particulars, its guns side by side, and the
// sailing order of the fleet.
#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/loadout.h"
#include "model/person.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "model/tables.h"
#include "online/remote.h"
#include "render/ships/ship_viewer.h"
#include "stage/helm_view.h"
#include "ui/hub/hub.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/hub/ship_pick.h"

namespace Korvane::Hub {
namespace {

// Draws the hub's pages about ships afresh on each call, from the captain, the loadout and the
// lookup tables. The two cards find their ship by the id they are opened with, while the guns tab
// takes it from ChooseShip and stops when none comes back. Both guns pages read the same Loadout
// by the same rules, one as cards and one as a single paragraph. The only state written directly
// here is the turning angle in hub.vAz; taps in the sailing order go out through GoShip and
// HelmView3D::SetFormation.
constexpr float TurnDegreesPerSecond = 20;
constexpr Color ViewerTrouble{1, 0.6f, 0.5f, 1};
// Indexed by ship.ins, so the order must follow its values and ins must stay within 0 to 3.
constexpr std::array<std::string_view, 4> InsuranceNames{"none", "Standard", "Improved", "Premium"};
constexpr std::string_view StandardSetNote =
    "Online the server does not send the guns yet: this is the standard set of the class.";

// Compares addresses, not contents: an equal copy of one of the captain's ships does not count as
// his own.
bool OwnShip(const Ship& ship) {
    return std::ranges::any_of(P().ships, [&](const ShipPtr& own) { return own.get() == &ship; });
}

// Hull is kept as a fraction, so 0.85 reads "85%". The class can be missing from the tables, and
// then the hold and speed lines are left out.
std::string Particulars(const Ship& ship) {
    const ShipClass* cls = Eco::Ship(ship.cls);
    std::string text = "Class: " + Eco::Label(ship.cls, false) +
                       (ship.royal ? " · Crown ship" : "") +
                       (ship.wrecked ? "\nWRECK: raise it at a shipyard" : "") +
                       Format("\nHull: {0}%\nCrew: {1} of {2}", RoundToInt(ship.hull * 100),
                              ship.crew, CrewMaxText(ship, cls));
    if (cls) {
        const Captain& me = P();
        // The captain's own ship shows its load against what is stowed now; another's shows only
        // the hold of its class.
        text += "\nHold: " +
                (OwnShip(ship) ? ShipLoadText(me, ship, Remote::HoldUsed(me))
                               : std::to_string(cls->hold)) +
                Format("\nSpeed: x{0:0.0}", cls->speed);
    }
    const Loadout& arm = ship.Arm();
    return text + Format("\nGuns: {0} ({1:0.0} t with shot and gunners)\nInsurance: {2}",
                         arm.GunCount(), arm.TotalT(), InsuranceNames[size_t(ship.ins)]);
}

}  // namespace

void ICardView(const Rect& body, std::string_view id) {
    const ShipPtr ship = ShipOf(id);
    if (!ship) return IEmptyNote(body, "No such ship.");
    const float g = 1.6f * K();
    Rect picture, text;
    // A tall screen puts the picture over the text, half each; a wide one gives the picture the
    // left 60%. For a body 1000 wide the text starts at 600 + g and is 400 - g wide, so the gap
    // comes out of the text's share.
    if (Screen::Height() > Screen::Width()) {
        picture = {body.x, body.y, body.width, body.height / 2};
        text = {body.x, body.y + body.height / 2 + g, body.width, body.height / 2 - g};
    } else {
        picture = {body.x, body.y, 0.6f * body.width, body.height};
        text = {body.x + 0.6f * body.width + g, body.y, 0.4f * body.width - g, body.height};
    }
    // The angle moves only on repaint, because this code also runs for other GUI events and would
    // turn the ship faster on each of them. Unscaled time keeps the turn at 18 seconds a round
    // whatever the game speed.
    if (Gui::Repainting()) hub.vAz += TurnDegreesPerSecond * Time::UnscaledDelta();
    ShipViewer::Request(ship->cls, hub.vAz, 25, 1, &ship->Arm(), 1);
    const TexturePtr picture3d = ShipViewer::Tex();
    if (picture3d && Gui::Repainting()) Gui::PictureFitted(picture, picture3d);
    // The last good picture stays under the news of what went wrong.
    if (!picture3d || !ShipViewer::Status.starts_with("ok")) {
        TK("3D: " + ShipViewer::Status, Anchor::MiddleCenter, false, true, picture, 3 * K(),
           ViewerTrouble);
    }
    IParagraph(text, Particulars(*ship), "view");
}

void ITabGuns(const Rect& body) {
    const auto choice = ChooseShip(body);
    if (!choice) return;
    const Ship& ship = *choice->ship;
    const Loadout& arm = ship.Arm();
    std::vector<ICardE> cards;
    // The position in SectorNames is cast straight to Sector, so both must keep the same order.
    for (size_t s = 0; s < SectorNames.size(); ++s) {
        const int count = arm.count[Sector(s)];
        const std::string& gun = arm.gunId[Sector(s)];
        // A sector is armed only with both a positive count and a gun id. A gun missing from the
        // tables is still listed, under its raw id and without stats.
        if (count > 0 && !gun.empty()) {
            const GunSpec* spec = Tables::Gun(gun);
            cards.push_back(
                E(Format("{0}: {1} x {2}", SectorNames[s], count, spec ? spec->name : gun),
                  spec ? GunStats(*spec) : ""));
        } else {
            cards.push_back(E(std::string(SectorNames[s]), "No guns"));
        }
    }
    // Ammo kinds 0, 1 and 2 must stay round, chain and shot for grape, in that order, to match the
    // words; ICardGuns relies on the same order.
    cards.push_back(
        E("Shot in store", Format("Round {0} · chain {1} · grape {2}", arm.ammo[AmmoKind(0)],
                                  arm.ammo[AmmoKind(1)], arm.ammo[AmmoKind(2)])));
    cards.push_back(
        E("Weight", Format("Guns, shot and gunners: {0:0.0} t of the hold\nGunners beyond the "
                           "sailing crew: {1}",
                           arm.TotalT(), arm.extraCrew)));
    if (StandardSetOnline(ship))
        cards.push_back(E("Standard set", std::string(StandardSetNote), nullptr, {}, iWarn));
    // The lead from ChooseShip keeps the summary clear of the arrows it has put on the left.
    IPage(body,
          Format("{0} · {1} · {2} guns", ship.name, Eco::Label(ship.cls, false), arm.GunCount()),
          cards, choice->lead);
}

void ICardGuns(const Rect& body, std::string_view id) {
    const ShipPtr ship = ShipOf(id);
    if (!ship) return IEmptyNote(body, "No such ship.");
    const Loadout& arm = ship->Arm();
    std::string text;
    for (size_t s = 0; s < SectorNames.size(); ++s) {
        const int count = arm.count[Sector(s)];
        const std::string& gun = arm.gunId[Sector(s)];
        // The exact opposite of the test for an armed sector in ITabGuns; change both together, or
        // the two pages will disagree about the same ship.
        if (count <= 0 || gun.empty()) {
            text += std::string(SectorNames[s]) + ": no guns\n";
            continue;
        }
        const GunSpec* spec = Tables::Gun(gun);
        text += Format("{0}: {1} x {2}\n", SectorNames[s], count,
                       spec ? spec->name + " (" + GunStats(*spec) + ")" : gun);
    }
    text += Format("\nShot in store: round {0} · chain {1} · grape {2}", arm.ammo[AmmoKind(0)],
                   arm.ammo[AmmoKind(1)], arm.ammo[AmmoKind(2)]);
    text += Format("\nGunners beyond the sailing crew: {0}", arm.extraCrew);
    text += Format("\nGuns, shot and gunners weigh {0:0.0} t of the hold", arm.TotalT());
    if (StandardSetOnline(*ship)) text += "\n\n" + std::string(StandardSetNote);
    IParagraph(body, text, "para");
}

void ITabFormation(const Rect& body) {
    const Captain& me = P();
    std::vector<ICardE> cards;
    // The position in the list is the sailing order. Ship 0 is the flagship under the player
    // himself, so CapOfShip is asked only from 1 on.
    for (int i = 0; i < int(me.ships.size()); ++i) {
        const Ship& ship = *me.ships[size_t(i)];
        std::string captain = me.name + " (you)";
        if (i > 0) {
            const PersonPtr person = CapOfShip(i);
            // A missing captain means different things: online he may merely not have been sent,
            // offline the ship has none.
            captain = person ? person->name : Remote::On ? "not sent online" : "none";
        }
        // The label counts from 1 but the id from 0, so the card "3." opens "f2". The lambda
        // copies i, which keeps each card tied to its own ship after the loop has moved on.
        cards.push_back(E(Format("{0}. {1}{2}", i + 1, ship.name, i == 0 ? " (flagship)" : ""),
                          Format("{0} · hull {1}%\nCaptain: {2}", Eco::Label(ship.cls, false),
                                 RoundToInt(ship.hull * 100), captain),
                          ShipTex(ship), [i] { GoShip("f" + std::to_string(i)); }));
    }
    if (me.ships.empty()) cards.push_back(E("No ships", "Buy a ship at a shipyard."));
    const int n = int(HelmView3D::Formations.size());
    // Clamping keeps a stored number outside the list from reading past it, and the remainder
    // wraps the tap round: with three formations, 2 is followed by 0. The list must not be empty,
    // since n is the divisor.
    const int current = Clamp(HelmView3D::Formation, 0, n - 1);
    const int next = (current + 1) % n;
    cards.push_back(E("Sailing formation: " + std::string(HelmView3D::Formations[size_t(current)]),
                      "The spacing of your escorts along the flagship's wake (not the battle "
                      "formation).\nTap: " +
                          std::string(HelmView3D::Formations[size_t(next)]),
                      nullptr, [next] { HelmView3D::SetFormation(next, true); }));
    IPage(body, "Sailing order: the flagship leads, the others follow its wake in this order",
          cards);
}

}  // namespace Korvane::Hub
