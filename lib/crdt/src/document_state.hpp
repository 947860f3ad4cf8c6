// Everything a document holds: its materialized tree, its history, its actor and the open
// transaction whose operations become the next local change.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lib/crdt/error.hpp"
#include "lib/crdt/ids.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/change_log.hpp"
#include "lib/crdt/src/object_store.hpp"
#include "lib/crdt/src/saved_history.hpp"
#include "lib/crdt/value.hpp"
#include "lib/result/result.hpp"

namespace orvella::crdt {

namespace detail {

// A local operation before it is numbered and applied.
struct LocalOp {
    OpAction action = OpAction::put;
    std::uint32_t object = 0;
    std::string_view key;         // map actions
    std::span<const OpId> preds;  // map actions
    OpId element;                 // sequence actions
    Scalar value;                 // put and insert
};

}  // namespace detail

class DocumentState {
  public:
    // An empty document under a fresh actor.
    DocumentState();
    // A copy of a document with no open transaction, under a fresh actor.
    std::unique_ptr<DocumentState> fork() const;

    const ActorId& actor() const noexcept { return store.actor(self_); }

    Result<const detail::Object*, Error> object(ObjectId id) const;
    Result<const detail::Object*, Error> map(ObjectId id) const;
    Result<const detail::Object*, Error> sequence(ObjectId id) const;

    // Numbers the operation, records it in the open transaction and applies it; returns the id.
    detail::OpId write(const detail::LocalOp& op);
    std::optional<ChangeHash> commit();

    detail::ObjectStore store;
    detail::ChangeLog log;
    detail::SavedHistory saved;

  private:
    struct Transaction {
        std::shared_ptr<detail::Change> change;
        std::vector<std::uint32_t> actors;  // the document actor of each change actor
        detail::FlatIndex<std::string_view, detail::TextHasher> strings;
    };

    detail::Change& open();
    detail::ChangeRef change_ref(const detail::OpId& id);
    // `hash` is the text's `TextHasher` hash.
    std::uint32_t change_string(std::string_view text, std::size_t hash);
    detail::ChangeScalar change_scalar(const Scalar& value);

    std::uint32_t self_ = 0;
    Transaction transaction_;
};

}  // namespace orvella::crdt
