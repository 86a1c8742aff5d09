// The other fleets in sight. Each is a Captain of the world, so that maps and labels treat it like
// any fleet, and is moved between snapshots by dead reckoning.
#pragma once

#include "core/vector.h"
#include "model/fwd.h"
#include "protocol/snapshot_line.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Korvane {

class WorldSim;
struct FleetReport;

struct Contact {
    // The n-th repeat of a number within one snapshot is kept under the number plus n of these.
    static constexpr int RepeatStep = 10'000'000;

    int key = 0;
    CaptainPtr c;
    Vec2 tgt{0};              // where it was last reported
    Vec2 vel{0};              // estimated, in map units per real second
    float hd = 0;             // the reported angle; counter-clockwise, as is the captain's heading
    std::optional<double> t;  // real time of the last report
    int64_t sq = 0;           // and the number of its snapshot
    int npc = 0;              // see Wire::ContactRow, also for the next two
    int prop = -1;
    int rank = -1;
    bool full = false;  // its ships are the real ones, not copies of the first
    bool snap = false;  // the next frame places it without gliding
    int wakeCuts = 0;   // times that it has jumped, or come back after a gap

    int Number() const { return key % RepeatStep; }
    // Flies the black flag and sails.
    bool Pirate() const;
    // The nation whose flag its ships fly: "pirate", a culture, or empty for none.
    std::string_view FlagNation() const;
    // Whether its wake shows oars; none when the server does not say.
    std::optional<bool> Rows() const;
};

class Contacts {
public:
    // Makes, updates and removes contacts to match the list of a new snapshot.
    void TakeList(WorldSim& sim, const std::vector<Wire::ContactRow>& rows, const FleetReport& own,
                  double now);
    // Moves every contact toward where it should be by now. Allocates nothing.
    void Glide(double now, float frameSeconds);
    void Clear(WorldSim& sim);

    // Null for a captain who is no contact. Good until the next list.
    const Contact* Of(const Captain& captain) const;
    size_t size() const { return contacts.size(); }

private:
    struct Tracked : Contact {
        uint64_t listedIn = 0;
    };

    Tracked& ContactFor(WorldSim& sim, const Wire::ContactRow& row);
    void RemoveUnlisted(WorldSim& sim);

    std::unordered_map<int, Tracked> contacts;
    std::unordered_map<const Captain*, const Contact*> byCaptain;
    uint64_t lists = 0;
};

}  // namespace Korvane
