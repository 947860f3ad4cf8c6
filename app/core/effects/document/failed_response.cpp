/*
 * Turns a request that could not be served into a failed answer, choosing the reply kind and label
 * from the type of the request held.
 */
#include "app/core/effects/document/failed_response.hpp"

#include <type_traits>
#include <utility>

#include "app/core/effects/document/request_kind.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::document {

DocumentResponse failed_response(const DocumentRequest& request, DocumentRuntimeError error) {
    return orvella::visit(
        [&error](const auto& operation) -> DocumentResponse {
            using Request = std::remove_cvref_t<decltype(operation)>;
            // Moving out of the captured error is sound because visit calls the lambda once, for
            // the single case held.
            return {failed_reply<kind_of<Request>>(label_of(operation), std::move(error))};
        },
        request.value);
}

}  // namespace orvella::effects::document
