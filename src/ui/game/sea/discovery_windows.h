// The window that tells of a discovery page by page, and the logbook of those that the officer of
// the watch has noted. Draw them for every event of the GUI pass.
#pragma once

#include "core/rect.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvane::DiscoveryUI {

struct Tale {
    std::string title;
    std::vector<std::string> pages;
    std::string accept;          // the button of the last page
    std::function<void()> done;  // not run for "Later"
};

void OpenModal(Tale told);
bool CardWindowOpen();
void CloseCardWindow();
void DrawCardWindow();

inline bool logOpen = false;
void DrawLogbook();

// Darkens the screen, and lays a glass card on it.
void Backdrop(const Rect& card);

}  // namespace Korvane::DiscoveryUI
