/*
 * Holds the fixed scenarios as a table of cards and builds battle set-ups from them. MakeScenario
 * copies a card's wind and turn limit and turns each squadron into a fleet, with FitOut arming and
 * manning one ship at a time. ManDrill can afterwards put the user's own choice of ships into the
 * player's fleet of the drill. The test for success travels with the scenario as a plain function
 * that reads only the run, mostly through Tally.
 */
#include "battle/host/scenarios.h"

#include "battle/host/ending.h"
#include "core/format.h"
#include "core/text.h"
#include "model/ship_classes.h"

namespace Korvane::Battle {
namespace {

using enum FleetRole;

constexpr int ConvoyFleet = 1;  // In both scenarios that have one, it follows its escort.

struct Ships {
    int count;
    const char* cls;
};

// The order of a team's squadrons on a card becomes the numbering of its fleets, which the tests
// for success rely on when they ask for the convoy.
struct Squadron {
    int team;
    FleetRole role;
    Pose pose;
    double skill;  // As a fraction of mastery.
    std::vector<Ships> ships;
    std::optional<Vec2d> boundFor{};
};

// The objective is only text, and the function beside it is what decides. The two, and the numbers
// of ships in the squadrons, have to be changed together.
struct Card {
    std::string_view name;
    std::string_view objective;
    bool (*accomplished)(const BattleRun& run);
    double windFromDeg;
    int turnLimit;
    std::vector<Squadron> squadrons;
};

bool RoutedOrOutfought(const BattleRun& run) {
    const ShipTally own = Tally(run, PlayerTeam);
    const ShipTally enemy = Tally(run, EnemyTeam);
    // Ships that escaped are not alive in the tally, so driving the whole enemy off is a rout too,
    // provided that one of the player's ships is still in the battle. Otherwise, 8 enemies lost
    // against 7 of his own is enough, but 8 against 8 is not.
    return (enemy.alive == 0 && own.alive > 0) || (enemy.Lost() >= 8 && enemy.Lost() > own.Lost());
}

// clang-format off
const std::array<Card, ScenarioCount>& Cards() {
    static const std::array<Card, ScenarioCount> cards{{
        {"Convoy Defense", "Bring at least 3 of the 5 merchant fluyts through alive.",
         [](const BattleRun& run) { return Tally(run, PlayerTeam, ConvoyFleet).Saved() >= 3; },
         22.5, 30,
         {{PlayerTeam, Escort,   {100, -350, 0, 105},  0.5, {{2, "galleon"}, {2, "caravel"}, {1, "xebec"}}},
          {PlayerTeam, Merchant, {0, -750, 0, 125},    0.5, {{5, "fluyt"}}, Vec2d(5700, -4750)},
          {EnemyTeam,  Raider,   {-200, 800, 0, 170},  0.5, {{2, "xebec"}, {2, "caravel"}, {1, "sloop"}}},
          {EnemyTeam,  Raider,   {700, 800, 0, 190},   0.5, {{2, "xebec"}, {1, "caravel"}, {2, "sloop"}}}}},

        {"Caravan Intercept", "Take out at least 3 of the 5 fluyts before they escape.",
         [](const BattleRun& run) { return Tally(run, EnemyTeam, ConvoyFleet).Lost() >= 3; },
         292.5, 30,
         {{PlayerTeam, Raider,   {-900, -300, 0, 50},  0.6, {{3, "xebec"}, {2, "sloop"}}},
          {EnemyTeam,  Escort,   {0, 350, 0, 90},      0.6, {{3, "caravel"}}},
          {EnemyTeam,  Merchant, {0, 600, 0, 90},      0.2, {{5, "fluyt"}}, Vec2d(6000, 600)}}},

        {"Flagship Duel", "Defeat all three raiders and keep your galleon afloat.",
         [](const BattleRun& run) { return Tally(run, EnemyTeam).Lost() == 3 && Tally(run, PlayerTeam).Saved() == 1; },
         270, 30,
         {{PlayerTeam, Line,     {0, -400, 0, 0},      0.3, {{1, "galleon_w"}}},
          {EnemyTeam,  Raider,   {0, 400, 0, 180},     0.8, {{1, "caravel_p"}, {1, "xebec"}, {1, "sloop_p"}}}}},

        {"Breaking the Trap", "Keep at least 3 of your 5 ships afloat: fight through or escape.",
         [](const BattleRun& run) { return Tally(run, PlayerTeam).Saved() >= 3; },
         0, 30,
         {{PlayerTeam, Line,     {0, -700, 0, 50},     0.6, {{1, "galleon"}, {2, "caravel"}, {2, "xebec"}}},
          {EnemyTeam,  Line,     {-550, 700, 0, 140},  0.3, {{1, "galleon"}, {2, "caravel"}, {1, "xebec"}, {1, "sloop"}}},
          {EnemyTeam,  Line,     {550, 700, 0, 220},   0.3, {{1, "galleon"}, {2, "caravel"}, {1, "xebec"}, {1, "sloop"}}}}},

        {"Grand Fleet Battle", "Rout the enemy fleet, or take out at least 8 enemy ships and more than you lose.",
         RoutedOrOutfought,
         180, 40,
         {{PlayerTeam, Line,     {-100, 500, 0, 90},  0.5, {{1, "galeon_armada"}, {2, "galleon"}, {1, "caravel"}, {1, "xebec"}}},
          {PlayerTeam, Line,     {-650, 500, 0, 90},  0.5, {{1, "galeon_armada"}, {2, "galleon"}, {1, "caravel"}, {1, "xebec"}}},
          {PlayerTeam, Line,     {-1200, 500, 0, 90}, 0.5, {{1, "galeon_armada"}, {2, "galleon"}, {1, "caravel"}, {1, "xebec"}}},
          {PlayerTeam, Line,     {-1750, 500, 0, 90}, 0.5, {{1, "galeon_armada"}, {2, "galleon"}, {1, "caravel"}, {1, "xebec"}}},
          {EnemyTeam,  Line,     {100, -500, 0, 270},   0.7, {{3, "galleon"}, {1, "caravel"}, {1, "xebec"}}},
          {EnemyTeam,  Line,     {650, -500, 0, 270},   0.7, {{4, "galleass"}, {1, "xebec"}}},
          {EnemyTeam,  Line,     {1200, -500, 0, 270},  0.7, {{3, "galleon"}, {1, "caravel"}, {1, "xebec"}}},
          {EnemyTeam,  Line,     {1750, -500, 0, 270},  0.7, {{2, "galleon"}, {2, "caravel"}, {1, "xebec"}}}}},

        {"Fleet Maneuvers (Drill)", "Practice fleet maneuvers and keep your ships afloat.",
         // A drill has no winner: it fails only when the whole squadron goes down.
         [](const BattleRun& run) { return Tally(run, PlayerTeam).Saved() > 0; },
         180, 40,
         {{PlayerTeam, Line,     {-700, -600, 0, 90},  0.5, {{2, "galleon"}, {2, "caravel"}, {1, "xebec"}}},
          {EnemyTeam,  Line,     {700, 600, 0, 270},   0.3, {{2, "galleon"}, {2, "caravel"}, {1, "xebec"}}}}},
    }};
    return cards;
}
// clang-format on

ShipSetup FitOut(const char* cls, const Squadron& squadron, int number) {
    // Only merchants get the merchant's loadout. Escorts and raiders are armed as warships, like
    // the line.
    const Loadout arm =
        Loadout::Default(cls, squadron.role == Merchant ? Role::Merchant : Role::Warship);
    const double skill = EngineSkill(squadron.skill);
    // The class must be in the tables, as its entry is used unchecked for the crew. Condition and
    // swordplay keep their defaults, so she starts whole and her leadership stands in for
    // swordplay. Gunnery takes the plain fraction, while the other two skills go through
    // EngineSkill.
    return {.cls = cls,
            .name = Format("{0} {1}", Eco::Label(cls), number),
            .arm = arm,
            .crew = Tables::Ship(cls)->crew + static_cast<float>(arm.extraCrew),
            .skills = {.skill = skill, .skLead = skill, .gunnery = squadron.skill}};
}

// A longer list is turned down as a whole, not cut to this length.
constexpr size_t MostDrillShips = 10;

}  // namespace

void ManDrill(BattleSetup& setup, const std::vector<std::string>& classes) {
    // The drill must remain the last card, since its first squadron lends the new ships their role
    // and skill.
    const Squadron& own = Cards()[ScenarioCount - 1].squadrons.front();
    std::vector<ShipSetup> ships;
    for (const std::string& entry : classes) {
        const std::string cls(Trim(entry));
        // Blank entries, comments that begin with # and unknown classes are skipped. This also
        // keeps FitOut from being given a class that the tables lack.
        if (cls.empty() || cls.starts_with('#') || !Tables::Ship(cls)) continue;
        // Numbers count only the ships taken so far: of a galleon, a comment and a sloop, the
        // sloop becomes number 2.
        ships.push_back(FitOut(cls.c_str(), own, Count(ships) + 1));
    }
    // With nothing usable, or too much, the set-up keeps the ships that it came with.
    if (ships.empty() || ships.size() > MostDrillShips) return;
    for (FleetSetup& fleet : setup.fleets) {
        if (fleet.team == PlayerTeam) {
            fleet.ships = std::move(ships);
            // The list has been moved away, so a second fleet of the player's would be left
            // without ships.
            return;
        }
    }
}

std::optional<Scenario> MakeScenario(int number, std::uint64_t seed) {
    // Scenarios are numbered from 1, and the table from 0.
    if (number < 1 || number > ScenarioCount) return std::nullopt;
    const Card& card = Cards()[number - 1];
    // What a card does not give stays at the defaults of the set-up: the wind's strength, both
    // doctrines and the enemy admiral's skill.
    BattleSetup setup;
    setup.seed = seed;
    setup.windFromDeg = card.windFromDeg;
    setup.turnLimit = card.turnLimit;
    // Ship numbers run on through all of a team's squadrons. In the convoy's defence the escorts
    // are 1 to 5 and the fluyts 6 to 10, while the raiders start again at 1.
    std::array<int, 2> named{};
    for (const Squadron& squadron : card.squadrons) {
        // Raiders on the player's side are not marked as pirates.
        const bool pirate = squadron.team == EnemyTeam && squadron.role == Raider;
        // The values are matched to the fields by position, so a field added or moved in
        // FleetSetup has to be followed here. The ships start empty and are filled below, in the
        // card's order, the van first.
        FleetSetup fleet{squadron.team, squadron.role, pirate, squadron.pose, squadron.boundFor};
        for (const auto& [count, cls] : squadron.ships) {
            for (int made = 0; made < count; ++made)
                fleet.ships.push_back(FitOut(cls, squadron, ++named[squadron.team]));
        }
        setup.fleets.push_back(std::move(fleet));
    }
    return Scenario{card.name, card.objective, card.accomplished, std::move(setup)};
}

}  // namespace Korvane::Battle
