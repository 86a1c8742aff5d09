// A sea battle as the client knows it: who took part, where each ship was, and what was fired. It
// grows as the server's segments arrive, which leaves pointers into it dangling.
#pragma once

#include "battle/recording/mini_json.h"
#include "battle/recording/records.h"

#include <optional>

namespace Korvane::Battle::Director {

struct BattleRecording {
    // A ship counts as lost with no more hull than this.
    static constexpr double LostHull = 0.5;

    // Merges one segment. Throws ParseError and changes nothing unless the text is a JSON object;
    // any other defect is skipped where it stands.
    void Append(std::string_view segment);
    void Append(const JsonValue& segment);
    static BattleRecording Parse(std::string_view text);
    // A recording file: the whole recording, or its segments one after another as the server
    // streamed them, over as many lines as they take. Throws ParseError.
    static BattleRecording ParseFile(std::string_view text);

    // Motion is interpolated; damage shows from the frame that carries it. The heading takes the
    // short way round and may leave 0..360.
    RecPose PoseAt(int shipId, double t) const;

    // -1 if she never is.
    double LostTime(int shipId) const;

    // Those after `t0`, up to and including `t1`.
    std::span<const RecVolley> VolleysBetween(double t0, double t1) const;

    // What is in force at a time; before the first, the first. Null when there is none.
    const JsonValue* CtlAt(double t) const;
    const RecFleetSet* FinfoAt(double t) const;

    double Duration() const { return times.empty() ? 0 : times.back(); }
    bool Has(double t) const {
        return times.size() >= 2 && t >= times.front() && t <= times.back();
    }

    double windFrom = 0;
    double wind = 0;
    double turnSeconds = 30;
    double step = 1;
    double arcMul = 0;
    int seed = 0;
    double ballSlow = 0;
    std::vector<RecShip> ships;
    std::map<int, int> index;                  // From a ship's id to her place in `ships`.
    std::vector<double> times;                 // Strictly increasing.
    std::vector<std::vector<RecPose>> frames;  // One for each time, in the order of `ships`.
    std::vector<RecVolley> volleys;
    std::vector<RecTurn> turns;
    bool mastInfo = false;
    std::vector<JsonValue> ctl;
    std::vector<RecFleetSet> finfo;
    int Version = 0;  // Counts the segments.
};

// What is left, 0..1; -1 when it is not known.
double HullFrac(const RecShip& ship, const RecPose& pose);
double CrewFrac(const RecShip& ship, const RecPose& pose);
double RigFrac(const RecShip& ship, const RecPose& pose);
double SideFrac(const RecShip& ship, const RecPose& pose, int side);

// Values of a control block, which may be null.
double CtlNum(const JsonValue* block, std::string_view key, double fallback);
std::optional<std::array<int, 3>> CtlInt3(const JsonValue* block, std::string_view key);

}  // namespace Korvane::Battle::Director
