// Block lines from the court: the herald's rolls, letters of marque and the title ladder.
#pragma once

#include "protocol/line.h"

#include <utility>

namespace Korvane::Wire {

struct NationRelation {
    std::string culture;
    std::string relation;  // Ally, Friendly, War or Hostile; anything else is neutral
};

struct InvestmentTarget {
    std::string id;
    std::string name;
    float share = 0;  // percent
    float targetShare = 0;
};

struct Institute {
    int effect = 0;  // 0..3
    std::string name;
    int level = 0;
    int highestLevel = 0;
    float progressPercent = 0;
    std::string description;
    bool current = false;
    int nextLevelCost = 0;
};

struct MarqueOffer {
    std::string id;
    std::string target;
    std::string detail;
    std::vector<std::string> regions;  // an empty name keeps its place
    int fullPrice = 0;
    int hunterPrice = 0;
    int quota = 0;
};

struct MarqueLetter {
    std::string id;
    std::string target;
    std::string region;
    int quotaLeft = 0;
    int quota = 0;
    int hunted = 0;
    double secondsLeft = 0;
};

struct EnvoyOffer {
    std::string id;
    std::string name;
    std::string detail;
    std::string relations;
    int bullion = 0;
    int reward = 0;
    std::string destination;
};

struct EnvoyMission {
    std::string id;
    std::string destination;
    std::string detail;
    int bullion = 0;
    double secondsLeft = 0;
};

// The herald waits until one names the port he stands in. With only the port and its culture set,
// he says that diplomacy is not active.
struct Palace {
    static constexpr std::string_view Key = "palace";
    std::string port;
    std::string culture;
    bool ownNation = false;
    std::vector<NationRelation> diplomacy;
    std::vector<std::string> regions;
    std::vector<InvestmentTarget> targets;
    std::vector<Institute> institutes;
    std::vector<MarqueOffer> marqueOffers;
    std::optional<MarqueLetter> letter;
    int noble = -1;  // -1: not told
    int permit = -1;
    std::vector<EnvoyOffer> envoyOffers;
    std::optional<EnvoyMission> envoyMission;

    static std::optional<Palace> Read(const Fields& line);
    std::string Write() const;
};

namespace MarqueTag {
inline constexpr char None = 0;
inline constexpr char Privateer = 'E';
inline constexpr char HuntingYou = 'H';
inline constexpr char Prize = 'P';
}  // namespace MarqueTag

// The player's letter, and what it makes of the fleets in sight.
struct Marques {
    static constexpr std::string_view Key = "mrq";
    std::optional<MarqueLetter> own;
    std::vector<std::pair<int, char>> tags;  // by contact number

    static std::optional<Marques> Read(const Fields& line);
    std::string Write() const;
};

struct PalaceProgress {
    static constexpr std::string_view Key = "pal2";
    int step = 0;
    int total = 0;
    int profile = 0;
    float rep = 0;
    int mask = -1;
    bool regionOpen = false;
    std::string regionName;
    std::optional<int> researchShown;

    static std::optional<PalaceProgress> Read(const Fields& line);
    std::string Write() const;
};

// The guild herald's line. No screen gives its fields a meaning yet, so they are kept as sent.
struct Guild {
    static constexpr std::string_view Key = "guild";
    std::vector<std::string> fields;  // without the key

    static std::optional<Guild> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
