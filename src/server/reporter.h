// Keeps each player's client up to date: a snapshot four times a second, the lines that have
// changed once a second, and a full block after anything that he did and at least every five
// seconds. Players take turns by their ids, so that no step has to serve them all.
//
// A step first plans what each client is told, so that a captain whom it would show changed since
// he was last saved is saved with the step; then, while the saver writes, it makes the lines. Each
// player's lines are made on one of a few threads of the server's own while the world stands
// still, so he is told them in the order that one thread would tell them, and they show the world
// as the saver took it.
#pragma once

#include "core/tasks.h"
#include "server/diplomacy.h"
#include "server/sightings.h"

namespace Korvane {
class CaravanIndex;
}

namespace Korvane::Server {

class Weather;
struct Player;

class Reporter {
public:
    // The lines are made on the threads of `workers`, or with none on the world's thread.
    Reporter(WorldSim& world, Weather& worldWeather, float worldTimeScale, TaskPool& workers)
        : sim(world), weather(worldWeather), timeScale(worldTimeScale), writers(workers) {}

    // Call once a step, after the world's tick and before the saver takes its records. Marks
    // unsaved each player who would be shown a change that is not on the disk.
    void Plan(const Roster& roster, std::int64_t step, const CaravanIndex& caravans);
    // Then sends what was planned, and returns when every player's lines are made. The world must
    // not have changed since, nor change until then. Each player's `send` is called only from one
    // thread at a time.
    void Report(const Roster& roster, std::int64_t step, const CaravanIndex& caravans);

    // What the players were last shown.
    const Sightings& Shown() const { return sightings; }

private:
    void PlanFor(Player& player, std::int64_t step, const CaravanIndex& caravans);
    void RollCandidates(Player& player, const PortData& port);
    static std::vector<const PortData*> MarketsShown(const std::vector<Player*>& told);
    void ReportTo(Player& player, std::int64_t step, const CaravanIndex& caravans);
    void SendChangedLines(Player& player);
    void SendFullBlock(Player& player, const CaravanIndex& caravans);
    void SendSurroundings(Player& player);
    void SendSnapshot(Player& player);

    WorldSim& sim;
    Weather& weather;
    float timeScale;
    Sightings sightings;
    // The same for everyone.
    std::string levelsLine;
    std::string flagsLine;
    Diplomacy diplomacy;
    std::string diplomacyLine;
    TaskPool& writers;  // of the players' lines
};

}  // namespace Korvane::Server
