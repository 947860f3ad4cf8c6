/*
 * Reads a device's state from its scripted disk and keychain instead of asking the running
 * program. Most paths start from the stored scope: it leads to the identity file, opened with the
 * keychain's passphrase, and to the accepted workspace record, whose snapshot that identity
 * decrypts into a document and then a workspace. The same identity opens the server's versions and
 * seals rewritten saves. Nothing is cached, so each call sees the disk as it stands at that
 * moment. The waiting helpers build on this by comparing disk, window and server position while
 * the devices run.
 */
#include "tests/e2e/stored_workspace.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/view/wire.hpp"
#include "app/middleware/document-runtime/crypto.hpp"
#include "app/middleware/document-runtime/engine/workspace_io.hpp"
#include "lib/crdt/document.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/uploads/server_versions.hpp"

namespace orvella::e2e {

namespace {

// The passphrase the device keeps in its keychain; the empty one when it keeps none.
encryption::passphrase::Passphrase held_passphrase(const ScriptedShell& shell,
                                                   const LocalClientScope& scope) {
    const auto passphrase_key = keychain_key(scope, "encryptionPassphrase");
    return shell.keychain.has(passphrase_key) ? encryption::passphrase::Passphrase::from_text(
                                                    std::string(shell.keychain.at(passphrase_key)))
                                              : encryption::passphrase::Passphrase::empty();
}

// Parsing the file and opening it are separate steps with separate errors, so a failing test tells
// a file that is no encrypted payload from one the held passphrase does not open.
encryption::passphrase::Identity stored_identity(const ScriptedShell& shell,
                                                 const LocalClientScope& scope) {
    const auto passphrase = held_passphrase(shell, scope);
    const auto payload = encryption::encrypted_payload::EncryptedPayload::from_bytes(
        shell.disk.at(scope.identity_file_path().path().value));
    if (!payload) {
        throw std::runtime_error("the identity file is not an encrypted payload");
    }
    auto identity = encryption::passphrase::Identity::deserialize(*payload, passphrase);
    if (!identity) {
        throw std::runtime_error("the identity does not open with the passphrase held");
    }
    return std::move(*identity);
}

using effects::storage::files::accepted::AcceptedWorkspaceRecord;

std::optional<AcceptedWorkspaceRecord> accepted_record(const ScriptedShell& shell,
                                                       const LocalClientScope& scope) {
    const auto path = scope.workspace_directory().accepted_workspace().path().value;
    // A missing file is an ordinary state, before the first acceptance or once the folder is
    // removed, and gives nothing; a file that is there but does not decode throws. This lets
    // accepted_cursor be polled while a device is still starting.
    if (!shell.disk.has(path)) {
        return std::nullopt;
    }
    auto accepted = AcceptedWorkspaceRecord::from_payload({shell.disk.at(path)});
    if (!accepted) {
        throw std::runtime_error("the accepted workspace file does not decode");
    }
    return std::move(*accepted);
}

// The workspace the document holds; throws when it holds none.
documents::workspace::WorkspaceDocument workspace_of_document(const crdt::Document& document,
                                                              const std::string& whose) {
    auto workspace = document_runtime::engine::hydrate_document(document);
    if (!workspace) {
        throw std::runtime_error(whose + " holds no readable workspace");
    }
    return std::move(*workspace);
}

// The document of the device's accepted workspace; throws when it stores none or cannot open it.
crdt::Document accepted_document(const ScriptedShell& shell) {
    const auto scope = stored_scope(shell);
    const auto accepted = accepted_record(shell, scope);
    if (!accepted) {
        throw std::runtime_error("no accepted workspace stored");
    }
    const auto bytes = stored_identity(shell, scope).decrypt(accepted->encrypted_snapshot);
    if (!bytes) {
        throw std::runtime_error("the accepted workspace is not encrypted to the device");
    }
    auto document = crdt::Document::load(*bytes);
    if (!document) {
        throw std::runtime_error("the accepted workspace is no document");
    }
    return std::move(*document);
}

}  // namespace

documents::workspace::WorkspaceDocument stored_workspace(const ScriptedShell& shell) {
    return workspace_of_document(accepted_document(shell), "the accepted workspace");
}

documents::workspace::WorkspaceDocument server_workspace(const ScriptedShell& shell,
                                                         const LocalServer& server) {
    // The device supplies the token, the ring and the key, so it must have accepted a workspace
    // before the server's versions can be read through it.
    const auto scope = stored_scope(shell);
    const auto accepted = accepted_record(shell, scope);
    if (!accepted) {
        throw std::runtime_error("no accepted workspace stored");
    }
    const auto identity = stored_identity(shell, scope);
    // Starts empty and takes in the versions in the order server_versions returns them; nothing of
    // the device's own stored document goes in, so the result can be compared with
    // stored_workspace.
    crdt::Document merged;
    for (const auto& version :
         server_versions(server, shell.keychain.at(keychain_key(scope, "clientToken")),
                         accepted->manifest.ring_generation)) {
        const auto bytes = identity.decrypt(version.version.payload.encrypted_payload);
        if (!bytes) {
            throw std::runtime_error("a server version is not encrypted to the device");
        }
        bool loaded = false;
        // A snapshot is a whole document, loaded on its own and then merged; any other kind holds
        // changes that are applied straight onto what has been merged so far.
        if (version.version.kind == api::workspace::versions::WorkspaceVersionKind::Snapshot) {
            auto snapshot = crdt::Document::load(*bytes);
            loaded = snapshot && merged.merge(*snapshot);
        } else {
            loaded = merged.load_incremental(*bytes).has_value();
        }
        // One version that does not load ends the whole read. There is no skipping here as there
        // is on a device, which lists such versions as unreadable and goes on.
        if (!loaded) {
            throw std::runtime_error("a server version is no document change");
        }
    }
    return workspace_of_document(merged, "the server's versions");
}

std::vector<std::uint8_t> contact_added_to_accepted(const ScriptedShell& shell,
                                                    const std::string& first_name,
                                                    const std::string& last_name) {
    auto document = accepted_document(shell);
    // The heads must be taken before the contact is written: save_since returns what was added
    // after them, so taken later they would leave the contact out of the change.
    const auto before = document.heads();
    auto workspace = workspace_of_document(document, "the accepted workspace");
    documents::people::contact::ContactDocument contact;
    contact.first_name = first_name;
    contact.last_name = last_name;
    // Every call generates a new id, so adding the same name twice makes two contacts. The
    // document is a copy in memory and the disk is left alone, so successive calls each start from
    // the accepted workspace without the contacts of earlier calls.
    workspace.insert_contact(documents::id::ContactId::generate(), std::move(contact));
    if (!document_runtime::engine::write_workspace(document, workspace)) {
        throw std::runtime_error("the contact could not be added");
    }
    auto changes = document.save_since(before);
    if (!changes) {
        throw std::runtime_error("the contact could not be added");
    }
    return std::move(*changes);
}

encryption::recipient::Recipient device_recipient(const ScriptedShell& shell) {
    return stored_identity(shell, stored_scope(shell)).to_recipient();
}

void protect_identity_cheaply(ScriptedShell& shell) {
    const auto scope = stored_scope(shell);
    auto identity = stored_identity(shell, scope);
    // Whatever factor the test itself protects new identities at.
    const encryption::testing::ScopedScryptWorkFactor cheap(10);
    // Serialized while the lowered factor is in force, which ends with this function. The
    // passphrase stays the one in the keychain, so the device opens the new file as it did the
    // old. A factor of 10 means 2^10 = 1024 scrypt iterations.
    auto protected_again = identity.serialize(held_passphrase(shell, scope));
    if (!protected_again) {
        throw std::runtime_error("the identity could not be protected again");
    }
    shell.disk.put(scope.identity_file_path().path().value, protected_again->bytes());
}

encryption::encrypted_payload::EncryptedPayload stamped_save(
    const ScriptedShell& shell, const encryption::encrypted_payload::EncryptedPayload& payload,
    std::uint8_t format) {
    const auto identity = stored_identity(shell, stored_scope(shell));
    auto bytes = identity.decrypt(payload);
    // The format is the fifth byte, at index 4, so a save of four bytes or fewer is refused before
    // it is written to.
    if (!bytes || bytes->size() < 5) {
        throw std::runtime_error("the save is not encrypted to the device");
    }
    // After the four bytes that name a save, its format.
    (*bytes)[4] = format;
    // This device's identity is the only recipient, whoever else the original payload was sealed
    // to, so another device of the account cannot open the result.
    auto encrypted = document_runtime::crypto::encrypt_bytes(
        encryption::recipient::Recipients({identity.to_recipient()}), *bytes);
    if (!encrypted) {
        throw std::runtime_error("the save could not be encrypted again");
    }
    return std::move(*encrypted);
}

void stamp_stored_save(ScriptedShell& shell, std::uint8_t format) {
    const auto scope = stored_scope(shell);
    auto accepted = accepted_record(shell, scope);
    if (!accepted) {
        throw std::runtime_error("no accepted workspace stored");
    }
    // Only the snapshot is replaced; the manifest, with its ring and cursor, and the list of
    // unreadable versions are written back as they were read.
    accepted->encrypted_snapshot = stamped_save(shell, accepted->encrypted_snapshot, format);
    shell.disk.put(scope.workspace_directory().accepted_workspace().path().value,
                   accepted->to_payload().value().bytes);
}

std::string onboard_then_forget_the_workspace(ScriptedShell& shell, LocalServer& server) {
    register_account(shell, server, ada_email);
    if (!opens_workspace(shell)) {
        throw std::runtime_error("the new account's workspace did not open");
    }
    send_each(shell, send::onboarding_with_contact("Grace", "Hopper"));
    // All three are needed: a cursor can already be stored while the contact still waits in an
    // upload file, and removing the folder then would lose her.
    if (!shell.run_until([&shell](const view::ViewModel& view) {
            return workspace_of(view) != nullptr && accepted_cursor(shell) && !waits_to_send(shell);
        })) {
        throw std::runtime_error("the onboarded workspace did not reach the server");
    }
    shell.restart();
    protect_identity_cheaply(shell);
    // Only the workspace's folder goes. The accepted record lies in it, so from here until a
    // launch downloads the workspace again accepted_cursor gives nothing and accepted_ring throws.
    // The path returned is relative to the disk's root.
    auto folder = stored_scope(shell).workspace_directory().path().value;
    std::filesystem::remove_all(shell.disk.root() / folder);
    return folder;
}

bool waits_to_send(const ScriptedShell& shell) {
    // Matches whole file names by the leading slash, anywhere on the disk. Uploads under other
    // names do not count.
    return std::ranges::any_of(shell.disk.paths(), [](const std::string& path) {
        return path.ends_with("/pending.upload") || path.ends_with("/inflight.upload");
    });
}

api::ring::RingGeneration accepted_ring(const ScriptedShell& shell) {
    const auto accepted = accepted_record(shell, stored_scope(shell));
    if (!accepted) {
        throw std::runtime_error("no accepted workspace stored");
    }
    return accepted->manifest.ring_generation;
}

std::vector<api::workspace::versions::Cursor> accepted_unreadable(const ScriptedShell& shell) {
    const auto accepted = accepted_record(shell, stored_scope(shell));
    if (!accepted) {
        throw std::runtime_error("no accepted workspace stored");
    }
    return accepted->unreadable_versions;
}

std::optional<api::workspace::versions::Cursor> accepted_cursor(const ScriptedShell& shell) {
    const auto accepted = accepted_record(shell, stored_scope(shell));
    if (!accepted) {
        return std::nullopt;
    }
    return accepted->manifest.cursor;
}

bool shows_synced(ScriptedShell& shell) {
    using view::authenticated::active::ready::workspace_conductor_sync_status::
        WorkspaceConductorSyncStatusViewModel;
    const auto view = shell.view();
    const auto* session = session_of(view);
    const auto accepted = accepted_cursor(shell);
    // The window's position is compared with the one on disk, so a window showing synced at 7
    // while the disk has accepted 8 does not pass.
    return session != nullptr && session->sync && accepted &&
           session->sync->status == WorkspaceConductorSyncStatusViewModel::Synced &&
           session->sync->cursor == accepted->value();
}

bool converge(ScriptedShell& first, ScriptedShell& second, int seconds) {
    const auto converged = [&] {
        // The order matters: shows_synced is true only when an accepted workspace is stored, and
        // stored_workspace, which throws without one, is reached only after both devices passed.
        // It also leaves the decrypting to the last.
        return !waits_to_send(first) && !waits_to_send(second) && shows_synced(first) &&
               shows_synced(second) && stored_workspace(first) == stored_workspace(second);
    };
    // With `seconds` at 2 the state is checked, both clocks move, it is checked again, both move
    // again, and the return makes the last check. With 0 no clock moves and the answer is whether
    // the devices agree already.
    for (int turn = 0; turn < seconds && !converged(); ++turn) {
        first.advance(std::chrono::seconds(1));
        second.advance(std::chrono::seconds(1));
    }
    return converged();
}

std::vector<std::string> contact_names(const documents::workspace::WorkspaceDocument& workspace) {
    std::vector<std::string> names;
    for (const auto& [id, contact] : workspace.contacts) {
        // The space is put in even when a name is empty, so "Grace" without a last name gives
        // "Grace " with a trailing space. Contacts sharing a name are each listed.
        names.push_back(contact.first_name + " " + contact.last_name);
    }
    return names;
}

}  // namespace orvella::e2e
