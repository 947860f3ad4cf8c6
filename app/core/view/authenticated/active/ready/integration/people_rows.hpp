// The answer rows about the user, contacts and groups: the snapshots' identifiers as text, their
// groups and lifecycles with labels in the user's language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/integration/query/query_answer.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/contact_lifecycle.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/filter/list_pagination.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::integration {

namespace user {
// What is known of the user, without an identifier. The avatar is a status and not a plain image,
// so a picture still loading or unavailable can be told apart from none.
struct IntegrationUserViewModel {
    std::string first_name;
    std::string last_name;
    std::string context;
    avatar::AvatarStatusViewModel avatar;
    friend bool operator==(const IntegrationUserViewModel&,
                           const IntegrationUserViewModel&) = default;
};

// Takes no locale because nothing in the row is labelled: names and context are copied and the
// avatar status is mapped.
IntegrationUserViewModel user_row(const orvella::integration::snapshots::user::UserSnapshot& user);
}  // namespace user

namespace contact {
// The short form of a contact, used in contact pages, inside groups and as the head of the full
// contact row. A field added here therefore appears in all three.
struct IntegrationContactSummaryViewModel {
    // Text form of the snapshot's typed identifier.
    std::string id;
    std::string name;
    contact_group::ContactGroupValue group;
    sidebar::ContactLifecycleValue lifecycle;
    friend bool operator==(const IntegrationContactSummaryViewModel&,
                           const IntegrationContactSummaryViewModel&) = default;
};

struct IntegrationContactViewModel {
    // Holds the summary whole instead of repeating its fields, so the full row and a list row for
    // the same snapshot data and locale agree.
    IntegrationContactSummaryViewModel contact;
    std::string first_name;
    std::string last_name;
    std::string context;
    avatar::AvatarStatusViewModel avatar;
    friend bool operator==(const IntegrationContactViewModel&,
                           const IntegrationContactViewModel&) = default;
};

struct IntegrationContactsViewModel {
    // The contacts of this page, not of the whole result; with 45 matches, an offset of 20 and a
    // limit of 20, page still reports 45 matches.
    std::vector<IntegrationContactSummaryViewModel> contacts;
    task_summaries::filter::ListPaginationViewModel page;
    friend bool operator==(const IntegrationContactsViewModel&,
                           const IntegrationContactsViewModel&) = default;
};

IntegrationContactSummaryViewModel contact_summary_row(
    const orvella::integration::snapshots::contact::ContactSummarySnapshot& contact,
    localization::Locale locale);
IntegrationContactViewModel contact_row(
    const orvella::integration::snapshots::contact::ContactSnapshot& contact,
    localization::Locale locale);
// Expects a page that was already cut by the query: it converts every item given and neither
// filters, sorts nor counts.
IntegrationContactsViewModel contacts_row(
    const orvella::integration::query::Page<
        orvella::integration::snapshots::contact::ContactSummarySnapshot>& page,
    localization::Locale locale);
}  // namespace contact

namespace group {
// A group without its contacts, as the overview lists it.
struct IntegrationGroupSummaryViewModel {
    contact_group::ContactGroupValue group;
    // Copied from the snapshot, since this row has no contact list to count.
    std::uint64_t contact_count = 0;
    friend bool operator==(const IntegrationGroupSummaryViewModel&,
                           const IntegrationGroupSummaryViewModel&) = default;
};

struct IntegrationGroupViewModel {
    contact_group::ContactGroupValue group;
    std::string context;
    // All contacts the group snapshot holds, in summary form and with no page data. Declared by
    // value type, which is why the contact namespace has to come before this one.
    std::vector<contact::IntegrationContactSummaryViewModel> contacts;
    friend bool operator==(const IntegrationGroupViewModel&,
                           const IntegrationGroupViewModel&) = default;
};

IntegrationGroupSummaryViewModel group_summary_row(
    const orvella::integration::snapshots::group::GroupSummarySnapshot& group,
    localization::Locale locale);
// Labels the group in the same way as group_summary_row, from its kind and name, then adds context
// and contacts.
IntegrationGroupViewModel group_row(
    const orvella::integration::snapshots::group::GroupSnapshot& group,
    localization::Locale locale);
}  // namespace group

// The page of a list answer, copied.
task_summaries::filter::ListPaginationViewModel page_row(
    const orvella::integration::query::ListPage& page);

}  // namespace orvella::view::authenticated::active::ready::integration

// These declarations stand outside the namespace and spell each type in full.
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::user::IntegrationUserViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::integration::contact::
                         IntegrationContactSummaryViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::contact::IntegrationContactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::integration::contact::
                         IntegrationContactsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::integration::group::
                         IntegrationGroupSummaryViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::group::IntegrationGroupViewModel);
