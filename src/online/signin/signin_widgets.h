// The few widgets of the sign-in screen and its windows. Sizes are pixels.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/render/fwd.h"

#include <string_view>

namespace Korvane::SignIn {

inline constexpr Color ButtonGreen{0.2f, 0.55f, 0.3f};

// The coarse unit of the flat windows: 1 up to a height of 720 pixels.
float U();

// Darkens all that has been drawn.
void Dim(float alpha);
// The card of a window that takes the screen's height.
Rect TallCard();

// A bold, centred line that shrinks to fit; and the same with a shadow.
void FL(const Rect& area, std::string_view text, float px, const Color& color = Colors::White);
void Txt3(const Rect& area, std::string_view text, float px, const Color& color);

void Panel3(const Rect& area);

// A round glass button, with its caption below it.
bool Ico3(const Rect& area, const TexturePtr& icon, std::string_view caption, bool enabled,
          const Color& tint);

enum class Answer { None, Yes, No };

// A question with a tick and a cross, for which Enter and Escape also serve. `sub` says why the
// tick is off.
float Card3Height(std::string_view sub);
Answer Card3(const Rect& area, std::string_view title, std::string_view sub, bool yesOn);

// A flat button.
bool Btn(const Rect& area, std::string_view caption, float px, const Color& color,
         bool enabled = true);

}  // namespace Korvane::SignIn
