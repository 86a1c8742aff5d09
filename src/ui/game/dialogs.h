// Questions with two answers, and popups with an "OK". Each kind waits in a short queue and shows
// one at a time, over everything else, swallowing every tap. Toasts are in toast.h.
#pragma once

#include "core/rect.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane::GameUI {

// May be empty. It runs mid-draw, once its question has left the queue, and may ask another.
using Answer = std::function<void()>;

// Ten times the least layout unit of a question, in density-independent pixels; 0 for no least.
inline float AskMinDp = 70;

// False, and nothing is asked, while four questions wait.
bool TryAskYesNo(std::string title, std::string body, Answer yes, Answer no = {});
// In a taller box, with captions of its own.
bool TryAskChoice(std::string title, std::string body, std::string yesText, std::string noText,
                  Answer yes, Answer no = {});

// These two drop the question in that case.
void AskYesNo(std::string title, std::string body, Answer yes, Answer no = {});
void AskChoice(std::string title, std::string body, std::string yesText, std::string noText,
               Answer yes, Answer no = {});

// Dropped while eight wait.
void Popup(std::string_view title, std::string_view body);
// Withdraws the first that waits under this title.
void DropPopup(std::string_view title);

bool Asking();
// Where the question that shows stands; none while nothing is asked.
std::optional<Rect> AskBox();
bool PopupShown();
// Forgets both queues; no answer runs.
void ClearDialogs();

// For the screen's pass: the taps come before anything is drawn.
void AskTap();
void PopupTap();
void DrawAsk();
void DrawPopup();

}  // namespace Korvane::GameUI
