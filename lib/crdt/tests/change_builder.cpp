/*
 * Builds changes by hand and turns them into save bytes for tests. A change's fields are filled
 * in, `sealed` moves it to the heap and runs `seal_change` on it, and the shared result can go
 * into either kind of save, in the order the caller lists.
 */
#include "lib/crdt/tests/change_builder.hpp"

#include <algorithm>

#include "lib/crdt/src/save_format.hpp"

namespace orvella::crdt::testing {

ActorId actor_named(std::uint8_t name) {
    ActorId actor;
    // One value in every byte: different names give different ids, equal names the same actor.
    actor.bytes.fill(name);
    return actor;
}

std::shared_ptr<detail::Change> sealed(detail::Change change) {
    auto shared = std::make_shared<detail::Change>(std::move(change));
    detail::seal_change(*shared);
    return shared;
}

std::vector<std::uint8_t> respelled(const detail::Change& change) {
    // Only the content is copied, not the bytes or hash, so the result is spelled afresh; a
    // difference from the bytes `change` was decoded from shows another spelling.
    detail::Change copy;
    copy.actors = change.actors;
    copy.sequence = change.sequence;
    copy.start_counter = change.start_counter;
    copy.dependencies = change.dependencies;
    copy.strings() = change.strings();
    copy.ops() = change.ops();
    copy.preds() = change.preds();
    detail::seal_change(copy);
    return {copy.bytes().begin(), copy.bytes().end()};
}

std::shared_ptr<detail::Change> null_put(const ActorId& actor, std::uint64_t sequence,
                                         std::uint64_t start,
                                         std::vector<ChangeHash> dependencies) {
    detail::Change change;
    change.actors = {actor};
    change.sequence = sequence;
    change.start_counter = start;
    change.dependencies.assign(dependencies.begin(), dependencies.end());
    change.strings() = {"k"};
    // The 0 after the empty object is the index of "k" in `strings`.
    change.ops() = {detail::ChangeOp{detail::OpAction::put, {}, 0, {}, {}, 0, 0}};
    return sealed(std::move(change));
}

std::vector<std::uint8_t> save_of(const std::vector<std::shared_ptr<detail::Change>>& changes) {
    // Each change as its own record keeps its bytes exactly as built.
    std::vector<detail::SavedRecord> records;
    for (const auto& change : changes) {
        records.push_back(detail::change_record(*change));
    }
    return detail::write_save(records);
}

std::vector<std::uint8_t> compacted_save_of(
    const std::vector<std::shared_ptr<detail::Change>>& changes) {
    const std::vector<detail::SharedChange> shared(changes.begin(), changes.end());
    // A change's row is its position in the list: the third one's hash gives 2, a hash not listed
    // gives nothing.
    const detail::RowOf row_of = [&](const ChangeHash& hash) -> std::optional<std::uint64_t> {
        const auto found = std::find_if(shared.begin(), shared.end(),
                                        [&](const auto& change) { return change->hash == hash; });
        if (found == shared.end()) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(found - shared.begin());
    };
    return detail::write_save(detail::encode_records(shared, 0, row_of));
}

}  // namespace orvella::crdt::testing
