// The file has an entry only for a change that the keyring could not take, so it is asked first.
#include "engine/platform/secrets.h"

#include "engine/platform/folders.h"
#include "engine/platform/stored_table.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <map>

namespace Korvane::Secrets {
namespace {

constexpr const char* NameAttribute = "name";
const SecretSchema Schema = {
    "Ellowmere.Secret", SECRET_SCHEMA_NONE, {{NameAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// What the keyring holds, by name: asking it takes milliseconds.
std::map<std::string, std::optional<std::string>> knownInKeyring;

StoredTable& File() {
    static StoredTable table("secrets.json", FileAccess::OwnerOnly);
    return table;
}

// Without a session bus the library would try to start one.
bool KeyringMayRun() {
    return UseKeyring && std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
}

std::string KeyringName(std::string_view key) {
    return Folders::Profile().string() + "#" + std::string(key);
}

std::optional<std::string> LookUpInKeyring(const std::string& name) {
    const auto [entry, isNew] = knownInKeyring.try_emplace(name);
    if (!isNew) return entry->second;
    gchar* secret = secret_password_lookup_sync(&Schema, nullptr, nullptr, NameAttribute,
                                                name.c_str(), nullptr);
    if (secret) entry->second = secret;
    secret_password_free(secret);
    return entry->second;
}

bool StoreInKeyring(const std::string& name, const std::string& secret) {
    knownInKeyring.erase(name);
    return secret_password_store_sync(&Schema, SECRET_COLLECTION_DEFAULT, "Ellowmere account",
                                      secret.c_str(), nullptr, nullptr, NameAttribute, name.c_str(),
                                      nullptr);
}

bool ClearInKeyring(const std::string& name) {
    knownInKeyring.erase(name);
    return secret_password_clear_sync(&Schema, nullptr, nullptr, NameAttribute, name.c_str(),
                                      nullptr);
}

}  // namespace

std::optional<std::string> Get(std::string_view key) {
    if (const Json* value = File().Find(key)) {
        return value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
    }
    return KeyringMayRun() ? LookUpInKeyring(KeyringName(key)) : std::nullopt;
}

bool Set(std::string_view key, std::string_view secret) {
    if (KeyringMayRun() && StoreInKeyring(KeyringName(key), std::string(secret))) {
        File().Erase(key);
    } else {
        File().Set(key, secret);
    }
    return File().Save();
}

bool Delete(std::string_view key) {
    if (KeyringMayRun() && ClearInKeyring(KeyringName(key))) {
        File().Erase(key);
    } else {
        File().Set(key, nullptr);  // hides a copy in a keyring that is out of reach now
    }
    return File().Save();
}

}  // namespace Korvane::Secrets
