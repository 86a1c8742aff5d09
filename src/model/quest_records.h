// The tasks that a captain has taken on, the rumours he has heard and the discoveries he has made.
#pragma once

#include "core/vector.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane {

// A commission that earns a title from the crown.
struct CrownQuest {
    std::string giver;
    int kind = 0;   // 0 trade, 1 exploration, 2 military
    int level = 0;  // of the title sought
    int need = 0;
    int got = 0;
    int km = 0;  // the distance of a trade commission
    int need2 = 0;
    int got2 = 0;
};

// A plain delivery.
struct Quest {
    std::string id;
    std::string title;
    std::string from;
    std::string to;
    std::string good;
    int qty = 0;
    int reward = 0;
    double deadline = 0;  // game day
    bool done = false;
};

struct Rumor {
    std::string text;
    std::optional<Quest> quest;
    double day = 0;
    bool taken = false;
};

enum class QBoard { Tavern, GuildTrade, GuildCombat, GuildExplore, Bank, Crown, CrownRegion };

struct QStep {
    std::string kind = "port";
    std::string port;
    std::string text;
    Vec2 at{0, 0};
    float radius = 40;
    bool done = false;
};

// A job from a notice board.
struct QJob {
    static constexpr int FirstExplorationKind = 30;
    static constexpr int LastExplorationKind = 39;

    std::string id;
    std::string title;
    std::string text;
    std::string from;
    std::string to;
    std::string region;
    std::string hint;
    std::string good;
    std::string discId;  // the discovery that it leads to
    std::string parent;  // the offer of several parts that it belongs to
    QBoard board = QBoard::Tavern;
    int kind = 0;  // 0..2 errands, 10 a delivery, 20 a pirate hunt, 30..39 exploration
    int qty = 0;
    int got = 0;
    int gold = 0;
    int fame = 0;
    int standing = 0;
    int branch = -1;  // of fame: 0 trade, 1 combat, 2 exploration
    int crownType = 0;
    int cardRank = -1;  // of the discovery card that it asks for
    int cardCat = -1;
    int step = 0;
    float days = 0;
    double deadline = -1;  // game day; negative for none
    bool star = false;
    bool taken = false;
    std::vector<QStep> steps;

    bool Done() const;
    // The step in hand; null when there is none.
    const QStep* Cur() const;
    QStep* Cur();
};

struct DiscCard {
    std::string id;
    std::string name;
    std::string text;
    std::string where;
    int cat = 0;
    int rank = 0;
    bool presented = false;  // shown at court
    bool titleUsed = false;  // spent on a title quest
    bool fromLog = false;
    double day = 0;
};

}  // namespace Korvane
