// Decides what is written when. All that a step's actions changed goes into one transaction at its
// end; everything else takes its turn within half a minute, a little in each step.
#pragma once

#include <set>
#include <utility>

namespace Korvane {
class WorldSim;
struct PortData;
}  // namespace Korvane

namespace Korvane::Server {

class ChatRoom;
class Roster;
class Store;
class Weather;

class Saver {
public:
    Saver(Store& storage, const WorldSim& world, const Weather& worldWeather, const Roster& players,
          ChatRoom& chatRoom);

    // For a port in which something was done. Captains are marked by Player::unsaved.
    void Mark(const PortData& port);
    void MarkEverything();

    // Writes what is marked and what is due. After a failure it all stays marked.
    void Commit();

    // The last Commit failed.
    bool Failing() const { return failing; }

private:
    void MarkWhatIsDue();
    void Write();

    Store& store;
    const WorldSim& sim;
    const Weather& weather;
    const Roster& roster;
    ChatRoom& chat;
    bool CountersRanOn() const;

    std::set<int> ports;                // by index
    double roundBegan;                  // real seconds
    int nextPort;                       // in this round of all the ports
    std::pair<int, int> savedCounters;  // of ids and storms
    bool failing = false;
};

}  // namespace Korvane::Server
