// All that belongs to one human player: his captain, his fleet's motion, his voyage, what he knows
// of the ports, and the way to tell him things. The client has one seat; the server has one for
// each captain. A seat is used from one thread only.
#pragma once

#include "model/reputation.h"
#include "navigation/autopilot.h"
#include "navigation/fleet.h"
#include "navigation/remote_link.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class GameClock;
struct Captain;
struct Chart;
struct PortData;

// What the layers above keep for each seat. Each is defined by its owner.
struct HumanState;    // simulation/core
struct AffairsState;  // simulation/player
struct QuestState;    // quests

// A question with two buttons, of which the second does nothing.
struct Question {
    std::string title;
    std::string body;
    std::string accept;
    std::string decline;
    std::function<void()> onAccept;
};

// How a battle went for one captain, as the card after it shows.
struct BattleCard {
    std::string outcome;  // "victory", "defeat", "enemy_fled", "draw", "You broke away"...
    std::string enemy;
    int sunk = 0;      // of the enemy's ships
    int captured = 0;  // of the enemy's ships, that struck: she is lost to him, though not a prize
    int lost = 0;      // of his own
    int bounty = 0;    // gold for beating off an attack
    int loot = 0;      // gold taken
    int fame = 0;
    int rep = 0;  // with the enemy's nation
    std::string note;
};

// Where a seat's news goes: the client shows it, the server sends it. Any of these may be empty.
struct NoticeSink {
    std::function<void(std::string_view text)> toast;
    std::function<void(std::string_view title, std::string_view body)> popup;
    std::function<void(Question question)> ask;
    // Without it, the popup tells of a battle.
    std::function<void(const BattleCard& card)> battle;
};

// What sailing sets off in the layers above. Any of these may be empty.
struct SeatHooks {
    // Connected by the simulation, and called only where the seat has authority.
    std::function<void(float distanceUnits)> voyageMade;    // on entering, from the last port
    std::function<void(const PortData& port)> portEntered;  // for the dues and the first visit
    std::function<void(int fame, const std::string& reason)> explorationFame;
    std::function<float()> supplyReach;  // days that the fleet can sail between calls

    // Connected by the server: the fleet has just been given this route to `Dest`.
    std::function<void(const PlanOut& plan)> riskyVoyage;

    // Connected by whoever keeps the fog of war; called every frame.
    std::function<void(Vec2 position, float radius)> lookAround;

    // Connected by the map.
    std::function<void()> leftPort;
    std::function<void(const PortData& port)> pilotIn;
    // Returns false to decline. Otherwise it calls `after` once the fleet is out, saying whether
    // it went by its lane, and so may stay where it is, or must start again from the dock.
    std::function<bool(const PortData& port, std::function<void(bool byLane)> after)> pilotOut;
};

// One captain's relation to one port.
struct PortView {
    bool known = false;  // discovered, and so drawn on the map
    bool open = true;    // lets him in
    std::string closedReason;
};

struct Seat {
    // The clock must outlive the seat.
    Seat(std::shared_ptr<const Chart> sharedChart, const GameClock& gameClock,
         std::shared_ptr<Captain> player);
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;

    void Say(std::string_view text) const;
    void Popup(std::string_view title, std::string_view body) const;

    PortView& View(const PortData& port);
    const PortView& View(const PortData& port) const;

    // The state that a higher layer keeps here, made on first use: `seat.Own(seat.quests)`.
    template <typename State>
    static State& Own(std::shared_ptr<State>& state) {
        if (!state) {
            state = std::make_shared<State>();
        }
        return *state;
    }

    const std::shared_ptr<const Chart> chart;
    const GameClock& clock;
    std::shared_ptr<Captain> captain;

    NoticeSink notices;
    SeatHooks hooks;
    RemoteLink remote;
    // The player is at a client, which asks before he sails to a closed port; so he may.
    bool servesClient = false;

    Fleet fleet;
    HelmInput helm;  // what the map has read for this frame; idle on the server
    Autopilot autopilot;
    Reputation reputation;

    // The operations of navigation/ports.h change these.
    const PortData* Current = nullptr;  // the port the fleet lies in; null at sea
    const PortData* Dest = nullptr;     // the port it is sailing to
    const PortData* justLeft = nullptr;
    const PortData* lastPort = nullptr;  // the last one entered
    std::optional<Vec2> leaveFrom;       // set during the short run out of a port

    std::vector<PortView> portViews;  // in registry order
    float discoverRadius = 160.0f;    // map units within which ports are found

    std::shared_ptr<HumanState> human;
    std::shared_ptr<AffairsState> affairs;
    std::shared_ptr<QuestState> quests;
};

// One frame of sailing: keeps the captain's standing current, takes up a finished plan, moves the
// fleet unless it is in port, enters the destination on arrival, and discovers the ports in sight.
void Navigate(Seat& seat, float dt, const HelmInput& input = {});

}  // namespace Korvane
