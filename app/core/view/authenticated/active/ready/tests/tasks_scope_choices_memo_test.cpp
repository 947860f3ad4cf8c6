// The tasks section's scope choices kept between renders: a choice is built again exactly when what
// it shows changed (its contact's name, whether it is the scope, the locale), a contact added gets
// one new choice, never all of them, and after every change the kept list reads as one built
// afresh.
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_scope_choices_memo.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/profile/people.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {
namespace {

using documents::id::ContactId;
using ::orvella::workspace_activity::screens::tasks::TasksSectionScope;
using Document = documents::workspace::WorkspaceDocument;

// The other fields keep their defaults, so two contacts made here differ in their names alone.
documents::people::contact::ContactDocument contact(std::string first, std::string last) {
    documents::people::contact::ContactDocument person;
    person.first_name = std::move(first);
    person.last_name = std::move(last);
    return person;
}

// Adding a non-negative `n` to a twelve-digit number always leaves twelve digits, the length of a
// UUID's last group, so `contact_id(9)` ends in 100000000009. The same `n` gives the same id,
// which lets a later step find the contact an earlier one added.
ContactId contact_id(int n) {
    const auto digits = std::to_string(100'000'000'000 + n).substr(0, 12);
    return ContactId::from_str("00000000-0000-4000-8000-" + digits).value();
}

// Ids 1, 2 and 3 are Grace, Alan and Edsger, all named Hopper. The build counts of 3 and 6
// expected below rest on there being exactly three contacts.
Document with_contacts() {
    auto document = Document::for_new_user("Ada", "Lovelace",
                                           {std::string("Align"), "Partner", "Guide", "Network"});
    int n = 0;
    for (const auto* name : {"Grace", "Alan", "Edsger"}) {
        document.contacts.emplace(contact_id(++n), contact(name, "Hopper"));
    }
    return document;
}

TasksSectionScope scoped_to(int n) {
    return {TasksSectionScope::Individual{commands::individual::IndividualTarget{
        commands::individual::IndividualTarget::Contact{contact_id(n)}}}};
}

// Where each listed choice lives, to tell a kept choice from one built again.
std::vector<const TasksScopeFilterChoiceViewModel*> places(const IndividualChoices& choices) {
    std::vector<const TasksScopeFilterChoiceViewModel*> found;
    for (const auto& choice : choices) {
        // The lists compared are separate copies, so the address taken is that of the value an
        // element points to, not that of the element.
        found.push_back(&*std::as_const(choice));
    }
    return found;
}

TEST(TasksScopeChoicesMemo, BuildsAgainOnlyTheChoicesWhoseLookChanged) {
    struct Case {
        const char* change;
        std::function<void(Document&, localization::Locale&, TasksSectionScope&)> apply;
        // Set by the cases that edit the document. The scope and locale cases pass the same
        // snapshot again, so the memo has to notice those two changes by itself.
        bool new_snapshot;
        // Builds expected of the second call, on top of the three of the first. A group scope
        // selects no contact's choice, hence 0; a scope on contact 2 changes the look of that one
        // choice, hence 1; a new locale changes all three.
        std::uint64_t built;
    };
    const Case cases[] = {
        {"nothing", [](auto&, auto&, auto&) {}, false, 0},
        {"a new snapshot, names the same", [](auto&, auto&, auto&) {}, true, 0},
        {"a contact's group",
         [](Document& document, auto&, auto&) {
             document.contacts.at(contact_id(1)).group =
                 documents::people::group::ContactGroup::Guide;
         },
         true, 0},
        {"a contact renamed",
         [](Document& document, auto&, auto&) {
             document.contacts.at(contact_id(2)).last_name = "Turing";
         },
         true, 1},
        {"a contact added",
         [](Document& document, auto&, auto&) {
             document.contacts.emplace(contact_id(9), contact("Barbara", "Liskov"));
         },
         true, 1},
        {"a contact removed",
         [](Document& document, auto&, auto&) { document.contacts.erase(contact_id(3)); }, true, 0},
        {"scoped to a group",
         [](auto&, auto&, TasksSectionScope& scope) {
             scope = {TasksSectionScope::Group{documents::people::group::ContactGroup::Partner}};
         },
         false, 0},
        {"scoped to a contact",
         [](auto&, auto&, TasksSectionScope& scope) { scope = scoped_to(2); }, false, 1},
        {"the locale",
         [](auto&, localization::Locale& locale, auto&) { locale = localization::Locale::German; },
         false, 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.change);
        auto document = with_contacts();
        auto locale = localization::Locale::English;
        TasksSectionScope scope{TasksSectionScope::Everyone{}};
        auto people = std::make_shared<const domain::profile::WorkspaceProfile>();
        // A new memo for each case, so its counter starts from zero and no case profits from
        // choices an earlier one built.
        TasksScopeChoicesMemo memo;
        // Held, so a choice built again cannot take a dropped one's address.
        const auto first_choices = memo.individuals(people, document, nullptr, locale, scope);
        const auto first = places(first_choices);
        // The counts below are taken from this 3, so a wrong first build ends the test here.
        ASSERT_EQ(memo.builds(), 3U);
        test.apply(document, locale, scope);
        if (test.new_snapshot) {
            // The new profile is allocated before the assignment lets the old one go, so the two
            // pointers cannot be equal by chance.
            people = std::make_shared<const domain::profile::WorkspaceProfile>();
        }
        const auto second = memo.individuals(people, document, nullptr, locale, scope);
        EXPECT_EQ(memo.builds(), 3U + test.built);
        EXPECT_EQ(second, individual_choices(document, scope, locale));
        // Every choice not built again is the very one listed before.
        std::size_t kept = 0;
        for (const auto* choice : places(second)) {
            kept += static_cast<std::size_t>(std::ranges::count(first, choice));
        }
        // With a contact added the second list has 4 choices and 1 build, so 3 must be kept; with
        // one removed it has 2 and no build, so both must be.
        EXPECT_EQ(kept, second.size() - test.built);
    }
}

// One memo and one document run through all the steps, so their order matters: contact 12 has to
// be added before it can be scoped to and then renamed.
TEST(TasksScopeChoicesMemo, AfterEachChangeTheKeptChoicesReadAsOnesBuiltAfresh) {
    struct Step {
        const char* change;
        std::function<void(Document&, TasksSectionScope&)> apply;
    };
    const Step steps[] = {
        {"one added sorting first",
         [](Document& d, auto&) { d.contacts.emplace(contact_id(10), contact("Aaron", "")); }},
        {"one added sorting last",
         [](Document& d, auto&) { d.contacts.emplace(contact_id(11), contact("Zoe", "Zed")); }},
        {"one added with a name already listed",
         [](Document& d, auto&) { d.contacts.emplace(contact_id(12), contact("Alan", "Hopper")); }},
        {"one without a name",
         [](Document& d, auto&) { d.contacts.emplace(contact_id(13), contact("", "")); }},
        {"scoped to one", [](auto&, TasksSectionScope& scope) { scope = scoped_to(12); }},
        {"the scoped one renamed to the front",
         [](Document& d, auto&) { d.contacts.at(contact_id(12)).first_name = "Aa"; }},
        {"scoped to another", [](auto&, TasksSectionScope& scope) { scope = scoped_to(1); }},
        {"the scoped one removed", [](Document& d, auto&) { d.contacts.erase(contact_id(1)); }},
        {"forty added at once",
         [](Document& d, auto&) {
             // Forty contacts share seven names, "New 0" to "New 6", so five or six of them tie on
             // each name and the kept list must order ties as a fresh one does.
             for (int n = 100; n < 140; ++n) {
                 d.contacts.emplace(contact_id(n), contact("New", std::to_string(n % 7)));
             }
         }},
        {"every one removed", [](Document& d, auto&) { d.contacts.clear(); }},
    };
    auto document = with_contacts();
    TasksSectionScope scope{TasksSectionScope::Everyone{}};
    TasksScopeChoicesMemo memo;
    // Fills the memo, so that the first step already changes a kept list instead of starting one.
    memo.individuals(std::make_shared<const domain::profile::WorkspaceProfile>(), document, nullptr,
                     localization::Locale::English, scope);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply(document, scope);
        const auto people = std::make_shared<const domain::profile::WorkspaceProfile>();
        EXPECT_EQ(memo.individuals(people, document, nullptr, localization::Locale::English, scope),
                  individual_choices(document, scope, localization::Locale::English));
    }
}

// Two calls with the same document, scope and locale build 3 choices each. Were the second to
// reuse the first without a snapshot, the count would stay at 3.
TEST(TasksScopeChoicesMemo, WithoutASnapshotBuildsEveryChoiceEveryTime) {
    const auto document = with_contacts();
    TasksScopeChoicesMemo memo;
    const TasksSectionScope everyone{TasksSectionScope::Everyone{}};
    memo.individuals(nullptr, document, nullptr, localization::Locale::English, everyone);
    memo.individuals(nullptr, document, nullptr, localization::Locale::English, everyone);
    EXPECT_EQ(memo.builds(), 6U);
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
