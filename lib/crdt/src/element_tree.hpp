// The elements of a long list or text in document order, deleted ones included. A treap ordered by
// position, each node knowing its subtree's element count, visible count and lowest id, beside an
// index of the ids: finding an element by id, the element at a visible index and the place of a
// new insert all take logarithmic time, whatever order and shape the inserts arrive in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "lib/crdt/ids.hpp"
#include "lib/crdt/src/flat_index.hpp"
#include "lib/crdt/src/sequence_element.hpp"
#include "lib/crdt/src/tree_values.hpp"

namespace orvella::crdt::detail {

class ElementTree {
  public:
    // Names an element for as long as the tree lives.
    using Handle = std::uint32_t;

    // The elements `made`, each named by its place there, in document order `in_order`.
    ElementTree(std::span<const Element> made, std::span<const Handle> in_order,
                std::span<const ActorId> actors);

    // What `ElementSequence`'s members of the same names do, for a sequence grown long.
    std::size_t visible_count() const noexcept;
    std::optional<Handle> find(const OpId& id) const { return index_.find(id); }
    Element element(Handle handle) const { return nodes_[handle].element(); }
    std::optional<Handle> visible_at(std::size_t index) const;
    void insert(std::optional<Handle> after, const Element& element,
                std::span<const ActorId> actors);
    void mark_deleted(Handle handle);
    // Asks for the nodes made last, up to a kibibyte, and the root.
    void prefetch_nodes() const noexcept;
    template <class Visit>
    void for_each(Visit visit) const {
        std::vector<Handle> path;
        Handle at = root_;
        while (at != none || !path.empty()) {
            while (at != none) {
                path.push_back(at);
                at = nodes_[at].left;
            }
            at = path.back();
            path.pop_back();
            visit(nodes_[at].element());
            at = nodes_[at].right;
        }
    }

  private:
    static constexpr Handle none = UINT32_MAX;

    // A node holding an `Element`, the id again for its subtree's lowest and a 64-bit priority
    // took 104 bytes.
    struct Node {
        std::uint64_t counter = 0;
        std::uint64_t payload = 0;  // the value's, as `Slot` holds it
        std::uint32_t actor = 0;
        std::uint32_t text_size = 0;
        std::uint32_t priority = 0;
        Handle lowest = none;  // the node of the subtree whose id every other id of it wins over
        Handle left = none;
        Handle right = none;
        Handle parent = none;
        std::uint32_t size = 1;
        std::uint32_t visible = 1;
        ValueKind kind = ValueKind::null;
        bool deleted = false;

        OpId id() const noexcept { return {counter, actor}; }
        Element element() const noexcept {
            return element_of(id(), kind, text_size, payload, deleted);
        }
    };
    static_assert(sizeof(Node) == 56);

    // Makes the node of a new element, outside the treap yet.
    Handle add_node(const Element& element);
    std::size_t position(Handle handle) const;
    std::size_t first_losing_at_or_after(Handle subtree, std::size_t offset, std::size_t from,
                                         const OpId& id, const InsertOrder& order) const;
    std::uint32_t size_of(Handle handle) const { return handle == none ? 0 : nodes_[handle].size; }
    void pull(Handle handle, const InsertOrder& order);
    Handle merge(Handle left, Handle right, const InsertOrder& order);
    // Splits off the first `count` elements into the first subtree.
    std::pair<Handle, Handle> split(Handle subtree, std::size_t count, const InsertOrder& order);

    std::vector<Node> nodes_;
    FlatIndex<OpId, OpIdHasher> index_;
    Handle root_ = none;
};

}  // namespace orvella::crdt::detail
