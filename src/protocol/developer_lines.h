// The lines of the developer's tools: a code that unlocks them, the server's word on it, the edits
// of the sea lanes and the harbours, and the teleports.
#pragma once

#include "core/vector.h"
#include "protocol/line.h"

#include <cmath>
#include <vector>

namespace Korvane::Wire {

struct Promo {
    static constexpr std::string_view Key = "promo";
    std::string code;  // with no "|" and no line break

    static std::optional<Promo> Read(const Fields& line);
    std::string Write() const;
};

// In either text a line break goes as a backslash and an "n".
struct PromoAccepted {
    static constexpr std::string_view Key = "promo_ok";
    std::string text;

    static std::optional<PromoAccepted> Read(const Fields& line);
    std::string Write() const;
};

struct PromoRefused {
    static constexpr std::string_view Key = "promo_err";
    std::string text;

    static std::optional<PromoRefused> Read(const Fields& line);
    std::string Write() const;
};

// Whether this account may use the developer's tools. Anything but "1" takes the right away.
struct DeveloperState {
    static constexpr std::string_view Key = "god_state";
    bool granted = false;

    static std::optional<DeveloperState> Read(const Fields& line);
    std::string Write() const;
};

// The text runs to the end of the line, bars and all.
struct DeveloperDone {
    static constexpr std::string_view Key = "god_ok";
    std::string text;

    static std::optional<DeveloperDone> Read(const Fields& line);
    std::string Write() const;
};

struct DeveloperRefused {
    static constexpr std::string_view Key = "god_err";
    std::string text;

    static std::optional<DeveloperRefused> Read(const Fields& line);
    std::string Write() const;
};

// Numbers of the developer's lines: "." and no grouping, trailing zeros dropped.
std::string TwoDecimals(float value);
std::string OneDecimal(float value);
// x,y,x,y. Read apart at ",", ";" or ":"; a pair that does not read is skipped, a last odd piece
// ignored.
std::string PointList(const std::vector<Vec2>& points, int places);
std::vector<Vec2> ReadPointList(std::string_view text);

// A harbour drawn anew: the town, the entry point D, the pier B, the channel in from the sea, and
// the headings and stop point that it keeps from before. NaN where a number was not given.
struct HarbourFields {
    std::string port;
    float x = NAN, y = NAN;
    float dockX = NAN, dockY = NAN;
    float pierX = NAN, pierY = NAN;
    std::vector<Vec2> channel;
    float pierDir = NAN;
    float stopX = NAN, stopY = NAN;
    float stopDir = NAN;

    bool HasStop() const { return !std::isnan(stopX) && !std::isnan(stopY); }

    // Needs eight fields with the key; the last five may be missing.
    static std::optional<HarbourFields> Read(const Fields& line);
    std::string Write(std::string_view key) const;
};

// The server's copy of a harbour, for every client.
struct HarbourOverride : HarbourFields {
    static constexpr std::string_view Key = "port_ovr";
    static std::optional<HarbourOverride> Read(const Fields& line);
    std::string Write() const { return HarbourFields::Write(Key); }
};

// A developer saves a harbour.
struct SaveHarbour : HarbourFields {
    static constexpr std::string_view Key = "god_save_port";
    static std::optional<SaveHarbour> Read(const Fields& line);
    std::string Write() const { return HarbourFields::Write(Key); }
};

// Sends a developer's fleet to a point of the sea, or to a port when it is in one.
struct DeveloperTeleport {
    static constexpr std::string_view Key = "god_tp";
    float x = 0, y = 0;

    static std::optional<DeveloperTeleport> Read(const Fields& line);
    std::string Write() const;
};

struct DeveloperDock {
    static constexpr std::string_view Key = "god_dock";
    std::string port;

    static constexpr auto Layout() { return std::tuple(&DeveloperDock::port); }
};

// One edit of the lane network, staged apart from the live routes.
struct LaneEdit {
    enum class Kind { Node, Tunnel, Change, DropNode, DropTunnel, OutLane };
    Kind kind = Kind::Node;
    std::string id;       // of a new node or tunnel, a dropped node, or the port of an out lane
    std::string a, b;     // the ends of a tunnel
    char nodeKind = 'W';  // 'P' port, 'G' gate, 'W' waypoint
    Vec2 at{};
    std::vector<Vec2> points;

    // "node|id|kind|x|y", "tunnel|id|a|b|points", "mod|a|b|points", "del_node|id",
    // "del_tunnel|a|b", "lane|port|OUT|points". None for a line too short or with too few points.
    static std::optional<LaneEdit> Read(std::string_view text);
    std::string Write() const;
};

// A developer's staged network goes as "begin" with the count, the edits, and "end" with it again.
struct SendLaneEdits {
    static constexpr std::string_view Key = "god_nav";
    enum class Part { Begin, Edit, End };
    Part part = Part::Edit;
    int count = 0;     // of Begin and End
    std::string edit;  // the edit's own text

    static std::optional<SendLaneEdits> Read(const Fields& line);
    std::string Write() const;
};

// The server's live network: "begin", its nodes and tunnels, "end".
struct LiveNetwork {
    static constexpr std::string_view Key = "god_navnet";
    bool begin = true;  // else "end"

    static std::optional<LiveNetwork> Read(const Fields& line);
    std::string Write() const { return Line(Key, begin ? "begin" : "end"); }
};

struct LiveNode {
    static constexpr std::string_view Key = "god_navnode";
    std::string id;
    char kind = 'W';
    Vec2 at{};

    static std::optional<LiveNode> Read(const Fields& line);
    std::string Write() const;
};

struct LiveTunnel {
    static constexpr std::string_view Key = "god_navedge";
    std::string a, b;
    std::vector<Vec2> points;

    static std::optional<LiveTunnel> Read(const Fields& line);
    std::string Write() const;
};

// The edits that the server keeps staged: "begin", one edit a line, "end".
struct StagedOnServer {
    static constexpr std::string_view Key = "god_navovr";
    enum class Part { Begin, Edit, End };
    Part part = Part::Edit;
    std::string edit;

    static std::optional<StagedOnServer> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
