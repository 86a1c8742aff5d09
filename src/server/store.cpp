/*
 * Keeps the server's lasting data in one SQLite file. The constructor vets an existing file or
 * fills a new one, then brings older captains up to date, so the other methods can count on the
 * tables being there. Those are one or two SQL statements each, with reads of several rows going
 * through Texts and Captains. Where a method makes two writes, they stand or fall together only if
 * the caller wraps it in Transaction.
 */
#include "server/store.h"

#include "core/format.h"
#include "core/text.h"
#include "server/name_looks.h"

namespace Korvane::Server {
namespace {

// The schema's last two lines repeat these.
constexpr int ApplicationId = 0x456C6C6F;
// CheckFile refuses a higher number only. The later `look` column did not raise it:
// GiveNamesTheirLooks looks for the column itself.
constexpr int SchemaVersion = 1;

// An account holds at most three captains, by the check on `slot` and the unique pair with
// `account`. `name_key` is the name in lower case. `look` may be null, as it is in rows saved
// before the column came, until GiveNamesTheirLooks fills it.
constexpr Database::Sql Schema = R"(
    CREATE TABLE accounts (
        id      INTEGER PRIMARY KEY AUTOINCREMENT,
        created INTEGER NOT NULL DEFAULT (unixepoch()));
    CREATE TABLE secrets (
        id      INTEGER PRIMARY KEY,
        account INTEGER NOT NULL REFERENCES accounts,
        hash    TEXT NOT NULL);
    CREATE INDEX secrets_of_account ON secrets (account);
    CREATE TABLE captains (
        id       INTEGER PRIMARY KEY AUTOINCREMENT,
        account  INTEGER NOT NULL REFERENCES accounts,
        slot     INTEGER NOT NULL CHECK (slot BETWEEN 1 AND 3),
        name     TEXT NOT NULL,
        name_key TEXT NOT NULL UNIQUE,
        nation   TEXT NOT NULL,
        gold     INTEGER NOT NULL,
        afloat   INTEGER NOT NULL,
        record   TEXT NOT NULL,
        look     TEXT,
        UNIQUE (account, slot));
    CREATE INDEX captains_by_look ON captains (look);
    CREATE TABLE world (key TEXT PRIMARY KEY, record TEXT NOT NULL);
    CREATE TABLE chat (seq INTEGER PRIMARY KEY, line TEXT NOT NULL);
    CREATE TABLE reports (
        reporter INTEGER NOT NULL,
        offender INTEGER NOT NULL,
        reason   TEXT NOT NULL,
        made     INTEGER NOT NULL DEFAULT (unixepoch()),
        PRIMARY KEY (reporter, offender));
    PRAGMA application_id = 0x456C6C6F;
    PRAGMA user_version = 1;
)";

std::vector<std::string> Texts(Database& database, Database::Sql sql,
                               Database::Parameters parameters = {}) {
    std::vector<std::string> texts;
    database.Run(sql, parameters, [&](const Database::Row& row) { texts.push_back(row.Text(0)); });
    return texts;
}

// Columns are read by position, so each query must select id, account, slot, name, nation, gold,
// afloat and record in that order.
std::vector<CaptainRow> Captains(Database& database, Database::Sql sql,
                                 Database::Parameters parameters = {}) {
    std::vector<CaptainRow> rows;
    database.Run(sql, parameters, [&](const Database::Row& row) {
        rows.push_back({.id = row.Number(0),
                        .account = row.Number(1),
                        .slot = static_cast<int>(row.Number(2)),
                        .name = row.Text(3),
                        .nation = row.Text(4),
                        .gold = static_cast<int>(row.Number(5)),
                        .afloat = row.Number(6) != 0,
                        .record = row.Text(7)});
    });
    return rows;
}

}  // namespace

// The try takes in the opening of `database` too, so a failure there also gets the file's name in
// its message. The handlers use only the parameter, since the members are already gone when a
// constructor's handler runs.
Store::Store(const Path& file) try : database(file) {
    const bool isNew = database.Number("SELECT count(*) FROM sqlite_schema") == 0;
    if (isNew) {
        // It holds private messages. The log of a WAL takes the permissions of its database.
        using enum std::filesystem::perms;
        std::error_code notAFile;
        std::filesystem::permissions(file, owner_read | owner_write, notAFile);
    } else {
        CheckFile();
    }
    // This comes after CheckFile, because the journal mode is written into the file and a refused
    // one must stay unchanged. It comes before the transactions, because SQLite ignores
    // foreign_keys inside one.
    database.RunScript(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
    // If this fails, the tables and the application id are rolled back together, so the next start
    // again finds no schema and treats the file as new.
    if (isNew) Transaction([this] { database.RunScript(Schema); });
    Transaction([this] { GiveNamesTheirLooks(); });
} catch (const DiskFull&) {
    throw StorageError(
        Format("Cannot use {0}: the disk that holds {1} is full. Free some space "
               "there and start again; the file has been left as it was.",
               file.string(), file.parent_path().string()));
} catch (const StorageError& error) {
    throw StorageError(Format("Cannot use {0}: {1}. The file has been left as it was.",
                              file.string(), error.what()));
}

void Store::CheckFile() {
    // The messages here are fragments: the constructor's handler puts the file's name before them
    // and ends the sentence.
    if (database.Number("PRAGMA application_id") != ApplicationId) {
        throw StorageError("it is not a world of this game");
    }
    if (database.Number("PRAGMA user_version") > SchemaVersion) {
        throw StorageError("it was saved by a newer version of the game");
    }
    if (Texts(database, "PRAGMA quick_check(1)").at(0) != "ok") throw StorageError("it is damaged");
}

// A world saved before names were compared by their looks has none. Names that look alike are
// kept as they were saved, so a look is not unique.
void Store::GiveNamesTheirLooks() {
    const bool hasLooks =
        database.Number("SELECT count(*) FROM pragma_table_info('captains') WHERE name = 'look'");
    if (!hasLooks) {
        database.RunScript(
            "ALTER TABLE captains ADD COLUMN look TEXT; "
            "CREATE INDEX captains_by_look ON captains (look)");
    }
    std::vector<std::pair<CaptainId, std::string>> unlooked;
    // The rows are gathered first and updated afterwards, so that the query is not still reading
    // the table while it changes. On later starts no look is null, and nothing is written.
    database.Run(
        "SELECT id, name FROM captains WHERE look IS NULL", {},
        [&](const Database::Row& row) { unlooked.emplace_back(row.Number(0), row.Text(1)); });
    for (const auto& [id, name] : unlooked) {
        database.Run("UPDATE captains SET look = ? WHERE id = ?", {LookOf(name), id});
    }
}

AccountId Store::AddAccount() {
    return database.Number("INSERT INTO accounts DEFAULT VALUES RETURNING id");
}

void Store::AddSecretHash(AccountId account, std::string_view hash) {
    database.Run("INSERT INTO secrets (account, hash) VALUES (?, ?)", {account, hash});
    // Runs after the insert so that the new secret counts among those kept. Ids rise with each
    // insert, so the highest are the newest: with eight held, a ninth is added and the lowest id
    // goes.
    database.Run(
        "DELETE FROM secrets WHERE account = ?1 AND id NOT IN "
        "(SELECT id FROM secrets WHERE account = ?1 ORDER BY id DESC LIMIT ?2)",
        {account, MostDevices});
}

std::vector<std::string> Store::SecretHashes(AccountId account) {
    return Texts(database, "SELECT hash FROM secrets WHERE account = ?", {account});
}

CaptainId Store::AddCaptain(const CaptainRow& row) {
    return database.Number(
        "INSERT INTO captains (account, slot, name, name_key, look, nation, gold, afloat, record) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
        {row.account, row.slot, row.name, ToLower(row.name), LookOf(row.name), row.nation, row.gold,
         row.afloat, row.record});
}

// The account, slot and name are not written, even if the row holds others, so `name_key` and
// `look` stay true to the name.
void Store::UpdateCaptain(const CaptainRow& row) {
    database.Run("UPDATE captains SET nation = ?, gold = ?, afloat = ?, record = ? WHERE id = ?",
                 {row.nation, row.gold, row.afloat, row.record, row.id});
}

// Reports have no foreign key to captains, so those that name him remain. AUTOINCREMENT does not
// give his id to another, so they cannot come to mean someone else.
void Store::DeleteCaptain(CaptainId id) {
    database.Run("DELETE FROM captains WHERE id = ?", {id});
}

bool Store::HasCaptain(CaptainId id) {
    return database.Number("SELECT 1 FROM captains WHERE id = ?", {id}) != 0;
}

std::vector<CaptainRow> Store::CaptainsOf(AccountId account) {
    return Captains(database,
                    "SELECT id, account, slot, name, nation, gold, afloat, record FROM captains "
                    "WHERE account = ?",
                    {account});
}

std::vector<CaptainRow> Store::CaptainsAfloat() {
    return Captains(
        database,
        "SELECT id, account, slot, name, nation, gold, afloat, record FROM captains WHERE afloat");
}

// The table itself refuses only a second `name_key`. A name that merely looks like another must be
// caught here, before AddCaptain. Both sides go through the same ToLower and LookOf as the saved
// columns.
bool Store::NameTaken(std::string_view name) {
    return database.Number("SELECT 1 FROM captains WHERE name_key = ? OR look = ?",
                           {ToLower(name), LookOf(name)}) != 0;
}

std::vector<std::string> Store::NewestNames(int most) {
    return Texts(database, "SELECT name FROM captains ORDER BY id DESC LIMIT ?", {most});
}

void Store::PutWorldRecord(std::string_view key, std::string_view record) {
    database.Run(
        "INSERT INTO world VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET record = excluded.record",
        {key, record});
}

std::optional<std::string> Store::WorldRecord(std::string_view key) {
    auto records = Texts(database, "SELECT record FROM world WHERE key = ?", {key});
    return records.empty() ? std::nullopt : std::optional(std::move(records.front()));
}

void Store::AddChatLine(std::int64_t seq, std::string_view line, int keep) {
    database.Run("INSERT INTO chat VALUES (?, ?)", {seq, line});
    // With `seq` 100 and `keep` 30 this deletes up to 70 and leaves 71 to 100. It counts by
    // number, not by rows, so gaps in the numbering leave fewer lines.
    database.Run("DELETE FROM chat WHERE seq <= ?", {seq - keep});
}

std::vector<std::string> Store::ChatLines() {
    return Texts(database, "SELECT line FROM chat ORDER BY seq");
}

// The pair of reporter and offender is the primary key, so REPLACE drops the earlier row, and
// `made` starts afresh from its default.
void Store::PutReport(CaptainId reporter, CaptainId offender, std::string_view reason) {
    database.Run("REPLACE INTO reports (reporter, offender, reason) VALUES (?, ?, ?)",
                 {reporter, offender, reason});
}

}  // namespace Korvane::Server
