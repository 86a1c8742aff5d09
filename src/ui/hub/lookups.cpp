/*
 * Turns the Hub's short text ids into ships, people and caravans of the live world, and builds the
 * words and pictures its pages share. A leading letter picks the list and the number after it the
 * place in that list; a place outside the list gives a null pointer. No lookup result is kept
 * between calls, so an id names whoever stands at that position now. Caravan numbers are positions
 * in what MyCaravans returns, so every function that reads or makes such an id has to go through
 * that same list.
 */
#include "ui/hub/lookups.h"

#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/crew.h"
#include "model/goods.h"
#include "model/person.h"
#include "model/provisions.h"
#include "model/quest_records.h"
#include "model/quest_text.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "model/skills.h"
#include "model/tables.h"
#include "online/remote.h"
#include "quests/jobs.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "simulation/player/crown_law.h"
#include "ui/game/view_state.h"
#include "ui/hub/icons.h"
#include "ui/hub/kit.h"

namespace Korvane::Hub {
namespace {

constexpr float LowHull = 0.35f;
constexpr float LowSuppliesDays = 3;

// The number after an id's letter, when the rest is one.
std::optional<int> IndexAfter(std::string_view id, char letter) {
    // The size is tested before id[0] is read, so an empty id ends here, as does a bare letter
    // such as "f".
    if (id.size() < 2 || id[0] != letter) return std::nullopt;
    const auto n = TryParseInt(id.substr(1));
    if (!n || *n < 0) return std::nullopt;
    return n;
}

// Gives the element by value, or null outside the list. The copy matters where the list is the
// temporary from MyCaravans: the pointer outlives the vector it came from. The element type must
// be constructible from nullptr.
template <class List>
auto At(const List& list, int index) -> typename List::value_type {
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

}  // namespace

Captain& P() {
    return GameUI::Me();
}

std::vector<CaptainPtr> MyCaravans() {
    return Caravans(GameUI::Sim(), P());
}

ShipPtr ShipOf(std::string_view id) {
    if (const auto n = IndexAfter(id, 'f')) return At(P().ships, *n);
    if (const auto n = IndexAfter(id, 'w')) return At(P().wrecks, *n);
    return nullptr;
}

CaptainPtr CarOf(std::string_view id) {
    const auto n = TryParseInt(id);
    // A caravan's id is a bare number with no letter. A negative one needs no test here, since At
    // turns it into null.
    if (!n) return nullptr;
    return At(MyCaravans(), *n);
}

std::string CarTitle(const Captain* caravan) {
    if (!caravan) return "?";
    return caravan->carLabel.empty() ? caravan->name : caravan->carLabel;
}

// Splits "j1_0" at the bar: bar is 2, so the caravan is the text from 1 of length 1, "1", and the
// ship is what follows, "0". Both outputs are set to -1 first and written only once both halves
// are valid, so a failed parse never leaves one of them half filled.
bool ParseJ(std::string_view id, int& caravan, int& ship) {
    caravan = ship = -1;
    const size_t bar = id.find('_');
    // The shortest full id has four characters, and bar must be at least 2 so that a digit can
    // stand between the letter and the bar.
    if (id.size() < 4 || id[0] != 'j' || bar == std::string_view::npos || bar <= 1) return false;
    const auto c = TryParseInt(id.substr(1, bar - 1));
    const auto i = TryParseInt(id.substr(bar + 1));
    if (!c || !i || *c < 0 || *i < 0) return false;
    caravan = *c;
    ship = *i;
    return true;
}

PersonPtr PersonOf(std::string_view id) {
    int c = -1, i = -1;
    if (ParseJ(id, c, i)) {
        const CaptainPtr caravan = At(MyCaravans(), c);
        // A caravan's captains match its ships index for index, without the shift of one that the
        // player's own fleet has.
        return caravan ? At(caravan->captains, i) : nullptr;
    }
    if (const auto n = IndexAfter(id, 'c')) return At(P().captains, *n);
    if (const auto n = IndexAfter(id, 'm')) return At(P().manor, *n);
    if (const auto n = IndexAfter(id, 'k')) {
        const CaptainPtr caravan = At(MyCaravans(), *n);
        return caravan ? caravan->skipper : nullptr;
    }
    return nullptr;
}

PersonPtr CapOfShip(int ship) {
    // Ship 0 is the player's own, so the list of captains starts at ship 1: ship 2 is under
    // captains[1], and ship 0 gives null.
    return ship >= 1 ? At(P().captains, ship - 1) : nullptr;
}

CapDetails CapInfo(std::string_view id) {
    // CapDetails holds a bare pointer to the skills, so the fallback has to outlive the call; it
    // is static and filled with zeros once.
    static const Skills Nobody = [] {
        Skills none;
        none.v.fill(0);
        return none;
    }();
    CapDetails details{.skills = &Nobody};
    const Captain& me = P();
    const auto shipName = [&](int index, std::string_view none) {
        const ShipPtr ship = At(me.ships, index);
        return ship ? ship->name : std::string(none);
    };
    // For a null person the defaults stay: the name "?", no portrait and the zeroed skills.
    const auto fromPerson = [&](const PersonPtr& person, std::string service) {
        if (!person) return;
        details.name = person->name;
        details.portrait = PortraitOfPerson(*person);
        details.service = std::move(service);
        // Points into the person and copies nothing, so the details should be used at once and not
        // stored beyond his life.
        details.skills = &person->sk;
    };
    int c = -1, i = -1;
    if (id == "p") {
        details.name = me.name + " (you)";
        details.portrait = PortraitOfPlayer();
        details.service = "Commands " + shipName(0, "-") + " (flagship)";
        details.skills = &me.skills;
    } else if (ParseJ(id, c, i)) {
        // The service text is built before fromPerson looks for a null person, so CarTitle must
        // accept a null caravan. The temporary pointer lasts to the end of the whole call, which
        // keeps the raw one valid.
        fromPerson(PersonOf(id),
                   "Captain of caravan '" + CarTitle(At(MyCaravans(), c).get()) + "'");
    } else if (const auto n = IndexAfter(id, 'c')) {
        // The same shift as in CapOfShip: "c0" is on ship 1. A captain beyond the last ship reads
        // "On ?".
        fromPerson(At(me.captains, *n), "On " + shipName(*n + 1, "?") + " (in your fleet)");
    } else if (const auto n = IndexAfter(id, 'm')) {
        fromPerson(At(me.manor, *n), "At the estate");
    } else if (const auto n = IndexAfter(id, 'k')) {
        const CaptainPtr caravan = At(MyCaravans(), *n);
        if (caravan) fromPerson(caravan->skipper, "Skipper of caravan '" + caravan->name + "'");
    }
    return details;
}

std::string Counted(int n, std::string_view word) {
    return Format("{0} {1}{2}", n, word, n == 1 ? "" : "s");
}

std::string PortName(std::string_view id) {
    const PortData* port = id.empty() ? nullptr : Port(GameUI::Sim(), id);
    return port ? port->name : "?";
}

std::string GoodName(std::string_view id) {
    for (const GoodDef& good : Eco::Goods()) {
        if (good.id == id) return good.name;
    }
    // An unknown good shows its own id, so the text is not lost.
    return std::string(id);
}

std::string ShipName(const Ship& ship) {
    return ship.name + " (" + Eco::Label(ship.cls, false) + ")";
}

TexturePtr ShipTex(const Ship& ship) {
    // The flag follows the player's culture and not the ship, so ships of his caravans get it too.
    return ShipIcon(Eco::Base(ship.cls), FlagOf(P().culture));
}

TexturePtr PortraitOfPerson(const Person& person) {
    // The id is preferred as the seed, so that a change of name does not change the face; the name
    // serves only where there is no id.
    return Portrait(Seed(person.id.empty() ? person.name : person.id), false);
}

TexturePtr PortraitOfPlayer() {
    return Portrait(Seed(P().name), P().female);
}

std::string NationLabel(std::string_view nation) {
    std::string name = Access::NationName(nation);
    for (size_t at; (at = name.find("the ")) != std::string::npos;)
        name.erase(at, 4);
    return name;
}

bool FleetAlert() {
    const Captain& me = P();
    // In port neither shortage counts, so a docked fleet raises the alert by its hulls alone.
    if (!GameUI::Docked() && (Supplies(me) < LowSuppliesDays || CrewShort(me))) return true;
    return std::ranges::any_of(me.ships, [](const ShipPtr& ship) {
        return ship && !ship->wrecked && ship->hull < LowHull;
    });
}

bool CrownAlert() {
    return !HuntingNations(GameUI::Sim(), P()).empty();
}

std::string BoardName(QBoard board) {
    static constexpr std::array<std::string_view, 6> Names{
        "Tavern", "Trade Guild", "Military Guild", "Explorers' Guild", "Bank", "Crown"};
    const size_t index = size_t(board);
    // The names stand in the order of QBoard's values from 0, so the two must change together. A
    // value past the table gets the new region's text.
    return index < Names.size() ? std::string(Names[index]) : QText::NewRegion();
}

std::string JobLine(const QJob& job) {
    std::string line;
    // The number of the kind picks the wording, and a kind outside the ranges tested here speaks
    // through its current step. When Cur gives no step, the line tells the player to hand the job
    // in.
    if (job.kind >= 0 && job.kind <= 2) {
        line = Format("To {0} · reward {1} gold · standing +{2}", PortName(job.to), job.gold,
                      job.standing);
    } else if (job.kind >= 10 && job.kind <= 12) {
        line = Format("{0} {1} (you carry {2}) · to {3}", job.qty, GoodName(job.good),
                      P().Cargo(job.good), PortName(job.to));
        if (!job.hint.empty()) line += " · sold in " + job.hint;
    } else if (job.kind == 31) {
        line = "Show a discovery card of rank " + QText::Rank(job.cardRank) +
               " or higher at the palace";
    } else if (job.kind >= 20 && job.kind <= 29) {
        line = Format("{0}/{1} · {2}", job.got, job.qty, job.region);
    } else if (const QStep* step = job.Cur()) {
        // The step counts from 0, so step 1 of 3 reads "Step 2/3: ". A job with one step gets no
        // prefix.
        if (job.steps.size() >= 2)
            line = Format("Step {0}/{1}: ", job.step + 1, int(job.steps.size()));
        line += step->text;
    } else {
        line = "Found: hand it in";
    }
    // A negative result means there is no deadline to show. Part of a day is rounded up, so 2.1
    // days reads as 3.
    if (const float left = Quests::DaysLeft(GameUI::Sim(), job); left >= 0) {
        line += Format("\n{0} days left · failure: standing -5", CeilToInt(left));
    }
    if (job.board == QBoard::Bank) line += "\nThe reward goes to your debt";
    return line;
}

std::string GunStats(const GunSpec& gun) {
    const std::string_view range = gun.maxRange < 2    ? "short"
                                   : gun.maxRange == 2 ? "medium"
                                                       : "long";
    return Format("{0:0.#} lb shot · penetration {1:0.#} cm · reload {2:0.#} s · {3} range",
                  gun.shotLb, gun.penCm, gun.reloadS, range);
}

std::string CrewMaxText(const Ship& ship, const ShipClass* cls) {
    // A crew above the cap is shown as it is, so the figure is never below the men aboard. With a
    // base of 100, a cap of 120 and 90 men it reads "120 (base 100)".
    const int most = std::max(ship.crew, CrewCapOf(ship));
    if (cls && cls->crew != most) return Format("{0} (base {1})", most, cls->crew);
    return std::to_string(most);
}

bool CapsGot() {
    return bool(Remote::State().captains);
}

bool CarsGot() {
    return bool(Remote::State().caravans);
}

}  // namespace Korvane::Hub
