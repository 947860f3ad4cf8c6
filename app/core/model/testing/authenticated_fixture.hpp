// For the signed-in session's tests: starts a session in a chosen state and drives it one event
// at a time through the command probe, each step's requests as short texts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/model/initialized/authenticated/authenticated_model.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::model::initialized::authenticated::testing {

using api::client::ClientAccessState;
using cloud_session::CloudSessionEvent;
using cloud_session::poke_receiver::PokeReceiverEvent;
using runtime::testing::Probe;

inline const std::string base = "https://api.orvella.test";

// The defaults give a session with an unlocked identity, an active snapshot and a client token; a
// test names only the part it changes, such as `{.unlocked = false}`.
struct SessionSetup {
    bool unlocked = true;
    ClientAccessState access = ClientAccessState::Active;
    bool with_token = true;
};

// The passphrase must be the text `sample_encrypted_context` protected its identity with, or the
// two would not belong together. That function generates an identity on each call, so two contexts
// do not share one.
inline encrypted::EncryptedContext unlocked_context() {
    auto locked = model::testing::sample_encrypted_context();
    return encrypted::EncryptedContext::unlocked(
        locked.identity(),
        encryption::passphrase::Passphrase::from_text(std::string("passphrase")));
}

class Driver {
  public:
    // Starts the session at once and holds the start's command in the first probe, so `requests()`
    // tells what the start asked for before any event is sent.
    explicit Driver(SessionSetup setup = {}) {
        security::SecurityContext security;
        if (setup.with_token) {
            security.client_token = api::token::ClientToken::try_from("ct_session").value();
        }
        auto started = AuthenticatedModel::start(
            std::move(security),
            setup.unlocked ? unlocked_context() : model::testing::sample_encrypted_context(),
            model::testing::sample_cloud_file(model::testing::sample_snapshot(setup.access)),
            model::testing::sample_scope(), base, std::nullopt);
        model_.emplace(std::move(started.state));
        probe_ = std::make_unique<Probe<AuthenticatedEvent>>(std::move(started.command));
    }

    // Runs one event; returns the texts of the requests the step issued.
    std::vector<std::string> send(AuthenticatedEvent event) {
        // The model is moved into the update, so `send` needs a session that has not finished:
        // once `finished()` is true, `model_` is empty and dereferencing it is undefined.
        auto outcome =
            AuthenticatedModel::update_with_context(std::move(*model_), std::move(event), system_);
        model_.reset();
        // Arm 0 carries the state the session goes on with, arm 1 the transition that ends it.
        // Both bring a command, so the requests of the ending step can be checked too. The new
        // probe replaces the last one, which invalidates references taken from `probe()`.
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            model_.emplace(std::move(kept->state));
            probe_ = std::make_unique<Probe<AuthenticatedEvent>>(std::move(kept->command));
        } else {
            auto& finished = orvella::get<1>(outcome.arm);
            transition_.emplace(std::move(finished.transition));
            probe_ = std::make_unique<Probe<AuthenticatedEvent>>(std::move(finished.command));
        }
        return requests();
    }
    std::vector<std::string> session(CloudSessionEvent event) {
        return send({AuthenticatedEvent::Session{std::move(event)}});
    }
    // Wraps twice: the receiver event goes into a session event, which `session` puts into the
    // authenticated event that `send` takes.
    std::vector<std::string> receiver(PokeReceiverEvent event) {
        return session({CloudSessionEvent::PokeReceiver{std::move(event)}});
    }

    // The requests of the last step.
    std::vector<std::string> requests() const { return model::testing::request_texts(*probe_); }
    Probe<AuthenticatedEvent>& probe() { return *probe_; }

    const AuthenticatedModel& model() const { return *model_; }
    bool finished() const { return transition_.has_value(); }
    // Valid only after a step has finished the session; the reference is mutable, so a test can
    // move parts out.
    AuthenticatedTransition& transition() { return *transition_; }
    std::string kind() const { return to_string(model_->kind()); }

  private:
    system::SystemContext system_ = model::testing::sample_system();
    std::optional<AuthenticatedModel> model_;
    std::optional<AuthenticatedTransition> transition_;
    std::unique_ptr<Probe<AuthenticatedEvent>> probe_;
};

// No slash before the path, since `http_text` cuts the url after it; `open_stream` keeps the full
// url because `sse_text` does.
inline const std::string poll = "GET v2/client";
inline const std::string session_check = "GET v2/client/session";
inline const std::string render = "render";
// The first request of the active kind: its bootstrap reads the accepted workspace.
inline const std::string read_accepted_workspace =
    "read " + model::testing::sample_account_directory + "/workspace/accepted.workspace";
// The active kind while its bootstrap waits for that read.
inline const std::string active_reading =
    "active: active (bootstrapping reading accepted workspace)";
inline const std::string open_stream = "sse open " + base + "/v2/client/events";

// `time_text` writes nanoseconds, so 900 seconds become "timer 900000000000".
inline std::string timer_seconds(std::uint64_t seconds) {
    return "timer " + std::to_string(seconds * 1'000'000'000ULL);
}

}  // namespace orvella::model::initialized::authenticated::testing
