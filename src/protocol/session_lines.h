// Both directions of signing in, choosing a captain and keeping the connection alive.
#pragma once

#include "core/vector.h"
#include "protocol/line.h"

#include <array>
#include <cstdint>

namespace Korvane::Wire {

// Sent in the opening lines. A server that announces a later build stops sign-in.
inline constexpr int ClientBuild = 253;

// Feature levels that a server reports in its Pong.
inline constexpr int BasePack = 45;
inline constexpr int ReservePack = 46;
inline constexpr int CourtPack = 47;
inline constexpr int CarMgrPack = 48;

inline constexpr int SlotCount = 3;

// ---- Client to server ----

struct Register {
    static constexpr std::string_view Key = "reg";
    int build = ClientBuild;
    static constexpr auto Layout() { return std::tuple(&Register::build); }
};

struct Auth {
    static constexpr std::string_view Key = "auth";
    int build = ClientBuild;
    std::string id;
    std::string secret;
    static constexpr auto Layout() { return std::tuple(&Auth::build, &Auth::id, &Auth::secret); }
};

// Opens a connection for the arena, without an account.
struct ArenaHello {
    static constexpr std::string_view Key = "arena_hello";
    int build = ClientBuild;
    static constexpr auto Layout() { return std::tuple(&ArenaHello::build); }
};

// Follows AuthOk and asks for the slots. Its name and nation mean nothing to the server. A hello
// without a version is a thin client's, which draws the world from the picture in its Welcome.
struct Hello {
    static constexpr std::string_view Key = "hello";
    std::string name;
    std::string nation = "portuguese";
    std::optional<int> version = 2;

    static std::optional<Hello> Read(const Fields& line);
    std::string Write() const;
};

struct Ping {
    static constexpr std::string_view Key = "ping";
    int ms = 0;  // the client's own clock, echoed back
    static constexpr auto Layout() { return std::tuple(&Ping::ms); }
};

struct PickSlot {
    static constexpr std::string_view Key = "pick";
    int slot = 1;  // 1..SlotCount
    static constexpr auto Layout() { return std::tuple(&PickSlot::slot); }
};

struct DeleteSlot {
    static constexpr std::string_view Key = "del";
    int slot = 1;
    static constexpr auto Layout() { return std::tuple(&DeleteSlot::slot); }
};

struct StartCaptain {
    static constexpr std::string_view Key = "start";
    // In letters. The server refuses a longer name, and the name field takes no more.
    static constexpr int LongestName = 20;
    std::string nation;
    std::string port;  // empty: the nation's own choice
    std::string name;
    bool female = false;
    static constexpr auto Layout() {
        return std::tuple(&StartCaptain::nation, &StartCaptain::port, &StartCaptain::name,
                          &StartCaptain::female);
    }
};

// ---- Server to client ----

struct AccountIssued {
    static constexpr std::string_view Key = "acct";
    std::string id;
    std::string secret;
    static constexpr auto Layout() {
        return std::tuple(&AccountIssued::id, &AccountIssued::secret);
    }
};

// The client routes on the key and its bar, so a server's line without fields keeps the bar.
struct SignalLine {
    std::string nothing;
    static constexpr auto Layout() { return std::tuple(&SignalLine::nothing); }
};

struct AuthOk : SignalLine {
    static constexpr std::string_view Key = "authok";
};

// The world's waters, coarse, for a client that has no map of its own.
struct WorldPicture {
    struct Port {
        std::string id;
        std::string name;
        Vec2 pos{0};
        std::string type;   // capital, city or village
        std::string owner;  // a nation; empty for none
    };

    int width = 0;
    int height = 0;
    float scale = 0;  // map units to a pixel
    // One byte to a pixel, row by row from the south, each from the west: 0 deep water, 1 shallow,
    // 2 land.
    std::string mask;
    std::vector<Port> ports;
};

struct Welcome {
    static constexpr std::string_view Key = "welcome";
    std::optional<WorldPicture> world;  // only for a hello without a version

    // Throws ParseError for a picture whose size or mask does not read.
    static std::optional<Welcome> Read(const Fields& line);
    std::string Write() const;
};

// The account has signed in on another connection.
struct Kicked : SignalLine {
    static constexpr std::string_view Key = "kicked";
};

struct AuthError {
    static constexpr std::string_view Key = "autherr";
    static constexpr std::string_view Bad = "bad";  // the client forgets its account
    static constexpr std::string_view Update = "update";
    std::string reason;  // any other word reads as "too many attempts"
    static constexpr auto Layout() { return std::tuple(&AuthError::reason); }
};

struct UsedNames {
    static constexpr std::string_view Key = "used";
    std::vector<std::string> names;

    static std::optional<UsedNames> Read(const Fields& line);
    std::string Write() const;
};

struct CaptainSlot {
    std::string name;
    std::string nation;
    int64_t gold = 0;
};

struct CaptainSlots {
    static constexpr std::string_view Key = "chars";
    std::array<std::optional<CaptainSlot>, SlotCount> slots;

    static std::optional<CaptainSlots> Read(const Fields& line);
    std::string Write() const;
};

struct StartError {
    static constexpr std::string_view Key = "starterr";
    // busy, port, slots_full, name_long, name_short, name_chars, name_mixed or name_taken
    std::string code;
    static constexpr auto Layout() { return std::tuple(&StartError::code); }
};

struct ServerLoad {
    float tickAverageMs = -1;  // each -1 when not known
    float tickWorstMs = -1;
    float tickLagMs = -1;
    int online = -1;
    int level = BasePack;
    std::optional<bool> previewShips;
};

struct Pong {
    static constexpr std::string_view Key = "pong";
    std::optional<double> echoedMs;
    float serverMs = 0;
    std::optional<ServerLoad> load;  // servers below BasePack send none

    static std::optional<Pong> Read(const Fields& line);
    std::string Write() const;
};

struct Reboot {
    static constexpr std::string_view Key = "reboot";
    int seconds = 0;  // 0 withdraws the notice

    static std::optional<Reboot> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
