/*
 * Copies snapshots of the user, contacts and groups into answer rows, turning identifiers into
 * text and adding labels for the locale. The summary converters are the shared base: a full
 * contact, a contact page and a group all build their contacts through contact_summary_row. The
 * functions keep no state, and lists keep the order of the snapshot.
 */
#include "app/core/view/authenticated/active/ready/integration/people_rows.hpp"

namespace orvella::view::authenticated::active::ready::integration {

namespace {

namespace snapshots = orvella::integration::snapshots;

// Maps the status alternatives one to one; Ready is the one that carries data, its source.
avatar::AvatarStatusViewModel avatar_row(const snapshots::AvatarStatus& status) {
    using Status = snapshots::AvatarStatus;
    using Row = avatar::AvatarStatusViewModel;
    if (const auto* ready = orvella::get_if<Status::Ready>(&status.value)) {
        return {Row::Ready{{ready->source}}};
    }
    if (orvella::holds_alternative<Status::Hydrating>(status.value)) {
        return {Row::Hydrating{}};
    }
    if (orvella::holds_alternative<Status::Unavailable>(status.value)) {
        return {Row::Unavailable{}};
    }
    // Reached by whatever is not Ready, Hydrating or Unavailable, so a status added to the
    // snapshot would show as None until it gets its own branch.
    return {Row::None{}};
}

}  // namespace

user::IntegrationUserViewModel user::user_row(const snapshots::user::UserSnapshot& user) {
    return {user.first_name, user.last_name, user.context, avatar_row(user.avatar)};
}

contact::IntegrationContactSummaryViewModel contact::contact_summary_row(
    const snapshots::contact::ContactSummarySnapshot& contact, localization::Locale locale) {
    // The group's own name goes in with the group kind, so contact_group_value has both when it
    // forms the label.
    return {documents::id::to_string(contact.id), contact.name,
            contact_group::contact_group_value(contact.group, contact.group_name, locale),
            sidebar::contact_lifecycle_value(contact.lifecycle, locale)};
}

contact::IntegrationContactViewModel contact::contact_row(
    const snapshots::contact::ContactSnapshot& contact, localization::Locale locale) {
    return {contact_summary_row(contact.summary, locale), contact.first_name, contact.last_name,
            contact.context, avatar_row(contact.avatar)};
}

contact::IntegrationContactsViewModel contact::contacts_row(
    const orvella::integration::query::Page<snapshots::contact::ContactSummarySnapshot>& page,
    localization::Locale locale) {
    // The page is set at once and the contacts stay empty until the loop. Unqualified names
    // resolve inside contact here because the function's name is qualified with that namespace.
    IntegrationContactsViewModel rows{{}, page_row(page.page)};
    rows.contacts.reserve(page.items.size());
    for (const auto& contact : page.items) {
        rows.contacts.push_back(contact_summary_row(contact, locale));
    }
    return rows;
}

group::IntegrationGroupSummaryViewModel group::group_summary_row(
    const snapshots::group::GroupSummarySnapshot& group, localization::Locale locale) {
    return {contact_group::contact_group_value(group.group, group.name, locale),
            group.contact_count};
}

group::IntegrationGroupViewModel group::group_row(const snapshots::group::GroupSnapshot& group,
                                                  localization::Locale locale) {
    IntegrationGroupViewModel row{
        contact_group::contact_group_value(group.group, group.name, locale), group.context, {}};
    row.contacts.reserve(group.contacts.size());
    for (const auto& contact : group.contacts) {
        // The loop variable hides the namespace of the same name, yet the qualified call still
        // works because lookup before the double colon ignores variables.
        row.contacts.push_back(contact::contact_summary_row(contact, locale));
    }
    return row;
}

task_summaries::filter::ListPaginationViewModel page_row(
    const orvella::integration::query::ListPage& page) {
    return {page.total_matches, page.offset, page.limit};
}

}  // namespace orvella::view::authenticated::active::ready::integration
