// Block lines about the player's own captain: who he is, how he stands and what he owes.
#pragma once

#include "model/captain.h"
#include "protocol/line.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Korvane::Wire {

struct Identity {
    static constexpr std::string_view Key = "me";
    Dress dress = Dress::EuropeanFormal;
    bool female = false;
    std::string name;
    Skills skills;             // the levels only
    size_t skillsGiven = 0;    // the first levels that the line told; the rest are not news
    std::set<Dress> wardrobe;  // empty: not told
    IdSet gear;
    int shipCount = -1;  // -1: not told
    int64_t chatId = 0;  // 0: not told

    static std::optional<Identity> Read(const Fields& line);
    std::string Write() const;
};

struct Standing {
    int fameTrade = 0;
    int fameCombat = 0;
    int fameExplore = 0;
    int noble = -1;  // -1: not told
    int permit = -1;
    std::string crown;
};

struct Titles {
    static constexpr std::string_view Key = "ttl";
    std::optional<Title> title;
    int rank = -1;                     // 0..8, or -1
    std::optional<Standing> standing;  // without it the client says that fame was not sent

    static std::optional<Titles> Read(const Fields& line);
    std::string Write() const;
};

struct Fame {
    static constexpr std::string_view Key = "fame";
    int trade = 0;
    int combat = 0;
    int explore = 0;
    std::array<int, Captain::GuildCount> guildRank{};
    std::array<int, Captain::GuildCount> guildPts{};

    static std::optional<Fame> Read(const Fields& line);
    std::string Write() const;
};

struct Debt {
    static constexpr std::string_view Key = "debt";
    int principal = 0;
    int interest = 0;

    static std::optional<Debt> Read(const Fields& line);
    std::string Write() const;
};

// The patent, the letters of passage, who wants the captain, and the oars. Instants are UTC ticks.
struct Law {
    static constexpr std::string_view Key = "law";
    std::string patent;
    std::string patentEnemy;
    int64_t patentUntil = 0;
    std::string switchTo;
    int64_t switchStamp = 0;
    int64_t surrenderStamp = 0;
    std::vector<std::pair<std::string, int64_t>> wantedUntil;
    double outlawUntil = 0;  // game day
    float oarLeft = 0;       // seconds
    float oarCool = 0;

    static Law Of(const Captain& captain);
    void CopyTo(Captain& captain) const;

    static std::optional<Law> Read(const Fields& line);
    std::string Write() const;
};

struct Avatar {
    static constexpr std::string_view Key = "avtr";
    std::string look;                // as AvatarState writes it; empty: not told
    std::vector<std::string> owned;  // item ids, read in lower case

    static std::optional<Avatar> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
