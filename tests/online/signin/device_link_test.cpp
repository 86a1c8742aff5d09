/*
 * Checks how an account is joined to a device or to an outside provider. Lines from a scripted
 * server go to the link, and the DeviceLink built on it turns them into messages, a stored account
 * or a page opened in the browser. The opener is replaced by one that records addresses, so no
 * browser starts. The code for another device follows the link's manual clock, and messenger
 * polling runs from an accepted address until a final reply.
 */
#include "online/signin/device_link.h"

#include "engine/platform/links.h"
#include "support/scripted_server.h"

namespace Korvane::SignIn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Linking : public LinkFixture {
protected:
    Linking() {
        // The opener is global and captures this fixture, so the destructor has to take it out
        // again before the next test.
        Links::Opener = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    ~Linking() override { Links::Opener = nullptr; }

    DeviceLink linking{link};
    std::vector<std::string> opened;
};

TEST_F(Linking, ACodeBringsTheAccountToThisDevice) {
    linking.UseCode("123456");
    EXPECT_EQ(Heard(), "link_code_use|123456");
    server.Send("linked|7|0a1b2c");
    Until([&] { return link.HasToken(); });

    EXPECT_EQ(DeviceAccounts().Load(server.Host()).secret, "0a1b2c");
    EXPECT_EQ(link.session.loginMsg, "Device linked. Press \"Enter the game\"");
    // The connection is closed and automatic entry is held off, so the player enters with the new
    // account by pressing the button.
    EXPECT_TRUE(link.session.noAuto);
    EXPECT_FALSE(link.Connected());
}

TEST_F(Linking, ACodeTypedWhileTheConnectionOpensGoesOutOnIt) {
    link.Connect(ConnectMode::Register);
    // The connection is not open yet, so the code has to wait: the registration goes first and the
    // code after it on the same connection.
    linking.UseCode("123456");
    EXPECT_EQ(Heard(), "reg|253");
    EXPECT_EQ(Heard(), "link_code_use|123456");
}

TEST_F(Linking, ASignedInDeviceKeepsItsAccount) {
    SignIn();
    // Taking account 7 here would overwrite the stored account 1, so the line is refused with a
    // message.
    link.Handle("linked|7|0a1b2c");
    EXPECT_EQ(DeviceAccounts().Load(server.Host()).id, "1");
    EXPECT_THAT(linking.Message(), HasSubstr("another captain's account"));
}

TEST_F(Linking, AnAccountThatCannotBeStoredIsNotCalledLinked) {
    struct FullDisk : AccountStore {
        Account Load(std::string_view) const override { return {}; }
        // A store that loads nothing and fails to save, so the message has to depend on the result
        // of Save.
        bool Save(std::string_view, const Account&) override { return false; }
        void Forget(std::string_view) override {}
    };
    RemoteWorld other({.host = server.Host(), .accounts = std::make_shared<FullDisk>()});
    const DeviceLink otherLinking(other);
    other.Handle("linked|7|0a1b2c");
    EXPECT_THAT(other.session.loginMsg, HasSubstr("could not be saved"));
}

TEST_F(Linking, TheCodeShowsForTenMinutesAndNotToTheNextAccount) {
    link.Handle("link_code|482913");
    // 599 seconds are just within the ten minutes, and two more make 601.
    clock.Advance(599);
    EXPECT_EQ(linking.Code(), "482913");
    clock.Advance(2);
    EXPECT_EQ(linking.Code(), "");

    link.Handle("link_code|111222");
    // No time passes here, so it is the sign-out that removes the code.
    link.Logout();
    EXPECT_EQ(linking.Code(), "");
}

TEST_F(Linking, OnlyAWebPageOfTheServersIsOpened) {
    // A file, a mail address, plain http and a missing address are all turned down. Polling must
    // not start either, since the player was shown no page to answer on.
    for (const char* line : {"tg_auth|c|file:///etc/passwd", "tg_auth|c|mailto:a@b.example",
                             "tg_auth|c|http://bot.example", "tg_auth|c"}) {
        link.Handle(line);
        EXPECT_THAT(opened, IsEmpty()) << line;
        EXPECT_FALSE(link.PollingMessenger()) << line;
    }
    link.Handle("tg_auth|c|https://bot.example/start");
    EXPECT_THAT(opened, ElementsAre("https://bot.example/start"));
}

TEST_F(Linking, AnyFinalReplyEndsThePolling) {
    const std::pair<const char*, const char*> replies[] = {
        {"tg_poll|linked_ok", "Telegram linked."},
        {"tg_poll|taken", "This Telegram is already linked to another captain."},
        {"tg_poll|gone", "Telegram link expired. Try again."},
        {"link_err|bad_code", "Wrong or expired code"},
        {"link_err|odd", "Could not link (odd)"},
    };
    for (const auto& [reply, message] : replies) {
        // Polling starts anew for each reply, because the one before has ended it. A pending reply
        // keeps it going.
        link.Handle("tg_auth|c|https://bot.example/start");
        link.Handle("tg_poll|pending");
        EXPECT_TRUE(link.PollingMessenger());
        link.Handle(reply);
        EXPECT_FALSE(link.PollingMessenger()) << reply;
        EXPECT_EQ(linking.Message(), message);
    }
}

TEST_F(Linking, ABrowserOpensOnlyForAProviderThatTheServerHas) {
    SignIn();
    // Google is linked already, but the 0 among the last three values says that the server has no
    // browser sign-in for it. It gets a message and no page, so Apple's address is the one
    // recorded.
    link.Handle("link_info|tg,google|1|0|1");
    EXPECT_EQ(linking.Status(), "Linked: Telegram, Google");

    linking.OpenInBrowser(DeviceLink::Provider::Google);
    EXPECT_EQ(linking.Message(), "Google Client ID pending: use the Link Code or Telegram now");
    linking.OpenInBrowser(DeviceLink::Provider::Apple);
    EXPECT_THAT(opened, ElementsAre("https://" + server.Host() + "/auth/apple"));
}

}  // namespace
}  // namespace Korvane::SignIn
