// A caravan is never changed at sea. Orders wait in its queue, it is called home, and there they
// are all carried out at once.
#pragma once

#include "model/fwd.h"

namespace Korvane {

class WorldSim;

// A caravan with work waiting is called home.
inline bool CarPendRecall = true;

bool CarAtHome(const WorldSim& sim, const Captain& caravan);
// Whether any change is waiting, and whether any could be made now.
bool CarPendAny(const Captain& caravan);
bool CarPendReady(const WorldSim& sim, const Captain& caravan);

// After an order has been queued: refits the caravan if it is at home, or else calls it home.
void CarKick(WorldSim& sim, Captain& caravan);
// The same, but it comes home whatever it is doing.
void OrderReturn(WorldSim& sim, Captain& caravan);
// In port: refits the caravan if this is its home and it has reason to.
void CarSettleAtHome(WorldSim& sim, Captain& caravan);

// The refit, or the disbanding. An order that can no longer be met is dropped with a note.
void ApplyCaravanChanges(WorldSim& sim, Captain& caravan);

}  // namespace Korvane
