// Byte layouts of the workspace activity's event and of the sidebar's contact list events, as the
// core reads and writes them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/activity/workspace_activity_event.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::activity_event_layout {
namespace {

using activity::ContactLifecycleFilter;
using activity::SidebarContactsEvent;
using activity::SidebarContactsFilter;
using activity::WorkspaceActivityEvent;
using documents::people::group::ContactGroup;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using screens::tasks::ListPagination;
using screens::tasks::ListSearch;
using screens::tasks::PaginationPolicy;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;
using S = SidebarContactsEvent;

// Pins the bytes of the workspace activity's event and of the sidebar events inside it. The
// helpers build the nested values: this one adds the outer sidebar case, index 0, while other rows
// encode a `SidebarContactsEvent` on its own and so start at its index. Further tests cover the
// cases that hold a whole active or onboarding event, and the refusal of bad indices, bad option
// tags and short input.
WorkspaceActivityEvent sidebar(SidebarContactsEvent event) {
    return {WorkspaceActivityEvent::SidebarContacts{std::move(event)}};
}

// A limited page is written as policy index 1, the limit and then the offset, both numbers in
// eight bytes. `page(20, 40)` therefore takes 20 bytes, against 12 for an unlimited one, which has
// no limit to write.
ListPagination page(std::uint64_t limit, std::uint64_t offset) {
    return {PaginationPolicy{PaginationPolicy::Limited{{limit}}}, {offset}};
}

// Unlimited, from the start: the policy's index and the eight-byte offset.
const Bytes whole_list = hex("00 00 00 00 00 00 00 00 00 00 00 00");

// A group or search that may be missing is preceded by a one-byte tag, 0 for absent and 1 for
// present, unlike the four-byte indices of cases.
TEST(ActivityEventLayout, SidebarCases) {
    // The empty braces leave the pagination at its default, which the row below expects to be
    // written as `whole_list`.
    const SidebarContactsFilter open_filter{
        std::nullopt, ContactLifecycleFilter::Inactive, std::nullopt, {}};
    // Each optional field is filled, and limit and offset differ, so swapping the two numbers
    // would change the bytes.
    const SidebarContactsFilter full_filter{ContactGroup::Partner, ContactLifecycleFilter::All,
                                            ListSearch{"ada"}, page(20, 40)};
    // FilterWithEverything reads as case 0, tag 1 and group 1, lifecycle 2, tag 1 and "ada", then
    // policy 1 with limit 0x14 (20) and offset 0x28 (40). In SelectLifecycleAll the leading zero
    // index is the outer sidebar case, followed by 2 for the sidebar's case and 2 for `All`.
    wire::testing::expect_layouts({
        layout("SelectLifecycleAll", sidebar({S::SelectLifecycle{ContactLifecycleFilter::All}}),
               hex("00 00 00 00 02 00 00 00 02 00 00 00")),
        layout("SelectNoGroup", S{S::SelectGroup{}}, hex("01 00 00 00 00")),
        layout("SelectGroupGuide", S{S::SelectGroup{ContactGroup::Guide}},
               hex("01 00 00 00 01 02 00 00 00")),
        // No group and no search: a zero tag byte for each.
        layout("FilterWithoutGroupOrSearch", S{S::Filter{open_filter}},
               concat({index(0), hex("00"), index(1), hex("00"), whole_list})),
        layout("FilterWithEverything", S{S::Filter{full_filter}},
               concat({index(0), hex("01"), index(1), index(2), hex("01"), text("ada"), index(1),
                       hex("14 00 00 00 00 00 00 00 28 00 00 00 00 00 00 00")})),
        layout("Search", S{S::Search{TextContent{"grace", ContentSource::User}}},
               concat({index(3), text("grace"), index(0)})),
    });
    // The two filters differ only in their offset, 0 against 20, so equality has to reach into the
    // pagination for the next page to count as a different filter.
    EXPECT_NE((SidebarContactsFilter{std::nullopt, ContactLifecycleFilter::Active, std::nullopt,
                                     page(20, 0)}),
              (SidebarContactsFilter{std::nullopt, ContactLifecycleFilter::Active, std::nullopt,
                                     page(20, 20)}));
}

// The two boxed cases write their event in place, after their own index.
TEST(ActivityEventLayout, BoxedCasesWriteTheirEventInPlace) {
    using active::ActiveWorkspaceEvent;
    // The step count 7 differs from both indices in front of it, so each number in the expected
    // bytes can be told apart.
    const ActiveWorkspaceEvent back{ActiveWorkspaceEvent::NavigateBackTo{7}};
    // Submit has no payload, which leaves nothing but indices in this row.
    const onboard::OnboardingEvent onboarding{
        onboard::OnboardingEvent::User{{onboard::user::UserScreenEvent::Submit{}}}};
    // Active gives 2, then NavigateBackTo's 4, then 7, with no length or tag between the outer
    // index and the inner event. Onboarding gives 1, step 0 and case 3.
    wire::testing::expect_layouts({
        layout("Active", WorkspaceActivityEvent{WorkspaceActivityEvent::Active{back}},
               hex("02 00 00 00 04 00 00 00 07 00 00 00")),
        layout("OnboardingUserSubmit",
               WorkspaceActivityEvent{WorkspaceActivityEvent::Onboarding{onboarding}},
               hex("01 00 00 00 00 00 00 00 03 00 00 00")),
    });
}

// Bad indices, bad tags and short input are told apart by their messages.
TEST(ActivityEventLayout, RefusedBytes) {
    using wire::testing::refused;
    using wire::testing::refused_index;
    // The two sides word the same refusal differently, so a row states the core's message and the
    // shell's.
    const std::string tag_two_core = "invalid value: integer `2`, expected an option tag 0 or 1";
    const std::string tag_two_shell = "Incorrect value for option tag: 2";
    // FilterSearchTag2 has to get past the case index, an absent group and lifecycle 0 before its
    // tenth byte, 2, is read as the search's tag. ShortLifecycle has a complete case index but
    // only two of the lifecycle's four bytes, hence "needed 4 bytes, 2 remain".
    wire::testing::expect_refusals({
        refused_index<WorkspaceActivityEvent>("Index3", index(3), "WorkspaceActivityEvent", 3, 3),
        refused_index<WorkspaceActivityEvent>("SidebarIndex4", hex("00 00 00 00 04 00 00 00"),
                                              "SidebarContactsEvent", 4, 4),
        refused_index<SidebarContactsEvent>("FilterLifecycle3", hex("00 00 00 00 00 03 00 00 00"),
                                            "ContactLifecycleFilter", 3, 3),
        refused_index<SidebarContactsEvent>("SelectLifecycle3", hex("02 00 00 00 03 00 00 00"),
                                            "ContactLifecycleFilter", 3, 3),
        refused_index<SidebarContactsEvent>("Group4", hex("01 00 00 00 01 04 00 00 00"),
                                            "ContactGroup", 4, 4),
        refused<SidebarContactsEvent>("SelectGroupTag2", hex("01 00 00 00 02"), tag_two_core,
                                      tag_two_shell),
        refused<SidebarContactsEvent>("FilterGroupTag2", hex("00 00 00 00 02"), tag_two_core,
                                      tag_two_shell),
        refused<SidebarContactsEvent>("FilterSearchTag2", hex("00 00 00 00 00 00 00 00 00 02"),
                                      tag_two_core, tag_two_shell),
        refused<SidebarContactsEvent>("ShortLifecycle", hex("02 00 00 00 01 00"),
                                      "unexpected end of input: needed 4 bytes, 2 remain",
                                      "Input is too small"),
    });
}

}  // namespace
}  // namespace orvella::workspace_activity::activity_event_layout
