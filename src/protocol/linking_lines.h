// Both directions of carrying an account to another device, or binding it to an outside sign-in.
#pragma once

#include "protocol/line.h"

namespace Korvane::Wire {

// ---- Client to server ----

struct AskLinkInfo : BareLine {
    static constexpr std::string_view Key = "link_info";
};

struct AskLinkCode : BareLine {
    static constexpr std::string_view Key = "link_code_get";
};

// Sent before sign-in; answered with Linked or LinkError.
struct UseLinkCode {
    static constexpr std::string_view Key = "link_code_use";
    std::string code;
    static constexpr auto Layout() { return std::tuple(&UseLinkCode::code); }
};

struct StartMessengerAuth : BareLine {
    static constexpr std::string_view Key = "tg_auth_start";
};

struct PollMessengerAuth {
    static constexpr std::string_view Key = "tg_auth_poll";
    std::string code;
    static constexpr auto Layout() { return std::tuple(&PollMessengerAuth::code); }
};

struct OAuthLogin {
    static constexpr std::string_view Key = "oauth_login";
    std::string provider;
    std::string token;
    static constexpr auto Layout() { return std::tuple(&OAuthLogin::provider, &OAuthLogin::token); }
};

// ---- Server to client ----

struct LinkInfo {
    static constexpr std::string_view Key = "link_info";
    std::vector<std::string> providers;  // linked to this account: tg, google, apple
    bool telegram = false;               // set up on this server
    bool google = false;
    bool apple = false;

    static std::optional<LinkInfo> Read(const Fields& line);
    std::string Write() const;
};

struct LinkCode {
    static constexpr std::string_view Key = "link_code";
    static constexpr int LifeSeconds = 600;
    std::string code;
    static constexpr auto Layout() { return std::tuple(&LinkCode::code); }
};

struct LinkDone {
    static constexpr std::string_view Key = "link_done";
    std::string provider;
    static constexpr auto Layout() { return std::tuple(&LinkDone::provider); }
};

struct LinkError {
    static constexpr std::string_view Key = "link_err";
    std::string code;  // bad_code, tg_off, google_pending, apple_pending, taken, busy or rate
    static constexpr auto Layout() { return std::tuple(&LinkError::code); }
};

// The account that this device takes over.
struct Linked {
    static constexpr std::string_view Key = "linked";
    std::string id;
    std::string secret;
    static constexpr auto Layout() { return std::tuple(&Linked::id, &Linked::secret); }
};

struct MessengerAuth {
    static constexpr std::string_view Key = "tg_auth";
    std::string code;
    std::string url;
    static constexpr auto Layout() { return std::tuple(&MessengerAuth::code, &MessengerAuth::url); }
};

struct MessengerPoll {
    static constexpr std::string_view Key = "tg_poll";
    std::string result;  // pending, linked_ok or taken; anything else has expired
    static constexpr auto Layout() { return std::tuple(&MessengerPoll::result); }
};

}  // namespace Korvane::Wire
