// For the bootstrap's reading tests: an accepted workspace of ring generation 3 and the stored
// bytes of its companions, valid or broken.
#pragma once

#include <string>

#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/scopes.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::testing {

// The shell's answers, as a probe takes them.
using effects::storage::response::StorageResponse;

inline const std::string workspace_path = model::testing::sample_account_directory + "/workspace";

inline effects::storage::files::accepted::AcceptedWorkspaceRecord accepted_record(
    std::uint32_t generation = 3) {
    using api::ring::RingGeneration;
    // One snapshot for every call, so records of one generation compare equal.
    static const auto snapshot = effects::storage::files::testing::encrypted(12);
    return {{},
            snapshot,
            {RingGeneration(generation),
             api::workspace::versions::WorkspaceVersionKind::Snapshot,
             api::workspace::versions::Cursor(7),
             {}},
            RingGeneration(generation)};
}

template <class R>
StorageResponse found(const R& record) {
    return {StorageResponse::Found{record.to_payload().value()}};
}

inline StorageResponse garbage() {
    return {StorageResponse::Found{{{0x01, 0x02, 0x03}}}};
}

inline StorageResponse missing() {
    return {StorageResponse::NotFound{}};
}

inline StorageResponse read_error(std::string message) {
    return {StorageResponse::Error{std::move(message)}};
}

inline effects::storage::files::RingFile ring_file(std::uint32_t generation) {
    return {api::ring::RingGeneration(generation),
            {encryption::passphrase::Identity::generate().to_recipient()}};
}

// An upload whose basis is generation 3.
inline effects::storage::files::upload::WorkspaceUploadRecord upload_record(
    effects::document::WorkspaceUploadPhase phase) {
    return {effects::storage::files::testing::workspace_upload(phase, {}, {})};
}

inline effects::storage::files::upload::WorkspaceUploadRecord upload_record_on(
    effects::document::WorkspaceUploadPhase phase, std::uint32_t basis_generation) {
    auto record = upload_record(phase);
    record.upload.metadata.basis.ring_generation = api::ring::RingGeneration(basis_generation);
    return record;
}

}  // namespace orvella::model::initialized::authenticated::active::bootstrapping::testing
