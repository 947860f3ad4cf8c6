// The key ring as the server reports it: the recipients of one generation, and the events that
// led from one generation to the next. Read strictly, inside the client snapshot.
#pragma once

#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/encryption/recipient.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::api::ring {

// Equality compares the recipients in sequence, so the same recipients in another order make a
// different Ring.
struct Ring {
    RingGeneration generation;
    // In the server's order.
    std::vector<encryption::recipient::Recipient> recipients;
    friend bool operator==(const Ring&, const Ring&) = default;
};

// Why the ring changed ("type").
struct RingGenerationReason {
    // An alternative without data still needs its own ==, because comparing two variants compares
    // the alternatives they hold.
    struct InitialRegistration {
        friend bool operator==(const InitialRegistration&, const InitialRegistration&) = default;
    };
    struct ClientAdmission {
        friend bool operator==(const ClientAdmission&, const ClientAdmission&) = default;
    };
    struct ClientRevocation {
        friend bool operator==(const ClientRevocation&, const ClientRevocation&) = default;
    };
    // The one reason with data; its identifier travels as "recoveringClientId" beside the tag.
    struct Recover {
        id::ClientPublicId recovering_client_id;
        friend bool operator==(const Recover&, const Recover&) = default;
    };
    struct RecoveryKeyRotation {
        friend bool operator==(const RecoveryKeyRotation&, const RecoveryKeyRotation&) = default;
    };
    // The order matters to the writer in ring.cpp, which looks up the "type" name by index():
    // InitialRegistration is 0, Recover 3, RecoveryKeyRotation 4. A new alternative needs its name
    // at the same position there.
    Variant<InitialRegistration, ClientAdmission, ClientRevocation, Recover, RecoveryKeyRotation>
        value;
    friend bool operator==(const RingGenerationReason&, const RingGenerationReason&) = default;
};

// What changed among the recipients ("type").
struct RingMutation {
    struct ClientAdded {
        id::ClientPublicId client_id;
        friend bool operator==(const ClientAdded&, const ClientAdded&) = default;
    };
    // Holds the same field as ClientAdded but is a type of its own, so adding and removing one
    // client never compare equal.
    struct ClientRemoved {
        id::ClientPublicId client_id;
        friend bool operator==(const ClientRemoved&, const ClientRemoved&) = default;
    };
    struct RecoveryKeyAdded {
        friend bool operator==(const RecoveryKeyAdded&, const RecoveryKeyAdded&) = default;
    };
    struct RecoveryKeyReplaced {
        friend bool operator==(const RecoveryKeyReplaced&, const RecoveryKeyReplaced&) = default;
    };
    // The writer tests for these by type, so their order is free there, but an alternative added
    // without a branch would be written as "recoveryKeyReplaced".
    Variant<ClientAdded, ClientRemoved, RecoveryKeyAdded, RecoveryKeyReplaced> value;
    friend bool operator==(const RingMutation&, const RingMutation&) = default;
};

struct RingGenerationEvent {
    id::RingGenerationEventId event_id;
    RingGeneration from_ring_generation;
    RingGeneration to_ring_generation;
    RingGenerationReason reason;
    // In the server's order.
    std::vector<RingMutation> mutations;
    friend bool operator==(const RingGenerationEvent&, const RingGenerationEvent&) = default;
};

}  // namespace orvella::api::ring

// The read and write of these four codecs are defined in ring.cpp.
ORVELLA_API_JSON(orvella::api::ring::Ring);
ORVELLA_API_JSON(orvella::api::ring::RingGenerationReason);
ORVELLA_API_JSON(orvella::api::ring::RingMutation);
ORVELLA_API_JSON(orvella::api::ring::RingGenerationEvent);
