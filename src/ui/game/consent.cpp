/*
 * Draws the consent screen: a title, the warning, two links to web pages, two tick rows, and a
 * button that stays disabled until both are ticked. The ticks live in file variables because the
 * screen is drawn anew in each frame. DrawConsent chooses the wording, the scale and a layout of
 * one or two columns; DrawControls then places the links, ticks and button, which calls
 * GiveConsent.
 */
#include "ui/game/consent.h"

#include "engine/platform/device.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "online/site.h"
#include "ui/game/layout.h"
#include "ui/game/modal.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"

namespace Korvane::GameUI {
namespace {

struct Wording {
    std::string_view title;
    std::string_view body;
    std::string_view terms;
    std::string_view privacy;
    std::string_view acceptTerms;
    std::string_view acceptAlpha;
    std::string_view proceed;
};

// The strings are matched to Wording's fields by order alone, so a new field needs its text at the
// same place in both languages.
constexpr Wording English{
    "Before you start",
    "This is a closed alpha. The server is updated all the time: the world, progress, gold and "
    "accounts may be reset at any moment. Server uptime is not guaranteed. We guarantee nothing "
    "and are not liable for anything. Found a bug? Tap \"Bug\" in the game: a letter to support "
    "will open.",
    "Terms",
    "Privacy",
    "I accept the Terms of Service and the Privacy Policy",
    "I understand: this is an alpha test, data is reset, no guarantees",
    "Continue"};

constexpr Wording Russian{
    "Перед началом",
    "Это закрытая альфа-версия. Сервер постоянно обновляется: мир, прогресс, золото и аккаунты "
    "могут сбрасываться в любой момент. Время работы сервера не гарантируется. Мы ничего не "
    "гарантируем и ни за что не отвечаем. Нашли ошибку — нажмите «Bug» на экране игры: откроется "
    "письмо в поддержку.",
    "Соглашение",
    "Политика",
    "Я принимаю Пользовательское соглашение и Политику конфиденциальности",
    "Я понимаю: это альфа-тест, данные сбрасываются, гарантий нет",
    "Продолжить"};

bool cbTerms = false;
bool cbAlpha = false;

// The language of the web pages.
std::string_view Lang() {
    // A Polish device gets Polish web pages but the English wording on this screen, since
    // DrawConsent looks only for "ru".
    const std::string language = Device::Language();
    if (language == "ru" || language == "uk" || language == "be") return "ru";
    return language == "pl" ? "pl" : "en";
}

void LinkButton(const Rect& area, std::string_view caption, std::string_view page, float k) {
    if (Btn(area, caption, true, {}, Units(3.6f * k))) {
        // The page text ends in its lang parameter, so the language code is simply added to it.
        Links::Open(Site::Page(page) + std::string(Lang()));
    }
}

void CheckRow(const Rect& row, std::string_view label, bool& ticked, float k) {
    // The whole row takes the tap, not just the box, and the tick changes before the drawing, so
    // it shows in the same frame.
    if (HitRect(row)) ticked = !ticked;
    Fill(row, {0.1f, 0.14f, 0.22f, 0.97f});
    Frame(row, Colors::White.WithAlpha(0.25f), Max(0.8f * U(), 1));

    const Rect box{row.x + 2 * k, row.Center().y - 4 * k, 8 * k, 8 * k};
    Fill(box, {0.02f, 0.04f, 0.08f});
    Frame(box, Colors::White, Max(U(), 1.5f));
    if (ticked) Fill(box.Inset(1.5f * k), {0.4f, 0.95f, 0.5f});
    Text(Rect::FromEdges(box.Right(), row.y, row.Right(), row.Bottom()).Inset(2 * k, 0), label,
         Units(3.1f * k), Colors::White, Anchor::MiddleLeft);
}

void DrawControls(Vec2 corner, float width, const Wording& words, float k) {
    const Rect link{corner.x, corner.y, width / 2 - k, 9 * k};
    LinkButton(link, words.terms, "/terms?lang=", k);
    LinkButton(link.Moved(width / 2 + k, 0), words.privacy, "/privacy?lang=", k);

    // Counted from the top of the links, the rows start at 11 and 27, and the button runs from 43
    // to 54. The heights fitted in DrawConsent depend on these numbers.
    const Rect row{corner.x, link.Bottom() + 2 * k, width, 14 * k};
    CheckRow(row, words.acceptTerms, cbTerms, k);
    CheckRow(row.Moved(0, 16 * k), words.acceptAlpha, cbAlpha, k);
    if (Btn({row.x, row.y + 32 * k, width, 11 * k}, words.proceed, cbTerms && cbAlpha, ConfirmGreen,
            Units(4.4f * k))) {
        GiveConsent(true);
    }
}

}  // namespace

void DrawConsent() {
    const Wording& words = Lang() == "ru" ? Russian : English;
    const Rect screen = Screen::Bounds();
    const Rect safe = SafeBounds();
    const bool wide = screen.width > 1.2f * screen.height;
    // In one column the controls run from 49 to 103, so 105 leaves a margin of 2. Beside the text
    // they run from 4 to 58, out of 60.
    const float k = FittedK(safe.height, wide ? 60 : 105);
    const float content = Min(screen.width - 4 * k, (wide ? 98 : 60) * k);
    // Each of two columns gives up k, which makes the gap between them: a content of 98 k is 48 +
    // 2 + 48.
    const float column = wide ? content / 2 - k : content;
    const Rect title{(screen.width - content) / 2, safe.y + 2 * k, column, 8 * k};
    const Rect body{title.x, title.y + 9 * k, column, wide ? safe.height - 13 * k : 36 * k};

    Fill(screen, ScreenNavy);
    Text(title, words.title, Units(5.5f * k), pGold, Anchor::MiddleCenter, true);
    Text(body, words.body, Units(3.2f * k), {0.9f, 0.93f, 1}, Anchor::UpperLeft);
    DrawControls(
        wide ? Vec2(title.Right() + 2 * k, title.y + 2 * k) : Vec2(title.x, body.Bottom() + 2 * k),
        column, words, k);
}

}  // namespace Korvane::GameUI
