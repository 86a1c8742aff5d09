// Optional strategies by which a free trader leaves a port that disappoints him.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;
struct PortData;

// With nothing worth carrying, he sails in ballast to the nearest port instead of waiting.
inline bool BallastMove = false;
inline constexpr float BallastDays = 5;  // sea days

// On arrival he compares the cargo's value with what he expected, and may try a port near by.
inline bool SellCheck = false;
inline constexpr float SellTol = 0.2f;  // the fall in value that he puts up with
inline constexpr int SellRerouteMax = 2;
inline constexpr float SellNearDays = 5;    // sea days
inline constexpr float SellMinGain = 1.1f;  // how much better the other port must be

// The nearest port but the one that his last move in ballast started from; null when none is near.
const PortData* BallastPort(WorldSim& sim, const Captain& trader, const PortData& here);

// The best port for cargo that this one would not take; null when none pays for the trip.
const PortData* SellReroute(WorldSim& sim, const Captain& trader, const PortData& here);

// Makes the sale check, and returns whether he keeps his cargo for another port.
bool PutsOffSale(WorldSim& sim, const Captain& trader, const PortData& here);

// The port for which he has kept his cargo; null when there is none. He asks only once.
const PortData* TakePendingSale(WorldSim& sim, const Captain& trader, const PortData& here);

// Notes what the cargo should fetch in `port`, for the sale check there.
void ExpectSale(WorldSim& sim, const Captain& trader, const PortData& port);

}  // namespace Korvane
