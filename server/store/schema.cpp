/*
 * Creates the store's tables in one batch of SQL, each only when it is missing, so a second run on
 * a filled store leaves their rows in place. A table that already exists is not altered, so a
 * column changed here does not reach an older store by itself. Most tables hang off users through
 * user_id, and the user row has to be inserted first, because Database turns foreign key checks on
 * for its connection.
 */
#include "server/store/schema.hpp"

namespace orvella::devserver::store {

// Times are whole seconds since 1970; identifiers are lower-case UUID texts; values with a JSON
// form of the server API (profiles, client details, ring events, versions) are kept in that form.
void create_schema(Database& database) {
    // Goes through execute() because a prepared Statement compiles just the first statement of a
    // text. UNIQUE admits several NULLs, so users without an e-mail address can coexist while two
    // equal addresses cannot. AUTOINCREMENT never hands out a seq again after a delete, which
    // keeps ordering by seq the order of insertion. In versions, two users can both have cursor 1,
    // but one user cannot store the same operation_id twice.
    database.execute(R"sql(
CREATE TABLE IF NOT EXISTS users (
    id TEXT PRIMARY KEY,
    email TEXT UNIQUE,
    profile TEXT NOT NULL,
    recovery_key TEXT NOT NULL,
    ring_generation INTEGER NOT NULL,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS devices (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL REFERENCES users(id),
    id TEXT NOT NULL,
    name TEXT NOT NULL,
    UNIQUE (user_id, id)
);
CREATE TABLE IF NOT EXISTS clients (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    id TEXT NOT NULL UNIQUE,
    user_id TEXT NOT NULL REFERENCES users(id),
    device_id TEXT NOT NULL,
    details TEXT NOT NULL,
    public_key TEXT,
    status TEXT NOT NULL,
    revoked_reason TEXT,
    ring_generation_added INTEGER,
    requested_at INTEGER NOT NULL,
    last_seen_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
    id TEXT PRIMARY KEY,
    kind TEXT NOT NULL,
    secret_hash BLOB NOT NULL,
    subject TEXT NOT NULL,
    expires_at INTEGER NOT NULL
);
-- Codes were kept one per address before they were kept per flow; a code lives minutes.
DROP TABLE IF EXISTS codes;
CREATE TABLE IF NOT EXISTS flow_codes (
    email TEXT NOT NULL,
    purpose TEXT NOT NULL,
    flow TEXT NOT NULL,
    code_hash BLOB NOT NULL,
    issued_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    attempts INTEGER NOT NULL,
    PRIMARY KEY (email, purpose, flow)
);
CREATE TABLE IF NOT EXISTS challenges (
    subject TEXT PRIMARY KEY,
    challenge BLOB NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS ring_events (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL REFERENCES users(id),
    to_generation INTEGER NOT NULL,
    event TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS versions (
    user_id TEXT NOT NULL REFERENCES users(id),
    cursor INTEGER NOT NULL,
    ring_generation INTEGER NOT NULL,
    operation_id TEXT NOT NULL,
    request TEXT NOT NULL,
    version TEXT NOT NULL,
    size INTEGER NOT NULL,
    PRIMARY KEY (user_id, cursor),
    UNIQUE (user_id, operation_id)
);
CREATE TABLE IF NOT EXISTS assets (
    user_id TEXT NOT NULL REFERENCES users(id),
    id TEXT NOT NULL,
    document_id TEXT NOT NULL,
    ring_generation INTEGER NOT NULL,
    payload TEXT NOT NULL,
    size INTEGER NOT NULL,
    PRIMARY KEY (user_id, id)
);
CREATE TABLE IF NOT EXISTS rotations (
    user_id TEXT NOT NULL REFERENCES users(id),
    operation_id TEXT NOT NULL,
    recovery_key TEXT NOT NULL,
    PRIMARY KEY (user_id, operation_id)
);
)sql");
}

}  // namespace orvella::devserver::store
