// Downloading every map tile at once, in the background, at the player's wish. The wish outlives
// the run, so an interrupted download goes on at the next start.
#pragma once

#include "core/hook.h"

#include <cstdint>
#include <string>

namespace Korvane::ContentStore {

// The full download is offered and run.
inline bool FullDownloadUi = true;

// Tiles that the full download fetches at once, and the bytes that it leaves free on the device.
inline int BulkParallel = 2;
inline std::int64_t SpareBytes = 50 << 20;

// No new tile is started while this answers true: a battle is on screen.
inline Hook<bool()> PausedNow;

bool FullWanted();
bool FullReady();  // the tile index has been read
bool FullComplete();
bool FullRunning();

// Why it stopped or did not start, for the player; else empty.
std::string FullError();

int FullTotalN();
int FullHaveN();
std::int64_t FullTotalBytes();
std::int64_t FullHaveBytes();

void FullStart();

// Tiles under way still arrive, and all are kept.
void FullStop();

// Stops, and deletes every tile.
void ClearAll();

}  // namespace Korvane::ContentStore
