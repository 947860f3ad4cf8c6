// What a device keeps of the workspace, opened as the device itself opens it: its identity file
// under the passphrase it holds (none for an account without one), and the accepted workspace of
// its disk decrypted and read from its document; and whether its window agrees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/cursor.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "tests/e2e/scenario.hpp"

namespace orvella::e2e {

// The accepted workspace the device stored; throws when it holds none or cannot open it.
documents::workspace::WorkspaceDocument stored_workspace(const ScriptedShell& shell);

// The workspace the server's versions of the device's ring make, opened with the device's
// identity; throws when the device cannot open one of them.
documents::workspace::WorkspaceDocument server_workspace(const ScriptedShell& shell,
                                                         const LocalServer& server);

// The bytes, in the clear, of a change that adds a contact of that name to the workspace the device
// accepted, as another client of the account would make it; throws when it stores none.
std::vector<std::uint8_t> contact_added_to_accepted(const ScriptedShell& shell,
                                                    const std::string& first_name,
                                                    const std::string& last_name);

// The recipient the device's identity opens what is sealed to.
encryption::recipient::Recipient device_recipient(const ScriptedShell& shell);

// Writes the device's identity file again protected at a low scrypt work factor: the core
// protects it at its own full factor (a second of work at each start, minutes when sanitized),
// which a test that starts the device many times lowers this way.
void protect_identity_cheaply(ScriptedShell& shell);

// The save `payload` holds, as a program whose saves are of `format` would have saved it: the
// same document, its save stamped with that format, encrypted to the device's identity; throws
// when the device cannot open it.
encryption::encrypted_payload::EncryptedPayload stamped_save(
    const ScriptedShell& shell, const encryption::encrypted_payload::EncryptedPayload& payload,
    std::uint8_t format);

// The device's accepted workspace written again as `stamped_save` makes it; throws when it
// stores none.
void stamp_stored_save(ScriptedShell& shell, std::uint8_t format);

// Signs a new account up on the device and onboards it with Grace Hopper until the server holds
// her, then starts the device again with nothing of the workspace stored, as a device signing in
// afresh, so that its next launch downloads the workspace; the workspace's folder on its disk.
// Throws when the workspace does not open or reach the server.
std::string onboard_then_forget_the_workspace(ScriptedShell& shell, LocalServer& server);

// Whether an upload waits in the device's outbox, pending or in flight.
bool waits_to_send(const ScriptedShell& shell);

// The first and last names of the workspace's contacts, in no particular order.
std::vector<std::string> contact_names(const documents::workspace::WorkspaceDocument& workspace);

// The ring generation of the device's accepted workspace; throws while it stores none.
api::ring::RingGeneration accepted_ring(const ScriptedShell& shell);

// The changes the device's accepted workspace keeps out; throws while it stores none.
std::vector<api::workspace::versions::Cursor> accepted_unreadable(const ScriptedShell& shell);

// The server's position the device's accepted workspace stands at; none while it stores none.
std::optional<api::workspace::versions::Cursor> accepted_cursor(const ScriptedShell& shell);

// Whether the window shows the workspace synced at the position the device accepted.
bool shows_synced(ScriptedShell& shell);

// Moves both devices' clocks on a second at a time, for at most `seconds`, until neither has
// anything to send, both show synced and both store the same workspace; whether they did.
bool converge(ScriptedShell& first, ScriptedShell& second, int seconds);

}  // namespace orvella::e2e
