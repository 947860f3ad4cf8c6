// The patch values command requests carry, made from the document's patch values.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/workspace/operation_value.hpp"
#include "app/core/primitives/string.hpp"

namespace orvella::domain::concrete_operation_value {

using TextOperationValue = documents::OperationValue<std::string>;
using ActionKindOperationValue =
    documents::OperationValue<documents::work::action_kind::ActionKind>;
using OwnerOperationValue = documents::OperationValue<documents::work::action_kind::Owner>;
using ContactGroupOperationValue =
    documents::OperationValue<documents::people::group::ContactGroup>;

TextOperationValue from_required_text(
    const documents::OperationValue<primitives::string::NonEmptyString>& patch);
// A change to none is a change to the empty text, never an unchanged patch.
TextOperationValue from_optional_text(
    const documents::OperationValue<std::optional<primitives::string::NonEmptyString>>& patch);
TextOperationValue from_text(const documents::OperationValue<std::string>& patch);

}  // namespace orvella::domain::concrete_operation_value
