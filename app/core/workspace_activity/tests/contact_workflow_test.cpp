// Adding and editing contacts: what a save needs, the patches an edit sends, the next step a new
// contact starts with, and the picture change handed on after the commit.
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::workflows::contact {
namespace {

using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using E = ContactWorkflowEvent;

// Events and refusals are evaluated for this day, and an event without a chosen date lands a week
// later, on 2026-03-09.
const auto kContactDay = testing::day("2026-03-02");

TextContent typed(std::string text) {
    return TextContent{std::move(text), ContentSource::User};
}

// An add without any input: no names, no group and no next step, so each test has to supply what
// its save needs.
ContactWorkflow blank_add() {
    return ContactWorkflow{ContactWorkflow::Add{}};
}

// Reads the continuing arm without checking, so it may be given edits only. Save, when accepted,
// and Cancel finish the workflow and would leave no state to take.
ContactWorkflow after(ContactWorkflow workflow, std::vector<E> events) {
    for (auto& event : events) {
        workflow = std::move(
            orvella::get<0>(update(std::move(workflow), std::move(event), kContactDay).arm).state);
    }
    return workflow;
}

// The saved commit, or the warnings of a refused save.
Result<ContactCommitAttempt, std::vector<std::string>> save(ContactWorkflow workflow) {
    // Has to exist before update() runs, because a refused save is reported only through the
    // warnings it logs.
    log::testing::RecordCapture capture("info");
    auto outcome = update(std::move(workflow), E{E::Save{}}, kContactDay);
    if (outcome.is_continuing()) {
        return Unexpected(capture.messages(log::Level::warn));
    }
    // Index 1 is the finished arm, and Saved is the one ending that an accepted Save should give.
    // The attempt is moved out, as the outcome is about to go away.
    return std::move(*orvella::get<ContactWorkflowTransition::Saved>(
                          orvella::get<1>(outcome.arm).transition.value)
                          .attempt);
}

// Enough for the name and context fields, but on purpose without a group or a next step, which the
// tests add or leave out.
const std::vector<E> kValidDetails{E{E::EditFirstName{typed("Grace")}},
                                   E{E::EditLastName{typed("Hopper")}},
                                   E{E::EditContext{typed("Navy")}}};

// Takes away one requirement at a time: first the group is missing, then the event's name, until
// the add can be saved. The result is then applied to a store.
TEST(ContactWorkflow, AddingNeedsDetailsAGroupAndANextStep) {
    auto details = kValidDetails;
    auto no_group = after(blank_add(), details);
    no_group = after(std::move(no_group), {E{E::ChooseDefer{}}});
    EXPECT_FALSE(no_group.can_save(kContactDay));
    // Passing the workflow as an lvalue hands save() a copy, so the refused one can still be
    // edited below. Both warnings must appear, and in this order: the specific reason, then the
    // general one.
    EXPECT_EQ(save(no_group).error(),
              (std::vector<std::string>{
                  "contact group missing at commit",
                  "contact save fired while invalid; the view should gate Save on can_save"}));

    // Choosing an event replaces the earlier deferral, and the event's missing name now holds back
    // the save although the group is set.
    auto no_name =
        after(std::move(no_group), {E{E::SelectGroup{ContactGroup::Guide}}, E{E::ChooseEvent{}}});
    EXPECT_FALSE(no_name.can_save(kContactDay));
    auto ready = after(std::move(no_name), {E{E::EditEventName{typed(" Coffee ")}}});
    EXPECT_TRUE(ready.can_save(kContactDay));

    auto attempt = save(std::move(ready));
    ASSERT_TRUE(attempt);
    // A reference into the attempt. The checks on it have to come before the commit is moved into
    // apply() further down.
    const auto& create = orvella::get<ContactCommit::Create>(attempt->commit.value);
    EXPECT_EQ(create.first_name.as_str(), "Grace");
    EXPECT_EQ(create.group, ContactGroup::Guide);
    // The event name is trimmed from " Coffee ", and the date is the default one week after the
    // contact day.
    EXPECT_EQ(create.next_action,
              (commands::entry::NextActionChoice{
                  commands::entry::NextActionChoice::Event{"Coffee", testing::day("2026-03-09")}}));

    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kContactDay);
    // apply() consumes the commit and gives back the id of the new contact, which is used to look
    // it up in the document.
    auto added = std::move(attempt->commit).apply(subject.store(), kContactDay);
    ASSERT_TRUE(added);
    EXPECT_EQ(subject.document().contacts.at(*added).group, ContactGroup::Guide);
    // The active workspace starts without actions, so the single one is the event planned as next
    // step.
    EXPECT_EQ(subject.document().actions.size(), 1u);
}

// The form is filled from the stored contact, and a save compares against it. Only fields whose
// trimmed value differs become patches, and an edit without changes can still be saved.
TEST(ContactWorkflow, EditsSendOnlyWhatChanged) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kContactDay);
    const auto grace = subject.add_contact("Grace");
    // A stored context that would not pass never blocks editing the other fields.
    const auto& stored = subject.document().contacts.at(grace);
    struct Case {
        const char* name;
        std::vector<E> events;
        std::string expected;  // "first|last|group|context" with "-" for unchanged, or a warning
    };
    // " Grace " trims to the stored "Grace" and so counts as unchanged. Two spaces trim to
    // nothing, which is no valid first name, and the save is refused with a warning.
    const std::vector<Case> cases{
        {"nothing", {}, "-|-|-|-"},
        {"spaces around the stored name", {E{E::EditFirstName{typed(" Grace ")}}}, "-|-|-|-"},
        {"a last name and a group",
         {E{E::EditLastName{typed("Hopper")}}, E{E::SelectGroup{ContactGroup::Guide}}},
         "-|Hopper|guide|-"},
        {"a first name of spaces",
         {E{E::EditFirstName{typed("  ")}}},
         "contact edit first name invalid at commit"},
    };
    for (const auto& test : cases) {
        auto workflow = after(ContactWorkflow::edit(grace, stored), test.events);
        auto attempt = save(std::move(workflow));
        std::string shown;
        if (!attempt) {
            // Only the first warning is compared, the one naming the field at fault. at() throws
            // if a refused save logged nothing.
            shown = attempt.error().at(0);
        } else {
            const auto& patches =
                orvella::get<ContactCommit::Update>(attempt->commit.value).patches;
            // Written for text patches; the group has its own type and is turned into its name
            // separately below.
            const auto text = [](const documents::OperationValue<std::string>& patch) {
                return patch.is_changed() ? *patch.value() : std::string("-");
            };
            shown = text(patches.first_name) + "|" + text(patches.last_name) + "|" +
                    (patches.group.is_changed()
                         ? std::string(documents::people::group::to_string(*patches.group.value()))
                         : "-") +
                    "|" + text(patches.context);
        }
        EXPECT_EQ(shown, test.expected) << test.name;
    }
}

// Checks the request published for an add with a deferral, an add with a scheduled event and an
// edit. In each the picture change travels in the same request as the details.
TEST(ContactWorkflow, SavesPublishTheAddOrTheEditWithThePictureChange) {
    using Request = orvella::commands::request::CommandRequest;
    using NextAction = orvella::commands::add_contact::ContactNextAction;
    using orvella::commands::avatar::AvatarEdit;
    using Patch = documents::OperationValue<std::string>;
    const orvella::commands::avatar::AvatarContent picture{{9}, "png"};
    const auto day_value = [](const char* iso) {
        return domain::date_value::DateValue::from(testing::day(iso));
    };

    auto events = kValidDetails;
    events.push_back(E{E::SelectGroup{ContactGroup::Partner}});
    events.push_back(E{E::SetAvatar{picture}});
    auto deferred = save(after(after(blank_add(), events), {E{E::ChooseDefer{}}}));
    ASSERT_TRUE(deferred);
    // The day of a deferral is taken from the commit and not spelled out. What is checked is that
    // the request carries the same day as the commit, not which day is chosen.
    const NextAction::PlanOn plan_on{domain::date_value::DateValue::from(
        orvella::get<commands::entry::NextActionChoice::Defer>(
            orvella::get<ContactCommit::Create>(deferred->commit.value).next_action.value)
            .date)};
    EXPECT_EQ(deferred->as_command_request(),
              (Request{Request::AddContact{{"Grace",
                                            "Hopper",
                                            "Navy",
                                            ContactGroup::Partner,
                                            {plan_on},
                                            {AvatarEdit::Set{picture}}}}}));

    auto scheduled = save(after(after(blank_add(), kValidDetails),
                                {E{E::SelectGroup{ContactGroup::Guide}}, E{E::ChooseEvent{}},
                                 E{E::EditEventName{typed("Coffee")}}}));
    ASSERT_TRUE(scheduled);
    // An event is published as Schedule with its name and date, where the deferral above became
    // PlanOn with a date alone.
    EXPECT_EQ(
        orvella::get<Request::AddContact>(scheduled->as_command_request().value).add.next_action,
        (NextAction{NextAction::Schedule{"Coffee", day_value("2026-03-09")}}));

    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kContactDay);
    const auto grace = subject.add_contact("Grace");
    auto edited = save(after(ContactWorkflow::edit(grace, subject.document().contacts.at(grace)),
                             {E{E::EditLastName{typed("Hopper")}}, E{E::RemoveAvatar{}}}));
    ASSERT_TRUE(edited);
    // First name, context and group were not edited and go out as unchanged. Removing the picture
    // is an explicit edit of its own.
    EXPECT_EQ(edited->as_command_request(),
              (Request{Request::UpdateContact{{domain_identifiers::ContactIdValue::from(grace),
                                               Patch::unchanged(),
                                               Patch::changed("Hopper"),
                                               Patch::unchanged(),
                                               documents::OperationValue<ContactGroup>::unchanged(),
                                               {AvatarEdit::Remove{}}}}}));
}

// The next step belongs to adding a contact. While editing, such an event is dropped with a
// warning and the workflow stays open, so after() can still take its state.
TEST(ContactWorkflow, EditsRefuseNextStepsAndHandOnThePicture) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kContactDay);
    const auto grace = subject.add_contact("Grace");
    log::testing::RecordCapture capture("info");
    auto workflow = after(ContactWorkflow::edit(grace, subject.document().contacts.at(grace)),
                          {E{E::ChooseEvent{}}});
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{
                  "next-action event arrived while editing contact details, ignoring event"});

    const orvella::commands::avatar::AvatarContent picture{{7}, "png"};
    // The later event wins: the picture set first is forgotten, and a removal is what remains to
    // be handed on.
    workflow = after(std::move(workflow), {E{E::SetAvatar{picture}}, E{E::RemoveAvatar{}}});
    // Consumes the workflow. The contact id is passed in from outside, because an added contact
    // has an id only once its commit has been applied.
    EXPECT_EQ(
        std::move(workflow).into_avatar_event(grace),
        (avatar::AvatarEvent{avatar::AvatarEvent::Remove{avatar::AvatarTarget{
            avatar::AvatarTarget::Contact{domain_identifiers::ContactIdValue::from(grace)}}}}));

    // Cancelling finishes even an untouched add, so the transition is read from the finished arm
    // at index 1.
    auto cancelled = update(blank_add(), E{E::Cancel{}}, kContactDay);
    EXPECT_TRUE(orvella::holds_alternative<ContactWorkflowTransition::Cancelled>(
        orvella::get<1>(cancelled.arm).transition.value));
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::contact
