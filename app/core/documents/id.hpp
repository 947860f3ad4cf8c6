// Record identifiers of the workspace document: one random version-4 UUID each, written as
// lower-case hyphenated text and ordered by their bytes (which is also the order of the texts).
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/primitives/error.hpp"
#include "app/core/primitives/uuid.hpp"
#include "lib/result/result.hpp"

namespace orvella::documents::id {

namespace detail {

// Any standard UUID text form, without trimming; a refusal carries the refused text.
Result<primitives::uuid::Uuid, primitives::error::Error> parse(std::string_view text);

}  // namespace detail

// One identifier type per Tag, so an identifier of one kind is never taken for another. A Tag
// names the type and the identifier value that carries the same UUID across the bridge.
template <class Tag>
class RecordId {
  public:
    using Uuid = primitives::uuid::Uuid;
    using id_value = typename Tag::Value;

    constexpr explicit RecordId(const Uuid& uuid) : uuid_(uuid) {}

    static RecordId generate() { return RecordId(Uuid::generate_v4()); }

    static Result<RecordId, primitives::error::Error> from_str(std::string_view text) {
        return detail::parse(text).transform([](const Uuid& uuid) { return RecordId(uuid); });
    }

    // Cannot fail: an identifier value always holds a UUID.
    static RecordId from(const id_value& value) { return RecordId(value.uuid()); }

    constexpr const Uuid& uuid() const { return uuid_; }

    friend constexpr auto operator<=>(const RecordId&, const RecordId&) = default;

  private:
    Uuid uuid_;
};

// Display: the lower-case hyphenated text.
template <class Tag>
std::string to_string(const RecordId<Tag>& id) {
    return primitives::uuid::to_string(id.uuid());
}

// Debug: the type name and the text in parentheses, for example ContactId(…).
template <class Tag>
std::string debug_string(const RecordId<Tag>& id) {
    return std::string(Tag::name) + "(" + to_string(id) + ")";
}

namespace tag {

struct Contact {
    using Value = domain_identifiers::ContactIdValue;
    static constexpr std::string_view name = "ContactId";
};
struct Action {
    using Value = domain_identifiers::ActionIdValue;
    static constexpr std::string_view name = "ActionId";
};
struct Occurrence {
    using Value = domain_identifiers::OccurrenceIdValue;
    static constexpr std::string_view name = "OccurrenceId";
};
struct Task {
    using Value = domain_identifiers::TaskIdValue;
    static constexpr std::string_view name = "TaskId";
};
struct Entry {
    using Value = domain_identifiers::EntryIdValue;
    static constexpr std::string_view name = "EntryId";
};

}  // namespace tag

using ContactId = RecordId<tag::Contact>;
using ActionId = RecordId<tag::Action>;
using OccurrenceId = RecordId<tag::Occurrence>;
using TaskId = RecordId<tag::Task>;
using EntryId = RecordId<tag::Entry>;

}  // namespace orvella::documents::id

template <class Tag>
struct std::hash<orvella::documents::id::RecordId<Tag>> {
    std::size_t operator()(const orvella::documents::id::RecordId<Tag>& id) const noexcept {
        return std::hash<orvella::primitives::uuid::Uuid>{}(id.uuid());
    }
};
