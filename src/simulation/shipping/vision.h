// Traders' lookouts. Once a period the fleets at sea are listed, and each free trader under sail
// looks for the nearest pirate; evasion.h has what he does about one. Off unless configured.
#pragma once

#include "model/fwd.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Korvane {

class WorldSim;

namespace Vision {

inline bool On = false;
inline bool Evade = false;  // without it traders only look
inline float RadiusKm = 150;
inline float EvadeKm = 60;      // a pirate this near is run from
inline float EvadeRunKm = 120;  // the length of one leg of the flight
inline float PeriodS = 1;       // seconds between listings of the fleets, and between looks
inline float BotLookout = 50;   // the points of Lookout that every trader counts as having
inline float Share = 1;         // of the free traders who keep a lookout

// Look through a grid of every fleet at sea, as a player's contacts are found, instead of through
// the list of pirates. It measures what such queries cost.
inline bool BotContacts = false;
inline bool Cells = false;    // fill that grid even when nobody looks through it
inline int MaxContacts = 40;  // a query's contacts beyond these count as cut

// The values of Captain::evadeStage.
enum EvadeStage { NotEvading = 0, Fleeing = 1, AwaitingWayBack = 3 };

struct State {
    float acc = 0;  // seconds since the fleets were listed
    std::vector<CaptainPtr> pirs;

    float cell = 0;  // the grid: a cell's side, columns, rows
    int nx = 0;
    int ny = 0;
    std::vector<std::vector<CaptainPtr>> cells;
    std::vector<int> used;  // the cells that are not empty

    std::int64_t Queries = 0, ContactsSum = 0, CutSum = 0;
    int MaxSeen = 0;
    double queryMs = 0;
    std::int64_t EvadesStarted = 0, EvadesDone = 0, EvadeFail = 0, LegsMore = 0;
};

struct Sighting {
    const Captain* pirate = nullptr;  // valid until the next Tick
    float distance = 1e9f;
};

void Tick(WorldSim& sim, float dt);

// Whether this trader is among the Share who keep a lookout. It goes by his id alone.
bool IsPlayerBot(const Captain& trader);

// The nearest pirate in sight.
Sighting Look(WorldSim& sim, const Captain& trader);

std::string Stat(const WorldSim& sim);

// Reads the settings from lines of "key = value". A missing file changes nothing; a bad value is
// logged and ends the reading.
void LoadConfig(const std::filesystem::path& file);

}  // namespace Vision
}  // namespace Korvane
