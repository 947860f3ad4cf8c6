#include "lib/crdt/src/change_log.hpp"

#include <algorithm>

namespace orvella::crdt::detail {

bool ChangeLog::holds(const ChangeHash& hash) const {
    return index_.find(hash).has_value() || queued_.contains(hash);
}

std::optional<std::uint32_t> ChangeLog::applied_index(const ChangeHash& hash) const {
    return index_.find(hash);
}

std::uint64_t ChangeLog::last_sequence(std::uint32_t actor) const {
    return actor < actor_ranges_.size() ? actor_ranges_[actor].size() : 0;
}

std::uint64_t ChangeLog::last_end_counter(std::uint32_t actor) const {
    return actor < actor_ranges_.size() && !actor_ranges_[actor].empty()
               ? actor_ranges_[actor].back().end
               : 0;
}

bool ChangeLog::has_op(const OpId& id) const {
    if (id.actor >= actor_ranges_.size()) {
        return false;
    }
    const auto& ranges = actor_ranges_[id.actor];
    const auto after = std::upper_bound(
        ranges.begin(), ranges.end(), id.counter,
        [](std::uint64_t counter, const Range& range) { return counter < range.start; });
    return after != ranges.begin() && id.counter < std::prev(after)->end;
}

void ChangeLog::record(SharedChange change, std::uint32_t author) {
    const auto index = static_cast<std::uint32_t>(applied_.size());
    index_.insert(change->hash, index);
    // Applied in causal order: no applied change depends on this one yet.
    for (const ChangeHash& dependency : change->dependencies) {
        heads_.erase(dependency);
    }
    heads_.insert(change->hash);
    if (author >= actor_ranges_.size()) {
        actor_ranges_.resize(author + 1);
        actor_latest_.resize(author + 1);
    }
    actor_ranges_[author].push_back(Range{change->start_counter, change->end_counter()});
    actor_latest_[author] = index;
    max_counter_ = std::max(max_counter_, change->end_counter() - 1);
    applied_.push_back(std::move(change));
}

std::vector<ChangeHash> ChangeLog::missing_dependencies(const Change& change) const {
    std::vector<ChangeHash> missing;
    for (const ChangeHash& dependency : change.dependencies) {
        if (!index_.find(dependency)) {
            missing.push_back(dependency);
        }
    }
    return missing;
}

void ChangeLog::enqueue(SharedChange change, const std::vector<ChangeHash>& missing) {
    for (const ChangeHash& dependency : missing) {
        waiting_[dependency].push_back(change->hash);
    }
    const ChangeHash hash = change->hash;
    queued_.emplace(hash, Queued{std::move(change), missing.size()});
}

std::vector<SharedChange> ChangeLog::release(const ChangeHash& applied) {
    std::vector<SharedChange> ready;
    const auto waiting = waiting_.find(applied);
    if (waiting == waiting_.end()) {
        return ready;
    }
    for (const ChangeHash& hash : waiting->second) {
        const auto queued = queued_.find(hash);
        if (queued != queued_.end() && --queued->second.missing == 0) {
            ready.push_back(std::move(queued->second.change));
            queued_.erase(queued);
        }
    }
    waiting_.erase(waiting);
    return ready;
}

std::vector<SharedChange> ChangeLog::queued() const {
    std::vector<SharedChange> changes;
    changes.reserve(queued_.size());
    for (const auto& [hash, queued] : queued_) {
        changes.push_back(queued.change);
    }
    // A stable order keeps saves of equal documents equal.
    std::sort(changes.begin(), changes.end(),
              [](const SharedChange& a, const SharedChange& b) { return a->hash < b->hash; });
    return changes;
}

bool ChangeLog::follows_latest_of(std::uint32_t actor,
                                  std::span<const ChangeHash> dependencies) const {
    if (actor >= actor_ranges_.size() || actor_ranges_[actor].empty()) {
        return true;
    }
    const std::uint32_t latest = actor_latest_[actor];
    const std::uint64_t latest_start = applied_[latest]->start_counter;
    // Counters grow along every dependency, and applied changes are in causal order: a change
    // that started before the latest one, or was applied before it, cannot descend from it.
    std::vector<std::uint32_t> pending;
    std::vector<bool> seen(applied_.size() - latest, false);
    const auto visit = [&](const ChangeHash& hash) {
        const auto index = index_.find(hash);
        if (!index || *index < latest || seen[*index - latest] ||
            applied_[*index]->start_counter < latest_start) {
            return;
        }
        seen[*index - latest] = true;
        pending.push_back(*index);
    };
    for (const ChangeHash& dependency : dependencies) {
        visit(dependency);
    }
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        if (index == latest) {
            return true;
        }
        for (const ChangeHash& dependency : applied_[index]->dependencies) {
            visit(dependency);
        }
    }
    return false;
}

std::vector<bool> ChangeLog::ancestry(std::span<const ChangeHash> heads) const {
    std::vector<bool> marked(applied_.size(), false);
    std::vector<std::uint32_t> pending;
    const auto visit = [&](const ChangeHash& hash) {
        const auto index = index_.find(hash);
        if (index && !marked[*index]) {
            marked[*index] = true;
            pending.push_back(*index);
        }
    };
    for (const ChangeHash& head : heads) {
        visit(head);
    }
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        for (const ChangeHash& dependency : applied_[index]->dependencies) {
            visit(dependency);
        }
    }
    return marked;
}

}  // namespace orvella::crdt::detail
