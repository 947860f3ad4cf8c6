/*
 * Runs the review step: `update` takes the screen and one event and returns either the screen to
 * go on showing or a transition with the commits to apply. Edits are kept in `edited_contexts` and
 * laid over the texts the reader holds. Which groups count is worked out from the reader at each
 * use, so an edit whose group has no contacts stays in the map but is passed over. A finish sets
 * `completion_pending`, and from then on `update` changes nothing on that screen.
 */
#include "app/core/workspace_activity/onboard/review_screen.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/core/workspace_activity/date_defaults.hpp"
#include "app/core/workspace_activity/workspace_defaults.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::onboard::review {

namespace {

constexpr const char* kReviewTarget = "workspace_activity::onboard::review";

using Continuing = ReviewOutcome::Continuing;
using Completing = ReviewOutcome::Completing;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using forms::forms::text::field::Field;
using forms::forms::text::field::FieldKind;

// Asks the reader anew on each call, so the answer follows the contacts as they stand and not as
// they were when the group was edited.
bool is_review_group(ContactGroup group, const domain::workspace::WorkspaceReader& reader) {
    const auto groups = review_groups(reader);
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// A context the free-text rule refuses cannot be stored, so leaving would drop it unseen: the
// screen stays, the field saying why.
bool holds_refused_context(const ReviewScreen& screen,
                           const domain::workspace::WorkspaceReader& reader) {
    return std::ranges::any_of(screen.edited_contexts, [&reader](const auto& edited) {
        const auto resolved = edited.second.resolve();
        // Only the Refused error keeps the person here. With other field errors they may leave,
        // and `group_context_commits` drops that text. `error()` may be read only after
        // `!resolved`, so the order of these tests matters.
        return is_review_group(edited.first, reader) && !resolved &&
               orvella::holds_alternative<forms::forms::text::field::FieldError::Refused>(
                   resolved.error().value);
    });
}

// Copies the screen as it is at the call, so whatever the transition's snapshot should show must
// be set before, as the finish does with `completion_pending`.
template <class Case>
ReviewTransition leaving(Case way_out, const ReviewScreen& screen) {
    return {std::move(way_out), std::make_shared<const ReviewScreen>(screen)};
}

}  // namespace

std::string to_string(const ReviewScreenEvent& event) {
    using E = ReviewScreenEvent;
    using forms::forms::text::content::to_string;
    return orvella::visit(
        orvella::Overloaded{[](const E::EditGroupContext& e) {
                                return "edit " +
                                       std::string(documents::people::group::to_string(e.group)) +
                                       " context (" + to_string(e.content) + ")";
                            },
                            [](const E::EditCheckIn& e) {
                                return "edit check-in (" +
                                       forms::forms::date::date_picker::to_string(e.event) + ")";
                            },
                            [](const E::Back&) { return std::string("back"); },
                            [](const E::EditUser&) { return std::string("edit user"); },
                            [](const E::Finish&) { return std::string("finish"); }},
        event.value);
}

std::vector<ContactGroup> review_groups(const domain::workspace::WorkspaceReader& reader) {
    std::vector<ContactGroup> groups;
    for (const auto& [group, contacts] : reader.grouped_contacts()) {
        if (!contacts.empty()) {
            groups.push_back(group);
        }
    }
    return groups;
}

// The edits start empty, so each context shown comes from the reader until the first edit. The
// locale affects only the check-in's name.
ReviewScreen ReviewScreen::from_workspace(localization::Locale locale) {
    return ReviewScreen{
        workspace_defaults::default_check_in_name(locale), picker_in_one_week(), {}, false};
}

std::vector<ContactGroup> ReviewScreen::active_groups(
    const domain::workspace::WorkspaceReader& reader) const {
    return review_groups(reader);
}

std::optional<TextContent> ReviewScreen::group_context(
    ContactGroup group, const domain::workspace::WorkspaceReader& reader) const {
    if (!is_review_group(group, reader)) {
        return std::nullopt;
    }
    // An edit wins even when it has been cleared; otherwise the stored text would spring back
    // while the person is still typing.
    if (const auto edited = edited_contexts.find(group); edited != edited_contexts.end()) {
        return edited->second.content();
    }
    return TextContent{domain::workspace::group_context(reader.document(), group),
                       ContentSource::System};
}

// With no group to review there is nothing to finish, so an empty list gives false just as a
// pending completion does.
bool ReviewScreen::can_finish(const domain::workspace::WorkspaceReader& reader,
                              temporal::date::Date today) const {
    const auto groups = review_groups(reader);
    if (completion_pending || groups.empty()) {
        return false;
    }
    for (const auto group : groups) {
        // Checks the text as shown, so a stored context that is invalid blocks the finish even if
        // nobody edited it. The dereference relies on `group` coming from `review_groups` with the
        // same reader, for which `group_context` always has a value.
        const Field shown(FieldKind::TrimmedText, *group_context(group, reader));
        if (!shown.is_valid()) {
            return false;
        }
    }
    return check_in_date.resolved(today).has_value();
}

std::vector<GroupContextCommit> ReviewScreen::group_context_commits(
    const domain::workspace::WorkspaceReader& reader) const {
    std::vector<GroupContextCommit> commits;
    // Walking `kGroupOrder` rather than the map gives the commits that order, not the map's key
    // order. Groups without an edit are skipped, since their stored text needs no write.
    for (const auto group : domain::workspace::kGroupOrder) {
        const auto edited = edited_contexts.find(group);
        if (edited == edited_contexts.end() || !is_review_group(group, reader)) {
            continue;
        }
        // A blank or refused edit yields no commit, and the stored context stays. With edits "
        // Friends " for align and "   " for partner, both with contacts, the result is one commit:
        // "Friends" for align.
        if (auto context = edited->second.resolved_trimmed_text()) {
            commits.push_back({std::move(*context).into_string(), group});
        }
    }
    return commits;
}

ReviewOutcome update(ReviewScreen screen, ReviewScreenEvent event,
                     const domain::workspace::WorkspaceReader& reader, temporal::date::Date today) {
    using E = ReviewScreenEvent;
    // Tested before anything else, so a second finish, say from a double click, cannot complete
    // the step twice.
    if (screen.completion_pending) {
        ORVELLA_LOG_WARN(kReviewTarget,
                         "review event arrived while completion is pending; ignoring");
        return Continuing::rendering(std::move(screen));
    }
    // Cleared before the event is looked at, so an old message goes away even when the event
    // itself turns out to be ignored.
    screen.refusal.reset();
    screen.unsaved_finish.reset();
    if (auto* edit = orvella::get_if<E::EditGroupContext>(&event.value)) {
        if (!is_review_group(edit->group, reader)) {
            ORVELLA_LOG_WARN(kReviewTarget,
                             "review context edit for inactive group " +
                                 std::string(documents::people::group::to_string(edit->group)) +
                                 "; ignoring");
            return Continuing::rendering(std::move(screen));
        }
        // Creates the field on the group's first edit only; later edits find the same field and
        // replace its content. The content given here is overwritten by the next statement.
        auto [entry, inserted] = screen.edited_contexts.try_emplace(
            edit->group, Field(FieldKind::TrimmedText, TextContent{"", ContentSource::User}));
        entry->second.set_content(std::move(edit->content));
        return Continuing::rendering(std::move(screen));
    }
    if (auto* check_in = orvella::get_if<E::EditCheckIn>(&event.value)) {
        screen.check_in_date.update(check_in->event, today);
        return Continuing::rendering(std::move(screen));
    }
    // The edits have returned by now, leaving the three ways out. Finish is exempt because
    // `can_finish` checks the shown contexts itself.
    if (!orvella::holds_alternative<E::Finish>(event.value) &&
        holds_refused_context(screen, reader)) {
        return Continuing::rendering(std::move(screen));
    }
    if (orvella::holds_alternative<E::Back>(event.value)) {
        return Completing::rendering(
            leaving(ReviewTransition::Back{screen.group_context_commits(reader)}, screen));
    }
    if (orvella::holds_alternative<E::EditUser>(event.value)) {
        return Completing::rendering(
            leaving(ReviewTransition::EditUser{screen.group_context_commits(reader)}, screen));
    }
    const auto date = screen.check_in_date.resolved(today);
    // Only a finish gets this far. `can_finish` does not look at the check-in's name, so the name
    // is trimmed and checked here through a one-line field.
    const Field name(FieldKind::TrimmedLine,
                     TextContent{screen.check_in_name, ContentSource::System});
    auto check_in_name = name.resolved_trimmed_text();
    // The date is tested again beside `can_finish` so that the dereference below does not depend
    // on that method's inner checks.
    if (!screen.can_finish(reader, today) || !date || !check_in_name) {
        ORVELLA_LOG_WARN(
            kReviewTarget,
            "review finish fired while invalid; the view should gate this on can_finish");
        return Continuing::rendering(std::move(screen));
    }
    auto contexts = screen.group_context_commits(reader);
    // Has to come after `can_finish`, which answers false once this is set, and before `leaving`,
    // so that the snapshot in the transition is already pending.
    screen.completion_pending = true;
    return Completing::rendering(
        leaving(ReviewTransition::Finish{std::move(contexts),
                                         std::move(*check_in_name).into_string(), *date},
                screen));
}

}  // namespace orvella::workspace_activity::onboard::review
