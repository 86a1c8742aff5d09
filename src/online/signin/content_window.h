// The window about downloaded content, in which the detailed map is fetched whole or deleted.
#pragma once

#include "core/rect.h"

namespace Korvane::SignIn {

// The height of the flat windows' answer buttons: 100 u, or 70 of the display's points if that is
// more. Without a known density a point counts as the smaller side of the screen over 400 pixels.
float QuitBtnH(float u);

class ContentWindow {
public:
    void Open();
    void Close() { showContent = false; }
    bool IsOpen() const { return showContent; }
    void Draw();
    // The same window in the older flat look, sized in the coarse unit. Nothing opens it.
    void DrawOld();

private:
    void DrawBody(const Rect& view);
    void DrawClearAsk();
    void DrawBodyOld(const Rect& view);
    void DrawClearAskOld();

    bool showContent = false;
    bool clearAsk = false;  // the question whether to delete stands in place of the body
    float ctScroll = 0;
    float ctH = 0;  // the body's height when it was last drawn
};

}  // namespace Korvane::SignIn
