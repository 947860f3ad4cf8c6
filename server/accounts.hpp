// Users, devices and clients as the store keeps them, the key ring of each account, and how a
// request proves which client sends it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/api/client/access_state.hpp"
#include "app/core/api/ring/ring.hpp"
#include "app/core/encryption/recipient.hpp"
#include "server/context.hpp"
#include "server/exchange.hpp"

namespace orvella::devserver::accounts {

struct User {
    std::string id;
    std::optional<std::string> email;
    // UserProfile in its JSON form.
    std::string profile;
    std::string recovery_key;
    std::uint32_t ring_generation = 0;
    bool deleted = false;
};

// "pending", "joined" and "active" are the access states; a revoked client keeps why.
struct Client {
    std::string id;
    std::string user_id;
    std::string device_id;
    // ClientDetails in its JSON form.
    std::string details;
    std::optional<std::string> public_key;
    std::string status;
    std::optional<std::string> revoked_reason;
    std::int64_t requested_at = 0;
    std::int64_t last_seen_at = 0;
};

inline constexpr const char* revoked = "revoked";

std::optional<User> user_by_email(Context& context, const std::string& email);
User user_by_id(Context& context, const std::string& id);
std::optional<Client> client_by_id(Context& context, const std::string& id);
// The newest client of the device that is not revoked.
std::optional<Client> live_client_on_device(Context& context, const std::string& user_id,
                                            const std::string& device_id);
// In the order they joined the account.
std::vector<Client> live_clients(Context& context, const std::string& user_id);
bool device_exists(Context& context, const std::string& user_id, const std::string& device_id);

void create_user(Context& context, const User& user);
void create_device(Context& context, const std::string& user_id, const std::string& device_id,
                   const std::string& name);
// A pending client is the device's request to join: it replaces (revokes) the device's earlier
// pending clients.
void create_client(Context& context, const Client& client);
void set_status(Context& context, const std::string& client_id, api::client::ClientAccessState);
// Admitted into the ring opened at `generation`; active once the workspace reaches it.
void mark_joined(Context& context, const std::string& client_id, std::uint32_t generation);
void set_public_key(Context& context, const std::string& client_id, const std::string& key);
// Ends the client's event streams; its tokens stay known, so that its next request is refused
// with the reason.
void revoke(Context& context, const std::string& client_id, AuthReason reason);

// The recovery key first, then the clients in the ring in the order they joined.
std::vector<encryption::recipient::Recipient> ring_recipients(Context& context,
                                                              const std::string& user_id);
// Opens the next generation of the ring and records the event; returns the new generation.
std::uint32_t advance_ring(Context& context, const std::string& user_id,
                           api::ring::RingGenerationReason reason,
                           std::vector<api::ring::RingMutation> mutations);
// The events that led past `generation`, oldest first.
std::vector<api::ring::RingGenerationEvent> ring_events_after(Context& context,
                                                              const std::string& user_id,
                                                              std::uint32_t generation);

enum class Access { AnyState, Active };

// The client whose bearer token the request carries. A missing, unknown or withdrawn token is a
// 401 "invalid", an old one "expired", a revoked client its revocation's reason, a deleted
// account "accountDeleted"; a client that is not yet active, where `access` asks for one, is a
// 403 ("pending" for a pending client).
Client authenticate(Context& context, const Request& request, Access access);

// The token text after "Bearer ", if the request has one.
std::optional<std::string> bearer_token(const Request& request);

}  // namespace orvella::devserver::accounts
