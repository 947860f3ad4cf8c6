// The opened workspace's sidebar built from the workspace profile: the contact rows in sections
// by group, the filter with its choices, the paging, the group tiles with their counts and drop
// targets, the status footer and the tile figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_from_profile.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_row_memo.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/activity/sidebar_contacts.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {
namespace {

namespace model_active = ::orvella::workspace_activity::active;
namespace tasks = ::orvella::workspace_activity::screens::tasks;
using cloud_session::ConnectionStatusViewModel;
using components::command::CommandAction;
using components::testing::plain_command;
using documents::id::ContactId;
using documents::people::contact::ContactDocument;
using documents::people::contact::ContactLifecycle;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using localization::Locale;
using ::orvella::workspace_activity::activity::ContactLifecycleFilter;
using ::orvella::workspace_activity::activity::SidebarContactsEvent;
using ::orvella::workspace_activity::activity::SidebarContactsFilter;
using sidebar_count_view_model::SidebarCountViewModel;
using Sync = WorkspaceConductorSyncStatusViewModel;

// n is a single digit, 0 to 9, because it completes the last twelve digits of the id: 4 gives one
// ending in 0004, while 10 would make it one digit too long.
ContactId contact_id(int n) {
    return ContactId::from_str("00000000-0000-4000-8000-00000000000" + std::to_string(n)).value();
}

// The same id as text, as the rows and the move candidate carry it. The prefix must stay equal to
// the one in contact_id().
std::string id_text(int n) {
    return "00000000-0000-4000-8000-00000000000" + std::to_string(n);
}

// Ada's workspace: Align renamed, Guide without context; two partners, one inactive aligned
// contact, one guide.
struct SidebarFixture {
    documents::workspace::WorkspaceDocument document;
    // Taken from the document by refresh() and not updated by itself. Tests may also set figures
    // in it by hand, which the next refresh() replaces.
    domain::profile::WorkspaceProfile profile;
    // Kept apart from the profile, so a change here shows without refresh(). A contact without an
    // entry is shown with no avatar.
    avatar::WorkspaceAvatarStatuses avatars;
    SidebarContactsFilter filter;
    // The text in the search field. It is separate from filter.search, which is what picks the
    // rows.
    TextContent search;
    std::optional<model_active::MoveCandidate> move_candidate;
    // False while a workflow is open: the rows stay visible but their commands and the move
    // targets are disabled.
    bool interactive = true;
    // Kept across the fixture's renders, as the projection cache keeps it.
    std::shared_ptr<SidebarRowMemo> rows = std::make_shared<SidebarRowMemo>();

    SidebarFixture() {
        // The four texts are the contexts of Align, Partner, Guide and Network, in that order.
        // They become the help of the tiles and sections, and the empty one gives no help.
        document = documents::workspace::WorkspaceDocument::for_new_user(
            "Ada", "Lovelace", {std::string("Close friends"), "Mentors", "", "Colleagues"});
        // The new name shows wherever the group is named: its tile and section, its filter choice
        // and the command that moves a contact into it. The other three groups keep their default
        // names.
        document.align_name = "Inner circle";
        // Zoe comes before Amy here and has the lower number, so a list in name order, 2 then 1,
        // cannot be confused with one in the order of adding.
        add(1, "Zoe", "Baker", ContactGroup::Partner, ContactLifecycle::Active, "gardening");
        add(2, "Amy", "Adams", ContactGroup::Partner, ContactLifecycle::Active, "");
        add(3, "Carl", "Young", ContactGroup::Align, ContactLifecycle::Inactive, "chess club");
        add(4, "Dora", "Stone", ContactGroup::Guide, ContactLifecycle::Active, "");
        // Comes last because the profile shows the contacts that are in the document when it is
        // made.
        refresh();
    }

    // Needed after a change to the contacts in the document, since the rows are listed from the
    // profile. The fixed day keeps what depends on dates the same in every run.
    void refresh() {
        profile = domain::profile::WorkspaceProfile::from_document(
            document, temporal::date::Date::from_ymd(2026, 12, 16).value());
    }

    // Changes the document alone; call refresh() afterwards. n also makes the id, so every contact
    // needs its own.
    void add(int n, std::string first, std::string last, ContactGroup group,
             ContactLifecycle lifecycle, std::string context) {
        ContactDocument contact;
        contact.first_name = std::move(first);
        contact.last_name = std::move(last);
        contact.group = group;
        contact.lifecycle = lifecycle;
        contact.context = std::move(context);
        document.contacts.emplace(contact_id(n), contact);
    }

    // Const for the fixture's own fields, yet the memo behind rows fills up with every call. That
    // is what the tests on kept rows count.
    SidebarViewModel build(Locale locale = Locale::English) const {
        // The reader sees the document as it is now, the profile as it was at the last refresh().
        // A renamed group therefore shows at once, a renamed contact does not.
        const domain::workspace::WorkspaceReader reader(document);
        return sidebar_view_model_from_profile(
            profile, reader, filter, search, avatars,
            sidebar_status_view_model(ConnectionStatusViewModel::Online, Sync::Synced, 7, locale),
            {plain_command("Add Contact", CommandAction::AddContact),
             plain_command("Manage Account", CommandAction::ManageAccount), interactive,
             std::nullopt, move_candidate},
            locale, *rows);
    }
};

// Goes through the sections in their order and the rows within them, so one comparison covers
// which contacts are shown, their order and the order of their sections.
std::vector<std::string> row_ids(const SidebarViewModel& sidebar) {
    std::vector<std::string> ids;
    for (const auto& section : sidebar.contact_sections) {
        for (const auto& row : section.contacts) {
            ids.push_back(row->id);
        }
    }
    return ids;
}

// A group without a shown contact has no section and so does not appear here.
std::vector<ContactGroup> section_groups(const SidebarViewModel& sidebar) {
    std::vector<ContactGroup> groups;
    for (const auto& section : sidebar.contact_sections) {
        groups.push_back(section.group.group);
    }
    return groups;
}

// The event as a command carries it: the move inside an active workspace event, and that inside
// the root event.
model::Event active_event(model_active::ActiveWorkspaceEvent::MoveContact move) {
    return active_workspace_root_event(model_active::ActiveWorkspaceEvent{std::move(move)});
}

TEST(SidebarContactsView, SectionsFollowTheGroupOrderAndRowsTheNameOrder) {
    SidebarFixture fixture;
    // The filter shows active contacts by default. Without this Carl would be left out, and Align
    // with him.
    fixture.filter.lifecycle = ContactLifecycleFilter::All;
    const auto sidebar = fixture.build();
    EXPECT_EQ(section_groups(sidebar),
              (std::vector{ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide}))
        << "no section for network, which has nobody";
    // Carl in Align, Amy before Zoe in Partner, then Dora in Guide.
    EXPECT_EQ(row_ids(sidebar), (std::vector{id_text(3), id_text(2), id_text(1), id_text(4)}));
    EXPECT_EQ(sidebar.contact_sections[0].group.name, "Inner circle");
    // Index 0 is Align in both lists because it has a shown contact. The tiles cover all four
    // groups, the sections skip empty ones, so the indexes need not agree elsewhere.
    EXPECT_EQ(sidebar.contact_sections[0].help, sidebar.contact_groups[0].help);
    EXPECT_FALSE(sidebar.contact_sections[2].help) << "guide has no context";
}

TEST(SidebarContactsView, ARowOpensEditsAndMovesItsContact) {
    SidebarFixture fixture;
    // Both runs expect the same row except for the enabled flag: an open workflow disables the
    // commands and removes none.
    for (const bool interactive : {true, false}) {
        SCOPED_TRACE(interactive);
        fixture.interactive = interactive;
        const auto sidebar = fixture.build();
        // The default filter hides Carl, so Partner is the first section here and Amy its first
        // row.
        const auto& amy = *sidebar.contact_sections[0].contacts[0];
        const auto amy_id = domain_identifiers::ContactIdValue::from(contact_id(2));
        EXPECT_EQ(amy.name, "Amy Adams");
        EXPECT_EQ(amy.avatar, avatar::AvatarStatusViewModel{avatar::AvatarStatusViewModel::None{}});
        EXPECT_EQ(amy.group.group, ContactGroup::Partner);
        EXPECT_EQ(amy.lifecycle, (ContactLifecycleValue{ContactLifecycle::Active, "Active"}));
        // The contact's name is the label of the command that opens it, and the event carries the
        // id, which is what tells namesakes apart.
        EXPECT_EQ(
            amy.open,
            (Command{
                "Amy Adams", icon::AppIcon::Account, CommandAction::NavigateContact,
                select_root_event(
                    {::orvella::workspace_activity::screens::WorkspaceDestination::Individual{
                        {::orvella::workspace_activity::screens::IndividualScreenSelection::Contact{
                            amy_id}}}}),
                interactive}));
        EXPECT_EQ(amy.edit.label, "Edit Contact");
        EXPECT_EQ(amy.edit.action, CommandAction::EditContact);
        EXPECT_EQ(amy.edit.enabled, interactive);
        // One for each group but the contact's own. Asserted, because the loop below indexes the
        // list.
        ASSERT_EQ(amy.move_group_commands.size(), 3U);
        // In group order with Partner left out, and with the new name of Align in its label.
        const std::vector<std::pair<ContactGroup, std::string>> moves{
            {ContactGroup::Align, "Move to Inner circle"},
            {ContactGroup::Guide, "Move to Guide"},
            {ContactGroup::Network, "Move to Network"}};
        for (std::size_t i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(
                amy.move_group_commands[i],
                (Command{moves[i].second, icon::AppIcon::Move, CommandAction::MoveContactGroup,
                         active_event({amy_id, moves[i].first}), interactive}));
        }
        // Asserted because the lines below look inside the optional command.
        ASSERT_TRUE(amy.lifecycle_command);
        EXPECT_EQ(amy.lifecycle_command->command.action, CommandAction::DeactivateContact);
        EXPECT_EQ(amy.lifecycle_command->command.enabled, interactive);
        // A command that is disabled by an open workflow gives no reason, so a caller cannot tell
        // the two runs apart by this field.
        EXPECT_FALSE(amy.lifecycle_command->unavailable_reason);
    }
}

// Each contact's row in the sidebar, by the contact's number.
std::map<int, const SidebarContactViewModel*> rows_by_contact(const SidebarViewModel& sidebar) {
    // Maps to the address of each row, not to a copy. Two equal rows at different addresses mean
    // that the row was built again, which comparing values could not show. The pointers hold as
    // long as the sidebar they came from.
    std::map<int, const SidebarContactViewModel*> rows;
    for (const auto& section : sidebar.contact_sections) {
        for (const auto& row : section.contacts) {
            // The last character of the id is the contact's digit: an id ending in 0004 gives '4'
            // - '0' = 4.
            rows[row->id.back() - '0'] = &*row;
        }
    }
    return rows;
}

TEST(SidebarContactsView, ARowIsKeptBetweenRendersUntilWhatItShowsChanges) {
    struct Row {
        const char* name;
        Locale locale;
        // A plain function pointer is enough, as the changes capture nothing and work on the
        // fixture they are given.
        void (*change)(SidebarFixture&);
        // The contacts whose rows are built again.
        std::vector<int> rebuilt;
    };
    // A change to one contact costs one row. What all rows share costs all four: the name of
    // Network stands in everyone's move command, since none of the four is in that group, and the
    // open workflow and the locale touch every command.
    const std::vector<Row> rows{
        {"Nothing", Locale::English, [](SidebarFixture&) {}, {}},
        {"ASearchTypedAndTakenBack",
         Locale::English,
         [](SidebarFixture& fixture) {
             // The render in between shows Dora alone. The rows it hides must survive it, so
             // taking the search back builds nothing.
             fixture.filter.search = tasks::ListSearch{"stone"};
             EXPECT_EQ(row_ids(fixture.build()), std::vector{id_text(4)});
             fixture.filter.search.reset();
         },
         {}},
        {"AMoveCandidate",
         Locale::English,
         [](SidebarFixture& fixture) {
             // A candidate shows on the tiles and sections, so the rows have no part in it, not
             // even the row of the contact being moved.
             fixture.move_candidate =
                 model_active::MoveCandidate{ContactGroup::Partner, contact_id(4), false};
         },
         {}},
        {"Renamed",
         Locale::English,
         [](SidebarFixture& fixture) {
             // The name is read from the profile, so the edit needs the refresh() that follows.
             fixture.document.contacts.at(contact_id(2)).first_name = "Amelia";
             fixture.refresh();
         },
         {2}},
        {"Deactivated",
         Locale::English,
         [](SidebarFixture& fixture) {
             fixture.document.contacts.at(contact_id(1)).lifecycle = ContactLifecycle::Inactive;
             fixture.refresh();
         },
         {1}},
        {"MovedToAnotherGroup",
         Locale::English,
         [](SidebarFixture& fixture) {
             // The row changes its section and also the moves it offers, as it now leaves out
             // Network and offers Guide.
             fixture.document.contacts.at(contact_id(4)).group = ContactGroup::Network;
             fixture.refresh();
         },
         {4}},
        {"AvatarOnItsWay",
         Locale::English,
         [](SidebarFixture& fixture) {
             // Avatars are passed to the render beside the profile, so no refresh() is needed.
             fixture.avatars.contacts[contact_id(3)] =
                 avatar::AvatarStatusViewModel{avatar::AvatarStatusViewModel::Hydrating{}};
         },
         {3}},
        {"AGroupRenamed",
         Locale::English,
         [](SidebarFixture& fixture) { fixture.document.network_name = "Acquaintances"; },
         {1, 2, 3, 4}},
        {"AWorkflowOpened",
         Locale::English,
         [](SidebarFixture& fixture) { fixture.interactive = false; },
         {1, 2, 3, 4}},
        {"AnotherLocale", Locale::French, [](SidebarFixture&) {}, {1, 2, 3, 4}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SidebarFixture fixture;
        // Shows all four contacts, so each of them has a row before and after the change and the
        // deactivated one does not drop out.
        fixture.filter.lifecycle = ContactLifecycleFilter::All;
        // Has to live until the comparison below: it keeps the old rows in memory, so a new row
        // cannot be given the address of an old one and pass for it.
        const auto before = fixture.build();
        // Taken after the first render, which builds every row.
        const auto builds = fixture.rows->builds();
        row.change(fixture);
        const auto after = fixture.build(row.locale);
        // Includes any render made inside the change itself, so a row that was built twice would
        // show here.
        EXPECT_EQ(fixture.rows->builds() - builds, row.rebuilt.size());
        const auto kept = rows_by_contact(before);
        for (const auto& [contact, shown] : rows_by_contact(after)) {
            const bool rebuilt =
                std::find(row.rebuilt.begin(), row.rebuilt.end(), contact) != row.rebuilt.end();
            // Uses at(), since no change in this table adds a contact: whoever is shown afterwards
            // was shown before. Rows outside the rebuilt list must keep their address, those in it
            // must not.
            EXPECT_EQ(shown != kept.at(contact), rebuilt) << "contact " << contact;
        }
        // Has a memo of its own, still empty, so its render builds every row. Copying the state
        // over checks that kept rows show the same as new ones and hide no change.
        SidebarFixture fresh;
        fresh.document = fixture.document;
        fresh.profile = fixture.profile;
        fresh.avatars = fixture.avatars;
        fresh.filter = fixture.filter;
        fresh.move_candidate = fixture.move_candidate;
        fresh.interactive = fixture.interactive;
        EXPECT_EQ(after, fresh.build(row.locale)) << "as a render without kept rows";
    }
}

// Rows are kept by contact, not by their place in the list: a contact added, removed or renamed
// ahead of others moves every later one, and two namesakes, whose rows differ only by the contact
// they open, never trade them.
TEST(SidebarContactsView, KeptRowsFollowTheirContactsWhenTheListShifts) {
    struct Row {
        const char* name;
        // Changes the document or the filter and leaves refresh() to the loop, unlike the table in
        // the test before.
        void (*change)(SidebarFixture&);
        // The contacts whose rows are built again.
        std::vector<int> rebuilt;
    };
    const std::vector<Row> rows{
        {"AContactAddedAhead",
         [](SidebarFixture& fixture) {
             // Abe joins Carl in Align, the first section, so the rows of the other sections all
             // move down by one.
             fixture.add(7, "Abe", "Aaron", ContactGroup::Align, ContactLifecycle::Active, "");
         },
         {7}},
        {"AContactRemovedAhead",
         [](SidebarFixture& fixture) { fixture.document.contacts.erase(contact_id(3)); },
         {}},
        {"ANamesakeRemoved",
         [](SidebarFixture& fixture) { fixture.document.contacts.erase(contact_id(5)); },
         {}},
        {"ANamesakeTakesTheOthersPlace",
         [](SidebarFixture& fixture) {
             // One contact leaves and another comes, so there are six before and six after. A memo
             // that went by the number of rows would notice nothing.
             fixture.document.contacts.erase(contact_id(5));
             fixture.add(8, "Zed", "Zulu", ContactGroup::Network, ContactLifecycle::Active, "");
         },
         {8}},
        {"ARenameMovesAContactBehindOthers",
         [](SidebarFixture& fixture) {
             // Contact 2 alone is built again, whatever place the new name gives it in the list.
             fixture.document.contacts.at(contact_id(2)).last_name = "Zimmer";
         },
         {2}},
        {"ASearchAfterTheListMoved",
         [](SidebarFixture& fixture) {
             // The removal shifts the list and the search cuts it down to the two namesakes, both
             // of whose rows are still the kept ones.
             fixture.document.contacts.erase(contact_id(2));
             fixture.filter.search = tasks::ListSearch{"lee"};
         },
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SidebarFixture fixture;
        fixture.filter.lifecycle = ContactLifecycleFilter::All;
        // Contacts 5 and 6 agree in name, group, lifecycle and context, so nothing but the id can
        // tell their rows apart.
        fixture.add(5, "Sam", "Lee", ContactGroup::Partner, ContactLifecycle::Active, "");
        fixture.add(6, "Sam", "Lee", ContactGroup::Partner, ContactLifecycle::Active, "");
        fixture.refresh();
        const auto before = fixture.build();
        const auto builds = fixture.rows->builds();
        row.change(fixture);
        // Run after every change, also where just the filter or nothing in the profile differs: a
        // new profile alone must not cause a row to be built.
        fixture.refresh();
        const auto after = fixture.build();
        EXPECT_EQ(fixture.rows->builds() - builds, row.rebuilt.size());
        const auto kept = rows_by_contact(before);
        for (const auto& [contact, shown] : rows_by_contact(after)) {
            const bool rebuilt =
                std::find(row.rebuilt.begin(), row.rebuilt.end(), contact) != row.rebuilt.end();
            // Uses find(), because contacts 7 and 8 were not there before. A row without an
            // earlier one counts as built again.
            const auto before_row = kept.find(contact);
            EXPECT_EQ(before_row == kept.end() || before_row->second != shown, rebuilt)
                << "contact " << contact;
        }
        // Takes over what the changes above touch: document, profile and filter. The rest keeps
        // its starting values in both fixtures.
        SidebarFixture fresh;
        fresh.document = fixture.document;
        fresh.profile = fixture.profile;
        fresh.filter = fixture.filter;
        EXPECT_EQ(after, fresh.build()) << "as a render without kept rows";
    }
}

TEST(SidebarContactsView, TheFilterPicksByGroupLifecycleAndSearchText) {
    // An empty group or search puts no limit on the rows, and ids lists the expected rows in the
    // order shown.
    struct Row {
        const char* name;
        std::optional<ContactGroup> group;
        ContactLifecycleFilter lifecycle;
        std::optional<std::string> search;
        std::vector<std::string> ids;
    };
    // The conditions all have to hold. "chess" is found in Carl's context under All but not under
    // Active, because he is inactive. "a" within Partner finds Amy Adams and Zoe Baker, and not
    // Carl, whose name has the letter too but who is in Align.
    const std::vector<Row> rows{
        {"ActiveByDefault",
         std::nullopt,
         ContactLifecycleFilter::Active,
         std::nullopt,
         {id_text(2), id_text(1), id_text(4)}},
        {"InactiveOnly",
         std::nullopt,
         ContactLifecycleFilter::Inactive,
         std::nullopt,
         {id_text(3)}},
        {"Partners",
         ContactGroup::Partner,
         ContactLifecycleFilter::All,
         std::nullopt,
         {id_text(2), id_text(1)}},
        {"NobodyInNetwork", ContactGroup::Network, ContactLifecycleFilter::All, std::nullopt, {}},
        {"NameIgnoringCase", std::nullopt, ContactLifecycleFilter::All, "STONE", {id_text(4)}},
        {"Context", std::nullopt, ContactLifecycleFilter::All, "chess", {id_text(3)}},
        {"ContextOfAnInactiveWhileActive",
         std::nullopt,
         ContactLifecycleFilter::Active,
         "chess",
         {}},
        {"GroupAndSearch",
         ContactGroup::Partner,
         ContactLifecycleFilter::All,
         "a",
         {id_text(2), id_text(1)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SidebarFixture fixture;
        fixture.filter.group = row.group;
        fixture.filter.lifecycle = row.lifecycle;
        if (row.search) {
            fixture.filter.search = tasks::ListSearch{*row.search};
        }
        const auto sidebar = fixture.build();
        EXPECT_EQ(row_ids(sidebar), row.ids);
        // Counts the contacts left by the filter, so it is 0 and not 4 when nobody matches.
        EXPECT_EQ(sidebar.contact_pagination.total_matches, row.ids.size());
        // Stays 4 even where no row is left: the filter narrows the rows and not the tiles.
        EXPECT_EQ(sidebar.contact_groups.size(), 4U) << "the tiles come from the profile";
    }
}

TEST(SidebarContactsView, PagingCutsTheMatchesAndCountsThemAll) {
    struct Row {
        const char* name;
        // Empty for no limit, which is different from 0, a page without rows.
        std::optional<std::uint64_t> limit;
        std::uint64_t offset;
        std::vector<std::string> ids;
        std::vector<ContactGroup> sections;
    };
    // Every case cuts the same list, 3, 2, 1, 4. The cut comes before the grouping: with offset 2
    // and limit 2 the page is 1 and 4, so Align has no section and Partner shows Zoe without Amy.
    // An offset at or past the end gives an empty page and no error.
    const std::vector<Row> rows{
        {"Unlimited",
         std::nullopt,
         0,
         {id_text(3), id_text(2), id_text(1), id_text(4)},
         {ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide}},
        {"FirstTwo", 2, 0, {id_text(3), id_text(2)}, {ContactGroup::Align, ContactGroup::Partner}},
        {"SecondPageLeavesAlignOut",
         2,
         2,
         {id_text(1), id_text(4)},
         {ContactGroup::Partner, ContactGroup::Guide}},
        {"UnlimitedFromAnOffset", std::nullopt, 3, {id_text(4)}, {ContactGroup::Guide}},
        {"LimitZero", 0, 0, {}, {}},
        {"OffsetAtTheEnd", 2, 4, {}, {}},
        {"OffsetBeyondTheEnd", std::nullopt, 40, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SidebarFixture fixture;
        fixture.filter.lifecycle = ContactLifecycleFilter::All;
        fixture.filter.pagination.offset.value = row.offset;
        // Without a limit the policy is left at its default, which shows all rows from the offset
        // on.
        if (row.limit) {
            fixture.filter.pagination.policy = {tasks::PaginationPolicy::Limited{{*row.limit}}};
        }
        const auto sidebar = fixture.build();
        EXPECT_EQ(row_ids(sidebar), row.ids);
        EXPECT_EQ(section_groups(sidebar), row.sections);
        // The total is 4 on every page, and offset and limit come back as they were asked for:
        // offset 40 is not pulled back to the end of the list.
        EXPECT_EQ(sidebar.contact_pagination,
                  (task_summaries::filter::ListPaginationViewModel{4, row.offset, row.limit}));
    }
}

TEST(SidebarFilterView, ChoicesShowTheFilterAndCarryTheirEvents) {
    SidebarFixture fixture;
    fixture.filter.group = ContactGroup::Guide;
    fixture.filter.lifecycle = ContactLifecycleFilter::Inactive;
    // The leading blanks must come back unchanged in the search field, so that typing is not
    // disturbed. No filter.search is set, so this text picks no rows.
    fixture.search = {"  zo", ContentSource::User};
    // A copy, because the sidebar it is taken from is gone after this statement.
    const auto filter = fixture.build().contact_filter;
    EXPECT_EQ(filter.label, "Filter Contacts");
    EXPECT_EQ(filter.group_label, "Group");
    EXPECT_EQ(filter.lifecycle_label, "Status");
    // All groups and the four groups. Asserted, since the loop below indexes the choices.
    ASSERT_EQ(filter.group_choices.size(), 5U);
    // Label, group and whether it is selected. The choice for all groups carries no group, and its
    // event selects none, which clears the group filter.
    const std::vector<std::tuple<std::string, std::optional<ContactGroup>, bool>> groups{
        {"All Groups", std::nullopt, false},
        {"Inner circle", ContactGroup::Align, false},
        {"Partner", ContactGroup::Partner, false},
        {"Guide", ContactGroup::Guide, true},
        {"Network", ContactGroup::Network, false}};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto& [label, group, selected] = groups[i];
        EXPECT_EQ(filter.group_choices[i],
                  (SidebarContactGroupFilterChoiceViewModel{
                      label, selected, group,
                      sidebar_contacts_root_event({SidebarContactsEvent::SelectGroup{group}})}));
    }
    ASSERT_EQ(filter.lifecycle_choices.size(), 3U);
    // The lifecycle appears twice because the view has its own enum for the shell to read, while
    // the event carries the one of the filter.
    const std::vector<
        std::tuple<std::string, ContactLifecycleFilterViewModel, ContactLifecycleFilter, bool>>
        lifecycles{
            {"Active", ContactLifecycleFilterViewModel::Active, ContactLifecycleFilter::Active,
             false},
            {"Inactive", ContactLifecycleFilterViewModel::Inactive,
             ContactLifecycleFilter::Inactive, true},
            {"All", ContactLifecycleFilterViewModel::All, ContactLifecycleFilter::All, false}};
    for (std::size_t i = 0; i < lifecycles.size(); ++i) {
        const auto& [label, value, lifecycle, selected] = lifecycles[i];
        EXPECT_EQ(
            filter.lifecycle_choices[i],
            (SidebarContactLifecycleFilterChoiceViewModel{
                label, selected, value,
                sidebar_contacts_root_event({SidebarContactsEvent::SelectLifecycle{lifecycle}})}));
    }
    // The search field has a placeholder and no label, and shows the typed text together with its
    // source.
    EXPECT_EQ(filter.search,
              (components::text::TextInputViewModel{"Search people",
                                                    std::nullopt,
                                                    {"  zo", ContentSource::User},
                                                    components::text::TextInputKind::SingleLine,
                                                    components::text::TextInputDisplay::Plain}));
    // No chosen group counts as a choice of its own: the first entry is selected then, and Guide
    // no longer is.
    fixture.filter.group.reset();
    const auto all = fixture.build().contact_filter.group_choices;
    EXPECT_TRUE(all[0].selected);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& c) { return c.selected; }), 1);
}

TEST(SidebarTilesView, TilesCountMembersAndDueTasksAndSelectTheirRoot) {
    SidebarFixture fixture;
    // Set straight in the profile. A refresh() after this would replace it with the figure from
    // the document.
    fixture.profile.due_task_count = 0;
    auto sidebar = fixture.build();
    // Tasks and groups treat zero differently: no due tasks is the figure 0, while a group with no
    // active contact shows a sentence in its place.
    EXPECT_EQ(sidebar.tasks.count, SidebarCountViewModel::due_tasks(0));
    EXPECT_EQ(sidebar.tasks.count, (SidebarCountViewModel{SidebarCountViewModel::Count{0}}))
        << "a figure even when nothing is due";
    ASSERT_EQ(sidebar.contact_groups.size(), 4U);
    // Refers into sidebar, which is assigned again further down, so it is read before that and not
    // after.
    const auto& align = sidebar.contact_groups[0];
    EXPECT_EQ(
        align.count,
        (SidebarCountViewModel{SidebarCountViewModel::Empty{"No active contacts in this group."}}))
        << "its only contact is inactive";
    // Amy and Zoe, both active. Inactive contacts are not counted, which is why Align, with Carl
    // alone, is empty.
    EXPECT_EQ(sidebar.contact_groups[1].count,
              (SidebarCountViewModel{SidebarCountViewModel::Count{2}}));
    EXPECT_EQ(align.help, domain::workspace::WorkspaceReader(fixture.document)
                              .group_context_summary(ContactGroup::Align));
    // Guide was given an empty context, and its tile has no help at all, not an empty one.
    EXPECT_FALSE(sidebar.contact_groups[2].help);
    EXPECT_EQ(align.move_target.destination, ContactGroup::Align);
    EXPECT_TRUE(align.move_target.enabled);
    // Sent when a dragged contact leaves the tile. The target carries it although no candidate is
    // set at the moment.
    EXPECT_EQ(*align.move_target.clear_candidate,
              active_workspace_root_event(model_active::ActiveWorkspaceEvent{
                  model_active::ActiveWorkspaceEvent::ClearMoveCandidate{}}));
    EXPECT_EQ(sidebar.contacts_label, "Others");
    EXPECT_EQ(sidebar.photo_label, "Avatar");
    EXPECT_EQ(sidebar.user.name, "Ada Lovelace");

    fixture.profile.due_task_count = 5;
    // A user without a display name is shown as "You" and not as an empty line.
    fixture.profile.user.display_name.clear();
    sidebar = fixture.build();
    EXPECT_EQ(sidebar.tasks.count, (SidebarCountViewModel{SidebarCountViewModel::Count{5}}));
    EXPECT_EQ(sidebar.user.name, "You");
}

TEST(SidebarTilesView, AMoveCandidateShowsOnTheTileAndSectionOfItsGroup) {
    // can_move is true when the workspace is interactive and the candidate is not rejected. A
    // false in either disables the move.
    struct Row {
        const char* name;
        bool rejected;
        bool interactive;
        bool can_move;
    };
    // The temporary vector lives as long as the loop, so the reference into it stays good.
    for (const auto& row : std::vector<Row>{{"Movable", false, true, true},
                                            {"Rejected", true, true, false},
                                            {"WhileAWorkflowIsOpen", false, false, false}}) {
        SCOPED_TRACE(row.name);
        SidebarFixture fixture;
        fixture.interactive = row.interactive;
        // Dora, contact 4, is in Guide and is held over Partner, so the two groups involved
        // differ.
        fixture.move_candidate =
            model_active::MoveCandidate{ContactGroup::Partner, contact_id(4), row.rejected};
        const auto sidebar = fixture.build();
        // The command is given in all three cases, label and event included, and can_move disables
        // it. The candidate is thus still shown where it cannot be dropped.
        const move_contact_group::ContactGroupMoveCandidateViewModel expected{
            id_text(4), row.can_move,
            Command{"Move to Partner", icon::AppIcon::Move, CommandAction::MoveContactGroup,
                    active_event({domain_identifiers::ContactIdValue::from(contact_id(4)),
                                  ContactGroup::Partner}),
                    row.can_move}};
        for (const auto& tile : sidebar.contact_groups) {
            // Follows the open workflow alone. A rejected candidate leaves the targets enabled, as
            // it says something about this contact and not about the group.
            EXPECT_EQ(tile.move_target.enabled, row.interactive);
            // The candidate belongs to the group it is held over, so the other three tiles have
            // none, and neither has Guide, where the contact comes from.
            EXPECT_EQ(tile.move_target.candidate, tile.group.group == ContactGroup::Partner
                                                      ? std::optional(expected)
                                                      : std::nullopt);
        }
        // The sections repeat the tiles' targets. With the default filter these are Partner and
        // Guide, so one has the candidate and one does not.
        for (const auto& section : sidebar.contact_sections) {
            EXPECT_EQ(section.move_target.candidate.has_value(),
                      section.group.group == ContactGroup::Partner);
        }
    }
}

TEST(SidebarStatusView, LabelsFollowTheConnectionAndTheSync) {
    // What goes in, connection and sync state, beside the whole footer expected for it, so a label
    // in the wrong field fails as well.
    struct Row {
        ConnectionStatusViewModel connection;
        std::optional<Sync> sync;
        SidebarStatusViewModel status;
    };
    // The connection has a label unless it is online. The sync state has one whenever it is known,
    // except that "Synced" is worded only while online. The cursor follows the sync state: without
    // one it is dropped, although 9 is passed in for every row.
    const std::vector<Row> rows{
        {ConnectionStatusViewModel::Online,
         Sync::Synced,
         {ConnectionStatusViewModel::Online, std::nullopt, Sync::Synced, "Synced", 9}},
        {ConnectionStatusViewModel::Connecting,
         Sync::Saving,
         {ConnectionStatusViewModel::Connecting, "Connecting…", Sync::Saving, "Saving…", 9}},
        {ConnectionStatusViewModel::Reconnecting,
         Sync::Rekeying,
         {ConnectionStatusViewModel::Reconnecting, "Reconnecting…", Sync::Rekeying,
          "Securing changes…", 9}},
        {ConnectionStatusViewModel::Online,
         Sync::WaitingForRingRefresh,
         {ConnectionStatusViewModel::Online, std::nullopt, Sync::WaitingForRingRefresh,
          "Updating access…", 9}},
        {ConnectionStatusViewModel::Online,
         Sync::Syncing,
         {ConnectionStatusViewModel::Online, std::nullopt, Sync::Syncing, "Syncing…", 9}},
        {ConnectionStatusViewModel::Offline,
         Sync::Failed,
         {ConnectionStatusViewModel::Offline, "Offline", Sync::Failed, "Sync failed", 9}},
        // A disk that refuses the changes is said in words, whatever the connection.
        {ConnectionStatusViewModel::Online,
         Sync::DiskFull,
         {ConnectionStatusViewModel::Online, std::nullopt, Sync::DiskFull,
          "Disk full – changes not saved", 9}},
        {ConnectionStatusViewModel::Offline,
         Sync::CannotSave,
         {ConnectionStatusViewModel::Offline, "Offline", Sync::CannotSave,
          "Folder not writable – changes not saved", 9}},
        // Changes kept out for good are told while online, as a failed sync is.
        {ConnectionStatusViewModel::Online,
         Sync::Unreadable,
         {ConnectionStatusViewModel::Online, std::nullopt, Sync::Unreadable,
          "A change from another device can't be read", 9}},
        {ConnectionStatusViewModel::Online,
         Sync::ServerDisagrees,
         {ConnectionStatusViewModel::Online, std::nullopt, Sync::ServerDisagrees,
          "Server out of step – changes kept here", 9}},
        {ConnectionStatusViewModel::Online,
         std::nullopt,
         {ConnectionStatusViewModel::Online, std::nullopt, std::nullopt, std::nullopt,
          std::nullopt}},
        // Without a connection "Synced" would claim what the device cannot know: the
        // connection's label alone, the sync state kept for the footer's identifier.
        {ConnectionStatusViewModel::Reconnecting,
         Sync::Synced,
         {ConnectionStatusViewModel::Reconnecting, "Reconnecting…", Sync::Synced, std::nullopt, 9}},
        {ConnectionStatusViewModel::Offline,
         Sync::Synced,
         {ConnectionStatusViewModel::Offline, "Offline", Sync::Synced, std::nullopt, 9}},
        {ConnectionStatusViewModel::Connecting,
         Sync::Synced,
         {ConnectionStatusViewModel::Connecting, "Connecting…", Sync::Synced, std::nullopt, 9}},
    };
    for (const auto& row : rows) {
        // The expected footer is printed on a failure, because the rows have no names to find them
        // by.
        EXPECT_EQ(sidebar_status_view_model(row.connection, row.sync, 9, Locale::English),
                  row.status)
            << wire::debug_string(row.status);
    }
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::sidebar
