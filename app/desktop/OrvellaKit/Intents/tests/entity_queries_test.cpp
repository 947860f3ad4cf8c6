// The entity queries against a scripted core: contacts on a private session bus (listed as
// summaries, then looked up one by one; identifiers read as UUIDs and kept once; "not found" left
// out, an answer of another kind failing the query), the suggestions as each standard list's first
// page or the one user, a locked core ending a lookup, the work lists' first page with the status
// of their standard list, the groups' exact keys and name filter, and the one user.
#include "app/desktop/OrvellaKit/Intents/entity_queries.hpp"

#include <gtest/gtest.h>

#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <map>
#include <optional>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/integration_views.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/private_bus.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::kit::intents {
namespace {

using namespace testing;
using capabilities::testing::run_until;
using documents::people::contact::ContactLifecycle;
using documents::people::group::ContactGroup;
using integration::integration::IntegrationEvent;
using integration::query::QueryFailure;
using integration::query::QueryRequest;
using localization::Locale;
using workspace_activity::activity::ContactLifecycleFilter;
namespace tasks = workspace_activity::screens::tasks;
namespace rows = view::authenticated::active::ready::integration;
namespace cat = catalog;

// Written in lower case with hyphens, the form in which identifiers reach the core. The tests also
// pass other spellings of the same values and expect them to end up like this.
constexpr const char* grace = "6f1c2a4e-9b3d-4e8f-a1c2-3d4e5f6a7b8c";
constexpr const char* alan = "0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a";
constexpr const char* gone = "1b2c3d4e-5f60-4a7b-8c9d-0e1f2a3b4c5d";

// The answer for an item that no longer exists. A contact answered this way is left out of the
// result, while a group answered this way fails the query.
Answer not_found() {
    return {Answer::QueryFailed{QueryFailure::NotFound}};
}

// A core whose answers the test gives per request, recording the requests in order.
class EntityQueriesTest : public ::testing::Test {
  protected:
    // Brings the client up against a core that already shows a ready workspace, then answers each
    // query as it arrives. The answer is put into the view under the query's identifier, which is
    // where the client finds it.
    void SetUp() override {
        capabilities::testing::ensure_qt_application();
        client.start();
        // Set before the render below, so that the first view the core takes from the bridge is
        // the ready one.
        bridge.view = ready();
        core.process_effect({0, {effects::RenderOperation{}}});
        bridge.on_event = [this](const app::Event& event) {
            const auto* query = get_if<IntegrationEvent::Query>(&integration_event(event).value);
            if (query != nullptr) {
                // Recorded before the answer is made, so an answer that looks at the count already
                // sees its own request included.
                asked.push_back(query->request);
                // Earlier answers stay in the map and so in each later ready view; the query's
                // identifier keeps them apart.
                answers[query->id.as_str()] = answer(query->request);
                // Read after the answer function has run, so that function can itself turn the
                // lock on. The locked view then takes the answer's place.
                bridge.view = locks ? locked() : ready(answers);
            }
        };
    }

    using Outcome = std::optional<Result<Entities, IntentError>>;

    // Runs the event loop until the callback has filled the outcome. If that does not happen in
    // time, the expectation fails and Cancelled is returned, so the calling test gets an ordinary
    // failure instead of reading an empty optional.
    Result<Entities, IntentError> wait(Outcome& outcome) {
        EXPECT_TRUE(run_until([&] { return outcome.has_value(); }));
        return outcome.value_or(Unexpected(IntentError{IntentError::Cancelled{}}));
    }
    // Calls the lookup directly, without the bus, and turns its callback into a return value.
    Result<Entities, IntentError> lookup(std::string_view entity, const QStringList& identifiers) {
        Outcome outcome;
        entities_for(client, entity, identifiers, Locale::English,
                     [&](Result<Entities, IntentError> found) { outcome = std::move(found); });
        return wait(outcome);
    }
    // The same for a text search: an empty or blank text asks for the entity's standard list.
    Result<Entities, IntentError> matching(std::string_view entity, const QString& text) {
        Outcome outcome;
        entities_matching(client, entity, text, Locale::English,
                          [&](Result<Entities, IntentError> found) { outcome = std::move(found); });
        return wait(outcome);
    }

    // Until a test sets its own answers, nothing can be found.
    std::function<Answer(const QueryRequest&)> answer = [](const QueryRequest&) {
        return not_found();
    };
    // Grows over the whole test; a test that checks several calls has to clear it between them.
    std::vector<QueryRequest> asked;
    // The core shows itself locked instead of the next answer.
    bool locks = false;
    Answers answers;
    // The declaration order matters: the core refers to the bridge and the client to the core, so
    // each must be built after, and destroyed before, the one it uses.
    ScriptedCoreBridge bridge;
    capabilities::Core core{bridge};
    IntegrationClient client{core, std::chrono::milliseconds(2000)};
};

// Keeps the order of the entities, so comparing the result checks order and content at once.
std::vector<QString> ids_of(const Entities& entities) {
    std::vector<QString> ids;
    for (const auto& entity : entities) {
        ids.push_back(entity.value(QStringLiteral("id")).toString());
    }
    return ids;
}

// Grace is active, Alan inactive; `gone` is listed but deleted before its own lookup.
class ContactQueriesTest : public EntityQueriesTest {
  protected:
    // Extends the base set-up with a service and a caller on a private bus and a small set of
    // contacts to answer from. The base part comes first because the service's queries use the
    // client it starts.
    void SetUp() override {
        EntityQueriesTest::SetUp();
        // Without a bus the test is skipped, not failed, and nothing below is set up.
        if (!bus.running()) {
            GTEST_SKIP() << "dbus-daemon cannot be started";
        }
        // The service and the caller have separate connections, so a call crosses the bus as it
        // would between two programs.
        service = std::make_unique<IntentsService>(bus.connect(QStringLiteral("service")),
                                                   Locale::English);
        // Installed before the service is published, so a call cannot reach it while its queries
        // are still absent.
        install_entity_queries(*service, client, Locale::English);
        ASSERT_TRUE(service->publish());
        caller = bus.connect(QStringLiteral("caller"));
        answer = [](const QueryRequest& request) -> Answer {
            if (const auto* list = get_if<QueryRequest::Contacts>(&request.value)) {
                rows::contact::IntegrationContactsViewModel listed;
                // The deleted contact stands between the other two, so leaving it out must not end
                // the lookups after it or disturb their order.
                for (const auto* id : {grace, gone, alan}) {
                    // Alan is held back only when the list is limited to active contacts; with All
                    // the list has all three. The search text is not applied here, so tests must
                    // check it on the request.
                    if (id != alan || list->filter.lifecycle != ContactLifecycleFilter::Active) {
                        // The list gives no names, so a name in a result proves that the contact
                        // was looked up on its own.
                        listed.contacts.push_back({id, "", {}, {}});
                    }
                }
                return {Answer::Contacts{listed}};
            }
            const auto& id = get<QueryRequest::Contact>(request.value).id.as_str();
            // Listed a moment ago but not found now, as when a contact is deleted between the two
            // requests.
            if (id == gone) {
                return not_found();
            }
            rows::contact::IntegrationContactViewModel row;
            // An identifier other than Grace's gives an inactive contact named Alan Turing that
            // keeps the identifier asked for. The page-limit test relies on this for its made-up
            // identifiers.
            row.contact = {
                id,
                id == grace ? "Grace Hopper" : "Alan Turing",
                {ContactGroup::Guide, "Mentors"},
                {id == grace ? ContactLifecycle::Active : ContactLifecycle::Inactive, "label"}};
            return {Answer::Contact{row}};
        };
    }

    // Sends the call without blocking and runs the event loop until the reply is there. The
    // service answers on this same thread, so a blocking call would hold up the very work it waits
    // for.
    QDBusMessage call(const QString& method, const QVariantList& arguments) {
        auto message = QDBusMessage::createMethodCall(
            QString::fromUtf8(cat::service_name.data()), QString::fromUtf8(cat::object_path.data()),
            QString::fromUtf8(cat::entities_interface.data()), method);
        message.setArguments(arguments);
        QDBusPendingCall pending = caller.asyncCall(message);
        EXPECT_TRUE(run_until([&] { return pending.isFinished(); }));
        return pending.reply();
    }
    // An error reply is recorded as a failure with its message, and the reading goes on with
    // whatever the reply holds.
    static std::vector<QString> ids_in(const QDBusMessage& reply) {
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return ids_of(qdbus_cast<QList<QVariantMap>>(reply.arguments().value(0)));
    }
    // The contacts filter of the list request, then the identifiers looked up.
    std::pair<std::optional<workspace_activity::activity::SidebarContactsFilter>,
              std::vector<std::string>>
    sent() const {
        // Holds the filter of the last list request, or nothing if no list was asked for. Both
        // values cover everything since the record was last cleared.
        std::optional<workspace_activity::activity::SidebarContactsFilter> filter;
        std::vector<std::string> looked_up;
        for (const auto& request : asked) {
            orvella::visit(
                Overloaded{
                    [&](const QueryRequest::Contacts& list) { filter = list.filter; },
                    [&](const QueryRequest::Contact& contact) {
                        looked_up.push_back(contact.id.as_str());
                    },
                    // These scenarios ask for contacts only.
                    [&](OneOf<QueryRequest::User, QueryRequest::Group, QueryRequest::Groups,
                              QueryRequest::Task, QueryRequest::Tasks, QueryRequest::Occurrence,
                              QueryRequest::Occurrences, QueryRequest::Action,
                              QueryRequest::Actions, QueryRequest::Entry, QueryRequest::Entries,
                              QueryRequest::Overview> auto&) {
                        ADD_FAILURE() << "asked for more than contacts";
                    },
                },
                request.value);
        }
        return {filter, looked_up};
    }

    // Declared before the service and the caller, so it outlives both. As members of the derived
    // class they all go before the client, which the service's queries still refer to.
    PrivateBus bus;
    std::unique_ptr<IntentsService> service;
    QDBusConnection caller{QString()};
};

TEST_F(ContactQueriesTest, ATextSearchesEveryContactAndLooksEachUpLeavingOutTheDeleted) {
    // The spaces and the line break around the text are trimmed away: the core is sent "Grace".
    const auto reply =
        call(QStringLiteral("ContactsMatching"), {QStringLiteral(" Grace\n"), QStringList{}});
    // Alan is returned although his name does not match, because the scripted list ignores the
    // search. The queries trust the core's list and do not filter contacts again.
    EXPECT_EQ(ids_in(reply), (std::vector<QString>{grace, alan}));
    const auto contacts = qdbus_cast<QList<QVariantMap>>(reply.arguments().value(0));
    ASSERT_EQ(contacts.size(), 2);
    EXPECT_EQ(contacts[1].value(QStringLiteral("active")), QVariant(false));
    // The entity carries the group's fixed key, not the name "Mentors" that the group has been
    // given here.
    EXPECT_EQ(contacts[1].value(QStringLiteral("groupId")), QVariant(QStringLiteral("guide")));

    const auto [filter, looked_up] = sent();
    ASSERT_TRUE(filter);
    // A text looks among inactive contacts too; without one the list is limited to the active.
    EXPECT_EQ(filter->lifecycle, ContactLifecycleFilter::All);
    EXPECT_EQ(filter->group, std::nullopt);
    EXPECT_EQ(filter->search, tasks::ListSearch{"Grace"});
    // One page of 20 starting at offset 0; the core is not asked for more.
    EXPECT_EQ(filter->pagination,
              (tasks::ListPagination{{tasks::PaginationPolicy::Limited{{20}}}, {0}}));
    EXPECT_EQ(looked_up, (std::vector<std::string>{grace, gone, alan}));
}

TEST_F(ContactQueriesTest, ABlankTextGivesTheActiveContacts) {
    // A text made up of spaces, tabs and line breaks counts as no text, so no search is sent and
    // Alan, being inactive, is not listed.
    EXPECT_EQ(
        ids_in(call(QStringLiteral("ContactsMatching"), {QStringLiteral(" \n\t "), QStringList{}})),
        (std::vector<QString>{grace}));
    const auto [filter, looked_up] = sent();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->lifecycle, ContactLifecycleFilter::Active);
    EXPECT_EQ(filter->search, std::nullopt);
}

TEST_F(ContactQueriesTest, AGroupNarrowsTheListAndATextOfNoGroupIsRefused) {
    // The group is added to the usual rules and does not replace them: a text still searches
    // contacts of either state, and no text still means the active ones.
    const struct {
        QString text;
        QString group;
        ContactLifecycleFilter lifecycle;
        ContactGroup sent;
    } narrowed[] = {
        {QStringLiteral(" Grace "), QStringLiteral("guide"), ContactLifecycleFilter::All,
         ContactGroup::Guide},
        {QString(), QStringLiteral("align"), ContactLifecycleFilter::Active, ContactGroup::Align},
    };
    for (const auto& c : narrowed) {
        // Cleared so that the filter read below belongs to this call and not to the one before.
        asked.clear();
        EXPECT_FALSE(
            ids_in(call(QStringLiteral("ContactsMatching"), {c.text, QStringList{c.group}}))
                .empty());
        const auto [filter, looked_up] = sent();
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->group, c.sent) << c.group.toStdString();
        EXPECT_EQ(filter->lifecycle, c.lifecycle) << c.group.toStdString();
    }
    // Three ways not to be one known group: the wrong case, an unknown key, and two keys that are
    // each valid. Sending the request without a group instead would return contacts the caller
    // meant to exclude.
    for (const auto& group :
         {QStringList{QStringLiteral("Guide")}, QStringList{QStringLiteral("friends")},
          QStringList{QStringLiteral("align"), QStringLiteral("guide")}}) {
        asked.clear();
        const auto reply =
            call(QStringLiteral("ContactsMatching"), {QStringLiteral("Grace"), group});
        EXPECT_EQ(reply.errorName(),
                  QStringLiteral("app.orvella.Orvella.Error.app_intents.errors.invalid_input"))
            << group.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(reply.errorMessage(),
                  QStringLiteral("The value of Group is not one known group. Check the supplied "
                                 "values and try again."));
        EXPECT_TRUE(asked.empty()) << "nothing is sent for a group that is none of the four";
    }
}

TEST_F(ContactQueriesTest, IdentifiersAreReadAsUuidsAndLookedUpOnceInTheirOrder) {
    // Six texts for three contacts: Alan in upper case, a name that is no UUID, the deleted
    // contact, Grace, Alan again, and Grace without hyphens. Spellings of one UUID count as one
    // and the first occurrence sets the place, which gives the lookups Alan, deleted, Grace.
    const QStringList identifiers{
        QString::fromLatin1(alan).toUpper(), QStringLiteral("Grace"),
        QString::fromLatin1(gone),           QString::fromLatin1(grace),
        QString::fromLatin1(alan),           QString::fromLatin1(grace).remove(QLatin1Char('-'))};
    // The deleted contact is missing from the result although it was looked up, and the bare name
    // is passed over without failing the rest.
    EXPECT_EQ(ids_in(call(QStringLiteral("Contacts"), {identifiers})),
              (std::vector<QString>{alan, grace}));
    EXPECT_EQ(sent().second, (std::vector<std::string>{alan, gone, grace}));

    asked.clear();
    // An empty list and a list with nothing usable both give an empty result, not an error.
    for (const auto& none : {QStringList{}, QStringList{QStringLiteral("not an identifier")}}) {
        EXPECT_TRUE(ids_in(call(QStringLiteral("Contacts"), {none})).empty());
    }
    EXPECT_TRUE(asked.empty()) << "nothing is sent without a usable identifier";
}

TEST_F(ContactQueriesTest, MoreIdentifiersThanAPageAreRefusedWithNothingSent) {
    QStringList page;
    for (std::uint64_t i = 0; i < cat::first_page; ++i) {
        // Pads the counter to twelve digits, so 7 ends in 000000000007 and each identifier is a
        // distinct, well-formed UUID. Repeated ones would be merged and leave fewer than a page.
        page.push_back(
            QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')));
    }
    // Exactly one page is still accepted; the limit is first met by the item after it.
    EXPECT_EQ(ids_in(call(QStringLiteral("Contacts"), {page})).size(), cat::first_page);

    asked.clear();
    // The 21st identifier. The call is refused as a whole, since returning the first 20 would look
    // like a complete answer.
    page.push_back(QString::fromLatin1(grace));
    const auto reply = call(QStringLiteral("Contacts"), {page});
    EXPECT_EQ(reply.errorName(),
              QStringLiteral("app.orvella.Orvella.Error.app_intents.errors.invalid_input"));
    EXPECT_EQ(reply.errorMessage(),
              QStringLiteral("The value of identifiers lists more than 20 items. Check the "
                             "supplied values and try again."));
    EXPECT_TRUE(asked.empty());
}

// A search holds one line a person would type: ten megabytes, a control character or a line
// break is refused with the value named, and nothing reaches the core.
TEST_F(ContactQueriesTest, ASearchTextBeyondOneLineIsRefusedWithTheValueNamed) {
    // The space after \x07 keeps the letters of "ace" from being read as further hexadecimal
    // digits. The line break stands inside the text, because one at the end would be trimmed and
    // accepted.
    const struct {
        const char* name;
        QString text;
        const char* words;
    } cases[] = {
        {"ten megabytes", QString(10 * 1024 * 1024, QLatin1Char('a')), "is too long"},
        {"an escape", QStringLiteral("Gr\x1b]0;title\x07 ace"), "holds a control character"},
        {"a line break", QStringLiteral("Grace\nHopper"), "holds a line break"},
    };
    for (const auto& c : cases) {
        asked.clear();
        const auto reply = call(QStringLiteral("ContactsMatching"), {c.text, QStringList{}});
        EXPECT_EQ(reply.errorName(),
                  QStringLiteral("app.orvella.Orvella.Error.app_intents.errors.invalid_input"))
            << c.name;
        // The message names the value at fault and the reason, but does not repeat the text, which
        // may be huge or hold control characters.
        EXPECT_EQ(reply.errorMessage(),
                  QStringLiteral("The value of text %1. Check the supplied values and try again.")
                      .arg(QLatin1String(c.words)))
            << c.name;
        EXPECT_TRUE(asked.empty()) << c.name;
    }
}

TEST_F(ContactQueriesTest, AnAnswerOfAnotherKindFailsTheWholeLookup) {
    // A copy of the fixture's answers, taken before they are replaced, so the new function can
    // still hand the other contacts on to them.
    const auto contacts = answer;
    answer = [contacts](const QueryRequest& request) -> Answer {
        const auto& id = get<QueryRequest::Contact>(request.value).id.as_str();
        // Done is a valid answer, but not one to a contact query. Unlike "not found", it says
        // nothing about the contact, so it must not be taken for a missing one.
        return id == alan ? Answer{Answer::Done{}} : contacts(request);
    };
    // Grace is answered properly and comes first, yet she is not returned: a partial list would
    // hide that the lookup of Alan failed.
    const auto reply = call(QStringLiteral("Contacts"), {QStringList{grace, alan}});
    EXPECT_EQ(reply.errorName(),
              QStringLiteral("app.orvella.Orvella.Error.app_intents.errors.unavailable"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Open Orvella and try again."));
}

TEST_F(ContactQueriesTest, SuggestionsAreTheFirstPageOfTheActiveContacts) {
    const auto reply = call(QStringLiteral("SuggestedContacts"), {});
    // The active list holds Grace and the deleted contact. Both are looked up, and only Grace
    // remains.
    EXPECT_EQ(ids_in(reply), (std::vector<QString>{grace}));
    EXPECT_EQ(qdbus_cast<QList<QVariantMap>>(reply.arguments().value(0))
                  .value(0)
                  .value(QStringLiteral("name")),
              QVariant(QStringLiteral("Grace Hopper")));
    const auto [filter, looked_up] = sent();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->lifecycle, ContactLifecycleFilter::Active);
    EXPECT_EQ(filter->group, std::nullopt);
    EXPECT_EQ(filter->search, std::nullopt);
    EXPECT_EQ(filter->pagination,
              (tasks::ListPagination{{tasks::PaginationPolicy::Limited{{20}}}, {0}}));
    EXPECT_EQ(looked_up, (std::vector<std::string>{grace, gone}));
}

// The empty list a work-list query asks for (tasks, actions, occurrences, else entries).
Answer empty_work_list(const QueryRequest& request) {
    // The kind of answer has to match the kind of request, since the queries treat a mismatch as a
    // failure.
    if (holds_alternative<QueryRequest::Tasks>(request.value)) {
        return {Answer::Tasks{}};
    }
    if (holds_alternative<QueryRequest::Actions>(request.value)) {
        return {Answer::Actions{}};
    }
    if (holds_alternative<QueryRequest::Occurrences>(request.value)) {
        return {Answer::Occurrences{}};
    }
    // Reached by any remaining kind of request, so callers have to deal with users, groups and
    // contacts before they come here.
    return {Answer::Entries{}};
}

TEST_F(ContactQueriesTest, EveryOtherSuggestionIsItsStandardListOrTheOneUser) {
    answer = [](const QueryRequest& request) -> Answer {
        if (holds_alternative<QueryRequest::User>(request.value)) {
            return {Answer::User{{"Ada", "Lovelace", "Engines", {}}}};
        }
        // Lists a single group, which is then asked for on its own; that is why suggesting groups
        // takes two requests.
        if (holds_alternative<QueryRequest::Groups>(request.value)) {
            return {Answer::Groups{{{{ContactGroup::Align, "Align"}, 0}}}};
        }
        if (const auto* group = get_if<QueryRequest::Group>(&request.value)) {
            return {Answer::Group{{{group->group, "Align"}, "context", {}}}};
        }
        return empty_work_list(request);
    };
    // The status of a work list's request; none for a request of another kind.
    const auto status = [](const QueryRequest& request) {
        return visit(
            [](const auto& query) -> std::optional<tasks::TasksFilter> {
                // Settled at compile time for each kind of request: those with a query member are
                // the work lists, and the others give no status. The search and the page are
                // checked on the way, being the same for each work list.
                if constexpr (requires { query.query; }) {
                    EXPECT_EQ(query.query.filters.search, std::nullopt);
                    EXPECT_EQ(query.query.filters.pagination, (tasks::ListPaginationValue{20, 0}));
                    return query.query.filters.status;
                }
                return std::nullopt;
            },
            request.value);
    };
    // The work lists come back empty, so one request is enough for each. Tasks are limited to the
    // open ones, while actions, occurrences and entries have no such limit.
    const struct {
        const char* method;
        std::vector<QString> ids;
        std::size_t requests;
        std::optional<tasks::TasksFilter> status;
    } cases[] = {
        {"SuggestedUsers", {QStringLiteral("user")}, 1, std::nullopt},
        {"SuggestedGroups", {QStringLiteral("align")}, 2, std::nullopt},
        {"SuggestedTasks", {}, 1, tasks::TasksFilter::Open},
        {"SuggestedActions", {}, 1, tasks::TasksFilter::All},
        {"SuggestedOccurrences", {}, 1, tasks::TasksFilter::All},
        {"SuggestedEntries", {}, 1, tasks::TasksFilter::All},
    };
    for (const auto& c : cases) {
        asked.clear();
        EXPECT_EQ(ids_in(call(QString::fromLatin1(c.method), {})), c.ids) << c.method;
        ASSERT_EQ(asked.size(), c.requests) << c.method;
        // The first request is the one that carries the status. For groups it is the list, which
        // has none.
        EXPECT_EQ(status(asked[0]), c.status) << c.method;
    }
}

TEST_F(EntityQueriesTest, WorkListsAskForTheFirstPageWithTheirStandardStatus) {
    answer = empty_work_list;
    // For tasks the text changes the status: without one the open tasks are listed, with one
    // finished tasks can be found too. A text of spaces and line breaks counts as none, and
    // "tea\n" is sent as "tea".
    const struct {
        std::string_view entity;
        QString text;
        tasks::TasksFilter status;
        std::optional<std::string> search;
    } cases[] = {
        {"Task", QStringLiteral(""), tasks::TasksFilter::Open, std::nullopt},
        {"Task", QStringLiteral(" \n"), tasks::TasksFilter::Open, std::nullopt},
        {"Task", QStringLiteral(" tea "), tasks::TasksFilter::All, "tea"},
        {"Action", QStringLiteral(""), tasks::TasksFilter::All, std::nullopt},
        {"Action", QStringLiteral("tea"), tasks::TasksFilter::All, "tea"},
        {"Occurrence", QStringLiteral(" "), tasks::TasksFilter::All, std::nullopt},
        {"Entry", QStringLiteral("tea\n"), tasks::TasksFilter::All, "tea"},
    };
    for (const auto& c : cases) {
        asked.clear();
        const auto found = matching(c.entity, c.text);
        ASSERT_TRUE(found) << c.entity;
        EXPECT_TRUE(found->isEmpty());
        ASSERT_EQ(asked.size(), 1U) << c.entity;
        // Takes a copy of the query from whichever work-list request was sent, or nothing if it
        // was of another kind, which the check below reports.
        const auto query = visit(
            [](const auto& request) -> std::optional<integration::query::tasks::TasksQuery> {
                if constexpr (requires { request.query; }) {
                    return request.query;
                }
                return std::nullopt;
            },
            asked[0].value);
        ASSERT_TRUE(query) << c.entity;
        EXPECT_TRUE(holds_alternative<tasks::TasksSectionScope::Everyone>(query->scope.value));
        EXPECT_EQ(query->filters.status, c.status) << c.entity << " " << c.text.toStdString();
        EXPECT_EQ(query->filters.kind, tasks::TaskKindFilter::All);
        EXPECT_EQ(query->filters.owner, tasks::OwnerScope::All);
        // Presence is compared first, so the value below is read only when a search was expected.
        EXPECT_EQ(query->filters.search.has_value(), c.search.has_value());
        if (c.search) {
            EXPECT_EQ(query->filters.search->value, *c.search);
        }
        EXPECT_EQ(query->filters.pagination, (tasks::ListPaginationValue{20, 0}));
    }

    // Entries given in answer to an actions query. An empty list of the wrong kind must not pass
    // for "no actions found".
    answer = [](const QueryRequest&) { return Answer{Answer::Entries{}}; };
    const auto refused = matching("Action", QStringLiteral("tea"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(error_name(refused.error()), "app_intents.errors.unavailable");
}

TEST_F(EntityQueriesTest, AFailureOfTheCoreEndsALookupWithNothingMoreSent) {
    rows::occurrence::IntegrationOccurrenceViewModel row;
    row.occurs_on = "2026-03-04";
    answer = [&](const QueryRequest&) {
        // The current request is already counted, so this turns true on the second lookup. The
        // core then shows itself locked, and the answer returned below never reaches the client.
        locks = asked.size() == 2;
        return Answer{Answer::Occurrence{row}};
    };
    // The first occurrence is answered, the second meets the lock and ends the lookup. The error
    // is the lock itself, and the occurrence already found is not returned.
    const auto found = lookup("Occurrence", {grace, alan, gone});
    ASSERT_FALSE(found);
    EXPECT_EQ(found.error(), locked_error);
    EXPECT_EQ(asked.size(), 2U) << "the third occurrence is never asked for";
}

TEST_F(EntityQueriesTest, GroupsAreFoundByTheirExactKeysAndFilteredByName) {
    // Two of the names differ from their keys, Partners and Mentors, so a test can tell whether a
    // group was matched by its name or by its key.
    const std::map<ContactGroup, std::string> names{{ContactGroup::Align, "Align"},
                                                    {ContactGroup::Partner, "Partners"},
                                                    {ContactGroup::Guide, "Mentors"},
                                                    {ContactGroup::Network, "Network"}};
    answer = [&names](const QueryRequest& request) -> Answer {
        if (holds_alternative<QueryRequest::Groups>(request.value)) {
            std::vector<rows::group::IntegrationGroupSummaryViewModel> listed;
            for (const auto& [group, name] : names) {
                listed.push_back({{group, name}, 0});
            }
            return {Answer::Groups{listed}};
        }
        const auto group = get<QueryRequest::Group>(request.value).group;
        return {Answer::Group{{{group, names.at(group)}, "context", {}}}};
    };
    // Of five texts two remain: the second "guide" is a repeat, "Align" has the wrong case and
    // "friends" is no key. The order is the caller's, not the order in which the groups are
    // listed.
    const auto found =
        lookup("Group", {QStringLiteral("guide"), QStringLiteral("align"), QStringLiteral("guide"),
                         QStringLiteral("Align"), QStringLiteral("friends")});
    ASSERT_TRUE(found);
    EXPECT_EQ(ids_of(*found),
              (std::vector<QString>{QStringLiteral("guide"), QStringLiteral("align")}));
    // One request for each group that remained; the texts that are no keys cost none.
    EXPECT_EQ(asked.size(), 2U);

    // Trimmed and compared without regard to case, "NET" is found inside "Network". Names are
    // matched loosely here, while the keys above must be exact.
    const auto named = matching("Group", QStringLiteral(" NET\n"));
    ASSERT_TRUE(named);
    EXPECT_EQ(ids_of(*named), (std::vector<QString>{QStringLiteral("network")}));
    // A blank text filters nothing out, so the four groups are returned.
    const auto all = matching("Group", QStringLiteral(" "));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 4);

    // The groups are a fixed set, so this answer cannot mean a deleted item. It is reported as a
    // failure instead of an empty result.
    answer = [](const QueryRequest&) { return not_found(); };
    const auto refused = lookup("Group", {QStringLiteral("align")});
    ASSERT_FALSE(refused) << "a group is never merely not found";
    EXPECT_EQ(error_name(refused.error()), "app_intents.errors.unavailable");
}

TEST_F(EntityQueriesTest, TheUserIsAskedForOnceAndOnlyByItsExactIdentifier) {
    answer = [](const QueryRequest&) {
        return Answer{Answer::User{{"Ada", "Lovelace", "Engines", {}}}};
    };
    // The repeated identifier is asked for once and gives one entity, as with contacts and groups.
    const auto found = lookup("User", {QStringLiteral("user"), QStringLiteral("user")});
    ASSERT_TRUE(found);
    EXPECT_EQ(ids_of(*found), (std::vector<QString>{QStringLiteral("user")}));
    EXPECT_EQ(asked.size(), 1U);

    asked.clear();
    // A capital letter or a leading space is enough to miss: identifiers are neither trimmed nor
    // matched without regard to case. The lookup still succeeds, with nothing found and nothing
    // sent.
    const auto none = lookup("User", {QStringLiteral("User"), QStringLiteral(" user")});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
    EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace orvella::kit::intents
