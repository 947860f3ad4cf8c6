#include "app/middleware/document-runtime/engine/document_changes.hpp"

#include <cstdint>
#include <utility>
#include <vector>

#include "app/middleware/document-runtime/crypto.hpp"
#include "app/middleware/document-runtime/engine/heads.hpp"
#include "app/middleware/document-runtime/engine/workspace_io.hpp"
#include "lib/parallel/parallel.hpp"

namespace orvella::document_runtime::engine {

namespace {

using Plaintext = std::vector<std::uint8_t>;

Outcome<Plaintext> decrypt_version(const encryption::passphrase::Identity& identity,
                                   const encryption::recovery_key::RecoveryKey* recovery_key,
                                   const encryption::encrypted_payload::EncryptedPayload& payload) {
    auto plain = identity.decrypt(payload);
    if (plain) {
        return std::move(*plain);
    }
    if (recovery_key == nullptr) {
        return fail<DocumentRuntimeError::Decrypt>(plain.error());
    }
    auto recovered = recovery_key->decrypt(payload);
    if (!recovered) {
        // Encrypted for another client only when neither key found a stanza of its own.
        const bool no_key_matched =
            found_no_matching_key(plain.error()) && found_no_matching_key(recovered.error());
        return Unexpected{DocumentRuntimeError{DocumentRuntimeError::Decrypt{
            plain.error().debug_string() +
                "; recovery fallback failed: " + recovered.error().debug_string(),
            no_key_matched ? DocumentRuntimeError::DecryptReason::NoMatchingKeys
                           : DocumentRuntimeError::DecryptReason::Refused}}};
    }
    return std::move(*recovered);
}

Outcome<void> load_changes(crdt::Document& document, const Plaintext& changes) {
    if (auto loaded = document.load_incremental(changes); !loaded) {
        return fail<DocumentRuntimeError::Hydrate>(loaded.error());
    }
    return {};
}

// A change the document refused left it as it was: one a broken or hostile client sealed to the
// ring's keys is passed over as one that does not open is. A change of a newer format is no
// garbage but a newer program's, which only an update reads: it stays a failure.
Outcome<VersionFate> taken_or_passed_over(Outcome<void> loaded) {
    if (loaded) {
        return VersionFate::Applied;
    }
    if (orvella::holds_alternative<DocumentRuntimeError::UnsupportedSchema>(loaded.error().value)) {
        return Unexpected{std::move(loaded).error()};
    }
    return VersionFate::PassedOver;
}

Outcome<void> apply_snapshot(crdt::Document& local, crdt::Document& accepted,
                             const Plaintext& snapshot) {
    auto loaded = crdt::Document::load(snapshot);
    if (!loaded) {
        return fail<DocumentRuntimeError::Hydrate>(loaded.error());
    }
    accepted = loaded->fork();
    if (auto merged = local.merge(*loaded); !merged) {
        return fail<DocumentRuntimeError::Hydrate>(merged.error());
    }
    return {};
}

}  // namespace

Outcome<std::optional<effects::document::PendingUpload>> pending_output(
    crdt::Document& document, std::span<const crdt::ChangeHash> base_heads,
    const encryption::recipient::Recipients& recipients) {
    const auto heads = document.heads();
    if (crdt::same_heads(heads, base_heads)) {
        return std::optional<effects::document::PendingUpload>{};
    }
    auto changes = document.save_since(base_heads);
    if (!changes) {
        // Changes the loader would refuse, or base heads the document does not hold: nothing
        // is pending that could be stored.
        return Unexpected{save_failure(changes.error())};
    }
    auto encrypted = crypto::encrypt_bytes(recipients, *changes);
    if (!encrypted) {
        return Unexpected{std::move(encrypted).error()};
    }
    return std::optional{
        effects::document::PendingUpload{std::move(*encrypted), heads_text(heads)}};
}

Outcome<void> apply_upload(const encryption::passphrase::Identity& identity,
                           crdt::Document& document,
                           const std::optional<effects::document::WorkspaceUpload>& upload) {
    if (!upload) {
        return {};
    }
    auto changes = identity.decrypt(upload->encrypted_payload);
    if (!changes) {
        return fail<DocumentRuntimeError::Decrypt>(changes.error());
    }
    return load_changes(document, *changes);
}

Outcome<void> apply_uploads(const encryption::passphrase::Identity& identity,
                            crdt::Document& document,
                            const std::optional<effects::document::WorkspaceUpload>& pending,
                            const std::optional<effects::document::WorkspaceUpload>& inflight) {
    return apply_upload(identity, document, pending).and_then([&] {
        return apply_upload(identity, document, inflight);
    });
}

Outcome<std::vector<std::size_t>> open_and_apply(
    const encryption::passphrase::Identity& identity,
    const encryption::recovery_key::RecoveryKey* recovery_key,
    std::span<const api::workspace::versions::WorkspaceVersion> versions,
    const std::function<Outcome<VersionFate>(std::size_t index, const OpenedVersion& opened)>&
        apply) {
    // A version opens in some tens of microseconds, nearly all of it the key agreement; a few
    // threads bring a page of two hundred from milliseconds to a fraction of that, and applying
    // the first ones while the others open hides the applying.
    constexpr std::size_t versions_per_thread = 16;
    constexpr std::size_t max_threads = 4;
    std::vector<OpenedVersion> opened(versions.size(), OpenedVersion{Plaintext{}});
    Outcome<VersionFate> applied = VersionFate::Applied;
    std::vector<std::size_t> passed_over;
    parallel::for_each_in_order(
        versions.size(), versions_per_thread, max_threads,
        [&](std::size_t i) {
            opened[i] = decrypt_version(identity, recovery_key,
                                        versions[i].version.payload.encrypted_payload);
        },
        [&](std::size_t i) {
            if (!opened[i] && versions[i].version.kind ==
                                  api::workspace::versions::WorkspaceVersionKind::Change) {
                passed_over.push_back(i);
                return true;
            }
            applied = apply(i, opened[i]);
            // Applied or passed over, its contents are held by the document alone.
            opened[i] = OpenedVersion{Plaintext{}};
            if (applied && *applied == VersionFate::PassedOver) {
                passed_over.push_back(i);
            }
            return applied.has_value();
        });
    if (!applied) {
        return Unexpected{std::move(applied).error()};
    }
    return passed_over;
}

Outcome<VersionFate> apply_change(crdt::Document& document, const OpenedVersion& opened) {
    if (!opened) {
        return Unexpected{opened.error()};
    }
    return taken_or_passed_over(load_changes(document, *opened));
}

Outcome<VersionFate> apply_version(crdt::Document& local, crdt::Document& accepted,
                                   api::workspace::versions::WorkspaceVersionKind kind,
                                   const OpenedVersion& opened) {
    if (!opened) {
        return Unexpected{opened.error()};
    }
    if (kind == api::workspace::versions::WorkspaceVersionKind::Snapshot) {
        return apply_snapshot(local, accepted, *opened).transform([] {
            return VersionFate::Applied;
        });
    }
    // The local document holds every change the accepted one does: what the accepted one takes,
    // the local one takes too, unless it conflicts with a local change, which stops the page.
    auto fate = taken_or_passed_over(load_changes(accepted, *opened));
    if (!fate || *fate == VersionFate::PassedOver) {
        return fate;
    }
    return load_changes(local, *opened).transform([] { return VersionFate::Applied; });
}

}  // namespace orvella::document_runtime::engine
