// The keys of the game screen. The helm's and the camera's belong to the map.
#pragma once

#include "core/development_build.h"
#include "core/hook.h"

#include <array>
#include <string_view>

namespace Korvane::GameUI {

// Looks of a port that the key T steps through.
struct ArtSample {
    std::string_view culture;
    std::string_view settlement;
};

inline constexpr std::array<ArtSample, 10> ArtSamples{{{"ottoman", "capital"},
                                                       {"arab", "city"},
                                                       {"indian", "city"},
                                                       {"southeast_asian", "village"},
                                                       {"japanese", "capital"},
                                                       {"dutch", "city"},
                                                       {"english", "village"},
                                                       {"italian", "capital"},
                                                       {"spanish", "village"},
                                                       {"portuguese", "city"}}};

inline int artPreview = 0;  // 0 for the port's own look, else a sample counted from 1

// The developer's keys: cheats, and the checks of the simulation. On in development builds, and
// wherever the game is run as a developer's harness.
inline bool DevelopmentKeys = DevelopmentBuild;
// F9 and F10: the simulation's self-test, and a year's economy batch. The developer's tools
// connect them.
inline Hook<void()> RunSelfTest;
inline Hook<void()> RunEconomyBatch;
// F8: replays the recorded clip as a let's-play video, or stops the replay.
inline Hook<void()> RunLetsPlay;

// Once a frame. No key acts while the player is typing.
void ReadShortcuts();

}  // namespace Korvane::GameUI
