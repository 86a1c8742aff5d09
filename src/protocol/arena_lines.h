// The arena: prepared battles for a connection that has no account. It opens with ArenaHello
// (session_lines.h), and the battle runs on the lines of battle_lines.h.
#pragma once

#include "protocol/line.h"

#include <array>
#include <cstdint>

namespace Korvane::Wire {

// ---- Client to server ----

struct ArenaStart {
    static constexpr std::string_view Key = "arena_start";
    int scenario = 1;  // 1..6; the sixth is the drill
    static constexpr auto Layout() { return std::tuple(&ArenaStart::scenario); }
};

// Back after the connection was lost, or the server restarted: the battle that ArenaKept named,
// of which the client holds the first `segments`.
struct ArenaBack {
    static constexpr std::string_view Key = "arena_back";
    int64_t battle = 0;
    std::string key;
    int segments = 0;
    static constexpr auto Layout() {
        return std::tuple(&ArenaBack::battle, &ArenaBack::key, &ArenaBack::segments);
    }
};

// ---- Server to client ----

// The connection is an arena connection.
struct ArenaOk {
    static constexpr std::string_view Key = "arena_ok";
    std::string nothing;
    static constexpr auto Layout() { return std::tuple(&ArenaOk::nothing); }
};

// The battle has begun and is kept: a client that loses its connection may come back to it with
// these.
struct ArenaKept {
    static constexpr std::string_view Key = "arena_kept";
    int64_t battle = 0;
    std::string key;  // secret, and known only to this client
    static constexpr auto Layout() { return std::tuple(&ArenaKept::battle, &ArenaKept::key); }
};

// The arena refuses, or aborts a battle.
struct ArenaError {
    static constexpr std::string_view Key = "arena_err";
    static constexpr std::string_view Full = "full";       // every place is taken
    static constexpr std::string_view IpBusy = "ip_busy";  // this address has a battle running
    static constexpr std::string_view Off = "off";
    static constexpr std::string_view Busy = "busy";  // this connection has a battle running
    static constexpr std::string_view BadScenario = "bad_scenario";
    std::string code;  // the whole rest of the line

    static std::optional<ArenaError> Read(const Fields& line);
    std::string Write() const;
};

// What became of one side.
struct DebriefSide {
    double start = 0;  // ships
    double alive = 0;  // afloat and in the battle
    double sunk = 0;
    double disabled = 0;
    double escaped = 0;
    bool operator==(const DebriefSide&) const = default;
};

// Points of hull and of rigging, and men of the crew.
struct DebriefDamage {
    double hull = 0;
    double rig = 0;
    double crew = 0;
    bool operator==(const DebriefDamage&) const = default;
};

struct ArenaDebrief {
    bool accomplished = false;
    std::string name;
    double durationS = 0;
    std::string objective;
    std::string outcome;  // how the objective ended
    int turns = 0;
    bool enemyFled = false;
    // The player's, then the enemy's; none where the server sent no such side.
    std::array<std::optional<DebriefSide>, 2> sides;
    DebriefDamage dealt;
    DebriefDamage taken;
    bool operator==(const ArenaDebrief&) const = default;
};

// The debrief of a finished arena battle, as a JSON object.
struct ArenaResult {
    static constexpr std::string_view Key = "arena_result";
    // None when the JSON is not an object. A key that is missing or of the wrong kind reads as
    // 0 or empty.
    std::optional<ArenaDebrief> debrief;

    // Nothing when the JSON does not read.
    static std::optional<ArenaResult> Read(const Fields& line);
    // The same from the JSON alone; throws ParseError, whose words say what does not read.
    static ArenaResult Parse(std::string_view json);
    std::string Write() const;
};

}  // namespace Korvane::Wire
