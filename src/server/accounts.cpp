/*
 * Registers accounts, checks a device's secret and links further devices by a short code. An
 * account may have several secrets, one for each device, and AddDevice makes them for both
 * Register and UseLinkCode. Accounts and hashes go to the store, while codes and allowances are
 * held in memory and end with the process.
 */
#include "server/accounts.h"

#include "core/base64.h"
#include "core/bytes.h"
#include "core/crypto.h"
#include "core/format.h"
#include "net/web_server.h"
#include "protocol/linking_lines.h"

namespace Korvane::Server {
namespace {

// So many random bits cannot be guessed, which is why a plain hash of them is enough.
constexpr int SecretBytes = 24;

std::string RandomDigits() {
    constexpr std::uint64_t Codes = 1'000'000;
    const auto bits = NumberAt<std::uint64_t>(SecureRandomBytes(sizeof(std::uint64_t)), 0);
    // Padded to six digits, so 42 becomes "000042".
    return ToText(bits % Codes, "D6");
}

}  // namespace

std::optional<Credentials> Accounts::Register(const std::string& address) {
    const double now = clock.Seconds();
    if (!Net::IsLoopback(address) && !registrations.Of(address, now).Spend(now)) return {};
    Credentials credentials;
    // One transaction, so an account is not left behind without a secret if the second write
    // fails.
    store.Transaction([&] { credentials = AddDevice(store.AddAccount()); });
    return credentials;
}

std::optional<AccountId> Accounts::Verify(std::string_view id, std::string_view secret) {
    const std::optional<AccountId> account = TryParseInt64(id);
    if (!account) return std::nullopt;
    const std::string hash = Sha256Hex(secret);
    const auto matches = [&](const std::string& stored) { return SecretsEqual(stored, hash); };
    return std::ranges::any_of(store.SecretHashes(*account), matches) ? account : std::nullopt;
}

std::string Accounts::NewLinkCode(AccountId account) {
    const double now = clock.Seconds();
    // Removing the account's earlier code here is what keeps it to one at a time.
    std::erase_if(linkCodes, [&](const auto& entry) {
        return entry.second.account == account || entry.second.expires <= now;
    });
    const LinkCode made{account, now + Wire::LinkCode::LifeSeconds};
    while (true) {
        // A code that another account holds is not overwritten: try_emplace then adds nothing and
        // new digits are drawn.
        const auto [entry, isNew] = linkCodes.try_emplace(RandomDigits(), made);
        if (isNew) return entry->first;
    }
}

bool Accounts::MayTryLinkCode(const std::string& address) {
    const double now = clock.Seconds();
    // The address is asked first, so a try refused there does not use up the allowance shared by
    // all.
    return (Net::IsLoopback(address) || linkTries.Of(address, now).Spend(now)) &&
           allLinkTries.Spend(now);
}

std::optional<Credentials> Accounts::UseLinkCode(const std::string& code) {
    const auto found = linkCodes.find(code);
    if (found == linkCodes.end() || found->second.expires <= clock.Seconds()) return std::nullopt;
    Credentials credentials;
    store.Transaction([&] { credentials = AddDevice(found->second.account); });
    // Erased only after the transaction, so the code can be used again if the store throws.
    linkCodes.erase(found);
    return credentials;
}

Credentials Accounts::AddDevice(AccountId account) {
    Credentials credentials{account, ToHex(SecureRandomBytes(SecretBytes))};
    store.AddSecretHash(account, Sha256Hex(credentials.secret));
    return credentials;
}

}  // namespace Korvane::Server
