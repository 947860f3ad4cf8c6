// The frame every domain operation shares. An operation names its Output, fulfils itself on
// the writer's document or refuses, and may say which projections it makes stale (otherwise
// all of them are). Its `apply` hands it to WorkspaceWriter::apply_typed unchanged.
#pragma once

#include <concepts>
#include <memory>
#include <utility>
#include <variant>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/error/error.hpp"
#include "app/core/domain/operations/impact.hpp"
#include "app/core/domain/workspace/repair_impact.hpp"
#include "lib/result/result.hpp"

namespace orvella::domain::workspace {
class WorkspaceWriter;
}  // namespace orvella::domain::workspace

namespace orvella::domain::operations {

// The outcome of operations that give back nothing.
using Nothing = std::monostate;

template <class Output>
struct AppliedOperation {
    Output output;
    // The repair's own impact.
    workspace::WorkspaceRepairImpact repair;
    // The operation's impact merged with the repair's: what the projection cache drops.
    TransactionImpact impact;
    // Every record the operation and the repair changed, as it was before.
    std::shared_ptr<const documents::workspace::WorkspaceEditLog> changes;
};

template <class Op>
concept Fulfill = requires(Op op, workspace::WorkspaceWriter& writer) {
    typename Op::Output;
    { std::move(op).fulfill(writer) } -> std::same_as<Result<typename Op::Output, error::Error>>;
};

template <class Op>
concept WorkspaceOperation = Fulfill<Op> &&
    requires(Op op, workspace::WorkspaceWriter& writer, temporal::date::Date today) {
    {
        std::move(op).apply(writer, today)
        } -> std::same_as<Result<AppliedOperation<typename Op::Output>, error::Error>>;
};

// The operation's own impact, measured on the document before the change.
template <Fulfill Op>
TransactionImpact transaction_impact_of(const Op& operation,
                                        const documents::workspace::WorkspaceDocument& before) {
    if constexpr (requires { operation.transaction_impact(before); }) {
        return operation.transaction_impact(before);
    } else {
        return TransactionImpact::everything();
    }
}

// True for an operation that says it changes only the workspace's own details (names,
// contexts, avatars, groups) and no work record or lifecycle, or only adds content to a journal
// entry. On a document that already keeps
// every invariant, such an operation can break none but the stage and group-name rule.
template <Fulfill Op>
bool leaves_work_alone(const Op& operation) {
    if constexpr (requires { operation.leaves_work_alone(); }) {
        return operation.leaves_work_alone();
    } else {
        return false;
    }
}

}  // namespace orvella::domain::operations
