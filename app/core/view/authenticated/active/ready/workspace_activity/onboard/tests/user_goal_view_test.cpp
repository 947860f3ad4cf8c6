// The onboarding's user and goal steps: their texts, inputs, pages and the events their buttons
// and pages send.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/core/view/authenticating/registration/screens.hpp"
#include "app/core/workspace_activity/onboard/activity/goal_screen.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "app/core/workspace_activity/onboard/goal.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {
namespace {

namespace model_onboard = ::orvella::workspace_activity::onboard;
using components::command::Command;
using components::command::CommandAction;
using components::text::TextInputDisplay;
using components::text::TextInputKind;
using components::text::TextInputViewModel;
using documents::people::group::ContactGroup;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using localization::Locale;
using model_onboard::OnboardingEvent;
using model_onboard::goal::Goal;
using model_onboard::goal_screen::GoalScreen;
using model_onboard::goal_screen::GoalScreenEvent;
using model_onboard::user::UserScreenEvent;

// Wraps a goal event in the onboarding and root layers, so the checks compare the complete event
// that a button or page sends.
model::Event goal_event(GoalScreenEvent event) {
    return onboarding_root_event(OnboardingEvent{OnboardingEvent::Goal{std::move(event)}});
}

TEST(OnboardingUserView, ShowsTheFieldsAsTheyStandAndSubmitsWhenAllowed) {
    // The sources are mixed on purpose: System for the first name, User for the others. The inputs
    // below must carry each one through unchanged. The last argument says whether continuing is
    // allowed.
    const auto screen = user::UserScreenViewModel::make(
        Locale::English, {"Ada", ContentSource::System}, {"Lovelace", ContentSource::User},
        {"", ContentSource::User}, true);
    EXPECT_EQ(screen.heading, "Let's start with you");
    EXPECT_EQ(screen.subtext, "Your direction helps you choose which relationships to focus on.");
    EXPECT_EQ(screen.first_name, (TextInputViewModel{"First name",
                                                     std::nullopt,
                                                     {"Ada", ContentSource::System},
                                                     TextInputKind::SingleLine,
                                                     TextInputDisplay::Plain}));
    EXPECT_EQ(screen.last_name, (TextInputViewModel{"Last name",
                                                    std::nullopt,
                                                    {"Lovelace", ContentSource::User},
                                                    TextInputKind::SingleLine,
                                                    TextInputDisplay::Plain}));
    // The label is built from the first name passed above, while the input's own content is still
    // empty, so the placeholder is expected along with it.
    EXPECT_EQ(screen.context,
              (TextInputViewModel{
                  "Ada, where do you want to be in 3-5 years, and what's standing in your way?",
                  "In three to five years I want to… What's in the way is…",
                  {"", ContentSource::User},
                  TextInputKind::Multiline,
                  TextInputDisplay::Plain}));
    // The final true is the flag given to make; the next test passes false and expects the same
    // command to be disabled.
    EXPECT_EQ(screen.continue_command,
              (Command{"Continue", std::nullopt, CommandAction::Proceed,
                       onboarding_root_event(
                           OnboardingEvent{OnboardingEvent::User{{UserScreenEvent::Submit{}}}}),
                       true}));
}

TEST(OnboardingUserView, TheContextLabelNamesTheUserByTheTrimmedFirstName) {
    struct Case {
        std::string first_name;
        std::string label_start;
    };
    // Only the outer blanks go: " \tAda  " becomes "Ada", but "Ada Grace" keeps its inner space.
    // An empty or blank name leaves the label starting with the comma, as ", where".
    const std::vector<Case> cases{
        {"Ada", "Ada, where"}, {" \tAda  ", "Ada, where"}, {"Ada Grace", "Ada Grace, where"},
        {"", ", where"},       {"   ", ", where"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_name);
        const auto screen = user::UserScreenViewModel::make(
            Locale::English, {c.first_name, ContentSource::User}, {}, {}, false);
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the label begins with the expected text. The label is printed on failure.
        EXPECT_EQ(screen.context.label.rfind(c.label_start, 0), 0U) << screen.context.label;
        // Trimming applies to the label alone. The first name's input still holds the text as
        // typed, including its blanks.
        EXPECT_EQ(screen.first_name.content.value, c.first_name);
        EXPECT_FALSE(screen.continue_command.enabled);
    }
}

// Each field of the user's own profile while signing up and onboarding says under itself why
// its text cannot be stored, as the workspace forms do; an empty field, untouched or cleared, says
// nothing.
TEST(OnboardingUserView, ARefusedTextSaysWhyUnderItsField) {
    using Field = std::function<TextInputViewModel(const std::string&, Locale)>;
    // Marks a text as typed by the person, the same source for each field, so the rows differ in
    // text and locale only.
    const auto typed = [](const std::string& text) {
        return TextContent{text, ContentSource::User};
    };
    // Each entry puts the tested text into one field, fills the other fields with acceptable text,
    // and returns that field's input. The sign-up form and the onboarding form thus go through the
    // same rows and must give the same answers. The functions hold typed by reference, so they
    // must not outlive this test.
    const std::vector<std::pair<std::string, Field>> names{
        {"sign-up first name",
         [&](const std::string& text, Locale locale) {
             return authenticating::registration::EnterNameScreenViewModel::make(
                        locale, typed(text), typed("Lovelace"), false)
                 .first_name;
         }},
        {"sign-up last name",
         [&](const std::string& text, Locale locale) {
             return authenticating::registration::EnterNameScreenViewModel::make(
                        locale, typed("Ada"), typed(text), false)
                 .last_name;
         }},
        {"first name",
         [&](const std::string& text, Locale locale) {
             return user::UserScreenViewModel::make(locale, typed(text), typed("L"), typed("c"),
                                                    false)
                 .first_name;
         }},
        {"last name",
         [&](const std::string& text, Locale locale) {
             return user::UserScreenViewModel::make(locale, typed("A"), typed(text), typed("c"),
                                                    false)
                 .last_name;
         }},
    };
    // Kept apart from the names because it is a multiline field with other rules: it accepts line
    // breaks and tabs, and its limit is 10,000 characters in place of 300.
    const Field context = [&](const std::string& text, Locale locale) {
        return user::UserScreenViewModel::make(locale, typed("A"), typed("L"), typed(text), false)
            .context;
    };
    const std::optional<std::string> hidden =
        "Contains a hidden or control character that can\u2019t be saved. Remove it.";
    // An empty error means the field must say nothing. The locale is part of the row because the
    // message itself is translated.
    struct Row {
        std::string text;
        Locale locale;
        std::optional<std::string> error;
    };
    // The limit counts the trimmed text: 301 letters are refused, but 300 letters with a blank on
    // each side, 302 characters in all, are accepted. A line break counts as a control character
    // here because names are single-line. The German row shows that the reason follows the locale.
    const std::vector<Row> line_rows{
        {"", Locale::English, std::nullopt},
        {"Ada", Locale::English, std::nullopt},
        {"Ada\u202E", Locale::English, hidden},
        {std::string(301, 'a'), Locale::English, "Too long: at most 300 characters."},
        {" " + std::string(300, 'a') + " ", Locale::English, std::nullopt},
        {"Ada\nGrace", Locale::English, hidden},
        {"Ada\a", Locale::German,
         "Enthält ein verborgenes oder Steuerzeichen, das nicht "
         "gespeichert werden kann. Entfernen Sie es."},
    };
    // Runs each name field against each row, so a field that skips the check or uses a different
    // limit is named in the trace.
    for (const auto& [name, field] : names) {
        for (const auto& row : line_rows) {
            // Only the first 12 bytes go into the trace, which keeps the texts of 300 letters out
            // of the failure output.
            SCOPED_TRACE(name + ": " + row.text.substr(0, 12));
            const auto input = field(row.text, row.locale);
            // The error and the content are checked together: refusing a text must not change or
            // clear what the person sees in the field.
            EXPECT_EQ(input.error, row.error);
            EXPECT_EQ(input.content.value, row.text) << "the text is kept as typed";
        }
    }
    // "Engines\n\tand looms" is accepted here although "Ada\nGrace" was refused as a name. The
    // bell character is still refused, and 10,001 letters are one too many.
    const std::vector<Row> prose_rows{
        {"", Locale::English, std::nullopt},
        {"Engines\n\tand looms", Locale::English, std::nullopt},
        {"Engines\a", Locale::English, hidden},
        {std::string(10'001, 'a'), Locale::English, "Too long: at most 10000 characters."},
    };
    for (const auto& row : prose_rows) {
        SCOPED_TRACE("context: " + row.text.substr(0, 12));
        EXPECT_EQ(context(row.text, row.locale).error, row.error);
    }
}

TEST(OnboardingUserView, TextsFollowTheLocale) {
    // Both screens get the same name and flag, so the locale is the only thing that can make their
    // texts differ.
    const auto english = user::UserScreenViewModel::make(Locale::English, {"Ada"}, {}, {}, true);
    const auto french = user::UserScreenViewModel::make(Locale::French, {"Ada"}, {}, {}, true);
    EXPECT_NE(french.heading, english.heading);
    EXPECT_NE(french.continue_command.label, english.continue_command.label);
    // Looks for the name anywhere in the label, because a translation may place it elsewhere than
    // at the start.
    EXPECT_NE(french.context.label.find("Ada"), std::string::npos);
}

// The four short texts are the groups' starting contexts. They match no goal's proposals, so a
// page showing "a" in place of a real sentence would reveal that it used the stored text.
documents::workspace::WorkspaceDocument new_workspace() {
    return documents::workspace::WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                                                 {std::string("a"), "p", "g", "n"});
}

// The goal's names and contexts stored for the four groups.
void store_goal(documents::workspace::WorkspaceDocument& document, Goal goal) {
    // Uses the English proposals, so the screen state must also be read in English for the stored
    // groups to be recognised as this goal.
    const auto selection = model_onboard::goal::GoalSelection::selection(goal, Locale::English);
    // A fatal check leaves only this helper, not the test that called it. It must come before the
    // lines below, which take addresses inside the selection.
    ASSERT_TRUE(selection);
    // The pointers refer to parts of the local selection, so the table is usable only inside this
    // function. It ties each group to its own proposal, so no group can receive another's name.
    const std::array<std::pair<ContactGroup, const model_onboard::goal::GoalGroup*>, 4> groups{{
        {ContactGroup::Align, &selection->align},
        {ContactGroup::Partner, &selection->partner},
        {ContactGroup::Guide, &selection->guide},
        {ContactGroup::Network, &selection->network},
    }};
    // Stores the name and the context of each group, so that the document holds the goal's full
    // proposals before a test changes any of them.
    for (const auto& [group, proposal] : groups) {
        document.update_group_name(group, proposal->name.as_str());
        document.update_group_context(group, proposal->context.text().as_str());
    }
}

// Lists the page ids in display order, so one comparison checks both the set of pages and their
// sequence.
std::vector<std::string> page_ids(const goal::GoalScreenViewModel& screen) {
    std::vector<std::string> ids;
    for (const auto& page : screen.pages) {
        ids.push_back(page.id);
    }
    return ids;
}

// Returns every selected page and not just the first, so a screen with two selected pages fails
// and one with none gives an empty list.
std::vector<std::string> selected_ids(const goal::GoalScreenViewModel& screen) {
    std::vector<std::string> ids;
    for (const auto& page : screen.pages) {
        if (page.selected) {
            ids.push_back(page.id);
        }
    }
    return ids;
}

// The order when no groups of the person's own are stored. Tests index pages by it: 1 is
// "find_a_job" and 5 is "something_else".
const std::vector<std::string> kGoalOrder{"attract_customers", "find_a_job",      "grow_my_career",
                                          "lead_my_team",      "build_community", "something_else"};

TEST(OnboardingGoalView, ANewWorkspaceOffersEveryGoalInOrderWithNoneSelected) {
    const auto document = new_workspace();
    const domain::workspace::WorkspaceReader reader(document);
    // The state is read from the same reader that the screen is built from. For a new workspace it
    // has no selected goal, which is why no page is selected below.
    const auto screen = goal::GoalScreenViewModel::make(
        GoalScreen::from_workspace(reader, Locale::English), reader, Locale::English);
    EXPECT_EQ(screen.heading, "What are you working toward?");
    EXPECT_EQ(screen.subtext,
              "Your answer suggests names for your groups. You can rename them anytime.");
    EXPECT_EQ(screen.previous_label, "Previous option");
    EXPECT_EQ(screen.next_label, "Next option");
    EXPECT_EQ(page_ids(screen), kGoalOrder);
    EXPECT_TRUE(selected_ids(screen).empty());
    EXPECT_EQ(screen.back, (Command{"Back", std::nullopt, CommandAction::Back,
                                    goal_event(GoalScreenEvent{GoalScreenEvent::Back{}}), true}));
    // The final false matters: with no goal selected there is nothing to continue with, so the
    // command is shown but disabled.
    EXPECT_EQ(screen.continue_command,
              (Command{"Continue", std::nullopt, CommandAction::Proceed,
                       goal_event(GoalScreenEvent{GoalScreenEvent::Proceed{}}), false}));

    // Page 1 stands for the preset goals. Its groups must show the proposals of finding a job, not
    // the workspace's own names and contexts.
    const auto& job = screen.pages[1];
    EXPECT_EQ(job.label, "Find a Job");
    EXPECT_EQ(job.select, goal_event(GoalScreenEvent{GoalScreenEvent::Select{Goal::FindAJob}}));
    EXPECT_EQ(job.align.group.group, ContactGroup::Align);
    EXPECT_EQ(job.align.group.name, "Hiring Managers");
    EXPECT_EQ(job.align.context, "Show the people who could hire me how I can help.");
    EXPECT_EQ(job.partner.group.name, "Job Seekers");
    EXPECT_EQ(job.guide.group.name, "Recruiters");
    EXPECT_EQ(job.guide.context, "Keep recruiters clear on what I'm looking for.");
    EXPECT_EQ(job.network.group.group, ContactGroup::Network);
    EXPECT_EQ(job.network.group.name, "Network");
    // A new workspace's something-else page shows that goal's own proposals.
    EXPECT_EQ(screen.pages[5].align.group.name, "Align");
    // The workspace stored "a" as a context, yet the page shows the goal's own sentence. Stored
    // groups replace these proposals only once they have become something of the person's own.
    EXPECT_EQ(screen.pages[5].align.context,
              "Build stronger relationships with the people whose priorities I support.");
}

TEST(OnboardingGoalView, EveryPageSelectsItsOwnGoal) {
    const auto document = new_workspace();
    const domain::workspace::WorkspaceReader reader(document);
    // A default state is enough, since the test looks at the events and ids of the pages and not
    // at the selection.
    const auto screen = goal::GoalScreenViewModel::make(GoalScreen{}, reader, Locale::English);
    // The loop reads the goal list and the pages with one index, so a missing or extra page must
    // stop the test first.
    ASSERT_EQ(screen.pages.size(), model_onboard::goal::kGoals.size());
    for (std::size_t i = 0; i < screen.pages.size(); ++i) {
        // Taking the expected goal from the goal list by position also fixes the page order, which
        // must follow that list.
        const Goal goal = model_onboard::goal::kGoals[i];
        EXPECT_EQ(screen.pages[i].id, model_onboard::goal::id_text(goal));
        EXPECT_EQ(screen.pages[i].select,
                  goal_event(GoalScreenEvent{GoalScreenEvent::Select{goal}}));
    }
}

TEST(OnboardingGoalView, TheStoredGroupsChooseTheSelectedGoalAndThePageOrder) {
    struct Case {
        std::string name;
        // Stores a preset's groups before the screen is read. Empty leaves the groups of the new
        // workspace.
        std::optional<Goal> stored;
        // Set on top of the stored goal; blank leaves it.
        std::string align_name;
        // A page picked by the person after the state was read. Empty keeps the goal that the
        // stored groups led to.
        std::optional<Goal> selected;
        std::vector<std::string> order;
        std::vector<std::string> selected_ids;
    };
    // The usual order with "something_else" moved to the front; the other five pages keep their
    // sequence.
    const std::vector<std::string> something_else_first{"something_else", "attract_customers",
                                                        "find_a_job",     "grow_my_career",
                                                        "lead_my_team",   "build_community"};
    // Lead My Team stored unchanged is recognised and selected, but the order stays as usual. Find
    // a Job with its align group renamed to "Bosses" no longer matches its preset, so it becomes
    // "something_else" and that page moves to the front. One changed name is enough.
    const std::vector<Case> cases{
        {"AStoredPresetIsSelectedInGoalOrder",
         Goal::LeadMyTeam,
         "",
         std::nullopt,
         kGoalOrder,
         {"lead_my_team"}},
        {"NamesOfTheirOwnAreSomethingElseFirst",
         std::nullopt,
         "Inner circle",
         std::nullopt,
         something_else_first,
         {"something_else"}},
        {"AChangedPresetIsSomethingElseFirst",
         Goal::FindAJob,
         "Bosses",
         std::nullopt,
         something_else_first,
         {"something_else"}},
        // Another page picked moves the selection only.
        {"PickingAnotherPageKeepsTheOrder",
         std::nullopt,
         "Inner circle",
         Goal::GrowMyCareer,
         something_else_first,
         {"grow_my_career"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = new_workspace();
        if (c.stored) {
            store_goal(document, *c.stored);
        }
        // Must follow store_goal, which writes all four names and would overwrite this one.
        if (!c.align_name.empty()) {
            document.update_group_name(ContactGroup::Align, c.align_name);
        }
        const domain::workspace::WorkspaceReader reader(document);
        // Read only after the document has its final groups, because the selected goal is worked
        // out from them.
        auto state = GoalScreen::from_workspace(reader, Locale::English);
        // Applied to the state alone and not to the document. The page order therefore still comes
        // from the stored groups, while the selection follows the pick.
        if (c.selected) {
            state.selected = c.selected;
        }
        const auto screen = goal::GoalScreenViewModel::make(state, reader, Locale::English);
        EXPECT_EQ(page_ids(screen), c.order);
        EXPECT_EQ(selected_ids(screen), c.selected_ids);
        // Each case ends with a selected goal, whether recognised from the groups or picked, so
        // continuing must be offered.
        EXPECT_TRUE(screen.continue_command.enabled);
    }
}

TEST(OnboardingGoalView, TheSavedSomethingElsePageShowsTheStoredGroups) {
    auto document = new_workspace();
    // Starts from a complete preset and then changes one name and one context, so the page below
    // must mix changed and unchanged values from the document.
    store_goal(document, Goal::FindAJob);
    document.update_group_name(ContactGroup::Align, "Bosses");
    document.update_group_context(ContactGroup::Guide, "  keep in touch ");
    const domain::workspace::WorkspaceReader reader(document);
    auto state = GoalScreen::from_workspace(reader, Locale::English);
    // Selects another goal on purpose: the "something_else" page must show the stored groups even
    // when it is not the selected one.
    state.selected = Goal::AttractCustomers;
    const auto screen = goal::GoalScreenViewModel::make(state, reader, Locale::English);
    // The changed groups move this page to the front, so it is the first page here and not the
    // last. The check on its id stops the test if that fails, since the values below belong to
    // this page only.
    const auto& stored = screen.pages.front();
    ASSERT_EQ(stored.id, "something_else");
    EXPECT_FALSE(stored.selected);
    EXPECT_EQ(stored.label, "Something else");
    EXPECT_EQ(stored.align.group.name, "Bosses");
    // The renamed group still carries the label of its purpose, so a person can tell that "Bosses"
    // fills the Align place.
    EXPECT_EQ(stored.align.group.purpose_label, std::optional<std::string>("Align"));
    // This name was not changed after the preset was stored, so it is still the one from Find a
    // Job.
    EXPECT_EQ(stored.partner.group.name, "Job Seekers");
    // The context appears exactly as stored, with its outer blanks.
    EXPECT_EQ(stored.guide.context, "  keep in touch ");
    EXPECT_EQ(stored.network.context, "Grow my broader community.");
    // Other pages keep their proposals.
    EXPECT_EQ(screen.pages[1].align.group.name, "Customers");
    // With "something_else" in front, index 1 is now "attract_customers", the goal picked above.
    // Its page is selected and keeps its own proposals in spite of the stored names.
    EXPECT_TRUE(screen.pages[1].selected);
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
