// Block lines about ports: the market, who holds each port and how grown it is, the governor, and
// which ports the player knows.
#pragma once

#include "protocol/line.h"

#include <utility>

namespace Korvane::Wire {

inline constexpr int HighestPortLevel = 4;

struct TradeLimit {
    static constexpr int PortTooSmall = 1;
    int most = 0;
    int reason = 0;
};

struct Quote {
    std::string good;
    std::string name;
    int buy = 0;
    int sell = 0;
    int stock = -1;  // -1: not told
    std::optional<TradeLimit> limit;
    int trend = 0;  // -1, 0 or 1
    // What the captain's purse and hold take of the limit just now. Not told: unknown.
    std::optional<int> purchasable;
};

// A good that the port asks for, while the need is open.
struct Want {
    std::string good;
    int qty = 0;  // units still wanted
    bool urgent = false;
};

struct Market {
    static constexpr std::string_view Key = "mkt";
    std::string port;
    std::string portName;
    std::vector<Quote> quotes;
    std::vector<Want> wants;  // a line without them reads as a port that wants nothing

    // Throws ParseError when a price, stock or limit is not an integer.
    static std::optional<Market> Read(const Fields& line);
    std::string Write() const;
};

// Ports that are not named keep their flag. An empty nation means no owner.
struct PortFlags {
    static constexpr std::string_view Key = "pfl";
    std::vector<std::pair<std::string, std::string>> nations;

    static std::optional<PortFlags> Read(const Fields& line);
    std::string Write() const;
};

// Ports that are not named keep their level.
struct PortLevels {
    static constexpr std::string_view Key = "plv";
    std::vector<std::pair<std::string, int>> levels;

    static std::optional<PortLevels> Read(const Fields& line);
    std::string Write() const;
};

// The port that the player lies in. A full block without this line lifts the lock.
struct PortLock {
    static constexpr std::string_view Key = "port";
    std::string port;
    std::string region;
    bool locked = false;
    int yardDiscountPercent = 0;
    std::string why;
    int level = 0;  // 0: not told

    static std::optional<PortLock> Read(const Fields& line);
    std::string Write() const;
};

// Numbers that the server does not tell are -1, and texts empty.
struct Governor {
    static constexpr std::string_view Key = "gov";
    std::string PortId;
    int DevLevel = -1;
    double Treasury = -1;
    double Wealth = -1;
    std::string GovernorName;  // empty under a crown governor
    int WeeklyInvest = -1;     // bars
    std::string TopInvestor;
    int TopInvest = -1;
    std::string RankReq;
    std::string DevStatus;
    std::vector<std::pair<std::string, float>> Infl;  // nations' shares, read largest first
    int NatTier = -1;
    std::string NatInfo;

    static std::optional<Governor> Read(const Fields& line);
    std::string Write() const;
};

struct KnownPorts {
    static constexpr std::string_view Key = "kn";
    std::vector<std::string> ids;

    static std::optional<KnownPorts> Read(const Fields& line);
    std::string Write() const;
};

struct VisitedPorts {
    static constexpr std::string_view Key = "vis";
    std::vector<std::string> ids;

    static std::optional<VisitedPorts> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
