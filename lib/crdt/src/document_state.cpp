/*
 * Turns local edits into changes of the log. The first write opens a change; each write gives its
 * operation an id, records it in that change and applies it to the store at once, so the tree
 * already shows it before the commit. The store numbers actors and keys for the whole document,
 * while a change refers to its own lists of actors and strings, so ids and texts are translated on
 * the way in. Committing numbers, links and seals the open change, then hands it to the log.
 */
#include "lib/crdt/src/document_state.hpp"

#include <algorithm>
#include <vector>

#include "lib/crdt/src/inline_indexes.hpp"

namespace orvella::crdt {

using detail::Change;
using detail::ChangeOp;
using detail::ChangeRef;
using detail::ChangeScalar;
using detail::OpId;

DocumentState::DocumentState() : self_(store.intern_actor(ActorId::random())) {}

// The whole state is copied, an open transaction included, and that would still name the old actor
// first; callers commit before forking.
std::unique_ptr<DocumentState> DocumentState::fork() const {
    auto copy = std::make_unique<DocumentState>(*this);
    // A new actor for the copy: under the same one, both documents would claim the same next
    // sequence number for different changes.
    copy->self_ = copy->store.intern_actor(ActorId::random());
    // Edits are tracked for the document that asked, not for its copies.
    (void)copy->store.take_edits();
    return copy;
}

Result<const detail::Object*, Error> DocumentState::object(ObjectId id) const {
    const detail::Object* found = store.object(id.index);
    if (found == nullptr) {
        return Unexpected{Error{Error::Code::unknown_object}};
    }
    return found;
}

Result<const detail::Object*, Error> DocumentState::map(ObjectId id) const {
    return object(id).and_then(
        [](const detail::Object* found) -> Result<const detail::Object*, Error> {
            if (found->kind != ObjectKind::map) {
                return Unexpected{Error{Error::Code::not_a_map}};
            }
            return found;
        });
}

// Every kind but a map passes; an unknown index keeps the error of the look-up.
Result<const detail::Object*, Error> DocumentState::sequence(ObjectId id) const {
    return object(id).and_then(
        [](const detail::Object* found) -> Result<const detail::Object*, Error> {
            if (found->kind == ObjectKind::map) {
                return Unexpected{Error{Error::Code::not_a_sequence}};
            }
            return found;
        });
}

// The author takes position 0 in both actor lists, which grow in step: one holds the store's
// indexes, the other the ids the change carries.
Change& DocumentState::open() {
    if (!transaction_.change) {
        transaction_.change = std::make_shared<Change>();
        transaction_.change->actors.push_back(actor());
        transaction_.change->start_counter = log.max_counter() + 1;
        transaction_.actors.push_back(self_);
    }
    return *transaction_.change;
}

ChangeRef DocumentState::change_ref(const OpId& id) {
    if (id.counter == 0) {
        return ChangeRef{};
    }
    Change& change = open();
    // A change names few actors, its author first.
    const auto found = std::find(transaction_.actors.begin(), transaction_.actors.end(), id.actor);
    // Taken before the lists grow, which may invalidate `found`; for a new actor it equals the old
    // size, the position it is about to take.
    const auto index = static_cast<std::uint32_t>(found - transaction_.actors.begin());
    if (found == transaction_.actors.end()) {
        transaction_.actors.push_back(id.actor);
        change.actors.push_back(store.actor(id.actor));
    }
    return ChangeRef{id.counter, index};
}

// `hash` must be the `TextHasher` hash of `text`. A text used twice in one change is stored once
// and shares its index.
std::uint32_t DocumentState::change_string(std::string_view text, std::size_t hash) {
    if (const auto found = transaction_.strings.find(text, hash)) {
        return *found;
    }
    // The change owns its texts, so it stays whole wherever it is merged.
    Change& change = open();
    const std::string_view owned = change.texts().append(text);
    const auto index = static_cast<std::uint32_t>(change.strings().size());
    change.strings().push_back(owned);
    transaction_.strings.insert(owned, index, hash);
    return index;
}

ChangeScalar DocumentState::change_scalar(const Scalar& value) {
    if (const auto* text = orvella::get_if<std::string_view>(&value)) {
        const std::uint32_t index = change_string(*text, detail::TextHasher{}(*text));
        return ChangeScalar{ValueKind::string, 0, index};
    }
    if (const auto* number = orvella::get_if<std::uint64_t>(&value)) {
        return ChangeScalar{ValueKind::unsigned_integer, *number, 0};
    }
    if (const auto* number = orvella::get_if<std::int64_t>(&value)) {
        // The bits are kept and the kind tells how to read them: -1 is held as 2^64 - 1.
        return ChangeScalar{ValueKind::signed_integer, static_cast<std::uint64_t>(*number), 0};
    }
    return ChangeScalar{};
}

OpId DocumentState::write(const detail::LocalOp& op) {
    Change& change = open();
    // Counts the operations already recorded, so this one is pushed only later: with a start of 10
    // and two recorded, the id's counter is 12.
    const OpId id{change.start_counter + change.ops().size(), self_};

    ChangeOp recorded;
    recorded.action = op.action;
    recorded.object = change_ref(store.object(op.object)->id);
    detail::ResolvedOp resolved;
    resolved.action = op.action;
    resolved.id = id;
    resolved.object = op.object;
    if (detail::is_map_action(op.action)) {
        // The change's strings and the tree's keys are indexed by the same hash.
        const std::size_t key_hash = detail::TextHasher{}(op.key);
        recorded.key = change_string(op.key, key_hash);
        // Read before the loop appends: with 5 held and 2 to add, the range is 5 and 6.
        recorded.pred_begin = static_cast<std::uint32_t>(change.preds().size());
        recorded.pred_count = static_cast<std::uint32_t>(op.preds.size());
        for (const OpId& pred : op.preds) {
            change.preds().push_back(change_ref(pred));
        }
        resolved.key = store.intern_key(change.strings()[recorded.key], key_hash);
        resolved.preds = op.preds;
    } else {
        recorded.element = change_ref(op.element);
        resolved.element = op.element;
    }
    recorded.value = change_scalar(op.value);
    resolved.value = detail::Slot::scalar(id, recorded.value.kind, recorded.value.number,
                                          change.text_of(recorded.value));
    change.ops().push_back(recorded);
    store.apply(resolved);
    return id;
}

std::optional<ChangeHash> DocumentState::commit() {
    if (!transaction_.change) {
        return std::nullopt;
    }
    std::shared_ptr<Change> change = std::move(transaction_.change);
    // Its strings and actors are positions in the change just taken, meaningless in the next one.
    transaction_ = Transaction{};
    change->sequence = log.last_sequence(self_) + 1;
    const std::vector<ChangeHash> heads = log.heads();
    change->dependencies.assign(heads.begin(), heads.end());
    // The sequence and dependencies are set before sealing, as the hash covers the dependencies.
    detail::seal_change(*change);
    const ChangeHash hash = change->hash;
    detail::InlineIndexes dependencies;
    log.find_applied(change->dependencies, dependencies);
    const auto past = log.past_of(dependencies.view());
    log.record(std::move(change), self_, past, dependencies.view());
    // Must directly follow `record`, as it acts on the last change; `write` has already applied
    // its operations.
    log.drop_operations_of_last();
    return hash;
}

}  // namespace orvella::crdt
