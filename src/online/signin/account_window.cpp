/*
 * Draws the account window afresh each frame and acts at once on the button pressed in it. A
 * signed-in player can get a code for another device, a signed-out one can enter such a code, and
 * the provider buttons serve both. The exchange itself is left to DeviceLink, whose status and
 * message are shown here. Open begins the linking and Back ends it.
 */
#include "online/signin/account_window.h"

#include "core/text.h"
#include "engine/gui/widgets.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "online/remote_world.h"
#include "online/signin/signin_widgets.h"
#include "stage/start_views.h"
#include "ui/kit/metrics.h"

namespace Korvane::SignIn {
namespace {

// In units.
constexpr float Margin = 30;
constexpr float LabelSize = 22;
constexpr float CaptionSize = 26;

// Small enough for the window's fullest content to fit the screen's height.
float Unit() {
    // In landscape a height of 720 pixels allows a unit of at most 1.2; upright, 1920 pixels allow
    // 2.
    return Min(U(), Screen::Height() / (Landscape() ? 600.0f : 960.0f));
}

Rect Below(const Rect& row) {
    return row.Moved(0, row.height + 16 * Unit());
}

bool Button(const Rect& row, std::string_view caption, const Color& color, bool enabled = true) {
    return Btn(row, caption, CaptionSize * Unit(), color, enabled);
}

// Capitals and digits only: a code goes into a line of the protocol.
std::string CleanCode(std::string_view typed) {
    // Raised to capitals before the filter, which would otherwise erase small letters: "a-1b"
    // becomes "A1B".
    std::string code = ToUpper(typed);
    std::erase_if(code,
                  [](char letter) { return !IsDigit(letter) && (letter < 'A' || letter > 'Z'); });
    return code;
}

}  // namespace

// `linking` is declared before `link`, so it is built from the parameter and not from the member,
// which is not bound yet. The handler holds `this`, so the window must stay where it was built.
AccountWindow::AccountWindow(RemoteWorld& remote) : linking(remote), link(remote) {
    linking.tookOver.Connect([this] { showLink = false; });
}

void AccountWindow::Open() {
    showLink = true;
    linkInput.clear();
    linking.Begin();
    // A phone's keyboard would hide the other ways to sign in.
    if (!link.session.authed && !Device::IsMobile()) Gui::Focus(linkInput);
}

void AccountWindow::Draw() {
    const float u = Unit();
    const Rect page = Screen::Bounds().Inset(Margin * u, 0);
    const auto line = [&](float y, float height) { return Rect{page.x, y, page.width, height}; };
    Dim(LoginScene3D::On() ? 0.62f : 1);
    FL(line(20 * u, 70 * u), "Account / Link Device", 34 * u);
    FL(line(90 * u, 36 * u), linking.Status(), LabelSize * u);
    if (!Landscape())
        FL(line(126 * u, 36 * u), "The main view is made for landscape", LabelSize * u);

    // Landscape sets the code and the providers side by side in two half-width columns. Upright
    // they share one column, and the providers start at the row that the code part returns.
    const Rect first = Landscape() ? Rect{page.x, 140 * u, (page.width - Margin * u) / 2, 76 * u}
                                   : line(170 * u, 90 * u);
    const Rect next = link.session.authed ? DrawOwnCode(first) : DrawCodeEntry(first);
    DrawProviders(Landscape() ? first.Moved(first.width + Margin * u, 0) : next.Moved(0, 10 * u));

    const Rect back = line(page.height - first.height - 20 * u, first.height);
    FL(line(back.y - first.height - 20 * u, 36 * u), linking.Message(), LabelSize * u,
       {1, 0.85f, 0.55f});
    if (Button(back, "Back", {0.45f, 0.25f, 0.25f})) {
        showLink = false;
        linking.End();
    }
}

// `row` is a copy. A code on show pushes it down by 126 units, and with it the button and the
// returned row.
Rect AccountWindow::DrawOwnCode(Rect row) {
    const float u = Unit();
    if (!linking.Code().empty()) {
        FL({row.x, row.y, row.width, 90 * u}, linking.Code(), 60 * u);
        FL({row.x, row.y + 88 * u, row.width, 30 * u},
           "Enter it on the other device within 10 minutes", 20 * u);
        row.y += 126 * u;
    }
    if (Button(row, "Get 6-Digit Link Code", ButtonGreen)) linking.AskForCode();
    return Below(row);
}

Rect AccountWindow::DrawCodeEntry(const Rect& row) {
    const TextStyle style{.size = RoundToInt(40 * Unit()), .anchor = Anchor::MiddleCenter};
    const bool entered = Gui::TextField(row, linkInput, DeviceLink::CodeLength, style);
    // Done before the length is judged, so that spaces and dashes do not count towards a complete
    // code.
    linkInput = CleanCode(linkInput);
    const bool complete = Count(linkInput) == DeviceLink::CodeLength;
    // Button comes first in the condition so that it is drawn on every frame. The Enter key does
    // the same as the button, and likewise needs a complete code.
    if (Button(Below(row), "Enter Link Code", ButtonGreen, complete) || (entered && complete)) {
        linking.UseCode(linkInput);
    }
    return Below(Below(row));
}

void AccountWindow::DrawProviders(const Rect& row) {
    const std::string with = link.session.authed ? "Link with " : "Sign in with ";
    // Disabled while a messenger sign-in is being polled, so that a second is not started on top
    // of it.
    if (Button(row, with + "Telegram", {0.16f, 0.45f, 0.62f}, !link.PollingMessenger())) {
        linking.StartTelegram();
    }
    if (Button(Below(row), with + "Google", {0.25f, 0.35f, 0.55f})) {
        linking.OpenInBrowser(DeviceLink::Provider::Google);
    }
    if (Button(Below(Below(row)), with + "Apple", {0.3f, 0.3f, 0.3f})) {
        linking.OpenInBrowser(DeviceLink::Provider::Apple);
    }
}

}  // namespace Korvane::SignIn
