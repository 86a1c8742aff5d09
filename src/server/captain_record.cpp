/*
 * Turns a player with his captain, caravans, seat and profile into a stored row and back again.
 * TakeRecord gathers the state for both RowOf and RecordTree, and ReadCaptain reverses it but
 * makes no seat: the seat's part waits in `seatRecord` until RestoreSeat puts it into a live one.
 * Links between captains are not written, so Adopt ties the caravans to their owner again.
 * FleetText and FleetFromText do the same for a lone fleet, such as a bot in a saved battle.
 */
#include "server/captain_record.h"

#include "model/loadout.h"
#include "model/ship_design.h"
#include "navigation/chart.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "quests/quest_state.h"
#include "server/model_json.h"
#include "simulation/core/human_state.h"
#include "simulation/player/caravan.h"

namespace Korvane {

JSON_RECORD(Loadout, gunId, count, ammo, extraCrew)
JSON_RECORD(ShipDesign, wood, hullScale, rigType, gunDeckShare, crewShare, gun, count)
JSON_RECORD(Ship, cls, name, hull, crew, royal, wrecked, ins, arm, crewCap, provDaysCap, crewPrio,
            hullPaint, trimPaint, sailPaint, pennantId, flagId, figureheadId, skinId, design)
JSON_RECORD(ResEntry, ship, cap, arrive)
JSON_RECORD(Purchase, units, day)
JSON_RECORD(CarOp, kind, a, b, n)
JSON_RECORD(CrownQuest, giver, kind, level, need, got, km, need2, got2)
JSON_RECORD(Quest, id, title, from, to, good, qty, reward, deadline, done)
JSON_RECORD(Rumor, text, quest, day, taken)
JSON_RECORD(QStep, kind, port, text, at, radius, done)
JSON_RECORD(QJob, id, title, text, from, to, region, hint, good, discId, parent, board, kind, qty,
            got, gold, fame, standing, branch, crownType, cardRank, cardCat, step, days, deadline,
            star, taken, steps)
JSON_RECORD(DiscCard, id, name, text, where, cat, rank, presented, titleUsed, fromLog, day)

namespace {

// Each name listed becomes one call of `visit`, with the field's key and the field itself. The
// paste macro takes a limited number of names, so they are spread over several VISIT lines.
#define VISIT_FIELD(field) visit(JSON_KEY(field), captain.field);
#define VISIT(...) NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VISIT_FIELD, __VA_ARGS__))

// A captain has too many fields for JSON_RECORD. Left out are the links to other captains, the
// skipper, who is one of `captains`, and what holds only for a battle or for a warship.
template <class AnyCaptain, class Visitor>
void VisitFields(AnyCaptain& captain, Visitor visit) {
    // Counting, writing and reading all go through this one list, so a field added here is handled
    // by each of them, and one left out is lost when the captain is saved and loaded. The
    // captain's type is a template parameter so that the same list serves a const captain and one
    // being filled.
    VISIT(id, name, culture, warNation, isBot, female, avatarCfg);
    VISIT(gold, debt, debtInterest, insAcc, wageAcc, dress, wardrobe, gear);
    VISIT(ships, wrecks, captains, officers, manor, reserve, manorStyle, donatManor, donatSlots);
    VISIT(tavCand, tavRef, tavHired, tavRefDay, tavCost);
    VISIT(cargo, cargoFrom, buyLog, cargoCost, revenue, loot, prov, provPendDays, supDays);
    VISIT(state, pos, heading, dockedPort, destPort, route, routeIdx, routeKey, dwell, windMul);
    VISIT(oarLeft, oarCool, seaDays, voyDist, voyIdeal, voyDays, voySup0, routeAttacks);
    VISIT(immune, outlawUntil, invulUntil, attackLockUntil, lootedUntil, lootedDest, cooldown);
    VISIT(rep, fineUntil, wantedUntil, repStamp, surrenderStamp);
    VISIT(patent, patentEnemy, patentUntil, switchTo, switchStamp);
    VISIT(skills, xpDay, xpRaw, xpDayBySkill, fameTrade, fameCombat, fameExplore);
    VISIT(noble, permit, title, titleCrown, guildRank, guildPts, visited, regionsSeen);
    VISIT(quest, quests, rumors, jobs, cards);
    VISIT(botTier, startGold, cargoGood, cargoQty, chainBuy, chainSell, chainDest, chainVisited);
    VISIT(visT, evadeStage, fleeLegs, savedRoute);
    VISIT(homePort, stake, voyagesDone, recall, disband, pendingIn, pendingOut);
    VISIT(carLabel, carProfit, carRole, carRoleSince, carFunds, carPatrolPort, carPatrolIdx);
    VISIT(carExplTarget, carExplNew, carOps, carLog);
}

#undef VISIT
#undef VISIT_FIELD

}  // namespace

static void to_json(Json& json, const Captain& captain) {
    std::size_t count = 0;
    // A first pass only counts the fields, so that the object can be made for that number before
    // the second fills it.
    VisitFields(captain, [&](const JsonKey&, const auto&) { ++count; });
    json = JsonObjectFor(count);
    VisitFields(captain,
                [&](const JsonKey& key, const auto& field) { AddNewKey(json, key.name, field); });
}

static void from_json(const Json& json, Captain& captain) {
    VisitFields(captain,
                [&](const JsonKey& key, auto& field) { ReadField(json, key.name, field); });
}

// Writes the same fields in the same order as to_json, but straight to the writer, without
// building a tree first.
static void write_json(JsonWriter& out, const Captain& captain) {
    out.BeginObject();
    VisitFields(captain, [&](const JsonKey& key, const auto& field) {
        out.Key(key);
        WriteJson(out, field);
    });
    out.EndObject();
}

namespace Server {

JSON_RECORD(JournalNote, id, kind, about, title, text, state, at, port, source)
JSON_RECORD(Profile, stance, form, fire, formation, stormRule, clothes, avgCost, muted, journal,
            quoted, tipsDay)
JSON_RECORD(SeatRecord, knownPorts, lastPort, destination, heading, throttle, route, autoMode,
            offersTaken, offersDay, researchShown, logbook)

namespace {

// The link to the captain it escorts is not among the saved fields, so whether a caravan sails
// with its owner is kept as a flag.
struct CaravanRecord {
    CaptainPtr captain;
    bool inArmada = false;
};
JSON_RECORD(CaravanRecord, captain, inArmada)

struct Record {
    CaptainPtr captain;
    std::vector<CaravanRecord> caravans;
    SeatRecord seat;
    Profile profile;
    std::string fog;
    bool sailsOn = false;
};
JSON_RECORD(Record, captain, caravans, seat, profile, fog, sailsOn)

std::string IdOf(const PortData* port) {
    return port ? port->id : "";
}

// Puts back what VisitFields leaves out: the owner, the escort link for a caravan in the armada,
// and the skipper, who is found again among the captains.
CaptainPtr Adopt(const CaravanRecord& saved, const CaptainPtr& owner) {
    if (!saved.captain) throw ParseError("A caravan is missing");
    saved.captain->owner = owner;
    if (saved.inArmada) saved.captain->escortOf = owner;
    RefreshSkipper(*saved.captain);
    return saved.captain;
}

Record TakeRecord(Player& player, const std::vector<CaptainPtr>& caravans) {
    // The record shares the captain and does not copy him, so it must be turned into text or a
    // tree before he changes. Without a live seat, the seat's record from the last load or save is
    // passed on, so that it is not lost. `sailsOn` needs a seat that is at no port and has no
    // client.
    Record record{.captain = player.captain,
                  .seat = player.seat ? RecordOf(*player.seat) : player.seatRecord,
                  .profile = player.profile,
                  .fog = player.fog.Encoded(),
                  .sailsOn = player.seat && !player.seat->Current && !player.client};
    for (const CaptainPtr& caravan : caravans) {
        record.caravans.push_back({caravan, caravan->escortOf.lock() == player.captain});
    }
    return record;
}

}  // namespace

CaptainRow RowOf(const WorldSim& sim, Player& player) {
    return RowOf(player, Caravans(sim, *player.captain));
}

CaptainRow RowOf(Player& player, const std::vector<CaptainPtr>& caravans) {
    const Record record = TakeRecord(player, caravans);
    const Captain& captain = *player.captain;
    // Name, nation and gold are repeated beside the record, so they can be had without parsing it.
    // A captain in port with no client still counts as afloat if he has one caravan.
    return {.id = player.id,
            .account = player.account,
            .name = captain.name,
            .nation = captain.culture,
            .gold = captain.gold,
            .afloat = record.sailsOn || !record.caravans.empty(),
            .record = JsonTextOf(record)};
}

Json RecordTree(Player& player, const std::vector<CaptainPtr>& caravans) {
    return TakeRecord(player, caravans);
}

std::string FleetText(const Captain& fleet) {
    // The three flags are not in VisitFields, so they are added here by hand. FleetFromText must
    // read the same three.
    Json json = fleet;
    json["isPirate"] = fleet.isPirate;
    json["isNavy"] = fleet.isNavy;
    json["hunter"] = fleet.hunter;
    return JsonText(json);
}

CaptainPtr FleetFromText(std::string_view text) {
    const Json json = ParseJson(text);
    auto fleet = std::make_shared<Captain>();
    // The JSON library's own exceptions become ParseError, so that callers have one type to deal
    // with.
    try {
        json.get_to(*fleet);
    } catch (const Json::exception& error) {
        throw ParseError(error.what());
    }
    ReadField(json, "isPirate", fleet->isPirate);
    ReadField(json, "isNavy", fleet->isNavy);
    ReadField(json, "hunter", fleet->hunter);
    return fleet;
}

LoadedCaptain ReadCaptain(const CaptainRow& row) {
    Record record = FromJson<Record>(row.record);
    if (!record.captain) throw ParseError("The captain is missing");
    LoadedCaptain loaded{.player = std::make_unique<Player>(), .sailsOn = record.sailsOn};
    Player& player = *loaded.player;
    // The ids come from the row and not from the record's text.
    player.id = row.id;
    player.account = row.account;
    player.savedAfloat = row.afloat;
    player.captain = record.captain;
    player.profile = std::move(record.profile);
    player.seatRecord = std::move(record.seat);
    player.fog.Decode(record.fog);
    // The player's captain must be in place by now, since Adopt makes him the owner of each
    // caravan.
    for (const CaravanRecord& caravan : record.caravans) {
        loaded.caravans.push_back(Adopt(caravan, player.captain));
    }
    return loaded;
}

SeatRecord RecordOf(const Seat& seat) {
    const Fleet& fleet = seat.fleet;
    // Under automatic sailing the throttle is saved as 0, because the route and the mode then
    // carry the movement.
    SeatRecord record{.lastPort = IdOf(seat.lastPort),
                      .destination = IdOf(seat.Dest),
                      .heading = fleet.Heading(),
                      .throttle = fleet.Auto() ? 0 : fleet.TargetSpeedFrac(),
                      .route = fleet.RouteAhead(),
                      .autoMode = fleet.AutoMode};
    for (const PortData& port : seat.chart->ports.All()) {
        if (seat.View(port).known) record.knownPorts.push_back(port.id);
    }
    // Without a quest state the four fields keep their defaults.
    if (const auto& quests = seat.quests) {
        record.offersTaken = quests->takenToday;
        record.offersDay = quests->takenDay;
        record.researchShown = quests->ResearchShown;
        record.logbook = quests->logNew;
    }
    return record;
}

// Reverses RecordOf on a seat that is already live. What was known and the quests are put back in
// any case, but the throttle, route and destination only when the seat is not in a port.
void RestoreSeat(Seat& seat, const SeatRecord& record) {
    const PortRegistry& ports = seat.chart->ports;
    for (const std::string& id : record.knownPorts) {
        // A port that the chart no longer has is passed over.
        if (const PortData* port = ports.Find(id)) seat.View(*port).known = true;
    }
    HumanOf(seat).nationChosen = true;
    Ports::RefreshAccess(seat);
    seat.fleet.SetHeading(record.heading);
    QuestState& quests = QuestsOf(seat);
    quests.takenToday = record.offersTaken;
    quests.takenDay = record.offersDay;
    quests.ResearchShown = record.researchShown;
    quests.logNew = record.logbook;
    if (seat.Current) return;

    seat.lastPort = ports.Find(record.lastPort);
    seat.fleet.SetThrottleFrac(record.throttle);
    if (record.route.empty()) return;
    seat.fleet.StartRoute(record.route);
    // Set after StartRoute, so that the saved mode is the one that stands. A saved 0 becomes 1,
    // and anything above FullSail is cut to it.
    seat.fleet.AutoMode = Clamp(record.autoMode, 1, Fleet::FullSail);
    seat.Dest = ports.Find(record.destination);
}

}  // namespace Server
}  // namespace Korvane
