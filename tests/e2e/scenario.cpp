/*
 * Drives scripted shells through signing in and registering against the local server, and reads
 * back what they sent and stored. Registering starts with the sign-in steps and then goes on from
 * the name screen, so the flows must run in that order on a fresh device. The flows throw when a
 * wait fails, while the plain waits return false for the caller to assert. The readers of stored
 * files go from the current session to a scope, and from the scope to the other paths and the
 * keychain items.
 */
#include "tests/e2e/scenario.hpp"

#include <stdexcept>

#include "app/core/view/authenticating/activity.hpp"
#include "tests/e2e/session_events.hpp"

namespace orvella::e2e {

using effects::environment::RuntimeKind;
using effects::storage::files::CloudFile;
using effects::storage::files::CurrentSessionFile;
using effects::storage::files::layout::StorageRootDirectory;

namespace {

// Cuts the base URL and the slash after it by length, without comparing them: a base of 21
// characters makes the path start at index 22. The minimum keeps substr from throwing on a URL
// shorter than that, which then gives an empty path.
std::string request_text(const effects::http::HttpRequest& request, const LocalServer& server) {
    auto path = request.url.substr(std::min(request.url.size(), server.base_url().size() + 1));
    // Without a query, find returns npos and the whole path is kept.
    path = path.substr(0, path.find('?'));
    return request.method + " " + path;
}

}  // namespace

testing::support::DeviceFacts device(int n) {
    testing::support::DeviceFacts facts;
    // One digit completes the last group to twelve characters and the identity to 36, so n has to
    // stay between 0 and 9.
    facts.identity = "0f0e0d0c-0b0a-4908-8706-05040302010" + std::to_string(n);
    facts.context.device_name = "Test Machine " + std::to_string(n);
    return facts;
}

std::vector<std::string> requests(const ScriptedShell& shell, const LocalServer& server) {
    std::vector<std::string> sent;
    for (const auto& exchange : shell.exchanges()) {
        sent.push_back(request_text(exchange.request, server));
    }
    return sent;
}

// Later matches overwrite earlier ones, so the last exchange wins. A request that went out but got
// no response gives 0, which keeps it apart from one that was never sent.
std::optional<std::uint16_t> last_status(const ScriptedShell& shell, const LocalServer& server,
                                         const std::string& request) {
    std::optional<std::uint16_t> status;
    for (const auto& exchange : shell.exchanges()) {
        if (request_text(exchange.request, server) != request) {
            continue;
        }
        const auto* ok = orvella::get_if<effects::http::HttpResult::Ok>(&exchange.result.value);
        status = ok ? ok->response.status : 0;
    }
    return status;
}

bool scene_is(const view::ViewModel& view, view::scene::SceneViewModel scene) {
    return view.scene == scene;
}

bool reaches(ScriptedShell& shell, view::scene::SceneViewModel scene) {
    return shell.run_until([scene](const auto& view) { return scene_is(view, scene); });
}

// The stage alone is not enough, since the code and name steps belong to it too; the heading picks
// out the e-mail step.
bool asks_for_email(ScriptedShell& shell) {
    return shell.run_until([](const view::ViewModel& view) {
        const auto* stage = orvella::get_if<view::Stage::Authenticating>(&view.stage.value);
        return stage != nullptr && stage->activity->heading == "Enter Your Email";
    });
}

void sign_in(ScriptedShell& shell, const LocalServer& server, const std::string& email) {
    shell.send(send::launch(server));
    if (!reaches(shell, view::scene::SceneViewModel::Authenticating)) {
        throw std::runtime_error("the device never asked to sign in");
    }
    shell.send(send::email(email));
    shell.send(send::sign_in());
    // The server has a code to read only after the login request was carried out, hence the
    // settling before it.
    shell.settle();
    shell.send(send::code(server.code("sign-in", email)));
    shell.settle();
}

// The clipboard must be empty beforehand: a value already there would end the wait for the key at
// once and be returned as the key.
std::string register_account(ScriptedShell& shell, const LocalServer& server,
                             const std::string& email) {
    sign_in(shell, server, email);
    shell.send(send::first_name("Ada"));
    shell.send(send::last_name("Lovelace"));
    shell.send(send::submit_name());
    // The identity and the first workspace take the workers a while; the key comes after them.
    if (!shell.run_until([&shell](const auto&) { return shell.clipboard.has_value(); },
                         key_derivation_stall)) {
        throw std::runtime_error("the recovery key was never copied");
    }
    const auto key = *shell.clipboard;
    shell.send(send::recovery_key_saved());
    if (!reaches(shell, view::scene::SceneViewModel::Active)) {
        throw std::runtime_error("the new account never reached the active kind");
    }
    return key;
}

std::string current_session_path() {
    return StorageRootDirectory::from_environment(RuntimeKind::Development)
        .current_session()
        .path()
        .value;
}

std::string device_path() {
    return effects::storage::files::DeviceFile::path(RuntimeKind::Development).path().value;
}

std::optional<CurrentSessionFile> current_session(const ScriptedShell& shell) {
    if (!shell.disk.has(current_session_path())) {
        return std::nullopt;
    }
    return CurrentSessionFile::from_payload({shell.disk.at(current_session_path())}).value();
}

// Only the two ids come from the session. The environment and shell type are fixed here and have
// to match what the scripted shell runs as, or the paths and keychain items built from the scope
// find nothing.
LocalClientScope stored_scope(const ScriptedShell& shell) {
    const auto session = current_session(shell);
    if (!session) {
        throw std::runtime_error("no current session stored");
    }
    return {RuntimeKind::Development, api::client::details::ShellType::Linux,
            session->user_public_id, session->client_public_id};
}

std::optional<CloudFile> cloud_file(const ScriptedShell& shell, const LocalClientScope& scope) {
    const auto path = scope.cloud_file_path().path().value;
    if (!shell.disk.has(path)) {
        return std::nullopt;
    }
    return CloudFile::from_payload({shell.disk.at(path)}).value();
}

std::string keychain_key(const LocalClientScope& scope, const std::string& item) {
    return to_string(scope) + "." + item;
}

}  // namespace orvella::e2e
