// Request and confirmation identifiers of the integration API: the text form in which a caller's
// identifier crosses the bridge and keys the answers, and the 16 bytes the service keys its
// tables by.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "app/core/primitives/uuid.hpp"

namespace orvella::integration::request {

namespace kind {
struct Request : domain_identifiers::kind::Identifier<true> {
    static constexpr std::string_view name = "RequestIdValue";
};
}  // namespace kind

// Any UUID text form, trimmed, kept as canonical lower-case hyphenated text.
using RequestIdValue = domain_identifiers::IdValue<kind::Request>;

struct RequestId {
    primitives::uuid::Uuid uuid;

    static RequestId from(const RequestIdValue& value) { return {value.uuid()}; }
    RequestIdValue value() const { return RequestIdValue::from_uuid(uuid); }

    friend auto operator<=>(const RequestId&, const RequestId&) = default;
};

// "RequestId(…)", the canonical text inside.
std::string debug_string(const RequestId& id);

}  // namespace orvella::integration::request

template <>
struct std::hash<orvella::integration::request::RequestId> {
    std::size_t operator()(const orvella::integration::request::RequestId& id) const noexcept {
        return std::hash<orvella::primitives::uuid::Uuid>{}(id.uuid);
    }
};

namespace orvella::integration::snapshots::confirmation {

namespace kind {
struct Confirmation : domain_identifiers::kind::Identifier<true> {
    static constexpr std::string_view name = "ConfirmationIdValue";
};
}  // namespace kind

// Decoded exactly as a request identifier; the service makes each from a random UUID.
using ConfirmationIdValue = domain_identifiers::IdValue<kind::Confirmation>;

}  // namespace orvella::integration::snapshots::confirmation
