/*
 * Drives a registration from the server's requirement to a final transition, one stage at a time.
 * A new account passes through the name prompt, identity generation and the initial workspace
 * before storing its encryption context; a new device or client starts at identity generation and
 * goes from there straight to storing. Registering with the cloud follows storing, and its reply
 * either finishes the flow or opens the recovery key stage. Each update consumes the screen and
 * returns the next one with a command, whose result comes back as a RegistrationEvent. An event
 * that does not match the current stage leaves the screen as it is.
 */
#include "app/core/model/initialized/authenticating/registration/register_screen.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/effects/identity/command.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticating::registration {

namespace {

constexpr auto target = "model::initialized::authenticating::registration";

using Outcome = RegisterScreen::Outcome;
using Command = runtime::Command<RegistrationEvent>;
using Requirement = api::auth::verify::RegistrationRequirement;
using Transition = RegistrationTransition;

// Each child's events travel inside the case of the stage they belong to.
RegistrationEvent lift_name(enter_name::EnterNameEvent event) {
    return {RegistrationEvent::EnterName{std::move(event)}};
}
RegistrationEvent lift_initial_workspace(
    initial_workspace::GeneratingInitialWorkspaceStageEvent result) {
    return {RegistrationEvent::InitialWorkspaceGenerated{std::move(result)}};
}
RegistrationEvent lift_storage(storage::StoringEncryptionContextStageEvent event) {
    return {RegistrationEvent::StoringEncryptionContext{std::move(event)}};
}
RegistrationEvent lift_response(response::RegisteringWithCloudStageEvent response) {
    return {RegistrationEvent::RegisteringWithCloud{std::move(response)}};
}
RegistrationEvent lift_recovery_key(recovery_key::RecoveryKeyEvent event) {
    return {RegistrationEvent::RecoveryKey{std::move(event)}};
}

// Ends the whole registration, not just the current stage. Failures found inside a step callback
// use Outcome::completing instead.
Outcome failed(std::string message) {
    return Outcome::Completing::rendering(Transition{Transition::Failed{std::move(message)}});
}

// A stage that has just started becomes the screen's stage; its command is lifted.
template <class Started, class Lift>
Outcome enter(Started started, Lift lift) {
    // The started stage replaces the old one entirely, so anything a later stage needs must have
    // been passed into its start. Mapping the command with lift makes its events arrive as
    // RegistrationEvent, the type that update accepts.
    return Outcome::Continuing{RegisterScreen{RegisterStage{std::move(started.state)}},
                               std::move(started.command).map(lift)};
}

// Folds a child stage's outcome into the screen's; the child's command, lifted, runs first.
template <class ChildOutcome, class Lift, class OnCompleting>
Outcome step(ChildOutcome child, Lift lift, OnCompleting on_completing) {
    // fold yields a pair: the screen's outcome, and the command the child left behind. A kept
    // child is wrapped as the current stage again, while a completed one is passed to
    // on_completing, which may finish the registration or enter the next stage.
    auto folded = std::move(child).fold(
        [](auto kept) {
            return Outcome::continuing(RegisterScreen{RegisterStage{std::move(kept)}});
        },
        std::move(on_completing));
    // Prepending keeps both commands. When on_completing enters a new stage, that stage's own
    // starting command stays in the outcome behind the child's.
    return std::move(folded.first).prepend_command(std::move(folded.second).map(lift));
}

// Both routes meet here: a new device or client comes directly from on_identity, a new user once
// the initial workspace is ready. By this point the register request is fully built, though it is
// not sent until storing has succeeded.
Outcome start_storing(PreparedRegistration registration,
                      encryption::encrypted_payload::EncryptedPayload identity,
                      encryption::passphrase::Passphrase passphrase,
                      const system::SystemContext& system) {
    return enter(storage::StoringEncryptionContextStage::start(
                     std::move(registration), std::move(identity), std::move(passphrase), system),
                 lift_storage);
}

// Handles the generated identity and chooses the next stage. A failed generation, an unreadable
// public key or inputs that do not fit the registration each end the registration with a message.
Outcome on_identity(identity::GeneratingIdentityStage stage,
                    effects::identity::GenerateIdentityResponse response,
                    const system::SystemContext& system) {
    if (auto* failure =
            orvella::get_if<effects::identity::GenerateIdentityResponse::Failed>(&response.value)) {
        // The message is logged before it is moved into the transition, and the same order is kept
        // in the branches below.
        ORVELLA_LOG_ERROR(target, "identity generation failed: " + failure->message);
        return failed(std::move(failure->message));
    }
    auto& generated =
        orvella::get<effects::identity::GenerateIdentityResponse::Generated>(response.value);
    auto recipient = generated.recipient.into_recipient();
    if (!recipient) {
        auto message = "invalid identity public key: " + recipient.error().to_string();
        ORVELLA_LOG_ERROR(target, message);
        return failed(std::move(message));
    }
    // The kind is tested while the registration is still in the stage, since both branches move it
    // away.
    if (!stage.registration.is_new_user()) {
        // A new device or client has no initial workspace, hence nullopt. The recovery field is
        // passed on as it came, so try_from refuses the registration if the identity step returned
        // recovery material for it.
        auto prepared = PreparedRegistration::try_from(
            {std::move(generated.recovery), std::nullopt, std::move(stage.registration),
             system.device_context, std::move(recipient).value()});
        if (!prepared) {
            ORVELLA_LOG_ERROR(target, "failed to build register request: " + prepared.error());
            return failed(std::move(prepared).error());
        }
        return start_storing(std::move(prepared).value(), std::move(generated.identity),
                             std::move(stage.passphrase), system);
    }
    // Must come before the dereference of generated.recovery below. A new user's request cannot be
    // built yet, because it needs the encrypted workspace that the next stage produces.
    if (!generated.recovery) {
        ORVELLA_LOG_ERROR(target, "new user identity generation did not return recovery material");
        return failed("missing recovery key for new user registration");
    }
    auto started = initial_workspace::GeneratingInitialWorkspaceStage::start(
        std::move(stage.registration), std::move(stage.passphrase), std::move(generated.identity),
        std::move(recipient).value(), std::move(*generated.recovery), system.launch.locale);
    if (!started) {
        return failed(std::move(started).error());
    }
    return enter(std::move(started).value(), lift_initial_workspace);
}

// The reply always ends the cloud stage, so there is no kept child to fold and step is not used.
// The result is either a finished transition or a recovery key to show first.
Outcome on_register_reply(response::RegisteringWithCloudStage stage,
                          response::RegisteringWithCloudStageEvent reply) {
    auto handled = response::handle_register_reply(std::move(stage), std::move(reply));
    if (auto* finished = orvella::get_if<Transition>(&handled.value)) {
        return Outcome::Completing::rendering(std::move(*finished));
    }
    auto& show = orvella::get<response::RegisterReply::ShowRecoveryKey>(handled.value);
    // Starting this stage also requests the first clipboard copy of the key. The registration's
    // result waits inside the stage until the user confirms.
    return enter(recovery_key::RecoveryKeyStage::start(std::move(show.recovery_key),
                                                       std::move(show.registered)),
                 lift_recovery_key);
}

// Hands the event to `handle` when the screen is in the stage it belongs to; otherwise refuses it
// with the refusal's words and the current stage.
template <class Stage, class Handle>
Outcome route(RegisterScreen screen, std::string_view refusal, Handle handle) {
    // The pointer refers into the screen, so on a match the stage is moved out and the rest of the
    // screen is dropped; handle must return an outcome that carries a new screen or completes.
    auto* stage = orvella::get_if<Stage>(&screen.stage.value);
    if (stage == nullptr) {
        // The text joins the refusal and the stage, for example "recovery key event but stage is
        // name prompt". The command is made before the screen is moved because the lambda reads
        // the screen by reference.
        auto command = state_machine::route::invalid<RegistrationEvent>(
            [&] { return std::string(refusal) + to_string(screen.stage); });
        return Outcome::Continuing{std::move(screen), std::move(command)};
    }
    return handle(std::move(*stage));
}

}  // namespace

std::string to_string(const RegisterStage& stage) {
    // Looked up by the index of the stage held, so the entries must follow the order of the
    // alternatives in RegisterStage: index 3 gives "storing encryption context". The event indices
    // in update run in a different order, where 3 is the cloud reply. An index beyond the table
    // makes at throw.
    static constexpr std::array<std::string_view, 6> texts{"name prompt",
                                                           "generating identity",
                                                           "generating initial workspace",
                                                           "storing encryption context",
                                                           "registering with cloud",
                                                           "recovery key"};
    return std::string(texts.at(stage.value.index()));
}

std::string to_string(const RegisterScreen& screen) {
    return to_string(screen.stage);
}

// A client id is generated here for each kind of registration. The user id is new only for an
// account; a device or client takes the one named in the requirement.
RegisterScreen::Started RegisterScreen::start(Requirement requirement) {
    // A new device or client has its identity generated at once; a new account first asks for
    // the user's name.
    const auto generating = [](PendingRegistration registration) {
        ORVELLA_LOG_INFO(target, "starting identity generation",
                         {{"registration", to_string(registration)}});
        auto started = start_generating_identity(std::move(registration));
        // start_generating_identity returns only the identity request, so the first render is
        // added here.
        return Started{std::move(started.state), Command::all(effects::render<RegistrationEvent>(),
                                                              std::move(started.command))};
    };
    return orvella::visit(
        Overloaded{
            [](Requirement::Account& account) {
                ORVELLA_LOG_INFO(
                    target, "starting new user registration by asking the user for their name");
                // Both ids are fixed before the name is asked for, and are carried through the
                // name prompt into the NewUser registration.
                auto user = api::id::UserPublicId::generate();
                auto client = api::id::ClientPublicId::generate();
                return Started::rendering(RegisterScreen{RegisterStage{
                    enter_name::EnterNameStage{{}, std::move(account.token), user, client}}});
            },
            [&](const Requirement::Device& device) {
                return generating({PendingRegistration::NewDevice{
                    device.token, device.user_id, api::id::ClientPublicId::generate()}});
            },
            [&](const Requirement::Client& other) {
                return generating({PendingRegistration::NewClient{
                    other.token, other.user_id, api::id::ClientPublicId::generate()}});
            },
        },
        requirement.value);
}

// Reached from start for a device or client, and from update for a new user once the names are
// entered.
RegisterScreen::Started RegisterScreen::start_generating_identity(
    PendingRegistration registration) {
    auto passphrase = encryption::passphrase::Passphrase::empty();
    ORVELLA_LOG_INFO(target, "requesting identity generation",
                     {{"registration", to_string(registration)}});
    // The request is built before the stage is, since it reads the passphrase and the registration
    // that are moved into the stage below. The is_new_user flag has to agree with later checks:
    // on_identity fails a new user without recovery material, and try_from refuses such material
    // for the other kinds.
    auto request = effects::identity::command::generate_identity<RegistrationEvent>(
        encryption::passphrase::PassphrasePayload(passphrase), registration.is_new_user(),
        [](effects::identity::GenerateIdentityResponse response) {
            return RegistrationEvent{RegistrationEvent::Identity{std::move(response)}};
        });
    return Started{RegisterScreen{RegisterStage{identity::GeneratingIdentityStage{
                       std::move(registration), std::move(passphrase)}}},
                   std::move(request)};
}

RegisterScreen::Outcome RegisterScreen::update(RegisterScreen screen, RegistrationEvent event,
                                               const system::SystemContext& system) {
    // Each case number is the index of an event alternative and must agree with the get in its
    // handler, so reordering the event's alternatives means renumbering both.
    switch (event.value.index()) {
        case 0:
            return route<enter_name::EnterNameStage>(
                std::move(screen), "name prompt event but stage is ",
                [&](enter_name::EnterNameStage stage) {
                    // Saved before the stage is moved into its update, because completing the
                    // prompt yields only the names. The callback below needs these three values to
                    // build the registration.
                    auto token = stage.token;
                    auto user = stage.user_id;
                    auto client = stage.client_id;
                    auto outcome = enter_name::EnterNameStage::update(
                        std::move(stage), orvella::get<0>(std::move(event.value)).event);
                    return step(std::move(outcome), lift_name, [&](enter_name::EnteredNames names) {
                        auto started = start_generating_identity({PendingRegistration::NewUser{
                            std::move(token), std::move(names.first_name),
                            std::move(names.last_name), user, client}});
                        return Outcome(Outcome::Continuing{std::move(started.state),
                                                           std::move(started.command)});
                    });
                });
        case 1:
            return route<recovery_key::RecoveryKeyStage>(
                std::move(screen), "recovery key event but stage is ",
                [&](recovery_key::RecoveryKeyStage stage) {
                    return step(
                        recovery_key::RecoveryKeyStage::update(
                            std::move(stage), orvella::get<1>(std::move(event.value)).event),
                        lift_recovery_key, [](Transition::Registered registered) {
                            // The stage has already released the registration's result, so it only
                            // needs wrapping as the final transition. The command from the
                            // screen's own completion is put in front by step.
                            return Outcome::completing(Transition{std::move(registered)});
                        });
                });
        case 2:
            return route<identity::GeneratingIdentityStage>(
                std::move(screen), "identity generated event but stage is ",
                [&](identity::GeneratingIdentityStage stage) {
                    return on_identity(std::move(stage),
                                       orvella::get<2>(std::move(event.value)).response, system);
                });
        case 3:
            return route<response::RegisteringWithCloudStage>(
                std::move(screen), "cloud registration response but stage is ",
                [&](response::RegisteringWithCloudStage stage) {
                    return on_register_reply(std::move(stage),
                                             orvella::get<3>(std::move(event.value)).response);
                });
        case 4:
            return route<storage::StoringEncryptionContextStage>(
                std::move(screen), "storing encryption context event but stage is ",
                [&](storage::StoringEncryptionContextStage stage) {
                    return step(
                        storage::StoringEncryptionContextStage::update(
                            std::move(stage), orvella::get<4>(std::move(event.value)).event),
                        lift_storage,
                        [&system](storage::StoringEncryptionContextTransition finished) {
                            // Failure is ruled out first, so the get by index 0 below can take the
                            // stored result without another test.
                            if (auto* failure = orvella::get_if<
                                    storage::StoringEncryptionContextTransition::Failed>(
                                    &finished.value)) {
                                return Outcome::completing(
                                    Transition{Transition::Failed{std::move(failure->message)}});
                            }
                            // The register request starts only here, after storing has finished
                            // without a failure; a failed store therefore ends the registration
                            // before the server is asked.
                            return enter(response::RegisteringWithCloudStage::start(
                                             orvella::get<0>(std::move(finished.value)), system),
                                         lift_response);
                        });
                });
        // Takes each index not listed above and reads alternative 5. A further kind of event would
        // also land here, so it needs a case of its own.
        default:
            return route<initial_workspace::GeneratingInitialWorkspaceStage>(
                std::move(screen), "initial workspace generated event but stage is ",
                [&](initial_workspace::GeneratingInitialWorkspaceStage stage) {
                    return step(
                        initial_workspace::GeneratingInitialWorkspaceStage::update(
                            std::move(stage), orvella::get<5>(std::move(event.value)).result,
                            system),
                        lift_initial_workspace,
                        [&system](
                            initial_workspace::GeneratingInitialWorkspaceTransition finished) {
                            if (auto* failure = orvella::get_if<
                                    initial_workspace::GeneratingInitialWorkspaceTransition::
                                        Failed>(&finished.value)) {
                                return Outcome::completing(
                                    Transition{Transition::Failed{std::move(failure->message)}});
                            }
                            // A reference into finished, from which the three parts are moved out
                            // separately. The registration is by now a PreparedRegistration, which
                            // is what start_storing takes, so from here a new user follows the
                            // same path as a device or client.
                            auto& generated = orvella::get<0>(finished.value);
                            return start_storing(std::move(generated.registration),
                                                 std::move(generated.identity),
                                                 std::move(generated.passphrase), system);
                        });
                });
    }
}

}  // namespace orvella::model::initialized::authenticating::registration
