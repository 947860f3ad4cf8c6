#include "lib/crdt/src/change_applier.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "lib/crdt/src/inline_indexes.hpp"

namespace orvella::crdt::detail {

namespace {

// Operations of a change held at once: all of them, or a window of them (see `OperationWindows`)
// whose `pred_begin` count from `preds`.
struct HeldOperations {
    std::span<const ChangeOp> ops;
    std::span<const ChangeRef> preds;
    std::uint64_t first_counter = 0;

    std::span<const ChangeRef> preds_of(const ChangeOp& op) const {
        return preds.subspan(op.pred_begin, op.pred_count);
    }
};

HeldOperations all_operations(const Change& change) {
    return {change.ops(), change.preds(), change.start_counter};
}

// Checks every reference of a change's held operations before any of them is applied: objects,
// elements and overwritten operations must be made earlier in the same change or by a change of
// its causal past. What else the document holds does not count, so the verdict is the same on
// every replica whatever order the changes arrive in. What the change made in windows before the
// held one is applied already, and is found in the store.
class ChangeCheck {
  public:
    // `found`: an object the change writes, when found before.
    ChangeCheck(const ObjectStore& store, const ChangeLog& log, const Change& change,
                const HeldOperations& held, std::span<const std::uint32_t> actors,
                CausalClocks::Clock past,
                std::optional<ObjectStore::FoundObject> found = std::nullopt)
        : store_(store),
          log_(log),
          change_(change),
          held_(held),
          actors_(actors),
          past_(past),
          found_(found) {}

    // The object the check looked up last, for the apply to find it again without a look-up.
    const std::optional<ObjectStore::FoundObject>& found() const noexcept { return found_; }

    bool valid() {
        counter_ = held_.first_counter;
        for (const ChangeOp& op : held_.ops) {
            if (!valid_op(op)) {
                return false;
            }
            ++counter_;
        }
        return true;
    }

  private:
    OpId resolve(const ChangeRef& ref) const { return OpId{ref.counter, actors_[ref.actor]}; }

    bool made_here(const OpId& id) const {
        return id.actor == actors_[0] && id.counter >= change_.start_counter &&
               id.counter < counter_;
    }

    // Made here by a held operation, not yet applied.
    bool made_by_held(const OpId& id) const {
        return made_here(id) && id.counter >= held_.first_counter;
    }

    bool in_past(const OpId& id) const { return log_.covers(past_, id); }

    // An operation's object is looked up for its kind and again for its elements.
    std::optional<std::uint32_t> find_object(const OpId& id) const {
        const auto index = store_.find_object(id, found_);
        if (index) {
            found_ = ObjectStore::FoundObject{id, *index};
        }
        return index;
    }

    const ChangeOp& op_made(const OpId& id) const {
        return held_.ops[static_cast<std::size_t>(id.counter - held_.first_counter)];
    }

    std::optional<ObjectKind> object_kind(const ChangeRef& ref) const {
        if (ref.counter == 0) {
            return ObjectKind::map;
        }
        const OpId id = resolve(ref);
        if (made_by_held(id)) {
            const OpAction action = op_made(id).action;
            return is_make_action(action) ? std::optional(made_kind(action)) : std::nullopt;
        }
        const auto index = made_here(id) || in_past(id) ? find_object(id) : std::nullopt;
        return index ? std::optional(store_.object(*index)->kind) : std::nullopt;
    }

    bool element_exists(const ChangeRef& object, const ChangeRef& element) const {
        const OpId id = resolve(element);
        if (made_by_held(id)) {
            const ChangeOp& made = op_made(id);
            return made.action == OpAction::insert && resolve(made.object) == resolve(object);
        }
        const auto index = find_object(resolve(object));
        return index && (made_here(id) || in_past(id)) &&
               store_.object(*index)->elements.find(id).has_value();
    }

    bool valid_op(const ChangeOp& op) const {
        const auto kind = object_kind(op.object);
        if (!kind) {
            return false;
        }
        if (is_map_action(op.action)) {
            if (*kind != ObjectKind::map) {
                return false;
            }
            for (const ChangeRef& pred : held_.preds_of(op)) {
                const OpId id = resolve(pred);
                if (!made_here(id) && !in_past(id)) {
                    return false;
                }
            }
            return true;
        }
        if (*kind == ObjectKind::map) {
            return false;
        }
        if (op.action == OpAction::insert && *kind == ObjectKind::text &&
            op.value.kind != ValueKind::string) {
            return false;
        }
        const bool at_start = op.action == OpAction::insert && op.element.counter == 0;
        return at_start || element_exists(op.object, op.element);
    }

    const ObjectStore& store_;
    const ChangeLog& log_;
    const Change& change_;
    const HeldOperations& held_;
    std::span<const std::uint32_t> actors_;
    CausalClocks::Clock past_;
    mutable std::optional<ObjectStore::FoundObject> found_;
    std::uint64_t counter_ = 0;
};

// Sequence numbers follow each other per actor, each change descending from its author's previous
// one (so a change that skips it is refused wherever it arrives, and replicas agree); counters
// grow past every dependency's and past the actor's own earlier changes (so its operation ranges
// stay ordered).
Result<void, Error> check_history(const ChangeLog& log, const Change& change, std::uint32_t author,
                                  CausalClocks::Clock past,
                                  std::span<const std::uint32_t> dependencies) {
    const std::uint64_t last = log.last_sequence(author);
    if (change.sequence != last + 1 || log.covered(past, author) != last ||
        change.start_counter < log.last_end_counter(author)) {
        return Unexpected{Error{Error::Code::invalid_change}};
    }
    for (const std::uint32_t dependency : dependencies) {
        if (change.start_counter < log.end_counter_at(dependency)) {
            return Unexpected{Error{Error::Code::invalid_change}};
        }
    }
    return {};
}

// The document's index of each actor of a change. A change names an actor or two: their room is
// kept inline, so applying one allocates nothing for them.
class InternedActors {
  public:
    InternedActors(ObjectStore& store, const Change& change) {
        indices_.reserve(change.actors.size());
        for (const ActorId& actor : change.actors) {
            indices_.push_back(store.intern_actor(actor));
        }
    }

    std::span<const std::uint32_t> indices() const noexcept { return indices_.view(); }
    std::uint32_t author() const noexcept { return indices_.view().front(); }

  private:
    InlineIndexes indices_;
};

// Applies a change's operations, held all at once or a window after another in order.
class OperationApplier {
  public:
    OperationApplier(ObjectStore& store, const Change& change,
                     std::span<const std::uint32_t> actors)
        : store_(store), change_(change), actors_(actors) {
        keys.assign(change.strings().size(), unresolved);
    }
    OperationApplier(const OperationApplier&) = delete;
    OperationApplier& operator=(const OperationApplier&) = delete;

    ~OperationApplier() {
        // A large change gives its room back.
        constexpr std::size_t kept_keys = 4096;
        if (keys.capacity() > kept_keys) {
            std::vector<std::uint32_t>().swap(keys);
        }
        if (run_keys.capacity() > kept_keys) {
            std::vector<std::uint32_t>().swap(run_keys);
        }
    }

    // `first_object_hash`: the hash of the object id the first operation writes, when known;
    // `found`: an object the operations write, when found before.
    void apply(const HeldOperations& held,
               std::optional<std::size_t> first_object_hash = std::nullopt,
               const std::optional<ObjectStore::FoundObject>& found = std::nullopt) {
        const auto resolve = [&](const ChangeRef& ref) {
            return OpId{ref.counter, actors_[ref.actor]};
        };
        // Runs of operations share an object, and records repeat their field names: both are
        // resolved once.
        std::optional<std::pair<OpId, std::uint32_t>> last_object;
        std::uint64_t counter = held.first_counter;
        for (auto op_at = held.ops.begin(); op_at != held.ops.end(); ++op_at) {
            const ChangeOp& op = *op_at;
            ResolvedOp resolved;
            resolved.action = op.action;
            resolved.id = OpId{counter++, actors_[0]};
            const OpId object = resolve(op.object);
            if (!last_object || !(last_object->first == object)) {
                const bool first = op_at == held.ops.begin() && first_object_hash &&
                                   !(found && found->id == object);
                last_object.emplace(object, first ? *store_.find_object(object, *first_object_hash)
                                                  : *store_.find_object(object, found));
                // A record written whole is a run of keys on one map: room for all of them at
                // once.
                run_keys.clear();
                for (auto next = op_at;
                     next != held.ops.end() && next->object.counter == op.object.counter &&
                     next->object.actor == op.object.actor;
                     ++next) {
                    if (is_map_action(next->action)) {
                        run_keys.push_back(key_of(*next));
                    }
                }
                store_.reserve_keys(last_object->second, run_keys);
            }
            resolved.object = last_object->second;
            if (is_map_action(op.action)) {
                resolved.key = key_of(op);
                preds.clear();
                for (const ChangeRef& pred : held.preds_of(op)) {
                    preds.push_back(resolve(pred));
                }
                resolved.preds = preds;
            } else {
                resolved.element = resolve(op.element);
            }
            resolved.value = Slot::scalar(resolved.id, op.value.kind, op.value.number,
                                          change_.text_of(op.value));
            resolved.shared_text = change_.shared_text_of(op.value);
            store_.apply(resolved);
        }
    }

  private:
    static constexpr std::uint32_t unresolved = UINT32_MAX;

    std::uint32_t key_of(const ChangeOp& op) {
        if (keys[op.key] == unresolved) {
            keys[op.key] = store_.intern_key_at(op.key, change_.strings()[op.key]);
        }
        return keys[op.key];
    }

    // Kept for the thread's next change, as most changes are small and many; nothing here
    // applies another change meanwhile.
    static thread_local std::vector<std::uint32_t> keys;
    static thread_local std::vector<std::uint32_t> run_keys;
    static thread_local std::vector<OpId> preds;

    ObjectStore& store_;
    const Change& change_;
    std::span<const std::uint32_t> actors_;
};

thread_local std::vector<std::uint32_t> OperationApplier::keys;
thread_local std::vector<std::uint32_t> OperationApplier::run_keys;
thread_local std::vector<OpId> OperationApplier::preds;

void apply_ops(ObjectStore& store, const Change& change, std::span<const std::uint32_t> actors,
               std::optional<std::size_t> first_object_hash = std::nullopt,
               const std::optional<ObjectStore::FoundObject>& found = std::nullopt) {
    OperationApplier(store, change, actors).apply(all_operations(change), first_object_hash, found);
}

// A large change held without its operations, read again a window at a time, each checked and
// applied before the next is read: all of them at once take five times the change's bytes. A
// check that fails leaves the windows before applied, so only a document that its caller then
// discards takes this way.
bool apply_in_windows(ObjectStore& store, const ChangeLog& log, const Change& change,
                      std::span<const std::uint32_t> actors, CausalClocks::Clock past,
                      Origin origin) {
    OperationWindows windows(change);
    OperationApplier applier(store, change, actors);
    while (windows.next()) {
        const HeldOperations held{windows.ops(), windows.preds(), windows.first_counter()};
        if (origin == Origin::received &&
            !ChangeCheck(store, log, change, held, actors, past).valid()) {
            return false;
        }
        applier.apply(held);
        windows.give_back_read();
    }
    return true;
}

// `dependencies`: the applied indexes of the change's dependencies (`find_dependencies`).
Result<void, Error> apply_change(ObjectStore& store, ChangeLog& log, const Incoming& incoming,
                                 std::span<const std::uint32_t> dependencies,
                                 RivalClaim rival_claim, Origin origin = Origin::received,
                                 OnFailure failure = OnFailure::unchanged);

void keep_waiting(ChangeLog& log, const SharedChange& change) {
    log.enqueue(change, log.missing_dependencies(*change));
}

// Rebuilds the document without the applied change `rival` and every change that depends on it,
// then applies `change` in its place. The document stays as it was when `change` does not apply
// there either. The changes that depended on the displaced one wait for it like any change with
// a missing dependency; the displaced one itself is gone.
Result<void, Error> displace(ObjectStore& store, ChangeLog& log, std::uint32_t rival,
                             const Incoming& incoming) {
    const SharedChange& change = incoming.change;
    const std::vector<bool> dropped = log.descendants(rival);
    // A change cannot take the place of one it depends on.
    for (const ChangeHash& dependency : change->dependencies) {
        if (dropped[*log.applied_index(dependency)]) {
            return Unexpected{Error{Error::Code::conflicting_change}};
        }
    }
    ObjectStore rebuilt_store = store.emptied();
    ChangeLog rebuilt_log;
    for (std::uint32_t index = 0; index < log.applied_count(); ++index) {
        if (!dropped[index]) {
            // Checked when first applied; its causal past is all still here.
            SharedChange kept = log.change_at(index);
            const InternedActors actors(rebuilt_store, *kept);
            std::optional<Change> decoded;
            apply_ops(rebuilt_store, with_operations(*kept, decoded), actors.indices());
            release_decoded(decoded);
            InlineIndexes dependencies;
            rebuilt_log.find_applied(kept->dependencies, dependencies);
            const auto past = rebuilt_log.past_of(dependencies.view());
            rebuilt_log.record(std::move(kept), actors.author(), past, dependencies.view());
        }
    }
    // Each still misses a dependency here (the displaced change, or what it missed before);
    // those waiting for `change` are released once it is applied.
    for (std::uint32_t index = 0; index < log.applied_count(); ++index) {
        if (dropped[index] && index != rival) {
            keep_waiting(rebuilt_log, log.change_at(index));
        }
    }
    for (const SharedChange& queued : log.queued()) {
        keep_waiting(rebuilt_log, queued);
    }
    // None of its dependencies was dropped.
    InlineIndexes dependencies;
    (void)rebuilt_log.find_dependencies(*change, dependencies);
    if (auto replaced = apply_change(rebuilt_store, rebuilt_log, incoming, dependencies.view(),
                                     RivalClaim::keep_smaller_hash);
        !replaced) {
        return replaced;
    }
    rebuilt_store.release_reservations();
    store = std::move(rebuilt_store);
    log = std::move(rebuilt_log);
    return {};
}

Result<void, Error> apply_change(ObjectStore& store, ChangeLog& log, const Incoming& incoming,
                                 std::span<const std::uint32_t> dependencies,
                                 RivalClaim rival_claim, Origin origin, OnFailure failure) {
    const SharedChange& change = incoming.change;
    const InternedActors actors(store, *change);
    // Two changes claiming one actor's sequence number: every replica keeps the one with the
    // smaller hash, whichever arrived first.
    if (const auto rival = log.applied_by(actors.author(), change->sequence)) {
        if (rival_claim == RivalClaim::refuse || log.hash_at(*rival) < change->hash) {
            return Unexpected{Error{Error::Code::conflicting_change}};
        }
        return displace(store, log, *rival, incoming);
    }
    const auto past = log.past_of(dependencies);
    if (auto history = check_history(log, *change, actors.author(), past, dependencies); !history) {
        return history;
    }
    if (failure == OnFailure::discarded && operations_read_in_windows(*change)) {
        if (!apply_in_windows(store, log, *change, actors.indices(), past, origin)) {
            return Unexpected{Error{Error::Code::invalid_change}};
        }
        log.record(change, actors.author(), past, dependencies, incoming.index_hash);
        return {};
    }
    std::optional<Change> decoded;
    const Change& full =
        incoming.whole != nullptr ? *incoming.whole : with_operations(*change, decoded);
    std::optional<ObjectStore::FoundObject> found = incoming.first_object;
    if (origin == Origin::received) {
        const HeldOperations held = all_operations(full);
        ChangeCheck check(store, log, full, held, actors.indices(), past, found);
        if (!check.valid()) {
            return Unexpected{Error{Error::Code::invalid_change}};
        }
        found = check.found();
    }
    apply_ops(store, full, actors.indices(), incoming.first_object_hash, found);
    release_decoded(decoded);
    log.record(change, actors.author(), past, dependencies, incoming.index_hash);
    return {};
}

// The last of the released changes, hashed; none when there are none.
Incoming last_of(std::vector<SharedChange>& released) {
    if (released.empty()) {
        return {};
    }
    SharedChange last = std::move(released.back());
    released.pop_back();
    const std::size_t hashed = ChangeLog::index_hash(last->hash);
    return Incoming{std::move(last), hashed};
}

}  // namespace

Result<void, Error> receive_change(ObjectStore& store, ChangeLog& log, SharedChange change,
                                   RivalClaim rival, Origin origin, OnFailure failure) {
    const std::size_t hashed = ChangeLog::index_hash(change->hash);
    return receive_change(store, log, Incoming{std::move(change), hashed}, rival, origin, failure);
}

Result<void, Error> receive_change(ObjectStore& store, ChangeLog& log, Incoming incoming,
                                   RivalClaim rival, Origin origin, OnFailure failure) {
    if (log.holds(incoming.change->hash, incoming.index_hash)) {
        return {};
    }
    Result<void, Error> outcome;
    // What applied changes release; most release nothing, and the list then allocates nothing.
    std::vector<SharedChange> ready;
    // Only the change given may come from elsewhere; the queued ones it releases were received.
    for (Incoming next = std::move(incoming); next.change;
         next = last_of(ready), origin = Origin::received) {
        // Also for released changes: displacing a change takes it away from its dependants.
        InlineIndexes dependencies;
        if (!log.find_dependencies(*next.change, dependencies)) {
            // A waiting change is decoded again when it is applied: many waiting ones must not
            // hold all their operations meanwhile.
            if (next.change.use_count() == 1) {
                drop_operations(const_cast<Change&>(*next.change));
            }
            const std::vector<ChangeHash> missing = log.missing_dependencies(*next.change);
            log.enqueue(std::move(next.change), missing);
            continue;
        }
        if (auto applied =
                apply_change(store, log, next, dependencies.view(), rival, origin, failure);
            !applied) {
            if (outcome) {
                outcome = std::move(applied);
            }
            continue;
        }
        for (SharedChange& released : log.release(next.change->hash)) {
            ready.push_back(std::move(released));
        }
        next.change.reset();
        log.drop_operations_of_last();
    }
    return outcome;
}

Result<void, Error> ReceivedAhead::take(SharedChange change) {
    for (std::size_t at = 0; at < count_; ++at) {
        if (auto& object = held_[(first_ + at) % held_.size()].object) {
            store_.look_further(*object);
        }
    }
    Held& held = held_[(first_ + count_) % held_.size()];
    ++count_;
    held.incoming.index_hash = ChangeLog::index_hash(change->hash);
    log_.prefetch(held.incoming.index_hash);
    held.object = store_.look_ahead_at_first_object(*change);
    held.incoming.first_object_hash = held.object ? std::optional(held.object->hash) : std::nullopt;
    held.incoming.change = std::move(change);
    // Received once its look-ahead has taken every step, while the later ones' are under way.
    return count_ > depth ? receive_first() : Result<void, Error>{};
}

Result<void, Error> ReceivedAhead::release() {
    while (count_ > 0) {
        if (auto received = receive_first(); !received) {
            return received;
        }
    }
    return {};
}

Result<void, Error> ReceivedAhead::receive_first() {
    Held& held = held_[first_];
    if (held.object) {
        held.incoming.first_object = held.object->found_object();
    }
    first_ = (first_ + 1) % held_.size();
    --count_;
    const Change* const change = held.incoming.change.get();
    const auto before = static_cast<std::uint32_t>(log_.applied_count());
    auto received =
        receive_change(store_, log_, std::move(held.incoming), rival_, Origin::received, failure_);
    held.incoming = {};
    return received_(change, before, std::move(received));
}

}  // namespace orvella::crdt::detail
