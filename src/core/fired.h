// What the game set going while it ran: each named sound, effect and overlay, counted as it starts.
//
// A name that exists and never once starts over a whole played suite is a branch that play does
// not reach, though something may call it: a sound built and never played, a field written for
// every captain but the player. The driver of the played scripts writes the counts at its end, and
// scripts/find-unfired gathers them.
#pragma once

#include "core/development_build.h"

#include <string>
#include <string_view>

namespace Korvane::Fired {

enum class Kind { Sound, Effect, Overlay };

// Development builds count; a tool may switch it on in any build. Set it before the game starts.
inline bool Counting = DevelopmentBuild;

// A thing that exists and may start: listed at a count of zero until it does. Any thread.
void Known(Kind kind, std::string_view name);
// It starts. Any thread.
void Started(Kind kind, std::string_view name);
// An effect or an overlay drawn on frame `frame`: it starts when it was not drawn on the frame
// before. Main thread.
void Shown(Kind kind, std::string_view name, int frame);

int Count(Kind kind, std::string_view name);
// One line for each name, known or started, sorted: "sound flap 3".
std::string Report();
void Forget();

}  // namespace Korvane::Fired
