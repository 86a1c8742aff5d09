// A notice board inside a window: the jobs that the player holds from it, and then its offers.
#pragma once

#include "core/rect.h"
#include "model/quest_records.h"

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

void DrawBoardList(Rect area, QBoard board, const PortData& port);

// What a job asks and pays. For one that is no longer an `offer`, also how far it has come.
std::string JobInfo(const QJob& job, bool offer);

}  // namespace Korvane::GameUI
