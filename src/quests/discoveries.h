// Making discoveries: what the lookout spots, going ashore, asking in port, and the cards that come
// of it. The windows call the operations as the actions DiscLook, DiscLand and QuestStep.
#pragma once

#include "model/fwd.h"
#include "model/quest_records.h"
#include "model/refusal.h"

#include <string>
#include <string_view>

namespace Korvane {

class WorldSim;
struct Seat;

namespace Discovery {

struct Point;

// Null when he has no card of that id.
DiscCard* CardOf(Captain& captain, std::string_view id);
const DiscCard* CardOf(const Captain& captain, std::string_view id);
// Null when he has the card already. Leaves his jobs as they are.
const DiscCard* AddCard(const WorldSim& sim, Captain& captain, const Point& point, bool fromLog);

// The first job whose step in hand is a landing within reach; null when there is none.
QJobPtr LandStep(const Captain& captain);
// The first explorers' job whose step in hand is in the port he lies in.
QJobPtr PortStep(const Captain& captain);
// Where the step after the one in hand leads; empty when there is none.
std::string Next(const WorldSim& sim, const QJob& job);

// Takes the card of the point that is in sight.
[[nodiscard]] Refusal Inspect(WorldSim& sim, Seat& seat, std::string_view pointId);
// Goes ashore for the job that leads to the point.
[[nodiscard]] Refusal Trek(WorldSim& sim, Seat& seat, std::string_view pointId);
// Passes the job's step in hand, if he is where it lies.
[[nodiscard]] Refusal Step(WorldSim& sim, Seat& seat, std::string_view jobId);

// Gives the point's card, and passes the steps at sea or ashore that lead to it.
const DiscCard* Discover(const WorldSim& sim, Captain& captain, const Point& point, bool fromLog);

// What the lookout sees of a job's "look" step: the discovery, or for a survey just the place.
Point PointOfLookStep(const QJob& job);

}  // namespace Discovery
}  // namespace Korvane
