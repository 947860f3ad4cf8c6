// The onboarding's review step: the groups that have contacts with their outcomes and contacts,
// the check-in date, and when finishing is offered.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/tests/onboarding_workspace.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "app/core/workspace_activity/onboard/review_screen.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {
namespace {

namespace model_onboard = ::orvella::workspace_activity::onboard;
using components::command::Command;
using components::command::CommandAction;
using components::text::TextInputDisplay;
using components::text::TextInputKind;
using components::text::TextInputViewModel;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::text::content::ContentSource;
using localization::Locale;
using model_onboard::OnboardingEvent;
using model_onboard::review::ReviewScreen;
using model_onboard::review::ReviewScreenEvent;
using review::review_screen_view_model_from_reader;
using testing::add_contact;
using testing::ContactGroup;

// One fixed day, handed to the screen builder in every test here, so the check-in options do not
// depend on the clock. A test that works out options itself must use this same day, or its list
// may differ from the one on the screen.
const auto kReviewDay = temporal::date::Date::from_str_unchecked("2026-03-02");

// Wraps a review event in the onboarding and root layers, giving the full event a command on the
// screen must carry. Comparing whole events also catches a button that sends the right step
// through the wrong layer.
model::Event review_event(ReviewScreenEvent event) {
    return onboarding_root_event(OnboardingEvent{OnboardingEvent::Review{std::move(event)}});
}

// Reduces the screen to its group values in display order, so a single comparison checks both
// which groups appear and how they are sorted.
std::vector<ContactGroup> group_values(const review::ReviewScreenViewModel& screen) {
    std::vector<ContactGroup> groups;
    for (const auto& group : screen.groups) {
        groups.push_back(group.value);
    }
    return groups;
}

TEST(OnboardingReviewView, ListsOnlyTheGroupsWithContactsWithTheirOutcomesAndPeople) {
    auto document = testing::new_workspace();
    // The blanks around the name are there to be trimmed: the title below is "Friends" and the
    // label "Friends outcome". The user context on the next line also has blanks, but the screen
    // must show those as stored.
    document.update_group_name(ContactGroup::Network, " Friends ");
    document.user_context = "  Lead a lab ";
    const auto grace = add_contact(document, "Grace", "Hopper", ContactGroup::Align, "Navy");
    // A first name of blanks only and a last name with a trailing blank must display as "Turing",
    // with no leading or trailing space. The omitted last argument shows as an empty text in the
    // contact's row.
    const auto alan = add_contact(document, "  ", "Turing ", ContactGroup::Align);
    const auto linus = add_contact(document, "Linus", "", ContactGroup::Network, "Kernel");
    const domain::workspace::WorkspaceReader reader(document);
    const auto screen = review_screen_view_model_from_reader(
        ReviewScreen::from_workspace(Locale::English), reader, kReviewDay, Locale::English);

    EXPECT_EQ(screen.heading, "Review your plan");
    EXPECT_EQ(screen.subtext,
              "Fine-tune the outcomes for the groups you selected, then choose when to check in.");
    EXPECT_EQ(screen.user_context_label, "Your direction");
    EXPECT_EQ(screen.user_context, "  Lead a lab ");
    EXPECT_EQ(screen.check_in_heading, "Check in");
    EXPECT_EQ(screen.check_in_subtext, "We'll check in on this next.");
    EXPECT_FALSE(screen.completion_pending);

    // Partner and Guide hold no contacts, so they must be missing here. This is an ASSERT because
    // the lines below index groups 0 and 1.
    ASSERT_EQ(group_values(screen), (std::vector{ContactGroup::Align, ContactGroup::Network}));
    const auto& align = screen.groups[0];
    EXPECT_EQ(align.title, "Align");
    // Nothing was edited on this screen, so the input shows the stored outcome "a" and marks it as
    // System content. An edited outcome would carry User instead.
    EXPECT_EQ(align.context, (TextInputViewModel{"Align outcome",
                                                 "What should this group help you build?",
                                                 {"a", ContentSource::System},
                                                 TextInputKind::Multiline,
                                                 TextInputDisplay::Plain}));
    EXPECT_EQ(align.contacts_label, "People in this group");
    // By last name: Hopper before Turing; a blank first name leaves the last name alone.
    EXPECT_EQ(align.contacts, (std::vector<review::ReviewContactViewModel>{
                                  {documents::id::to_string(grace), "Grace Hopper", "Navy", {}},
                                  {documents::id::to_string(alan), "Turing", "", {}}}));
    const auto& network = screen.groups[1];
    EXPECT_EQ(network.title, "Friends");
    EXPECT_EQ(network.context.label, "Friends outcome");
    // The trailing empty braces are the deletion impact. A contact with no meetings must compare
    // equal to the default value.
    EXPECT_EQ(network.contacts, (std::vector<review::ReviewContactViewModel>{
                                    {documents::id::to_string(linus), "Linus", "Kernel", {}}}));
}

TEST(OnboardingReviewView, ContactsCarryTheirDeletionImpactOrZerosWhenRefused) {
    auto document = testing::new_workspace();
    const auto grace = add_contact(document, "Grace", "Hopper", ContactGroup::Guide);
    const auto alan = add_contact(document, "Alan", "Turing", ContactGroup::Guide);
    // The two contacts differ in the flag of their meeting. With false the reader reports an
    // impact for Grace, and with true it gives none for Alan.
    testing::add_meeting(document, grace, false);
    testing::add_meeting(document, alan, true);
    const domain::workspace::WorkspaceReader reader(document);
    // Checks the setup before the screen is built. Without it, the zeros expected for Alan could
    // come from a real impact of zero and the refused case would go untested.
    ASSERT_FALSE(reader.contact_delete_impact(alan).has_value());
    const auto screen = review_screen_view_model_from_reader(
        ReviewScreen::from_workspace(Locale::English), reader, kReviewDay, Locale::English);
    // Both sizes are asserted first because the checks below index the group and its two contacts.
    ASSERT_EQ(screen.groups.size(), 1U);
    ASSERT_EQ(screen.groups[0].contacts.size(), 2U);
    EXPECT_EQ(screen.groups[0].contacts[0].id, documents::id::to_string(grace));
    // Grace's impact has non-zero counts, which shows that the screen really passes on the
    // reader's numbers and does not fill in zeros for everyone.
    EXPECT_EQ(screen.groups[0].contacts[0].delete_impact,
              (active::ContactDeleteImpactViewModel{0, 1, 1, 0}));
    EXPECT_EQ(screen.groups[0].contacts[1].id, documents::id::to_string(alan));
    // The contact stays in the list even though the reader has no impact for it; only its counts
    // fall back to zero.
    EXPECT_EQ(screen.groups[0].contacts[1].delete_impact,
              (active::ContactDeleteImpactViewModel{0, 0, 0, 0}));
}

// A context the free-text rule refuses says so under its field as it is typed, and a way out the
// rules refused says why: under the group whose context was not stored, above the buttons for
// the finish. The next event clears the rules' reason (the screen drops it).
TEST(OnboardingReviewView, ARefusedContextOrFinishSaysWhyWhereThePersonActed) {
    auto document = testing::new_workspace();
    const auto grace = add_contact(document, "Grace", "Hopper", ContactGroup::Align);
    add_contact(document, "Linus", "", ContactGroup::Network);
    // One reader serves all rows, because the rows change the screen's state and never the
    // document.
    const domain::workspace::WorkspaceReader reader(document);
    // An arbitrary domain error. The expected message is built from its own text, so these rows
    // check the "Not saved. " prefix and the placement, not the wording of this error.
    const domain::error::Error refused{domain::error::Error::ContactNotFound{grace}};
    const std::string hidden =
        "Contains a hidden or control character that can\u2019t be saved. Remove it.";
    const std::string not_saved = "Not saved. " + domain::error::to_string(refused);
    // A reason appears either under the align group's field (align_error) or above the buttons
    // (failure). No row expects both, and an empty optional means that place must stay silent.
    struct Row {
        std::string name;
        // Empty means nothing was typed and the stored outcome counts. An empty string means the
        // person cleared the field, which blocks finishing without showing an error.
        std::optional<std::string> align_context;
        // The group inside the refusal decides the place: Align puts the message under that field,
        // while no group puts it in the screen's failure.
        std::optional<model_onboard::review::ReviewRefusal> refusal;
        std::optional<std::string> align_error;
        std::optional<std::string> failure;
        bool can_finish;
        // The finish refused because the disk refuses writes.
        std::optional<effects::storage::StorageFailureKind> unsaved_finish = std::nullopt;
    };
    // "Ship" with a direction override is accepted because this field takes prose, while the
    // control character in "Ship\a" is refused. The long text has 10,001 characters, one over the
    // limit. A refusal from the rules or the disk leaves finishing enabled, so the person can try
    // again; an outcome that breaks the text rule does not.
    const std::vector<Row> rows{
        {"Stored", std::nullopt, std::nullopt, std::nullopt, std::nullopt, true},
        {"Cleared", "", std::nullopt, std::nullopt, std::nullopt, false},
        {"DirectionOverrideInProse", "Ship\u202E", std::nullopt, std::nullopt, std::nullopt, true},
        {"ControlCharacter", "Ship\a", std::nullopt, hidden, std::nullopt, false},
        {"TooLong", std::string(10'001, 's'), std::nullopt, "Too long: at most 10000 characters.",
         std::nullopt, false},
        {"ContextNotStored", "Ship",
         model_onboard::review::ReviewRefusal{ContactGroup::Align, refused}, not_saved,
         std::nullopt, true},
        {"FinishRefused", std::nullopt, model_onboard::review::ReviewRefusal{std::nullopt, refused},
         std::nullopt, not_saved, true},
        {"FinishNotSavedByTheDisk", std::nullopt, std::nullopt, std::nullopt,
         "Not saved. Orvella couldn\u2019t save this change because the disk is full. Free up "
         "some space and try again.",
         true, effects::storage::StorageFailureKind::DiskFull},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto model = ReviewScreen::from_workspace(Locale::English);
        // The entry is added only when the row has a text, since an empty entry would mean
        // "cleared" and not "untouched".
        if (row.align_context) {
            model.edited_contexts.emplace(
                ContactGroup::Align,
                forms::forms::text::field::Field(forms::forms::text::field::FieldKind::TrimmedText,
                                                 {*row.align_context, ContentSource::User}));
        }
        // The refusal and the unsaved finish are separate fields of the state, yet both can feed
        // the one failure text checked below.
        model.refusal = row.refusal;
        model.unsaved_finish = row.unsaved_finish;
        const auto screen =
            review_screen_view_model_from_reader(model, reader, kReviewDay, Locale::English);
        ASSERT_EQ(group_values(screen), (std::vector{ContactGroup::Align, ContactGroup::Network}));
        EXPECT_EQ(screen.groups[0].context.error, row.align_error);
        // The network group's field stays silent in every row, so neither an align error nor a
        // refused finish may leak into it.
        EXPECT_EQ(screen.groups[1].context.error, std::nullopt) << "another group says nothing";
        if (row.align_context) {
            // A refused text stays in the field exactly as typed, so the person can correct it and
            // does not lose it.
            EXPECT_EQ(screen.groups[0].context.content.value, *row.align_context);
        }
        EXPECT_EQ(screen.failure, row.failure);
        EXPECT_EQ(screen.lets_go.enabled, row.can_finish);
    }
}

TEST(OnboardingReviewView, CommandsSendTheReviewEvents) {
    auto document = testing::new_workspace();
    // The contact is needed for the last check: without any contact the finish command would be
    // disabled, and the expected command is enabled.
    add_contact(document, "Grace", "Hopper", ContactGroup::Align);
    const domain::workspace::WorkspaceReader reader(document);
    const auto screen = review_screen_view_model_from_reader(
        ReviewScreen::from_workspace(Locale::English), reader, kReviewDay, Locale::English);
    // Edit and Back share the same command action, so only the label and the event tell them
    // apart. Comparing whole commands catches the two events being swapped.
    EXPECT_EQ(screen.edit_user,
              (Command{"Edit", std::nullopt, CommandAction::Back,
                       review_event(ReviewScreenEvent{ReviewScreenEvent::EditUser{}}), true}));
    EXPECT_EQ(screen.back,
              (Command{"Back", std::nullopt, CommandAction::Back,
                       review_event(ReviewScreenEvent{ReviewScreenEvent::Back{}}), true}));
    EXPECT_EQ(screen.lets_go,
              (Command{"Let's Go", std::nullopt, CommandAction::Proceed,
                       review_event(ReviewScreenEvent{ReviewScreenEvent::Finish{}}), true}));
}

TEST(OnboardingReviewView, TheCheckInPickerSendsItsEventsThroughTheReview) {
    auto document = testing::new_workspace();
    add_contact(document, "Grace", "Hopper", ContactGroup::Align);
    const domain::workspace::WorkspaceReader reader(document);
    // The state is kept in a variable because the test asks it for its options and also builds the
    // screen from it; both must start from the same picker.
    const auto state = ReviewScreen::from_workspace(Locale::English);
    const auto screen =
        review_screen_view_model_from_reader(state, reader, kReviewDay, Locale::English);
    const auto options = state.check_in_date.options(kReviewDay);
    // The loop indexes both lists with one counter, so their sizes must match before it starts.
    ASSERT_EQ(screen.check_in.options.size(), options.size());
    // With no options the loop would not run at all, and no select event would be checked.
    ASSERT_FALSE(options.empty());
    std::size_t selected = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        SCOPED_TRACE(screen.check_in.options[i].id);
        // The option at position i must send the picker's own option i, so a screen that reorders
        // options or binds one to its neighbour's event fails here.
        EXPECT_EQ(*screen.check_in.options[i].select,
                  review_event(ReviewScreenEvent{ReviewScreenEvent::EditCheckIn{
                      DatePickerEvent{DatePickerEvent::Select{options[i]}}}}));
        // Counts the selected options so that the check after the loop rejects both none and
        // several.
        selected += screen.check_in.options[i].selected ? 1 : 0;
    }
    EXPECT_EQ(selected, 1U);

    // Works on a copy of the picker state. Selecting the custom option makes the screen offer an
    // expression input, which the untouched state was not asked for.
    auto typing = state;
    typing.check_in_date.update(
        DatePickerEvent{DatePickerEvent::Select{
            {forms::forms::date::date_picker_option::DatePickerOption::Custom{}}}},
        kReviewDay);
    const auto custom =
        review_screen_view_model_from_reader(typing, reader, kReviewDay, Locale::English).check_in;
    // Must hold before the lines below dereference the custom input.
    ASSERT_TRUE(custom.custom);
    // Submit and cancel carry events of the picker itself, wrapped as a check-in edit of the
    // review, just as the options do.
    EXPECT_EQ(*custom.custom->submit.event,
              review_event(ReviewScreenEvent{ReviewScreenEvent::EditCheckIn{
                  DatePickerEvent{DatePickerEvent::SubmitExpression{}}}}));
    EXPECT_EQ(*custom.custom->cancel.event,
              review_event(ReviewScreenEvent{ReviewScreenEvent::EditCheckIn{
                  DatePickerEvent{DatePickerEvent::DismissExpression{}}}}));
}

TEST(OnboardingReviewView, FinishingNeedsContactsOutcomesADateAndNoPendingCompletion) {
    // The Ready case meets every condition. Each case that cannot finish breaks one of them, so a
    // failure points to the condition that was ignored.
    struct Case {
        std::string name;
        bool with_contact;
        // Stored for the align group, which holds the contact.
        std::string stored_context;
        // Typed on this screen for the align group.
        std::optional<std::string> edited_context;
        // Replaces the picker's choice with NoDate; otherwise the choice made by from_workspace
        // stays and satisfies the date condition.
        bool without_date;
        bool pending;
        bool can_finish;
    };
    // name, contact, stored, edited, no date, pending, can finish.
    const std::vector<Case> cases{
        {"Ready", true, "a", std::nullopt, false, false, true},
        {"NoContact", false, "a", std::nullopt, false, false, false},
        {"BlankStoredOutcome", true, "  ", std::nullopt, false, false, false},
        {"BlankEditedOutcome", true, "a", " \n", false, false, false},
        {"EditedOverBlank", true, "", "Grow", false, false, true},
        {"NoDate", true, "a", std::nullopt, true, false, false},
        {"Pending", true, "a", std::nullopt, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = testing::new_workspace();
        // Written in every case, replacing the outcome the new workspace starts with, so the case
        // table alone decides what is stored.
        document.update_group_context(ContactGroup::Align, c.stored_context);
        if (c.with_contact) {
            add_contact(document, "Grace", "Hopper", ContactGroup::Align);
        }
        const domain::workspace::WorkspaceReader reader(document);
        auto state = ReviewScreen::from_workspace(Locale::English);
        if (c.edited_context) {
            state.edited_contexts.emplace(
                ContactGroup::Align,
                forms::forms::text::field::Field(forms::forms::text::field::FieldKind::TrimmedText,
                                                 {*c.edited_context, ContentSource::User}));
        }
        if (c.without_date) {
            state.check_in_date.choice = forms::forms::date::date_picker::NoDate{};
        }
        // Pending disables the finish even when everything else is ready, and the screen also
        // reports it in its own field, checked below.
        state.completion_pending = c.pending;
        const auto screen =
            review_screen_view_model_from_reader(state, reader, kReviewDay, Locale::English);
        EXPECT_EQ(screen.lets_go.enabled, c.can_finish);
        EXPECT_EQ(screen.completion_pending, c.pending);
        // Without a contact the align group is not listed even though it has an outcome, so there
        // is no group 0 to inspect and the case ends here.
        if (!c.with_contact) {
            EXPECT_TRUE(screen.groups.empty());
            continue;
        }
        ASSERT_EQ(screen.groups.size(), 1U);
        // The expected source follows the text: User when it was typed on this screen, System when
        // it came from the document. Neither is trimmed, so the two stored spaces are shown as
        // they are.
        const auto expected =
            c.edited_context
                ? forms::forms::text::content::TextContent{*c.edited_context, ContentSource::User}
                : forms::forms::text::content::TextContent{c.stored_context, ContentSource::System};
        EXPECT_EQ(screen.groups[0].context.content, expected);
    }
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
