// The sidebar's contact filter and search field as the ready model keeps them: every sidebar
// event, what `Reset` restores, and a client snapshot that is not active leaving both alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/model/testing/ready_harness.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::ready::testing {
namespace {

using documents::people::group::ContactGroup;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using workspace_activity::activity::ContactLifecycleFilter;
using workspace_activity::activity::SidebarContactsEvent;
using workspace_activity::activity::SidebarContactsFilter;
using workspace_activity::activity::WorkspaceActivityEvent;
namespace sidebar_tasks = workspace_activity::screens::tasks;

WorkspaceActivityEvent sidebar(SidebarContactsEvent event) {
    return {WorkspaceActivityEvent::SidebarContacts{std::move(event)}};
}

// The second page of ten partners, inactive ones only, named like "Ada".
SidebarContactsFilter paged_filter() {
    // Each field set here differs from its default ("any active - all from 0"), so losing or
    // resetting one of them shows up in described().
    SidebarContactsFilter filter;
    filter.group = ContactGroup::Partner;
    filter.lifecycle = ContactLifecycleFilter::Inactive;
    filter.search = sidebar_tasks::ListSearch{"Ada"};
    // Limit 10 from offset 10 skips the first ten entries and covers the eleventh to the
    // twentieth.
    filter.pagination = {{sidebar_tasks::PaginationPolicy::Limited{{10}}}, {10}};
    return filter;
}

// "partner inactive 'Ada' limit 10 from 10"; "any" group, "-" search, "all" pages.
std::string described(const SidebarContactsFilter& filter) {
    // The pointer is null when the policy is not Limited, and the text then reads "all" without a
    // number.
    const auto* limited =
        orvella::get_if<sidebar_tasks::PaginationPolicy::Limited>(&filter.pagination.policy.value);
    // A missing search prints as "-" and a present one in quotes, so a search that is present but
    // empty would read '' and not pass for an absent one.
    return (filter.group ? std::string(documents::people::group::to_string(*filter.group))
                         : std::string("any")) +
           " " + workspace_activity::activity::to_string(filter.lifecycle) + " " +
           (filter.search ? "'" + filter.search->value + "'" : std::string("-")) + " " +
           (limited ? "limit " + std::to_string(limited->limit.value) : std::string("all")) +
           " from " + std::to_string(filter.pagination.offset.value);
}

// Rows are independent: each gets its own harness, already narrowed to paged_filter(), and sends a
// single event on top of it.
TEST(ReadySidebar, EachEventSetsTheFilterAndTheSearchFieldAndRendersOnce) {
    struct Case {
        const char* name;
        SidebarContactsEvent event;
        std::string filter;
        TextContent search;
    };
    // Filter replaces the whole filter, paging included, and copies its search into the field as
    // System text. Choosing a group or state, or typing, changes that one part, keeps the others
    // and drops paging to "all from 0", since an offset into the old list means little in the new
    // one. Typed text is trimmed for the filter only: "  Grace " filters by 'Grace' while the
    // field keeps its spaces and its User source, and "   " leaves no search at all.
    const Case cases[] = {
        {"a whole filter",
         {SidebarContactsEvent::Filter{paged_filter()}},
         "partner inactive 'Ada' limit 10 from 10",
         {"Ada", ContentSource::System}},
        {"a filter without search",
         {SidebarContactsEvent::Filter{SidebarContactsFilter{}}},
         "any active - all from 0",
         {"", ContentSource::System}},
        {"another group after paging",
         {SidebarContactsEvent::SelectGroup{ContactGroup::Guide}},
         "guide inactive 'Ada' all from 0",
         {"Ada", ContentSource::System}},
        {"every group",
         {SidebarContactsEvent::SelectGroup{std::nullopt}},
         "any inactive 'Ada' all from 0",
         {"Ada", ContentSource::System}},
        {"another state",
         {SidebarContactsEvent::SelectLifecycle{ContactLifecycleFilter::All}},
         "partner all 'Ada' all from 0",
         {"Ada", ContentSource::System}},
        {"a search typed with spaces",
         {SidebarContactsEvent::Search{{"  Grace ", ContentSource::User}}},
         "partner inactive 'Grace' all from 0",
         {"  Grace ", ContentSource::User}},
        {"a search of spaces only",
         {SidebarContactsEvent::Search{{"   ", ContentSource::User}}},
         "partner inactive - all from 0",
         {"   ", ContentSource::User}},
    };
    for (const auto& entry : cases) {
        ReadyHarness harness(harness_workspace(true));
        // Starting from non-default values makes kept fields visible; from an empty filter, a
        // field that was kept and one that was cleared would look alike.
        harness.activity(sidebar({SidebarContactsEvent::Filter{paged_filter()}}));
        // Exactly one request is expected, so a second render or a stray effect fails the row.
        EXPECT_THAT(harness.activity(sidebar(entry.event)), ElementsAre("render")) << entry.name;
        EXPECT_EQ(described(harness.model().contacts_filter()), entry.filter) << entry.name;
        EXPECT_EQ(harness.model().contacts_search(), entry.search) << entry.name;
    }
}

TEST(ReadySidebar, ResetRebuildsTheActivityWithItsDefaultScreenAndClearsTheFilter) {
    using Behavior = workspace_activity::selection::DefaultSelectionBehavior;
    // Both selection behaviors must end on the same screen after the reset, so the expectations
    // below do not depend on `behavior`.
    for (const auto behavior : {Behavior::Automatic, Behavior::UserDirected}) {
        ReadyHarness harness(harness_workspace(true), behavior);
        // Takes the key of the first contact, so the harness workspace must hold at least one.
        const auto grace = harness.document().contacts.begin()->first;
        using Active = workspace_activity::active::ActiveWorkspaceEvent;
        using Destination = workspace_activity::screens::WorkspaceDestination;
        // Moves away from the default screen first; otherwise the screen check after the reset
        // would pass even if nothing had been rebuilt.
        harness.activity(
            {WorkspaceActivityEvent::Active{Active{Active::SelectRoot{{Destination::Individual{
                {workspace_activity::screens::IndividualScreenSelection::Contact{
                    domain_identifiers::ContactIdValue::from(grace)}}}}}}}});
        harness.activity(sidebar({SidebarContactsEvent::Filter{paged_filter()}}));
        // Sent after the filter so that the field holds User text, " G", that differs from the
        // trimmed search. The reset has to clear both the filter and the field.
        harness.activity(sidebar({SidebarContactsEvent::Search{{" G", ContentSource::User}}}));
        const auto& screens = harness.model().activity().active()->navigation.screens;
        // These are ASSERTs because the rest proves nothing unless the contact's screen is really
        // the one open before the reset.
        ASSERT_EQ(screens.size(), 1U);
        ASSERT_EQ(to_string(screens[0]), "individual " + documents::id::to_string(grace));

        EXPECT_THAT(harness.ready({ReadyActiveModelEvent::Reset{}}), ElementsAre("render"));
        // Read again from the model instead of through `screens`: the reset rebuilds the activity,
        // so the earlier reference may no longer point at a live list.
        const auto& rebuilt = harness.model().activity().active()->navigation.screens;
        ASSERT_EQ(rebuilt.size(), 1U);
        EXPECT_EQ(to_string(rebuilt[0]), "tasks");
        EXPECT_EQ(described(harness.model().contacts_filter()), "any active - all from 0");
        // The field returns to a default TextContent, which covers its source as well as its text.
        EXPECT_EQ(harness.model().contacts_search(), TextContent{});
    }
}

// Sidebar events and Reset go through the same check of the snapshot, so one of each is sent for
// both non-active states.
TEST(ReadySidebar, AnEventWithANonActiveSnapshotChangesNothingAndRendersNothing) {
    for (const auto status :
         {api::client::ClientAccessState::Pending, api::client::ClientAccessState::Joined}) {
        ReadyHarness harness(harness_workspace(true));
        // Set while the snapshot is still active, so there is a non-default filter that a wrongly
        // accepted event would change.
        harness.activity(sidebar({SidebarContactsEvent::Filter{paged_filter()}}));
        // Replaces the snapshot in place without running an update; the next event is the first to
        // meet it.
        harness.snapshot() = model::testing::sample_snapshot(status);
        // Created after the setup, so it holds only the records of the two refused events.
        log::testing::RecordCapture capture("warn");
        // If let through, this event would turn "partner" into "any" and drop the paging, and the
        // Reset below would clear the filter entirely. The unchanged text further down rules out
        // both.
        EXPECT_THAT(harness.activity(sidebar({SidebarContactsEvent::SelectGroup{std::nullopt}})),
                    IsEmpty());
        EXPECT_THAT(harness.ready({ReadyActiveModelEvent::Reset{}}), IsEmpty());
        EXPECT_EQ(described(harness.model().contacts_filter()),
                  "partner inactive 'Ada' limit 10 from 10");
        EXPECT_THAT(
            capture.messages(log::Level::warn),
            ElementsAre("ready model received a non-active client snapshot, ignoring event",
                        "ready model received a non-active client snapshot, ignoring event"));
    }
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::testing
