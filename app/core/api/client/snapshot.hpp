// The server's description of this client's standing with its account: pending, joined, or
// active with the account's user, devices and clients and the state of the shared workspace.
// Read strictly from GET "v2/client" and the authentication replies; stored in "cloud.toml".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/api/box.hpp"
#include "app/core/api/client/access_state.hpp"
#include "app/core/api/client/details.hpp"
#include "app/core/api/client/update.hpp"
#include "app/core/api/client/workspace_head.hpp"
#include "app/core/api/id.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/api/ring/ring.hpp"
#include "app/core/api/user/profile.hpp"
#include "app/core/api/workspace/cursor.hpp"
#include "app/core/primitives/email.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::api::client {

// The name is an update::DeviceName, the same type that updates use, so a name read from the
// server meets the same length rule.
struct Device {
    id::DevicePublicId id;
    update::DeviceName name;
    friend bool operator==(const Device&, const Device&) = default;
};

// Holds the device by value, so a client can be copied or printed without looking anything up.
struct Client {
    id::ClientPublicId id;
    details::ClientDetails details;
    Device device;
    friend bool operator==(const Client&, const Client&) = default;
};

struct AccountUser {
    id::UserPublicId id;
    user::UserProfile profile;
    primitives::email::EmailAddress email;
    friend bool operator==(const AccountUser&, const AccountUser&) = default;
};

// An entry in the account's list of clients. It names no device, since the AccountDevice around it
// does.
struct AccountClient {
    id::ClientPublicId id;
    details::ShellType shell_type = details::ShellType::Linux;
    // The defaults matter only to code that builds an entry by hand; the codec requires both keys.
    ClientAccessState status = ClientAccessState::Pending;
    temporal::time::Instant last_seen_at;
    temporal::time::Instant requested_at;
    friend bool operator==(const AccountClient&, const AccountClient&) = default;
};

// Groups clients by device, so finding a client by its identifier means searching the clients of
// each device.
struct AccountDevice {
    Device device;
    std::vector<AccountClient> clients;
    friend bool operator==(const AccountDevice&, const AccountDevice&) = default;
};

struct AccountSnapshot {
    AccountUser user;
    std::vector<AccountDevice> devices;
    friend bool operator==(const AccountSnapshot&, const AccountSnapshot&) = default;
};

// A list of ring changes that cannot be empty: the first is a field of its own.
struct NonEmptyRingGenerationEvents {
    ring::RingGenerationEvent first;
    // May be empty. Code that handles all changes must take first and then these; a loop over this
    // list alone misses one.
    std::vector<ring::RingGenerationEvent> remaining;
    friend bool operator==(const NonEmptyRingGenerationEvents&,
                           const NonEmptyRingGenerationEvents&) = default;
};

struct ServerSnapshotRequest {
    workspace::versions::Cursor requested_at_cursor;
    friend bool operator==(const ServerSnapshotRequest&, const ServerSnapshotRequest&) = default;
};

// Why the server asks for a snapshot ("type").
struct SnapshotReasons {
    struct RingChanges {
        NonEmptyRingGenerationEvents ring_changes;
        friend bool operator==(const RingChanges&, const RingChanges&) = default;
    };
    struct ServerRequest {
        ServerSnapshotRequest server_request;
        friend bool operator==(const ServerRequest&, const ServerRequest&) = default;
    };
    // Repeats the fields of the other two reasons, so code looking for ring changes has to check
    // RingChanges and Both.
    struct Both {
        NonEmptyRingGenerationEvents ring_changes;
        ServerSnapshotRequest server_request;
        friend bool operator==(const Both&, const Both&) = default;
    };
    Variant<RingChanges, ServerRequest, Both> value;
    friend bool operator==(const SnapshotReasons&, const SnapshotReasons&) = default;
};

// Joins the two ring generations concerned, a cursor and the reasons. The cursor in a server
// request is a separate value from basis_cursor.
struct SnapshotRequest {
    ring::RingGeneration source_ring_generation;
    ring::RingGeneration target_ring_generation;
    workspace::versions::Cursor basis_cursor;
    SnapshotReasons reasons;
    friend bool operator==(const SnapshotRequest&, const SnapshotRequest&) = default;
};

struct SyncSnapshot {
    ring::Ring ring;
    WorkspaceHead workspace;
    // Empty when no snapshot is asked for.
    std::optional<SnapshotRequest> snapshot_request;
    friend bool operator==(const SyncSnapshot&, const SyncSnapshot&) = default;
};

// Tagged by "status", which is the client's access state.
struct ClientSnapshot {
    // Pending and Joined have the same content; the alternative alone tells them apart.
    struct Pending {
        Client client;
        friend bool operator==(const Pending&, const Pending&) = default;
    };
    struct Joined {
        Client client;
        friend bool operator==(const Joined&, const Joined&) = default;
    };
    struct Active {
        Client client;
        // Boxed, so moving a snapshot passes on a pointer while copying it duplicates the whole
        // account. Equality compares the contents, so two snapshots with separately stored but
        // equal accounts are equal.
        Box<AccountSnapshot> account;
        Box<SyncSnapshot> sync;
        friend bool operator==(const Active&, const Active&) = default;
    };
    // The order of the alternatives must stay that of ClientAccessState, because access_state()
    // casts the index: 0 is Pending, 1 Joined, 2 Active.
    Variant<Pending, Joined, Active> value;
    friend bool operator==(const ClientSnapshot&, const ClientSnapshot&) = default;

    ClientAccessState access_state() const { return static_cast<ClientAccessState>(value.index()); }
    // Works in every state, so callers need not look into the variant for the client. The
    // reference belongs to this snapshot and must not outlive it.
    const Client& client() const;
};

// "device <id>".
std::string to_string(const Device& device);
// "client <id> on device <id>".
std::string to_string(const Client& client);
// The access state, a blank and the client.
std::string to_string(const ClientSnapshot& snapshot);

}  // namespace orvella::api::client

namespace orvella::api::client::session {

// The short reply of GET "v2/client/session".
struct GetClientSessionResponse {
    // Gives the identifier and state alone; the rest of the client is in ClientSnapshot.
    id::ClientPublicId client_id;
    ClientAccessState status = ClientAccessState::Pending;
    friend bool operator==(const GetClientSessionResponse&,
                           const GetClientSessionResponse&) = default;
};

}  // namespace orvella::api::client::session

// Each type listed has its read and write in snapshot.cpp. The alternatives nested in
// SnapshotReasons and ClientSnapshot have no line here, because the codec of the enclosing type
// handles them.
ORVELLA_API_JSON(orvella::api::client::Device);
ORVELLA_API_JSON(orvella::api::client::Client);
ORVELLA_API_JSON(orvella::api::client::AccountUser);
ORVELLA_API_JSON(orvella::api::client::AccountClient);
ORVELLA_API_JSON(orvella::api::client::AccountDevice);
ORVELLA_API_JSON(orvella::api::client::AccountSnapshot);
ORVELLA_API_JSON(orvella::api::client::NonEmptyRingGenerationEvents);
ORVELLA_API_JSON(orvella::api::client::ServerSnapshotRequest);
ORVELLA_API_JSON(orvella::api::client::SnapshotReasons);
ORVELLA_API_JSON(orvella::api::client::SnapshotRequest);
ORVELLA_API_JSON(orvella::api::client::SyncSnapshot);
ORVELLA_API_JSON(orvella::api::client::ClientSnapshot);
ORVELLA_API_JSON(orvella::api::client::session::GetClientSessionResponse);
