// One ship in the battle engine. Her fields are grouped by concern below; ship_condition.h has the
// rules by which damage tells on her.
#pragma once

#include "battle/engine/ballistics/flight.h"
#include "battle/engine/ballistics/geo_ship.h"
#include "battle/engine/footprint.h"
#include "battle/engine/gun_mount.h"
#include "battle/engine/maneuver/ship_record.h"
#include "battle/engine/ship_state.h"

#include <algorithm>
#include <deque>
#include <set>

namespace Korvane::Battle {

struct BattleTime;

enum class MoveOrder {
    KeepCourse,
    Close,
    Open,
    ParallelPort,
    ParallelStarboard,
    Rake,
    Tack,
    Point
};
enum class FireMode { AtWill, Salvo, Ranging, Hold };
enum class FireStyle { Free, Concentrate, Focus };
enum class AmmoPolicy { RoundOnly, ChainByRule, ChainInRange };

// A skill that is negative is not set, and the general one stands in for it.
struct ShipSkills {
    double Gun() const { return OrGeneral(skGun); }
    double Sea() const { return OrGeneral(skSea); }
    double Look() const { return OrGeneral(skLook); }
    double Cun() const { return OrGeneral(skCun); }
    double Med() const { return OrGeneral(skMed); }
    double Rep() const { return OrGeneral(skRep); }
    double OrGeneral(double specific) const { return specific >= 0 ? specific : skill; }

    double skill = 0.5;
    double skGun = -1;
    double skSea = -1;
    double skLook = -1;
    double skCun = -1;
    double skMed = -1;
    double skRep = -1;
    double skLead = 0.3;
    double gunnery = 0.3;  // How tight her volleys are, 0 to 1.

    // Handicaps that a host may set: on her speed, her reload time and her scatter.
    double knbSpd = 1;
    double knbRel = 1;
    double knbAcc = 1;
};

struct SailingOrders {
    MoveOrder order = MoveOrder::Close;
    int target = NoShip;  // The ship that she manoeuvres against.
    double wantRange = 150;
    bool closeSector = false;  // Keeps the target at the forward edge of her broadside's arc.
    bool hold = false;         // Keeps her heading.
    bool battleMode = false;   // Keeps station in the line.
    double fleetNoGo = 0;

    // A tack steers tackH2 in the steps from tackK1 up to tackK2, if it is a number.
    double tackHeading = 0;
    double tackH2 = NotSet;
    int tackK1 = 0;
    int tackK2 = 0;
    int stepK = 0;
    double ptX = 0;
    double ptY = 0;

    double sailSet = 1;  // As ordered,
    double sail = 1;     // and as set so far.
    bool oarDash = false;
    double oarPace = 1;

    bool wantAnchor = false;
    bool anchored = false;
    double anchorProg = 0;
    double weighT = 0;
};

struct FiringOrders {
    int gunTarget = NoShip;
    FireMode fireMode = FireMode::AtWill;
    FireStyle fireStyle = FireStyle::Free;
    AmmoPolicy ammoPolicy = AmmoPolicy::RoundOnly;
    int playerFocusId = NoShip;
    int playerFleetLock = -1;
    int tgtSquad = 0;       // Her fleet, as target choice knows it.
    bool tgtMerch = false;  // Raiders go for her, and her escorts for those who do.
    bool pressTac = false;  // Keener to finish a beaten ship.
    bool nearTgt = false;
    bool holdSide = false;
};

struct Mast {
    double mastDmg = 0;
    double mastMax = 0;     // 0 for a mast that she does not have.
    double mastShareN = 0;  // Of her rigging.
};

// The planking of one side or end, which soaks up piercing balls until it is shot away.
struct HullSection {
    double sectHp = 0;
    double sectMax = 0;
    double sectA = 0;           // The share of a ball's damage that it takes.
    std::deque<Vec3d> sectPts;  // Its latest holes.
};

struct ShipCondition {
    // All in single precision, or a ship that struck at exactly a tenth would fight on.
    static constexpr float StrikingCrew = 0.1f;
    bool Alive() const { return structure > 0 && crew > StrikingCrew * crewMax; }
    bool InBattle() const { return Alive() && !gone; }
    float CrewFrac() const { return crewMax > 0 ? Max(crew, 0) / crewMax : 0; }
    float RigRatio() const { return rigMax > 0 ? Max(rigging, 0) / rigMax : 1; }
    // Negative for a hull that is smashed beyond sinking.
    double HullFrac() const { return structure / Max(structMax, 1); }

    float structure = 0;
    float structMax = 0;
    float rigging = 0;
    float rigMax = 0;
    float crew = 0;
    float crewMax = 0;
    double rudderDmg = 0;  // 0 to 1
    double repBusy = 0;    // The share of her men who are away from the guns.
    bool gone = false;     // She has left the battle.

    std::array<Mast, MastCount> masts{};
    std::optional<BySector<HullSection>> sections;  // With side armour on.

    double fireLevel = 0;
    double fireT = 0;  // How long it has burnt.
    int fireHits = 0;
    bool exploded = false;
    double ovT = -1;   // The step in which she was last hit,
    float ovBase = 0;  // and her structure before it.
    std::optional<double> deathT;

    static constexpr double MorMax = 100;
    static constexpr double MorStart = 100;
    double mor = std::min(MorMax, MorStart);
    double morMax = MorMax;
    std::set<int> morShooters;  // Who has shaken her this turn.
    bool morDead = false;       // Her friends have felt her loss.
    bool panic = false;
    int panicEnd = -1;  // The last turn of it.
};

struct GunDeck {
    int GunsInArc(double relDeg, double arcShare = 1) const;
    // The widest half arc of her broadside guns.
    double BroadHalf() const;
    // Some battery is laid on that ship.
    bool AimsAt(int shipId) const;
    int IndexOf(const GunMount& mount) const { return static_cast<int>(&mount - mounts.data()); }

    const GunSpec* gun = nullptr;
    Gunnery::GunBall ball;
    double gunRangeM = 800;
    std::vector<GunMount> mounts;

    ByGunKind<Battery> batteries{};
    Battery wholeShip;  // All her guns as one. Its `closing` is on her main target.
    double rngRt = 0;   // The reload time of her last ranging shot.
    double smokeUntil = 0;

    double stam = 1;
    double fatigue = 0;
    int fireTurns = 0;
    bool firedThisTurn = false;
    bool atWillThisTurn = false;
};

struct ShipStatistics {
    int shots = 0;
    int volleysThisTurn = 0;
    int shotsThisTurn = 0;
    int aimSw = 0;  // Changes of target, and the time that they took.
    double aimDelaySum = 0;
    int swCount = 0;  // Attempts to change shot.

    // What her balls did.
    int hitHull = 0;
    int hitPierced = 0;
    int hitRig = 0;
    int hitOther = 0;
    int magBooms = 0;
    double dealt = 0;
    double crewDealt = 0;
    std::vector<double> zoneKillsTot;

    // What she suffered.
    int hitsTaken = 0;
    int hitsTakenFull = 0;  // From guns firing at will.
    int pierTaken = 0;
    int sectCrit = 0;    // Balls through an old hole,
    int sectDouble = 0;  // and beside one.
    int sectBreak = 0;
    int fireStarts = 0;
    int panicN = 0;
};

struct ShipPlan {
    int id = 0;
    int team = 0;
    std::string name{};
    const ShipSpec* spec = nullptr;
    std::shared_ptr<const ShipShape> shape{};  // Without one, every ball misses her.
    const GunSpec* gun = nullptr;
    Pose pose{};
};

struct BMShip : ShipSkills,
                SailingOrders,
                FiringOrders,
                ShipCondition,
                GunDeck,
                ShipStatistics,
                Footprint {
    // Whole, fully manned, with a gun in every port. `tuning` is that of the run that she will
    // join.
    static BMShip Make(BattleTime& tuning, const ShipPlan& plan);

    bool MastIsDown(int mast) const { return (geo.MastMask() >> (mast & 31) & 1) != 0; }

    int id = 0;
    int team = 0;  // 0 or 1
    std::string name;
    const ShipSpec* spec = nullptr;
    BattleTime* tuning = nullptr;
    ShipState st;
    GeoShip geo;
    MV2Ship v2;  // Her record in the manoeuvre model.
};

// The planking of her class, in centimetres.
BySector<float> PlankingOf(const ShipSpec& spec);
double PartThickCm(const BySector<float>& planking, std::string_view part);

}  // namespace Korvane::Battle
