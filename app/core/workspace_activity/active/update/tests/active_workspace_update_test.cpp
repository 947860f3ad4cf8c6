// Joining the updates of one step: both commands run in order, the first update's slots win,
// lists are appended and either exit flag carries through.
#include "app/core/workspace_activity/active/update/active_workspace_update.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/render.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::active {
namespace {

using documents::people::group::ContactGroup;

// Builds entry texts that differ only in their attachment number, which the order check below
// reads back.
screens::tasks::EntryTextCommit text(const documents::id::EntryId& entry,
                                     std::uint64_t attachment) {
    return {entry, screens::tasks::EntryTextField::Observations, std::nullopt, {}, attachment};
}

TEST(ActiveWorkspaceUpdate, RenderJoinedWithAnInvalidStepDoesBoth) {
    // Has to exist before the join: the warning is expected before the command is handed to the
    // probe, so it must be caught while the updates are built.
    log::testing::RecordCapture capture("info");
    auto joined = ActiveWorkspaceUpdate::render().and_(ActiveWorkspaceUpdate::invalid("stale"));
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"stale, ignoring event"});
    runtime::testing::Probe<ActiveWorkspaceEvent> probe(std::move(joined.command));
    // The one request is the render; the invalid side adds a log line but no request.
    ASSERT_EQ(probe.request_count(), 1U);
    EXPECT_TRUE(probe.is_request<effects::RenderOperation>(0));
}

TEST(ActiveWorkspaceUpdate, TheFirstSlotWinsAndListsAppend) {
    const auto kept = documents::id::ContactId::generate();
    const auto dropped = documents::id::ContactId::generate();
    const auto entry = documents::id::EntryId::generate();

    auto first = ActiveWorkspaceUpdate::done();
    first.move_contact =
        commands::move_contact_group::MoveContactGroupCommand{ContactGroup::Guide, kept};
    first.entry_texts = {text(entry, 1)};
    // Both updates fill the same slot with different contacts and groups, so a swap or a mix of
    // the two would show.
    auto second = ActiveWorkspaceUpdate::render();
    second.move_contact =
        commands::move_contact_group::MoveContactGroupCommand{ContactGroup::Network, dropped};
    second.entry_texts = {text(entry, 2), text(entry, 3)};
    second.exit_abandoned = true;

    auto joined = std::move(first).and_(std::move(second));
    ASSERT_TRUE(joined.move_contact);
    EXPECT_EQ(joined.move_contact->contact, kept);
    EXPECT_EQ(joined.move_contact->group, ContactGroup::Guide);
    std::vector<std::uint64_t> order;
    for (const auto& commit : joined.entry_texts) {
        order.push_back(commit.attachment);
    }
    // Attachment 1 comes from first, 2 and 3 from second: the appended items follow those already
    // there and keep their own order.
    EXPECT_EQ(order, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_TRUE(joined.exit_abandoned);
    // Set on neither side, so false || false stays false, while exit_abandoned becomes false ||
    // true.
    EXPECT_FALSE(joined.exit_ready);
    // done() brings no request and render() brings one: 0 + 1 = 1.
    EXPECT_EQ(joined.command.size(), 1U);
}

}  // namespace
}  // namespace orvella::workspace_activity::active
