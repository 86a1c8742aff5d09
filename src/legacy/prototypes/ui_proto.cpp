// The mock-up's demo data, its navigation, the status lines and the transfers that complete by
// timer.
#include "legacy/prototypes/ui_proto.h"

#include "core/maths.h"
#include "core/text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "map/fleets/fleet_labels.h"
#include "ui/game/screen.h"

#include <algorithm>
#include <cmath>

namespace Korvane::UiProto {
namespace {

constexpr float ToastSeconds = 5;
constexpr float HideEverySeconds = 1;  // the scene search is not cheap
constexpr float HomeShare = 0.6f;      // of the outward journey, for the way home
// 17 hours, or 61200 seconds, on the same clock as the timers.
constexpr float SpainWantedSeconds = 17 * 3600;
constexpr float MissingSkill = 0.3f;
constexpr int HullSteps = 8;  // the low three bits of the id's hash

// The upper bound of each tier of standing but the last, each inclusive.
constexpr std::array<float, 8> TierTops = {-76, -51, -26, -11, 10, 30, 55, 80};

void Erase(std::vector<std::string>& order, const std::string& id) {
    std::erase(order, id);
}

}  // namespace

// Only the address is kept, so the clock must outlive the component.
Overview::Overview(const Clock& clock) : clock(&clock) {}

Overview& Place() {
    return SceneObject::Create("UiProto").Add<Overview>();
}

// The records are built before the layer exists, so the first drawing already finds a page and its
// data.
void Overview::OnCreate() {
    BuildDemo();
    layer.emplace(Depth, [this] { DrawGui(); });
}

// Every `until` and the toast's end are points on this scale, in seconds; compare them with this
// and with no other time.
float Overview::Now() const {
    return static_cast<float>(clock->Seconds());
}

// Links are written out on both sides and nothing checks them: a captain's ship must name him as
// its captain, and a caravan's list must match the `car` of its ships. Keep both in step when
// changing the data.
void Overview::BuildDemo() {
    AddCap("player", "Dazizo Zedid", false, 1, "ship", "s1",
           {0.55f, 0.5f, 0.6f, 0.4f, 0.3f, 0.45f});
    AddCap("c2", "Duvar Rozedi", false, 2, "ship", "s2", {0.7f, 0.6f, 0.4f, 0.3f, 0.5f, 0.2f});
    AddCap("c3", "Zovu Vurozi", false, 3, "ship", "s3", {0.4f, 0.3f, 0.5f, 0.7f, 0.2f, 0.4f});
    AddCap("c4", "Rirurod Zedid", true, 4, "ship", "s4", {0.6f, 0.5f, 0.7f, 0.5f, 0.2f, 0.6f});
    AddCap("c5", "Zavi Zarozer", false, 5, "ship", "s5", {0.8f, 0.7f, 0.5f, 0.4f, 0.6f, 0.3f});
    AddCap("c6", "Vededo Zedid", false, 6, "ship", "s6", {0.5f, 0.6f, 0.6f, 0.6f, 0.3f, 0.5f});
    AddCap("c7", "Diriduda Razedo", true, 7, "ship", "s9", {0.6f, 0.4f, 0.4f, 0.8f, 0.2f, 0.7f});
    AddCap("c8", "Ravid Zoduro", false, 8, "port", std::nullopt,
           {0.9f, 0.8f, 0.5f, 0.3f, 0.7f, 0.2f});
    AddCap("c9", "Vavad Zurezev", true, 9, "estate", std::nullopt,
           {0.5f, 0.7f, 0.8f, 0.6f, 0.3f, 0.8f});
    AddCap("c10", "Rodiri Dozedir", false, 10, "port", std::nullopt,
           {0.6f, 0.5f, 0.3f, 0.5f, 0.8f, 0.3f});

    AddShip("s1", "Esperanca", "carrack", "player", "me", std::nullopt, 58, 80, 5.3f, 9000,
            {{"Pepper", 40}, {"Cloth", 30}, {"Wine", 20}});
    // Supplies of 1.5 lie below the limit in FleetAlert, so the demo starts with the alert raised.
    AddShip("s2", "Santa Clara", "caravel", "c2", "me", std::nullopt, 22, 30, 1.5f, 3200,
            {{"Wheat", 25}, {"Salt", 15}});
    AddShip("s3", "Fortuna", "caravel", "c3", "me", std::nullopt, 25, 30, 6, 3200, {{"Fish", 18}});
    AddShip("s4", "Gabriela", "fluyt", "c4", "me", std::nullopt, 18, 25, 7.5f, 4800,
            {{"Timber", 60}, {"Tar", 20}});
    AddShip("s5", "Aurora", "galleon", "c5", "caravan", "car1", 90, 110, 12, 11000,
            {{"Spices", 80}, {"Silk", 20}});
    AddShip("s6", "Leao", "carrack", "c6", "caravan", "car1", 70, 80, 11, 9000, {{"Cotton", 50}});
    AddShip("s9", "Neptuno", "caravel", "c7", "caravan", "car2", 24, 30, 9, 3200, {{"Wine", 40}});
    // This ship and the next are the only ones in port at the start, and so the only ones that
    // FreeShip accepts.
    AddShip("s7", "Delfin", "sloop", std::nullopt, "port", std::nullopt, 0, 12, 0, 1500, {});
    AddShip("s8", "Albatros", "galleass", std::nullopt, "port", std::nullopt, 0, 200, 0, 13000, {});

    cars.push_back({.id = "car1",
                    .name = "Spice run",
                    .route = "Lisbon > Goa > Lisbon",
                    .ships = {"s5", "s6"},
                    .progress = 0.46f,
                    .profit = 5200,
                    .dist = 800});
    cars.push_back({.id = "car2",
                    .name = "Wine trade",
                    .route = "Lisbon > Genoa",
                    .ships = {"s9"},
                    .progress = 0.2f,
                    .profit = 900,
                    .dist = 400});

    quests.push_back({.id = "q1",
                      .title = "The first voyage",
                      .giver = "Harbour master of Lisbon",
                      .reward = "200 gold",
                      .text = "The harbour master says: the sea does not forgive the careless. "
                              "Take your ships out, see how the wind treats you, and come back. Do "
                              "not strike at any flag that is not your own: the crowns have long "
                              "memories.",
                      .target = "Sail to Ceuta and back",
                      .nation = "portuguese",
                      .prog = 0});
    quests.push_back({.id = "q2",
                      .title = "Pepper for the Crown",
                      .giver = "Court of Portugal",
                      .reward = "fame + 300 gold",
                      .text = "The treasurer needs pepper at the Spanish court, quietly and fast. "
                              "A good deed done for the Crown is never forgotten.",
                      .target = "Deliver 40 pepper to Madrid",
                      .nation = "portuguese",
                      .prog = 0.5f});
    quests.push_back({.id = "q3",
                      .title = "A letter for the governor",
                      .giver = "Governor of Funchal",
                      .reward = "standing +5",
                      .text = "A sealed letter, not to be opened. The governor asks you to hand it "
                              "over in person.",
                      .target = "Carry a sealed letter to Lisbon",
                      .nation = "portuguese",
                      .prog = 0});

    spainWantedUntil = Now() + SpainWantedSeconds;
    Root(W::Char);
}

// Ids must be unique: a repeated one would overwrite the record but still be listed a second time
// in capOrder.
void Overview::AddCap(std::string id, std::string name, bool female, int seed, std::string status,
                      Id ship, std::vector<float> skills) {
    // The id is copied here because it is needed again as the map's key; only the last use, in
    // capOrder, moves it. The wage comes from the seed and lies between 40 and 99 for seeds from 0
    // up: seed 6 gives 54 + 40 = 94, seed 7 gives 63 % 60 + 40 = 43.
    Cap captain{.id = id,
                .name = std::move(name),
                .status = std::move(status),
                .ship = std::move(ship),
                .female = female,
                .seed = seed,
                .wage = seed * 9 % 60 + 40};
    // A shorter list is filled up with MissingSkill, and values beyond the sixth are ignored.
    for (size_t k = 0; k < captain.sk.size(); ++k)
        captain.sk[k] = k < skills.size() ? skills[k] : MissingSkill;
    caps[id] = std::move(captain);
    capOrder.push_back(std::move(id));
}

void Overview::AddShip(std::string id, std::string name, std::string cls, Id captain,
                       std::string where, Id caravan, float crew, float crewMax, float supplies,
                       int price, std::vector<std::pair<std::string, int>> cargo) {
    // The hull follows from the id, so a ship has the same condition in every run. The spread is 0
    // to 7, which gives 0.7 to about 0.93; a spread of 3 gives 0.8. It is a float so that the
    // division by 30 keeps its fraction.
    const auto spread = static_cast<float>(Fnv1a(id) % HullSteps);
    ships[id] = {.id = id,
                 .name = std::move(name),
                 .cls = std::move(cls),
                 .cap = std::move(captain),
                 .where = std::move(where),
                 .car = std::move(caravan),
                 .hull = 0.7f + spread / 30,
                 .crew = crew,
                 .crewMax = crewMax,
                 .supplies = supplies,
                 .price = price,
                 .cargo = std::move(cargo)};
    shipOrder.push_back(std::move(id));
}

// Gives null both for no id and for an id without a record, so callers can pass an optional link
// straight in and test just the result.
Cap* Overview::FindCap(const Id& id) {
    return id ? Korvane::Find(caps, *id) : nullptr;
}

Shp* Overview::FindShip(const Id& id) {
    return id ? Korvane::Find(ships, *id) : nullptr;
}

// The pointer leads into the vector `cars`, so it must not be kept across a change to that list.
Car* Overview::FindCar(const Id& id) {
    if (!id) return nullptr;
    const auto found = std::ranges::find(cars, *id, &Car::id);
    return found == cars.end() ? nullptr : &*found;
}

const Quest* Overview::FindQuest(const Id& id) const {
    if (!id) return nullptr;
    const auto found = std::ranges::find(quests, *id, &Quest::id);
    return found == quests.end() ? nullptr : &*found;
}

void Overview::RemoveShip(const std::string& id) {
    ships.erase(id);
    Erase(shipOrder, id);
}

void Overview::RemoveCap(const std::string& id) {
    caps.erase(id);
    Erase(capOrder, id);
}

// Replaces the whole history, so Back has nowhere to go from a tab's page. Showing the caravans
// counts as having read the toasts.
void Overview::Root(W w) {
    stack = {{w, std::nullopt}};
    if (w == W::Caravans) unread = 0;
}

void Overview::Open(W w, Id id) {
    stack.push_back({w, std::move(id)});
}

// The last page stays; only Close empties the stack.
void Overview::Back() {
    if (stack.size() >= 2) stack.pop_back();
}

void Overview::Close() {
    stack.clear();
}

// An empty stack gives a frame of kind None, so callers need no check of their own.
Nv Overview::Top() const {
    return stack.empty() ? Nv{} : stack.back();
}

// Relies on the order of the enum: Char gives 0 and More gives 4, while None and the detail pages
// give -1.
int Overview::TabOf(W w) {
    if (w < W::Char || w > W::More) return -1;
    return static_cast<int>(w) - static_cast<int>(W::Char);
}

// Gives seconds. In the fast demo a distance of 800 takes 32, and anything below 200 takes the
// minimum of 8. Otherwise each 100 of distance is a minute, so 800 takes 480, and a distance of 0
// takes no time at all.
float Overview::Dur(int distance) const {
    const auto d = static_cast<float>(distance);
    return demoFast ? Max(8.0f, d / 25) : d / 100 * 60;
}

// Rounds up, so 0:00 appears only when the time is over: 64.2 becomes 65 and reads "1:05".
// Negative times read "0:00", which covers a timer that is due but not yet applied. Minutes are
// not split into hours.
std::string Overview::Mmss(float seconds) {
    const int whole = Max(0, CeilToInt(seconds));
    const int rest = whole % 60;
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

// There is one toast at a time: a new one replaces the text and restarts the five seconds, while
// unread still counts both.
void Overview::Toast(std::string text) {
    toast = std::move(text);
    ++unread;
    toastUntil = Now() + ToastSeconds;
}

// Turns the status word into a sentence, with a countdown for journeys. A captain whose ship has
// no record falls through to the end and shows the bare word, as does any unknown status.
std::string Overview::CapStatus(const Cap& captain) const {
    const float now = Now();
    if (captain.status == "ship" && captain.ship) {
        if (const Shp* ship = Korvane::Find(ships, *captain.ship)) {
            if (ship->where == "me") return "On " + ship->name + " (in your fleet)";
            if (ship->where == "caravan")
                return "On " + ship->name + ", caravan '" + CarName(ship->car) + "'";
            return "On " + ship->name + ", in port";
        }
    }
    if (captain.status == "port") return "In port, no ship";
    if (captain.status == "estate") return "At the estate";
    if (captain.status == "relieve") {
        const Shp* ship = captain.forShip ? Korvane::Find(ships, *captain.forShip) : nullptr;
        return "On the way to relieve the captain of " + (ship ? ship->name : "?") + " - " +
               Mmss(captain.until - now);
    }
    if (captain.status == "home") return "Returning home - " + Mmss(captain.until - now);
    return captain.status;
}

std::string Overview::ShipStatus(const Shp& ship) const {
    const float now = Now();
    // The journeys are tested before `where`, because a ship on its way home would otherwise fall
    // through to "In port".
    if (ship.joining) return "Sailing to join caravan - " + Mmss(ship.until - now);
    if (ship.homing) return "Returning home - " + Mmss(ship.until - now);
    if (ship.where == "me") return "In your fleet";
    if (ship.where == "caravan") return "In caravan '" + CarName(ship.car) + "'";
    return "In port";
}

std::string Overview::CarName(const Id& id) const {
    if (!id) return "?";
    // Searches by itself because FindCar is not const and this is called from const methods.
    const auto found = std::ranges::find(cars, *id, &Car::id);
    return found == cars.end() ? "?" : found->name;
}

std::string Overview::CapName(const Id& id) const {
    const Cap* captain = id ? Korvane::Find(caps, *id) : nullptr;
    return captain ? captain->name : "-";
}

// The player is excluded whatever his status, so he is never offered as a captain to assign.
bool Overview::FreeCap(const Cap& captain) {
    return captain.id != "player" && (captain.status == "port" || captain.status == "estate");
}

// A ship sailing home has `where` at "home" and becomes free only when its "homeShip" transfer is
// applied.
bool Overview::FreeShip(const Shp& ship) {
    return ship.where == "port" && !ship.joining && !ship.homing;
}

bool Overview::HasFreeShip() const {
    return std::ranges::any_of(ships, [](const auto& entry) { return FreeShip(entry.second); });
}

int Overview::CargoTotal(const Shp& ship) {
    int total = 0;
    for (const auto& [good, quantity] : ship.cargo)
        total += quantity;
    return total;
}

// Takes the first tier whose upper bound is not below the standing: 42 passes 30 and stops at 55,
// index 6, "Friend". Above 80 nothing is found and the end gives 8, the last of the nine tiers, so
// the bounds must stay ascending and one fewer than the tiers.
int Overview::TierIndex(float standing) {
    const auto above =
        std::ranges::find_if(TierTops, [standing](float top) { return standing <= top; });
    return static_cast<int>(above - TierTops.begin());
}

bool Overview::FleetAlert() const {
    // In days, and exclusive: a ship with exactly 2 days left raises no alert.
    constexpr float LowSupplies = 2;
    return std::ranges::any_of(ships, [](const auto& entry) {
        return entry.second.where == "me" && entry.second.supplies < LowSupplies;
    });
}

int Overview::SalePrice(int price) {
    return RoundToInt(static_cast<double>(price) * 0.5);
}

void Overview::Update() {
    Tick();
}

void Overview::Tick() {
    // Repeated because the game may enable its screens again. nextHide starts at 0, so the first
    // hiding does not wait for the interval.
    if (Now() > nextHide) {
        nextHide = Now() + HideEverySeconds;
        HideGameScreens();
    }
    // From the last to the first; what is added meanwhile lies beyond and waits for a later frame.
    for (size_t i = xfers.size(); i-- > 0;) {
        if (xfers[i].until > Now()) continue;
        // Moved out and erased before it is applied, since Apply may append to xfers and so move
        // its elements; a reference into the vector would not survive that. Erasing shifts only
        // entries that the loop has already passed.
        const Xfer due = std::move(xfers[i]);
        xfers.erase(xfers.begin() + static_cast<std::ptrdiff_t>(i));
        Apply(due);
    }
}

void Overview::HideGameScreens() {
    for (Component* component : Scene::Components()) {
        // Matches by the object's name, so every component on the game screen's object is switched
        // off, not just one.
        if (component->Object().name == GameUI::ObjectName && component->Enabled())
            component->SetEnabled(false);
    }
    FleetLabels::On = false;
}

// The end time is stored twice: in the captain for the countdown in CapStatus, and in the transfer
// for Tick. The caller sets the status. From a caravan at distance 800 the fast demo takes 32 *
// 0.6 = 19.2 seconds; without a caravan the distance counts as 0.
void Overview::JourneyHome(Cap& captain, const Car* caravan) {
    captain.until = Now() + Dur(caravan ? caravan->dist : 0) * HomeShare;
    xfers.push_back({.kind = "homeCap",
                     .car = caravan ? caravan->id : "",
                     .a = captain.id,
                     .until = captain.until});
}

// Works as for a captain; the caller sets `where` and `homing`, and ShipStatus reads the end time.
void Overview::JourneyHome(Shp& ship, const Car* caravan) {
    ship.until = Now() + Dur(caravan ? caravan->dist : 0) * HomeShare;
    xfers.push_back(
        {.kind = "homeShip", .car = caravan ? caravan->id : "", .a = ship.id, .until = ship.until});
}

// Transfers hold ids and not pointers, so the records are looked up only now and may have been
// removed since the change was made. Each kind must therefore cope with a null result.
void Overview::Apply(const Xfer& due) {
    Car* caravan = FindCar(due.car);
    if (due.kind == "cap") {
        Cap* newCap = FindCap(due.b);
        Cap* oldCap = FindCap(due.a);
        Shp* ship = FindShip(due.c);
        // Without the new captain or the ship the change is dropped and the old captain keeps his
        // command. A missing old captain is no obstacle, as the ship may have had none.
        if (!newCap || !ship) return;
        newCap->status = "ship";
        newCap->ship = ship->id;
        newCap->forShip.reset();
        ship->cap = newCap->id;
        std::string said = "Captain " + newCap->name + " took command of " + ship->name + ".";
        if (oldCap) {
            oldCap->status = "home";
            oldCap->ship.reset();
            // Adds a "homeCap" transfer, which brings him back to port in a later frame; until
            // then FreeCap refuses him.
            JourneyHome(*oldCap, caravan);
            said += " " + oldCap->name + " is heading home.";
        }
        Toast(std::move(said));
    } else if (due.kind == "homeCap") {
        if (Cap* captain = FindCap(due.a)) {
            captain->status = "port";
            Toast(captain->name + " is back in port.");
        }
    } else if (due.kind == "ship") {
        Shp* old = FindShip(due.a);
        Shp* joined = FindShip(due.b);
        // Here the caravan is required as well, since its list of ships is about to change.
        if (!old || !joined || !caravan) return;
        joined->where = "caravan";
        joined->joining = false;
        joined->car = caravan->id;
        caravan->ships.push_back(joined->id);
        std::erase(caravan->ships, old->id);
        // Must be read before old->cap is cleared further down, or the old captain could be
        // neither sent home nor moved over.
        Cap* previous = FindCap(old->cap);
        // With a new captain the old one goes home. With none chosen, or one that is no longer
        // there, the old captain moves over to the new ship.
        if (Cap* chosen = FindCap(due.c)) {
            chosen->status = "ship";
            chosen->ship = joined->id;
            chosen->forShip.reset();
            joined->cap = chosen->id;
            if (previous) {
                previous->status = "home";
                previous->ship.reset();
                JourneyHome(*previous, caravan);
            }
        } else if (previous) {
            // His status stays as it was, because he goes from one ship straight to the other.
            previous->ship = joined->id;
            joined->cap = previous->id;
        }
        // Ends the old ship's links, so that no captain is named by two ships and a ship back in
        // port does not still point at its caravan.
        old->cap.reset();
        old->car.reset();
        if (due.sell) {
            // The amount comes from the transfer and is not worked out again from the ship's
            // price.
            gold += due.gold;
            // Copied because the toast is worded after the record has been removed.
            const std::string oldName = old->name;
            RemoveShip(old->id);
            Toast("Ship replaced: " + oldName + " sold for " + std::to_string(due.gold) +
                  " gold; " + joined->name + " joined " + caravan->name + ".");
        } else {
            old->where = "home";
            old->homing = true;
            // This appends to xfers, but `due` is Tick's own copy and stays valid.
            JourneyHome(*old, caravan);
            Toast("Ship replaced: " + joined->name + " joined " + caravan->name + "; " + old->name +
                  " is sailing home.");
        }
    } else if (due.kind == "homeShip") {
        if (Shp* ship = FindShip(due.a)) {
            // With both fields reset FreeShip accepts the ship again, so it can be picked for
            // another caravan or sold.
            ship->where = "port";
            ship->homing = false;
            Toast(ship->name + " is back in port.");
        }
    }
}

}  // namespace Korvane::UiProto
