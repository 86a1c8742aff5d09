#include "ui/game/replay_hooks.h"

#include "simulation/core/world_sim.h"
#include "ui/game/chat_window.h"
#include "ui/game/pointer.h"

namespace Korvane::GameUI {
namespace {

// As recordings number them.
enum TapKind { FilterTap = 11, ChatTap = 12, MinimapTap = 14 };

}  // namespace

std::optional<Panel> LpPanelFor(int kind) {
    switch (kind) {
        case FilterTap: return Panel::Filter;
        case ChatTap: return Panel::Chat;
        case MinimapTap: return Panel::World;
        default: return std::nullopt;
    }
}

void LpOpenPanel(Panel wanted) {
    if (Docked() || wanted == panel) return;
    if (wanted == Panel::World) RoleTapped(Role::Minimap);
    if (wanted == Panel::Chat && ChatButtonShown()) OpenChat();
    if (wanted == Panel::Filter) panel = Panel::Filter;
}

void LpClosePanel() {
    ChatClose();
    panel = Panel::None;
}

std::string LpInfoPort() {
    return info ? info->id : "";
}

void SetLpInfoPort(std::string_view id) {
    info = HasWorld() ? Port(Sim(), id) : nullptr;
}

}  // namespace Korvane::GameUI
