// Forward declarations of the world's records, and the pointers by which they are shared.
#pragma once

#include <memory>

namespace Korvane {

class GameClock;
struct Captain;
struct GoodDef;
struct Loadout;
struct Person;
struct PortData;
struct QJob;
struct Ship;
struct ShipClass;
struct ShipDesign;
struct ShipSpec;

using CaptainPtr = std::shared_ptr<Captain>;
using LoadoutPtr = std::shared_ptr<Loadout>;
using PersonPtr = std::shared_ptr<Person>;
using QJobPtr = std::shared_ptr<QJob>;
using ShipPtr = std::shared_ptr<Ship>;

}  // namespace Korvane
