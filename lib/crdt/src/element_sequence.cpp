#include "lib/crdt/src/element_sequence.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace orvella::crdt::detail {

namespace {
constexpr std::size_t not_found = SIZE_MAX;
}

// Whether one id beats another among concurrent inserts: higher counter, then higher actor id.
class ElementSequence::Order {
  public:
    explicit Order(std::span<const ActorId> actors) : actors_(actors) {}

    bool wins(const OpId& a, const OpId& b) const {
        if (a.counter != b.counter) {
            return a.counter > b.counter;
        }
        return actors_[a.actor] > actors_[b.actor];
    }

  private:
    std::span<const ActorId> actors_;
};

Element ElementSequence::Node::element() const noexcept {
    static_assert(sizeof(Slot::number) == sizeof payload, "a value's payload is its widest member");
    Element element;
    element.id = id();
    element.value.id = element.id;
    element.value.kind = kind;
    element.value.text_size = text_size;
    std::memcpy(&element.value.number, &payload, sizeof payload);
    element.deleted = deleted;
    return element;
}

std::size_t ElementSequence::visible_count() const noexcept {
    return root_ == none ? 0 : nodes_[root_].visible;
}

std::optional<ElementSequence::Handle> ElementSequence::visible_at(std::size_t index) const {
    Handle at = root_;
    while (at != none) {
        const Node& node = nodes_[at];
        const std::size_t left_visible = node.left == none ? 0 : nodes_[node.left].visible;
        if (index < left_visible) {
            at = node.left;
            continue;
        }
        index -= left_visible;
        if (!node.deleted) {
            if (index == 0) {
                return at;
            }
            --index;
        }
        at = node.right;
    }
    return std::nullopt;
}

std::optional<ElementSequence::Handle> ElementSequence::find(const OpId& id) const {
    if (nodes_.size() >= indexed_from) {
        return index_.find(id);
    }
    // From the last made: an append names the element appended before it.
    for (auto handle = static_cast<Handle>(nodes_.size()); handle-- > 0;) {
        if (nodes_[handle].counter == id.counter && nodes_[handle].actor == id.actor) {
            return handle;
        }
    }
    return std::nullopt;
}

void ElementSequence::prefetch_nodes() const noexcept {
    constexpr std::size_t line = 64;
    constexpr std::size_t most = 1024;
    const auto* const first = reinterpret_cast<const char*>(nodes_.data());
    const std::size_t size = nodes_.size() * sizeof(Node);
    for (std::size_t back = line; back <= std::min(size, most) + line - 1; back += line) {
        __builtin_prefetch(first + (size > back ? size - back : 0));
    }
    if (root_ != none) {
        __builtin_prefetch(&nodes_[root_]);
    }
}

void ElementSequence::insert(std::optional<Handle> after, const Element& element,
                             std::span<const ActorId> actors) {
    const Order order(actors);
    const std::size_t from = after ? position(*after) + 1 : 0;
    std::size_t at = first_losing_at_or_after(root_, 0, from, element.id, order);
    if (at == not_found) {
        at = nodes_.size();
    }
    const auto handle = static_cast<Handle>(nodes_.size());
    // Grown by a quarter: a short list's room to grow by half was a sixth of its nodes.
    if (nodes_.size() == nodes_.capacity()) {
        nodes_.reserve(nodes_.size() + nodes_.size() / 4 + 1);
    }
    Node& node = nodes_.emplace_back();
    node.counter = element.id.counter;
    node.actor = element.id.actor;
    node.kind = element.value.kind;
    node.text_size = element.value.text_size;
    std::memcpy(&node.payload, &element.value.number, sizeof node.payload);
    node.deleted = element.deleted;
    node.lowest = handle;
    node.priority = static_cast<std::uint32_t>(OpIdHasher{}(element.id));
    node.visible = element.deleted ? 0 : 1;
    if (nodes_.size() > indexed_from) {
        index_.insert(element.id, handle);
    } else if (nodes_.size() == indexed_from) {
        for (Handle indexed = 0; indexed < nodes_.size(); ++indexed) {
            index_.insert(nodes_[indexed].id(), indexed);
        }
    }
    const auto [before, rest] = split(root_, at, order);
    root_ = merge(merge(before, handle, order), rest, order);
    nodes_[root_].parent = none;
}

void ElementSequence::mark_deleted(Handle handle) {
    if (nodes_[handle].deleted) {
        return;
    }
    nodes_[handle].deleted = true;
    for (Handle at = handle; at != none; at = nodes_[at].parent) {
        --nodes_[at].visible;
    }
}

std::size_t ElementSequence::position(Handle handle) const {
    std::size_t position = size_of(nodes_[handle].left);
    for (Handle at = handle; nodes_[at].parent != none; at = nodes_[at].parent) {
        const Node& parent = nodes_[nodes_[at].parent];
        if (parent.right == at) {
            position += size_of(parent.left) + 1;
        }
    }
    return position;
}

// The first position at or after `from` whose element loses to `id`, within the subtree whose
// first element sits at `offset`. A subtree wholly at or after `from` whose lowest id still wins
// is skipped whole, so only one path down is followed.
std::size_t ElementSequence::first_losing_at_or_after(Handle subtree, std::size_t offset,
                                                      std::size_t from, const OpId& id,
                                                      const Order& order) const {
    if (subtree == none) {
        return not_found;
    }
    const Node& node = nodes_[subtree];
    if (offset + node.size <= from ||
        (offset >= from && order.wins(nodes_[node.lowest].id(), id))) {
        return not_found;
    }
    if (const std::size_t found = first_losing_at_or_after(node.left, offset, from, id, order);
        found != not_found) {
        return found;
    }
    const std::size_t here = offset + size_of(node.left);
    if (here >= from && !order.wins(node.id(), id)) {
        return here;
    }
    return first_losing_at_or_after(node.right, here + 1, from, id, order);
}

void ElementSequence::pull(Handle handle, const Order& order) {
    Node& node = nodes_[handle];
    node.size = 1;
    node.visible = node.deleted ? 0 : 1;
    node.lowest = handle;
    OpId lowest = node.id();
    for (const Handle child : {node.left, node.right}) {
        if (child == none) {
            continue;
        }
        Node& below = nodes_[child];
        below.parent = handle;
        node.size += below.size;
        node.visible += below.visible;
        if (const OpId below_lowest = nodes_[below.lowest].id(); order.wins(lowest, below_lowest)) {
            node.lowest = below.lowest;
            lowest = below_lowest;
        }
    }
}

ElementSequence::Handle ElementSequence::merge(Handle left, Handle right, const Order& order) {
    if (left == none) {
        return right;
    }
    if (right == none) {
        return left;
    }
    if (nodes_[left].priority > nodes_[right].priority) {
        nodes_[left].right = merge(nodes_[left].right, right, order);
        pull(left, order);
        return left;
    }
    nodes_[right].left = merge(left, nodes_[right].left, order);
    pull(right, order);
    return right;
}

std::pair<ElementSequence::Handle, ElementSequence::Handle> ElementSequence::split(
    Handle subtree, std::size_t count, const Order& order) {
    if (subtree == none) {
        return {none, none};
    }
    const std::size_t left_size = size_of(nodes_[subtree].left);
    if (count <= left_size) {
        const auto [first, second] = split(nodes_[subtree].left, count, order);
        nodes_[subtree].left = second;
        pull(subtree, order);
        return {first, subtree};
    }
    const auto [first, second] = split(nodes_[subtree].right, count - left_size - 1, order);
    nodes_[subtree].right = first;
    pull(subtree, order);
    return {subtree, second};
}

}  // namespace orvella::crdt::detail
