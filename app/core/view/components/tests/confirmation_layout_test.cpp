// Byte layouts of confirmations: the review with its subject, input and commands, the notice
// that a change is unavailable, and the progress while it is made.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/integration/confirmation_reason.hpp"
#include "app/core/view/components/confirmation/confirmation.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"

namespace orvella::view::components {
namespace {

using authenticated::active::ready::avatar::AvatarStatusViewModel;
using authenticated::active::ready::contact_group::ContactGroup;
using authenticated::active::ready::contact_group::ContactGroupViewModel;
using authenticated::active::ready::task_summaries::target::TargetKindViewModel;
using authenticated::active::ready::task_summaries::target::TargetViewModel;
using command::CommandAction;
using confirmation::ConfirmationCommandRole;
using confirmation::ConfirmationInputViewModel;
using confirmation::ConfirmationReviewViewModel;
using confirmation::ConfirmationSubjectViewModel;
using confirmation::ConfirmationUnavailableViewModel;
using confirmation::ConfirmationViewModel;
using integration::snapshots::confirmation::ConfirmationReason;
using testing::plain_command;
using testing::plain_command_bytes;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;

// The absent third field becomes a single 00 byte in network_bytes(), so the two functions have to
// change together. Subjects in several rows below embed this group.
ContactGroupViewModel network() {
    return {ContactGroup::Network, "Network", std::nullopt, icon::AppIcon::Network,
            color::AppColor::Network};
}
// In field order: group index 3, the label, 00 for the absent third field, icon index 14 and
// colour index 5. Each index takes four bytes, and renumbering one of those enumerators would show
// up here.
Bytes network_bytes() {
    return concat({index(3), text("Network"), hex("00"), index(14), index(5)});
}

// The baseline review: subject without a lifecycle, no input and no failure message. The tests
// change one or two fields of a fresh value, so whatever is set here also shapes the rows that
// start from it.
ConfirmationReviewViewModel contact_review() {
    return {"Delete contact?",
            ConfirmationSubjectViewModel{
                ConfirmationSubjectViewModel::Contact{"Ada", network(), std::nullopt}},
            "m",
            "i",
            ConfirmationInputViewModel{ConfirmationInputViewModel::None{}},
            std::nullopt,
            plain_command("Delete", CommandAction::DeleteContact),
            plain_command("Cancel", CommandAction::Cancel),
            ConfirmationCommandRole::Destructive};
}
// After the title comes subject index 1 for Contact with its own fields, whose closing 00 is the
// absent lifecycle. Input index 0 has no payload, so the next 00 already belongs to the absent
// failure message. The two commands follow, and the role closes the layout with index 1,
// Destructive.
Bytes contact_review_bytes() {
    return concat({text("Delete contact?"), index(1), text("Ada"), network_bytes(), hex("00"),
                   text("m"), text("i"), index(0), hex("00"),
                   plain_command_bytes("Delete", CommandAction::DeleteContact),
                   plain_command_bytes("Cancel", CommandAction::Cancel), index(1)});
}

// The rows pin both the position of each alternative and the order of the fields behind it. An
// index of 2 means Submitting, Account or AccountDeletionPhrase depending on the type being read,
// since the bytes name no type.
TEST(ConfirmationLayout, StatesSubjectsAndInputs) {
    // An empty failure message is still a present one: the baseline's single 00 becomes 01
    // followed by an eight-byte zero count. The role changes as well, so the last index goes from
    // 1 to 0 and both edits are visible in one row.
    ConfirmationReviewViewModel failed = contact_review();
    failed.failure_message = "";
    failed.role = ConfirmationCommandRole::Standard;
    // In the ActionSubject row this target becomes kind index 1, then 01 and "c" because the
    // identifier is optional, then "Ada", and index 2 for the hydrating avatar status, which adds
    // no payload.
    const TargetViewModel target{TargetKindViewModel::Contact, "c", "Ada",
                                 AvatarStatusViewModel{AvatarStatusViewModel::Hydrating{}}};
    // The content is left at its default, which is an empty text from the system rather than the
    // user. That is why the AccountDeletionPhrase row has a zero count followed by source index 1,
    // before the zeros for single line, plain display and the absent error.
    const text::TextInputViewModel phrase_input{
        "Phrase", std::nullopt, {}, text::TextInputKind::SingleLine, text::TextInputDisplay::Plain};
    // A row encodes either a whole confirmation, which starts with the index of its alternative,
    // or a part on its own, which does not. ReviewAfterAFailure is a bare review and begins
    // directly with its title, while the Review row puts index 0 in front of the same kind of
    // bytes.
    wire::testing::expect_layouts({
        layout("Submitting",
               ConfirmationViewModel{ConfirmationViewModel::Submitting{"Deleting", "Wait"}},
               concat({hex("02 00 00 00"), text("Deleting"), text("Wait")})),
        layout("Review", ConfirmationViewModel{ConfirmationViewModel::Review{contact_review()}},
               concat({index(0), contact_review_bytes()})),
        layout("ReviewAfterAFailure", failed,
               concat({text("Delete contact?"), index(1), text("Ada"), network_bytes(), hex("00"),
                       text("m"), text("i"), index(0), hex("01"), zero_count,
                       plain_command_bytes("Delete", CommandAction::DeleteContact),
                       plain_command_bytes("Cancel", CommandAction::Cancel), index(0)})),
        layout("Unavailable",
               ConfirmationViewModel{
                   ConfirmationViewModel::Unavailable{ConfirmationUnavailableViewModel{
                       "Delete contact?", "Gone", plain_command("Done", CommandAction::Cancel)}}},
               concat({index(1), text("Delete contact?"), text("Gone"),
                       plain_command_bytes("Done", CommandAction::Cancel)})),
        layout("AccountWithEmptyLabel",
               ConfirmationSubjectViewModel{ConfirmationSubjectViewModel::Account{}},
               concat({hex("02 00 00 00"), zero_count})),
        layout("ActionSubject",
               ConfirmationSubjectViewModel{
                   ConfirmationSubjectViewModel::Action{"Call", target, "Event", "Mine"}},
               concat({index(0), text("Call"), index(1), hex("01"), text("c"), text("Ada"),
                       index(2), text("Event"), text("Mine")})),
        layout("ContactWithLifecycle",
               ConfirmationSubjectViewModel{
                   ConfirmationSubjectViewModel::Contact{"Ada", network(), "Inactive"}},
               concat({index(1), text("Ada"), network_bytes(), hex("01"), text("Inactive")})),
        layout("AccountDeletionPhrase",
               ConfirmationInputViewModel{ConfirmationInputViewModel::AccountDeletionPhrase{
                   "DELETE MY ACCOUNT", phrase_input}},
               concat({index(2), text("DELETE MY ACCOUNT"), text("Phrase"), hex("00"), zero_count,
                       index(1), index(0), index(0), hex("00")})),
        layout("NextActionWithAnEmptyForm",
               ConfirmationInputViewModel{ConfirmationInputViewModel::NextAction{}},
               concat({index(1), zero_count})),
        layout("RoleDestructive", ConfirmationCommandRole::Destructive, "01 00 00 00"),
        layout("ReasonImpactChanged", ConfirmationReason::ImpactChanged, "01 00 00 00"),
    });
}

// Each row uses the first index past the end: 3 for the three variants with cases 0 to 2, and 2
// for the two enums with cases 0 and 1. Appending a case makes its row's index valid, so the index
// and the count in that row have to move up with it.
TEST(ConfirmationLayout, IndicesBeyondTheCasesAreRefused) {
    wire::testing::expect_refusals({
        refused_index<ConfirmationViewModel>("Confirmation3", index(3), "ConfirmationViewModel", 3,
                                             3),
        refused_index<ConfirmationSubjectViewModel>("Subject3", index(3),
                                                    "ConfirmationSubjectViewModel", 3, 3),
        refused_index<ConfirmationInputViewModel>("Input3", index(3), "ConfirmationInputViewModel",
                                                  3, 3),
        refused_index<ConfirmationCommandRole>("Role2", index(2), "ConfirmationCommandRole", 2, 2),
        refused_index<ConfirmationReason>("Reason2", index(2), "ConfirmationReason", 2, 2),
    });
}

// The review sits behind an indirection inside its alternative, so a copy that duplicated just the
// handle would let an edit reach the source. The test edits through the copy and then looks at the
// source.
TEST(ConfirmationLayout, CopiesShareNothing) {
    const ConfirmationViewModel source{ConfirmationViewModel::Review{contact_review()}};
    ConfirmationViewModel copy = source;
    // The reference goes through the copy's own review, so the assignment below changes the copy
    // in place.
    auto& review = *get<ConfirmationViewModel::Review>(copy.value).review;
    review.input = ConfirmationInputViewModel{ConfirmationInputViewModel::AccountDeletionPhrase{}};
    // Inequality alone would not tell which side changed, so the source is also checked to hold
    // the None input it was built with.
    EXPECT_NE(copy, source);
    EXPECT_TRUE(holds_alternative<ConfirmationInputViewModel::None>(
        get<ConfirmationViewModel::Review>(source.value).review->input.value));
    // Equality has to keep an absent failure message apart from an empty one, just as the bytes do
    // with 00 against 01 and a zero count.
    ConfirmationReviewViewModel no_failure = contact_review();
    ConfirmationReviewViewModel empty_failure = contact_review();
    empty_failure.failure_message = "";
    EXPECT_NE(no_failure, empty_failure);
}

}  // namespace
}  // namespace orvella::view::components
