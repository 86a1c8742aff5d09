// The window in which the game is pointed at another server. Each server keeps its own account.
#pragma once

#include "core/rect.h"

#include <string>
#include <string_view>

namespace Korvane::SignIn {

class HostWindow {
public:
    void Open(std::string_view host);
    bool IsOpen() const { return showHost; }
    void Draw(const std::string& host);
    // The same window in the older flat look, sized in the coarse unit. Nothing opens it.
    void DrawOld(const std::string& host);

private:
    // Each gives the row after its last.
    Rect DrawPresets(Rect row, const std::string& host);
    Rect DrawField(const Rect& row);
    Rect DrawPresetsOld(Rect row, const std::string& host);
    Rect DrawFieldOld(const Rect& row);
    void Choose(std::string_view host);

    bool showHost = false;
    std::string hostEdit;
};

}  // namespace Korvane::SignIn
