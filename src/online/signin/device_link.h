// Carrying an account to another device, or binding it to an outside sign-in: what is asked of the
// server, and what its replies mean. The account window shows it.
//
// A device that is signed in gives out a code. One that is not takes the account over with that
// code, on a connection that it opens for nothing else.
#pragma once

#include "core/hook.h"
#include "protocol/linking_lines.h"

#include <string>
#include <string_view>

namespace Korvane {

class RemoteWorld;

namespace SignIn {

class DeviceLink {
public:
    static constexpr int CodeLength = 6;

    enum class Provider { Google, Apple };

    // Must live for as long as `link` handles messages.
    explicit DeviceLink(RemoteWorld& link);
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // The player comes to the matter, and leaves it.
    void Begin();
    void End();

    void AskForCode();
    void UseCode(std::string_view code);
    void StartTelegram();
    void OpenInBrowser(Provider provider);
    // For a platform's own sign-in, which hands over a token.
    void OAuthLogin(std::string provider, std::string idToken);

    // The code for the other device; empty when there is none, or it has expired.
    std::string_view Code() const;
    std::string Status() const;
    const std::string& Message() const { return linkMsg; }

    // This device has taken an account over.
    Signal<> tookOver;

private:
    void OnMessengerAuth(const Wire::MessengerAuth& auth);
    void OnMessengerPoll(std::string_view result);
    void OnLinked(const Wire::Linked& linked);
    void Forget();

    RemoteWorld& link;
    Wire::LinkInfo info;
    std::string linkCode;
    double linkCodeUntil = 0;
    std::string linkMsg;
};

}  // namespace SignIn
}  // namespace Korvane
