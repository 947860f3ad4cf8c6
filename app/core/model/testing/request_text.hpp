// For state tests: each request a probe holds as one short text ("render", "now",
// "timer 900000000000", "secret delete <key>", "write <path>", "POST v2/auth/verify", ...), so a
// test states the exact requests of a step, in order, as one list.
#pragma once

#include <string>
#include <vector>

#include "app/core/effects/device/device.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/identity/request.hpp"
#include "app/core/effects/render.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/sse/sse.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/effects/time/timezone.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::model::testing {

std::string storage_text(const effects::storage::StorageRequest& request);
std::string secret_text(const effects::secret::SecretRequest& request);
std::string time_text(const effects::time::TimeRequest& request);
// "sse open <url>" or "sse close".
std::string sse_text(const effects::sse::SseRequest& request);
// The method and the URL's path: "GET healthz".
std::string http_text(const effects::http::HttpEffect& effect);

template <class E>
std::string request_text(const runtime::testing::Probe<E>& probe, std::size_t index) {
    if (probe.template is_request<effects::RenderOperation>(index)) {
        return "render";
    }
    if (probe.template is_request<effects::time::timezone::TimezoneRequest>(index)) {
        return "timezone";
    }
    if (probe.template is_request<effects::time::TimeRequest>(index)) {
        return time_text(probe.template request<effects::time::TimeRequest>(index));
    }
    if (probe.template is_request<effects::secret::SecretRequest>(index)) {
        return secret_text(probe.template request<effects::secret::SecretRequest>(index));
    }
    if (probe.template is_request<effects::storage::StorageRequest>(index)) {
        return storage_text(probe.template request<effects::storage::StorageRequest>(index));
    }
    if (probe.template is_request<effects::http::HttpEffect>(index)) {
        return http_text(probe.template request<effects::http::HttpEffect>(index));
    }
    if (probe.template is_request<effects::document::DocumentRequest>(index)) {
        const auto& document = probe.template request<effects::document::DocumentRequest>(index);
        return std::holds_alternative<effects::document::ResetRuntimeRequest>(document.value)
                   ? "document reset"
                   : "document";
    }
    if (probe.template is_request<effects::http::HttpEffect>(index)) {
        const auto& http = probe.template request<effects::http::HttpEffect>(index).request;
        return http.method + " " + http.url;
    }
    if (probe.template is_request<effects::sse::SseRequest>(index)) {
        return sse_text(probe.template request<effects::sse::SseRequest>(index));
    }
    if (probe.template is_request<effects::identity::IdentityRequest>(index)) {
        return "identity";
    }
    if (probe.template is_request<effects::device::DeviceRequest>(index)) {
        return probe.template request<effects::device::DeviceRequest>(index) ==
                       effects::device::DeviceRequest::Identity
                   ? "device identity"
                   : "device context";
    }
    return "other";
}

// The texts of requests `from` onwards.
template <class E>
std::vector<std::string> request_texts(const runtime::testing::Probe<E>& probe,
                                       std::size_t from = 0) {
    std::vector<std::string> texts;
    for (auto index = from; index < probe.request_count(); ++index) {
        texts.push_back(request_text(probe, index));
    }
    return texts;
}

}  // namespace orvella::model::testing
