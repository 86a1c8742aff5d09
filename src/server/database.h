// A SQLite file. Values reach a statement as bound parameters only.
#pragma once

#include "core/files.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Korvane::Server {

// The file could not be read or written.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The disk that holds the file has no room left: the one failure that its keeper can mend.
class DiskFull : public StorageError {
public:
    DiskFull() : StorageError("the disk is full") {}
};

// Every operation throws StorageError, or DiskFull when that is why it failed. It may be shared by
// threads: a transaction holds the file for itself until it ends, so that no other thread's
// statement falls into it.
class Database {
public:
    // Taking a pointer to a literal keeps text that was put together at run time out of the SQL.
    struct Sql {
        consteval Sql(const char* literal) : text(literal) {}
        const char* text;
    };

    using Parameters = std::initializer_list<std::variant<std::int64_t, std::string_view>>;

    // Valid only inside the callback that is given it.
    class Row {
    public:
        explicit Row(sqlite3_stmt* current) : statement(current) {}
        std::int64_t Number(int column) const;
        std::string Text(int column) const;

    private:
        sqlite3_stmt* statement;
    };

    explicit Database(const Path& file);

    // Runs several statements without parameters.
    void RunScript(Sql script);

    // Runs one statement, and calls `eachRow` with what it selects.
    void Run(Sql sql, Parameters parameters = {},
             const std::function<void(const Row&)>& eachRow = {});

    // The first column of the last row; 0 when there is no row.
    std::int64_t Number(Sql sql, Parameters parameters = {});

    // Either all that `work` writes is on disk when this returns, or it throws and none is.
    void Transaction(const std::function<void()>& work);

    // From now on the write-ahead log is folded into the file only by Checkpoint, where SQLite
    // would fold it inside whichever commit filled it, and so make that commit wait.
    void DeferCheckpoints();
    // Folds the log into the file once it holds `pages` pages or more.
    void Checkpoint(int pages);

private:
    struct Closer {
        void operator()(sqlite3* open) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3_stmt* Prepared(Sql sql);
    void Check(int result) const;

    std::recursive_mutex mutex;
    std::unique_ptr<sqlite3, Closer> connection;
    int loggedPages = 0;  // in the write-ahead log, once checkpoints are deferred
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> statements;
};

}  // namespace Korvane::Server
