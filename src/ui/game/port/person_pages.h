// The tavern's pages on someone who can be hired: his sixteen skills, and his price.
#pragma once

#include "ui/game/window.h"

namespace Korvane {
struct Person;
struct PortData;
}  // namespace Korvane

namespace Korvane::GameUI {

// " · GIFTED", or nothing.
std::string_view GiftedTag(const Person& person);

// Both call `close` when the player hires, or goes back.
void DrawCandidateWindow(const PortData& port, int specialty, const Back& close);
void DrawPersonDetail(const Person& recruit, const Back& close);

}  // namespace Korvane::GameUI
