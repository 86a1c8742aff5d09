/*
 * Asks the server to link accounts and turns its replies into a message, a code and a list of
 * providers for display. The constructor registers the reply handlers; the public methods only
 * start something, and its outcome appears later through Message, Code or Status. A Telegram
 * sign-in opens the browser in OnMessengerAuth, then polls until OnMessengerPoll or OnLinked ends
 * it. An account that arrives for a signed-out device is taken over in OnLinked.
 */
#include "online/signin/device_link.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/platform/links.h"
#include "net/url.h"
#include "online/remote_world.h"
#include "online/site.h"

namespace Korvane::SignIn {
namespace {

// Begins with a space because it is appended directly to a provider's name.
constexpr std::string_view PendingAdvice = " Client ID pending: use the Link Code or Telegram now";

std::string ErrorText(std::string_view code) {
    if (code == "bad_code") return "Wrong or expired code";
    if (code == "tg_off") return "Telegram is not set up on the server yet";
    if (code == "google_pending" || code == "apple_pending") {
        return Format("Google/Apple{0}", PendingAdvice);
    }
    if (code == "taken") return "Already linked to another captain";
    if (code == "busy" || code == "rate") return "Too many attempts, please wait";
    // A code without a text of its own is shown raw. Local failures use this too: "no browser"
    // becomes "Could not link (no browser)".
    return Format("Could not link ({0})", code);
}

std::string_view ProviderName(std::string_view id) {
    if (id == "tg") return "Telegram";
    if (id == "google") return "Google";
    // An unknown id is shown as it stands. The result then points into the caller's string, so it
    // must not outlive it.
    return id == "apple" ? "Apple" : id;
}

}  // namespace

DeviceLink::DeviceLink(RemoteWorld& remote) : link(remote) {
    Dispatcher& replies = link.dispatcher;
    replies.OnMessage<Wire::LinkInfo>([this](Wire::LinkInfo line) { info = std::move(line); });
    replies.OnMessage<Wire::LinkCode>([this](const Wire::LinkCode& line) {
        linkCode = line.code;
        // The lifetime is counted on this device's clock from the moment the reply arrives.
        linkCodeUntil = link.clock.Seconds() + Wire::LinkCode::LifeSeconds;
    });
    replies.OnMessage<Wire::LinkDone>([this](const Wire::LinkDone& line) {
        linkMsg = line.provider + " linked.";
        // Asks for the list again, since Status reads only info and would otherwise miss the new
        // provider.
        link.Send(Wire::AskLinkInfo{});
    });
    replies.OnMessage<Wire::LinkError>([this](const Wire::LinkError& line) {
        link.PollMessenger("");
        linkMsg = ErrorText(line.code);
    });
    replies.OnMessage<Wire::MessengerAuth>([this](const auto& line) { OnMessengerAuth(line); });
    replies.OnMessage<Wire::MessengerPoll>(
        [this](const auto& line) { OnMessengerPoll(line.result); });
    replies.OnMessage<Wire::Linked>([this](const auto& line) { OnLinked(line); });
    link.events.sessionReset.Connect([this] { Forget(); });
}

void DeviceLink::Begin() {
    linkMsg.clear();
    link.PollMessenger("");
    link.Send(Wire::AskLinkInfo{});
}

void DeviceLink::End() {
    link.PollMessenger("");
    // A signed-in device keeps its connection; only one without a session drops the connection
    // opened for linking.
    if (!link.session.authed) link.CloseLinkConn();
}

void DeviceLink::AskForCode() {
    link.Send(Wire::AskLinkCode{});
}

void DeviceLink::UseCode(std::string_view code) {
    linkMsg.clear();
    link.SendLink(Write(Wire::UseLinkCode{std::string(code)}));
}

void DeviceLink::StartTelegram() {
    linkMsg.clear();
    link.SendLink(Write(Wire::StartMessengerAuth{}));
}

void DeviceLink::OpenInBrowser(Provider provider) {
    const bool google = provider == Provider::Google;
    const std::string_view name = google ? "Google" : "Apple";
    // The provider flags count only while connected. Offline there is no current answer to go by,
    // so the page is tried anyway.
    if (link.Connected() && !(google ? info.google : info.apple)) {
        linkMsg = Format("{0}{1}", name, PendingAdvice);
    } else if (Links::Open(Site::Page(google ? "/auth/google" : "/auth/apple"))) {
        linkMsg = Format("{0} sign-in opens in the browser", name);
    } else {
        linkMsg = ErrorText("no browser");
    }
}

void DeviceLink::OAuthLogin(std::string provider, std::string idToken) {
    link.SendLink(Write(Wire::OAuthLogin{std::move(provider), std::move(idToken)}));
}

std::string_view DeviceLink::Code() const {
    // The view points into linkCode, so it holds only until the next code arrives or Forget clears
    // it.
    return link.clock.Seconds() < linkCodeUntil ? linkCode : std::string_view();
}

std::string DeviceLink::Status() const {
    if (!link.session.authed) return "Not signed in on this screen";
    const std::string names = Join(info.providers, ", ", ProviderName);
    return "Linked: " + (names.empty() ? "none" : names);
}

void DeviceLink::OnMessengerAuth(const Wire::MessengerAuth& auth) {
    // The address is the server's word, so nothing but a web page is opened.
    if (!Net::ParseUrl(auth.url, "https")) {
        linkMsg = ErrorText("bad address");
    } else if (!Links::Open(auth.url)) {
        linkMsg = ErrorText("no browser");
    } else {
        // Polling starts only once the browser has opened, so a failed opening leaves no wait
        // behind.
        link.PollMessenger(auth.code);
        linkMsg = "Telegram opened. Press Start in the bot, then come back.";
    }
}

void DeviceLink::OnMessengerPoll(std::string_view result) {
    // Only "pending" keeps the poll going. Every other result ends it, and an unknown one is
    // reported as expired.
    if (result == "pending") return;
    link.PollMessenger("");
    if (result == "linked_ok") {
        linkMsg = "Telegram linked.";
        link.Send(Wire::AskLinkInfo{});
    } else if (result == "taken") {
        linkMsg = "This Telegram is already linked to another captain.";
    } else {
        linkMsg = "Telegram link expired. Try again.";
    }
}

void DeviceLink::OnLinked(const Wire::Linked& linked) {
    const Account account{linked.id, linked.secret};
    if (!account.HasToken()) return;
    link.PollMessenger("");
    // A session in progress is never replaced by the arriving account; the player is told to leave
    // it first.
    if (link.session.authed) {
        linkMsg =
            "This is another captain's account. Exit to the sign-in screen and use the link "
            "code there.";
        return;
    }
    const bool stored = link.TakeAccount(account);
    link.CloseLinkConn();
    link.session.loginMsg = stored ? "Device linked. Press \"Enter the game\""
                                   : "The account could not be saved on this device. It is kept "
                                     "only until you quit.";
    // Keeps the link from signing in by itself, as the message leaves that step to the player.
    link.session.noAuto = true;
    // Comes last, so that listeners find the account, the message and noAuto already set.
    tookOver();
}

// What one account was told must not be shown to the next.
void DeviceLink::Forget() {
    info = {};
    linkCode.clear();
}

}  // namespace Korvane::SignIn
