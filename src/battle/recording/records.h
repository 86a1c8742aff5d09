// The records of a battle recording. Times are seconds on the battle's clock, places are in the
// battle frame, and a ship's sides are numbered port, starboard, bow, stern.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Korvane::Battle::Director {

constexpr int SideCount = 4;

struct RecMount {
    double x = 0;
    double y = 0;
    double z = 0;
    double deg = 0;  // Clockwise from the bow.
    double arc = 0;  // Half of its field of fire.
    std::string kind;
};

struct RecShip {
    int id = 0;
    int team = 0;
    std::string name;
    std::string type;
    std::string gun;
    double hullMax = 1;
    double crewMax = 1;
    double rigMax = 1;
    bool lateen = false;
    bool oared = false;
    int fleet = 0;  // Within her side.
    std::vector<RecMount> mounts;

    // Hull, trim and sail paint, pennant, flag, figurehead and perhaps a skin; or nothing.
    std::vector<std::string> deco;
    bool pirate = false;
    std::array<double, SideCount> armMax{};
};

// The default, all zero, stands for a missing pose.
struct RecPose {
    double x = 0;
    double y = 0;
    double hdg = 0;
    double speed = 0;
    double sail = 0;
    double hull = 0;
    double crew = 0;
    double rig = 0;
    double sPort = 0;  // The armour left on each side, known only with `sides`.
    double sStb = 0;
    double sBow = 0;
    double sStern = 0;
    bool sides = false;
    int mastMask = 0;  // Bit m: mast m is down.
    bool exploded = false;

    double Side(int side) const {
        return side == 0 ? sPort : side == 1 ? sStb : side == 2 ? sBow : sStern;
    }
};

struct RecBall {
    int index = 0;
    std::vector<double> raw;  // Its whole entry, with 0 for what is no number.
    std::string part;         // "miss" when it struck nothing.

    // A miss whose flight can be rebuilt from its velocity and drag.
    bool HasWorldVel() const;
};

struct RecVolley {
    int ammo = 0;  // Round, chain, grape.
    double flightS = 0;
    double t = 0;
    int shooter = 0;
    int target = 0;
    int balls = 0;
    int hits = 0;
    int pierced = 0;
    int ricochets = 0;
    double mx = 0;  // The muzzle.
    double my = 0;
    double mz = 0;
    std::vector<RecBall> perBall;
    std::vector<int> guns;       // For each ball, its mount among the shooter's.
    std::map<int, int> pathLen;  // For a ball, how many points of its path it passed in flight.
};

// -1 is "not known" or "none".
struct RecFleetInfo {
    int team = 0;
    int fleet = 0;
    int role = -1;  // Line, escort, raider, convoy.
    int flag = -1;  // The flagship's id.
    int rng = -1;   // Range, standing order and one-off manoeuvre.
    int tac = -1;
    int man = -1;
    int ex = 0;       // Execution.
    int ma = 0;       // 1 while a manoeuvre runs,
    int mp = 0;       // and its progress in percent.
    int dvForm = -1;  // The doctrine.
    int dvFire = -1;
    int dvStance = -1;
    int goArrived = 0;
    double rev = 0;  // Seconds until the other side can see these orders.
    double goX = 0;
    double goY = 0;
    double goHdg = -1;
    bool goOn = false;
};

struct RecFleetSet {
    double t0 = 0;
    std::vector<RecFleetInfo> list;
};

struct RecOrder {
    int shipId = 0;
    std::string order;
    int targetId = 0;
    int sailSet = 0;
};

struct RecTurn {
    int turn = 0;
    double time = 0;
    std::vector<RecOrder> orders;
};

}  // namespace Korvane::Battle::Director
