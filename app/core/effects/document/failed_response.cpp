#include "app/core/effects/document/failed_response.hpp"

#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>

namespace orvella::effects::document {

namespace {

using Requests = decltype(DocumentRequest::value);
using Responses = decltype(DocumentResponse::value);

// Where T stands among a variant's alternatives.
template <class T, class Variant>
struct KindOf;
template <class T, class... Alternatives>
struct KindOf<T, std::variant<Alternatives...>> {
    static constexpr std::size_t value = [] {
        std::size_t index = 0;
        (void)((std::is_same_v<T, Alternatives> ? true : (++index, false)) || ...);
        return index;
    }();
};

}  // namespace

DocumentResponse failed_response(const DocumentRequest& request, DocumentRuntimeError error) {
    return std::visit(
        [&error](const auto& operation) -> DocumentResponse {
            using Request = std::remove_cvref_t<decltype(operation)>;
            using Reply = std::variant_alternative_t<KindOf<Request, Requests>::value, Responses>;
            if constexpr (requires { operation.trace; }) {
                return {Reply{operation.trace, std::move(error)}};
            } else if constexpr (requires { operation.document_request_id; }) {
                return {Reply{operation.document_request_id, std::move(error)}};
            } else {
                return {Reply{std::move(error)}};
            }
        },
        request.value);
}

}  // namespace orvella::effects::document
