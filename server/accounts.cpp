/*
 * Turns rows of the users, devices and clients tables into User and Client values, writes changes
 * back, and works out each account's key ring from them. Two shared column lists fix the positions
 * that the row readers rely on. A request passes through authenticate, which goes from bearer
 * token to token record, to client, to user, and only then judges their state. Revoking a client
 * stores a reason that a later authenticate reads back, and the status column also decides who
 * counts as a ring recipient.
 */
#include "server/accounts.hpp"

#include <utility>

#include "app/core/api/id.hpp"
#include "server/bodies.hpp"
#include "server/event_hub.hpp"
#include "server/tokens.hpp"

namespace orvella::devserver::accounts {

namespace {

using api::client::ClientAccessState;

// The order is a contract with client_from, which reads by position: id is 0 and last_seen_at is
// 8. A column put in the middle shifts those after it, so change both together.
constexpr const char* client_columns =
    "id, user_id, device_id, details, public_key, status, revoked_reason, requested_at, "
    "last_seen_at";

// Expects a row that the caller has already stepped onto, so single lookups and loops can share
// it. Columns 4 and 6 may be null and are read as optionals.
Client client_from(const store::Statement& row) {
    return Client{row.text(0),          row.text(1),          row.text(2),
                  row.text(3),          row.optional_text(4), row.text(5),
                  row.optional_text(6), row.integer(7),       row.integer(8)};
}

// Does the step itself, unlike client_from, so a caller must pass a fresh statement: stepping
// first would skip the row.
std::optional<User> user_from(store::Statement& row) {
    if (!row.step()) {
        return std::nullopt;
    }
    return User{row.text(0),
                row.optional_text(1),
                row.text(2),
                row.text(3),
                static_cast<std::uint32_t>(row.integer(4)),
                row.integer(5) != 0};
}

// Read by position in user_from. The trailing space lets a WHERE clause be appended directly.
constexpr const char* user_columns =
    "SELECT id, email, profile, recovery_key, ring_generation, deleted FROM users ";

}  // namespace

// Skips deleted accounts, so their address finds nobody here, while user_by_id still returns them.
std::optional<User> user_by_email(Context& context, const std::string& email) {
    auto row =
        context.db.query(std::string(user_columns) + "WHERE email = ? AND deleted = 0", email);
    return user_from(row);
}

// A missing row means the store contradicts itself, so this throws where the other lookups return
// nullopt. Deleted users are returned, which authenticate needs to answer AccountDeleted.
User user_by_id(Context& context, const std::string& id) {
    auto row = context.db.query(std::string(user_columns) + "WHERE id = ?", id);
    auto user = user_from(row);
    if (!user) {
        throw store::StoreFailure("a client names the missing user " + id);
    }
    return *user;
}

// Returns revoked clients too; authenticate needs the row to report why access ended.
std::optional<Client> client_by_id(Context& context, const std::string& id) {
    auto row = context.db.query(
        "SELECT " + std::string(client_columns) + " FROM clients WHERE id = ?", id);
    if (!row.step()) {
        return std::nullopt;
    }
    return client_from(row);
}

// The highest seq wins among the rows left: with seq 4 active, 7 pending and 9 revoked, the result
// is 7.
std::optional<Client> live_client_on_device(Context& context, const std::string& user_id,
                                            const std::string& device_id) {
    auto row = context.db.query("SELECT " + std::string(client_columns) +
                                    " FROM clients WHERE user_id = ? AND device_id = ? AND "
                                    "status != ? ORDER BY seq DESC LIMIT 1",
                                user_id, device_id, revoked);
    if (!row.step()) {
        return std::nullopt;
    }
    return client_from(row);
}

std::vector<Client> live_clients(Context& context, const std::string& user_id) {
    auto row = context.db.query("SELECT " + std::string(client_columns) +
                                    " FROM clients WHERE user_id = ? AND status != ? ORDER BY seq",
                                user_id, revoked);
    std::vector<Client> clients;
    while (row.step()) {
        clients.push_back(client_from(row));
    }
    return clients;
}

bool device_exists(Context& context, const std::string& user_id, const std::string& device_id) {
    auto row =
        context.db.query("SELECT 1 FROM devices WHERE user_id = ? AND id = ?", user_id, device_id);
    return row.step();
}

// The deleted flag is not among the inserted columns, so user.deleted has no effect here.
void create_user(Context& context, const User& user) {
    context.db.run(
        "INSERT INTO users (id, email, profile, recovery_key, ring_generation) VALUES (?, ?, ?, "
        "?, ?)",
        user.id, user.email, user.profile, user.recovery_key, user.ring_generation);
}

void create_device(Context& context, const std::string& user_id, const std::string& device_id,
                   const std::string& name) {
    context.db.run("INSERT INTO devices (user_id, id, name) VALUES (?, ?, ?)", user_id, device_id,
                   name);
}

void create_client(Context& context, const Client& client) {
    if (client.status == api::client::to_string(ClientAccessState::Pending)) {
        // A device asks to join once: a request it abandoned (a sign-in given up, its data
        // folder emptied) must not wait beside its new one, where the person cannot tell the
        // two apart and may admit the one nobody answers for.
        auto earlier = context.db.query(
            "SELECT id FROM clients WHERE user_id = ? AND device_id = ? AND status = ?",
            client.user_id, client.device_id, client.status);
        // The ids are gathered before any revoke, because revoke updates the very status column
        // the query filters on while it is being stepped.
        std::vector<std::string> replaced;
        while (earlier.step()) {
            replaced.push_back(earlier.text(0));
        }
        // Runs before the insert below, so the new pending row cannot be caught by its own
        // clean-up.
        for (const auto& id : replaced) {
            revoke(context, id, AuthReason::Revoked);
        }
    }
    context.db.run(
        "INSERT INTO clients (id, user_id, device_id, details, public_key, status, "
        "requested_at, last_seen_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        client.id, client.user_id, client.device_id, client.details, client.public_key,
        client.status, client.requested_at, client.last_seen_at);
}

// Changes the status alone: no reason is stored and no stream is ended, so a revocation has to go
// through revoke.
void set_status(Context& context, const std::string& client_id, ClientAccessState state) {
    context.db.run("UPDATE clients SET status = ? WHERE id = ?", api::client::to_string(state),
                   client_id);
}

// From this update on, ring_recipients includes the client, provided it has a public key.
void mark_joined(Context& context, const std::string& client_id, std::uint32_t generation) {
    context.db.run("UPDATE clients SET status = 'joined', ring_generation_added = ? WHERE id = ?",
                   generation, client_id);
}

void set_public_key(Context& context, const std::string& client_id, const std::string& key) {
    context.db.run("UPDATE clients SET public_key = ? WHERE id = ?", key, client_id);
}

// The reason is kept as the decimal text of its enum number, which authenticate parses back, so
// renumbering AuthReason would change the meaning of stored rows. The row is updated before the
// streams end, so a client that reconnects at once is already refused.
void revoke(Context& context, const std::string& client_id, AuthReason reason) {
    context.db.run("UPDATE clients SET status = ?, revoked_reason = ? WHERE id = ?", revoked,
                   std::to_string(static_cast<std::uint32_t>(reason)), client_id);
    context.hub.end_client(client_id);
}

std::vector<encryption::recipient::Recipient> ring_recipients(Context& context,
                                                              const std::string& user_id) {
    const auto user = user_by_id(context, user_id);
    std::vector<encryption::recipient::Recipient> recipients;
    // An unreadable recipient fails the whole list; skipping it would silently leave a member out
    // of the ring.
    const auto add = [&](const std::string& text) {
        auto recipient = encryption::recipient::Recipient::parse(text);
        if (!recipient) {
            throw store::StoreFailure("a stored recipient does not read");
        }
        recipients.push_back(*recipient);
    };
    add(user.recovery_key);
    auto row = context.db.query(
        "SELECT public_key FROM clients WHERE user_id = ? AND status IN ('joined', 'active') AND "
        "public_key IS NOT NULL ORDER BY seq",
        user_id);
    while (row.step()) {
        add(row.text(0));
    }
    return recipients;
}

// With the account at generation 3, the event records 3 to 4, its row gets to_generation 4, and
// the user's row moves to 4. Both writes must agree, since ring_events_after selects by
// to_generation.
std::uint32_t advance_ring(Context& context, const std::string& user_id,
                           api::ring::RingGenerationReason reason,
                           std::vector<api::ring::RingMutation> mutations) {
    const auto from = user_by_id(context, user_id).ring_generation;
    const auto to = from + 1;
    const api::ring::RingGenerationEvent event{
        api::id::RingGenerationEventId::generate(), api::ring::RingGeneration(from),
        api::ring::RingGeneration(to), std::move(reason), std::move(mutations)};
    context.db.run("INSERT INTO ring_events (user_id, to_generation, event) VALUES (?, ?, ?)",
                   user_id, to, bodies::write(event));
    context.db.run("UPDATE users SET ring_generation = ? WHERE id = ?", to, user_id);
    return to;
}

// The bound is exclusive: on an account at generation 4, asking after 2 gives the events to 3 and
// 4, and asking after 4 gives an empty list.
std::vector<api::ring::RingGenerationEvent> ring_events_after(Context& context,
                                                              const std::string& user_id,
                                                              std::uint32_t generation) {
    auto row = context.db.query(
        "SELECT event FROM ring_events WHERE user_id = ? AND to_generation > ? ORDER BY seq",
        user_id, generation);
    std::vector<api::ring::RingGenerationEvent> events;
    while (row.step()) {
        events.push_back(bodies::read_stored<api::ring::RingGenerationEvent>(row.text(0)));
    }
    return events;
}

// The prefix must match exactly, case and space included. "Bearer abc" gives "abc", while "Bearer
// " alone gives an empty string, not nullopt.
std::optional<std::string> bearer_token(const Request& request) {
    constexpr std::string_view scheme = "Bearer ";
    if (!request.authorization || !request.authorization->starts_with(scheme)) {
        return std::nullopt;
    }
    return request.authorization->substr(scheme.size());
}

// The order of the checks decides which reason the client hears: a deleted account comes before a
// revoked client, and that before an expired token. The code relies on the refuse functions not
// returning, since token and client are dereferenced right after them.
Client authenticate(Context& context, const Request& request, Access access) {
    const auto token = bearer_token(request);
    if (!token) {
        refuse_unauthorized(AuthReason::Invalid);
    }
    const auto found = tokens::find(context, api::token::kind::Client::stem, *token);
    if (found.state == tokens::Found::State::Unknown) {
        refuse_unauthorized(AuthReason::Invalid);
    }
    const auto client = client_by_id(context, found.subject);
    if (!client) {
        refuse_unauthorized(AuthReason::Invalid);
    }
    if (user_by_id(context, client->user_id).deleted) {
        refuse_unauthorized(AuthReason::AccountDeleted);
    }
    // A revoked row without a stored reason falls back to Revoked.
    if (client->status == revoked) {
        refuse_unauthorized(static_cast<AuthReason>(std::stoul(client->revoked_reason.value_or(
            std::to_string(static_cast<std::uint32_t>(AuthReason::Revoked))))));
    }
    // Expiry was already known from the token lookup but is reported only here, so an old token
    // still learns of a deletion or revocation.
    if (found.state == tokens::Found::State::Expired) {
        refuse_unauthorized(AuthReason::Expired);
    }
    // A pending client gets the Pending reason; a joined one is refused without a reason.
    if (access == Access::Active && client->status != "active") {
        refuse_forbidden(client->status == "pending" ? std::optional(AuthReason::Pending)
                                                     : std::nullopt);
    }
    // Only a request that passed every check counts as a sighting. The returned Client was read
    // earlier and still holds the previous last_seen_at.
    context.db.run("UPDATE clients SET last_seen_at = ? WHERE id = ?", context.now(), client->id);
    return *client;
}

}  // namespace orvella::devserver::accounts
