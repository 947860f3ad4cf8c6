// The command feed against a scripted core: each of the sixteen donated intents with the
// parameters its command gives, the items looked up after the change (in order, one request after
// another) and its result entity; the commands that donate nothing; a deletion removing the
// donations involving its item; and a failed lookup costing its command's donation alone.
#include "app/desktop/OrvellaKit/Intents/command_feed_subscriber.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Intents/donation_store.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/integration_views.hpp"
#include "lib/log/record_capture.hpp"
#include "lib/variant/overloaded.hpp"
#include "tests/support/temporary_folder.hpp"

namespace orvella::kit::intents {
namespace {

using namespace testing;
using capabilities::testing::run_until;
using commands::request::CommandRequest;
using documents::people::group::ContactGroup;
using integration::integration::IntegrationEvent;
using integration::query::QueryFailure;
using integration::query::QueryRequest;
using ::testing::ElementsAre;
using Text = domain::concrete_operation_value::TextOperationValue;
namespace rows = view::authenticated::active::ready::integration;
namespace ids = domain_identifiers;
namespace cmd = commands;

// The ids differ from each other because a lookup is recorded by its id and not by its type:
// "item" followed by the id is all a test sees, so two equal ids would make an action's lookup
// look like a task's.
constexpr const char* fed_contact = "6f1c2a4e-9b3d-4e8f-a1c2-3d4e5f6a7b8c";
constexpr const char* fed_action = "0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a";
constexpr const char* fed_task = "1b2c3d4e-5f60-4a7b-8c9d-0e1f2a3b4c5d";
constexpr const char* fed_occurrence = "5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d";
constexpr const char* fed_entry = "7c6d5e4f-3a2b-4c1d-9e8f-7a6b5c4d3e2f";
// Deleted before its lookup.
constexpr const char* fed_gone = "2e3f4a5b-6c7d-4e8f-9a0b-1c2d3e4f5a6b";

template <class Id>
Id id(const char* text) {
    return Id::from_str(text).value();
}

domain::date_value::DateValue day(const char* text) {
    return domain::date_value::DateValue::from_str(text).value();
}

// What the test sees of a request: its case and key.
std::string asked_text(const QueryRequest& request) {
    return orvella::visit(
        []<class Case>(const Case& query) -> std::string {
            if constexpr (std::is_same_v<Case, QueryRequest::User>) {
                return "user";
            } else if constexpr (std::is_same_v<Case, QueryRequest::Group>) {
                return "group " + std::string(documents::people::group::to_string(query.group));
            } else if constexpr (requires { query.id.as_str(); }) {
                // Picked by form: a query whose id has as_str() ends here, so contacts, actions,
                // tasks, occurrences and entries read alike. What has neither such an id nor a
                // branch of its own above falls through to "list".
                return "item " + query.id.as_str();
            } else {
                return "list";
            }
        },
        request.value);
}

// Shared by the answers for an occurrence and for an entry, which carries its occurrence inside.
// That is why the donated entries in the table are titled Coffee although the entry row sets no
// title itself.
rows::occurrence::IntegrationOccurrenceViewModel occurrence_row(std::string id) {
    rows::occurrence::IntegrationOccurrenceViewModel row;
    row.id = std::move(id);
    row.name = "Coffee";
    row.occurs_on = "2026-03-04";
    return row;
}

// Every item exists but `fed_gone`, under one title per type.
Answer answer_for(const QueryRequest& request) {
    const auto key = asked_text(request);
    if (key == std::string("item ") + fed_gone) {
        return {Answer::QueryFailed{QueryFailure::NotFound}};
    }
    // Each answer for an item or group repeats the id or group it was asked for, so that the
    // entity in the donation can be compared with the one in the command; the names are fixed.
    return orvella::visit(
        Overloaded{
            [](const QueryRequest::User&) -> Answer {
                return {Answer::User{{"Ada", "Lovelace", "Engines", {}}}};
            },
            [](const QueryRequest::Group& group) -> Answer {
                return {Answer::Group{{{group.group, "Mentors"}, "Who guides", {}}}};
            },
            [](const QueryRequest::Contact& contact) -> Answer {
                rows::contact::IntegrationContactViewModel row;
                row.contact = {contact.id.as_str(),
                               "Grace Hopper",
                               {ContactGroup::Guide, "Mentors"},
                               {documents::people::contact::ContactLifecycle::Active, "Active"}};
                return {Answer::Contact{row}};
            },
            [](const QueryRequest::Action& item) -> Answer {
                rows::action::IntegrationActionViewModel row;
                row.id = item.id.as_str();
                row.name = "Coffee";
                row.due_on = "2026-03-05";
                return {Answer::Action{row}};
            },
            [](const QueryRequest::Task& item) -> Answer {
                rows::task::IntegrationTaskViewModel row;
                row.id = item.id.as_str();
                row.title = "Call Grace";
                row.due_on = "2026-03-05";
                return {Answer::Task{row}};
            },
            [](const QueryRequest::Occurrence& item) -> Answer {
                return {Answer::Occurrence{occurrence_row(item.id.as_str())}};
            },
            [](const QueryRequest::Entry& item) -> Answer {
                rows::entry::IntegrationEntryViewModel row;
                row.id = item.id.as_str();
                row.occurrence = occurrence_row(fed_occurrence);
                return {Answer::Entry{row}};
            },
            // The feed looks up the single items it was told of, never a list.
            [](OneOf<QueryRequest::Contacts, QueryRequest::Groups, QueryRequest::Tasks,
                     QueryRequest::Occurrences, QueryRequest::Actions, QueryRequest::Entries,
                     QueryRequest::Overview> auto&) -> Answer {
                // ADD_FAILURE marks the test failed but goes on, so an answer is still owed;
                // giving NotFound lets the feed finish instead of waiting. The list cases are
                // named one by one, so a new kind of query does not land here unnoticed.
                ADD_FAILURE() << "the feed asked for a list";
                return {Answer::QueryFailed{QueryFailure::NotFound}};
            },
        },
        request.value);
}

// Runs the client and the subscriber over a scripted bridge. A command given to the subscriber
// leads to a query event at the bridge, on_event writes down what was asked and puts an answer in
// the view, and the client hands it back to the feed, which donates to the store. Tests swap the
// answer function to change what the core says.
class CommandFeedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        capabilities::testing::ensure_qt_application();
        client.start();
        // The view is set before the render effect is processed, so the lookups start from a core
        // that is ready.
        bridge.view = ready();
        core.process_effect({0, {effects::RenderOperation{}}});
        bridge.on_event = [this](const app::Event& event) {
            const auto* query = get_if<IntegrationEvent::Query>(&integration_event(event).value);
            if (query != nullptr) {
                asked.push_back(asked_text(query->request));
                // Answers are kept under the query's id and gather over the test, so each new view
                // still holds the earlier ones and the id tells which belongs to which query. The
                // view has to be rebuilt after the answer is stored, or it would lack the newest.
                answers[query->id.as_str()] = answer(query->request);
                bridge.view = ready(answers);
            }
        };
    }

    // Receives the command and waits until a donation more is kept or a failure is logged.
    void receive(const CommandRequest& command) {
        // Both counts are taken before the command goes in, so what earlier commands left behind
        // does not end the wait. A failure ends it too, which keeps a failed lookup from running
        // to the time limit. Deletions and commands that donate nothing raise neither count; they
        // must go to subscriber.receive directly.
        const auto kept = store.donations().size();
        const auto failed = capture.messages(log::Level::error).size();
        subscriber.receive(command);
        EXPECT_TRUE(run_until([&] {
            return store.donations().size() > kept ||
                   capture.messages(log::Level::error).size() > failed;
        }));
    }

    // The command feed's own debug lines, without the client's.
    std::vector<std::string> feed_lines() const {
        auto lines = capture.messages(log::Level::debug);
        std::erase_if(lines,
                      [](const std::string& line) { return !line.starts_with("Command feed"); });
        return lines;
    }

    // Members are destroyed in the reverse of this order, so the subscriber goes before the client
    // and the store it works with, the client before the core, the core before the bridge, and the
    // store before the folder its file lies in. Moving one up or down can leave something in use
    // after it is gone.
    std::function<Answer(const QueryRequest&)> answer = answer_for;
    // The filter admits the debug lines of shell::integration, the client's among them, which is
    // why feed_lines sorts by prefix.
    log::testing::RecordCapture capture{"shell::integration=debug"};
    const orvella::testing::support::TemporaryFolder folder{"feed"};
    DonationStore store{folder.file("donations.json")};
    int background = 0;
    std::vector<std::string> asked;
    Answers answers;
    ScriptedCoreBridge bridge;
    capabilities::Core core{bridge};
    IntegrationClient client{core, std::chrono::milliseconds(2000)};
    // The background runner does its work at once on the calling thread and counts the calls. A
    // store write is thus finished when the feed has handed it over, with no second thread to wait
    // for, and the count shows that it went through the runner.
    CommandFeedSubscriber subscriber{client, store, localization::Locale::English,
                                     [this](std::function<void()> work) {
                                         ++background;
                                         work();
                                     }};
};

// The third field stays unchanged and is missing from each expected donation, as a text without a
// change gives no parameter. Only the next step varies between the three commands that use this
// edit.
cmd::update_entry::JournalEdit fed_journal(cmd::update_entry::JournalNextActionEdit next) {
    using Sentiment = cmd::update_entry::SentimentEdit;
    return {Text::changed("Talked about ships"),
            {Sentiment::Set{documents::work::reaction::Sentiment::Positive}},
            Text::unchanged(),
            std::move(next)};
}

// The donation shows a file name and not the content, so the bytes do not matter to the table.
// With png the name is avatar.png; without an extension it is avatar.
cmd::avatar::AvatarEdit avatar_set(std::optional<std::string> extension) {
    return {cmd::avatar::AvatarEdit::Set{{{0x89, 0x50}, std::move(extension)}}};
}

TEST_F(CommandFeedTest, DonatesEachIntentWithItsParametersItemsAndResult) {
    using Next = cmd::update_entry::JournalNextActionEdit;
    using Schedule = cmd::add_action::ActionSchedule;
    const auto contact_id = id<ids::ContactIdValue>(fed_contact);
    // AddAction becomes RecordCommitment or PlanInteraction by its kind. Parameter names follow
    // the intent: the first day of a repetition is date when an action is added and starting when
    // it is edited, and the name of a next step is interaction for a new contact but nextTitle in
    // a journal. Deferred turns into planLater with a date and no title, Clear into clear with
    // neither.
    const struct {
        // An unchanged field gives no parameter, but one changed to empty text does: in the first
        // row Ada and the blank context are both donated, the unchanged text between them is not.
        // removeAvatar is true for a removal and false for a new picture, and adding a contact
        // gives false even with no picture.
        CommandRequest command;
        // The result is left out where the command makes something new, as AddContact, AddAction
        // and AddEntry carry no id of the item to come; CompleteOnboarding has none either.
        // Elsewhere it names the item changed, with its properties empty here because the loop
        // compares the title apart.
        Donation donation;
        // The result's title property and its value.
        std::pair<const char*, const char*> title;
        // Compared whole, so order and repeats count. UpdateContact with a new group asks for the
        // contact and then the group, and without one only for the contact; an action for the user
        // asks nothing.
        std::vector<std::string> asked;
    } cases[] = {
        {{CommandRequest::UpdateUser{
             {Text::changed("Ada"), Text::unchanged(), Text::changed(""), avatar_set("png")}}},
         {"UpdateUser",
          {{"firstName", "Ada"},
           {"context", ""},
           {"avatar", "avatar.png"},
           {"removeAvatar", "false"}},
          {{"User", "user"}},
          DonatedEntity{{"User", "user"}, {}}},
         {"firstName", "Ada"},
         {"user"}},
        {{CommandRequest::UpdateGroup{
             {ContactGroup::Guide, Text::changed("Mentors"), Text::unchanged()}}},
         {"UpdateGroupContext",
          {{"group", "guide"}, {"name", "Mentors"}},
          {{"Group", "guide"}},
          DonatedEntity{{"Group", "guide"}, {}}},
         {"name", "Mentors"},
         {"group guide"}},
        {{CommandRequest::UpdateContact{
             {contact_id,
              Text::unchanged(),
              Text::changed("Hopper"),
              Text::unchanged(),
              domain::concrete_operation_value::ContactGroupOperationValue::changed(
                  ContactGroup::Partner),
              {cmd::avatar::AvatarEdit::Remove{}}}}},
         {"UpdateContact",
          {{"contact", fed_contact},
           {"lastName", "Hopper"},
           {"group", "partner"},
           {"removeAvatar", "true"}},
          {{"Contact", fed_contact}, {"Group", "partner"}},
          DonatedEntity{{"Contact", fed_contact}, {}}},
         {"name", "Grace Hopper"},
         {std::string("item ") + fed_contact, "group partner"}},
        {{CommandRequest::UpdateContact{{contact_id,
                                         Text::unchanged(),
                                         Text::unchanged(),
                                         Text::unchanged(),
                                         {},
                                         avatar_set(std::nullopt)}}},
         {"UpdateContact",
          {{"contact", fed_contact}, {"avatar", "avatar"}, {"removeAvatar", "false"}},
          {{"Contact", fed_contact}},
          DonatedEntity{{"Contact", fed_contact}, {}}},
         {"name", "Grace Hopper"},
         {std::string("item ") + fed_contact}},
        {{CommandRequest::AddContact{
             {"Grace",
              "Hopper",
              "",
              ContactGroup::Align,
              {cmd::add_contact::ContactNextAction::Schedule{"Coffee", day("2026-04-01")}},
              {}}}},
         {"AddContact",
          {{"firstName", "Grace"},
           {"lastName", "Hopper"},
           {"context", ""},
           {"group", "align"},
           {"nextStep", "schedule"},
           {"interaction", "Coffee"},
           {"nextDate", "2026-04-01"},
           {"removeAvatar", "false"}},
          {{"Group", "align"}}},
         {},
         {"group align"}},
        {{CommandRequest::ActivateContact{{contact_id}}},
         {"ActivateContact",
          {{"contact", fed_contact}},
          {{"Contact", fed_contact}},
          DonatedEntity{{"Contact", fed_contact}, {}}},
         {"name", "Grace Hopper"},
         {std::string("item ") + fed_contact}},
        {{CommandRequest::DeactivateContact{{contact_id}}},
         {"DeactivateContact",
          {{"contact", fed_contact}},
          {{"Contact", fed_contact}},
          DonatedEntity{{"Contact", fed_contact}, {}}},
         {"name", "Grace Hopper"},
         {std::string("item ") + fed_contact}},
        {{CommandRequest::CompleteOnboarding{
             {day("2026-03-01"),
              {{ContactGroup::Align, "Ship it"}, {ContactGroup::Network, "Meet people"}}}}},
         {"CompleteOnboarding",
          {{"checkInDate", "2026-03-01"},
           {"alignContext", "Ship it"},
           {"networkContext", "Meet people"}},
          {}},
         {},
         {}},
        {{CommandRequest::AddAction{
             {{cmd::individual::IndividualTarget::Contact{
                  documents::id::ContactId::from_str(fed_contact).value()}},
              documents::work::action_kind::ActionKind::Commitment,
              "Send the paper",
              {Schedule::Recurring{day("2026-03-02"), "every 2 weeks", std::nullopt}},
              documents::work::action_kind::Owner::Theirs}}},
         {"RecordCommitment",
          {{"subject", "contact"},
           {"contact", fed_contact},
           {"name", "Send the paper"},
           {"date", "2026-03-02"},
           {"repeats", "every 2 weeks"},
           {"owner", "theirs"}},
          {{"Contact", fed_contact}}},
         {},
         {std::string("item ") + fed_contact}},
        {{CommandRequest::AddAction{{{cmd::individual::IndividualTarget::User{}},
                                     documents::work::action_kind::ActionKind::Event,
                                     "Read",
                                     {Schedule::OneTime{day("2026-03-03")}},
                                     documents::work::action_kind::Owner::Mine}}},
         {"PlanInteraction",
          {{"subject", "user"}, {"name", "Read"}, {"date", "2026-03-03"}, {"owner", "mine"}},
          {}},
         {},
         {}},
        {{CommandRequest::UpdateAction{
             {id<ids::ActionIdValue>(fed_action),
              Text::changed("Tea"),
              {},
              {},
              {cmd::update_action::ActionRecurrenceEdit::Set{day("2026-03-02"), "weekly",
                                                             day("2026-06-01")}},
              domain::concrete_operation_value::ActionKindOperationValue::changed(
                  documents::work::action_kind::ActionKind::Event)}}},
         {"EditAction",
          {{"action", fed_action},
           {"name", "Tea"},
           {"kind", "event"},
           {"recurrence", "set"},
           {"starting", "2026-03-02"},
           {"repeats", "weekly"},
           {"ending", "2026-06-01"}},
          {{"Action", fed_action}},
          DonatedEntity{{"Action", fed_action}, {}}},
         {"title", "Coffee"},
         {std::string("item ") + fed_action}},
        {{CommandRequest::UpdateAction{
             {id<ids::ActionIdValue>(fed_action),
              Text::unchanged(),
              {domain::concrete_operation_value::DateOperationValue::Changed{day("2026-03-09")}},
              domain::concrete_operation_value::OwnerOperationValue::changed(
                  documents::work::action_kind::Owner::Mine),
              {cmd::update_action::ActionRecurrenceEdit::Remove{}},
              {}}}},
         {"EditAction",
          {{"action", fed_action},
           {"date", "2026-03-09"},
           {"owner", "mine"},
           {"recurrence", "remove"}},
          {{"Action", fed_action}},
          DonatedEntity{{"Action", fed_action}, {}}},
         {"title", "Coffee"},
         {std::string("item ") + fed_action}},
        {{CommandRequest::RescheduleOccurrence{
             {id<ids::OccurrenceIdValue>(fed_occurrence), day("2026-02-04")}}},
         {"RescheduleOccurrence",
          {{"occurrence", fed_occurrence}, {"date", "2026-02-04"}},
          {{"Occurrence", fed_occurrence}},
          DonatedEntity{{"Occurrence", fed_occurrence}, {}}},
         {"title", "Coffee"},
         {std::string("item ") + fed_occurrence}},
        {{CommandRequest::DeferTask{{id<ids::TaskIdValue>(fed_task), day("2026-02-03")}}},
         {"DeferTask",
          {{"task", fed_task}, {"date", "2026-02-03"}},
          {{"Task", fed_task}},
          DonatedEntity{{"Task", fed_task}, {}}},
         {"title", "Call Grace"},
         {std::string("item ") + fed_task}},
        {{CommandRequest::EndAction{{id<ids::ActionIdValue>(fed_action)}}},
         {"EndAction",
          {{"action", fed_action}},
          {{"Action", fed_action}},
          DonatedEntity{{"Action", fed_action}, {}}},
         {"title", "Coffee"},
         {std::string("item ") + fed_action}},
        {{CommandRequest::AddEntry{{id<ids::OccurrenceIdValue>(fed_occurrence),
                                    fed_journal({Next::Schedule{"Lunch", day("2026-05-01")}}),
                                    cmd::add_entry::EntryDisposition::SaveDraft}}},
         {"JournalOccurrence",
          {{"occurrence", fed_occurrence},
           {"observations", "Talked about ships"},
           {"sentiment", "positive"},
           {"nextAction", "schedule"},
           {"nextDate", "2026-05-01"},
           {"nextTitle", "Lunch"},
           {"disposition", "draft"}},
          {{"Occurrence", fed_occurrence}}},
         {},
         {std::string("item ") + fed_occurrence}},
        {{CommandRequest::UpdateEntry{
             {id<ids::EntryIdValue>(fed_entry), fed_journal({Next::Clear{}})}}},
         {"EditEntry",
          {{"entry", fed_entry},
           {"observations", "Talked about ships"},
           {"sentiment", "positive"},
           {"nextAction", "clear"}},
          {{"Entry", fed_entry}},
          DonatedEntity{{"Entry", fed_entry}, {}}},
         {"title", "Coffee"},
         {std::string("item ") + fed_entry}},
        {{CommandRequest::CompleteEntry{
             {id<ids::EntryIdValue>(fed_entry), fed_journal({Next::Deferred{day("2026-05-02")}})}}},
         {"CompleteEntry",
          {{"entry", fed_entry},
           {"observations", "Talked about ships"},
           {"sentiment", "positive"},
           {"nextAction", "planLater"},
           {"nextDate", "2026-05-02"}},
          {{"Entry", fed_entry}},
          DonatedEntity{{"Entry", fed_entry}, {}}},
         {"title", "Coffee"},
         {std::string("item ") + fed_entry}},
    };
    // The eighteen rows name sixteen intents, since UpdateContact and EditAction come twice; the
    // set folds the repeats for the count at the end.
    std::set<std::string> intents;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.donation.intent);
        // Asked items and log lines start afresh for each row, but the store keeps growing, so the
        // row's own donation is the last one.
        asked.clear();
        capture.clear();
        receive(c.command);
        const auto kept = store.donations();
        ASSERT_FALSE(kept.empty());
        auto donation = kept.back();
        EXPECT_EQ(asked, c.asked) << "the items are looked up in order, after the change";
        // Must stop the test on a mismatch: the lines below read the expected result as soon as
        // the actual one is there.
        ASSERT_EQ(donation.result.has_value(), c.donation.result.has_value());
        if (donation.result) {
            EXPECT_EQ(donation.result->entity, c.donation.result->entity);
            // Only the title is checked among the properties. They are then cleared in the copy,
            // because the table's entity has none and the comparison of the whole donation would
            // otherwise fail on them.
            EXPECT_EQ(donation.result->properties[c.title.first], c.title.second);
            donation.result->properties.clear();
        }
        EXPECT_EQ(donation, c.donation);
        EXPECT_THAT(feed_lines(), ElementsAre("Command feed: received UI command",
                                              "Command feed: donated " + c.donation.intent +
                                                  (c.donation.result ? " with result" : "")));
        intents.insert(c.donation.intent);
    }
    EXPECT_EQ(intents.size(), 16U) << "every donated intent";
    EXPECT_EQ(background, static_cast<int>(std::size(cases)))
        << "the store is written in the background";
}

TEST_F(CommandFeedTest, CommandsThatDonateNothingAskNothing) {
    // These go straight to the subscriber, because the fixture's receive waits for a donation or
    // an error that they do not bring. The EndAction after them gives the event loop its turn, so
    // a lookup caused by the first two would show up in asked beside its own.
    subscriber.receive({CommandRequest::RecordInteraction{}});
    subscriber.receive({CommandRequest::SetGroups{}});
    receive({CommandRequest::EndAction{{id<ids::ActionIdValue>(fed_action)}}});
    ASSERT_EQ(store.donations().size(), 1U);
    EXPECT_EQ(store.donations()[0].intent, "EndAction");
    EXPECT_EQ(asked, (std::vector<std::string>{std::string("item ") + fed_action}));
    const std::string received = "Command feed: received UI command";
    // All three received lines come before the donation, as receiving logs at once while the
    // donation waits for its lookup.
    EXPECT_THAT(feed_lines(), ElementsAre(received, received, received,
                                          "Command feed: donated EndAction with result"));
}

TEST_F(CommandFeedTest, ADeletionRemovesTheDonationsInvolvingItsItemWithoutAsking) {
    const auto contact_id = id<ids::ContactIdValue>(fed_contact);
    receive({CommandRequest::ActivateContact{{contact_id}}});
    receive(
        {CommandRequest::AddAction{{{cmd::individual::IndividualTarget::Contact{
                                        documents::id::ContactId::from_str(fed_contact).value()}},
                                    documents::work::action_kind::ActionKind::Event,
                                    "Tea",
                                    {cmd::add_action::ActionSchedule::OneTime{day("2026-03-03")}},
                                    documents::work::action_kind::Owner::Mine}}});
    receive({CommandRequest::RescheduleOccurrence{
        {id<ids::OccurrenceIdValue>(fed_occurrence), day("2026-02-04")}}});
    receive({CommandRequest::DeferTask{{id<ids::TaskIdValue>(fed_task), day("2026-02-03")}}});
    ASSERT_EQ(store.donations().size(), 4U);
    // The lookups and lines of the four commands above must go, or the checks for an empty asked
    // and for six feed lines would count them.
    asked.clear();
    capture.clear();

    // Deleting the contact takes two of the four, its activation and the action planned with it;
    // skipping the occurrence counts as a deletion and takes its rescheduling; deleting the action
    // matches nothing, since the planned action was donated without an id of its own. So 4 - 2 - 1
    // - 0 leaves the task's. The removed line is logged even when nothing was there to remove.
    for (const auto& deletion :
         {CommandRequest{CommandRequest::DeleteContact{{contact_id}}},
          CommandRequest{
              CommandRequest::SkipOccurrence{{id<ids::OccurrenceIdValue>(fed_occurrence)}}},
          CommandRequest{CommandRequest::DeleteAction{{id<ids::ActionIdValue>(fed_action)}}}}) {
        // The fixture's receive would wait in vain, as a removal adds no donation and no error.
        // Nothing is looked up and the runner works at once, so the store can be read right after
        // the loop.
        subscriber.receive(deletion);
    }
    const auto left = store.donations();
    ASSERT_EQ(left.size(), 1U) << "the contact's activation and the action for it went";
    EXPECT_EQ(left[0].intent, "DeferTask");
    EXPECT_TRUE(asked.empty());
    const std::string received = "Command feed: received UI command";
    const std::string removed = "Command feed: removed donations for a deleted entity";
    EXPECT_THAT(feed_lines(), ElementsAre(received, removed, received, removed, received, removed));
}

TEST_F(CommandFeedTest, AFailedLookupCostsItsCommandAloneAndLogsOneLine) {
    // The change to the Guide group would call for a second lookup after the contact's. As the
    // contact is reported NotFound, the feed stops there and keeps no partial donation.
    receive({CommandRequest::UpdateContact{
        {id<ids::ContactIdValue>(fed_gone),
         Text::changed("Grace"),
         Text::unchanged(),
         Text::unchanged(),
         domain::concrete_operation_value::ContactGroupOperationValue::changed(ContactGroup::Guide),
         {}}}});
    EXPECT_TRUE(store.donations().empty());
    EXPECT_EQ(asked, (std::vector<std::string>{std::string("item ") + fed_gone}))
        << "the group is not asked for once the contact failed";
    EXPECT_EQ(capture.messages(log::Level::error),
              (std::vector<std::string>{"Command feed donation failed"}));

    // The failure logged before is part of receive's starting count, so this wait ends on the new
    // donation or on a second error. Getting the donation shows that the feed went on after the
    // failure.
    receive({CommandRequest::EndAction{{id<ids::ActionIdValue>(fed_action)}}});
    ASSERT_EQ(store.donations().size(), 1U);
    EXPECT_EQ(store.donations()[0].intent, "EndAction");
}

TEST_F(CommandFeedTest, ACommandLeftWhenItsSubscriberGoesIsDropped) {
    {
        // Shares the client and the store with the fixture's subscriber, but goes at the end of
        // the block, before anything has waited on the event loop, so its command is still pending
        // when it is destroyed.
        const CommandFeedSubscriber leaving{client, store, localization::Locale::English,
                                            [](std::function<void()> work) { work(); }};
        leaving.receive({CommandRequest::EndAction{{id<ids::ActionIdValue>(fed_action)}}});
    }
    // Waiting for this command also gives the abandoned one its chance to run. The single donation
    // and the single lookup show that it neither reached the store nor asked for its action.
    receive({CommandRequest::DeferTask{{id<ids::TaskIdValue>(fed_task), day("2026-02-03")}}});
    ASSERT_EQ(store.donations().size(), 1U);
    EXPECT_EQ(store.donations()[0].intent, "DeferTask");
    EXPECT_EQ(asked, (std::vector<std::string>{std::string("item ") + fed_task}));
}

TEST_F(CommandFeedTest, AnAnswerOfAnotherKindThanAskedDonatesNothing) {
    // The answer's case decides, not its content: UserEdited holds the very values that answer_for
    // gives as User, and is still turned down. Done brings no task to donate.
    const struct {
        CommandRequest command;
        Answer answer;
    } cases[] = {
        // The same fields as the user, but not the user's answer.
        {{CommandRequest::UpdateUser{
             {Text::changed("Ada"), Text::unchanged(), Text::unchanged(), {}}}},
         {Answer::UserEdited{{"Ada", "Lovelace", "Engines", {}}}}},
        {{CommandRequest::DeferTask{{id<ids::TaskIdValue>(fed_task), day("2026-02-03")}}},
         {Answer::Done{}}},
    };
    for (const auto& c : cases) {
        // Cleared so that the exact comparison with one error line holds for the second row too.
        // The store needs no clearing, as it must stay empty throughout.
        capture.clear();
        answer = [&c](const QueryRequest&) { return c.answer; };
        receive(c.command);
        EXPECT_TRUE(store.donations().empty());
        EXPECT_EQ(capture.messages(log::Level::error),
                  (std::vector<std::string>{"Command feed donation failed"}));
    }
}

}  // namespace
}  // namespace orvella::kit::intents
