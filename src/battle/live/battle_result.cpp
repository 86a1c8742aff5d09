// How a live battle ended, as the last frame of its recording shows it, and the figures of how
// well the stream and the device kept up, which go to the server as reports.
#include "battle/live/battle_live.h"

#include "core/format.h"
#include "engine/platform/device.h"

#include <algorithm>
#include <numeric>

namespace Korvane::Battle::Director {
namespace {

constexpr Color Green{0.45f, 1.0f, 0.5f, 1};
constexpr Color Red{1.0f, 0.45f, 0.4f, 1};
constexpr Color Amber{1.0f, 0.85f, 0.4f, 1};
// A ship still afloat with a tenth of her full crew or less counts as out of the fight: of a crew
// of 200, 20 men left is crippled and 21 is able.
constexpr double CrippledCrew = 0.1;

constexpr std::string_view FledHead = "Victory — Enemy Fled";
constexpr std::string_view FledWhy = "You stopped the pursuit: the enemy fleet broke off the fight";

// Each counted ship goes into exactly one of these, and a lost hull is tested before the crew, so
// a sunk ship is never counted as crippled too.
struct Tally {
    int sunk = 0;
    int crippled = 0;
    int able = 0;
};

// The comma goes in only between two parts, as in "2 sunk, 1 with a broken crew (can no longer
// fight)". A side that lost nothing gives an empty text.
std::string Losses(const Tally& side) {
    std::string text;
    if (side.sunk > 0) text += Format("{0} sunk", side.sunk);
    if (side.sunk > 0 && side.crippled > 0) text += ", ";
    if (side.crippled > 0)
        text += Format("{0} with a broken crew (can no longer fight)", side.crippled);
    return text;
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

}  // namespace

// The tests run from the strongest claim to the weakest: a flight first, then which sides still
// have an able ship. resDone is set before them, so every way out leaves it true.
void BattleLive::MakeResult() {
    resDone = true;
    const auto set = [this](std::string_view head, std::string why, Color color) {
        resHead = head;
        resWhy = std::move(why);
        resCol = color;
    };
    // With no frames there is no last pose to count, so only the player's own order to stop the
    // pursuit can tell a victory from a plain end.
    if (rec.frames.empty()) {
        if (stopPursuitSent) return set(FledHead, std::string(FledWhy), Green);
        return set("Battle Over", "The fight has ended", Amber);
    }
    const std::vector<RecPose>& last = rec.frames.back();
    Tally sides[2];
    // Ships and poses are paired by index. The shorter list ends the loop, so a ship with no pose
    // in the last frame is not counted at all.
    for (size_t i = 0; i < rec.ships.size() && i < last.size(); ++i) {
        const RecShip& ship = rec.ships[i];
        const RecPose& pose = last[i];
        // Team 0 is the player's; any other team number falls on the enemy side.
        Tally& side = sides[ship.team == 0 ? 0 : 1];
        if (pose.hull <= BattleRecording::LostHull) {
            ++side.sunk;
        } else if (ship.crewMax > 0 && pose.crew <= CrippledCrew * ship.crewMax) {
            // The test of crewMax keeps out ships recorded without a crew: 0 men of 0 would
            // otherwise pass as crippled.
            ++side.crippled;
        } else {
            ++side.able;
        }
    }
    // Either the player's sent order or the flag in the latest control record is enough. This
    // comes before the counts of able ships, which could otherwise turn a flight into a draw.
    const bool fled =
        stopPursuitSent || CtlNum(rec.ctl.empty() ? nullptr : &rec.ctl.back(), "fled", 0) > 0.5;
    if (fled) {
        std::string why(FledWhy);
        const Tally& foe = sides[1];
        if (foe.sunk + foe.crippled > 0) {
            why += ". Enemy losses: ";
            if (foe.sunk > 0) why += Format("{0} sunk", foe.sunk);
            if (foe.sunk > 0 && foe.crippled > 0) why += ", ";
            if (foe.crippled > 0) why += Format("{0} crippled", foe.crippled);
        }
        if (sides[0].sunk > 0) why += Format(". Your losses: {0} sunk", sides[0].sunk);
        return set(FledHead, why, Green);
    }
    // This must precede the victory test, which looks at the enemy alone and would claim a win
    // when both sides are spent. After the two draws exactly one side is able, so the defeat at
    // the end needs no test.
    if (sides[0].able == 0 && sides[1].able == 0) {
        return set("Draw", "Both fleets are out of the fight", Amber);
    }
    if (sides[0].able > 0 && sides[1].able > 0) {
        return set("Draw", "Time is over: both sides can still fight", Amber);
    }
    if (sides[1].able == 0) {
        return set("Victory", "The enemy is out of the fight: " + Losses(sides[1]), Green);
    }
    set("Defeat", "Your side is out of the fight: " + Losses(sides[0]), Red);
}

void BattleLive::Report(std::string_view text) {
    SendRecord(Wire::BattleMetrics{.text = std::string(text)});
}

// Works on a copy, since sorting for the percentile would upset the ring's order. With no samples
// yet the earlier figures stay. 300 frames that add up to 5 s give an average of 60 fps.
void BattleLive::CalcStats() {
    const size_t count = static_cast<size_t>(std::min<int64_t>(ringN, 300));
    if (count == 0) return;
    std::copy_n(ring.begin(), count, tmp.begin());
    const double sum = std::accumulate(tmp.begin(), tmp.begin() + count, 0.0);
    std::sort(tmp.begin(), tmp.begin() + count);
    avgFps = static_cast<float>(count / std::max(0.000001, sum));
    // For 300 samples this is index 285 of the sorted times, in milliseconds. The limit keeps the
    // index inside the samples.
    p95ms = 1000 * tmp[std::min(count - 1, static_cast<size_t>(count * 0.95))];
}

// Prints avgFps and p95ms as CalcStats last left them, so call that first for current figures.
std::string BattleLive::Stats() const {
    // Ours has no managed heap: the second figure is the same resident memory.
    const int mib = static_cast<int>(Device::ResidentMegabytes());
    return Format("fpsAvg={0:0} p95ms={1:0.0} maxMs={2:0} slow33={3} slow50={4} memMB={5} gcMB={6}",
                  avgFps, p95ms, maxDt * 1000, slow33, slow50, mib, mib);
}

// avgFpsAll is taken over all counted frames and their summed time, while the Stats text at the
// end covers at most 300 samples. The floor under sumDt avoids dividing by zero when nothing has
// run.
void BattleLive::Summary() {
    Report(
        Format("SUMMARY {0}v{0} frames={1} avgFpsAll={2:0.0} maxFrameMs={3:0} slow33={4} "
               "slow50={5} handleMaxMs={6:0.0} marginMin={7:0.00} marginAvg={8:0.00} "
               "rttAvgMs={9:0} stalls={10} stallMs={11:0} bytes={12} {13}",
               n, frames, frames / std::max(0.001, sumDt), maxDt * 1000, slow33, slow50, parseMax,
               marginMin, Mean(margins), Mean(rtts), stalls, stallMs,
               static_cast<int64_t>(bytesTotal), Stats()));
}

}  // namespace Korvane::Battle::Director
