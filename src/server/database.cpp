/*
 * Runs SQL on one SQLite connection and turns failed result codes into exceptions. Run takes a
 * statement from Prepared, binds the parameters and steps through the rows; Number and Transaction
 * are built on it, and Check judges the results. The mutex is recursive because Transaction holds
 * it while its work calls Run on the same thread. After DeferCheckpoints, each commit notes the
 * length of the log, and Checkpoint acts on that count.
 */
#include "server/database.h"

#include "core/scope.h"

#include <cerrno>

#include <sqlite3.h>

namespace Korvane::Server {
namespace {

int Bind(sqlite3_stmt* statement, int index, std::int64_t number) {
    return sqlite3_bind_int64(statement, index, number);
}

// SQLITE_STATIC makes SQLite keep the pointer without a copy, so the text must live until Run
// clears the bindings.
int Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind NULL.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

std::int64_t Database::Row::Number(int column) const {
    return sqlite3_column_int64(statement, column);
}

// The length is taken from SQLite, so zero bytes inside the text survive. NULL and empty values
// both give an empty string.
std::string Database::Row::Text(int column) const {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

void Database::Closer::operator()(sqlite3* open) const {
    sqlite3_close_v2(open);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// SQLite can hand back a connection even when opening fails. It is owned before the check, so that
// it is closed if Check throws, and Check can still read the error from it.
Database::Database(const Path& file) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    connection.reset(opened);
    Check(result);
}

void Database::RunScript(Sql script) {
    const std::lock_guard lock(mutex);
    Check(sqlite3_exec(connection.get(), script.text, nullptr, nullptr, nullptr));
}

// The prepared statement is shared by all calls with this SQL, so it is reset on every way out,
// exceptions included. `eachRow` may run other SQL, but not the same, which would disturb the
// statement being stepped.
void Database::Run(Sql sql, Parameters parameters, const std::function<void(const Row&)>& eachRow) {
    const std::lock_guard lock(mutex);
    sqlite3_stmt* statement = Prepared(sql);
    const AtScopeExit resetting([statement] {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    });
    // SQLite counts parameters from 1, hence the increment before use.
    int index = 0;
    for (const auto& parameter : parameters) {
        Check(std::visit([&](auto value) { return Bind(statement, ++index, value); }, parameter));
    }
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        if (eachRow) eachRow(Row(statement));
    }
    Check(result);
}

std::int64_t Database::Number(Sql sql, Parameters parameters) {
    const std::lock_guard lock(mutex);
    std::int64_t number = 0;
    Run(sql, parameters, [&](const Row& row) { number = row.Number(0); });
    return number;
}

// IMMEDIATE takes the write lock at once, so a clash with another connection shows before `work`
// has run. Transactions do not nest: an inner BEGIN fails, and its error rolls back the outer one.
void Database::Transaction(const std::function<void()>& work) {
    const std::lock_guard lock(mutex);
    Run("BEGIN IMMEDIATE");
    // A failed COMMIT is rolled back too. The rollback avoids Run, whose own exception would
    // replace the first error.
    try {
        work();
        Run("COMMIT");
    } catch (...) {
        // It fails harmlessly where the error has already ended the transaction.
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The hook runs inside the commit, whose thread already holds the mutex, so loggedPages needs no
// other guard.
void Database::DeferCheckpoints() {
    const std::lock_guard lock(mutex);
    // A hook of one's own replaces SQLite's, which is what checkpoints after a commit.
    const auto noteLog = [](void* self, sqlite3*, const char*, int pages) {
        static_cast<Database*>(self)->loggedPages = pages;
        return SQLITE_OK;
    };
    sqlite3_wal_hook(connection.get(), noteLog, this);
}

// PASSIVE folds what it can without waiting for readers. If pages are left over, the next commit
// notes the log's length afresh. With `pages` at 1000, a count of 999 does nothing.
void Database::Checkpoint(int pages) {
    const std::lock_guard lock(mutex);
    if (loggedPages < pages) return;
    Check(sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                    nullptr));
    loggedPages = 0;
}

// Keyed by the literal's address, not its text; equal literals at two addresses are merely
// prepared twice. A failed prepare leaves an empty entry, so the next call tries again.
sqlite3_stmt* Database::Prepared(Sql sql) {
    auto& statement = statements[sql.text];
    if (!statement) {
        sqlite3_stmt* made = nullptr;
        Check(sqlite3_prepare_v2(connection.get(), sql.text, -1, &made, nullptr));
        statement.reset(made);
    }
    return statement.get();
}

// The low byte of an extended code is its primary one: 778, a failed write, gives 10,
// SQLITE_IOERR. Call this right after the SQLite call it judges, since the message and system
// error are read from the connection.
void Database::Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_DONE) return;
    // A write into the database or its log says so; one into the shared-memory file, which is
    // extended as the log grows and made anew at each start, is only an I/O error, whose cause
    // the file system gives.
    const int primary = result & 0xff;
    const bool hadOsError = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
    if (primary == SQLITE_FULL || (hadOsError && sqlite3_system_errno(connection.get()) == ENOSPC))
        throw DiskFull();
    throw StorageError(sqlite3_errmsg(connection.get()));
}

}  // namespace Korvane::Server
