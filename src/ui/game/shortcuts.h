// The keys of the game screen. The helm's and the camera's belong to the map.
#pragma once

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

// Once a frame. No key acts while the player is typing.
void ReadShortcuts();

}  // namespace Korvane::GameUI
