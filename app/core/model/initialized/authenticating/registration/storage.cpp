/*
 * Puts the new identity on disk before the server hears of the registration. The start step
 * requests the identity write and keeps the unlocked context in the stage; each answer then goes
 * through the update step. A new device or client is finished after the first successful write,
 * while a new user needs a second one for the session marker. Both routes end by handing the
 * context and registration on, and an error in either write ends the stage with a message.
 */
#include "app/core/model/initialized/authenticating/registration/storage.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating::registration::storage {

namespace {
constexpr auto target = "model::initialized::authenticating::registration::storage";

using effects::storage::response::StorageWriteResponse;
using Event = StoringEncryptionContextStageEvent;
using Transition = StoringEncryptionContextTransition;
}  // namespace

StoringEncryptionContextStage::Started StoringEncryptionContextStage::start(
    PreparedRegistration registration, encryption::encrypted_payload::EncryptedPayload identity,
    encryption::passphrase::Passphrase passphrase, const system::SystemContext& system) {
    ORVELLA_LOG_INFO(target, "storing encryption context before registering");
    // Built before the registration is moved into the stage below, because it reads the user and
    // client ids from it.
    const effects::storage::files::layout::LocalClientScope scope{
        system.launch.environment, system.launch.shell_type, registration.user_id,
        registration.client_id};
    // The identity's bytes are taken for the file here, before the identity itself is moved into
    // the unlocked context.
    auto write = effects::storage::command::write<Event>(
        scope.identity_file_path(), effects::storage::payload::StoragePayload{identity.bytes()},
        [](StorageWriteResponse response) {
            return Event{Event::IdentityStored{std::move(response)}};
        });
    return Started{StoringEncryptionContextStage{std::move(registration),
                                                 encrypted::EncryptedContext::unlocked(
                                                     std::move(identity), std::move(passphrase)),
                                                 scope},
                   runtime::Command<Event>::all(effects::render<Event>(), std::move(write))};
}

// Callable only on a stage being given up: it moves the context and the registration out, so the
// stage must not be used afterwards.
StoringEncryptionContextStage::Outcome StoringEncryptionContextStage::stored() && {
    return Outcome::completing(
        Transition{Transition::Stored{std::move(context), std::move(registration)}});
}

StoringEncryptionContextStage::Outcome StoringEncryptionContextStage::update(
    StoringEncryptionContextStage stage, Event event) {
    if (auto* marked = orvella::get_if<Event::SessionMarked>(&event.value)) {
        // Without the marker the registration stops here, and the register request is not sent
        // even though the identity file exists.
        if (auto* error =
                orvella::get_if<StorageWriteResponse::WriteError>(&marked->response.value)) {
            ORVELLA_LOG_ERROR(target, "current-session.toml write failed: " + error->message);
            return Outcome::Completing::rendering(Transition{
                Transition::Failed{"failed to store current-session.toml: " + error->message}});
        }
        ORVELLA_LOG_INFO(target, "new account marked as signed out until registered");
        return std::move(stage).stored();
    }
    // There are just two alternatives, so an event that is not SessionMarked must be
    // IdentityStored and the unchecked access holds.
    auto& response = orvella::get<Event::IdentityStored>(event.value).response;
    if (auto* error = orvella::get_if<StorageWriteResponse::WriteError>(&response.value)) {
        ORVELLA_LOG_ERROR(target, "identity file storage failed: " + error->message);
        return Outcome::Completing::rendering(
            Transition{Transition::Failed{"failed to store identity: " + error->message}});
    }
    ORVELLA_LOG_INFO(target, "canonical identity stored, waiting to register");
    // Only a new user's prepared registration has a recovery key, so its absence means a new
    // device or client, which gets no marker.
    if (!stage.registration.recovery_key) {
        return std::move(stage).stored();
    }
    // The environment comes from the scope kept since the start, which is why this step needs no
    // SystemContext.
    const auto root = effects::storage::files::layout::StorageRootDirectory::from_environment(
        stage.scope.environment);
    // Requested only after the identity write has succeeded, so the marker does not name a client
    // whose identity failed to be stored.
    auto mark = effects::storage::command::save_to<Event>(
        root.current_session(),
        effects::storage::files::CurrentSessionFile{
            stage.scope.user, stage.scope.client,
            effects::storage::files::CurrentSessionStatus::LoggedOut},
        [](StorageWriteResponse written) {
            return Event{Event::SessionMarked{std::move(written)}};
        });
    // The same stage goes on waiting, now for SessionMarked, and its context and registration stay
    // in it until then.
    return Outcome::Continuing{std::move(stage), std::move(mark)};
}

}  // namespace orvella::model::initialized::authenticating::registration::storage
