// The entities the intents facility answers with, built from the core's integration answer rows:
// a map of each property's value by its name (the properties of entity_catalog.hpp), with the
// identifier under "id". Days are carried as "yyyy-MM-dd"; a row whose day is not a full date
// gives no entity, since the answer is not of the kind expected.
#pragma once

#include <QVariantMap>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvella::view::authenticated::active::ready::integration {
namespace user {
struct IntegrationUserViewModel;
}
namespace contact {
struct IntegrationContactViewModel;
}
namespace group {
struct IntegrationGroupViewModel;
}
namespace occurrence {
struct IntegrationOccurrenceViewModel;
}
namespace action {
struct IntegrationActionViewModel;
}
namespace task {
struct IntegrationTaskViewModel;
}
namespace entry {
struct IntegrationEntryViewModel;
}
}  // namespace orvella::view::authenticated::active::ready::integration

namespace orvella::documents::people::group {
enum class ContactGroup : std::uint32_t;
}

namespace orvella::kit::intents {

namespace rows = view::authenticated::active::ready::integration;

// A group's key: "align", "partner", "guide" or "network".
std::string_view group_key(documents::people::group::ContactGroup group);
// The group of a key, compared exactly; none for any other text.
std::optional<documents::people::group::ContactGroup> group_of_key(std::string_view key);
// The onboarding intent's parameter of the group's context: "alignContext", "partnerContext", …
std::string context_parameter(documents::people::group::ContactGroup group);

// The text is a calendar day written "yyyy-MM-dd".
bool is_full_date(std::string_view text);

QVariantMap user_entity(const rows::user::IntegrationUserViewModel& user);
QVariantMap contact_entity(const rows::contact::IntegrationContactViewModel& contact);
QVariantMap group_entity(const rows::group::IntegrationGroupViewModel& group);
std::optional<QVariantMap> action_entity(const rows::action::IntegrationActionViewModel& action);
std::optional<QVariantMap> task_entity(const rows::task::IntegrationTaskViewModel& task);
std::optional<QVariantMap> occurrence_entity(
    const rows::occurrence::IntegrationOccurrenceViewModel& occurrence);
std::optional<QVariantMap> entry_entity(const rows::entry::IntegrationEntryViewModel& entry);

}  // namespace orvella::kit::intents
