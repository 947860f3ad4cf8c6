// Changes and saves built field by field, for tests that feed a document what no honest replica
// writes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lib/crdt/ids.hpp"
#include "lib/crdt/src/change.hpp"

namespace orvella::crdt::testing {

// An actor id whose every byte is `name`.
ActorId actor_named(std::uint8_t name);

// Seals the change (bytes, hash, deflated form) and shares it.
std::shared_ptr<detail::Change> sealed(detail::Change change);

// The canonical bytes the writer spells for the change's fields, whatever bytes it holds.
std::vector<std::uint8_t> respelled(const detail::Change& change);

// A sealed change by `actor` putting a null at the root's "k".
std::shared_ptr<detail::Change> null_put(const ActorId& actor, std::uint64_t sequence,
                                         std::uint64_t start, std::vector<ChangeHash> dependencies);

// A save holding the changes in the given order, each as its own record with its bytes as built.
std::vector<std::uint8_t> save_of(const std::vector<std::shared_ptr<detail::Change>>& changes);

// A save holding the changes in the given order as a document saves them: small ones as compact
// rows in chunks, their dependencies on earlier ones by distance.
std::vector<std::uint8_t> compacted_save_of(
    const std::vector<std::shared_ptr<detail::Change>>& changes);

}  // namespace orvella::crdt::testing
