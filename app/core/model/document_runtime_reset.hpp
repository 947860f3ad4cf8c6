// The document runtime reset as the start-up states keep its answer: absent error means done.
// Built in one source file, so its callers do not compile the document requests' types.
#pragma once

#include <optional>

#include "app/core/effects/document/runtime_error.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::model {

using DocumentRuntimeReset = std::optional<effects::document::DocumentRuntimeError>;

// Resets the document runtime, then has the asset worker forget the identity it opened for the
// session: what a lock, a sign-out or a rejected client leaves no secret of. The command's one
// event is the document reset's error, absent when it was done. Callers lift it into their own
// event with `Command::map`.
runtime::Command<DocumentRuntimeReset> reset_document_runtime();

}  // namespace orvella::model
