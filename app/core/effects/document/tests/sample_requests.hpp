// For tests of document requests: one request of each kind, in kind order, labelled by a fixed
// trace and request identifier.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/effects/document/request.hpp"
#include "app/core/encryption/identity.hpp"

namespace orvella::effects::document::testing {

// Drawn once per program run and, being inline, shared by all sources that include this header;
// the values differ from run to run.
inline const DocumentTrace sample_trace = DocumentTrace::from_task(3, SessionId::generate());
inline const DocumentRequestId sample_request_id = DocumentRequestId::generate();

// The identity and payload are made anew on each call, so a test should keep one list and compare
// against that.
inline std::vector<DocumentRequest> one_of_each_kind() {
    // The identity encrypted to is not kept, so the payload serves only as a value to carry and
    // compare.
    const auto payload =
        *Recipients{{encryption::passphrase::Identity::generate().to_recipient()}}.encrypt(
            std::vector<std::uint8_t>{1});
    const IdentityDecryptionPayload identity{payload,
                                             encryption::passphrase::PassphrasePayload("secret")};
    const auto workspace =
        documents::workspace::WorkspaceDocument::for_new_user("Ada", "Lovelace", {});
    // Tests index this list by number, so a new kind must go in at its place in the order. The
    // save and the take-back share the trace and the number 4.
    return {
        {HydrateWorkspaceRequest{
            identity, {}, std::nullopt, std::nullopt, std::nullopt, sample_request_id}},
        {CreateInitialWorkspaceSnapshotRequest{{}, workspace, sample_request_id}},
        {SaveWorkspaceRequest{
            {},
            {},
            std::make_shared<const documents::workspace::WorkspaceDocument>(workspace),
            sample_trace,
            4,
            std::nullopt}},
        {ApplyVersionsRequest{{}, {}, identity, std::nullopt, sample_trace}},
        {ConsolidateAckRequest{{}, {}, sample_trace}},
        {RekeyWorkspaceRequest{{}, {}, std::nullopt, sample_trace}},
        {ResetRuntimeRequest{}},
        {TakeBackSaveRequest{sample_trace, 4}},
    };
}

}  // namespace orvella::effects::document::testing
