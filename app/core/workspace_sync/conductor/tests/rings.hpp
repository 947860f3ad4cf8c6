// For the conductor's state tests: rings of a given generation over fixed recipients.
#pragma once

#include <cstdint>
#include <vector>

#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/identity.hpp"

namespace orvella::workspace_sync::conductor::testing {

// Builds rings that can be compared across calls: both identities are generated once per process
// and kept in function-local statics, so two rings of the same generation and flag are equal.
inline const encryption::recipient::Recipient& first_recipient() {
    static const auto recipient = encryption::passphrase::Identity::generate().to_recipient();
    return recipient;
}

inline const encryption::recipient::Recipient& second_recipient() {
    static const auto recipient = encryption::passphrase::Identity::generate().to_recipient();
    return recipient;
}

// Setting both adds the second recipient, which gives a different ring under the same generation;
// tests use this to show that the generation alone does not identify a ring.
inline effects::storage::files::RingFile ring_of(std::uint32_t generation, bool both = false) {
    std::vector<encryption::recipient::Recipient> recipients{first_recipient()};
    if (both) {
        recipients.push_back(second_recipient());
    }
    return {api::ring::RingGeneration(generation), std::move(recipients)};
}

}  // namespace orvella::workspace_sync::conductor::testing
