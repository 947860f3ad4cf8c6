// The account workflows' states, for the tests of their view models: each workflow at a stage
// of the test's choosing, with the operation a busy or failed stage carries.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/identity/testing/key_payload.hpp"
#include "app/core/encryption/challenge.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow.hpp"
#include "app/core/model/testing/scopes.hpp"

namespace orvella::view::authenticated::active::ready::workflow::workflow_states {

namespace states = model::initialized::authenticated::active::ready::workflow;

// The tests choose only the stage. The identity and scope are fixed samples that the workflow
// needs in order to exist.
inline states::change_passphrase::ChangePassphraseWorkflow change_at(
    states::change_passphrase::ChangePassphraseStage stage) {
    return {effects::identity::testing::encrypted_to_a_key(), std::move(stage),
            model::testing::sample_scope()};
}

// The two passphrases differ, as in a real change, and both optionals are left empty.
inline states::change_passphrase::ChangePassphraseOperation a_change() {
    return {encryption::passphrase::PassphrasePayload("old"),
            encryption::passphrase::PassphrasePayload("new"), std::nullopt, std::nullopt};
}

inline states::lock::LockWorkflow lock_at(states::lock::LockStage stage) {
    // Kept in a local because the workflow takes the identity twice, once paired with an empty
    // passphrase and once alone, and both must be the same one.
    auto identity = effects::identity::testing::encrypted_to_a_key();
    return {{identity, encryption::passphrase::PassphrasePayload("")},
            identity,
            std::move(stage),
            model::testing::sample_scope()};
}

// Uses the Reuse case, which needs no more than a passphrase.
inline states::lock::LockOperation a_lock() {
    return {states::lock::LockOperation::Reuse{encryption::passphrase::PassphrasePayload("x")}};
}

// The character completes a 35-character prefix to a 36-character UUID, so it must be a
// hexadecimal digit. '1' gives a client id ending in 0001; the device id has the same ending but
// 9000 in its fourth group, so the two never coincide.
inline states::admit::PendingClient pending(char id, std::string name,
                                            api::client::details::ShellType shell) {
    return {
        std::move(name),
        api::id::ClientPublicId::from_str(std::string("00000000-0000-4000-8000-00000000000") + id)
            .value(),
        api::id::DevicePublicId::from_str(std::string("00000000-0000-4000-9000-00000000000") + id)
            .value(),
        shell,
        {}};
}

inline states::admit::AdmitClientsWorkflow admission(std::size_t requests,
                                                     states::admit::AdmitStage stage) {
    using api::client::details::ShellType;
    std::vector<states::admit::PendingClient> all{pending('1', "Tablet", ShellType::Web),
                                                  pending('2', "Phone", ShellType::Android),
                                                  pending('3', "Laptop", ShellType::Windows)};
    // Keeps the first requests: 1 leaves Tablet, 2 adds Phone, 0 leaves none. Above 3, resize
    // would append empty clients.
    all.resize(requests);
    // Both optionals start empty; tests assign failure and acting_client afterwards.
    return {std::nullopt, std::move(all), std::nullopt, std::move(stage)};
}

inline states::delete_account::DeleteAccountWorkflow deletion(
    states::delete_account::DeleteAccountStage stage) {
    return {std::move(stage)};
}

// The text is fixed and well formed, so value() always has a result here.
inline primitives::email::EmailAddress ada() {
    return primitives::email::EmailAddress::from_str("ada@example.com").value();
}

inline states::rotate::RotateRecoveryKeyWorkflow rotating(
    states::rotate::RotateRecoveryKeyStage stage) {
    // The generation is 1, which lets a test use 2 for a newer ring.
    return {ada(), std::move(stage), api::ring::RingGeneration(1)};
}

// The challenge is fixed, but the operation id and the key are generated on each call, so tests
// must not compare their values.
inline api::auth::rotate::PostAuthRotateRequest a_rotation() {
    const std::vector<std::uint8_t> answer(32, 0x2a);
    return {api::id::RecoveryKeyRotationOperationId::generate(),
            encryption::challenge::Challenge::from_bytes(answer).value(),
            encryption::recovery_key::RecoveryKey::generate().to_recipient()};
}

}  // namespace orvella::view::authenticated::active::ready::workflow::workflow_states
