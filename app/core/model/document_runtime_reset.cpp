#include "app/core/model/document_runtime_reset.hpp"

#include <utility>

#include "app/core/effects/asset/command.hpp"
#include "app/core/effects/document/command.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model {

runtime::Command<DocumentRuntimeReset> reset_document_runtime() {
    return effects::document::command::reset_runtime<DocumentRuntimeReset>(
        [](effects::document::ResetRuntimeResponse response) {
            DocumentRuntimeReset reset;
            if (auto* error =
                    orvella::get_if<effects::document::DocumentRuntimeError>(&response.result)) {
                reset = std::move(*error);
            }
            // The asset worker's opened identity goes with the document: a picture after this
            // opens the identity again.
            return effects::asset::command::forget_identity<DocumentRuntimeReset>(
                [reset = std::move(reset)]() mutable { return std::move(reset); });
        });
}

}  // namespace orvella::model
