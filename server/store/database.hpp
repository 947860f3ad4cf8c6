// A thin owner of one SQLite connection. Every value reaches SQL as a bound parameter; no text
// is ever spliced into a statement.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orvella::devserver::store {

// A failure of the store itself (not of a request): the server answers 500.
class StoreFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using Blob = std::vector<std::uint8_t>;

// One prepared statement; rows are read with step() and the column accessors.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(Statement&& other) noexcept
        : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    void bind(int index, std::nullopt_t);
    void bind(int index, std::string_view text);
    void bind(int index, const std::string& text) { bind(index, std::string_view(text)); }
    void bind(int index, const char* text) { bind(index, std::string_view(text)); }
    void bind(int index, std::int64_t number);
    void bind(int index, std::span<const std::uint8_t> bytes);
    void bind(int index, const Blob& bytes) { bind(index, std::span<const std::uint8_t>(bytes)); }
    template <class T>
    requires std::is_integral_v<T>
    void bind(int index, T number) { bind(index, static_cast<std::int64_t>(number)); }
    template <class T>
    void bind(int index, const std::optional<T>& value) {
        if (value) {
            bind(index, *value);
        } else {
            bind(index, std::nullopt);
        }
    }

    // True while a row is available.
    bool step();

    bool is_null(int column) const;
    std::string text(int column) const;
    std::optional<std::string> optional_text(int column) const;
    std::int64_t integer(int column) const;
    Blob blob(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class Database {
  public:
    // A file path, or ":memory:".
    explicit Database(const std::string& path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Statements without parameters (the schema, transactions).
    void execute(std::string_view sql);

    // A statement with its parameters bound in order, ready to step.
    template <class... A>
    Statement query(std::string_view sql, const A&... arguments) {
        Statement statement(db_, sql);
        int index = 1;
        (statement.bind(index++, arguments), ...);
        return statement;
    }

    // Runs a statement that returns no rows.
    template <class... A>
    void run(std::string_view sql, const A&... arguments) {
        auto statement = query(sql, arguments...);
        while (statement.step()) {
        }
    }

    std::int64_t changes() const;

    // Copies the whole store into the file at `path`, or back from it, by SQLite's online
    // backup: a server put back to an earlier copy of its data.
    void back_up_to(const std::string& path);
    void restore_from(const std::string& path);

  private:
    sqlite3* db_ = nullptr;
};

// Everything a request changes happens in one transaction: committed when the request succeeds
// (or when a refusal must keep what it recorded, such as a failed code attempt), rolled back
// otherwise.
class Transaction {
  public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

  private:
    Database& database_;
    bool open_ = true;
};

}  // namespace orvella::devserver::store
