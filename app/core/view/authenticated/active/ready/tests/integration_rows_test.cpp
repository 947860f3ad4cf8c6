// The answer rows about the user, contacts and groups: their bytes on both sides, and the labels
// and texts the builders give the snapshots.
#include <gtest/gtest.h>

#include "app/core/view/authenticated/active/ready/integration/people_rows.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view::authenticated::active::ready::integration {
namespace {

using contact_group::ContactGroupValue;
using documents::people::contact::ContactLifecycle;
using documents::people::group::ContactGroup;
using sidebar::ContactLifecycleValue;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;
using wire::testing::zero_count;
namespace snapshots = orvella::integration::snapshots;

constexpr const char* grace_text = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Writes the lowest byte first, whatever the byte order of the machine: 41 becomes 29 followed by
// seven 00 bytes in hex. The largest shift is 56, which stays below the width of the type.
Bytes u64(std::uint64_t value) {
    Bytes bytes(8);
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

// The finished row, with labels already filled in. It must describe the same values as grace_bytes
// below, so change both together.
contact::IntegrationContactSummaryViewModel grace() {
    return {grace_text,
            "Grace Hopper",
            {ContactGroup::Partner, "Crew"},
            {ContactLifecycle::Active, "Active"}};
}
// A labelled value is written as its index and then its label: Partner is 1 followed by "Crew",
// Active is 0 followed by "Active".
const Bytes grace_bytes = concat(
    {text(grace_text), text("Grace Hopper"), index(1), text("Crew"), index(0), text("Active")});

TEST(IntegrationRowsLayout, RowsAreTheirFieldsInOrder) {
    using avatar::AvatarStatusViewModel;
    // Pages are written as total, offset, then an optional limit. {3, 5, nullopt} ends in a single
    // 00, while {41, 20, 20} ends in 01 and eight bytes for the 20. The group count of all FF
    // bytes shows that the full 64-bit range is kept.
    wire::testing::expect_layouts({
        layout("a contact summary", grace(), grace_bytes),
        layout("a contact with a picture still downloading",
               contact::IntegrationContactViewModel{
                   grace(), "Grace", "Hopper", "", {AvatarStatusViewModel::Hydrating{}}},
               concat({grace_bytes, text("Grace"), text("Hopper"), zero_count, index(2)})),
        layout("an empty page past the last match without a limit",
               contact::IntegrationContactsViewModel{{}, {3, 5, std::nullopt}},
               concat({zero_count, u64(3), u64(5), hex("00")})),
        layout("a page of twenty", contact::IntegrationContactsViewModel{{grace()}, {41, 20, 20}},
               concat({u64(1), grace_bytes, u64(41), u64(20), hex("01"), u64(20)})),
        layout("a user without a picture",
               user::IntegrationUserViewModel{"", "", "", {AvatarStatusViewModel::None{}}},
               concat({zero_count, zero_count, zero_count, index(0)})),
        layout("a group without active members",
               group::IntegrationGroupViewModel{{ContactGroup::Network, "Network"}, "", {}},
               concat({index(3), text("Network"), zero_count, zero_count})),
        layout("a group summary",
               group::IntegrationGroupSummaryViewModel{{ContactGroup::Guide, "Guide"},
                                                       0xFFFFFFFFFFFFFFFFULL},
               concat({index(2), text("Guide"), hex("FF FF FF FF FF FF FF FF")})),
    });
    // Groups are numbered 0 to 3, with Network last, so 4 is the first index without a meaning.
    // The bytes stop right after it, since reading has to end there, before any label.
    wire::testing::expect_refusals({
        wire::testing::refused_index<contact::IntegrationContactSummaryViewModel>(
            "a fifth group", concat({text(grace_text), text("Grace Hopper"), index(4)}),
            "ContactGroup", 4, 4),
    });
}

TEST(IntegrationRows, BuildersLabelGroupsAndLifecyclesAndWriteIdentifiers) {
    const auto id = documents::id::ContactId::from(
        domain_identifiers::ContactIdValue::from_str(grace_text).value());
    // The group's own name is two spaces. Such a name counts as no name, so the row must fall back
    // to the default label.
    const snapshots::contact::ContactSummarySnapshot unnamed{
        id, "Grace Hopper", ContactGroup::Partner, "  ", ContactLifecycle::Inactive};
    const auto row = contact::contact_summary_row(unnamed, localization::Locale::English);
    EXPECT_EQ(row.id, grace_text);
    // The expected label comes from the same default function, so rewording that default does not
    // break this test.
    EXPECT_EQ(row.group,
              (ContactGroupValue{ContactGroup::Partner,
                                 contact_group::default_group_label(
                                     ContactGroup::Partner, localization::Locale::English)}));
    // Without this check, the comparison above would also pass if both labels were empty.
    EXPECT_FALSE(row.group.label.empty());
    EXPECT_EQ(row.lifecycle, (ContactLifecycleValue{ContactLifecycle::Inactive, "Inactive"}));

    // The snapshot page lists limit, total, offset, and the row lists total, offset, limit. {20,
    // 41, 40} must therefore come out as {41, 40, 20}, with three different numbers so that a swap
    // shows.
    const auto page =
        contact::contacts_row({{unnamed}, {20, 41, 40}}, localization::Locale::English);
    EXPECT_EQ(page.page, (task_summaries::filter::ListPaginationViewModel{41, 40, 20}));
    // The list must build each contact exactly as the single-row builder does, so the earlier row
    // serves as the expected value.
    EXPECT_EQ(page.contacts, std::vector{row});

    // A Ready picture carries its asset text, which must reach the row unchanged.
    const auto user = user::user_row(
        {"Ada", "Lovelace", "writing", {snapshots::AvatarStatus::Ready{{"workspace/assets/ada"}}}});
    EXPECT_EQ(user.avatar, (avatar::AvatarStatusViewModel{
                               avatar::AvatarStatusViewModel::Ready{{{"workspace/assets/ada"}}}}));
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::integration
