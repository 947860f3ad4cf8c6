/*
 * Builds the review step, where the user's context, the context and contacts of each active group,
 * and the check-in date are shown before finishing. The screen state decides which groups appear
 * and whether finishing is allowed, while the contacts come from one grouped read of the
 * workspace. A refusal by the rules takes one of two paths: if it names a group it goes to that
 * group's input, otherwise it becomes the failure of the whole screen.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"

#include <algorithm>
#include <utility>

#include "app/core/domain/profile/summary.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/not_saved.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/onboarding_contacts.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/form/text_refusal.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "app/core/workspace_activity/onboard/review_screen.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::review {

namespace {

using components::catalog_text;
using components::command::Command;
using components::command::CommandAction;
using documents::people::group::ContactGroup;
using ::orvella::workspace_activity::onboard::OnboardingEvent;
using ::orvella::workspace_activity::onboard::review::ReviewScreen;
using ::orvella::workspace_activity::onboard::review::ReviewScreenEvent;

// Gives the events of this step their common route: the Review case of the onboarding event, then
// the root event.
model::Event review_event(ReviewScreenEvent event) {
    return onboarding_root_event(OnboardingEvent{OnboardingEvent::Review{std::move(event)}});
}

// Passed as a function to the date picker's view model, which can then turn its own picker events
// into root events without knowing about this step.
model::Event review_date_picker_event(forms::forms::date::date_picker::DatePickerEvent event) {
    return review_event(ReviewScreenEvent{ReviewScreenEvent::EditCheckIn{std::move(event)}});
}

// Uses the stored pointer unchecked, relying on stored_grouped_contacts to have left out
// unresolved ids. Without an impact from the reader, the counts are the view model's defaults.
ReviewContactViewModel review_contact_view_model(const StoredContact& contact,
                                                 const domain::workspace::WorkspaceReader& reader) {
    const auto& [id, stored] = contact;
    return {documents::id::to_string(id),
            domain::profile::individual_display_name(stored->first_name, stored->last_name),
            std::string(stored->context),
            contact_delete_impact(reader, id).value_or(active::ContactDeleteImpactViewModel{})};
}

// Finds the group by the first member of each pair. A group that is missing from the list and a
// group without contacts both give an empty result, so a caller cannot tell them apart.
std::vector<ReviewContactViewModel> review_contacts(
    ContactGroup group, const GroupedContacts& grouped,
    const domain::workspace::WorkspaceReader& reader) {
    std::vector<ReviewContactViewModel> contacts;
    const auto entry = std::ranges::find(grouped, group, &GroupedContacts::value_type::first);
    if (entry == grouped.end()) {
        return contacts;
    }
    contacts.reserve(entry->second.size());
    for (const auto& contact : entry->second) {
        contacts.push_back(review_contact_view_model(contact, reader));
    }
    return contacts;
}

std::optional<ReviewContactGroupViewModel> review_contact_group(
    ContactGroup group, const ReviewScreen& screen, const GroupedContacts& grouped,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale) {
    // The context is asked of the screen and not read from the document here. Without one the
    // group is left out, even if it has contacts.
    auto context = screen.group_context(group, reader);
    if (!context) {
        return std::nullopt;
    }
    auto title = contact_group::contact_group_view_model(
                     group, domain::workspace::group_name(reader.document(), group), locale)
                     .name;
    // The title is copied into the label here and moved into the result only at the end, so the
    // label has to be built first.
    auto label = components::catalog_text_with("onboarding.review.group_context_label", locale,
                                               {{"group", title}});
    auto input = components::form::refusing_prose_input(
        std::move(label), catalog_text("onboarding.review.group_context_placeholder", locale),
        std::move(*context), locale);
    // An error the input already has wins over the refusal. The group in the refusal is optional,
    // and an empty one equals no group, so a refusal without a group never shows up here;
    // finish_failure reports it instead.
    if (!input.error && screen.refusal && screen.refusal->group == group) {
        input.error = not_saved(screen.refusal->error, locale);
    }
    return ReviewContactGroupViewModel{group, std::move(title), std::move(input),
                                       catalog_text("onboarding.review.contacts_label", locale),
                                       review_contacts(group, grouped, reader)};
}

// Why the finish did not happen: the disk refused, or the rules did.
std::optional<std::string> finish_failure(
    const ::orvella::workspace_activity::onboard::review::ReviewScreen& screen,
    localization::Locale locale) {
    // A refusal by the disk is reported ahead of one by the rules when both are set.
    if (screen.unsaved_finish) {
        return not_saved(*screen.unsaved_finish, locale);
    }
    // Only a refusal that names no group counts as a failure of the whole screen. One that names a
    // group is left to review_contact_group, so the same message does not appear twice.
    if (screen.refusal && !screen.refusal->group) {
        return not_saved(screen.refusal->error, locale);
    }
    return std::nullopt;
}

}  // namespace

// Adds the texts and commands and passes the rest through unchanged. Editing the user and going
// back share the Back action and differ only in their event. Whether finishing is allowed and
// whether completion is pending arrive as separate flags, and neither is derived from the other
// here.
ReviewScreenViewModel ReviewScreenViewModel::make(localization::Locale locale,
                                                  std::string user_context,
                                                  std::vector<ReviewContactGroupViewModel> groups,
                                                  components::date::DatePickerViewModel check_in,
                                                  bool can_finish, bool completion_pending,
                                                  std::optional<std::string> failure) {
    return {catalog_text("onboarding.review.heading", locale),
            catalog_text("onboarding.review.subtext", locale),
            catalog_text("onboarding.review.user_context_label", locale),
            std::move(user_context),
            Command{catalog_text("onboarding.review.edit_user", locale), std::nullopt,
                    CommandAction::Back,
                    review_event(ReviewScreenEvent{ReviewScreenEvent::EditUser{}}), true},
            std::move(groups),
            catalog_text("onboarding.review.check_in_heading", locale),
            catalog_text("onboarding.review.check_in_subtext", locale),
            std::move(check_in),
            Command{catalog_text("onboarding.back", locale), std::nullopt, CommandAction::Back,
                    review_event(ReviewScreenEvent{ReviewScreenEvent::Back{}}), true},
            Command{catalog_text("onboarding.review.lets_go", locale), std::nullopt,
                    CommandAction::Proceed,
                    review_event(ReviewScreenEvent{ReviewScreenEvent::Finish{}}), can_finish},
            std::move(failure),
            completion_pending};
}

ReviewScreenViewModel review_screen_view_model_from_reader(
    const ReviewScreen& screen, const domain::workspace::WorkspaceReader& reader,
    temporal::date::Date today, localization::Locale locale) {
    // Read once and shared by all groups below, so the reader is not asked for the full grouping
    // again for each of them.
    const auto grouped = stored_grouped_contacts(reader);
    std::vector<ReviewContactGroupViewModel> groups;
    // The screen's active groups set both the selection and the order. Unlike on the people step,
    // a group with no contacts stays in the list as long as it has a context.
    for (const auto group : screen.active_groups(reader)) {
        if (auto view = review_contact_group(group, screen, grouped, reader, locale)) {
            groups.push_back(std::move(*view));
        }
    }
    // The same date, today, goes to the picker and to the finish check, so both judge the chosen
    // check-in date against the same day.
    return ReviewScreenViewModel::make(
        locale, reader.document().user_context, std::move(groups),
        components::date::DatePickerViewModel::from_picker_for_locale(
            screen.check_in_date, today, locale, review_date_picker_event),
        screen.can_finish(reader, today), screen.completion_pending,
        finish_failure(screen, locale));
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::review
