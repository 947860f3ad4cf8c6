/*
 * Keeps a sequence in document order as a treap whose nodes lie in one vector and name each other
 * by index. Building and inserting both add a node first and then join it in through merge; an
 * insert also finds its place and splits the tree there. After a merge or split changes a node's
 * children, pull refreshes its counts, its lowest id and the children's parent links. Lookups by
 * visible index descend by those counts, while position and mark_deleted climb the parent links,
 * so counts and links must both be right between calls.
 */
#include "lib/crdt/src/element_tree.hpp"

namespace orvella::crdt::detail {

namespace {
constexpr std::size_t not_found = SIZE_MAX;
}

ElementTree::ElementTree(std::span<const Element> made, std::span<const Handle> in_order,
                         std::span<const ActorId> actors) {
    const InsertOrder order(actors);
    // Leaves a quarter more room for later inserts: 100 elements reserve 126 nodes.
    nodes_.reserve(made.size() + made.size() / 4 + 1);
    for (const Element& element : made) {
        add_node(element);
    }
    // Every node must exist before this loop, as the handles are places in `made`. Each merge
    // appends one element behind those already joined.
    for (const Handle handle : in_order) {
        root_ = merge(root_, handle, order);
    }
    if (root_ != none) {
        nodes_[root_].parent = none;
    }
}

std::size_t ElementTree::visible_count() const noexcept {
    return root_ == none ? 0 : nodes_[root_].visible;
}

std::optional<ElementTree::Handle> ElementTree::visible_at(std::size_t index) const {
    Handle at = root_;
    while (at != none) {
        const Node& node = nodes_[at];
        const std::size_t left_visible = node.left == none ? 0 : nodes_[node.left].visible;
        if (index < left_visible) {
            at = node.left;
            continue;
        }
        // Passing to the right drops what lies before it: with index 3, two visible on the left
        // and this node visible, the right subtree is asked for index 0. An index at or past the
        // visible count runs off the tree and gives nullopt.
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

void ElementTree::prefetch_nodes() const noexcept {
    prefetch_last_kibibyte(nodes_.data(), nodes_.size() * sizeof(Node));
    if (root_ != none) {
        __builtin_prefetch(&nodes_[root_]);
    }
}

ElementTree::Handle ElementTree::add_node(const Element& element) {
    const auto handle = static_cast<Handle>(nodes_.size());
    // Grown by a quarter: a list's room to grow by half was a sixth of its nodes.
    if (nodes_.size() == nodes_.capacity()) {
        nodes_.reserve(nodes_.size() + nodes_.size() / 4 + 1);
    }
    Node& node = nodes_.emplace_back();
    node.counter = element.id.counter;
    node.actor = element.id.actor;
    node.kind = element.value.kind;
    node.text_size = element.value.text_size;
    node.payload = payload_of(element.value);
    node.deleted = element.deleted;
    node.lowest = handle;
    // Taken from the id's hash, so the tree's shape follows from the ids and their order, not from
    // when each was inserted.
    node.priority = static_cast<std::uint32_t>(OpIdHasher{}(element.id));
    node.visible = element.deleted ? 0 : 1;
    // The index keeps the first handle stored for an id, so the id must be new to the tree for
    // find to reach this node.
    index_.insert(element.id, handle);
    return handle;
}

void ElementTree::insert(std::optional<Handle> after, const Element& element,
                         std::span<const ActorId> actors) {
    const InsertOrder order(actors);
    // The search starts just behind `after`, or at the front without one. If `after` is at 2, the
    // ids at 3 and 4 win over the new one and the id at 5 loses, the element goes in at 5.
    const std::size_t from = after ? position(*after) + 1 : 0;
    std::size_t at = first_losing_at_or_after(root_, 0, from, element.id, order);
    if (at == not_found) {
        // Nothing behind loses, so the element goes last. The count is read before add_node and
        // covers the elements already in the tree.
        at = nodes_.size();
    }
    const Handle handle = add_node(element);
    const auto [before, rest] = split(root_, at, order);
    root_ = merge(merge(before, handle, order), rest, order);
    // Climbs stop at a parent of none, so the root has to carry it.
    nodes_[root_].parent = none;
}

void ElementTree::mark_deleted(Handle handle) {
    // A second deletion would take the element out of the visible counts twice.
    if (nodes_[handle].deleted) {
        return;
    }
    nodes_[handle].deleted = true;
    // The node stays in the treap and `size` is untouched, so positions do not shift; just the
    // visible counts on the way up to the root drop by one.
    for (Handle at = handle; at != none; at = nodes_[at].parent) {
        --nodes_[at].visible;
    }
}

std::size_t ElementTree::position(Handle handle) const {
    std::size_t position = size_of(nodes_[handle].left);
    for (Handle at = handle; nodes_[at].parent != none; at = nodes_[at].parent) {
        const Node& parent = nodes_[nodes_[at].parent];
        // Coming up from a right child, the parent and its left subtree lie before the element.
        // With 1 element on its own left and 3 on the parent's, it sits at 1 + 3 + 1 = 5.
        if (parent.right == at) {
            position += size_of(parent.left) + 1;
        }
    }
    return position;
}

// The first position at or after `from` whose element loses to `id`, within the subtree whose
// first element sits at `offset`. A subtree wholly at or after `from` whose lowest id still wins
// is skipped whole, so only one path down is followed.
std::size_t ElementTree::first_losing_at_or_after(Handle subtree, std::size_t offset,
                                                  std::size_t from, const OpId& id,
                                                  const InsertOrder& order) const {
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
    // With offset 10 and 4 elements on the left, this node is at 14 and its right subtree starts
    // at 15. The left is searched first because the earliest loser is wanted.
    const std::size_t here = offset + size_of(node.left);
    if (here >= from && !order.wins(node.id(), id)) {
        return here;
    }
    return first_losing_at_or_after(node.right, here + 1, from, id, order);
}

void ElementTree::pull(Handle handle, const InsertOrder& order) {
    Node& node = nodes_[handle];
    // Starts over from the node alone, since a split may have taken a child away. The children's
    // own figures must already be right, so callers pull from the bottom up.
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

// Everything in `left` must come before everything in `right`. The root with the higher priority
// stays on top and the other tree is merged into its facing side; on equal priorities the right
// root goes on top.
ElementTree::Handle ElementTree::merge(Handle left, Handle right, const InsertOrder& order) {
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

// The top of a half may still hold its old parent link; insert merges the halves again, and pull
// then resets the link of each node placed under another.
std::pair<ElementTree::Handle, ElementTree::Handle> ElementTree::split(Handle subtree,
                                                                       std::size_t count,
                                                                       const InsertOrder& order) {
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
    // The node and its left subtree go to the first half: with count 5 and 3 on the left they make
    // up 4, so 1 more comes from the right.
    const auto [first, second] = split(nodes_[subtree].right, count - left_size - 1, order);
    nodes_[subtree].right = first;
    pull(subtree, order);
    return {subtree, second};
}

}  // namespace orvella::crdt::detail
