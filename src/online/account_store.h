// Where a link keeps its account. Each host has its own, so a secret never goes to another server.
#pragma once

#include "core/ordered_map.h"

#include <string>
#include <string_view>

namespace Korvane {

struct Account {
    std::string id;
    std::string secret;  // a credential: never log it

    bool HasToken() const { return !id.empty() && !secret.empty(); }
};

class AccountStore {
public:
    virtual ~AccountStore() = default;

    // Empty when the host has none.
    virtual Account Load(std::string_view host) const = 0;
    // False when the account will not outlive this run.
    virtual bool Save(std::string_view host, const Account& account) = 0;
    virtual void Forget(std::string_view host) = 0;
};

// For tests and tools, which leave nothing on the device.
class MemoryAccounts final : public AccountStore {
public:
    Account Load(std::string_view host) const override;
    bool Save(std::string_view host, const Account& account) override;
    void Forget(std::string_view host) override;

private:
    TextMap<Account> accounts;
};

// The player's: the id and the secret in protected storage.
class DeviceAccounts final : public AccountStore {
public:
    Account Load(std::string_view host) const override;
    bool Save(std::string_view host, const Account& account) override;
    void Forget(std::string_view host) override;

private:
    static std::string IdOf(std::string_view host);
};

}  // namespace Korvane
