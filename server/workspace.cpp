/*
 * Keeps each user's workspace as a numbered run of encrypted versions, with assets beside it, and
 * refuses writes that do not fit the account's ring, the newest version or the quota. The
 * `prepare_` functions do the serialising and hashing without the database; `push` and `put_asset`
 * then check and store the result. Both read state and write on the strength of it, so no other
 * write may come between. Payloads stay JSON text in the store, and the readers build replies
 * around that text without parsing it.
 */
#include "server/workspace.hpp"

#include "app/core/api/workspace/refusals.hpp"
#include "server/accounts.hpp"
#include "server/asset_cleanup.hpp"
#include "server/bodies.hpp"
#include "server/exchange.hpp"
#include "server/secrets.hpp"

namespace orvella::devserver::workspace {

namespace {

using api::ring::RingGeneration;
using versions::Cursor;
using PushError = versions::PostWorkspaceVersionError;
using AssetError = api::workspace::asset::PutWorkspaceAssetError;

// What the store keeps of a request to tell a repeated one: its digest, so that a large version
// is not stored twice.
std::string digest_of(std::string_view text) {
    // The high half of a byte comes first, so 0x0a gives "0a", and a digest is 7 + 64 = 71
    // characters long.
    static constexpr char digits[] = "0123456789abcdef";
    std::string digest = "sha256:";
    for (const auto byte : secrets::sha256(text)) {
        digest += digits[byte >> 4];
        digest += digits[byte & 0xf];
    }
    return digest;
}

// The checks in `push` rely on this not returning: whatever stands after a check may take it as
// passed.
[[noreturn]] void refuse(PushError error) {
    refuse_conflict(bodies::write(error));
}

std::uint64_t stored_bytes(Context& context, const std::string& user_id) {
    // SUM over no rows is NULL, hence COALESCE for a user without versions or assets. The sizes
    // added up are those of the encrypted payloads, not of the JSON around them.
    auto row = context.db.query(
        "SELECT (SELECT COALESCE(SUM(size), 0) FROM versions WHERE user_id = ?1) + "
        "(SELECT COALESCE(SUM(size), 0) FROM assets WHERE user_id = ?1)",
        user_id);
    row.step();
    return static_cast<std::uint64_t>(row.integer(0));
}

bool over_quota(Context& context, const std::string& user_id, std::uint64_t added) {
    // Reaching the quota exactly is allowed: with 4000 bytes stored and a limit of 4096, 96 more
    // are taken and 97 are refused.
    return stored_bytes(context, user_id) + added > context.policy.storage_quota_bytes;
}

// Joined clients become active once the workspace is encrypted to a generation that includes
// them: from then on they can read it. Whether any did.
bool activate_joined_clients(Context& context, const std::string& user_id,
                             std::uint32_t generation) {
    // Clients still pending are left alone, and so are those added in a later generation than this
    // one, which could not read what was encrypted to it.
    context.db.run(
        "UPDATE clients SET status = 'active' WHERE user_id = ? AND status = 'joined' AND "
        "ring_generation_added <= ?",
        user_id, generation);
    return context.db.changes() > 0;
}

// Changes of the generation after its latest snapshot.
std::uint64_t changes_since_snapshot(Context& context, const std::string& user_id,
                                     std::uint32_t generation) {
    // The kind is read out of the stored JSON, so the query depends on how the codec spells "kind"
    // and "snapshot". Without a snapshot in the generation the inner query gives 0 and all its
    // versions count; with a snapshot at cursor 4 and a change at 5 the result is 1.
    auto row = context.db.query(
        "SELECT COUNT(*) FROM versions WHERE user_id = ?1 AND ring_generation = ?2 AND cursor > "
        "(SELECT COALESCE(MAX(cursor), 0) FROM versions WHERE user_id = ?1 AND ring_generation = "
        "?2 AND json_extract(version, '$.kind') = 'snapshot')",
        user_id, generation);
    row.step();
    return static_cast<std::uint64_t>(row.integer(0));
}

bool snapshot_required(Context& context, const std::string& user_id, std::uint32_t generation) {
    const auto limit = context.policy.snapshot_after_changes;
    // A limit of 0 turns these snapshots off and spares the count.
    return limit > 0 && changes_since_snapshot(context, user_id, generation) >= limit;
}

Cursor append(Context& context, const std::string& user_id, const std::string& operation_id,
              const std::string& request, const versions::EncryptedWorkspaceVersion& version,
              const std::string& version_text) {
    // The cursor belongs to the user and not to the ring: when ring 1 ends at 3, the first version
    // on ring 2 is 4. A user without versions has head 0 and so starts at 1.
    const auto cursor = head(context, user_id).cursor.value() + 1;
    context.db.run(
        "INSERT INTO versions (user_id, cursor, ring_generation, operation_id, request, version, "
        "size) VALUES (?, ?, ?, ?, ?, ?, ?)",
        user_id, cursor, version.payload.ring_generation.value(), operation_id, request,
        version_text, version.payload.encrypted_payload.size());
    return Cursor(cursor);
}

}  // namespace

api::client::WorkspaceHead head(Context& context, const std::string& user_id) {
    // The ring given is that of the newest version, which stays behind the account's own after a
    // device is admitted; `push` tells from that difference that a rekey snapshot is due.
    auto row = context.db.query(
        "SELECT ring_generation, cursor FROM versions WHERE user_id = ? ORDER BY cursor DESC "
        "LIMIT 1",
        user_id);
    if (!row.step()) {
        return {RingGeneration(accounts::user_by_id(context, user_id).ring_generation), Cursor(0)};
    }
    return {RingGeneration(static_cast<std::uint32_t>(row.integer(0))),
            Cursor(static_cast<std::uint32_t>(row.integer(1)))};
}

void store_initial(Context& context, const std::string& user_id,
                   const versions::EncryptedWorkspaceVersion& version) {
    // Appends without the checks of `push`. There is no request to digest, so the version's own
    // text stands in for it, under an operation id made up here.
    const auto text = bodies::write(version);
    append(context, user_id, api::id::to_string(api::id::WorkspaceVersionOperationId::generate()),
           digest_of(text), version, text);
}

PreparedPush prepare_push(versions::PostWorkspaceVersionRequest request) {
    // The digest covers the whole request, basis included, so the same version sent on another
    // basis is not taken for a repeat. Both texts are built before `request` is moved from.
    auto request_digest = digest_of(bodies::write(request));
    auto version_text = bodies::write(request.version);
    return {std::move(request), std::move(request_digest), std::move(version_text)};
}

Pushed push(Context& context, const std::string& user_id, const PreparedPush& push) {
    const auto& request = push.request;
    const auto operation_id = api::id::to_string(request.operation_id);
    const auto& body = push.request_digest;
    // Repeats are looked up before any other check, because a push supersedes its own basis: one
    // sent on cursor 1 and stored as 2 still names 1 when it is retried, and has to get 2 back
    // instead of a conflict.
    auto earlier = context.db.query(
        "SELECT cursor, request FROM versions WHERE user_id = ? AND operation_id = ?", user_id,
        operation_id);
    if (earlier.step()) {
        if (earlier.text(1) != body) {
            refuse(PushError{PushError::OperationIdConflict{}});
        }
        return {{Cursor(static_cast<std::uint32_t>(earlier.integer(0)))}, false};
    }

    const RingGeneration current(accounts::user_by_id(context, user_id).ring_generation);
    const auto current_head = head(context, user_id);
    const auto& version = request.version;
    // Comes before the basis check, so a device on an old ring is told the current generation
    // first, whatever basis it names.
    if (version.payload.ring_generation != current) {
        refuse(PushError{PushError::RingGenerationConflict{current}});
    }
    const versions::WorkspaceVersionBasis head_basis{current_head.ring_generation,
                                                     current_head.cursor};
    if (request.basis != head_basis) {
        refuse(PushError{PushError::WorkspaceBasisSuperseded{current_head}});
    }
    // The account has moved to a new ring, but no version is encrypted to it yet. In that state
    // only a snapshot gets through.
    const bool rekeyed = current_head.ring_generation != current;
    // Left out after a ring change, when a snapshot is required anyway.
    const bool compacting = !rekeyed && snapshot_required(context, user_id, current.value());
    if (version.kind == versions::WorkspaceVersionKind::Change) {
        if (rekeyed) {
            refuse(PushError{PushError::RekeySnapshotRequired{current, current_head}});
        }
        if (compacting) {
            refuse(PushError{PushError::SnapshotRequired{current_head}});
        }
    } else if (!rekeyed && !compacting) {
        // A snapshot on the ring the workspace already uses only when one was asked for.
        refuse(PushError{PushError::RekeyNotRequired{current, current_head}});
    }
    // The quota comes last, so this refusal means that the version would otherwise have been
    // taken. Nothing has been written up to here, and a refused push leaves the head as it was.
    if (over_quota(context, user_id, version.payload.encrypted_payload.size())) {
        refuse(PushError{PushError::StorageQuotaExceeded{}});
    }
    const auto cursor = append(context, user_id, operation_id, body, version, push.version_text);
    bool activated = false;
    // Clients that joined with a new ring wait for its first snapshot, since changes on that ring
    // are refused until it is stored.
    if (version.kind == versions::WorkspaceVersionKind::Snapshot) {
        activated = activate_joined_clients(context, user_id, current.value());
        asset_cleanup::drop_unbound_older_assets(context, user_id, current.value());
    }
    return {{cursor}, activated};
}

// Gives the reply's JSON in pieces, one version per call, and then nothing. For cursors 4 and 5
// the pieces are the opening with version 4, a comma with version 5, and the closing "]}"; an
// empty listing is opened and closed in one piece. The function returned refers to `context`,
// which has to outlive it.
std::function<std::optional<std::string>()> list_segments(
    Context& context, std::string user_id, std::uint32_t ring_generation,
    std::optional<std::uint32_t> after_cursor) {
    // Each stored text is the compact JSON of its EncryptedWorkspaceVersion, as written by the
    // same codec; a WorkspaceVersion writes "cursor" then "version". Versions are only ever
    // appended, so reading them one by one gives what one read would have.
    struct Listing {
        std::string user_id;
        std::uint32_t ring_generation;
        std::int64_t after;
        bool started = false;
        bool ended = false;
    };
    // A `std::function` has to be copyable and the lambda is const, so the position lives behind a
    // shared pointer, and copies go on from the same place. Cursors start at 1, so 0 stands for no
    // cursor given.
    auto listing = std::make_shared<Listing>(
        Listing{std::move(user_id), ring_generation, after_cursor.value_or(0)});
    return [&context, listing]() -> std::optional<std::string> {
        if (listing->ended) {
            return std::nullopt;
        }
        std::string segment = listing->started ? "," : R"({"versions":[)";
        // Held for a single version, so other requests can use the database between two pieces of
        // a long listing.
        const std::lock_guard lock(context.lock);
        auto row = context.db.query(
            "SELECT cursor, version FROM versions WHERE user_id = ? AND ring_generation = ? AND "
            "cursor > ? ORDER BY cursor LIMIT 1",
            listing->user_id, listing->ring_generation, listing->after);
        if (!row.step()) {
            listing->ended = true;
            // Once a version has been written, `segment` holds only a comma, which must not stand
            // before the closing bracket.
            return (listing->started ? "" : segment) + "]}";
        }
        listing->started = true;
        listing->after = row.integer(0);
        segment += R"({"cursor":)";
        segment += std::to_string(listing->after);
        segment += R"(,"version":)";
        segment += row.text(1);
        segment += '}';
        return segment;
    };
}

PreparedAsset prepare_asset(api::workspace::asset::PutWorkspaceAssetRequest request) {
    auto payload_text = bodies::write(request.payload);
    return {std::move(request), std::move(payload_text)};
}

void put_asset(Context& context, const std::string& user_id, const std::string& asset_id,
               const PreparedAsset& asset) {
    const auto& request = asset.request;
    const auto current = accounts::user_by_id(context, user_id).ring_generation;
    const auto generation = request.payload.ring_generation.value();
    // Checked even for a repeat: unlike a push, an asset sent again after the ring has moved on is
    // refused, not answered as stored.
    if (generation != current) {
        refuse_conflict(
            bodies::write(AssetError{AssetError::RingGenerationConflict{RingGeneration(current)}}));
    }
    const auto document_id = api::id::to_string(request.document_id);
    const auto& payload = asset.payload_text;
    const auto size = request.payload.encrypted_payload.size();
    auto existing = context.db.query(
        "SELECT document_id, ring_generation, payload, size FROM assets WHERE user_id = ? AND "
        "id = ?",
        user_id, asset_id);
    std::uint64_t replaced = 0;
    if (existing.step()) {
        if (existing.text(0) != document_id) {
            refuse_conflict(bodies::write(AssetError{AssetError::AssetIdConflict{}}));
        }
        // The same bytes again count as done, before the generation is compared; otherwise a plain
        // retry would meet the conflict below.
        if (existing.text(2) == payload) {
            return;
        }
        // Only a re-key to a newer generation may replace an asset's bytes.
        if (existing.integer(1) >= generation) {
            refuse_conflict(bodies::write(AssetError{AssetError::AssetIdConflict{}}));
        }
        replaced = static_cast<std::uint64_t>(existing.integer(3));
    }
    // `stored_bytes` still counts the row about to be replaced, so its size is taken off first.
    // With a quota of 4096, 4000 bytes stored and 300 of them replaced by 350, the total is 4050
    // and fits. The old size is part of the sum, so the unsigned subtraction cannot wrap.
    if (stored_bytes(context, user_id) - replaced + size > context.policy.storage_quota_bytes) {
        refuse_conflict(bodies::write(AssetError{AssetError::StorageQuotaExceeded{}}));
    }
    context.db.run(
        "INSERT OR REPLACE INTO assets (user_id, id, document_id, ring_generation, payload, size) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        user_id, asset_id, document_id, generation, payload, size);
}

std::string get_asset_body(Context& context, const std::string& user_id,
                           const std::string& asset_id) {
    // The user is part of the lookup, so an asset id that belongs to another account is answered
    // as not found.
    auto row = context.db.query("SELECT payload FROM assets WHERE user_id = ? AND id = ?", user_id,
                                asset_id);
    if (!row.step()) {
        refuse_not_found();
    }
    // A GetWorkspaceAssetResponse writes "assetId" then "payload".
    return R"({"assetId":")" + asset_id + R"(","payload":)" + row.text(0) + "}";
}

}  // namespace orvella::devserver::workspace
