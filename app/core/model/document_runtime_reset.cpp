#include "app/core/model/document_runtime_reset.hpp"

#include <utility>

#include "app/core/effects/document/command.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model {

runtime::Command<DocumentRuntimeReset> reset_document_runtime() {
    return effects::document::command::reset_runtime<DocumentRuntimeReset>(
        [](effects::document::ResetRuntimeResponse response) -> DocumentRuntimeReset {
            if (auto* error =
                    orvella::get_if<effects::document::DocumentRuntimeError>(&response.result)) {
                return std::move(*error);
            }
            return std::nullopt;
        });
}

}  // namespace orvella::model
