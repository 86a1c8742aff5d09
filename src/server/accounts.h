// Accounts, and the codes that carry one to another device. Only hashes of secrets are stored, so a
// device that is linked gets a secret of its own.
#pragma once

#include "core/clock.h"
#include "server/rate_limit.h"
#include "server/store.h"

#include <map>

namespace Korvane::Server {

struct Credentials {
    AccountId id = 0;
    std::string secret;
};

// Any operation may throw StorageError. `address` is the peer's.
class Accounts {
public:
    Accounts(Store& storage, const Clock& realTime) : store(storage), clock(realTime) {}

    // None when that address has made too many.
    std::optional<Credentials> Register(const std::string& address);

    std::optional<AccountId> Verify(std::string_view id, std::string_view secret);

    // Six digits, good once and for ten minutes. They replace the account's earlier code.
    std::string NewLinkCode(AccountId account);

    // Six digits are soon guessed, so tries are limited for each address and for all together.
    bool MayTryLinkCode(const std::string& address);
    std::optional<Credentials> UseLinkCode(const std::string& code);

private:
    struct LinkCode {
        AccountId account = 0;
        double expires = 0;
    };

    Credentials AddDevice(AccountId account);

    Store& store;
    const Clock& clock;
    std::map<std::string, LinkCode> linkCodes;
    Allowances<std::string> registrations{{.burst = 5, .perSecond = 1.0 / 600}};
    Allowances<std::string> linkTries{{.burst = 5, .perSecond = 1.0 / 60}};
    Allowance allLinkTries{{.burst = 30, .perSecond = 0.5}};
};

}  // namespace Korvane::Server
