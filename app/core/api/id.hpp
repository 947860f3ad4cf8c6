// Public identifiers of the server's things: one UUID each, written as lower-case hyphenated
// text in JSON and TOML and as 16 bytes in local CBOR records.
#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "app/core/primitives/error.hpp"
#include "app/core/primitives/uuid.hpp"
#include "lib/result/result.hpp"

namespace orvella::api::id {

namespace detail {
Result<primitives::uuid::Uuid, primitives::error::Error> parse_uuid(std::string_view text);
}  // namespace detail

template <class Kind>
class PublicId {
  public:
    using Uuid = primitives::uuid::Uuid;

    // The nil UUID, so records holding identifiers can be decoded in place.
    PublicId() = default;
    explicit PublicId(const Uuid& uuid) : uuid_(uuid) {}

    static PublicId generate() { return PublicId(Uuid::generate_v4()); }

    // Any text the UUID parser accepts; a refusal reads "invalid uuid: " and its reason.
    static Result<PublicId, primitives::error::Error> from_str(std::string_view text) {
        return detail::parse_uuid(text).transform([](Uuid uuid) { return PublicId(uuid); });
    }

    const Uuid& uuid() const { return uuid_; }

    friend auto operator<=>(const PublicId&, const PublicId&) = default;

  private:
    Uuid uuid_;
};

template <class Kind>
std::string to_string(const PublicId<Kind>& id) {
    return primitives::uuid::to_string(id.uuid());
}

template <class Kind>
std::string debug_string(const PublicId<Kind>& id) {
    return std::string(Kind::name) + "(" + to_string(id) + ")";
}

#define ORVELLA_API_PUBLIC_ID(Name)                     \
    namespace kind {                                    \
    struct Name {                                       \
        static constexpr std::string_view name = #Name; \
    };                                                  \
    }                                                   \
    using Name = PublicId<kind::Name>

ORVELLA_API_PUBLIC_ID(UserPublicId);
ORVELLA_API_PUBLIC_ID(ClientPublicId);
ORVELLA_API_PUBLIC_ID(DevicePublicId);
ORVELLA_API_PUBLIC_ID(RequestId);
ORVELLA_API_PUBLIC_ID(WorkspaceAssetPublicId);
ORVELLA_API_PUBLIC_ID(WorkspaceAssetDocumentId);
ORVELLA_API_PUBLIC_ID(WorkspaceVersionOperationId);
ORVELLA_API_PUBLIC_ID(RecoveryKeyRotationOperationId);
ORVELLA_API_PUBLIC_ID(RingGenerationEventId);

#undef ORVELLA_API_PUBLIC_ID

}  // namespace orvella::api::id
