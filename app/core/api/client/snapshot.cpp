/*
 * Converts the server's description of a client, its account and its synchronisation state between
 * JSON and the structs of the snapshot, and gives short texts for some of them. The codecs nest as
 * the types do: reading a ClientSnapshot calls the reader of each part in turn, down to
 * identifiers, instants and cursors. Each reader of an object follows one order: open an
 * ObjectReader with the type's name, ask for the keys, call finish(), return the value. Tagged
 * types read the tag first, because it decides which further keys are asked for.
 */
#include "app/core/api/client/snapshot.hpp"

#include "app/core/api/json/document.hpp"
#include "app/core/api/json/foundation_codecs.hpp"
#include "app/core/api/json/leaf_codecs.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::api::client {

const Client& ClientSnapshot::client() const {
    // The explicit return type matters: without it the lambda would return a copy, and the
    // reference handed out would dangle. Every alternative must have a member named client, or
    // this does not compile. The result points into the snapshot and is valid only while that
    // alternative stays in place.
    return orvella::visit([](const auto& shape) -> const Client& { return shape.client; }, value);
}

std::string to_string(const Device& device) {
    return "device " + id::to_string(device.id);
}

std::string to_string(const Client& client) {
    return "client " + id::to_string(client.id) + " on " + to_string(client.device);
}

std::string to_string(const ClientSnapshot& snapshot) {
    // Only the state and the client are printed; an active snapshot's account and sync data do not
    // appear. The string conversion is needed because a string_view cannot be joined to a literal
    // with +.
    return std::string(to_string(snapshot.access_state())) + " " + to_string(snapshot.client());
}

}  // namespace orvella::api::client

namespace orvella::api::json {

using namespace client;
using ring::RingGeneration;
using workspace::versions::Cursor;

Device Codec<Device>::read(const Value& value) {
    ObjectReader object(value, "struct Device");
    // DeviceName's own codec applies its checks here, so an empty or overlong name makes the read
    // of the whole device fail.
    Device device{object.required<id::DevicePublicId>("id"),
                  object.required<update::DeviceName>("name")};
    // finish() comes after the last key has been asked for and before the value is returned, as in
    // the other object readers here.
    object.finish();
    return device;
}
Written Codec<Device>::write(const Device& value) {
    return {{"id", json::write(value.id)}, {"name", json::write(value.name)}};
}

Client Codec<Client>::read(const Value& value) {
    ObjectReader object(value, "struct Client");
    // The elements of a braced list are evaluated left to right, so the keys are asked for in the
    // order of the fields.
    Client client{object.required<id::ClientPublicId>("id"),
                  object.required<details::ClientDetails>("details"),
                  object.required<Device>("device")};
    object.finish();
    return client;
}
Written Codec<Client>::write(const Client& value) {
    return {{"id", json::write(value.id)},
            {"details", json::write(value.details)},
            {"device", json::write(value.device)}};
}

AccountUser Codec<AccountUser>::read(const Value& value) {
    ObjectReader object(value, "struct AccountUser");
    // The address is read through EmailAddress rather than as a bare string, so that type's codec
    // decides what is accepted.
    AccountUser user{object.required<id::UserPublicId>("id"),
                     object.required<user::UserProfile>("profile"),
                     object.required<primitives::email::EmailAddress>("email")};
    object.finish();
    return user;
}
Written Codec<AccountUser>::write(const AccountUser& value) {
    return {{"id", json::write(value.id)},
            {"profile", json::write(value.profile)},
            {"email", json::write(value.email)}};
}

AccountClient Codec<AccountClient>::read(const Value& value) {
    ObjectReader object(value, "struct AccountClient");
    // The two instants have the same type, so exchanging their lines would compile and swap last
    // seen with requested. Unlike Client, this type takes only the shell type and not the full
    // details.
    AccountClient client{object.required<id::ClientPublicId>("id"),
                         object.required<details::ShellType>("shellType"),
                         object.required<ClientAccessState>("status"),
                         object.required<temporal::time::Instant>("lastSeenAt"),
                         object.required<temporal::time::Instant>("requestedAt")};
    object.finish();
    return client;
}
Written Codec<AccountClient>::write(const AccountClient& value) {
    return {{"id", json::write(value.id)},
            {"shellType", json::write(value.shell_type)},
            {"status", json::write(value.status)},
            {"lastSeenAt", json::write(value.last_seen_at)},
            {"requestedAt", json::write(value.requested_at)}};
}

AccountDevice Codec<AccountDevice>::read(const Value& value) {
    ObjectReader object(value, "struct AccountDevice");
    // The device's identity and name sit in an object of their own under "device", beside the list
    // of its clients, and not directly in this object.
    AccountDevice device{object.required<Device>("device"),
                         object.required<std::vector<AccountClient>>("clients")};
    object.finish();
    return device;
}
Written Codec<AccountDevice>::write(const AccountDevice& value) {
    return {{"device", json::write(value.device)}, {"clients", json::write(value.clients)}};
}

AccountSnapshot Codec<AccountSnapshot>::read(const Value& value) {
    ObjectReader object(value, "struct AccountSnapshot");
    // The vector's elements go through Codec<AccountDevice>, which in turn reads the clients of
    // each device.
    AccountSnapshot account{object.required<AccountUser>("user"),
                            object.required<std::vector<AccountDevice>>("devices")};
    object.finish();
    return account;
}
Written Codec<AccountSnapshot>::write(const AccountSnapshot& value) {
    return {{"user", json::write(value.user)}, {"devices", json::write(value.devices)}};
}

NonEmptyRingGenerationEvents Codec<NonEmptyRingGenerationEvents>::read(const Value& value) {
    ObjectReader object(value, "struct NonEmptyRingGenerationEvents");
    // The list is an object with two keys in JSON, not one array. Events a, b and c appear as
    // "first": a and "remaining": [b, c]; a single event leaves "remaining" empty.
    NonEmptyRingGenerationEvents events{
        object.required<ring::RingGenerationEvent>("first"),
        object.required<std::vector<ring::RingGenerationEvent>>("remaining")};
    object.finish();
    return events;
}
Written Codec<NonEmptyRingGenerationEvents>::write(const NonEmptyRingGenerationEvents& value) {
    return {{"first", json::write(value.first)}, {"remaining", json::write(value.remaining)}};
}

ServerSnapshotRequest Codec<ServerSnapshotRequest>::read(const Value& value) {
    ObjectReader object(value, "struct ServerSnapshotRequest");
    // The cursor is wrapped in an object with one key, so the writer below must not send it bare.
    ServerSnapshotRequest request{object.required<Cursor>("requestedAtCursor")};
    object.finish();
    return request;
}
Written Codec<ServerSnapshotRequest>::write(const ServerSnapshotRequest& value) {
    return {{"requestedAtCursor", json::write(value.requested_at_cursor)}};
}

SnapshotReasons Codec<SnapshotReasons>::read(const Value& value) {
    ObjectReader object(value, "internally tagged enum SnapshotReasons");
    // The names listed here must match the branches below and the tags in the writer.
    // "ringChanges" and "serverRequest" each serve both as a tag and as a key.
    const auto type = object.tag("type", {"ringChanges", "serverRequest", "both"});
    // The lambda is called at once, so the value is built in one of three ways and finish() is
    // still called in a single place. Each branch asks only for the keys that belong to its tag.
    SnapshotReasons reasons = [&]() -> SnapshotReasons {
        if (type == "ringChanges") {
            return {SnapshotReasons::RingChanges{
                object.required<NonEmptyRingGenerationEvents>("ringChanges")}};
        }
        if (type == "serverRequest") {
            return {SnapshotReasons::ServerRequest{
                object.required<ServerSnapshotRequest>("serverRequest")}};
        }
        // Reached for "both" without a test of its own, which relies on tag() letting only the
        // listed names through. A new name in that list needs a branch above this line.
        return {SnapshotReasons::Both{object.required<NonEmptyRingGenerationEvents>("ringChanges"),
                                      object.required<ServerSnapshotRequest>("serverRequest")}};
    }();
    object.finish();
    return reasons;
}
Written Codec<SnapshotReasons>::write(const SnapshotReasons& value) {
    // There is one lambda for each alternative and no catch-all, so a new reason does not compile
    // until it is written here. The stated return type is needed because a braced list has no type
    // to deduce.
    return orvella::visit(Overloaded{
                              [&](const SnapshotReasons::RingChanges& changes) -> Written {
                                  return {{"type", "ringChanges"},
                                          {"ringChanges", json::write(changes.ring_changes)}};
                              },
                              [&](const SnapshotReasons::ServerRequest& request) -> Written {
                                  return {{"type", "serverRequest"},
                                          {"serverRequest", json::write(request.server_request)}};
                              },
                              [&](const SnapshotReasons::Both& both) -> Written {
                                  return {{"type", "both"},
                                          {"ringChanges", json::write(both.ring_changes)},
                                          {"serverRequest", json::write(both.server_request)}};
                              },
                          },
                          value.value);
}

SnapshotRequest Codec<SnapshotRequest>::read(const Value& value) {
    ObjectReader object(value, "struct SnapshotRequest");
    // Source and target have the same type, so their order here is all that keeps them from being
    // exchanged.
    SnapshotRequest request{object.required<RingGeneration>("sourceRingGeneration"),
                            object.required<RingGeneration>("targetRingGeneration"),
                            object.required<Cursor>("basisCursor"),
                            object.required<SnapshotReasons>("reasons")};
    object.finish();
    return request;
}
Written Codec<SnapshotRequest>::write(const SnapshotRequest& value) {
    return {{"sourceRingGeneration", json::write(value.source_ring_generation)},
            {"targetRingGeneration", json::write(value.target_ring_generation)},
            {"basisCursor", json::write(value.basis_cursor)},
            {"reasons", json::write(value.reasons)}};
}

SyncSnapshot Codec<SyncSnapshot>::read(const Value& value) {
    ObjectReader object(value, "struct SyncSnapshot");
    // Only the snapshot request may be absent; ring and workspace are required.
    SyncSnapshot sync{object.required<ring::Ring>("ring"),
                      object.required<WorkspaceHead>("workspace"),
                      object.optional<SnapshotRequest>("snapshotRequest")};
    object.finish();
    return sync;
}
Written Codec<SyncSnapshot>::write(const SyncSnapshot& value) {
    // The optional is passed on whole, so json::write decides how an absent request looks.
    return {{"ring", json::write(value.ring)},
            {"workspace", json::write(value.workspace)},
            {"snapshotRequest", json::write(value.snapshot_request)}};
}

ClientSnapshot Codec<ClientSnapshot>::read(const Value& value) {
    ObjectReader object(value, "internally tagged enum ClientSnapshot");
    // These are the words of access_state_names; the writer gets them from the state's codec, so a
    // renamed state has to change here as well.
    const auto status = object.tag("status", {"pending", "joined", "active"});
    ClientSnapshot snapshot = [&]() -> ClientSnapshot {
        if (status == "pending") {
            return {ClientSnapshot::Pending{object.required<Client>("client")}};
        }
        if (status == "joined") {
            return {ClientSnapshot::Joined{object.required<Client>("client")}};
        }
        // The remaining tag is "active", the one form that asks for "account" and "sync". Box has
        // an explicit constructor, so both values must be wrapped by name.
        return {ClientSnapshot::Active{
            object.required<Client>("client"),
            Box<AccountSnapshot>(object.required<AccountSnapshot>("account")),
            Box<SyncSnapshot>(object.required<SyncSnapshot>("sync"))}};
    }();
    object.finish();
    return snapshot;
}
Written Codec<ClientSnapshot>::write(const ClientSnapshot& value) {
    // The tag comes from the variant's position: Joined is at index 1, becomes
    // ClientAccessState::Joined and is written as "joined". A pending or joined snapshot ends with
    // just these two keys.
    Written object = {{"status", json::write(value.access_state())},
                      {"client", json::write(value.client())}};
    if (const auto* active = orvella::get_if<ClientSnapshot::Active>(&value.value)) {
        // The box is dereferenced, so the JSON holds the account itself and shows nothing of how
        // it is stored.
        object["account"] = json::write(*active->account);
        object["sync"] = json::write(*active->sync);
    }
    return object;
}

using client::session::GetClientSessionResponse;
GetClientSessionResponse Codec<GetClientSessionResponse>::read(const Value& value) {
    ObjectReader object(value, "struct GetClientSessionResponse");
    // "status" is an ordinary field here and not a tag: whatever the state, the same two keys are
    // read.
    GetClientSessionResponse response{object.required<id::ClientPublicId>("clientId"),
                                      object.required<ClientAccessState>("status")};
    object.finish();
    return response;
}
Written Codec<GetClientSessionResponse>::write(const GetClientSessionResponse& value) {
    return {{"clientId", json::write(value.client_id)}, {"status", json::write(value.status)}};
}

}  // namespace orvella::api::json
