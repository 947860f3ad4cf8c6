// What the session scenarios share: devices on one local server, the steps a person takes to
// sign in or register, and readers of what a device has stored.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "tests/support/local_server.hpp"
#include "tests/support/sanitized_build.hpp"
#include "tests/support/scripted_shell.hpp"

namespace orvella::e2e {

using effects::storage::files::layout::LocalClientScope;
using testing::support::LocalServer;
using testing::support::ScriptedShell;

// The facts of the n-th device of a scenario: each has its own identity.
testing::support::DeviceFacts device(int n);

// "GET healthz", "POST v2/auth/verify", ...: the HTTP requests the shell carried out, by method
// and path below the server's address.
std::vector<std::string> requests(const ScriptedShell& shell, const LocalServer& server);
// The status the server answered the last request of that text with; nothing when none went out.
std::optional<std::uint16_t> last_status(const ScriptedShell& shell, const LocalServer& server,
                                         const std::string& request);

bool scene_is(const view::ViewModel& view, view::scene::SceneViewModel scene);
// Settles until the view shows the scene.
bool reaches(ScriptedShell& shell, view::scene::SceneViewModel scene);
// Settles until the sign-in window asks for the e-mail address, as it does after signing out.
bool asks_for_email(ScriptedShell& shell);

// How long a step that derives a new identity's key (signing up, a device asking to be admitted)
// may show no progress: the derivation shows none, and under a sanitizer on a busy machine it
// took longer than the usual stall.
inline constexpr std::chrono::milliseconds key_derivation_stall =
    orvella::testing::support::sanitized_build
        ? std::chrono::milliseconds(std::chrono::minutes(10))
        : std::chrono::milliseconds(std::chrono::seconds(30));

// The address the scenarios sign up and sign in with.
inline const std::string ada_email = "ada@example.com";

// Launches the device and signs in with a code from the server.
void sign_in(ScriptedShell& shell, const LocalServer& server, const std::string& email);
// Signs in with an address the server does not know, names the new user and confirms the
// recovery key, which it returns as the clipboard got it.
std::string register_account(ScriptedShell& shell, const LocalServer& server,
                             const std::string& email);

// The current-session.toml of the local development environment; nothing when absent.
std::optional<effects::storage::files::CurrentSessionFile> current_session(
    const ScriptedShell& shell);
// The scope the current session names.
LocalClientScope stored_scope(const ScriptedShell& shell);
std::optional<effects::storage::files::CloudFile> cloud_file(const ScriptedShell& shell,
                                                             const LocalClientScope& scope);

// Paths and keychain items of one signed-in client.
std::string current_session_path();
std::string device_path();
std::string keychain_key(const LocalClientScope& scope, const std::string& item);

}  // namespace orvella::e2e
