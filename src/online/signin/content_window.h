// The window about downloaded content, in which the detailed map is fetched whole or deleted.
#pragma once

#include "core/rect.h"

namespace Korvane::SignIn {

class ContentWindow {
public:
    void Open();
    void Close() { showContent = false; }
    bool IsOpen() const { return showContent; }
    void Draw();

private:
    void DrawBody(const Rect& view);
    void DrawClearAsk();

    bool showContent = false;
    bool clearAsk = false;  // the question whether to delete stands in place of the body
    float ctScroll = 0;
    float ctH = 0;  // the body's height when it was last drawn
};

}  // namespace Korvane::SignIn
