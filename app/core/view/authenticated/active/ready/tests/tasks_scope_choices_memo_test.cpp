// The tasks section's scope choices kept between renders: listed again exactly when what they
// show changed (a contact's name, a contact added, the scope, the locale), and never merely
// because the people snapshot was replaced.
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_scope_choices_memo.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/profile/people.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {
namespace {

using ::orvella::workspace_activity::screens::tasks::TasksSectionScope;
using Document = documents::workspace::WorkspaceDocument;

documents::people::contact::ContactDocument contact(std::string first, std::string last) {
    documents::people::contact::ContactDocument person;
    person.first_name = std::move(first);
    person.last_name = std::move(last);
    return person;
}

Document with_contacts() {
    auto document = Document::for_new_user("Ada", "Lovelace",
                                           {std::string("Align"), "Partner", "Guide", "Network"});
    for (const auto* name : {"Grace", "Alan", "Edsger"}) {
        document.contacts.emplace(documents::id::ContactId::generate(), contact(name, "Hopper"));
    }
    return document;
}

TEST(TasksScopeChoicesMemo, ListsAgainOnlyWhenWhatTheChoicesShowChanged) {
    struct Case {
        const char* change;
        std::function<void(Document&, localization::Locale&, TasksSectionScope&)> apply;
        bool new_snapshot;
        bool listed;
    };
    const Case cases[] = {
        {"nothing", [](auto&, auto&, auto&) {}, false, false},
        {"a new snapshot, names the same", [](auto&, auto&, auto&) {}, true, false},
        {"a contact's group",
         [](Document& document, auto&, auto&) {
             document.contacts.begin()->second.group =
                 documents::people::group::ContactGroup::Guide;
         },
         true, false},
        {"a contact renamed",
         [](Document& document, auto&, auto&) {
             document.contacts.begin()->second.last_name = "Turing";
         },
         true, true},
        {"a contact added",
         [](Document& document, auto&, auto&) {
             document.contacts.emplace(documents::id::ContactId::generate(),
                                       contact("Barbara", "Liskov"));
         },
         true, true},
        {"the scope",
         [](auto&, auto&, TasksSectionScope& scope) {
             scope = {TasksSectionScope::Group{documents::people::group::ContactGroup::Partner}};
         },
         false, true},
        {"the locale",
         [](auto&, localization::Locale& locale, auto&) { locale = localization::Locale::German; },
         false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.change);
        auto document = with_contacts();
        auto locale = localization::Locale::English;
        TasksSectionScope scope{TasksSectionScope::Everyone{}};
        auto people = std::make_shared<const domain::profile::WorkspaceProfile>();
        std::size_t lists = 0;
        const auto list = [&] {
            ++lists;
            return std::vector<TasksScopeFilterChoiceViewModel>(document.contacts.size());
        };
        TasksScopeChoicesMemo memo;
        memo.individuals(people, document, locale, scope, list);
        test.apply(document, locale, scope);
        if (test.new_snapshot) {
            people = std::make_shared<const domain::profile::WorkspaceProfile>();
        }
        const auto second = memo.individuals(people, document, locale, scope, list);
        EXPECT_EQ(lists, test.listed ? 2U : 1U);
        EXPECT_EQ(second->size(), document.contacts.size());
    }
}

TEST(TasksScopeChoicesMemo, WithoutASnapshotListsEveryTime) {
    const auto document = with_contacts();
    std::size_t lists = 0;
    const auto list = [&] {
        ++lists;
        return std::vector<TasksScopeFilterChoiceViewModel>{};
    };
    TasksScopeChoicesMemo memo;
    const TasksSectionScope everyone{TasksSectionScope::Everyone{}};
    memo.individuals(nullptr, document, localization::Locale::English, everyone, list);
    memo.individuals(nullptr, document, localization::Locale::English, everyone, list);
    EXPECT_EQ(lists, 2U);
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
