#include "online/account_store.h"

#include "core/format.h"
#include "engine/platform/preferences.h"
#include "engine/platform/secrets.h"

namespace Korvane {
namespace {

constexpr std::string_view IdKey = "acct_id";
constexpr std::string_view SecretKey = "acct_secret";

// Every key names its host, the default one too, since a command line can change the default.
std::string AK(std::string_view key, std::string_view host) {
    return Format("{0}@{1}", key, host);
}

}  // namespace

Account MemoryAccounts::Load(std::string_view host) const {
    return ValueOr(accounts, host);
}

bool MemoryAccounts::Save(std::string_view host, const Account& account) {
    accounts[std::string(host)] = account;
    return true;
}

void MemoryAccounts::Forget(std::string_view host) {
    accounts.erase(std::string(host));
}

// Ids were once kept among the preferences. The first load moves one to the secret's side.
std::string DeviceAccounts::IdOf(std::string_view host) {
    const std::string key = AK(IdKey, host);
    if (auto id = Secrets::Get(key)) return *std::move(id);
    std::string id = Preferences::GetString(key);
    if (!id.empty() && Secrets::Set(key, id)) {
        Preferences::Delete(key);
        Preferences::Save();
    }
    return id;
}

Account DeviceAccounts::Load(std::string_view host) const {
    return {IdOf(host), Secrets::Get(AK(SecretKey, host)).value_or("")};
}

bool DeviceAccounts::Save(std::string_view host, const Account& account) {
    const bool idKept = Secrets::Set(AK(IdKey, host), account.id);
    const bool secretKept = Secrets::Set(AK(SecretKey, host), account.secret);
    return idKept && secretKept;
}

void DeviceAccounts::Forget(std::string_view host) {
    Secrets::Delete(AK(SecretKey, host));
    Secrets::Delete(AK(IdKey, host));
    if (Preferences::Has(AK(IdKey, host))) {
        Preferences::Delete(AK(IdKey, host));
        Preferences::Save();
    }
}

}  // namespace Korvane
