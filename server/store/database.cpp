/*
 * Wraps SQLite calls so that failures surface as StoreFailure carrying SQLite's own message. A
 * Statement is prepared, bound from index 1, stepped, and read by column from 0 while step()
 * returns true. Transaction brackets work on the same connection and rolls back unless commit()
 * went through.
 */
#include "server/store/database.hpp"

#include <sqlite3.h>

namespace orvella::devserver::store {

namespace {

// The message belongs to the connection's latest call, so this must run before another call on db.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw StoreFailure(std::string(what) + ": " + sqlite3_errmsg(db));
}

void copy_store(sqlite3* from, sqlite3* to) {
    auto* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        // SQLite records backup errors on the destination connection, hence `to`.
        fail(to, "backup");
    }
    // -1 copies all pages in a single step, so anything but SQLITE_DONE means the copy is
    // incomplete.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Finished before the result is checked, so the handle is released on failure too.
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) {
        fail(to, "backup");
    }
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        fail(db, "prepare");
    }
}

// Finalizing null does nothing, which is what a moved-from Statement relies on.
Statement::~Statement() {
    sqlite3_finalize(statement_);
}

void Statement::bind(int index, std::nullopt_t) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) {
        fail(db_, "bind");
    }
}

void Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before
    // step().
    if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
        fail(db_, "bind");
    }
}

void Statement::bind(int index, std::int64_t number) {
    if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) {
        fail(db_, "bind");
    }
}

void Statement::bind(int index, std::span<const std::uint8_t> bytes) {
    if (sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        fail(db_, "bind");
    }
}

bool Statement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    fail(db_, "step");
}

bool Statement::is_null(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    // The size is asked for after the text, since fetching the text may convert the value and
    // change its length. Using it keeps embedded zero bytes.
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), size);
}

// Tells NULL from an empty text, which text() returns alike.
std::optional<std::string> Statement::optional_text(int column) const {
    if (is_null(column)) {
        return std::nullopt;
    }
    return text(column);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

Blob Statement::blob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
    return data == nullptr ? Blob() : Blob(data, data + size);
}

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // Copied before the close, which frees the handle that owns the message. The destructor
        // does not run when a constructor throws, so the handle is closed here.
        const std::string message = db_ == nullptr ? "out of memory" : sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw StoreFailure("cannot open " + path + ": " + message);
    }
    // SQLite keeps this setting per connection, so it is set at each open.
    execute("PRAGMA foreign_keys = ON");
    // Versions and assets run to megabytes: with the default 4 KiB pages storing one takes several
    // times as long, and the server's lock is held meanwhile. Applies to a new store only.
    execute("PRAGMA page_size = 65536");
    // Comes after the page size, which can no longer change once the store is in WAL mode.
    execute("PRAGMA journal_mode = WAL");
}

// Statements must be gone by now: sqlite3_close refuses while one is left unfinalized.
Database::~Database() {
    sqlite3_close(db_);
}

void Database::execute(std::string_view sql) {
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail(db_, "execute");
    }
}

std::int64_t Database::changes() const {
    return sqlite3_changes64(db_);
}

void Database::back_up_to(const std::string& path) {
    const Database copy(path);
    copy_store(db_, copy.db_);
}

void Database::restore_from(const std::string& path) {
    const Database copy(path);
    copy_store(copy.db_, db_);
}

Transaction::Transaction(Database& database) : database_(database) {
    // Takes the write lock at the start, so a competing writer is met here and not halfway through
    // the changes.
    database_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (open_) {
        // An exception leaving a destructor would end the process.
        try {
            database_.execute("ROLLBACK");
        } catch (const StoreFailure&) {
            // The connection already rolled back on its own.
        }
    }
}

void Transaction::commit() {
    database_.execute("COMMIT");
    // Reached only when COMMIT succeeded; if it throws, open_ stays true and the destructor rolls
    // back.
    open_ = false;
}

}  // namespace orvella::devserver::store
