/*
 * Keeps questions and notices in two bounded queues and shows the front of each. The tap functions
 * and the draw functions take their rectangles from the same layout code, AskRect and PopupRect,
 * so a button is hit exactly where it is drawn. Taps are handled in a separate step before
 * drawing; an answered question leaves its queue there, and the next one is already in front when
 * DrawAsk runs.
 */
#include "ui/game/dialogs.h"

#include "engine/platform/screen.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"
#include "ui/kit/hud_style.h"

#include <algorithm>
#include <deque>

namespace Korvane::GameUI {
namespace {

constexpr size_t MostQuestions = 4;
constexpr size_t MostPopups = 8;
constexpr Color YesGreen{0.2f, 0.45f, 0.3f, 0.98f};
constexpr Color NoRed{0.55f, 0.22f, 0.18f, 0.98f};

// Filled by position in TryAskYesNo and TryAskChoice, so the order of the fields matters; `tall`
// comes last and may be left out.
struct YesNo {
    std::string title;
    std::string body;
    Answer yes;
    Answer no;
    std::string yesT;  // the captions; empty for "Yes" and "No"
    std::string noT;
    bool tall = false;
};

struct Notice {
    std::string title;
    std::string body;
};

std::deque<YesNo> asks;
std::deque<Notice> popups;

bool Enqueue(YesNo question) {
    // When full, the newcomer is refused and those waiting stay: the fourth question gets in, the
    // fifth doesn't.
    if (asks.size() >= MostQuestions) return false;
    asks.push_back(std::move(question));
    return true;
}

// A question's layout unit, kept large enough for a finger on a small, dense screen.
float AskK(bool tall) {
    const Vec2 screen = Screen::Bounds().Size();
    float k = FrameK();
    if (AskMinDp > 0) {
        // Pixels per density-independent pixel. Where the screen reports no DPI, it is guessed
        // from the shorter side, 400 to one, and never below 1.
        const float density =
            Screen::Dpi() > 0 ? Screen::Dpi() / 160 : Max(Min(screen.x, screen.y) / 400, 1);
        // The least unit is itself capped by the screen. At 480 DPI the density is 3 and 70 asks
        // for 21 pixels: 2400x1080 allows that, making the buttons 210 pixels high, but 1080x2400
        // stops at 1080 / 76, about 14.
        k = Max(k, std::min({density * AskMinDp / 10, screen.y / 42, screen.x / 76}));
    }
    // A tall box is 76 by 54 units, so its unit is held down until about that much fits the
    // screen, even below the least unit.
    return tall ? std::min({k, screen.y / 58, screen.x / 80}) : k;
}

struct AskLayout {
    float k;
    Rect box;
    Rect yes;
    Rect no;
};

AskLayout AskRect(bool tall) {
    const Rect screen = Screen::Bounds();
    const float k = AskK(tall);
    // An enlarged unit needs more height than 0.6 of the screen would give, so the higher limit
    // also applies whenever a least unit is set.
    const float highest = (tall || AskMinDp > 0 ? 0.92f : 0.6f) * screen.height;
    const Rect box =
        Rect::Centered(screen.Center(), Min(0.92f * screen.width, (tall ? 76 : 70) * k),
                       Min(highest, (tall ? 54 : 38) * k));
    // The 7k are the side margins, 2.5k each, and the 2k between the buttons. A box of 70k gets
    // two buttons of 31.5k.
    const Rect yes{box.x + 2.5f * k, box.Bottom() - 12.5f * k, (box.width - 7 * k) / 2, 10 * k};
    return {k, box, yes, yes.Moved(yes.width + 2 * k, 0)};
}

struct PopupLayout {
    float k;
    Rect box;
    Rect ok;
};

PopupLayout PopupRect() {
    const Rect screen = Screen::Bounds();
    const float k = FrameK();
    const Rect box = Rect::Centered(screen.Center(), Min(0.92f * screen.width, 90 * k),
                                    Min(0.8f * screen.height, 56 * k));
    return {k, box, {box.x + 0.2f * box.width, box.Bottom() - 14 * k, 0.6f * box.width, 11 * k}};
}

void DrawBox(const Rect& box, float k) {
    // The whole screen is dimmed first, in either style, so the box stands out from what lies
    // behind.
    Fill(Screen::Bounds(), {0, 0, 0, 0.62f});
    if (StyledHud) {
        HudStyle::Dialog(box);
        return;
    }
    Fill(box, {0.07f, 0.11f, 0.19f, 0.99f});
    Frame(box, {1, 0.82f, 0.4f, 0.95f}, Max(0.5f * k, 2));
}

void DrawButton(const Rect& area, std::string_view caption, const Color& color, float px) {
    if (StyledHud) {
        BtnPlate(area, color);
    } else {
        Fill(area, color);
        Frame(area, Colors::White.WithAlpha(0.6f), 2);
    }
    Text(area.Inset(0.05f * area.width, 0), caption, Units(px), Colors::White, Anchor::MiddleCenter,
         true);
}

}  // namespace

bool TryAskYesNo(std::string title, std::string body, Answer yes, Answer no) {
    return Enqueue({std::move(title), std::move(body), std::move(yes), std::move(no), "", ""});
}

void AskYesNo(std::string title, std::string body, Answer yes, Answer no) {
    TryAskYesNo(std::move(title), std::move(body), std::move(yes), std::move(no));
}

bool TryAskChoice(std::string title, std::string body, std::string yesText, std::string noText,
                  Answer yes, Answer no) {
    return Enqueue({std::move(title), std::move(body), std::move(yes), std::move(no),
                    std::move(yesText), std::move(noText), true});
}

void AskChoice(std::string title, std::string body, std::string yesText, std::string noText,
               Answer yes, Answer no) {
    TryAskChoice(std::move(title), std::move(body), std::move(yesText), std::move(noText),
                 std::move(yes), std::move(no));
}

void Popup(std::string_view title, std::string_view body) {
    if (popups.size() < MostPopups) popups.push_back({std::string(title), std::string(body)});
}

void DropPopup(std::string_view title) {
    // Matches the whole title, from the front, so it may take away the notice now on show.
    const auto found = std::ranges::find(popups, title, &Notice::title);
    if (found != popups.end()) popups.erase(found);
}

bool Asking() {
    return !asks.empty();
}

std::optional<Rect> AskBox() {
    if (asks.empty()) return std::nullopt;
    return AskRect(asks.front().tall).box;
}

bool PopupShown() {
    return !popups.empty();
}

void ClearDialogs() {
    asks.clear();
    popups.clear();
}

void AskTap() {
    if (asks.empty()) return;
    const AskLayout layout = AskRect(asks.front().tall);
    // Both buttons are tested before SwallowTap; a tap that misses them is swallowed as well, and
    // the question stays.
    const bool yes = TapIn(layout.yes);
    const bool answered = yes || TapIn(layout.no);
    SwallowTap();
    if (!answered) return;

    // Moved out before pop_front destroys the question, and run after it. The answer can then ask
    // another question even if the queue was full, and the pop can't remove the new one.
    const Answer answer = std::move(yes ? asks.front().yes : asks.front().no);
    asks.pop_front();
    if (answer) answer();
}

void PopupTap() {
    if (popups.empty()) return;
    // Tested before the tap is swallowed; a tap beside the OK is used up without closing the
    // notice.
    if (TapIn(PopupRect().ok)) popups.pop_front();
    SwallowTap();
}

void DrawAsk() {
    if (asks.empty()) return;
    const YesNo& question = asks.front();
    const auto [k, box, yes, no] = AskRect(question.tall);
    DrawBox(box, k);
    Text({box.x + 2 * k, box.y + 1.5f * k, box.width - 4 * k, 7 * k}, question.title,
         Units(4.4f * k), pGold, Anchor::MiddleCenter, true);
    // The text ends 14k above the box's bottom, 1.5k clear of the buttons, which start at 12.5k. A
    // 38k box leaves it 15k.
    Text({box.x + 2.5f * k, box.y + 9 * k, box.width - 5 * k, box.height - 23 * k}, question.body,
         Units(3.4f * k), Colors::White, Anchor::UpperCenter);
    DrawButton(yes, question.yesT.empty() ? "Yes" : question.yesT, YesGreen, 4.4f * k);
    DrawButton(no, question.noT.empty() ? "No" : question.noT, NoRed, 4.4f * k);
}

// A notice waits, hidden, under a question: its text and OK would read through the question's box.
void DrawPopup() {
    if (popups.empty() || Asking()) return;
    const auto [k, box, ok] = PopupRect();
    DrawBox(box, k);
    Text({box.x + 2 * k, box.y + 2 * k, box.width - 4 * k, 9 * k}, popups.front().title,
         Units(5 * k), pGold, Anchor::MiddleCenter, true);
    // Ends 16k above the bottom, 2k over the OK button.
    Text({box.x + 3 * k, box.y + 12 * k, box.width - 6 * k, box.height - 28 * k},
         popups.front().body, Units(3.8f * k), Colors::White, Anchor::UpperCenter);
    DrawButton(ok, "OK", YesGreen, 5 * k);
}

}  // namespace Korvane::GameUI
