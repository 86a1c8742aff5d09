// The server's tables: accounts, captains, the world and the chat. Captains and the world are kept
// as JSON records, which captain_record.h and world_record.h read and write.
#pragma once

#include "server/database.h"

#include <optional>
#include <vector>

namespace Korvane::Server {

using AccountId = std::int64_t;
using CaptainId = std::int64_t;  // never given out twice

struct CaptainRow {
    CaptainId id = 0;
    AccountId account = 0;
    int slot = 0;  // from 1
    std::string name;
    std::string nation;
    int gold = 0;
    bool afloat = false;  // he or his caravans sail on without him, so each start must load him
    std::string record;
};

// Every operation throws StorageError. Outside a Transaction, each write is one of its own.
class Store {
public:
    static constexpr std::string_view FileName = "world.db";
    static constexpr int MostDevices = 8;
    static constexpr int CheckpointPages = 1000;  // as SQLite's own

    // Makes the file if there is none. One that is damaged, another program's, or of a later
    // version is refused and left as it is.
    explicit Store(const Path& file);

    void Transaction(const std::function<void()>& work) { database.Transaction(work); }
    // For a keeper that folds the log into the file between its commits, so that none waits for it.
    void DeferCheckpoints() { database.DeferCheckpoints(); }
    void Checkpoint() { database.Checkpoint(CheckpointPages); }

    AccountId AddAccount();
    // An account has a secret for each of its devices; beyond MostDevices the oldest is dropped.
    void AddSecretHash(AccountId account, std::string_view hash);
    std::vector<std::string> SecretHashes(AccountId account);

    // Returns his id, and ignores the row's.
    CaptainId AddCaptain(const CaptainRow& row);
    void UpdateCaptain(const CaptainRow& row);
    void DeleteCaptain(CaptainId id);
    bool HasCaptain(CaptainId id);
    std::vector<CaptainRow> CaptainsOf(AccountId account);
    std::vector<CaptainRow> CaptainsAfloat();

    // By another that is the same whatever its case, or looks the same.
    bool NameTaken(std::string_view name);
    std::vector<std::string> NewestNames(int most);

    void PutWorldRecord(std::string_view key, std::string_view record);
    std::optional<std::string> WorldRecord(std::string_view key);

    // Only the last `keep` lines stay.
    void AddChatLine(std::int64_t seq, std::string_view line, int keep);
    std::vector<std::string> ChatLines();
    // A captain's later report of the same offender replaces his earlier one.
    void PutReport(CaptainId reporter, CaptainId offender, std::string_view reason);

private:
    void CheckFile();
    void GiveNamesTheirLooks();

    Database database;
};

}  // namespace Korvane::Server
