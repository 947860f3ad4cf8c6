// The shell reads the sidebar's figures, status footer, selection and filter choices from the
// bytes the core writes, refuses what the core never writes, and writes them back the same.
#include <gtest/gtest.h>

#include <optional>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::app {
namespace {

namespace sidebar = view::authenticated::active::ready::sidebar;
using documents::people::group::ContactGroup;
using sidebar::SidebarSelectionViewModel;
using view::authenticated::active::ready::sidebar_count_view_model::SidebarCountViewModel;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;
using wire::testing::zero_count;

// The filter choices hold the event to send when picked, and this one keeps their rows short: it
// has no fields, so it adds just index 2 at the end of each row.
model::Event time_changed() {
    return model::Event{model::Event::TimeChanged{}};
}

// CountZero and EmptyLabel are both twelve bytes and differ only in the leading index, since a
// zero count and the length of an empty text are each eight zero bytes. In StatusOnlineSynced,
// Online is index 1, then a 00 byte marks the absent second field; Synced follows as 01 for
// present and index 0, "ok" has its own 01 in front, and the final 7 is 01 and four bytes.
TEST(SidebarMirrorLayout, WorkedExamples) {
    // An optional group is one presence byte and, if set, its index: AllGroupsChoice has 00 after
    // the selected flag, while GuideChoice has 01 and then 2. The lifecycle choice is not
    // optional, so All is its index 2 with no presence byte, and "all" is a value there instead of
    // an absence.
    wire::testing::expect_layouts({
        layout("CountZero", SidebarCountViewModel{SidebarCountViewModel::Count{0}},
               "01 00 00 00 00 00 00 00 00 00 00 00"),
        layout("EmptyLabel", SidebarCountViewModel{SidebarCountViewModel::Empty{""}},
               "00 00 00 00 00 00 00 00 00 00 00 00"),
        layout("SelectionTasks", SidebarSelectionViewModel{SidebarSelectionViewModel::Tasks{}},
               "01 00 00 00"),
        layout("SelectionContact",
               SidebarSelectionViewModel{SidebarSelectionViewModel::Contact{"ab"}},
               concat({index(3), text("ab")})),
        layout("SelectionGroup",
               SidebarSelectionViewModel{SidebarSelectionViewModel::Group{ContactGroup::Partner}},
               "04 00 00 00 01 00 00 00"),
        layout(
            "StatusOnlineSynced",
            sidebar::SidebarStatusViewModel{
                view::authenticated::cloud_session::ConnectionStatusViewModel::Online, std::nullopt,
                sidebar::WorkspaceConductorSyncStatusViewModel::Synced, "ok", 7},
            concat({hex("01 00 00 00 00 01 00 00 00 00 01"), text("ok"), hex("01 07 00 00 00")})),
        layout("AllGroupsChoice",
               sidebar::SidebarContactGroupFilterChoiceViewModel{"", true, std::nullopt,
                                                                 time_changed()},
               concat({zero_count, hex("01 00"), index(2)})),
        layout("GuideChoice",
               sidebar::SidebarContactGroupFilterChoiceViewModel{"", false, ContactGroup::Guide,
                                                                 time_changed()},
               concat({zero_count, hex("00 01 02 00 00 00"), index(2)})),
        layout("AllLifecycleChoice",
               sidebar::SidebarContactLifecycleFilterChoiceViewModel{
                   "", false, sidebar::ContactLifecycleFilterViewModel::All, time_changed()},
               concat({zero_count, hex("00 02 00 00 00"), index(2)})),
    });
}

// LifecycleValue3 puts a valid empty label and flag first, so the refusal comes from the nested
// filter. The row needs no event after it, because reading stops at index 3.
TEST(SidebarMirrorLayout, UnknownCasesAreRefused) {
    wire::testing::expect_refusals({
        wire::testing::refused_index<SidebarCountViewModel>("Count2", index(2),
                                                            "SidebarCountViewModel", 2, 2),
        wire::testing::refused_index<SidebarSelectionViewModel>("Selection5", index(5),
                                                                "SidebarSelectionViewModel", 5, 5),
        wire::testing::refused_index<sidebar::SidebarContactLifecycleFilterChoiceViewModel>(
            "LifecycleValue3", concat({zero_count, hex("00"), index(3)}),
            "ContactLifecycleFilterViewModel", 3, 3),
    });
}

}  // namespace
}  // namespace orvella::app
