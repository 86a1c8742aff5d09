/*
 * Writes the world's state as JSON text and lays it back over a newly made world. Plain records
 * stand between the live objects and the JSON: saving copies the state into a record, and loading
 * parses a record and passes it to the Restore for the world or for a port. Records name goods by
 * id where the live state uses pointers or references, so each id is looked up again on loading. A
 * record that is missing leaves the world as it was made.
 */
#include "server/world_record.h"

#include "core/base64.h"
#include "core/format.h"
#include "server/model_json.h"
#include "server/store.h"
#include "server/weather.h"
#include "simulation/core/inflation_file.h"
#include "simulation/core/world_sim.h"

#include <bit>

namespace Korvane {

JSON_RECORD(Zones::Region, name, hp, pvp, newbie, last)

namespace Server {

JSON_RECORD(Storm, id, type, eye, drift, radiusKm, peakWaves, age, lifeDays)

namespace {

struct WorldRecord {
    // A record that is given no day holds that of a newly made clock, not zero.
    double day = GameClock().totalDays;
    double econNow = 0;
    double titleAcc = 0;
    double needAcc = 0;
    double pulseAcc = 0;
    int idSeq = 0;
    std::vector<Zones::Region> zones;
    std::set<std::string> wars;
    OrderedMap<std::string, double> treasuries;
    std::string influence;  // Base64 of the form in inflation_file.h
    int weatherSeed = 0;
    int stormSeq = 0;
    std::vector<Storm> storms;
};
JSON_RECORD(WorldRecord, day, econNow, titleAcc, needAcc, pulseAcc, idSeq, zones, wars, treasuries,
            influence, weatherSeed, stormSeq, storms)

struct NeedRecord {
    std::string good;
    double until = 0;
    int qty = 0;
    bool urgent = false;
    int qty0 = 0;
};
JSON_RECORD(NeedRecord, good, until, qty, urgent, qty0)

// A row and not an object, since a port is written with every deal made in it.
struct GoodRecord {
    float stock = 0;
    float level = 0;
    float taste = 0;
    // Empty when the good has no trend; its row then ends after the taste.
    std::optional<TrendSt> trend;
};

// Sets the order of the row for both writers below: stock, level, taste, then the three numbers of
// the trend if there is one. from_json reads by position, so a change of order here must be made
// there too, and rows already saved in the old order would be misread.
template <class Visitor>
void VisitValues(const GoodRecord& good, Visitor visit) {
    visit(good.stock);
    visit(good.level);
    visit(good.taste);
    if (!good.trend) return;
    visit(good.trend->fast);
    visit(good.trend->slow);
    visit(good.trend->t);
}

void to_json(Json& json, const GoodRecord& good) {
    json = Json::array();
    VisitValues(good, [&](auto value) { json.push_back(value); });
}

// Gives the same row as to_json, but sends it straight to the writer without building a Json array
// first.
void write_json(JsonWriter& out, const GoodRecord& good) {
    out.BeginArray();
    VisitValues(good, [&](auto value) { WriteJson(out, value); });
    out.EndArray();
}

void from_json(const Json& json, GoodRecord& good) {
    good = {json.at(0), json.at(1), json.at(2)};
    // A row has three values or six, so its length tells whether a trend was saved.
    if (json.size() > 3) good.trend = {json.at(3), json.at(4), json.at(5)};
}

struct PortRecord {
    OrderedMap<std::string, GoodRecord> goods;
    std::vector<NeedRecord> needs;
    std::vector<PersonPtr> recruits;
    float sailors = 0;
    OrderedMap<std::string, double> treated;
    double devFund = 0;
};
JSON_RECORD(PortRecord, goods, needs, recruits, sailors, treated, devFund)

void Restore(WorldSim& sim, Weather& weather, WorldRecord record) {
    sim.clock.totalDays = record.day;
    sim.econNow = record.econNow;
    sim.titleAcc = record.titleAcc;
    sim.needAcc = record.needAcc;
    sim.pulseAcc = record.pulseAcc;
    // A saved counter of 250 goes on from 10,250, beyond the ids given out between the last save
    // and a crash.
    sim.idSeq = record.idSeq + IdsAhead;
    for (const Zones::Region& region : record.zones) {
        sim.zones.Restore(region);
    }
    sim.wars = std::move(record.wars);
    sim.NationTreasury = std::move(record.treasuries);
    // InflRead returns a refusal when it cannot read the data. The fields above are already
    // overwritten by then, so the world must not be used after this throw.
    if (const Refusal damage = InflRead(sim.inflation, FromBase64(record.influence))) {
        throw ParseError(*damage);
    }
    // Or each restart would replay the same luck.
    sim.rnd = Random(sim.rnd.Next() + std::bit_cast<std::int64_t>(record.day) / 2);
    // The saved seed replaces the one that this world was made with, so that the sky and the draws
    // for coming storms stay those of the saved world.
    weather.seed = record.weatherSeed;
    weather.stormSeq = record.stormSeq + IdsAhead;
    weather.storms = std::move(record.storms);
}

void Restore(PortState& state, PortRecord record) {
    for (const auto& [id, saved] : record.goods) {
        const GoodDef* good = Eco::Good(id);
        // A saved id that names no market good is skipped, and a good that the record lacks keeps
        // the values it has.
        if (!IsMarketGood(good)) continue;
        state.stock[*good] = saved.stock;
        state.lv[*good] = saved.level;
        state.taste[*good] = saved.taste;
        state.trendSt[*good] = saved.trend;
    }
    // Needs are replaced as a whole, unlike the goods above, so none that the new world began with
    // survives beside the saved ones.
    state.needs.clear();
    for (const NeedRecord& need : record.needs) {
        const GoodDef* good = Eco::Good(need.good);
        if (!IsMarketGood(good)) continue;
        state.needs.push_back({good, need.until, need.qty, need.urgent, need.qty0});
    }
    state.recruits = std::move(record.recruits);
    state.sailors = record.sailors;
    state.treated = std::move(record.treated);
    state.devFund = record.devFund;
}

}  // namespace

// The prefix keeps a port's record apart from the world's own, whatever the port's id.
std::string PortKey(const PortData& port) {
    return "port/" + port.id;
}

// The counters are written as they stand. The head start of IdsAhead is added on loading alone, so
// a save by itself moves no counter.
std::string WorldRecordText(const WorldSim& sim, const Weather& weather) {
    const WorldRecord record{.day = sim.clock.totalDays,
                             .econNow = sim.econNow,
                             .titleAcc = sim.titleAcc,
                             .needAcc = sim.needAcc,
                             .pulseAcc = sim.pulseAcc,
                             .idSeq = sim.idSeq,
                             .zones = sim.zones.Regions(),
                             .wars = sim.wars,
                             .treasuries = sim.NationTreasury,
                             .influence = ToBase64(InflWrite(sim.inflation)),
                             .weatherSeed = weather.seed,
                             .stormSeq = weather.stormSeq,
                             .storms = weather.storms};
    return JsonTextOf(record);
}

std::string PortRecordText(const PortState& state) {
    PortRecord record{.recruits = state.recruits,
                      .sailors = state.sailors,
                      .treated = state.treated,
                      .devFund = state.devFund};
    // Each good of the catalogue gets a row here, and the choice of market goods is left to
    // Restore.
    for (const GoodDef& good : Eco::Goods()) {
        record.goods[good.id] = {state.stock[good], state.lv[good], state.taste[good],
                                 state.trendSt[good]};
    }
    // Needs keep their order, and each stores the id of its good, since a pointer would mean
    // nothing after a restart.
    for (const PortNeed& need : state.needs) {
        record.needs.push_back({need.good->id, need.until, need.qty, need.urgent, need.qty0});
    }
    return JsonTextOf(record);
}

void SavePort(Store& store, const PortState& state) {
    // The key is taken from the state's port, which must therefore be set.
    store.PutWorldRecord(PortKey(*state.port), PortRecordText(state));
}

// The try covers the whole body, so damage in any record ends the load with a StorageError.
// Records before the damaged one have been laid over the world by then, but nothing is written to
// the store.
void LoadWorld(Store& store, WorldSim& sim, Weather& weather) try {
    if (const auto record = store.WorldRecord(WorldKey)) {
        Restore(sim, weather, FromJson<WorldRecord>(*record));
    }
    for (const PortData& port : sim.ports) {
        if (const auto record = store.WorldRecord(PortKey(port))) {
            Restore(State(sim, port), FromJson<PortRecord>(*record));
        }
    }
} catch (const ParseError& error) {
    throw StorageError(
        Format("The saved world is damaged, and has been left as it was: {0}", error.what()));
}

}  // namespace Server
}  // namespace Korvane
