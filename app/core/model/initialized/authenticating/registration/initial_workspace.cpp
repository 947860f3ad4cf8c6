/*
 * Builds a new user's workspace document, has the document runtime encrypt it, and turns the reply
 * into a registration ready to send. The start step issues the request and parks the identity,
 * recovery material and passphrase in the stage until the reply arrives. The update step then
 * joins that material with the encrypted snapshot. A failure before the request comes back as
 * start's error, while a later one ends the stage with a Failed transition.
 */
#include "app/core/model/initialized/authenticating/registration/initial_workspace.hpp"

#include <utility>
#include <vector>

#include "app/core/domain/workspace/writer.hpp"
#include "app/core/effects/document/command.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/workspace_activity/workspace_defaults.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating::registration::initial_workspace {

namespace {

constexpr auto target = "model::initialized::authenticating::registration::initial_workspace";

using Event = GeneratingInitialWorkspaceStageEvent;
using Transition = GeneratingInitialWorkspaceTransition;
using Outcome = GeneratingInitialWorkspaceStage::Outcome;

Outcome failed(std::string message) {
    return Outcome::Completing::rendering(Transition{Transition::Failed{std::move(message)}});
}

}  // namespace

Result<GeneratingInitialWorkspaceStage::Started, std::string>
GeneratingInitialWorkspaceStage::start(PendingRegistration registration,
                                       encryption::passphrase::Passphrase passphrase,
                                       encryption::encrypted_payload::EncryptedPayload identity,
                                       encryption::recipient::Recipient identity_recipient,
                                       effects::identity::RecoveryMaterial recovery,
                                       localization::Locale locale) {
    // Only a new user carries names, so the registration must hold that alternative. `user` refers
    // into `registration` and must not be used after the move into the stage below.
    const auto& user = orvella::get<PendingRegistration::NewUser>(registration.value);
    auto workspace = domain::workspace::new_workspace_document(
        {user.first_name.as_str(), user.last_name.as_str()},
        workspace_activity::workspace_defaults::default_group_contexts(locale));
    auto recovery_recipient = recovery.recovery_recipient.into_recipient();
    if (!recovery_recipient) {
        // The text is needed twice, so it is logged before being moved into the returned error.
        auto message = "invalid recovery public key: " + recovery_recipient.error().to_string();
        ORVELLA_LOG_ERROR(target, message);
        return Unexpected(std::move(message));
    }
    // Either key opens the workspace: the device's identity, or the recovery key after a loss.
    encryption::recipient::Recipients recipients(
        std::vector{std::move(recovery_recipient).value(), identity_recipient});
    // One id goes into both the log record and the request, which lets the two be matched.
    auto request_id = effects::document::DocumentRequestId::generate();
    ORVELLA_LOG_INFO(target, "requesting initial workspace snapshot from document runtime",
                     {{"document_request_id", to_string(request_id)}});
    // The callback folds the runtime's reply into the stage's event, itself a result: a runtime
    // error becomes its error side, an encrypted payload its value.
    auto request = effects::document::command::create_initial_workspace_snapshot<Event>(
        {std::move(recipients), std::move(workspace), request_id},
        [](effects::document::CreateInitialWorkspaceSnapshotResponse reply) -> Event {
            if (auto* error =
                    orvella::get_if<effects::document::DocumentRuntimeError>(&reply.result)) {
                return Unexpected(std::move(*error));
            }
            return orvella::get<encryption::encrypted_payload::EncryptedPayload>(
                std::move(reply.result));
        });
    // The initialisers are positional and follow the field order of the stage, which differs from
    // the parameter order of this function. The identity recipient can be moved here because the
    // recipient list above took a copy.
    return Started{GeneratingInitialWorkspaceStage{std::move(registration), std::move(identity),
                                                   std::move(recovery), std::move(passphrase),
                                                   std::move(identity_recipient)},
                   runtime::Command<Event>::all(effects::render<Event>(), std::move(request))};
}

GeneratingInitialWorkspaceStage::Outcome GeneratingInitialWorkspaceStage::update(
    GeneratingInitialWorkspaceStage stage, Event event, const system::SystemContext& system) {
    if (!event) {
        const auto text = event.error().to_string();
        ORVELLA_LOG_ERROR(target, "initial workspace snapshot generation failed: " + text);
        return failed("failed to generate initial workspace: " + text);
    }
    ORVELLA_LOG_INFO(target, "initial workspace snapshot generated");
    // Everything the registration needs is moved out of the stage here, but the identity and
    // passphrase stay behind for the Generated transition below. The device context is read from
    // the system as it stands when the reply arrives, not when the request was made.
    auto prepared = PreparedRegistration::try_from(
        {std::move(stage.recovery), std::move(event).value(), std::move(stage.registration),
         system.device_context, std::move(stage.identity_recipient)});
    if (!prepared) {
        ORVELLA_LOG_ERROR(target, "failed to build register request: " + prepared.error());
        return failed(std::move(prepared).error());
    }
    return Outcome::completing(Transition{Transition::Generated{
        std::move(stage.identity), std::move(prepared).value(), std::move(stage.passphrase)}});
}

}  // namespace orvella::model::initialized::authenticating::registration::initial_workspace
