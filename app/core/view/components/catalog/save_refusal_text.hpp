// Why a change the disk refused to save is not stored, in the words the person can act on: the
// same sentence wherever the change was made (a reopened form, a journal text, the client).
#pragma once

#include <string>

#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/localization/locale.hpp"

namespace orvella::view::components {

std::string save_refusal_text(effects::storage::StorageFailureKind reason,
                              localization::Locale locale);

}  // namespace orvella::view::components
