#include "app/core/model/testing/request_text.hpp"

#include <type_traits>
#include <variant>

namespace orvella::model::testing {

std::string storage_text(const effects::storage::StorageRequest& request) {
    using Request = effects::storage::StorageRequest;
    return std::visit(
        [](const auto& operation) -> std::string {
            using Operation = std::remove_cvref_t<decltype(operation)>;
            if constexpr (std::is_same_v<Operation, Request::Read>) {
                return "read " + operation.path.value;
            } else if constexpr (std::is_same_v<Operation, Request::Write>) {
                return "write " + operation.path.value;
            } else if constexpr (std::is_same_v<Operation, Request::Rename>) {
                return "rename " + operation.source.value + " " + operation.destination.value;
            } else if constexpr (std::is_same_v<Operation, Request::ListDir>) {
                return "list " + operation.path.value;
            } else if constexpr (std::is_same_v<Operation, Request::DeleteFile>) {
                return "delete " + operation.path.value;
            } else {
                return "remove " + operation.path.value;
            }
        },
        request.value);
}

std::string secret_text(const effects::secret::SecretRequest& request) {
    using Request = effects::secret::SecretRequest;
    return std::visit(
        [](const auto& operation) -> std::string {
            using Operation = std::remove_cvref_t<decltype(operation)>;
            if constexpr (std::is_same_v<Operation, Request::Fetch>) {
                return "secret fetch " + operation.key.value;
            } else if constexpr (std::is_same_v<Operation, Request::Store>) {
                return "secret store " + operation.secret.key.value;
            } else {
                return "secret delete " + operation.key.value;
            }
        },
        request.value);
}

std::string time_text(const effects::time::TimeRequest& request) {
    using Request = effects::time::TimeRequest;
    return std::visit(
        [](const auto& operation) -> std::string {
            using Operation = std::remove_cvref_t<decltype(operation)>;
            if constexpr (std::is_same_v<Operation, Request::Now>) {
                return "now";
            } else if constexpr (std::is_same_v<Operation, Request::NotifyAfter>) {
                return "timer " + std::to_string(operation.duration.nanos);
            } else if constexpr (std::is_same_v<Operation, Request::NotifyAt>) {
                return "timer at";
            } else {
                return "clear";
            }
        },
        request.value);
}

std::string sse_text(const effects::sse::SseRequest& request) {
    const auto* open = std::get_if<effects::sse::SseRequest::Open>(&request.value);
    return open ? "sse open " + open->url : "sse close";
}

std::string http_text(const effects::http::HttpEffect& effect) {
    const auto& url = effect.request.url;
    const auto authority = url.find("://");
    const auto path = url.find('/', authority == std::string::npos ? 0 : authority + 3);
    return effect.request.method + " " +
           (path == std::string::npos ? std::string() : url.substr(path + 1));
}

}  // namespace orvella::model::testing
