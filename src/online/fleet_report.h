// The player's fleet as the snapshots report it, and the pace at which they come.
#pragma once

#include "protocol/snapshot_line.h"

#include <cstdint>
#include <string>

namespace Korvane {

struct SnapshotPace {
    static constexpr float NominalDt = 0.25f;

    float snapDt = NominalDt;  // real seconds from one snapshot to the next
    float rateMul = 1;         // how far the fleet really moves, over what its speed explains
    int perN = 0;              // samples of each
    int rateN = 0;

    float Rate() const;
};

struct FleetReport {
    int64_t snapSeq = 0;
    std::optional<double> snapT;  // real time of the last snapshot
    double day = 0;
    std::string dateText;
    Vec2 pos{0};
    float heading = 0;
    float speed = 0;
    int64_t gold = 0;
    std::string dock;  // empty at sea
    float sup = 0;     // days of supplies
    float seaDays = 0;
    Wire::FleetHelm helm;
    Wire::FleetVoyage voyage;
    SnapshotPace pace;

    void Take(const Wire::Snapshot& snapshot, double now);

private:
    void MeasureSnap(const Wire::Snapshot& next, double now);
};

}  // namespace Korvane
