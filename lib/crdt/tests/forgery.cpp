/*
 * Makes a save whose first change has been tampered with, in content or only in spelling. Both
 * functions read the first change of a given save, build an altered copy and write that copy as
 * the sole change of a new save.
 */
#include "lib/crdt/tests/forgery.hpp"

#include <algorithm>

#include "lib/crdt/src/save_format.hpp"

namespace orvella::crdt::testing {

namespace {

detail::SharedChange first_change(const std::vector<std::uint8_t>& save) {
    const auto changes = detail::read_save(save, [](const ChangeHash&) { return false; });
    // An unreadable save and an empty one both end as null.
    return changes && !changes->empty() ? changes->front() : nullptr;
}

std::vector<std::uint8_t> save_holding(const detail::Change& change) {
    return detail::write_save(std::vector{detail::change_record(change)});
}

}  // namespace

std::optional<std::vector<std::uint8_t>> twin_of(const std::vector<std::uint8_t>& save) {
    const detail::SharedChange first = first_change(save);
    if (!first) {
        return std::nullopt;
    }
    std::optional<detail::Change> decoded;
    // May refer into `decoded` or `first`, so both have to outlive the copying below.
    const detail::Change* original = &detail::with_operations(*first, decoded);
    detail::Change twin;
    twin.actors = original->actors;
    twin.sequence = original->sequence;
    twin.start_counter = original->start_counter;
    twin.dependencies = original->dependencies;
    twin.strings() = original->strings();
    twin.ops() = original->ops();
    twin.preds() = original->preds();
    // A put of another number: its references stay valid, so the twin applies wherever the
    // original does.
    const auto altered = std::find_if(twin.ops().begin(), twin.ops().end(), [](const auto& op) {
        return op.action == detail::OpAction::put && op.value.kind != ValueKind::string;
    });
    if (altered == twin.ops().end()) {
        return std::nullopt;
    }
    // A stored number 1 becomes unsigned 2, whatever kind it had before.
    altered->value =
        detail::ChangeScalar{ValueKind::unsigned_integer, altered->value.number + 1, 0};
    // Has to follow the last edit, so that the altered content is what gets sealed.
    detail::seal_change(twin);
    return save_holding(twin);
}

std::optional<std::vector<std::uint8_t>> reencoded(const std::vector<std::uint8_t>& save) {
    const detail::SharedChange original = first_change(save);
    if (!original) {
        return std::nullopt;
    }
    // The actor count comes first and is below 128: spell it in two bytes.
    detail::Change copy;
    // A count of 1 turns from 0x01 into 0x81 0x00: the high bit announces another byte, which adds
    // nothing. The rest is copied from the second byte on.
    copy.bytes() = {static_cast<std::uint8_t>(original->bytes()[0] | 0x80), 0x00};
    copy.bytes().insert(copy.bytes().end(), original->bytes().begin() + 1, original->bytes().end());
    return save_holding(copy);
}

}  // namespace orvella::crdt::testing
