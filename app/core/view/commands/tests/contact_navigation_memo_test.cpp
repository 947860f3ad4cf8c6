// The navigation menu's contact items kept beside the open document: a render whose contacts did
// not change hands out the very items of the last one (so their bytes are neither built nor sent
// again), a change builds only the items of the contacts it touched, and after any change the kept
// list reads as one built afresh, also when the open document's edits are taken up contact by
// contact.
#include "app/core/view/commands/contact_navigation_memo.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_row_memo.hpp"
#include "app/core/view/commands/navigation_menu.hpp"

namespace orvella::view::commands {
namespace {

using documents::id::ContactId;
using documents::people::contact::ContactDocument;
using documents::people::contact::Contacts;

ContactId contact_id(int n) {
    const auto digits = std::to_string(100'000'000'000 + n).substr(0, 12);
    return ContactId::from_str("00000000-0000-4000-8000-" + digits).value();
}

ContactDocument named(std::string first, std::string last) {
    ContactDocument contact;
    contact.first_name = std::move(first);
    contact.last_name = std::move(last);
    return contact;
}

// Forty contacts, their last names out of order.
Contacts forty_contacts() {
    Contacts contacts;
    for (int n = 0; n < 40; ++n) {
        contacts.emplace(contact_id(n),
                         named("Ada", std::string(1, static_cast<char>('a' + (n * 7) % 26)) +
                                          std::to_string(n)));
    }
    return contacts;
}

std::vector<std::string> labels(const SharedCommands& commands) {
    std::vector<std::string> shown;
    for (const auto& command : commands) {
        shown.push_back(command->label);
    }
    return shown;
}

// Where each listed item lives, to tell a kept item from one built again.
std::vector<const Command*> places(const SharedCommands& commands) {
    std::vector<const Command*> found;
    for (const auto& command : commands) {
        found.push_back(&*command);
    }
    return found;
}

TEST(ContactNavigationMemo, ARenderOverAnUnchangedDocumentHandsOutTheListOfTheLastOne) {
    documents::workspace::WorkspaceDocument document;
    document.contacts = forty_contacts();
    const domain::cache::CachedWorkspaceDocument open(std::move(document));
    // The sidebar's rows are kept beside the menu's items, each in its own place.
    ASSERT_NE(authenticated::active::ready::sidebar::SidebarRowMemo::of(open), nullptr);
    const domain::workspace::WorkspaceReader reader(open);
    const auto first = contact_navigation_commands(&reader, true);
    const auto second = contact_navigation_commands(&reader, true);
    EXPECT_EQ(places(first), places(second));
    EXPECT_EQ(first.size(), 40U);
    EXPECT_EQ(ContactNavigationMemo::of(open)->builds(), 40U);
    EXPECT_NE(authenticated::active::ready::sidebar::SidebarRowMemo::of(open), nullptr);
    // Without the open document there is nothing to keep.
    const domain::workspace::WorkspaceReader plain(open.document());
    EXPECT_EQ(contact_navigation_commands(&plain, true), first);
    EXPECT_NE(places(contact_navigation_commands(&plain, true)).front(), places(first).front());
}

TEST(ContactNavigationMemo, AfterEachChangeTheKeptListReadsAsOneBuiltAfresh) {
    struct Step {
        const char* change;
        std::function<void(Contacts&)> apply;
        // The items built again; every other one is kept.
        std::uint64_t built;
        bool enabled = true;
    };
    const std::vector<Step> steps{
        {"one added among them", [](Contacts& c) { c.emplace(contact_id(100), named("Bo", "m")); },
         1},
        {"nothing", [](Contacts&) {}, 0},
        {"one renamed to the front", [](Contacts& c) { c.at(contact_id(3)).last_name = "A"; }, 1},
        {"a first name changed among equal last names",
         [](Contacts& c) {
             c.emplace(contact_id(101), named("Zed", "m"));
             c.at(contact_id(100)).first_name = "Zz";
         },
         2},
        {"equal names", [](Contacts& c) { c.emplace(contact_id(102), named("Zz", "m")); }, 1},
        {"one removed", [](Contacts& c) { c.erase(contact_id(5)); }, 0},
        {"one added and another removed",
         [](Contacts& c) {
             c.erase(contact_id(6));
             c.emplace(contact_id(103), named("", ""));
         },
         1},
        {"ten added at once",
         [](Contacts& c) {
             for (int n = 200; n < 210; ++n) {
                 c.emplace(contact_id(n), named("New", "n" + std::to_string(n % 3)));
             }
         },
         10},
        {"nothing, the items disabled", [](Contacts&) {}, 52, false},
        {"every one removed", [](Contacts& c) { c.clear(); }, 0, false},
    };
    auto contacts = forty_contacts();
    ContactNavigationMemo kept;
    auto last = kept.commands(contacts, nullptr, true);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply(contacts);
        const auto builds = kept.builds();
        const auto listed = kept.commands(contacts, nullptr, step.enabled);
        EXPECT_EQ(listed, ContactNavigationMemo().commands(contacts, nullptr, step.enabled))
            << testing::PrintToString(labels(listed));
        EXPECT_EQ(kept.builds(), builds + step.built);
        // Every item not built again is the very one listed before.
        const auto before = places(last);
        std::size_t reused = 0;
        for (const auto* item : places(listed)) {
            reused += static_cast<std::size_t>(std::ranges::count(before, item));
        }
        EXPECT_EQ(reused, listed.size() - step.built);
        last = listed;
    }
}

// The open document's edits, each applied as the application applies it, and the menu rendered
// after some of them: the kept items, taken up from the contacts each edit named, read as a list
// built afresh from the document, whatever came between two renders.
TEST(ContactNavigationMemo, TheOpenDocumentsEditsAreTakenUpAsAFreshBuildReadsThem) {
    namespace contact = domain::people::contact;
    const auto today = temporal::date::Date::from_str_unchecked("2030-03-14");
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {"align", "partner", "guide", "network"});
    document.stage = documents::workspace::Stage::Active;
    document.contacts = forty_contacts();
    domain::cache::CachedWorkspaceDocument open(std::move(document));
    int added = 0;
    const auto add = [&](domain::cache::CachedWorkspaceDocument& doc, std::string last) {
        return doc
            .try_edit_transaction(
                contact::upsert::UpsertContactOperation{
                    .first_name = "New" + std::to_string(added++),
                    .last_name = std::move(last),
                    .context = "",
                    .next_action = {contact::ContactNextStep::PlanOn{today}},
                    .avatar = std::nullopt,
                    .group = documents::people::group::ContactGroup::Align,
                    .today = today,
                    .contact_id = std::nullopt,
                    .replace_next_action = false},
                today)
            .value()
            .contact_id;
    };
    const auto rename = [&](domain::cache::CachedWorkspaceDocument& doc, const ContactId& id,
                            std::string last) {
        using contact::TextPatch;
        return doc
            .try_edit_transaction(
                contact::update::UpdateContactOperation::patch(
                    id, TextPatch::unchanged(), TextPatch::changed(std::move(last)),
                    documents::OperationValue<documents::people::group::ContactGroup>::unchanged(),
                    TextPatch::unchanged()),
                today)
            .has_value();
    };
    using Doc = domain::cache::CachedWorkspaceDocument;
    struct Step {
        const char* edit;
        std::function<void(Doc&)> apply;
        // Whether the menu is rendered after it.
        bool render = true;
    };
    const std::vector<Step> steps{
        {"one added", [&](Doc& doc) { add(doc, "m"); }},
        {"nothing", [](Doc&) {}},
        {"one renamed to the front",
         [&](Doc& doc) { ASSERT_TRUE(rename(doc, contact_id(3), "A")); }},
        {"one moved to another group, its name kept",
         [&](Doc& doc) {
             ASSERT_TRUE(doc.try_edit_transaction(
                                contact::update::UpdateContactOperation::move_group(
                                    contact_id(4), documents::people::group::ContactGroup::Guide),
                                today)
                             .has_value());
         }},
        {"one added, then renamed, unrendered between",
         [&](Doc& doc) { ASSERT_TRUE(rename(doc, add(doc, "q"), "b")); }},
        {"one removed",
         [&](Doc& doc) {
             ASSERT_TRUE(doc.try_edit_transaction(
                                contact::remove::RemoveContactOperation{contact_id(5)}, today)
                             .has_value());
         }},
        {"a rename refused", [&](Doc& doc) { EXPECT_FALSE(rename(doc, contact_id(999), "x")); }},
        {"two added, unrendered", [&](Doc& doc) { add(doc, "c"); }, false},
        {"", [&](Doc& doc) { add(doc, "d"); }},
        {"the invariants repaired", [&](Doc& doc) { doc.reconcile_domain_invariants(today); }},
        {"more edits unrendered than are remembered",
         [&](Doc& doc) {
             for (std::size_t n = 0; n <= domain::cache::ContactRevisions::kRemembered; ++n) {
                 add(doc, "e" + std::to_string(n % 5));
             }
         }},
        {"the document replaced by one without some and with others renamed",
         [&](Doc& doc) {
             auto replaced = doc.document();
             replaced.contacts.erase(contact_id(7));
             replaced.contacts.at(contact_id(8)).last_name = "zz";
             replaced.contacts.emplace(contact_id(300), named("Merged", "k"));
             doc.replace(std::move(replaced));
         }},
        {"one added after the replacement", [&](Doc& doc) { add(doc, "f"); }},
    };
    // A reader for each render, as a render makes one: an edit may put the document elsewhere.
    const auto render = [&] {
        const domain::workspace::WorkspaceReader reader(open);
        return contact_navigation_commands(&reader, true);
    };
    render();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.edit);
        step.apply(open);
        if (!step.render) {
            continue;
        }
        const auto listed = render();
        EXPECT_EQ(listed, ContactNavigationMemo().commands(open.document().contacts, nullptr, true))
            << testing::PrintToString(labels(listed));
    }
}

}  // namespace
}  // namespace orvella::view::commands
