// Resolving a readiness slot from the answer to a read of one stored record. `label` is a short
// lower-case name of the file ("accepted workspace ring") that prefixes every failure text.
// Whatever the slot held before is replaced. Each returns whether the file was read but does not
// parse: the file itself is damaged, and reading it again cannot help.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/effects/storage/response.hpp"
#include "app/core/state_machine/readiness/fallible_operation.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::readiness {

namespace detail {

// Fills a slot over T (the record or an optional record) from the read; `on_missing` gives the
// slot for an absent file.
template <class R, class T, class OnMissing>
bool resolve_read(state_machine::readiness::FallibleOperation<T>& slot, std::string_view label,
                  effects::storage::response::StorageReadResponse response, OnMissing on_missing) {
    using Slot = state_machine::readiness::FallibleOperation<T>;
    using Read = effects::storage::response::FileReadResult<R>;
    auto read = Read::from_read(std::move(response));
    if (auto* found = orvella::get_if<typename Read::Found>(&read.value)) {
        slot = Slot::done(T(std::move(found->record)));
        return false;
    }
    if (auto* failed = orvella::get_if<typename Read::Failed>(&read.value)) {
        std::string text(label);
        slot = Slot::failed(text + ": " + failed->message);
        return failed->damaged;
    }
    slot = on_missing();
    return false;
}

}  // namespace detail

// A file that may be absent: a missing file completes the slot without a record.
template <effects::storage::response::StoredRecord R>
bool resolve_storage_read_optional(
    state_machine::readiness::FallibleOperation<std::optional<R>>& slot, std::string_view label,
    effects::storage::response::StorageReadResponse response) {
    using Slot = state_machine::readiness::FallibleOperation<std::optional<R>>;
    return detail::resolve_read<R>(slot, label, std::move(response),
                                   [] { return Slot::done(std::optional<R>()); });
}

// A file that must exist: a missing file fails the slot.
template <effects::storage::response::StoredRecord R>
bool resolve_storage_read_required(state_machine::readiness::FallibleOperation<R>& slot,
                                   std::string_view label,
                                   effects::storage::response::StorageReadResponse response) {
    using Slot = state_machine::readiness::FallibleOperation<R>;
    return detail::resolve_read<R>(slot, label, std::move(response), [label] {
        return Slot::failed(std::string(label) + " missing locally");
    });
}

}  // namespace orvella::model::readiness
