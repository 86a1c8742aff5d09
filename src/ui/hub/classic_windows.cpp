// The bodies of the classic windows: the captain, the fleet with its ships and captains, the jobs
// taken, the caravans, one ship, one captain, the hold, and the way on to the nations and the wind.
#include "core/format.h"
#include "core/maths.h"
#include "model/access.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/crew.h"
#include "model/loadout.h"
#include "model/person.h"
#include "model/provisions.h"
#include "model/quest_records.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "online/remote.h"
#include "simulation/player/crown_law.h"
#include "ui/game/view_state.h"
#include "ui/hub/classic.h"
#include "ui/hub/kit.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"

#include <array>
#include <cmath>

namespace Korvane::Hub {
namespace {

// Draws each window body afresh from the player's captain and the records that hang on him. A list
// body opens a list, passes a running `y` down through rows sized in Un(), and closes the list
// under the same key. Taps met on the way are kept in locals and acted on after the list is
// closed, except on captains' rows, which open their window themselves. Pages are named by short
// ids of a letter and an index ("f2", "w0", "c1"), with "p" for the player, so the id built here
// must match what the ship and captain windows read. The chosen fleet list is kept in the hub
// between passes.
constexpr Color HuntedTint{0.3f, 0.12f, 0.12f, 0.97f};
constexpr Color HuntedText{1, 0.6f, 0.4f, 1};
constexpr Color CrownJob{0.2f, 0.16f, 0.3f, 0.97f};
constexpr Color WarnBorder{0.9f, 0.2f, 0.2f, 1};
constexpr Color WreckBorder{0.6f, 0.3f, 0.3f, 1};
constexpr Color HandOverBlue{0.15f, 0.4f, 0.55f, 1};
constexpr Color SegmentOn{0.2f, 0.65f, 0.4f, 1};
constexpr Color SegmentOff{0.22f, 0.3f, 0.45f, 1};
constexpr Color CrownAlertRed{0.6f, 0.2f, 0.2f, 1};
constexpr Color HullLow{0.9f, 0.3f, 0.25f, 1};
constexpr Color CrewBlue{0.4f, 0.65f, 0.9f, 1};
constexpr Color Note{1, 1, 1, 0.8f};
// A share of the full hull, compared before rounding: a hull of 0.348 is shown as 35% and still
// counts as low.
constexpr float LowHull = 0.35f;
// In days, the unit in which Supplies() is printed in these windows.
constexpr float LowSupplies = 3;

// The position of a name is the mode number that WinFleet dispatches on, so a new name also needs
// a branch there, a wider clamp and a new share of the width.
constexpr std::array<std::string_view, 3> FleetModes{"Fleet", "Ships", "Captains"};

// The page that a tap in a list leads to, opened once the list is closed.
using Go = std::optional<std::pair<W, std::string>>;

// Rounds to the nearest whole, and a tie goes to the even number in the default rounding mode:
// 0.125 gives 12. Nothing is clamped, so a share above 1 gives more than 100.
int Percent(float share) {
    return int(std::nearbyint(share * 100));
}

// The three parts of the pattern serve positive, negative and zero values: 12 reads "+12", -7
// reads "-7" and 0 has no sign.
std::string SignedRep(float rep) {
    return Format("{0:+0;-0;0}", rep);
}

// A card of the windows' lists, whose tap the caller takes.
bool Card(const Rect& r, std::optional<Color> body = {}) {
    // The edge is kept at 1 or more because Un() can fall below that while a body is drawn small.
    TileBox(r, body.value_or(iTile), iEdge, std::max(1.0f, Un()));
    return Tap(r);
}

// Leaves `y` 28 units lower: 24 for the line and 4 of gap before what it heads.
void Heading(std::string_view text, float& y, float width) {
    const float u = Un();
    Txt(text, Anchor::MiddleLeft, true, false, {0, y, width, 24 * u}, 13, iHead);
    y += 28 * u;
}

// Draws straight into the window's body, not into a list, so callers return with it before they
// call BeginList.
void Empty(const Rect& body, std::string_view text) {
    Txt(text, Anchor::MiddleLeft, false, true, body, 13, Colors::White);
}

// A person's portrait, name and lines on a 92u card at `y`.
void PersonCard(float& y, float width, const TexturePtr& portrait, std::string_view name,
                std::string_view lines) {
    const float u = Un();
    const Rect card{0, y, width, 92 * u};
    TileBox(card, iTile, iEdge, std::max(1.0f, u));
    Img({card.x + 10 * u, card.y + 10 * u, 72 * u, 72 * u}, portrait);
    // The portrait takes 10 to 82 units and a gap of 10 follows, so the text starts at 92. As `x`
    // is measured from the list's left edge, `width - x` is what remains for it.
    const float x = card.x + 92 * u;
    Txt(name, Anchor::MiddleLeft, true, false, {x, card.y + 6 * u, width - x - 6 * u, 24 * u}, 15,
        Colors::White);
    Txt(lines, Anchor::UpperLeft, false, true, {x, card.y + 32 * u, width - x - 6 * u, 58 * u}, 10,
        Note);
    y += 98 * u;
}

// The height given to the bars and the step of `y` come from the same product, 22 units a skill.
// Change both together, or the bars and what follows will overlap.
void Skills16(const Skills& skills, float& y, float width) {
    Heading("Skills", y, width);
    SkillBars({0, y, width, 22 * Un() * Skills::Count}, skills, Skills::Count);
    y += 22 * Un() * Skills::Count + 8 * Un();
}

// Ship 0 is the flagship under the player himself, so the loop treats it apart throughout: his
// name and portrait, the provisions, and the id "p".
Go FleetList(float& y, float width) {
    const float u = Un();
    const Captain& me = P();
    if (me.ships.empty()) {
        Txt("No ships.", Anchor::MiddleLeft, false, false, {0, y, width, 30 * u}, 13, Note);
        y += 34 * u;
        return std::nullopt;
    }
    Go go;
    for (int i = 0; i < int(me.ships.size()); ++i) {
        const Ship& ship = *me.ships[size_t(i)];
        std::string status =
            Format("Hull {0}% · crew {1}/{2}", Percent(ship.hull), ship.crew, CrewCapOf(ship));
        if (i == 0) status += Format(" · provisions {0:0.0} d", Supplies(me));
        // Null for the flagship does not mean that it lacks a captain, which is why the lines
        // below ask for `i == 0` first.
        const PersonPtr captain = i == 0 ? nullptr : CapOfShip(i);
        const std::string name = i == 0 ? me.name : captain ? captain->name : std::string();
        // Provisions are counted for the whole fleet, so only the flagship's row warns of them,
        // and only at sea.
        const bool hungry = i == 0 && !GameUI::Docked() && Supplies(me) < LowSupplies;
        const Rect row{0, y, width, 62 * u};
        const Rect face{row.Right() - 50 * u, row.y + 10 * u, 42 * u, 42 * u};
        // A face is tapped only where one is drawn. The ship's row ends 4 units before it, so the
        // two areas never overlap and one tap cannot mean both.
        const bool faceTapped = (i == 0 || captain) && Tap(face);
        const bool rowTapped =
            ShipRow(Rect::FromEdges(row.x, row.y, face.x - 4 * u, row.Bottom()), ship, status,
                    name.empty() ? std::nullopt : std::optional<std::string_view>(name),
                    ship.hull < LowHull || hungry ? std::optional(WarnBorder) : std::nullopt);
        if (i == 0) {
            Img(face, PortraitOfPlayer());
        } else if (captain) {
            Img(face, PortraitOfPerson(*captain));
        }
        y += 68 * u;
        // Captains are numbered without the player, one behind their ships: the face beside ship 2
        // opens "c1".
        if (faceTapped) go = {W::Cap, i == 0 ? std::string("p") : "c" + std::to_string(i - 1)};
        if (rowTapped) go = {W::Ship, "f" + std::to_string(i)};
    }
    return go;
}

// Lists the fleet, the reserve, the caravans and the wrecks in turn. Only fleet ships and wrecks
// lead to a window; for the others the result of the row is dropped.
Go ShipsList(float& y, float width) {
    const float u = Un();
    const Captain& me = P();
    const auto row = [&](const Ship& ship, const std::string& status, std::optional<Color> border) {
        const bool tapped = ShipRow({0, y, width, 62 * u}, ship, status, std::nullopt, border);
        y += 68 * u;
        return tapped;
    };
    Go go;
    for (int i = 0; i < int(me.ships.size()); ++i) {
        if (row(*me.ships[size_t(i)], "In your fleet", std::nullopt))
            go = {W::Ship, "f" + std::to_string(i)};
    }
    for (const auto& [key, entries] : me.reserve) {
        // Keys that begin with '@' are passed over before PortName is asked about them, so ships
        // kept under them get no row.
        if (key.starts_with('@')) continue;
        for (const ResEntry& entry : entries)
            if (entry.ship) row(*entry.ship, "In reserve at " + PortName(key), std::nullopt);
    }
    for (const CaptainPtr& caravan : MyCaravans()) {
        for (const ShipPtr& ship : caravan->ships)
            if (ship) row(*ship, "In caravan '" + CarTitle(caravan.get()) + "'", std::nullopt);
    }
    for (int i = 0; i < int(me.wrecks.size()); ++i) {
        // An empty slot is skipped but still counted, since the id holds the place in `me.wrecks`:
        // with slot 0 empty, the first row drawn is "w1".
        if (!me.wrecks[size_t(i)]) continue;
        if (row(*me.wrecks[size_t(i)], "Wreck: raise it at a shipyard", WreckBorder))
            go = {W::Ship, "w" + std::to_string(i)};
    }
    return go;
}

// Returns no target, unlike the other two lists, because CapRow handles the tap on its own.
void CaptainsList(float& y, float width) {
    const float u = Un();
    const Captain& me = P();
    const std::string flagship = me.ships.empty() ? "no ship" : me.ships.front()->name;
    CapRow(y, width, me.name, PortraitOfPlayer(), "You · " + flagship, "p");
    for (int k = 0; k < int(me.captains.size()); ++k) {
        const PersonPtr& person = me.captains[size_t(k)];
        if (!person) continue;
        // Captain k has ship k + 1, as ship 0 is the player's. With three ships, captains 0 and 1
        // have ships 1 and 2, and captain 2 is shown without one.
        const std::string ship = k + 1 < int(me.ships.size())
                                     ? "Captain of " + me.ships[size_t(k + 1)]->name
                                     : std::string("Without a ship");
        CapRow(y, width, person->name, PortraitOfPerson(*person), ship, "c" + std::to_string(k));
    }
    for (int j = 0; j < int(me.manor.size()); ++j) {
        const PersonPtr& person = me.manor[size_t(j)];
        if (!person) continue;
        CapRow(y, width, person->name, PortraitOfPerson(*person), "At the estate",
               "m" + std::to_string(j));
    }
    for (const CaptainPtr& caravan : MyCaravans()) {
        if (!caravan->skipper) continue;
        const Rect card{0, y, width, 62 * u};
        // Drawn by hand to the measure of the other rows, 62 units and a gap of 6. No tap is read
        // here, so a skipper's card opens nothing.
        TileBox(card, iTile, iEdge, std::max(1.0f, u));
        Img({card.x + 6 * u, card.y + 6 * u, 50 * u, 50 * u}, PortraitOfPerson(*caravan->skipper));
        const float x = 64 * u;
        Txt(caravan->skipper->name, Anchor::MiddleLeft, true, false,
            {x, card.y + 8 * u, width - x - 6 * u, 22 * u}, 12, Colors::White);
        Txt("Skipper of caravan '" + CarTitle(caravan.get()) + "'", Anchor::MiddleLeft, false,
            false, {x, card.y + 32 * u, width - x - 6 * u, 20 * u}, 10, Note);
        y += 68 * u;
    }
}

// The text and the one button of the caravan windows.
void HandOverWindow(const Rect& body, std::string_view text, std::string_view button,
                    std::optional<std::string> caravanId) {
    // No list is opened here, so everything is placed from the body's own corner. The button
    // starts at 52 units, 8 below the text's box.
    const float u = Un();
    Txt(text, Anchor::UpperLeft, false, true, {body.x, body.y, body.width, 44 * u}, 12, Note);
    if (Btn({body.x, body.y + 52 * u, body.width, 54 * u}, button, HandOverBlue, Pt(13))) {
        OpenCarMgr(std::move(caravanId));
    }
}

}  // namespace

void WinChar(const Rect& body) {
    const float u = Un();
    const Captain& me = P();
    const float width = body.width;
    float y = BeginList("char", body);
    std::string rank = Career::NobleName(me.noble);
    if (me.title != Title::None) rank += " · " + Career::TitleName(me.title);
    PersonCard(y, width, PortraitOfPlayer(), me.name,
               "Captain of " + NationLabel(me.culture) + " · " + Remote::CareerName(me) +
                   Format("\nGold {0} · ", me.gold) + Remote::FameText(me, true) +
                   "\nRank: " + rank);

    // Whether this is empty decides the card's tint, its second line and that line's colour, so
    // the three always agree.
    const auto hunters = HuntingNations(GameUI::Sim(), me);
    const Rect standing{0, y, width, 52 * u};
    const bool standingTapped =
        Card(standing, hunters.empty() ? std::nullopt : std::optional(HuntedTint));
    Fill({standing.x + 8 * u, standing.y + 10 * u, 32 * u, 32 * u}, FlagOf(me.culture));
    const float rep = me.Rep(me.culture);
    const float x = 48 * u;
    Txt("Standing with " + NationLabel(me.culture) + ": " + Access::TierName(rep) + " (" +
            SignedRep(rep) + ")",
        Anchor::MiddleLeft, true, false, {x, standing.y + 4 * u, width - x - 6 * u, 22 * u}, 11,
        Colors::White);
    // The comma goes before every name but the first, so two nations read "A, B" with none left
    // over at the end.
    std::string hunted;
    for (const std::string& nation : hunters)
        hunted += (hunted.empty() ? "" : ", ") + NationLabel(nation);
    Txt(hunters.empty() ? "Tap for all nations" : "Hunted by " + hunted + " - tap for details",
        Anchor::MiddleLeft, false, false, {x, standing.y + 26 * u, width - x - 6 * u, 22 * u}, 10,
        hunters.empty() ? Colors::White.WithAlpha(0.6f) : HuntedText);
    y += 58 * u;
    bool flagshipTapped = false;
    if (!me.ships.empty()) {
        const Ship& flagship = *me.ships.front();
        flagshipTapped = ShipRow(
            {0, y, width, 62 * u}, flagship,
            Format("Flagship · hull {0}% · crew {1}", Percent(flagship.hull), flagship.crew),
            std::nullopt, std::nullopt);
        y += 68 * u;
    }
    Skills16(me.skills, y, width);
    EndList("char", y);
    if (standingTapped) Push(W::Crown);
    if (flagshipTapped) Push(W::Ship, "f0");
}

void WinCap(const Rect& body, std::string_view id) {
    const float u = Un();
    const Captain& me = P();
    const CapDetails info = CapInfo(id);
    const float width = body.width;
    float y = BeginList("cap", body);
    PersonCard(y, width, info.portrait, info.name, info.service);
    // Stays empty for a captain at the estate ("m" ids) and for one with no ship, and then no ship
    // button is drawn.
    std::optional<std::string> shipId;
    if (id == "p" && !me.ships.empty()) shipId = "f0";
    if (id.starts_with('c')) {
        // The digits are copied into a string because atoi needs a terminating zero, which a
        // string_view does not promise. "c1" gives 1 and so leads to ship "f2", if the fleet has
        // at least three ships.
        const int k = std::atoi(std::string(id.substr(1)).c_str());
        if (k >= 0 && k + 1 < int(me.ships.size())) shipId = "f" + std::to_string(k + 1);
    }
    bool shipTapped = false;
    if (const ShipPtr ship = shipId ? ShipOf(*shipId) : nullptr) {
        shipTapped = Btn({0, y, width, 40 * u}, "Ship: " + ship->name, iBlue, Pt(12));
        y += 46 * u;
    }
    Skills16(*info.skills, y, width);
    EndList("cap", y);
    // `shipTapped` can be true only when `shipId` was set, so it holds a value here.
    if (shipTapped) Push(W::Ship, *shipId);
}

void WinFleet(const Rect& body) {
    const float u = Un();
    int& mode = hub.fleetMode;
    // The stored mode indexes FleetModes and picks the list, so it is brought into 0 to 2 before
    // either use.
    mode = Clamp(mode, 0, 2);
    // Three segments with two gaps of 6: a body 312 units wide gives 100 each, starting at 0, 106
    // and 212.
    const float segW = (body.width - 12 * u) / 3;
    for (int i = 0; i < 3; ++i) {
        const Rect seg{body.x + float(i) * (segW + 6 * u), body.y, segW, 36 * u};
        if (Btn(seg, FleetModes[size_t(i)], i == mode ? SegmentOn : SegmentOff, Pt(12)) &&
            i != mode) {
            // Ends this pass before a list is drawn, so the old mode's list is never handled under
            // the new one; the next pass draws the chosen list.
            mode = i;
            return;
        }
    }
    const Rect list = Rect::FromEdges(body.x, body.y + 42 * u, body.Right(), body.Bottom());
    // Each mode has a list key of its own, "fleet0" to "fleet2", built once so that opening and
    // closing use the same one.
    const std::string key = "fleet" + std::to_string(mode);
    float y = BeginList(key, list);
    Go go;
    if (mode == 0) go = FleetList(y, list.width);
    if (mode == 1) go = ShipsList(y, list.width);
    if (mode == 2) CaptainsList(y, list.width);
    EndList(key, y);
    if (go) Push(go->first, go->second);
}

void WinQuests(const Rect& body) {
    const float u = Un();
    const Captain& me = P();
    if (me.jobs.empty())
        return Empty(body, "No tasks. The tavern, the guilds and the palace give them.");
    float y = BeginList("quests", body);
    // Keeps the job's id rather than opening the quest at once, since the loop and the list are
    // still unfinished when the tap is seen.
    std::optional<std::string> tapped;
    for (const QJobPtr& job : me.jobs) {
        if (!job) continue;
        const Rect card{0, y, body.width, 74 * u};
        if (Card(card, job->board == QBoard::Crown ? std::optional(CrownJob) : std::nullopt)) {
            tapped = job->id;
        }
        Txt(BoardName(job->board) + " · " + job->title + (job->star ? " ★" : ""),
            Anchor::MiddleLeft, true, false, {10 * u, y + 4 * u, body.width - 20 * u, 22 * u}, 12,
            Colors::White);
        Txt(JobLine(*job), Anchor::UpperLeft, false, true,
            {10 * u, y + 28 * u, body.width - 20 * u, 44 * u}, 10, Note);
        y += 80 * u;
    }
    EndList("quests", y);
    if (tapped) Push(W::Quest, *tapped);
}

void WinCaravans(const Rect& body) {
    HandOverWindow(body,
                   "Your caravans are created and commanded in one window: the Caravan Manager.",
                   "Open the Caravan Manager", std::nullopt);
}

void WinCaravan(const Rect& body, std::string_view id) {
    const CaptainPtr caravan = CarOf(id);
    // An id that no longer finds a caravan ends here, before its name and ships are read.
    if (!caravan) return Empty(body, "No such caravan.");
    HandOverWindow(body,
                   caravan->name + " · " + Format("{0}", int(caravan->ships.size())) +
                       " ship(s). Ships, captains, role, gold and orders are in the Caravan "
                       "Manager.",
                   "Manage this caravan", caravan->id);
}

void WinMore(const Rect& body) {
    const float u = Un();
    const Rect crown{body.x, body.y, body.width, 54 * u};
    if (Btn(crown, "Nations and the Crown  (standing, wanted, patent, allegiance)",
            CrownAlert() ? CrownAlertRed : iBlue, Pt(12))) {
        // Returns at once, so the second button is not drawn in the pass that opens the Crown
        // page.
        return Push(W::Crown);
    }
    if (Btn(crown.Moved(0, 60 * u), "Wind and sea", iBlue, Pt(12))) Push(W::Wind);
}

void WinShip(const Rect& body, std::string_view id) {
    const float u = Un();
    const Captain& me = P();
    const ShipPtr ship = ShipOf(id);
    if (!ship) return Empty(body, "No such ship.");
    // Only an "f" id means a ship of the fleet. Any other, such as a wreck's "w0", gets the
    // picture, condition and armament but no captain or cargo, and its index of -1 is never used.
    const bool fleet = id.starts_with('f');
    const int index = fleet ? std::atoi(std::string(id.substr(1)).c_str()) : -1;
    const ShipClass* cls = Eco::Ship(ship->cls);
    const float width = body.width;
    float y = BeginList("ship", body);

    const Rect card{0, y, width, 84 * u};
    TileBox(card, iTile, iEdge, std::max(1.0f, u));
    Img({card.x + 8 * u, card.y + 10 * u, 64 * u, 64 * u}, ShipTex(*ship));
    const float x = 82 * u, textW = width - x - 8 * u;
    Txt(ship->name, Anchor::MiddleLeft, true, false, {x, y + 4 * u, textW, 22 * u}, 14,
        Colors::White);
    Txt(Eco::Label(ship->cls) + (ship->royal ? " · Crown ship" : "") +
            (ship->wrecked ? " · WRECK" : ""),
        Anchor::MiddleLeft, false, false, {x, y + 28 * u, textW, 20 * u}, 11, iHead);
    // A fleet ship shows its load, worked out from what the whole fleet carries; any other shows
    // only the hold of its class.
    const std::string load = fleet ? ShipLoadText(me, *ship, Remote::HoldUsed(me))
                                   : std::to_string(Eco::HoldOf(ship->cls));
    Txt(Format("Hold {0} · speed {1:0.0} · crew up to ", load, cls ? cls->speed : 0.0f) +
            CrewMaxText(*ship, cls),
        Anchor::MiddleLeft, false, false, {x, y + 50 * u, textW, 20 * u}, 10, Note);
    y += 90 * u;

    Bar({0, y, width, 10 * u}, ship->hull, ship->hull < LowHull ? HullLow : cBarGreen);
    y += 16 * u;
    const int berths = CrewCapOf(*ship);
    // Dividing by the largest of crew, berths and 1 keeps the share within 1 and avoids division
    // by zero: 120 men in 100 berths fill the bar, and no men in no berths leave it empty.
    Bar({0, y, width, 10 * u}, float(ship->crew) / float(std::max({ship->crew, berths, 1})),
        CrewBlue);
    y += 16 * u;
    const Loadout& arm = ship->Arm();
    Txt(Format("Armament: {0} guns · {1:0.0} t of guns · {2:0.0} t of shot", arm.GunCount(),
               arm.GunWeightT(), arm.AmmoWeightT()),
        Anchor::MiddleLeft, false, false, {0, y, width, 22 * u}, 11, Note);
    y += 28 * u;

    std::optional<std::string> capId;
    bool cargoTapped = false, capTapped = false;
    if (fleet) {
        const PersonPtr captain = index > 0 ? CapOfShip(index) : nullptr;
        const std::string name = index == 0 ? me.name : captain ? captain->name : "";
        // For a ship other than the flagship, a name here proves that `captain` is not null, which
        // the portrait below relies on.
        if (!name.empty()) {
            capId = index == 0 ? std::string("p") : "c" + std::to_string(index - 1);
            const Rect row{0, y, width, 52 * u};
            capTapped = Card(row);
            Img({8 * u, y + 6 * u, 40 * u, 40 * u},
                index == 0 ? PortraitOfPlayer() : PortraitOfPerson(*captain));
            Txt("Captain: " + name, Anchor::MiddleLeft, true, false,
                {56 * u, y + 4 * u, width - 64 * u, 22 * u}, 12, Colors::White);
            Txt("Tap to see skills", Anchor::MiddleLeft, false, false,
                {56 * u, y + 26 * u, width - 64 * u, 20 * u}, 10, Note);
            y += 58 * u;
        } else {
            Txt("No captain on this ship.", Anchor::MiddleLeft, false, false, {0, y, width, 26 * u},
                12, Note);
            y += 32 * u;
        }
        // The figures are those of the whole fleet, so this button reads the same on each of its
        // ships.
        cargoTapped = Btn({0, y, width, 44 * u},
                          Format("Cargo of the fleet: {0}/{1}", Remote::HoldUsed(me), Hold(me)),
                          iBlue, Pt(12));
        y += 50 * u;
    }
    EndList("ship", y);
    // The captain goes first and returns, so one pass opens one page at most.
    if (capTapped && capId) return Push(W::Cap, *capId);
    if (cargoTapped) Push(W::Cargo);
}

void WinCargo(const Rect& body) {
    const float u = Un();
    const Captain& me = P();
    const float width = body.width;
    float y = BeginList("cargo", body);
    const int used = Remote::HoldUsed(me), hold = Hold(me);
    Txt(Format("Hold {0}/{1} · provisions {2:0.0} days", used, hold, Supplies(me)),
        Anchor::MiddleLeft, true, false, {0, y, width, 24 * u}, 12, Colors::White);
    y += 28 * u;
    // With no hold at all the bar is drawn empty instead of dividing by zero.
    Bar({0, y, width, 10 * u}, hold > 0 ? float(used) / float(hold) : 0, cBarGold);
    y += 18 * u;
    // Counts the rows drawn, because the cargo may hold entries with a quantity of 0: such a cargo
    // is not empty as a container, yet must read "The hold is empty."
    int drawn = 0;
    for (const auto& [good, quantity] : me.cargo) {
        if (quantity < 1) continue;
        ++drawn;
        const Rect card{0, y, width, 40 * u};
        TileBox(card, iTile, iEdge, std::max(1.0f, u));
        std::string name = GoodName(good);
        if (const auto from = me.cargoFrom.find(good); from != me.cargoFrom.end()) {
            name += "  (from " + PortName(from->second) + ")";
        }
        // Name and quantity share one box, the first set to its left and the second to its right.
        Txt(name, Anchor::MiddleLeft, false, false, card.Inset(10 * u, 0), 12, Colors::White);
        Txt(Format("x {0}", quantity), Anchor::MiddleRight, true, false, card.Inset(10 * u, 0), 12,
            cBarGold);
        y += 46 * u;
    }
    if (drawn == 0) {
        Txt("The hold is empty.", Anchor::MiddleLeft, false, false, {0, y, width, 30 * u}, 13,
            Note);
        y += 34 * u;
    }
    EndList("cargo", y);
}

}  // namespace Korvane::Hub
