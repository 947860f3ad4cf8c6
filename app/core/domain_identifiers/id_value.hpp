// Identifier values: the canonical UUID text by which a workspace record, or a client or device
// of the server account, travels in events, view models, commands and integration answers.
#pragma once

#include <compare>
#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/primitives/uuid.hpp"
#include "lib/result/result.hpp"

namespace orvella::domain_identifiers {

namespace detail {

// Trims Unicode white space, parses any standard UUID text form and writes it canonically.
Result<std::string, primitives::uuid::ParseError> canonical_text(std::string_view text);
// Reads back a text that canonical_text or from_uuid produced.
primitives::uuid::Uuid parse_held_text(const std::string& text);
std::string debug_text(std::string_view type_name, const std::string& text);

}  // namespace detail

// One identifier value type per Kind. A Kind names the type and says whether it stands for a
// workspace record (such values convert back to their UUID and have a debug form).
template <class Kind>
class IdValue {
  public:
    using Uuid = primitives::uuid::Uuid;

    // The nil UUID, so that records holding identifier values can be default-constructed (by
    // decoders, for instance) without breaking the canonical-text invariant.
    IdValue() : text_(primitives::uuid::to_string(Uuid{})) {}

    static IdValue from_uuid(const Uuid& uuid) {
        return IdValue(primitives::uuid::to_string(uuid));
    }

    static Result<IdValue, primitives::uuid::ParseError> from_str(std::string_view text) {
        return detail::canonical_text(text).transform(
            [](std::string canonical) { return IdValue(std::move(canonical)); });
    }

    // From the identifier this value carries (for example a documents::id::ContactId), which
    // names this value type as its `id_value` and exposes its UUID.
    template <class Source>
    requires std::same_as<typename Source::id_value, IdValue>
    static IdValue from(const Source& source) { return from_uuid(source.uuid()); }

    Uuid uuid() const requires Kind::workspace_record { return detail::parse_held_text(text_); }
    Uuid into_uuid() && requires Kind::workspace_record { return detail::parse_held_text(text_); }

    const std::string& as_str() const { return text_; }

    friend auto operator<=>(const IdValue&, const IdValue&) = default;
    friend bool operator==(const IdValue&, const IdValue&) = default;

  private:
    explicit IdValue(std::string canonical) : text_(std::move(canonical)) {}

    std::string text_;
};

// Display: the canonical text.
template <class Kind>
std::string to_string(const IdValue<Kind>& value) {
    return value.as_str();
}

// Debug: the type name and the quoted text, for example ContactIdValue("…").
template <class Kind>
requires Kind::workspace_record std::string debug_string(const IdValue<Kind>& value) {
    return detail::debug_text(Kind::name, value.as_str());
}

namespace kind {

template <bool WorkspaceRecord>
struct Identifier {
    static constexpr bool workspace_record = WorkspaceRecord;
};

struct Contact : Identifier<true> {
    static constexpr std::string_view name = "ContactIdValue";
};
struct Action : Identifier<true> {
    static constexpr std::string_view name = "ActionIdValue";
};
struct Occurrence : Identifier<true> {
    static constexpr std::string_view name = "OccurrenceIdValue";
};
struct Entry : Identifier<true> {
    static constexpr std::string_view name = "EntryIdValue";
};
struct Task : Identifier<true> {
    static constexpr std::string_view name = "TaskIdValue";
};
struct Client : Identifier<false> {
    static constexpr std::string_view name = "ClientIdValue";
};
struct Device : Identifier<false> {
    static constexpr std::string_view name = "DeviceIdValue";
};

}  // namespace kind

using ContactIdValue = IdValue<kind::Contact>;
using ActionIdValue = IdValue<kind::Action>;
using OccurrenceIdValue = IdValue<kind::Occurrence>;
using EntryIdValue = IdValue<kind::Entry>;
using TaskIdValue = IdValue<kind::Task>;
using ClientIdValue = IdValue<kind::Client>;
using DeviceIdValue = IdValue<kind::Device>;

}  // namespace orvella::domain_identifiers
