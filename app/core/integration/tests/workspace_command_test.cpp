// The commands that replay a form through the integration desk: each runs the windows' workflow
// with the request's values and their commit, answers with what changed or why nothing did, and
// the completions wait for the current instant first.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/time/time_request.hpp"
#include "app/core/integration/service/integration.hpp"
#include "app/core/integration/tests/workspace.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::integration::integration {
// Failures print as the case indices of the answer and of its failure.
void PrintTo(const Response& response, std::ostream* out) {
    *out << "response " << response.value.index();
    // The lookup gives null when the response holds another case, so a response prints its own
    // index and then at most one of the two suffixes. A response that is neither a failure nor an
    // answer, such as a finished onboarding, prints the index alone.
    if (const auto* failed = orvella::get_if<Response::CommandFailed>(&response.value)) {
        *out << " failure " << failed->failure.value.index();
    }
    // The index printed here is that of the query answer inside the response, which tells a
    // contact answer from an entry answer when a comparison fails.
    if (const auto* answered = orvella::get_if<Response::Answered>(&response.value)) {
        *out << " answer " << answered->answer.value.index();
    }
}
}  // namespace orvella::integration::integration

namespace orvella::integration::testing {
namespace {

using command::CommandFailure;
using commands::request::CommandRequest;
using documents::OperationValue;
using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using domain::date_value::DateValue;
using effects::time::TimeRequest;
using effects::time::TimeResponse;
using integration::Integration;
using integration::IntegrationEvent;
using integration::Response;
using Probe = runtime::testing::Probe<IntegrationEvent>;
using Text = OperationValue<std::string>;
using Target = commands::individual::IndividualTarget;

// Up to 99 commands a test; the first nine keep the ids they always had.
request::RequestIdValue command_id(int n) {
    // The fixed text ends in ten digits of the UUID's last group, so exactly two more must follow.
    // 1 becomes "c1" and 12 becomes "12"; a "c" never starts a decimal number, so the two ranges
    // cannot collide. 100 would add three digits and no longer form a UUID.
    const std::string last = n < 10 ? "c" + std::to_string(n) : std::to_string(n);
    // The parsed value is taken without a check, which relies on the number staying within two
    // digits.
    return request::RequestIdValue::from_uuid(
        primitives::uuid::Uuid::parse("1ba7b810-9dad-11d1-80b4-00c04fd430" + last).value());
}

// Gives the date type the command forms take, whereas `day` gives the plain date that the
// workspace helpers and the documents use. The text must be a valid ISO date because the result is
// unwrapped at once.
DateValue day_value(const char* iso) {
    return DateValue::from_str(iso).value();
}

// Builds a journal edit in which a missing text means "leave as stored", which differs from an
// empty text: nullopt becomes unchanged, while "" would be a change to an empty value. The next
// step starts out unchanged, and tests that need another one overwrite that field afterwards.
commands::update_entry::JournalEdit journal_edit(std::optional<std::string> observations,
                                                 commands::update_entry::SentimentEdit sentiment,
                                                 std::optional<std::string> comments) {
    // The initializers follow the order observations, sentiment, comments, next action. The two
    // texts have the same type, so swapping them would still compile and quietly test the wrong
    // field.
    return {observations ? Text::changed(*observations) : Text::unchanged(),
            std::move(sentiment),
            comments ? Text::changed(*comments) : Text::unchanged(),
            {commands::update_entry::JournalNextActionEdit::Unchanged{}}};
}

// The journal edit with its next step deferred to the day.
commands::update_entry::JournalEdit deferring(commands::update_entry::JournalEdit edit,
                                              const char* iso) {
    // Replaces the unchanged next step that `journal_edit` put in. The edit was taken by value, so
    // the caller's own edit is not altered.
    edit.next_action = {
        commands::update_entry::JournalNextActionEdit::Deferred{DateValue::from_str(iso).value()}};
    return edit;
}

// Wraps the sentiment as an explicit set, distinct from the unchanged and clear cases that the
// journal tests build by hand.
commands::update_entry::SentimentEdit set_sentiment(documents::work::reaction::Sentiment chosen) {
    return {commands::update_entry::SentimentEdit::Set{chosen}};
}

// Holds one workspace and one integration for a test. Commands enter through `command`, results
// are read back by command number through `answer`, and stored effects are checked on `document`.
// GoogleTest builds a new fixture for each test, so every test may number its commands from 1
// again.
class WorkspaceCommand : public ::testing::Test {
  protected:
    // An active workspace keeps a contact: without one it returns to onboarding.
    explicit WorkspaceCommand(bool onboarding = false) : workspace(onboarding) {
        // The onboarding variant skips this contact because its tests need to see the refusal
        // given when no contact exists yet.
        if (!onboarding) {
            workspace.add_contact("Mary", "Somerville", ContactGroup::Network);
        }
    }

    // Sends the command with the store and the avatar resolver it works on, and hands back a probe
    // over the effects that the update returned. A command that finishes at once can drop the
    // probe; one that waits for the time needs it kept, since `answer_time` replies through it.
    Probe command(int n, CommandRequest request_value) {
        return Probe(
            integration.update({IntegrationEvent::Command{command_id(n), std::move(request_value)}},
                               {workspace.store(), workspace.avatars()}));
    }
    // Answers the command's request for the current instant with noon today.
    void answer_time(Probe& probe) {
        // The time must be the first effect the command asked for. A failed assertion here leaves
        // this helper but not the calling test, which goes on to its own checks.
        ASSERT_EQ(probe.request<TimeRequest>(0), (TimeRequest{TimeRequest::Now{}}));
        // 1,773,144,000 seconds is 20,522 days of 86,400 seconds plus 43,200, which is 12:00 UTC
        // on 2026-03-10. That matches the workspace's today, so entries completed through this
        // helper carry that date.
        ASSERT_TRUE(probe.answer(0, TimeResponse{TimeResponse::Now{{1'773'144'000, 0}}}));
        // Answering the probe merely produces events. They have to be fed back into the
        // integration by hand, otherwise the command stays in processing and no response is filed.
        for (auto& event : probe.take_events()) {
            integration.update(std::move(event), {workspace.store(), workspace.avatars()});
        }
    }
    // Looks the response up by the id that `command` derived from the same number. The command
    // must already have been answered: a waiting one has no response to find, so tests call
    // `answer_time` or settle the picture first.
    const Response& answer(int n) const {
        return integration.responses().at(request::RequestId::from(command_id(n))).response;
    }
    // Unwraps two layers: the response must be the answered case, and the query answer inside it
    // must be the case A. A test that names the wrong A, or whose command was refused, therefore
    // fails here and not in a later comparison.
    template <class A>
    const A& answered(int n) const {
        return orvella::get<A>(orvella::get<Response::Answered>(answer(n).value).answer.value);
    }
    // Builds the whole expected response, so comparing with it checks the kind of failure together
    // with its details, such as the field name or the id of a duplicate.
    Response failed(CommandFailure failure) const {
        return {Response::CommandFailed{std::move(failure)}};
    }
    // Goes through the store's reader on each call, so a check written after a command sees what
    // that command left behind. Tests that need the earlier state copy it first.
    const documents::workspace::WorkspaceDocument& document() {
        return workspace.store().reader().document();
    }

    // The integration does not hold this workspace; `command` and `answer_time` pass its store in
    // with each update, and both must use the same one for a waiting command to finish against the
    // right data.
    Workspace workspace;
    Integration integration;
};

// The answer waits for the picture: stored, it is filed once the save naming it is stored;
// refused, the failure carries the reason; never started, the change is not confirmed.
TEST_F(WorkspaceCommand, EditsTheUserAndAnswersOnceTheNewPictureIsKeptOrRefused) {
    // Sends a user edit that always carries a picture, and with a name also changes the context.
    // Without a name both texts stay unchanged, so the later calls exercise the picture alone. The
    // returned request is the key under which the picture's progress is reported.
    const auto set_picture = [this](int n, std::optional<std::string> first_name) {
        command(n, {CommandRequest::UpdateUser{
                       {first_name ? Text::changed(*first_name) : Text::unchanged(),
                        Text::unchanged(),
                        first_name ? Text::changed("writes programs") : Text::unchanged(),
                        {commands::avatar::AvatarEdit::Set{{{0x89, 0x50}, "png"}}}}}});
        // The command must still be open here, since the answer depends on what becomes of the
        // picture.
        EXPECT_FALSE(integration.responses().contains(request::RequestId::from(command_id(n))));
        // Taking the changes also empties the list. The lambda runs three times and expects
        // exactly one change each time; if earlier ones stayed behind, the second call would see
        // two.
        auto changes = integration.take_avatar_changes();
        EXPECT_EQ(changes.size(), 1U);
        EXPECT_TRUE(orvella::holds_alternative<workspace_activity::avatar::AvatarEvent::Set>(
            changes.at(0).edit.value));
        return changes.at(0).request;
    };
    // The task number is 0 in every trace, so the newly generated session id is what tells one
    // trace from another. The test needs that to report an unrelated picture as settled.
    const auto trace = [] {
        return effects::document::DocumentTrace::from_task(
            0, effects::document::SessionId::generate());
    };

    const auto kept = trace();
    const auto request = set_picture(1, "Augusta");
    // The texts are stored as soon as the command runs; the wait for the picture holds back the
    // answer, not the edit.
    EXPECT_EQ(document().user_context, "writes programs");
    // Ties the waiting request to its trace. Later reports name the trace and not the request, so
    // this has to come before the picture is settled.
    static_cast<void>(integration.avatar_started(request, kept));
    // Settles under a new trace that no request was started with, which must leave the waiting
    // request alone.
    static_cast<void>(integration.avatar_settled(trace(), std::nullopt, 3));
    EXPECT_TRUE(integration.awaiting_avatar().contains(request)) << "another picture settled";
    // No reason is given, so the picture was kept, and 3 is the save that names it. A report that
    // save 2 is stored is too early and leaves the responses empty; the report for save 3 releases
    // the answer.
    static_cast<void>(integration.avatar_settled(kept, std::nullopt, 3));
    static_cast<void>(integration.stored(2));
    EXPECT_TRUE(integration.responses().empty()) << "the save naming the picture is not stored";
    static_cast<void>(integration.stored(3));
    const auto& edited = orvella::get<Response::UserEdited>(answer(1).value);
    EXPECT_EQ(edited.user.first_name, "Augusta");
    EXPECT_EQ(edited.user.last_name, "Lovelace");
    EXPECT_TRUE(edited.avatar_pending);

    // Here the settling report carries a reason. The answer then comes at once, with no stored
    // save needed, and repeats the reason word for word.
    const auto refused = trace();
    static_cast<void>(integration.avatar_started(set_picture(2, std::nullopt), refused));
    static_cast<void>(integration.avatar_settled(refused, "encrypt: no recipient", 3));
    EXPECT_EQ(answer(2), failed({CommandFailure::AvatarRefused{"encrypt: no recipient"}}));

    // Starting without a trace means that storing never began. Nothing could be reported as
    // settled later, so the request has to be answered now or it would wait forever.
    static_cast<void>(integration.avatar_started(set_picture(3, std::nullopt), std::nullopt));
    EXPECT_EQ(answer(3), failed({CommandFailure::Unavailable{}}));
    EXPECT_TRUE(integration.awaiting_avatar().empty());

    // A single space counts as blank. The refusal comes without any picture step, and the name set
    // by the first command stays in place.
    command(4, {CommandRequest::UpdateUser{
                   {Text::changed(" "), Text::unchanged(), Text::unchanged(), {}}}});
    EXPECT_EQ(answer(4), failed({CommandFailure::ValueRequired{"firstName"}}));
    EXPECT_EQ(document().user_first_name, "Augusta");
}

// A picture larger than the core stores is refused with the asset store's reason before any
// workflow runs: neither the command's texts nor a new contact are kept without it. A picture of
// exactly the limit goes on to be stored.
TEST_F(WorkspaceCommand, RefusesAPictureLargerThanTheCoreStoresBeforeKeepingAnything) {
    using commands::avatar::avatar_size_limit;
    using commands::avatar::AvatarEdit;
    using Next = commands::add_contact::ContactNextAction;
    // Varies just the number of bytes, since the size is what this test is about; the filler is
    // not a real image.
    const auto picture = [](std::uint64_t size) {
        return AvatarEdit{AvatarEdit::Set{{std::vector<std::uint8_t>(size, 0x89), "png"}}};
    };
    // The fixture's Mary is the one contact at this point, so the first entry of the map is hers.
    // That would no longer be certain once another contact is added.
    const auto mary = domain_identifiers::ContactIdValue::from(document().contacts.begin()->first);
    // Builds the three commands that can carry a picture for a given size. It is a function
    // because the list is needed twice, and the loops below move the requests out of it.
    const auto requests = [&](std::uint64_t size) {
        return std::vector<CommandRequest>{
            {CommandRequest::UpdateUser{
                {Text::changed("Augusta"), Text::unchanged(), Text::unchanged(), picture(size)}}},
            {CommandRequest::UpdateContact{{mary,
                                            Text::unchanged(),
                                            Text::unchanged(),
                                            Text::changed("astronomy"),
                                            {},
                                            picture(size)}}},
            {CommandRequest::AddContact{{"Grace",
                                         "Hopper",
                                         "navy",
                                         ContactGroup::Guide,
                                         {Next::PlanOn{day_value("2026-03-14")}},
                                         picture(size)}}},
        };
    };
    // Counted before any command runs, to show later that the refused addition did not leave a
    // contact without its picture.
    const auto contacts = document().contacts.size();
    int id = 1;
    // One byte over the limit: the limit is 4 × 1024 × 1024 = 4,194,304 bytes, so these pictures
    // have 4,194,305, the number quoted in the expected reason.
    for (auto& request : requests(avatar_size_limit + 1)) {
        command(id, std::move(request));
        EXPECT_EQ(answer(id), failed({CommandFailure::AvatarRefused{
                                  "asset is too large: 4194305 bytes (limit 4194304 bytes); "
                                  "resize the image and retry",
                                  true}}))
            << id;
        ++id;
    }
    // No picture may be queued for storing, and the checks after this show that the texts sent
    // along with the pictures were dropped as well.
    EXPECT_TRUE(integration.take_avatar_changes().empty());
    EXPECT_EQ(document().user_first_name, "Ada");
    EXPECT_EQ(document().contacts.size(), contacts);
    EXPECT_NE(document().contacts.begin()->second.context, "astronomy");

    // The same three commands at exactly the limit, with ids 4 to 6. They queue three pictures,
    // and the new first name is stored although none of the pictures has been settled.
    for (auto& request : requests(avatar_size_limit)) {
        command(id++, std::move(request));
    }
    EXPECT_EQ(integration.take_avatar_changes().size(), 3U);
    EXPECT_EQ(document().user_first_name, "Augusta");
}

TEST_F(WorkspaceCommand, GroupEditsAnswerTheGroupOrTheNameRefusal) {
    using Refusal = domain::people::group_name::GroupNameRefusal;
    // Gives the Guide group a name that the "another group's name" case can then clash with.
    workspace.rename_group(ContactGroup::Guide, "Mentors");
    // One group edit and its expected outcome; a missing failure means that the edit is accepted
    // and the group itself is the answer.
    struct Case {
        const char* name;
        commands::update_group::GroupEdit edit;
        std::optional<CommandFailure> failure;
    };
    // The accepted edit comes last, so the refused ones all run against an unrenamed Partner
    // group. Default edits count as unchanged, which makes the first case a request with nothing
    // to do; that is refused as invalid input and not answered as a success.
    const std::vector<Case> cases{
        {"nothing marked changed",
         {ContactGroup::Partner, {}, {}},
         {{CommandFailure::InvalidInput{}}}},
        {"a blank name",
         {ContactGroup::Partner, Text::changed("  "), {}},
         {{CommandFailure::GroupNameRefused{Refusal::Blank}}}},
        {"another group's name",
         {ContactGroup::Partner, Text::changed("Mentors"), {}},
         {{CommandFailure::GroupNameRefused{Refusal::Taken}}}},
        {"a new name and context",
         {ContactGroup::Partner, Text::changed("Peers"), Text::changed("who I build with")},
         std::nullopt},
    };
    int n = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        command(n, {CommandRequest::UpdateGroup{c.edit}});
        if (c.failure) {
            EXPECT_EQ(answer(n), failed(*c.failure));
        } else {
            EXPECT_EQ(answered<query::QueryAnswer::Group>(n).group.name, "Peers");
        }
        ++n;
    }
    // Reads the stored name, as the loop has only looked at the answers.
    EXPECT_EQ(domain::workspace::group_name(document(), ContactGroup::Partner), "Peers");
}

TEST_F(WorkspaceCommand, AddsAndEditsAContactThroughTheContactForm) {
    using Next = commands::add_contact::ContactNextAction;
    // Adds a contact whose first step is a named action on a date. The answer is the new contact,
    // with its two names joined for the summary.
    command(1, {CommandRequest::AddContact{{"Grace",
                                            "Hopper",
                                            "navy",
                                            ContactGroup::Guide,
                                            {Next::Schedule{"Coffee", day_value("2026-03-14")}},
                                            {}}}});
    const auto& added = answered<query::QueryAnswer::Contact>(1).contact;
    EXPECT_EQ(added.summary.name, "Grace Hopper");
    // The id is copied out of the answer because the later commands and document lookups are keyed
    // by it.
    const auto grace = added.summary.id;
    EXPECT_EQ(document().contacts.at(grace).group, ContactGroup::Guide);

    // Changes the context and the group and leaves both names unchanged. The answer must carry the
    // same id, so the contact was edited in place and not replaced.
    command(
        2,
        {CommandRequest::UpdateContact{{domain_identifiers::ContactIdValue::from(grace),
                                        Text::unchanged(),
                                        Text::unchanged(),
                                        Text::changed("compilers"),
                                        OperationValue<ContactGroup>::changed(ContactGroup::Align),
                                        {}}}});
    EXPECT_EQ(answered<query::QueryAnswer::Contact>(2).contact.summary.id, grace);
    EXPECT_EQ(document().contacts.at(grace).context, "compilers");
    EXPECT_EQ(document().contacts.at(grace).group, ContactGroup::Align);

    // Counted again after the successful addition, so the two refusals that follow are measured
    // against a workspace holding Grace.
    const auto contacts = document().contacts.size();
    command(3, {CommandRequest::AddContact{{"",
                                            "Turing",
                                            "maths",
                                            ContactGroup::Guide,
                                            {Next::PlanOn{day_value("2026-03-14")}},
                                            {}}}});
    EXPECT_EQ(answer(3), failed({CommandFailure::ValueRequired{"firstName"}}));
    // The id is well formed but belongs to no contact, so it gets past parsing and is refused by
    // the lookup.
    command(4, {CommandRequest::UpdateContact{{domain_identifiers::ContactIdValue::from_str(
                                                   "9a8b7c6d-1234-4def-8abc-0123456789ab")
                                                   .value(),
                                               Text::changed("Alan"),
                                               {},
                                               {},
                                               {},
                                               {}}}});
    EXPECT_EQ(answer(4), failed({CommandFailure::NotFound{}}));
    EXPECT_EQ(document().contacts.size(), contacts);
}

// Every text of a command passes the free text rule before any workflow runs: the refusal names
// the request's field and nothing is stored; the longest accepted texts are kept whole.
TEST_F(WorkspaceCommand, RefusesHostileTextsNamingTheField) {
    using Next = commands::add_contact::ContactNextAction;
    using validation::TextRefusal;
    // Varies the two texts under test and keeps the rest of the form valid, so a refusal can be
    // traced to one of them.
    const auto contact = [](std::string first, std::string context) {
        return CommandRequest{CommandRequest::AddContact{{std::move(first),
                                                          "Lovelace",
                                                          std::move(context),
                                                          ContactGroup::Guide,
                                                          {Next::PlanOn{day_value("2026-03-14")}},
                                                          {}}}};
    };
    // A pair of texts with the field that must be named and the rule that must be cited. Each row
    // breaks a rule in one field and leaves the other acceptable.
    struct Hostile {
        std::string first;
        std::string context;
        const char* field;
        TextRefusal refusal;
    };
    // The two limits differ by field: names follow the single-line limit and contexts the prose
    // limit. These strings sit exactly on the limit, so one more character is the smallest text
    // that is too long.
    const std::string longest_name(validation::kMaxLineCharacters, 'a');
    const std::string longest_context(validation::kMaxProseCharacters, 'c');
    // The oversized rows hold 10 × 1,048,576 = 10,485,760 characters, the boundary rows just one
    // too many. The row with a zero byte passes its length of 4 explicitly, because a string built
    // from the bare literal would end after "Ad" and be accepted. The line break is refused in a
    // first name, while the context further down is allowed one.
    const std::vector<Hostile> hostile = {
        {std::string(10 << 20, 'a'), "x", "firstName", TextRefusal::TooLong},
        {longest_name + "a", "x", "firstName", TextRefusal::TooLong},
        {"Ada", longest_context + "c", "context", TextRefusal::TooLong},
        {"Ada", std::string(10 << 20, 'c'), "context", TextRefusal::TooLong},
        {std::string("Ad\0a", 4), "x", "firstName", TextRefusal::Nul},
        {"Ada\x1b[31m", "x", "firstName", TextRefusal::ControlCharacter},
        {"\x1b]0;owned\x07", "x", "firstName", TextRefusal::ControlCharacter},
        {"Ada\u202Eecalevol", "x", "firstName", TextRefusal::DirectionOverride},
        {"Ada\nByron", "x", "firstName", TextRefusal::LineBreak},
        {"Ada\xff", "x", "firstName", TextRefusal::InvalidUtf8},
        {"Ada", "met at\x1b[2J", "context", TextRefusal::ControlCharacter},
    };
    const auto contacts = document().contacts.size();
    int id = 1;
    for (const Hostile& text : hostile) {
        // The row is constant, so its texts are copied into the request and remain available for
        // the failure message below.
        command(id, contact(text.first, text.context));
        EXPECT_EQ(answer(id), failed({CommandFailure::TextRefused{text.field, text.refusal}}))
            << text.field << " " << validation::to_string(text.refusal);
        ++id;
    }
    EXPECT_EQ(document().contacts.size(), contacts);

    // A multi-line context keeps its line breaks; the longest texts are accepted whole.
    command(id, contact(longest_name, "met at a conference\nlikes compilers"));
    const auto ada = answered<query::QueryAnswer::Contact>(id).contact.summary.id;
    EXPECT_EQ(document().contacts.at(ada).first_name, longest_name);
    // The id goes up before the command is sent, so `answer(id)` afterwards refers to this same
    // command.
    command(++id, {CommandRequest::UpdateContact{{domain_identifiers::ContactIdValue::from(ada),
                                                  Text::unchanged(),
                                                  Text::unchanged(),
                                                  Text::changed(longest_context),
                                                  {},
                                                  {}}}});
    EXPECT_EQ(document().contacts.at(ada).context, longest_context);
    // An edit goes through the same text rule as an addition. U+2066 is a directional isolate and
    // not an override, yet it is refused under the same reason as the U+202E row above.
    command(++id, {CommandRequest::UpdateContact{{domain_identifiers::ContactIdValue::from(ada),
                                                  Text::changed("Ada\u2066"),
                                                  Text::unchanged(),
                                                  Text::unchanged(),
                                                  {},
                                                  {}}}});
    EXPECT_EQ(answer(id),
              failed({CommandFailure::TextRefused{"firstName", TextRefusal::DirectionOverride}}));
    EXPECT_EQ(document().contacts.at(ada).first_name, longest_name);
}

// A text a form requires, given blank, is refused under the request's name for it before the form
// runs, so the caller learns which value to give; nothing is stored.
TEST_F(WorkspaceCommand, RefusesABlankRequiredTextNamingTheField) {
    using documents::work::action_kind::ActionKind;
    using documents::work::action_kind::Owner;
    // A contact with known names, so the refused edits can be checked against "Lovelace"
    // afterwards. Its id is needed in two forms: this one for document lookups and the converted
    // one for requests.
    const auto added = workspace.add_contact("Ada", "Lovelace", ContactGroup::Partner);
    const auto ada = domain_identifiers::ContactIdValue::from(added);
    // The blank values differ on purpose: an empty text, spaces alone, and a space with a line
    // break and a tab. All must count as blank, even in a context, where line breaks are otherwise
    // allowed. The same field name comes back from different commands, since it names the
    // request's field and not the form.
    const struct {
        const char* field;
        CommandRequest request;
    } cases[] = {
        {"lastName",
         {CommandRequest::UpdateContact{
             {ada, Text::unchanged(), Text::changed(""), Text::unchanged(), {}, {}}}}},
        {"context",
         {CommandRequest::UpdateContact{
             {ada, Text::unchanged(), Text::unchanged(), Text::changed(" \n\t"), {}, {}}}}},
        {"lastName",
         {CommandRequest::UpdateUser{
             {Text::unchanged(), Text::changed("  "), Text::unchanged(), {}}}}},
        {"context",
         {CommandRequest::UpdateGroup{
             {ContactGroup::Partner, Text::unchanged(), Text::changed("")}}}},
        {"name",
         {CommandRequest::AddAction{
             {{Target::User{}},
              ActionKind::Event,
              " ",
              {commands::add_action::ActionSchedule::OneTime{day_value("2026-03-14")}},
              Owner::Mine}}}},
    };
    // These are copies taken before the commands run, so the comparisons at the end are against
    // the old values and not against the document itself.
    const auto user_last_name = document().user_last_name;
    const auto context = document().contacts.at(added).context;
    const auto actions = document().actions.size();
    int id = 1;
    for (const auto& c : cases) {
        command(id, c.request);
        EXPECT_EQ(answer(id), failed({CommandFailure::ValueRequired{c.field}})) << c.field;
        ++id;
    }
    EXPECT_EQ(document().contacts.at(added).last_name, "Lovelace");
    EXPECT_EQ(document().contacts.at(added).context, context);
    EXPECT_EQ(document().user_last_name, user_last_name);
    EXPECT_EQ(document().actions.size(), actions);
}

TEST_F(WorkspaceCommand, AddsAndEditsAnActionThroughTheActionForm) {
    using Schedule = commands::add_action::ActionSchedule;
    using documents::work::action_kind::ActionKind;
    using documents::work::action_kind::Owner;
    // Kept in a variable because the same form is sent twice: first to add the action and then to
    // show that repeating it is refused.
    const commands::add_action::ActionAdd weekly{
        {Target::User{}},
        ActionKind::Commitment,
        "Review",
        {Schedule::Recurring{day_value("2026-03-11"), "every 1 week", std::nullopt}},
        Owner::Theirs};
    command(1, {CommandRequest::AddAction{weekly}});
    const auto& added = answered<query::QueryAnswer::Action>(1).action;
    EXPECT_EQ(added.name, "Review");
    EXPECT_EQ(added.kind, ActionKind::Commitment);
    EXPECT_EQ(added.owner, Owner::Theirs);
    EXPECT_TRUE(added.recurrence.has_value());
    // The id of the action just added is kept for two uses: the duplicate refusal must name it,
    // and the edit is addressed to it.
    const auto id = domain_identifiers::ActionIdValue::from(added.id);

    // While the first action is open, an identical one is refused, and the failure points at the
    // existing action instead of merely saying no.
    command(2, {CommandRequest::AddAction{weekly}});
    EXPECT_EQ(answer(2), failed({CommandFailure::DuplicateOpenAction{id}}));

    // The empty braces leave the remaining fields as stored; the name and, on the next line, the
    // recurrence are what this edit changes.
    commands::update_action::ActionEdit edit{id, Text::changed("Weekly review"), {}, {}, {}, {}};
    // Removing is its own case because leaving the recurrence unchanged would keep the weekly
    // repeat.
    edit.recurrence = {commands::update_action::ActionRecurrenceEdit::Remove{}};
    command(3, {CommandRequest::UpdateAction{edit}});
    const auto& edited = answered<query::QueryAnswer::Action>(3).action;
    EXPECT_EQ(edited.name, "Weekly review");
    EXPECT_FALSE(edited.recurrence.has_value());

    // Reuses the edit with an id that no action has, so the target is the one thing that differs
    // from the accepted command.
    edit.action_id =
        domain_identifiers::ActionIdValue::from_str("9a8b7c6d-1234-4def-8abc-0123456789ab").value();
    command(4, {CommandRequest::UpdateAction{edit}});
    EXPECT_EQ(answer(4), failed({CommandFailure::NotFound{}}));
}

TEST_F(WorkspaceCommand, RecordsAnInteractionOnceTheTimeIsKnown) {
    using documents::work::reaction::Sentiment;
    // The action is dated 2026-03-09, a day before the workspace's today, to keep the date of the
    // action apart from the date of completion. The probe is kept because the command asks for the
    // time through it.
    auto probe = command(
        1, {CommandRequest::RecordInteraction{{{Target::User{}},
                                               documents::work::action_kind::ActionKind::Event,
                                               "Walk",
                                               day_value("2026-03-09"),
                                               documents::work::action_kind::Owner::Mine,
                                               "talked about the garden",
                                               Sentiment::Positive,
                                               "more walks"}}});
    // Before the time is known the command is neither answered nor lost: it sits in processing.
    EXPECT_TRUE(integration.responses().empty());
    EXPECT_EQ(integration.processing().size(), 1U);
    answer_time(probe);
    const auto& entry = answered<query::QueryAnswer::Entry>(1).entry;
    EXPECT_EQ(entry.observations, "talked about the garden");
    EXPECT_EQ(entry.sentiment, Sentiment::Positive);
    // The completion date comes from the supplied instant, not from the 2026-03-09 in the form.
    EXPECT_EQ(entry.completed_on, day("2026-03-10"));
    EXPECT_TRUE(integration.processing().empty());

    // A blank name is refused before the command waits for the time, so the response is there
    // without a call to `answer_time`.
    command(2, {CommandRequest::RecordInteraction{{{Target::User{}},
                                                   documents::work::action_kind::ActionKind::Event,
                                                   "",
                                                   day_value("2026-03-09"),
                                                   documents::work::action_kind::Owner::Mine,
                                                   "x",
                                                   Sentiment::Neutral,
                                                   "y"}}});
    EXPECT_EQ(answer(2), failed({CommandFailure::ValueRequired{"name"}}));
}

// Work for an inactive contact is refused with that reason, which the person can act on, never as
// a change the workspace did not foresee.
TEST_F(WorkspaceCommand, WorkForAnInactiveContactIsRefusedWithThatReason) {
    using documents::work::action_kind::ActionKind;
    using documents::work::action_kind::Owner;
    const auto ada = workspace.add_contact("Ada", "Lovelace", ContactGroup::Partner);
    workspace.deactivate(ada);
    const Target inactive{Target::Contact{ada}};
    // Counted after the contact was added and deactivated, so whatever that setup did to the
    // actions does not disturb the comparison.
    const auto actions = document().actions.size();
    // Both commands must give this same reason, although one is refused at once and the other only
    // after waiting.
    const CommandFailure refused{CommandFailure::Blocked{command::ChangeBlocked::ContactInactive}};

    command(1, {CommandRequest::AddAction{
                   {inactive,
                    ActionKind::Event,
                    "Tea",
                    {commands::add_action::ActionSchedule::OneTime{day_value("2026-03-20")}},
                    Owner::Mine}}});
    EXPECT_EQ(answer(1), failed(refused));

    auto probe = command(2, {CommandRequest::RecordInteraction{
                                {inactive, ActionKind::Event, "Walk", day_value("2026-03-09"),
                                 Owner::Mine, "talked about the garden",
                                 documents::work::reaction::Sentiment::Positive, "more walks"}}});
    // Refused when it is recorded, once the time is known.
    ASSERT_EQ(integration.processing().size(), 1U);
    // The recording is accepted at first and checked against the contact when it resumes, so the
    // refusal appears after this call.
    answer_time(probe);
    EXPECT_EQ(answer(2), failed(refused));
    EXPECT_EQ(document().actions.size(), actions) << "nothing was planned or recorded";
}

// A change the domain refuses for a reason its rules name is answered with that reason, the one
// the windows, the bus and the client say, whichever command asked for it; nothing is written.
TEST_F(WorkspaceCommand, RefusedDatesAndCompletionsAnswerTheRulesReason) {
    using documents::people::contact::ContactLifecycle;
    using documents::work::reaction::Sentiment;
    using Next = commands::update_entry::JournalNextActionEdit;
    // The preparation is a function and not plain data because the expected failure may name an id
    // that exists only once the workspace has been set up, as in the duplicate action case.
    struct Case {
        const char* name;
        // Prepares the workspace and gives the command, and the failure it is refused with.
        std::function<std::pair<CommandRequest, CommandFailure>(Workspace&)> refused;
    };
    // The cases share the fixture's workspace and run in order, so each one creates the contact or
    // action it needs and does not rely on what earlier cases left.
    const std::vector<Case> cases{
        {"deferring a task of a contact made inactive on another device, not yet closed out",
         [](Workspace& open) {
             const auto ada = open.add_contact("Ada", "Byron", ContactGroup::Partner);
             // Works on a copy of the document, so the change can be made as if it had been merged
             // from elsewhere and then put back whole.
             auto merged = open.store().document();
             std::optional<documents::id::TaskId> task;
             for (const auto& [id, stored] : merged.tasks) {
                 const auto* schedule =
                     orvella::get_if<documents::work::task::TaskReference::Schedule>(
                         &stored.kind.value);
                 // The workspace also holds Mary, so a task is taken only when its schedule
                 // belongs to the contact added here.
                 if (schedule != nullptr && schedule->individual == IndividualId::contact(ada)) {
                     task = id;
                 }
             }
             // Sets the lifecycle on the document itself instead of calling `deactivate`, so the
             // task found above remains for the command to name.
             EXPECT_TRUE(merged.update_contact(ada, {.lifecycle = ContactLifecycle::Inactive}));
             open.store().cached().replace(std::move(merged));
             // Unwrapping the task relies on the added contact having a scheduled task; if none
             // had been found, the case would stop here and send no command.
             return std::pair{
                 CommandRequest{
                     CommandRequest::DeferTask{{domain_identifiers::TaskIdValue::from(task.value()),
                                                day_value("2026-03-20")}}},
                 CommandFailure{CommandFailure::Blocked{command::ChangeBlocked::ContactInactive}}};
         }},
        {"rescheduling an occurrence whose entry is completed",
         [](Workspace& open) {
             const auto call =
                 open.add_action(IndividualId{IndividualId::User{}}, "Call", day("2026-03-10"));
             // Completing the entry first is what makes the reschedule below refusable: the
             // occurrence exists, but its entry is closed.
             open.complete(call.entry_id, day("2026-03-20"));
             return std::pair{CommandRequest{CommandRequest::RescheduleOccurrence{
                                  {domain_identifiers::OccurrenceIdValue::from(call.occurrence_id),
                                   day_value("2026-03-12")}}},
                              CommandFailure{CommandFailure::EntryCompleted{}}};
         }},
        {"completing an entry with a next action that is the open action itself",
         [](Workspace& open) {
             const auto ada = open.add_contact("Ada", "Byron", ContactGroup::Partner);
             const auto tea = open.add_action(IndividualId::contact(ada), "Tea", day("2026-03-10"));
             // Observations, sentiment and comments are all filled in, so the next step set below
             // is the one thing left to object to.
             auto journal = journal_edit("talked", set_sentiment(Sentiment::Positive), "more tea");
             // Same name and same date as the action being completed. That action is still open
             // when the check is made, so the refusal names Tea's own id as the duplicate.
             journal.next_action = {Next::Schedule{"Tea", day_value("2026-03-10")}};
             return std::pair{CommandRequest{CommandRequest::CompleteEntry{
                                  {domain_identifiers::EntryIdValue::from(tea.entry_id), journal}}},
                              CommandFailure{CommandFailure::DuplicateOpenAction{
                                  domain_identifiers::ActionIdValue::from(tea.action_id)}}};
         }},
    };
    int n = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [request, failure] = c.refused(workspace);
        // Copied after the preparation and before the command, so the final comparison covers just
        // what the command did.
        const auto before = workspace.store().document();
        auto probe = command(n, std::move(request));
        // Some refusals come at once and others after the wait for the time. An empty processing
        // list means the response is already filed and there is no time request to answer.
        if (!integration.processing().empty()) {
            answer_time(probe);
        }
        EXPECT_EQ(answer(n), failed(failure));
        EXPECT_EQ(workspace.store().document(), before) << "nothing was written";
        ++n;
    }
}

TEST_F(WorkspaceCommand, SavesADraftThenCompletesTheEntry) {
    using documents::work::reaction::Sentiment;
    using Disposition = commands::add_entry::EntryDisposition;
    // Adding an action yields the ids of its occurrence and its entry. The draft is addressed by
    // occurrence and the completion by entry, and both reach the same journal.
    const auto call =
        workspace.add_action(IndividualId{IndividualId::User{}}, "Call", day("2026-03-10"));
    const auto occurrence = domain_identifiers::OccurrenceIdValue::from(call.occurrence_id);
    const auto entry = domain_identifiers::EntryIdValue::from(call.entry_id);

    // A draft stores the observations without a sentiment or comments and leaves the entry without
    // a completion date. It needs no time, so it is answered directly.
    command(
        1, {CommandRequest::AddEntry{
               {occurrence,
                journal_edit("went well", {commands::update_entry::SentimentEdit::Unchanged{}}, {}),
                Disposition::SaveDraft}}});
    EXPECT_EQ(answered<query::QueryAnswer::Entry>(1).entry.observations, "went well");
    EXPECT_FALSE(answered<query::QueryAnswer::Entry>(1).entry.completed_on);

    // Observations are left unchanged, so the completion builds on the draft's "went well" and
    // supplies the sentiment, the comments and the next step that the draft lacked.
    auto completing = command(
        2, {CommandRequest::CompleteEntry{
               {entry, deferring(journal_edit({}, set_sentiment(Sentiment::Positive), "call again"),
                                 "2026-03-20")}}});
    answer_time(completing);
    const auto& completed = answered<query::QueryAnswer::Entry>(2).entry;
    EXPECT_EQ(completed.completed_on, day("2026-03-10"));
    EXPECT_EQ(completed.comments, "call again");

    // The same kind of draft that was accepted before is refused now, because the occurrence's
    // entry has been completed in between.
    command(3, {CommandRequest::AddEntry{
                   {occurrence, journal_edit("again", {}, {}), Disposition::SaveDraft}}});
    EXPECT_EQ(answer(3), failed({CommandFailure::EntryCompleted{}}));
}

TEST_F(WorkspaceCommand, CorrectsACompletedEntryWithoutTouchingItsNextStep) {
    using documents::work::reaction::Sentiment;
    using Next = commands::update_entry::JournalNextActionEdit;
    const auto call =
        workspace.add_action(IndividualId{IndividualId::User{}}, "Call", day("2026-03-10"));
    // Fills the journal that the rest of the test relies on: "calm", a positive sentiment and
    // "fine", with the next step on 2026-03-20.
    workspace.complete(call.entry_id, day("2026-03-20"));
    const auto entry = domain_identifiers::EntryIdValue::from(call.entry_id);
    // A copy of the whole document, so a change to the next step or any other part would show in
    // the comparisons.
    const auto stored = workspace.store().document();

    // Pairs an allowed correction with a new date for the next step, to show that the whole edit
    // is refused and "calmer" is not stored by itself.
    auto next_step = journal_edit("calmer", {}, {});
    next_step.next_action = {Next::Deferred{day_value("2026-03-25")}};
    struct Case {
        const char* name;
        commands::update_entry::JournalEdit journal;
        std::optional<CommandFailure> failure;
    };
    // A completed entry takes corrections but no new next step, and its sentiment may be replaced
    // but not cleared. The last case sends the values already stored, which is accepted and
    // changes nothing.
    const std::vector<Case> cases{
        {"a next step", next_step, {{CommandFailure::EntryCompleted{}}}},
        {"a cleared sentiment",
         journal_edit({}, {commands::update_entry::SentimentEdit::Clear{}}, {}),
         {{CommandFailure::InvalidInput{}}}},
        {"the stored values", journal_edit("calm", set_sentiment(Sentiment::Positive), "fine"),
         std::nullopt},
    };
    int n = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        command(n, {CommandRequest::UpdateEntry{{entry, c.journal}}});
        if (c.failure) {
            EXPECT_EQ(answer(n), failed(*c.failure));
        } else {
            EXPECT_EQ(answered<query::QueryAnswer::Entry>(n).entry.observations, "calm");
        }
        // This holds for the accepted case as well as the refused ones, since sending the stored
        // values again must leave the document equal.
        EXPECT_EQ(workspace.store().document(), stored);
        ++n;
    }

    // Completing an already completed entry acts as a correction: it is answered without asking
    // for the time. The comments are left out, so "fine" survives next to the new observations and
    // sentiment.
    command(n, {CommandRequest::CompleteEntry{
                   {entry, journal_edit("calmer", set_sentiment(Sentiment::Negative), {})}}});
    const auto& corrected = answered<query::QueryAnswer::Entry>(n).entry;
    EXPECT_EQ(corrected.observations, "calmer");
    EXPECT_EQ(corrected.sentiment, Sentiment::Negative);
    EXPECT_EQ(corrected.comments, "fine");
}

// The same fixture with the workspace still in onboarding and without Mary, so the tests decide
// when the profile and the first contact appear.
class OnboardingCommand : public WorkspaceCommand {
  protected:
    OnboardingCommand() : WorkspaceCommand(true) {}
    // Keeps the date fixed, so the tests vary nothing but the group contexts.
    CommandRequest completion(std::vector<commands::complete_onboarding::GroupContext> contexts) {
        return {CommandRequest::CompleteOnboarding{{day_value("2026-03-17"), std::move(contexts)}}};
    }
};

TEST_F(OnboardingCommand, FinishesOnlyOnceTheProfileAndAContactAreThere) {
    // Both the profile and a contact are missing here, and the profile is the one reported, which
    // fixes the order of the two checks.
    command(1, completion({}));
    EXPECT_EQ(answer(1), failed({CommandFailure::OnboardingNeedsProfile{}}));
    workspace.set_user_context("building things");
    command(2, completion({}));
    EXPECT_EQ(answer(2), failed({CommandFailure::OnboardingNeedsContact{}}));

    workspace.add_contact("Grace", "Hopper", ContactGroup::Partner);
    // Naming a group twice is refused outright; neither text wins over the other.
    command(3, completion({{ContactGroup::Partner, "peers"}, {ContactGroup::Partner, "again"}}));
    EXPECT_EQ(answer(3), failed({CommandFailure::InvalidInput{}}));
    // Grace is the only contact and belongs to Partner, so a context for Guide describes a group
    // with nobody in it and is refused.
    command(4, completion({{ContactGroup::Guide, "nobody there"}}));
    EXPECT_EQ(answer(4), failed({CommandFailure::InvalidInput{}}));
    EXPECT_EQ(document().stage, documents::workspace::Stage::Onboarding);

    // The context is given for the one group that has a contact. Success answers with a plain
    // done, so the new stage and the stored context are checked on the document.
    command(5, completion({{ContactGroup::Partner, "peers"}}));
    EXPECT_EQ(answer(5), (Response{Response::Done{}}));
    EXPECT_EQ(document().stage, documents::workspace::Stage::Active);
    EXPECT_EQ(domain::workspace::group_context(document(), ContactGroup::Partner), "peers");
    // Onboarding can be finished once; in an active workspace the command is no longer available.
    command(6, completion({}));
    EXPECT_EQ(answer(6), failed({CommandFailure::Unavailable{}}));
}

TEST_F(OnboardingCommand, WorkCommandsWaitForTheEndOfOnboardingButProfileEditsDoNot) {
    // The workspace helper can still add an action during onboarding, which gives the entry
    // commands real ids, so their refusal is not due to a missing target.
    const auto call =
        workspace.add_action(IndividualId{IndividualId::User{}}, "Call", day("2026-03-10"));
    const auto entry = domain_identifiers::EntryIdValue::from(call.entry_id);
    // The journals are left incomplete because these commands are refused before their content
    // matters. Even the completion, which otherwise waits for the time, must be answered at once.
    const std::vector<CommandRequest> waiting{
        {CommandRequest::AddAction{
            {{Target::User{}},
             documents::work::action_kind::ActionKind::Event,
             "Walk",
             {commands::add_action::ActionSchedule::OneTime{day_value("2026-03-12")}},
             documents::work::action_kind::Owner::Mine}}},
        {CommandRequest::UpdateEntry{{entry, journal_edit("x", {}, {})}}},
        {CommandRequest::CompleteEntry{{entry, journal_edit("x", {}, {})}}},
        {CommandRequest::AddEntry{{domain_identifiers::OccurrenceIdValue::from(call.occurrence_id),
                                   journal_edit("x", {}, {}),
                                   commands::add_entry::EntryDisposition::SaveDraft}}},
    };
    int n = 1;
    for (const auto& request_value : waiting) {
        command(n, request_value);
        EXPECT_EQ(answer(n), failed({CommandFailure::Unavailable{}})) << n;
        ++n;
    }
    // The edit carries no picture, so it is answered immediately instead of waiting for one to be
    // stored.
    command(n, {CommandRequest::UpdateUser{
                   {Text::changed("Augusta"), Text::unchanged(), Text::unchanged(), {}}}});
    EXPECT_TRUE(orvella::holds_alternative<Response::UserEdited>(answer(n).value));
}

TEST_F(WorkspaceCommand, EndingTheServiceClearsEveryTimerAndDropsWhatWaits) {
    const auto grace = workspace.add_contact("Grace", "Hopper", ContactGroup::Partner);
    // Reads the timer id from the first effect of a command, which must be a request to be
    // notified later; any other first request would not match.
    const auto answered_timer = [](const Probe& probe) {
        return orvella::get<TimeRequest::NotifyAfter>(probe.request<TimeRequest>(0).value).id;
    };
    // Leaves the service with a finished command whose response is still held and has a timer
    // running.
    const auto done =
        command(1, {CommandRequest::UpdateUser{{Text::changed("Augusta"), {}, {}, {}}}});
    // Deleting a contact needs a confirmation, so this command is left pending with a timer of its
    // own.
    const auto asking = command(
        2, {CommandRequest::DeleteContact{{domain_identifiers::ContactIdValue::from(grace)}}});
    // The time is deliberately not supplied, so this complete and valid request stays in
    // processing.
    command(
        3,
        {CommandRequest::CompleteEntry{
            {domain_identifiers::EntryIdValue::from(
                 workspace.add_action(IndividualId{IndividualId::User{}}, "Call", day("2026-03-10"))
                     .entry_id),
             deferring(journal_edit(
                           "x", set_sentiment(documents::work::reaction::Sentiment::Neutral), "y"),
                       "2026-03-20")}}});
    ASSERT_EQ(integration.processing().size(), 1U);

    // Ending must return one request per timer and nothing else: three commands in three different
    // states give three clears.
    const Probe ended(integration.end());
    ASSERT_EQ(ended.request_count(), 3U);
    std::vector<effects::time::TimerId> cleared;
    for (std::size_t i = 0; i < ended.request_count(); ++i) {
        cleared.push_back(orvella::get<TimeRequest::Clear>(ended.request<TimeRequest>(i).value).id);
    }
    // The ids of the finished and the unconfirmed command are looked up among the cleared ones, in
    // whatever order they come; the third clear is covered by the count.
    const auto confirmation_timer = asking.request<TimeRequest>(0);
    EXPECT_EQ(cleared.size(), 3U);
    EXPECT_NE(std::find(cleared.begin(), cleared.end(), answered_timer(done)), cleared.end());
    EXPECT_NE(std::find(cleared.begin(), cleared.end(),
                        orvella::get<TimeRequest::NotifyAfter>(confirmation_timer.value).id),
              cleared.end());
    // Nothing may outlive the end: the finished response, the open confirmation and the waiting
    // completion are all dropped.
    EXPECT_TRUE(integration.responses().empty());
    EXPECT_TRUE(integration.pending_confirmations().empty());
    EXPECT_TRUE(integration.processing().empty());
}

}  // namespace
}  // namespace orvella::integration::testing
