/*
 * Tells a trader which pirate is nearest among the fleets in his sight. Tick lists the fleets at
 * sea afresh every PeriodS, and Look searches that list in between: either the pirates alone or,
 * with BotContacts, a grid of all fleets at sea that also counts contacts. Distances use the
 * positions at the moment of the look, but who is listed, and in which cell, dates from the last
 * refresh. LoadConfig changes the settings, and Stat reports the counters.
 */
#include "simulation/shipping/vision.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/log.h"
#include "core/parse.h"
#include "core/text.h"
#include "simulation/core/distance.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane::Vision {

namespace {

float SightRadius() {
    // A lookout of 50 sees exactly RadiusKm and one of 100 sees 1.4 times as far, the factor that
    // ResetGrid sizes its cells for. A greater factor here needs larger cells there.
    return RadiusKm * (0.6f + 0.008f * BotLookout);
}

// Cells are large enough for three by three of them to cover the keenest lookout's circle.
void ResetGrid(State& vision) {
    const float cell = Max(1.4f * RadiusKm, 60);
    if (std::abs(cell - vision.cell) > 0.5f) {
        vision.cell = cell;
        vision.nx = CeilToInt(GeoMath::WorldWidth / cell);
        vision.ny = CeilToInt(GeoMath::WorldHeight / cell) + 1;
        vision.cells.assign(vision.nx * vision.ny, {});
    } else {
        // Only the cells filled last time need emptying, which spares a walk over the whole grid.
        for (const int index : vision.used) {
            vision.cells[index].clear();
        }
    }
    vision.used.clear();
}

Vec2i CellOf(const State& vision, Vec2 pos) {
    return {Clamp(TruncToInt(GeoMath::WrapX(pos.x) / vision.cell), 0, vision.nx - 1),
            Clamp(TruncToInt(pos.y / vision.cell), 0, vision.ny - 1)};
}

void FileInGrid(State& vision, const CaptainPtr& captain) {
    const Vec2i cell = CellOf(vision, captain->pos);
    const int index = cell.x + cell.y * vision.nx;
    // Noted only for a cell's first fleet, so `used` holds no index twice.
    if (vision.cells[index].empty()) vision.used.push_back(index);
    vision.cells[index].push_back(captain);
}

// Returns how many of the fleets are in sight, and keeps the nearest pirate among them.
int Scan(const std::vector<CaptainPtr>& fleets, const Captain& trader, Sighting& nearest) {
    const float radius = SightRadius();
    int contacts = 0;
    for (const CaptainPtr& other : fleets) {
        const float distance = Dist(trader.pos, other->pos);
        if (other.get() == &trader || distance > radius) continue;
        ++contacts;
        // `nearest` carries over from one call to the next, so scanning nine cells yields one
        // pirate. Fleets of any kind count as contacts.
        if (other->isPirate && distance < nearest.distance) nearest = {other.get(), distance};
    }
    return contacts;
}

Sighting LookThroughGrid(State& vision, const Captain& trader) {
    Sighting nearest;
    if (vision.cells.empty()) return nearest;
    const Stopwatch query;
    const Vec2i centre = CellOf(vision, trader.pos);
    int contacts = 0;
    for (int row = Max(centre.y - 1, 0); row <= Min(centre.y + 1, vision.ny - 1); ++row) {
        for (int column = centre.x - 1; column <= centre.x + 1; ++column) {
            // Columns wrap round the map while rows stop at its edges: on a grid 100 wide, column
            // -1 is 99.
            contacts +=
                Scan(vision.cells[FloorMod(column, vision.nx) + row * vision.nx], trader, nearest);
        }
    }
    ++vision.Queries;
    // MaxContacts limits only the statistics: with 12 in sight and a limit of 10, 10 are summed
    // and 2 go to CutSum, while all 12 were searched for pirates.
    vision.ContactsSum += Min(contacts, MaxContacts);
    vision.CutSum += Max(contacts - MaxContacts, 0);
    vision.MaxSeen = Max(vision.MaxSeen, contacts);
    vision.queryMs += query.Milliseconds();
    return nearest;
}

void ApplySetting(std::string_view key, std::string_view value) {
    if (key == "bot_vision") On = value == "1";
    if (key == "bot_evade") Evade = value == "1";
    if (key == "vision_km") RadiusKm = ParseFloat(value);
    if (key == "evade_km") EvadeKm = ParseFloat(value);
    if (key == "evade_run_km") EvadeRunKm = ParseFloat(value);
    if (key == "vision_max") MaxContacts = ParseInt(value);
    if (key == "vision_share") Share = ParseFloat(value);
    if (key == "vision_bot_contacts") BotContacts = value == "1";
}

}  // namespace

void Tick(WorldSim& sim, float dt) {
    State& vision = sim.shipping->vision;
    vision.acc += dt;
    if (vision.acc < PeriodS) return;
    // Time beyond the period is dropped, so one long step brings one refresh, not several.
    vision.acc = 0;
    ResetGrid(vision);
    vision.pirs.clear();
    for (const CaptainPtr& captain : sim.Captains) {
        if (!captain->dockedPort.empty()) continue;
        if (captain->isPirate) vision.pirs.push_back(captain);
        if (BotContacts || Cells) FileInGrid(vision, captain);
    }
}

bool IsPlayerBot(const Captain& trader) {
    if (Share >= 1) return true;
    // Hashing the id gives a trader the same answer each time while Share stands. A Share of 0.25
    // takes the remainders 0 to 249.
    const auto hash = static_cast<int>(PolynomialHash(trader.id, 17, 31) & 0x7FFFFFFFu);
    return hash % 1000 < TruncToInt(Share * 1000);
}

Sighting Look(WorldSim& sim, const Captain& trader) {
    State& vision = sim.shipping->vision;
    if (BotContacts) return LookThroughGrid(vision, trader);
    Sighting nearest;
    Scan(vision.pirs, trader, nearest);
    ++vision.Queries;
    return nearest;
}

std::string Stat(const WorldSim& sim) {
    if (!On) return "vision off";
    const State& vision = sim.shipping->vision;
    // Before the first query the averages come out as 0 instead of dividing by zero.
    const auto queries = static_cast<double>(Max(vision.Queries, 1));
    return Format(
        "vision q {0} avgContacts {1:0.0} cut {2} maxSeen {3} msPerQ {4:0.000} "
        "evade {5}/{6}/fail {7}/legs+ {8}",
        vision.Queries, static_cast<double>(vision.ContactsSum) / queries, vision.CutSum,
        vision.MaxSeen, vision.queryMs / queries, vision.EvadesStarted, vision.EvadesDone,
        vision.EvadeFail, vision.LegsMore);
}

void LoadConfig(const std::filesystem::path& file) {
    try {
        if (!std::filesystem::exists(file)) return;
        const std::string text = ReadFile(file);
        for (const std::string_view line : Split(text, '\n')) {
            const auto fields = Split(line, '=', 2);
            if (fields.size() == 2) ApplySetting(Trim(fields[0]), Trim(fields[1]));
        }
        // Evading depends on sight, so it switches vision on whatever bot_vision says. This waits
        // until all lines are read, so their order does not matter.
        On = On || Evade;
    } catch (const std::exception& error) {
        Log::Error("Vision config error: {0}", error.what());
    }
}

}  // namespace Korvane::Vision
