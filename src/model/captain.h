// The record of one fleet commander: a player, a computer trader, a pirate, a navy or a caravan.
//
// It is plain data. The rules that read it are in capacities.h (hold, speed), provisions.h,
// crew.h, guns.h, refit.h, command.h and experience.h.
//
// An empty id (of a port, a nation, a good) means none. Times are of three kinds: game days
// (double), UTC ticks of 100 ns from the year 1 (int64), and UTC day numbers.
#pragma once

#include "core/ordered_map.h"
#include "core/vector.h"
#include "model/dress.h"
#include "model/fwd.h"
#include "model/person.h"
#include "model/quest_records.h"
#include "model/ship.h"
#include "model/skills.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

enum class Title { None, Baron, Duke, Viceroy, ExBaron, ExDuke };
enum class FameKind { Trade, Combat, Explore };

enum class CaptainState {
    Docked,
    Sailing,
    WaitRoute,  // a route is being planned
    WaitBack,   // the way back from an evasion is being planned
    Escort,     // sailing with another captain
};

// The word for a state on the wire and in saves: "docked", "waitroute" and so on.
std::string_view StateName(CaptainState state);
std::optional<CaptainState> ParseCaptainState(std::string_view name);

enum class CaravanRole : std::uint8_t { Trade, Privateer, Naval, Explorer };
enum class CaravanFunds : std::uint8_t { Fine, Low, Out };

// An order that waits until the caravan is home.
struct CarOp {
    enum class Kind : std::uint8_t {
        None,
        RemoveShip,
        SetCaptain,
        SetRole,
        Deposit,
        Withdraw,
        SetFlagship,
    };

    Kind kind = Kind::None;
    std::string a;  // a ship's name
    std::string b;  // a person's id
    int n = 0;      // a role or an amount
};

// A recent purchase, which counts against what the same market will sell next.
struct Purchase {
    float units = 0;
    double day = 0;
};

using IdSet = OrderedSet<std::string>;

struct Captain : std::enable_shared_from_this<Captain> {
    static constexpr int FleetLimit = 5;
    static constexpr int GuildCount = 3;

    Captain() = default;

    // Who he is.
    std::string id;
    std::string name;
    std::string culture;    // the nation he serves
    std::string warNation;  // whom he counts as in war; when empty, his owner's nation or his own
    bool isBot = false;     // run by the simulation
    bool isPirate = false;
    bool isNavy = false;
    bool hunter = false;            // a navy captain sent after a player
    std::weak_ptr<Captain> quarry;  // that player
    bool female = false;
    std::string avatarCfg = "0:0:tricorn:sea_coat:navy:none:dirk:none";

    // What he owns. Change `gold` through `AddGold`.
    int gold = 5000;
    int debt = 0;
    int debtInterest = 0;
    float insAcc = 0;   // insurance accrued and not yet charged
    float wageAcc = 0;  // wages accrued and not yet paid
    Dress dress = Dress::EuropeanFormal;
    std::set<Dress> wardrobe{Dress::EuropeanFormal, Dress::EuropeanCasual};
    IdSet gear;

    // Ships and people.
    std::vector<ShipPtr> ships;  // the flagship first
    std::vector<ShipPtr> wrecks;
    std::vector<PersonPtr> captains;
    std::vector<PersonPtr> officers;
    std::vector<PersonPtr> manor;  // captains waiting ashore
    // By port id; "@" and a port id holds the ships on order at that yard.
    OrderedMap<std::string, std::vector<ResEntry>> reserve;
    int manorStyle = 0;
    int donatManor = 0;  // extra manor places bought
    int donatSlots = 0;  // extra reserve places bought

    // The tavern, by candidate key.
    OrderedMap<std::string, PersonPtr> tavCand;
    OrderedMap<std::string, int> tavRef;  // refreshes used on the day `tavRefDay`
    OrderedMap<std::string, double> tavHired;
    double tavRefDay = 0;
    int tavCost = 0;  // of the next refresh

    // The hold, by good id.
    OrderedMap<std::string, int> cargo;
    OrderedMap<std::string, std::string> cargoFrom;  // the port where each good was bought
    OrderedMap<std::string, Purchase> buyLog;        // by port id, "|" and good id
    std::int64_t cargoCost = 0;
    std::int64_t revenue = 0;
    std::int64_t loot = 0;

    // Provisions; read and write them through provisions.h.
    float prov = NotSet;      // rations; NaN until first set
    float provPendDays = 20;  // days aboard while `prov` is not set
    float supDays = 20;       // days aboard while `ProvModel` is off

    // Where he is and where he is bound.
    CaptainState state = CaptainState::Docked;
    Vec2 pos{0, 0};
    float heading = 0;
    std::string dockedPort;
    std::string destPort;
    std::vector<Vec2> route;
    int routeIdx = 0;      // of the next point
    std::string routeKey;  // "origin>destination" of the route being planned
    float dwell = 0;       // seconds still to spend in port
    float windMul = 1;
    float oarLeft = 0;  // of a burst of rowing
    float oarCool = 0;  // rest before the next burst
    float seaDays = 0;
    std::weak_ptr<Captain> escortOf;

    // The voyage in hand.
    float voyDist = 0;
    float voyIdeal = 0;  // days it should take
    float voyDays = 0;
    float voySup0 = 0;  // days of supplies at departure
    int routeAttacks = 0;

    // Encounters, in game days.
    bool inBattle = false;
    OrderedMap<std::string, double> immune;  // until when each ransomed pirate leaves him alone
    double outlawUntil = 0;
    double invulUntil = 0;
    double attackLockUntil = 0;
    double lootedUntil = 0;
    std::string lootedDest;  // where he was bound when looted
    float cooldown = 0;      // before a hunter may attack again

    // Standing and the law, by nation.
    OrderedMap<std::string, float> rep;                 // -100..100
    OrderedMap<std::string, double> fineUntil;          // game day
    OrderedMap<std::string, std::int64_t> wantedUntil;  // UTC ticks, as are the stamps below
    std::int64_t repStamp = 0;                          // the last recovery of standing
    std::int64_t surrenderStamp = 0;
    std::string patent;  // the nation that licensed him as a privateer
    std::string patentEnemy;
    std::int64_t patentUntil = 0;
    std::string switchTo;  // the nation named in his letters for a change of flag
    std::int64_t switchStamp = 0;

    // Skills and career.
    Skills skills;
    int xpDay = 0;    // the UTC day that the next two count
    float xpRaw = 0;  // experience before the daily budget
    Skills::Table<float> xpDayBySkill{};
    int fameTrade = 0;
    int fameCombat = 0;
    int fameExplore = 0;
    int noble = 0;
    int permit = 0;  // the level won by crown quests
    Title title = Title::None;
    std::string titleCrown;  // the nation that granted it
    std::array<int, GuildCount> guildRank{};
    std::array<int, GuildCount> guildPts{};
    IdSet visited;
    IdSet regionsSeen;

    // Quests.
    std::optional<CrownQuest> quest;
    std::vector<Quest> quests;
    std::vector<Rumor> rumors;
    std::vector<QJobPtr> jobs;
    std::vector<DiscCard> cards;

    // A computer trader's plans.
    float botTier = 0;
    int startGold = 0;
    std::string cargoGood;
    int cargoQty = 0;
    int chainBuy = 0;  // stops still to make on a chain of trades
    int chainSell = 0;
    std::string chainDest;
    IdSet chainVisited;
    float visT = 0;  // seconds since he last looked out for pirates
    int evadeStage = 0;
    int fleeLegs = 0;
    std::vector<Vec2> savedRoute;  // put aside while evading

    // A caravan's affairs.
    std::weak_ptr<Captain> owner;
    PersonPtr skipper;
    std::string homePort;
    int stake = 0;
    int voyagesDone = 0;
    bool recall = false;
    bool disband = false;
    std::vector<ResEntry> pendingIn;  // ships on their way to join
    int pendingOut = 0;               // ships waiting to leave
    std::string carLabel;             // shown in place of `name` when set
    int carProfit = 0;
    CaravanRole carRole = CaravanRole::Trade;
    float carRoleSince = 0;
    CaravanFunds carFunds = CaravanFunds::Fine;
    std::string carPatrolPort;
    int carPatrolIdx = 0;
    std::string carExplTarget;
    int carExplNew = 0;  // ports newly found
    std::vector<CarOp> carOps;
    std::string carLog;  // the last entry of its log

    bool IsCaravan() const { return !owner.expired(); }
    bool Debtor() const;
    int Fame() const;
    int Cargo(std::string_view good) const;
    int CargoUsed() const;
    // Takes units out of the hold; a good of which none is left loses its entry.
    void Unload(const std::string& good, int units);
    float Rep(std::string_view nation) const;
    bool HasGear(std::string_view item) const { return gear.contains(item); }
    // One ship for himself and one for each hired captain, up to `FleetLimit`.
    int MaxShips() const;
    // A skill as a fraction of mastery. A caravan goes by its skipper's.
    float Sk(Skill skill) const { return (skipper && IsCaravan() ? skipper->sk : skills)[skill]; }

    template <class Figure>
    auto SumOverShips(Figure figure) const {
        decltype(figure(*ships.front())) sum{};
        for (const ShipPtr& ship : ships) {
            sum += figure(*ship);
        }
        return sum;
    }
};

}  // namespace Korvane
