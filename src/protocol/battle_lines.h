// The lines of a live battle: the player's side asks, prepares, gives orders and closes turns, and
// the server prepares the battle, streams its segments and answers. docs/battles.md tells how a
// battle runs on them.
//
// Readers of the client's lines are strict, since they guard the server; readers of the server's
// lines forgive what the client forgives, but throw ParseError where a number that the client needs
// is missing or does not read, which the dispatcher reports.
#pragma once

#include "protocol/line.h"

#include <cstdint>

namespace Korvane::Wire {

// ---- Client to server ----

// The player asks for a battle with a fleet that he has met at sea.
struct BattleAttack {
    static constexpr std::string_view Key = "battack";
    int64_t contact = 0;        // the server's number of the foe's fleet
    bool playerAttacks = true;  // else he asks to fight one that attacks him
    int version = 2;
    static constexpr auto Layout() {
        return std::tuple(&BattleAttack::contact, &BattleAttack::playerAttacks,
                          &BattleAttack::version);
    }
};

// The player's answer to the preparation.
struct BattleChoice {
    static constexpr std::string_view Key = "bchoice";
    static constexpr int Fight = 1;  // or attack, when he is the attacker
    static constexpr int PayOff = 2;
    int prep = 0;
    int choice = Fight;

    static std::optional<BattleChoice> Read(const Fields& line);
    std::string Write() const;
};

// The client has built the battle and starts to play it.
struct BattleReady {
    static constexpr std::string_view Key = "bready";
    int prep = 0;
    static constexpr auto Layout() { return std::tuple(&BattleReady::prep); }
};

// The player's decision time for turn `segment` has closed: the next segment is due. Sent once for
// each segment but the last, five seconds of play before it ends.
struct BattleTurnClose {
    static constexpr std::string_view Key = "bact";
    static constexpr std::string_view HoldCourse = "hold course";
    int segment = 1;   // from 1
    int64_t tick = 0;  // the client's clock, echoed in BattleTurnAnswer
    std::string text{HoldCourse};

    static std::optional<BattleTurnClose> Read(const Fields& line);
    std::string Write() const;
};

// An order to the player's fleets, which acts from the next turn. docs/battles.md gives the codes;
// -1 is a value left unset. The reader checks the form, and the battle checks the sense.
struct BattleOrder {
    static constexpr std::string_view Key = "bc_cmd";
    enum class Kind { Fleet, Stop, Goto, ClearGoto, Doctrine };
    static constexpr int Unset = -1;

    Kind kind = Kind::Fleet;
    // Fleet orders.
    int man = Unset;     // a tactic or a manoeuvre
    int tactic = Unset;  // an execution
    int ammo = Unset;
    int focus = Unset;  // an enemy ship's id, or -10 less an enemy fleet's number
    int range = Unset;
    bool arena = false;
    // A move, in the battle's metres; a negative heading is left free.
    double x = 0;
    double y = 0;
    double heading = Unset;
    // The doctrine.
    int stance = Unset;
    int form = Unset;
    int fire = Unset;

    static BattleOrder Stop() { return {.kind = Kind::Stop}; }
    static BattleOrder ClearGoto() { return {.kind = Kind::ClearGoto}; }
    static BattleOrder Goto(double x, double y, double heading) {
        return {.kind = Kind::Goto, .x = x, .y = y, .heading = heading};
    }
    static BattleOrder Doctrine(int form, int fire, int stance) {
        return {.kind = Kind::Doctrine, .stance = stance, .form = form, .fire = fire};
    }

    // Nothing unless the line is one whole order with every number in place.
    static std::optional<BattleOrder> Read(const Fields& line);
    // A move is written to a tenth of a metre and a whole degree.
    std::string Write() const;
};

// A report of how well the client keeps up. Its text is free and may hold bars.
struct BattleMetrics {
    static constexpr std::string_view Key = "bmet";
    std::string text;

    static std::optional<BattleMetrics> Read(const Fields& line);
    std::string Write() const;
};

// The client leaves the battle, whether it has ended or not.
struct BattleEnd : BareLine {
    static constexpr std::string_view Key = "bend";
};

// ---- Server to client ----

// One fleet of a side, as the preparation lists it.
struct SideFleet {
    static constexpr std::string_view Pirate = "pirate";
    static constexpr std::string_view Navy = "navy";
    static constexpr std::string_view Player = "player";
    static constexpr std::string_view Neutral = "neutral";  // any other kind is a merchant

    std::string name;
    std::string kind;
    std::string culture;
    int ships = 0;

    bool operator==(const SideFleet&) const = default;
};

// A battle is about to start: the player may answer until the decision window closes, and the
// battle starts when the whole preparation is over.
struct BattlePrep {
    static constexpr std::string_view Key = "bpre";
    static constexpr int Attacked = 0;
    static constexpr int Attacks = 1;
    int id = 0;
    int role = Attacked;
    double window = 0;   // seconds to decide
    bool offer = false;  // a pay-off is offered
    int chance = 0;      // of the pay-off, in percent
    int64_t price = 0;   // of the pay-off, in gold
    double total = 0;    // seconds of the whole preparation; 0 for none
    double left = 0;     // of it, still to run
    // Always the player's side, then the foe's; none when the line does not list them, which is
    // not the same as a side of no fleets.
    std::optional<std::vector<SideFleet>> ours;
    std::optional<std::vector<SideFleet>> theirs;

    // The numbers of the first six fields are required. The length is dropped unless both it and
    // what is left read and it is above 0, and the sides are read only when both are there.
    static std::optional<BattlePrep> Read(const Fields& line);
    std::string Write() const;
};

// The answer to a pay-off.
struct BattleBuy {
    static constexpr std::string_view Key = "bbuy";
    bool accepted = false;

    static std::optional<BattleBuy> Read(const Fields& line);
    std::string Write() const;
};

// The preparation is over and the client loads the battle.
struct BattleGo {
    static constexpr std::string_view Key = "bgo";
    std::optional<int> prep;  // the client ignores a go for another preparation

    static std::optional<BattleGo> Read(const Fields& line);
    std::string Write() const;
};

// The server called the battle off before it began.
struct BattleCancel {
    static constexpr std::string_view Key = "bcancel";
    static constexpr std::string_view Cancel = "cancel";  // closes without a word, as does empty
    std::string reason;                                   // any other is shown to the player

    static std::optional<BattleCancel> Read(const Fields& line);
    std::string Write() const;
};

// The server refused the battle.
struct BattleRefused {
    static constexpr std::string_view Key = "bnack";
    static constexpr std::string_view Busy = "busy";
    static constexpr std::string_view Far = "far";
    static constexpr std::string_view NoFoe = "nofoe";
    static constexpr std::string_view BlockedKey = "blocked";
    // The reason; a blocked refusal has a sentence for the player instead.
    std::string reason{Key};
    bool blocked = false;

    static std::optional<BattleRefused> Read(const Fields& line);
    std::string Write() const;
};

// The stream begins.
struct BattleHello {
    static constexpr std::string_view Key = "bhello";
    int segments = 0;      // as far as the server knows
    double segmentS = 30;  // seconds of play in each
    double leadS = 2;      // between a segment's arrival and its play
    // The client only reports these, as the server wrote them; either may be missing.
    std::string ships = "0";
    std::string bytes = "0";

    // The first three numbers are required.
    static std::optional<BattleHello> Read(const Fields& line);
    std::string Write() const;
};

// One turn of the recording, as JSON (docs/battles.md), which may hold bars.
struct BattleSegment {
    static constexpr std::string_view Key = "bseg";
    int number = 1;  // from 1
    std::string json;
    int64_t bytes = -1;  // as the line gives them; written as the JSON's own

    static std::optional<BattleSegment> Read(const Fields& line);
    std::string Write() const;
};

// The answer to a BattleTurnClose.
struct BattleTurnAnswer {
    static constexpr std::string_view Key = "bres";
    int segment = 1;
    int64_t tick = 0;
    double serverMs = 0;

    static std::optional<BattleTurnAnswer> Read(const Fields& line);
    std::string Write() const;
};

// Every segment has been sent.
struct BattleDone {
    static constexpr std::string_view Key = "bdone";
    std::string nothing;
    static constexpr auto Layout() { return std::tuple(&BattleDone::nothing); }
};

// The player's battle is running: sent when he comes back to it, and before a battle that the
// world starts against him.
struct BattleRejoin {
    static constexpr std::string_view Key = "brejoin";
    static constexpr double Fresh = -1;  // the battle has not begun
    int64_t battle = 0;
    int segments = 0;  // sent so far
    double playedS = Fresh;

    static std::optional<BattleRejoin> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
