/*
 * Turns the core's view rows into maps of named properties, one builder for each entity type, and
 * converts contact groups to their keys and back. Builders of dated entities go through `put_day`
 * and return none when a day they need or carry is malformed, so no half-filled map leaves them.
 * Optional values that are absent leave their name out of the map instead of storing an empty
 * text. Identifiers link the entities: `subjectId`, `groupId`, `actionId` and `occurrenceId` carry
 * the form that the `id` of the entity they point to has.
 */
#include "app/desktop/OrvellaKit/Intents/entity_rows.hpp"

#include <QDate>

#include "app/core/documents/people/group.hpp"
#include "app/core/view/authenticated/active/ready/integration/people_rows.hpp"
#include "app/core/view/authenticated/active/ready/integration/work_rows.hpp"

namespace orvella::kit::intents {
namespace {

using documents::people::group::ContactGroup;

// Reads the bytes as UTF-8 with an explicit length, since a view need not end in a null character.
QString entity_text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whom the work is for: its name, and its contact's identifier or "user".
void put_subject(QVariantMap& entity,
                 const rows::occurrence::IntegrationWorkTargetViewModel& target) {
    entity.insert(QStringLiteral("subject"), entity_text(target.name));
    // Without a contact identifier this falls back to "user", the same fixed text `user_entity`
    // puts under `id`; the two have to stay equal for the link to hold.
    entity.insert(QStringLiteral("subjectId"), entity_text(target.contact_id.value_or("user")));
}

// Puts the day under `name`; false when the text is not a full date.
bool put_day(QVariantMap& entity, const char* name, const std::string& day) {
    // On failure the map is left as it was, so the caller has to give up the entity or it would
    // lack this day.
    if (!is_full_date(day)) {
        return false;
    }
    entity.insert(QLatin1String(name), entity_text(day));
    return true;
}

// An absent day counts as success and adds nothing; only a day that is present but malformed gives
// false.
bool put_optional_day(QVariantMap& entity, const char* name,
                      const std::optional<std::string>& day) {
    return !day || put_day(entity, name, *day);
}

void put_optional_text(QVariantMap& entity, const char* name,
                       const std::optional<std::string>& text) {
    if (text) {
        entity.insert(QLatin1String(name), entity_text(*text));
    }
}

}  // namespace

// This key is the `id` of a group entity and the `groupId` of a contact, so changing the texts
// changes both.
std::string_view group_key(ContactGroup group) {
    return documents::people::group::to_string(group);
}

// The inverse of `group_key`, reading the same set of texts; none for a key outside it.
std::optional<ContactGroup> group_of_key(std::string_view key) {
    return documents::value_of(documents::people::group::kContactGroupTexts, key);
}

// Appends "Context" to the group's key, so each distinct key gives a distinct name.
std::string context_parameter(ContactGroup group) {
    return std::string(group_key(group)) + "Context";
}

// Both tests count: "2024-2-3" has 8 characters and fails the length, while "2024-02-30" has 10
// but is no calendar day, so the parsed date is invalid.
bool is_full_date(std::string_view text) {
    return text.size() == 10 &&
           QDate::fromString(entity_text(text), QStringLiteral("yyyy-MM-dd")).isValid();
}

QVariantMap user_entity(const rows::user::IntegrationUserViewModel& user) {
    return {
        {QStringLiteral("id"), QStringLiteral("user")},
        {QStringLiteral("firstName"), entity_text(user.first_name)},
        {QStringLiteral("lastName"), entity_text(user.last_name)},
        {QStringLiteral("context"), entity_text(user.context)},
    };
}

// Draws on two levels of the row: the identifier, full name, group and lifecycle come from the
// nested summary, the separate names and the context from the row itself.
QVariantMap contact_entity(const rows::contact::IntegrationContactViewModel& contact) {
    const auto& summary = contact.contact;
    return {
        {QStringLiteral("id"), entity_text(summary.id)},
        {QStringLiteral("name"), entity_text(summary.name)},
        {QStringLiteral("firstName"), entity_text(contact.first_name)},
        {QStringLiteral("lastName"), entity_text(contact.last_name)},
        {QStringLiteral("context"), entity_text(contact.context)},
        {QStringLiteral("groupId"), entity_text(group_key(summary.group.value))},
        {QStringLiteral("group"), entity_text(summary.group.label)},
        {QStringLiteral("active"),
         summary.lifecycle.value == documents::people::contact::ContactLifecycle::Active},
    };
}

QVariantMap group_entity(const rows::group::IntegrationGroupViewModel& group) {
    return {
        {QStringLiteral("id"), entity_text(group_key(group.group.value))},
        {QStringLiteral("name"), entity_text(group.group.label)},
        {QStringLiteral("context"), entity_text(group.context)},
    };
}

std::optional<QVariantMap> action_entity(const rows::action::IntegrationActionViewModel& action) {
    QVariantMap entity{
        {QStringLiteral("id"), entity_text(action.id)},
        {QStringLiteral("title"), entity_text(action.name)},
        {QStringLiteral("kind"), entity_text(action.kind.label)},
        {QStringLiteral("owner"), entity_text(action.owner.label)},
    };
    put_subject(entity, action.target);
    // An action that does not recur has none of `recurrence`, `startsOn` and `endsOn`. One that
    // does must have a valid start, while its end may be absent.
    if (action.recurrence) {
        entity.insert(QStringLiteral("recurrence"), entity_text(action.recurrence->repeats));
        if (!put_day(entity, "startsOn", action.recurrence->starting) ||
            !put_optional_day(entity, "endsOn", action.recurrence->ending)) {
            return std::nullopt;
        }
    }
    // Required whether or not the action recurs.
    if (!put_day(entity, "dueDate", action.due_on)) {
        return std::nullopt;
    }
    return entity;
}

std::optional<QVariantMap> task_entity(const rows::task::IntegrationTaskViewModel& task) {
    using Work = rows::task::IntegrationTaskWorkViewModel;
    // Null for work of any other kind, which is then reported as "schedule"; a further kind of
    // work would need its own case here.
    const auto* journal = get_if<Work::Journal>(&task.work.value);
    QVariantMap entity{
        {QStringLiteral("id"), entity_text(task.id)},
        {QStringLiteral("title"), entity_text(task.title)},
        {QStringLiteral("kind"),
         journal != nullptr ? QStringLiteral("journal") : QStringLiteral("schedule")},
    };
    put_subject(entity, task.target);
    // Only journal work carries an occurrence, so a "schedule" task has no `occurrenceId`.
    if (journal != nullptr) {
        entity.insert(QStringLiteral("occurrenceId"), entity_text(journal->occurrence.id));
    }
    // A task not yet completed passes without `completedDate`; a due date such as "2024-5-1" drops
    // the whole entity.
    if (!put_day(entity, "dueDate", task.due_on) ||
        !put_optional_day(entity, "completedDate", task.completed_on)) {
        return std::nullopt;
    }
    return entity;
}

std::optional<QVariantMap> occurrence_entity(
    const rows::occurrence::IntegrationOccurrenceViewModel& occurrence) {
    QVariantMap entity{
        {QStringLiteral("id"), entity_text(occurrence.id)},
        {QStringLiteral("title"), entity_text(occurrence.name)},
        {QStringLiteral("actionId"), entity_text(occurrence.action_id)},
        {QStringLiteral("status"), entity_text(occurrence.state.label)},
    };
    put_subject(entity, occurrence.target);
    if (!put_day(entity, "scheduledDate", occurrence.occurs_on)) {
        return std::nullopt;
    }
    return entity;
}

// An entry takes its title, subject and scheduled day from its occurrence; the status, texts,
// sentiment and completion day are its own.
std::optional<QVariantMap> entry_entity(const rows::entry::IntegrationEntryViewModel& entry) {
    QVariantMap entity{
        {QStringLiteral("id"), entity_text(entry.id)},
        {QStringLiteral("title"), entity_text(entry.occurrence.name)},
        {QStringLiteral("occurrenceId"), entity_text(entry.occurrence.id)},
        {QStringLiteral("status"), entity_text(entry.status.label)},
    };
    put_subject(entity, entry.occurrence.target);
    put_optional_text(entity, "observations", entry.observations);
    if (entry.sentiment) {
        entity.insert(QStringLiteral("sentiment"), entity_text(entry.sentiment->label));
    }
    put_optional_text(entity, "comments", entry.comments);
    if (!put_day(entity, "scheduledDate", entry.occurrence.occurs_on) ||
        !put_optional_day(entity, "completedDate", entry.completed_on)) {
        return std::nullopt;
    }
    return entity;
}

}  // namespace orvella::kit::intents
