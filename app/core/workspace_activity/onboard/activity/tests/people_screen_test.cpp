// The people step: one contact workflow and one delete workflow at most, replaced by newer ones,
// committed by the screen itself, and left behind when the step is left.
#include "app/core/workspace_activity/onboard/activity/people_screen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/workspace_activity/onboard/activity/tests/published.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::onboard::people {
namespace {

using documents::people::group::ContactGroup;
using testing::StoreKind;
using testing::StoreUnderTest;
using E = PeopleScreenEvent;
using workflows::contact::ContactWorkflow;
using PeopleProbe = runtime::testing::Probe<PeopleScreenEvent>;

// The date the store and every update in these tests work with. The completed action further down
// is closed a week after it.
const auto kPeopleDay = testing::day("2026-03-02");

// Events carry the identifier as a value type while the fixture hands out document identifiers, so
// tests convert at this one place.
domain_identifiers::ContactIdValue value_of(const documents::id::ContactId& id) {
    return domain_identifiers::ContactIdValue::from(id);
}

// Drives the people screen's update directly, without the activity around it. The screen, the exit
// flag and the follow-up events are carried between calls so that a test can inspect them after
// each event.
struct PeopleStep {
    StoreUnderTest subject{StoreKind::Memory, testing::active_workspace(), kPeopleDay};
    PeopleScreen screen;
    // Tells whether the latest event ended the step. It is set again on each call, so check it
    // before sending another event.
    bool left = false;
    // Events the latest command sent back to the app, as opposed to requests to the shell. Each
    // step replaces them.
    std::vector<PeopleScreenEvent> follow_ups;

    // Moves the screen into the update and puts the resulting one back. Renders and published
    // requests are returned, while follow-up events are kept on the side.
    testing::ShellRequests step(E event) {
        auto outcome = update(std::move(screen), std::move(event), subject.store(), kPeopleDay);
        // Has to be read before the fold below, which consumes the outcome.
        left = !outcome.is_continuing();
        // Both outcomes are folded into a screen and its command. When the step was left there is
        // no screen to keep, so an empty one takes its place.
        auto [kept, command] = std::move(outcome).fold(
            [](PeopleScreen s) { return s; }, [](PeopleTransition) { return PeopleScreen{}; });
        screen = std::move(kept);
        PeopleProbe probe(std::move(command));
        follow_ups = probe.take_events();
        return testing::shell_requests(probe);
    }
};

// The two workflows share one slot on the screen, so opening an add drops the edit that was there.
TEST(PeopleScreen, AddReplacesAnOpenEditWithAnEmptyNetworkContact) {
    PeopleStep people;
    // Grace is put in Guide so that the Network group checked below cannot have been carried over
    // from her edit.
    const auto grace = people.subject.add_contact("Grace", ContactGroup::Guide);
    people.step(E{E::Edit{value_of(grace)}});
    ASSERT_TRUE(people.screen.contact);
    EXPECT_TRUE(orvella::holds_alternative<ContactWorkflow::Edit>(people.screen.contact->value));

    people.step(E{E::Add{}});
    ASSERT_TRUE(people.screen.contact);
    const auto& added = orvella::get<ContactWorkflow::Add>(people.screen.contact->value);
    EXPECT_EQ(added.form.details.group, ContactGroup::Network);
    EXPECT_EQ(added.form.details.first_name.content().value, "");
    // A new contact has no stored version to compare against, unlike an edit.
    EXPECT_FALSE(added.form.details.baseline);
}

TEST(PeopleScreen, UnknownContactsAndStrayWorkflowEventsChangeNothing) {
    PeopleStep people;
    const auto gone = documents::id::ContactId::generate();
    const auto grace = people.subject.add_contact("Grace");
    // Opens a deletion first, so the cases can show that it survives each ignored event. The same
    // screen runs through all the cases.
    people.step(E{E::Delete{value_of(grace)}});
    ASSERT_TRUE(people.screen.delete_workflow);

    struct Case {
        E event;
        std::string warning;
    };
    // The first warning ends with a contact identifier generated at run time, so the comparison
    // below looks at the beginning of the message only. The avatar event is refused here because
    // this screen does not store pictures.
    const std::vector<Case> cases{
        {E{E::Edit{value_of(gone)}}, "edit could not resolve contact: "},
        {E{E::Contact{{workflows::contact::ContactWorkflowEvent::Save{}}}},
         "contact workflow event arrived with no open People modal, ignoring event"},
        {E{E::Avatar{{avatar::AvatarEvent::Remove{{avatar::AvatarTarget::User{}}}}}},
         "avatar commit must be handled by the ready model, ignoring event"},
    };
    for (const auto& c : cases) {
        log::testing::RecordCapture capture("info");
        people.step(c.event);
        const auto warnings = capture.messages(log::Level::warn);
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0U) << warnings[0];
        EXPECT_FALSE(people.screen.contact);
        ASSERT_TRUE(people.screen.delete_workflow);
        EXPECT_EQ(people.screen.delete_workflow->contact, grace);
    }
}

// Delete pressed for a contact the rules will not delete opens the deletion as its notice of
// why, naming the contact while it is there; nothing is deleted or published, and an open form
// keeps its text.
TEST(PeopleScreen, ARefusedDeleteSaysWhyWhereItWasPressed) {
    using Kind = workflows::contact_delete::ContactDeleteWorkflowFailure::Kind;
    // The contact is made by a function, since it has to be created inside the store of the step
    // that the loop builds for each row.
    struct Row {
        std::string name;
        std::function<documents::id::ContactId(PeopleStep&)> contact;
        Kind kind;
        std::string display_name;
    };
    const std::vector<Row> rows{
        {"WithCompletedHistory",
         [](PeopleStep& people) {
             const auto grace = people.subject.add_contact("Grace");
             const auto coffee = people.subject.add_action(
                 documents::people::individual::IndividualId::contact(grace), "Coffee", kPeopleDay);
             // Completing the action is what gives Grace a history, and with it the reason her
             // deletion is refused.
             people.subject.complete(coffee.entry_id, "call back",
                                     documents::work::reaction::Sentiment::Positive,
                                     testing::day("2026-03-09"));
             return grace;
         },
         Kind::CompletedHistory, "Grace"},
        {"GoneFromAnotherDevice", [](PeopleStep&) { return documents::id::ContactId::generate(); },
         Kind::MissingContact, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PeopleStep people;
        // Opens an add form and types "Alan" before the delete is pressed. Finding that text again
        // afterwards shows that the notice did not disturb the form.
        people.step(E{E::Add{}});
        using C = workflows::contact::ContactWorkflowEvent;
        people.step(E{E::Contact{
            {C::EditFirstName{{"Alan", forms::forms::text::content::ContentSource::User}}}}});
        const auto contact = row.contact(people);
        // Both counts are taken after the row's setup, which writes to the store itself.
        const auto contacts = people.subject.document().contacts.size();
        const auto changes = people.subject.change_count();

        const auto pressed = people.step(E{E::Delete{value_of(contact)}});
        EXPECT_EQ(pressed.renders, 1U);
        EXPECT_TRUE(pressed.published.empty());
        ASSERT_TRUE(people.screen.delete_workflow) << "the deletion opens as its notice";
        ASSERT_TRUE(people.screen.delete_workflow->failure);
        EXPECT_EQ(people.screen.delete_workflow->failure->kind, row.kind);
        EXPECT_EQ(people.screen.delete_workflow->contact, contact);
        // A contact that is gone has no name left to read, so its notice carries an empty one.
        EXPECT_EQ(people.screen.delete_workflow->display_name, row.display_name);
        ASSERT_TRUE(people.screen.contact);
        EXPECT_EQ(orvella::get<ContactWorkflow::Add>(people.screen.contact->value)
                      .form.details.first_name.content()
                      .value,
                  "Alan");

        // Dismissed, nothing was deleted.
        people.step(
            E{E::ContactDelete{{workflows::contact_delete::ContactDeleteWorkflowEvent::Cancel{}}}});
        // Cancelling takes the notice away, and the counts below show that neither opening nor
        // closing it touched the store.
        EXPECT_FALSE(people.screen.delete_workflow);
        EXPECT_EQ(people.subject.document().contacts.size(), contacts);
        EXPECT_EQ(people.subject.change_count(), changes);
    }
}

// An edit and a deletion can be open at once, even for the same contact. Once that contact is
// deleted the edit has nothing to save to, so both close together.
TEST(PeopleScreen, DeletingTheEditedContactClosesBothWorkflows) {
    PeopleStep people;
    const auto grace = people.subject.add_contact("Grace");
    people.step(E{E::Edit{value_of(grace)}});
    people.step(E{E::Delete{value_of(grace)}});
    ASSERT_TRUE(people.screen.contact && people.screen.delete_workflow);

    auto confirmed = people.step(
        E{E::ContactDelete{{workflows::contact_delete::ContactDeleteWorkflowEvent::Confirm{}}}});
    // One deleteContact request, case 16.
    EXPECT_EQ(testing::published_cases(confirmed), (std::vector<std::size_t>{16}));
    EXPECT_FALSE(people.screen.contact);
    EXPECT_FALSE(people.screen.delete_workflow);
    EXPECT_TRUE(people.subject.document().contacts.empty());
}

TEST(PeopleScreen, ProceedNeedsAContactAndDropsOpenWorkflows) {
    PeopleStep people;
    log::testing::RecordCapture capture("info");
    // With no contacts the proceed is refused: the step stays and logs a single warning.
    people.step(E{E::Proceed{}});
    EXPECT_FALSE(people.left);
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"continue with no contacts; the view should gate this"});

    people.subject.add_contact("Grace");
    // Leaves a form open on purpose. An unfinished workflow does not hold the step back once a
    // contact exists.
    people.step(E{E::Add{}});
    people.step(E{E::Proceed{}});
    EXPECT_TRUE(people.left);
    EXPECT_FALSE(people.screen.contact);
}

TEST(PeopleScreen, ASavedPictureIsHandedOnForTheReadyModelToStore) {
    PeopleStep people;
    using C = workflows::contact::ContactWorkflowEvent;
    const auto user = [](std::string text) {
        return forms::forms::text::content::TextContent{
            std::move(text), forms::forms::text::content::ContentSource::User};
    };
    const orvella::commands::avatar::AvatarContent picture{{0x89, 0x50}, "png"};
    people.step(E{E::Add{}});
    // Fills in the form before the save. The picture is set on the same workflow and waits there
    // with the other input.
    for (auto event :
         {C{C::EditFirstName{user("Grace")}}, C{C::EditLastName{user("Hopper")}},
          C{C::EditContext{user("Navy")}}, C{C::ChooseDefer{}},
          C{C::EditDate{{forms::forms::date::date_picker::DatePickerEvent::Select{
              forms::forms::date::date_picker_option::DatePickerOption::from_date(kPeopleDay)}}}},
          C{C::SetAvatar{picture}}}) {
        people.step(E{E::Contact{std::move(event)}});
    }
    const auto saved = people.step(E{E::Contact{{C::Save{}}}});
    // The contact goes out as one addContact request. The picture takes another way, as the
    // follow-up event checked below.
    EXPECT_EQ(testing::published_cases(saved), std::vector<std::size_t>{3});
    ASSERT_EQ(people.subject.document().contacts.size(), 1U);
    // The identifier is created during the save, so the test reads it back from the document.
    const auto added = people.subject.document().contacts.begin()->first;
    ASSERT_EQ(people.follow_ups.size(), 1U);
    const auto& handed = orvella::get<E::Avatar>(people.follow_ups[0].value).event;
    // The picture can be addressed to the contact only after the contact has its identifier. Sent
    // back to this screen the event would be refused, so the layer above has to handle it.
    EXPECT_EQ(handed, (avatar::AvatarEvent{avatar::AvatarEvent::Set{
                          {avatar::AvatarTarget::Contact{value_of(added)}}, picture}}));
}

TEST(PeopleScreen, ARefusedSaveKeepsTheWorkflowWithItsInputAndPublishesNothing) {
    PeopleStep people;
    const auto grace = people.subject.add_contact("Grace");
    people.step(E{E::Edit{value_of(grace)}});
    using C = workflows::contact::ContactWorkflowEvent;
    people.step(E{E::Contact{
        {C::EditFirstName{{"Grace B.", forms::forms::text::content::ContentSource::User}}}}});

    // Deleted on another device while the edit is open.
    auto without = people.subject.document();
    without.remove_contact(grace);
    // The cast is unchecked and holds because this fixture is built with the memory store.
    // Swapping the cached document takes the contact away without the screen seeing any event.
    static_cast<MemoryWorkspaceStore&>(people.subject.store()).cached().replace(std::move(without));

    const auto saved = people.step(E{E::Contact{{C::Save{}}}});
    EXPECT_TRUE(saved.published.empty());
    ASSERT_TRUE(people.screen.contact);
    const auto& edit = orvella::get<ContactWorkflow::Edit>(people.screen.contact->value);
    // The typed name is still in the form, so the user does not lose it to the failed save.
    EXPECT_EQ(edit.form.first_name.content().value, "Grace B.");
    // The failed save must not bring the deleted contact back.
    EXPECT_TRUE(people.subject.document().contacts.empty());
}

}  // namespace
}  // namespace orvella::workspace_activity::onboard::people
