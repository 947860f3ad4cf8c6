/*
 * Builds the snapshot a client is described with, out of stored rows. snapshot_of picks the form
 * by the client's access state: a pending or joined client gets just its own identity and device,
 * and an active one also gets the account and sync parts. Stored texts are parsed into API types
 * on the way, and one that id_of or device_of cannot read ends in a StoreFailure, not in a refusal
 * of the request.
 */
#include "server/snapshots.hpp"

#include <chrono>
#include <utility>

#include "app/core/api/client/details.hpp"
#include "app/core/api/user/profile.hpp"
#include "server/bodies.hpp"
#include "server/workspace.hpp"

namespace orvella::devserver::snapshots {

namespace {

using namespace api::client;

// Id is given by the caller, as in id_of<api::id::UserPublicId>, since it cannot be deduced from
// the text.
template <class Id>
Id id_of(const std::string& text) {
    auto id = Id::from_str(text);
    if (!id) {
        throw store::StoreFailure("a stored identifier does not read: " + text);
    }
    return *id;
}

temporal::time::Instant instant_of(std::int64_t seconds) {
    return temporal::time::Instant::from(
        std::chrono::system_clock::time_point(std::chrono::seconds(seconds)));
}

// Device ids are unique only within one user, so the lookup needs both ids.
Device device_of(Context& context, const std::string& user_id, const std::string& device_id) {
    auto row = context.db.query("SELECT name FROM devices WHERE user_id = ? AND id = ?", user_id,
                                device_id);
    if (!row.step()) {
        throw store::StoreFailure("a client names the missing device " + device_id);
    }
    auto name = update::DeviceName::try_from(row.text(0));
    if (!name) {
        throw store::StoreFailure("a stored device name does not read");
    }
    return {id_of<api::id::DevicePublicId>(device_id), *name};
}

AccountSnapshot account_of(Context& context, const accounts::User& user) {
    auto email = primitives::email::EmailAddress::from_str(user.email.value_or(""));
    if (!email) {
        throw store::StoreFailure("an active account has no e-mail address");
    }
    AccountSnapshot account{{id_of<api::id::UserPublicId>(user.id),
                             bodies::read_stored<api::user::UserProfile>(user.profile), *email},
                            {}};
    // Ordering by seq lists devices in the order they were added, so the list keeps its order
    // between calls.
    auto devices =
        context.db.query("SELECT id FROM devices WHERE user_id = ? ORDER BY seq", user.id);
    // Read once ahead of the loop and matched to each device in memory, so there is no client
    // query per device.
    const auto clients = accounts::live_clients(context, user.id);
    while (devices.step()) {
        AccountDevice device{device_of(context, user.id, devices.text(0)), {}};
        for (const auto& client : clients) {
            if (client.device_id == devices.text(0)) {
                device.clients.push_back(
                    {id_of<api::id::ClientPublicId>(client.id),
                     bodies::read_stored<details::ClientDetails>(client.details).shell_type,
                     access_state_of(client), instant_of(client.last_seen_at),
                     instant_of(client.requested_at)});
            }
        }
        // A device whose clients were all revoked is no longer part of the account.
        if (!device.clients.empty()) {
            account.devices.push_back(std::move(device));
        }
    }
    return account;
}

SyncSnapshot sync_of(Context& context, const accounts::User& user) {
    SyncSnapshot sync{{api::ring::RingGeneration(user.ring_generation),
                       accounts::ring_recipients(context, user.id)},
                      workspace::head(context, user.id),
                      std::nullopt};
    // A workspace on generation 1 under a ring on generation 2 is behind: with events after 1
    // present, the snapshot asks for a new workspace snapshot based on the current cursor. With
    // equal generations there is no request.
    const auto workspace_generation = sync.workspace.ring_generation.value();
    if (workspace_generation < user.ring_generation) {
        auto events = accounts::ring_events_after(context, user.id, workspace_generation);
        if (!events.empty()) {
            // The non-empty list type takes its first event apart from the rest, so the front is
            // moved out and then erased. A single event leaves the rest empty.
            auto first = std::move(events.front());
            events.erase(events.begin());
            sync.snapshot_request = SnapshotRequest{
                sync.workspace.ring_generation, sync.ring.generation, sync.workspace.cursor,
                SnapshotReasons{SnapshotReasons::RingChanges{
                    NonEmptyRingGenerationEvents{std::move(first), std::move(events)}}}};
        }
    }
    return sync;
}

}  // namespace

// Revoked clients have a status with no access state, so callers must sort them out before they
// ask.
ClientAccessState access_state_of(const accounts::Client& client) {
    auto state = client_access_state_from_str(client.status);
    if (!state) {
        throw store::StoreFailure("a revoked client has no access state");
    }
    return *state;
}

ClientSnapshot snapshot_of(Context& context, const accounts::Client& row) {
    Client client{id_of<api::id::ClientPublicId>(row.id),
                  bodies::read_stored<details::ClientDetails>(row.details),
                  device_of(context, row.user_id, row.device_id)};
    switch (access_state_of(row)) {
        case ClientAccessState::Pending:
            return {ClientSnapshot::Pending{std::move(client)}};
        case ClientAccessState::Joined:
            return {ClientSnapshot::Joined{std::move(client)}};
        // Leaves the switch, because the active form needs the user row and further queries that
        // the other two states skip.
        case ClientAccessState::Active:
            break;
    }
    const auto user = accounts::user_by_id(context, row.user_id);
    return {ClientSnapshot::Active{std::move(client), api::Box(account_of(context, user)),
                                   api::Box(sync_of(context, user))}};
}

}  // namespace orvella::devserver::snapshots
